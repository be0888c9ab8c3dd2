// What the wizard's screen tests share: reaching the first screen through
// the opening screen, entering rows as the user does, and the red marks the
// illustration drew.
#pragma once

#include <QToolButton>

#include <array>
#include <string>
#include <vector>

#include "render/recording_surface.h"
#include "support/screen_test.h"
#include "wizard/frm_wizard.h"
#include "wizard/frm_wizard_part2.h"

namespace tavix::screens_test {

// Eighteen entries every row accepts, in row order.
inline const std::array<std::string, kWizardRows> kGoodEntries = {
    "80", "55", "10", "15", "40", "90", "30", "3",  "2",
    "4",  "2",  "2",  "35", "8",  "6",  "25", "50", "5"};

class WizardTest : public ScreenTest {
  protected:
    RecordingSurface& wizardFace = Face("frmWizard");
    RecordingSurface& part2Face = Face("frmWizardPart2");

    // The opening screen, then its "Use the Design Wizard".
    frmWizard* StartWizard() {
        frmOpening* opening = app->Show<frmOpening>();
        Click(opening->cmdWizard);
        Settle();
        return app->Find<frmWizard>();
    }

    // Types into row k's box and clicks its "Enter".
    static void Submit(frmWizard* wizard, int row, const std::string& text) {
        Type(wizard->Box(row), text);
        Click(wizard->EnterButton(row));
    }

    // Rows 1 to `last` entered with the good entries.
    static void EnterRows(frmWizard* wizard, int last) {
        for (int k = 1; k <= last; ++k) Submit(wizard, k, kGoodEntries[k - 1]);
    }

    // The red lines drawn on a face from operation `from` on.
    static std::vector<RecordedOp> RedLinesFrom(const RecordingSurface& face, std::size_t from) {
        std::vector<RecordedOp> lines;
        for (std::size_t i = from; i < face.Ops().size(); ++i) {
            const RecordedOp& op = face.Ops()[i];
            if (op.kind == OpKind::Line && op.color == kRed) lines.push_back(op);
        }
        return lines;
    }

    // One of a spinner's arrows, clicked as the user does.
    static void ClickArrow(UpDown* spinner, bool up) {
        auto* arrow = spinner->findChild<QToolButton*>(
            spinner->objectName() + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
        ASSERT_NE(arrow, nullptr);
        Click(arrow);
    }
};

// Whether a line runs between two points (either way), to within a hundredth.
inline bool Joins(const RecordedOp& op, float x1, float y1, float x2, float y2) {
    const auto near = [](float a, float b) { return std::abs(a - b) <= 0.01f; };
    return (near(op.x1, x1) && near(op.y1, y1) && near(op.x2, x2) && near(op.y2, y2)) ||
           (near(op.x1, x2) && near(op.y1, y2) && near(op.x2, x1) && near(op.y2, y1));
}

inline bool HasLine(const std::vector<RecordedOp>& lines, float x1, float y1, float x2, float y2) {
    for (const RecordedOp& op : lines) {
        if (Joins(op, x1, y1, x2, y2)) return true;
    }
    return false;
}

}  // namespace tavix::screens_test
