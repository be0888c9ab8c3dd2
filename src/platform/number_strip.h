// The number strip of the screens that edit one of ten things at a time (the
// scales, the texts, the highlight bands): a borderless frame holding a
// heading label ("Text #:") and a column of graphical option buttons "1" to
// "n", black on white in bold Arial, the one pressed naming the thing edited.
//
// The frame is named as given, the heading "Label1", the buttons "Option1"
// to "Option<n>" unless the layout names them.
#pragma once

#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

struct NumberStripLayout {
    QString frameName;
    QRectF frame;  // on the screen
    std::optional<QString> frameTip = {};
    QString heading;
    QRectF headingPlace;  // in the frame, as every place below
    int count = 10;       // buttons 1 to count, at most 10
    // Each button's tip, "%1" its number; none when empty.
    QString tip = {};
    // The top of button k; by default the first is 0.05 of the layout's
    // height down and each next one 0.045 of it further.
    float (*buttonTop)(int k) = nullptr;
    // The name of button k; "Option<k>" by default.
    QString (*buttonName)(int k) = nullptr;
};

struct NumberStrip {
    Frame* frame = nullptr;
    Label* heading = nullptr;
    std::array<OptionButton*, 11> buttons{};  // 1 to count
};

// Adds the strip to the screen. A button's click (when it becomes the one
// pressed) runs `click` with its number.
NumberStrip AddNumberStrip(Screen& screen, const NumberStripLayout& layout,
                           const std::function<void(int)>& click);

}  // namespace tavix
