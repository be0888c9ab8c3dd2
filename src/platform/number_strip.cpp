/*
 * Builds a number strip on a screen: the frame, its heading label, then up to ten option buttons,
 * placed and named by the layout's functions or the defaults here. Each button calls `click` with
 * its own number. The returned struct holds the controls, with the buttons indexed by number, so
 * index 0 stays null.
 */
#include "platform/number_strip.h"

#include <algorithm>
#include <cstddef>

#include "platform/screen_palette.h"

namespace tavix {

namespace {

float StandardTop(int k) {
    // Example: k = 1 gives 0.05 of kLayoutHeight; k = 3 gives 0.05 + 2 × 0.045 = 0.14 of it.
    return kLayoutHeight * (0.05f + 0.045f * static_cast<float>(k - 1));
}

QString StandardName(int k) {
    return QStringLiteral("Option%1").arg(k);
}

}  // namespace

NumberStrip AddNumberStrip(Screen& screen, const NumberStripLayout& layout,
                           const std::function<void(int)>& click) {
    NumberStrip strip;
    strip.frame = screen.Add<Frame>(layout.frameName, "", layout.frame,
                                    {.tip = layout.frameTip, .border = false});
    strip.heading = screen.Add<Label>(strip.frame, "Label1", layout.heading, layout.headingPlace);
    const auto top = layout.buttonTop != nullptr ? layout.buttonTop : StandardTop;
    const auto name = layout.buttonName != nullptr ? layout.buttonName : StandardName;
    // Clamping keeps k within the 11-entry buttons array: a count of 15 makes buttons 1 to 10, and
    // a negative count makes none.
    const int count = std::clamp(layout.count, 0, 10);
    for (int k = 1; k <= count; ++k) {
        auto* button =
            screen.Add<OptionButton>(strip.frame, name(k), QString::number(k),
                                     {120, top(k), kLayoutWidth * 0.05f, kLayoutHeight * 0.035f},
                                     {.font = ScreenFont::Sh(0.001f, kArial, true)});
        button->SetGraphical(true);
        button->SetColors(kBlack, kWhite);
        if (!layout.tip.isEmpty()) button->setToolTip(layout.tip.arg(k));
        // k is captured by value, so each handler reports its own button's number.
        button->SetClickHandler([click, k] { click(k); });
        strip.buttons[static_cast<std::size_t>(k)] = button;
    }
    return strip;
}

}  // namespace tavix
