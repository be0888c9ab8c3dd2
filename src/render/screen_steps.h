// The drawing steps that belong to one screen's layout rather than to the
// face: the text screen's button colours, colour swatch and text colour
// check, and the highlight screen's swatch, colour boxes and highlight colour
// check. The renderer runs them where the screen's profile lists them.
// Coordinates are the screens' fixed 12000 x 9000 layout.
#pragma once

#include "render/renderer.h"

namespace tavix {

// The text screen's ten text buttons ("Option1" to "Option10") show their
// numbers in their texts' working colours, empty texts included.
void TextButtonColours(const RenderContext& context, RenderResult& result);

// The text screen's swatch of the current text's colour beside its colour
// button, (9400, 6000) to (9700, 6350), and one "A text color is the same as
// the background color !" for each drawn text (1 to the copy's last text in
// use) whose colour is the plate's background.
void TextSwatchAndCheck(Surface& surface, const RenderContext& context, RenderResult& result);

// The highlight screen's swatch of the current highlight's colour, above its
// colour button, (8000, 5200) to (8900, 5500); nothing when no highlight is
// current.
void HighlightSwatch(Surface& surface, const RenderContext& context);

// The highlight screen's column of colour boxes, one for each highlight in
// use whose colour differs from the background, at y 2160 + 475 (k - 1); and
// "Highlight color #k  is the same as the background color !" for the first
// highlight in use that has the background colour.
void HighlightBoxesAndCheck(Surface& surface, const RenderContext& context, RenderResult& result);

}  // namespace tavix
