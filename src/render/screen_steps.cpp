/*
 * Draws the text and highlight screens' colour swatches and boxes, and fills the RenderResult with
 * caption colours and background-clash messages for the screen to show after the drawing.
 */
#include "render/screen_steps.h"

#include <algorithm>
#include <string>

namespace tavix {
namespace {

// A colour box as the screens draw their swatches: filled, then a white
// frame at the given width, then a black one pixel wide.
void ColourBox(Surface& surface, float x1, float y1, float x2, float y2, std::int32_t colour,
               int frameWidth) {
    // The frames are drawn after the fill so they lie over its edge; resetting the width to 1 also
    // leaves the surface at width 1.
    surface.FilledBox(x1, y1, x2, y2, colour);
    surface.SetLineWidth(frameWidth);
    surface.Box(x1, y1, x2, y2, kWhite);
    surface.SetLineWidth(1);
    surface.Box(x1, y1, x2, y2, kBlack);
}

}  // namespace

void TextButtonColours(const RenderContext& context, RenderResult& result) {
    // The loop stops at whichever bound is smaller, so no caption names a slot the working copy
    // lacks.
    for (int k = 1; k <= kUsedTexts && k <= kLastWorkTextSlot; ++k) {
        result.captionColours.push_back(
            {"Option" + std::to_string(k), context.texts.WorkTextColor[k]});
    }
}

void TextSwatchAndCheck(Surface& surface, const RenderContext& context, RenderResult& result) {
    const TextWorkingCopy& texts = context.texts;
    // An out-of-range CurrentText, such as 0, is clamped and shows text 1's colour.
    const int current = std::clamp<int>(context.screen.CurrentText, 1, kLastWorkTextSlot);
    ColourBox(surface, 9400, 6000, 9700, 6350, texts.WorkTextColor[current], 6);
    const int last = LastTextInUse(texts);
    // Each matching text adds its own message, so two texts in the background colour give two
    // identical messages.
    for (int k = 1; k <= last; ++k) {
        if (texts.WorkTextColor[k] == context.design.plate.PlateBackground) {
            result.messages.push_back("A text color is the same as the background color !");
        }
    }
}

void HighlightSwatch(Surface& surface, const RenderContext& context) {
    const int current = context.app.CurrentHighlight;
    // With no current highlight in range, no swatch is drawn.
    if (current <= 0 || current > kLastHighlightSlot) return;
    ColourBox(surface, 8000, 5200, 8900, 5500, context.design.highlights[current].HighlightColor,
              6);
}

void HighlightBoxesAndCheck(Surface& surface, const RenderContext& context, RenderResult& result) {
    const Design& design = context.design;
    const std::int32_t background = design.plate.PlateBackground;
    float y = 2160;
    // Band k's box sits at y = 2160 + 475(k-1), so band 3 is at 3110. A skipped band still keeps
    // its row.
    for (int k = 1; k <= kUsedHighlights; ++k) {
        const HighlightBand& band = design.highlights[k];
        if (band.HighlightStop > 0 && band.HighlightColor != background) {
            ColourBox(surface, 7400, y, 7700, y + 300, band.HighlightColor, 3);
        }
        y += 475;
    }
    // Only the first clashing band in use is reported.
    for (int k = 1; k <= kUsedHighlights; ++k) {
        const HighlightBand& band = design.highlights[k];
        if (band.HighlightStop > 0 && band.HighlightColor == background) {
            result.messages.push_back("Highlight color #" + std::to_string(k) +
                                      "  is the same as the background color !");
            break;
        }
    }
}

}  // namespace tavix
