// The fixture of the tests of the set-up screens that hold a scale's table
// in their controls (typed table, ohmmeter, log): the screen opened as the
// special-scale menu opens it, on a new design with three scales, and a copy
// of the design as it was just before the screen opened.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/design.h"
#include "screens/scales/frm_scales.h"
#include "special/frm_setup_preview.h"
#include "support/screen_test.h"

namespace tavix::screens_test {

class TableScreenTest : public ScreenTest {
  public:
    // For the per-screen steps of table-driven tests.
    using ScreenTest::Click;
    using ScreenTest::Type;

    static constexpr int kScale = 2;

    // Opens screen T on scale kScale (the working scale) of a new design
    // after `change`, keeping a copy of the design as the screen found it.
  protected:
    template <class T>
    T* OpenSetup(const std::function<void(Design&)>& change = {}) {
        return Open<T>([&](Design& d) {
            SetDesignDefaults(d);
            d.NumberOfScales = 3;
            if (change) change(d);
            app->app().CurrentScale = kScale;
            app->app().WorkingScale = kScale;
            before_ = std::make_unique<Design>(d);
        });
    }

    const Design& Before() const { return *before_; }
    // Whether the design is the one the screen found, but for the computed
    // rows, which every drawing of the scale screen computes afresh.
    bool DesignAsBefore() {
        auto now = std::make_unique<Design>(app->design());
        auto then = std::make_unique<Design>(*before_);
        now->ComputedTics = {};
        then->ComputedTics = {};
        return *now == *then;
    }
    ScaleSpec& Scale() { return app->design().scales[kScale]; }
    TabulatedTic& Row(int t) { return app->design().TabulatedTics[kScale][t]; }

  public:
    // Makes scale kScale of `d` a tabulated table of `rows` rows with the
    // given deflections (cycled), labels "L0", "L1", ... and every third row
    // major.
    static void Tabulate(Design& d, int rows, const std::vector<float>& deflections) {
        ScaleSpec& spec = d.scales[kScale];
        spec.ScaleColor = -Rgb(0, 0, 200);
        spec.LinearityExponent = 2.5f;
        spec.TabulatedNumberOfTicmarks = static_cast<std::int16_t>(rows - 1);
        for (int t = 0; t < rows; ++t) {
            TabulatedTic& row = d.TabulatedTics[kScale][t];
            row.TabulatedDeflection = deflections[static_cast<std::size_t>(t) % deflections.size()];
            row.TabulatedLabel = "L" + std::to_string(t);
            row.TabulatedLabelShown = kYes;
            row.TabulatedTicShown = kYes;
            row.TabulatedMajor = t % 3 == 0 ? kYes : kNo;
        }
    }

  protected:
    // The set-up preview now open, if any.
    frmSetupPreview* SetupPreview() const { return app->Find<frmSetupPreview>(); }

    // Closes the set-up preview with its Return button.
    void ReturnFromPreview() {
        frmSetupPreview* preview = SetupPreview();
        ASSERT_NE(preview, nullptr);
        Click(preview->cmdExit);
        Settle();
    }

    std::string BackupFile() const { return work + "/Backup.DAT"; }

  private:
    std::unique_ptr<Design> before_;
};

}  // namespace tavix::screens_test
