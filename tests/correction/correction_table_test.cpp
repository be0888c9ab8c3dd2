// The correction table screen over the entry screen: its tables, the one
// message of a curve that has a segment without a slope, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "correction/core/correction_table.h"
#include "correction/frm_correction_entry.h"
#include "correction/frm_correction_show.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

class CorrectionTableScreen : public ScreenTest {
  protected:
    frmCorrectionShow* OpenTable(const std::function<void(Design&)>& prepare = {}) {
        frmPreview* preview = Open<frmPreview>(prepare);
        entry_ = OpenModal<frmCorrectionEntry>(preview);
        Click(entry_->cmdShowTable);
        return app->Find<frmCorrectionShow>();
    }

    // The printed text at a place of the table's last drawing.
    std::string PrintedAt(float x, float y) {
        for (const RecordedOp& op : LastDrawing(Face("frmCorrectionShow"))) {
            if (op.kind == OpKind::Print && op.x1 == x && op.y1 == y) return op.text;
        }
        return "(nothing)";
    }

    frmCorrectionEntry* entry_ = nullptr;
};

TEST_F(CorrectionTableScreen, PrintsTheTablesOfTheCurve) {
    frmCorrectionShow* table = OpenTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Tavix - Correction table"));
    EXPECT_TRUE(dialogs.messages.empty());
    const char sep = DecimalSeparator();
    const std::string point = std::string(1, sep);
    // Row 25 last in the left column, row 26 first in the right; the linear
    // curve gives each current back.
    EXPECT_EQ(PrintedAt(3700, 1000), " 0 ");
    EXPECT_EQ(PrintedAt(4900, 1000), "0" + point);
    EXPECT_EQ(PrintedAt(3700, 6000), " 25 ");
    EXPECT_EQ(PrintedAt(4300, 6000), "50" + point + " ");
    EXPECT_EQ(PrintedAt(4900, 6000), "50" + point + " ");
    EXPECT_EQ(PrintedAt(6900, 1000), " 26 ");
    EXPECT_EQ(PrintedAt(8100, 5800), "100" + point);
    // The six segments, each with slope 1.
    EXPECT_EQ(PrintedAt(1000, 3700), " 6 ");
    EXPECT_EQ(PrintedAt(1700, 3700), "85" + point + " ");
    EXPECT_EQ(PrintedAt(2200, 3700), "100" + point);
    EXPECT_EQ(PrintedAt(2900, 2700), "1" + point + " ");
    EXPECT_TRUE(Face("frmCorrectionShow").AllFinite());

    // "Close" goes back to the entry screen.
    Click(table->cmdExit);
    Settle();
    EXPECT_EQ(app->Find<frmCorrectionShow>(), nullptr);
    EXPECT_EQ(app->Find<frmCorrectionEntry>(), entry_);
}

// Points that share a current (a design that never received correction
// values) leave every segment without a slope: one message, not one per
// row, and the rows show each current in both columns.
TEST_F(CorrectionTableScreen, OneMessageForASegmentWithoutSlope) {
    frmCorrectionShow* table = OpenTable([](Design& d) {
        d.correction.CorrectionPairs.fill(0);
        d.correction.CorrectionSlopes.fill(0.5f);
    });
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], kCorrectionTableFailure);
    const std::string point = std::string(1, DecimalSeparator());
    EXPECT_EQ(PrintedAt(4300, 2000), "10" + point + " ");
    EXPECT_EQ(PrintedAt(4900, 2000), "10" + point + " ");
    EXPECT_EQ(app->design().correction.CorrectionSlopes[1], 0.5f);
    EXPECT_TRUE(Face("frmCorrectionShow").AllFinite());

    // The close box goes back to the entry screen as "Close" does.
    EXPECT_TRUE(table->close());
    Settle();
    EXPECT_EQ(app->Find<frmCorrectionEntry>(), entry_);
    EXPECT_EQ(quits, 0);
}

TEST_F(CorrectionTableScreen, CaptionNamesTheDesign) {
    frmCorrectionShow* table = OpenTable([this](Design&) { app->app().DesignPath = "/d/m.TVX"; });
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Tavix - Correction table - /d/m.TVX"));
}

}  // namespace
}  // namespace tavix::screens_test
