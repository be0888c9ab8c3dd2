// The fixture of the special-scale screen tests: the road from the scale
// design screen through the menu to a set-up screen, and a field-by-field
// comparison of two designs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "screens/scales/frm_scales.h"
#include "special/frm_setup_db.h"
#include "special/frm_setup_menu.h"
#include "special/frm_setup_preview.h"
#include "special/frm_setup_smeter.h"
#include "special/frm_setup_vswr.h"
#include "support/screen_test.h"

namespace tavix::screens_test {

class SpecialScreenTest : public ScreenTest {
  protected:
    // The scale screen on a new design with three scales, after `change`.
    frmScales* OpenScales(const std::function<void(Design&)>& change = {}) {
        return Open<frmScales>([&](Design& d) {
            SetDesignDefaults(d);
            d.NumberOfScales = 3;
            if (change) change(d);
        });
    }

    // The menu, reached as the user does: scale `scale` chosen on the scale
    // screen, then "Create  special scale".
    frmSetupMenu* OpenMenu(int scale = 1, const std::function<void(Design&)>& change = {}) {
        frmScales* scales = OpenScales(change);
        if (scale != 1) Click(scales->ScaleButton(scale));
        return MenuFrom(scales);
    }
    frmSetupMenu* MenuFrom(frmScales* scales) {
        Click(scales->cmddBsetup);
        Settle();
        return app->Find<frmSetupMenu>();
    }
    // From the scale screen now open to the menu again.
    frmSetupMenu* MenuAgain() {
        frmScales* scales = app->Find<frmScales>();
        EXPECT_NE(scales, nullptr);
        return scales == nullptr ? nullptr : MenuFrom(scales);
    }

    // A set-up screen opened by its menu button.
    template <class T>
    T* OpenSetup(frmSetupMenu* menu, CommandButton* button) {
        EXPECT_NE(menu, nullptr);
        Click(button);
        Settle();
        return app->Find<T>();
    }

    // Closes the set-up preview with its Return button.
    void ReturnFromPreview() {
        frmSetupPreview* preview = app->Find<frmSetupPreview>();
        ASSERT_NE(preview, nullptr);
        Click(preview->cmdExit);
        Settle();
    }

    std::unique_ptr<Design> Snapshot() { return std::make_unique<Design>(app->design()); }

    ScaleSpec& Scale(int s) { return app->design().scales[s]; }
    TabulatedTic& Row(int s, int t) { return app->design().TabulatedTics[s][t]; }

    std::string BackupPath() const { return work + "/Backup.DAT"; }
};

// Compares two designs record by record, naming the first records that
// differ, so that a failure says which field was not put back.
inline void ExpectSameDesign(const Design& actual, const Design& expected) {
    EXPECT_EQ(actual.plate, expected.plate);
    EXPECT_EQ(actual.style, expected.style);
    EXPECT_EQ(actual.NumberOfScales, expected.NumberOfScales);
    EXPECT_EQ(actual.NumberOfTexts, expected.NumberOfTexts);
    EXPECT_EQ(actual.NumberOfHighlights, expected.NumberOfHighlights);
    EXPECT_EQ(actual.AspectRatio, expected.AspectRatio);
    EXPECT_EQ(actual.Messages, expected.Messages);
    for (std::size_t s = 0; s < actual.scales.size(); ++s) {
        EXPECT_EQ(actual.scales[s], expected.scales[s]) << "scale " << s;
        int differing = 0;
        for (std::size_t t = 0; t < actual.TabulatedTics[s].size() && differing < 3; ++t) {
            if (actual.TabulatedTics[s][t] == expected.TabulatedTics[s][t]) continue;
            ++differing;
            ADD_FAILURE() << "tabulated row " << t << " of scale " << s << " differs: label \""
                          << actual.TabulatedTics[s][t].TabulatedLabel << "\" instead of \""
                          << expected.TabulatedTics[s][t].TabulatedLabel << "\"";
        }
        EXPECT_TRUE(actual.ComputedTics[s] == expected.ComputedTics[s])
            << "computed rows of scale " << s;
    }
    EXPECT_TRUE(actual.deleted == expected.deleted);
    EXPECT_TRUE(actual.texts == expected.texts);
    EXPECT_EQ(actual.graphic, expected.graphic);
    EXPECT_TRUE(actual.highlights == expected.highlights);
    EXPECT_EQ(actual.mirror, expected.mirror);
    EXPECT_EQ(actual.correction, expected.correction);
    EXPECT_TRUE(actual == expected);
}

}  // namespace tavix::screens_test
