/*
 * Draws an illustration face with the renderer. DrawIllustrationOn takes the scale screen's
 * profile without its colour check, places the plate centre, optionally fixes the drawing scale,
 * builds a fresh render state from the design and runs DrawDesign on the given surface.
 * DrawIllustration makes a Qt surface of the illustration's size and background, draws on it, and
 * copies out the crop rectangle.
 */
#include "shell/illustration_face.h"

#include <algorithm>

#include "platform/qt_surface.h"
#include "render/profiles.h"
#include "render/renderer.h"
#include "render/surface.h"

namespace tavix {

void DrawIllustrationOn(Surface& surface, ProgramState& state, const IllustrationDrawing& how,
                        const TextWorkingCopy& texts) {
    RenderProfile profile = ScaleScreenProfile();
    std::erase(profile.steps, RenderStep::kColourCheck);
    profile.centreX = how.centreX;
    profile.centreY = how.centreY;
    // A positive scale is written into the caller's state.view and stops the profile computing its
    // own; 0 or below leaves the computed one.
    if (how.drawingScale > 0) {
        profile.computeScale = false;
        state.view.DrawingScale = how.drawingScale;
    }
    // The texts are copied and the render state and failure list are local, so the caller's texts
    // are untouched and each drawing starts with no failed pictures.
    TextWorkingCopy working = texts;
    ScreenRenderState screen;
    TakeStyleCopies(state.design, screen);
    // An illustration's labels stand clear of its longest ticmarks, however
    // large their type: at least a line of it beyond them.
    const float lineOfType = screen.FontSizeCopy * static_cast<float>(kMillimetresPerPoint);
    // In millimetres: with major ticmarks of length L and a type line of T, the spacing becomes at
    // least L + T + 0.5; a larger design spacing stays as it is.
    screen.LabelSpacingCopy = std::max(screen.LabelSpacingCopy,
                                       state.design.style.MajorTicmarkLength + lineOfType + 0.5f);
    PictureFailures failures;
    RenderContext context{state.design, state.view, state.app, working, screen, failures};
    DrawDesign(surface, profile, context);
}

QImage DrawIllustration(ProgramState& state, const IllustrationDrawing& how, const QRectF& crop,
                        const TextWorkingCopy& texts) {
    QtSurface surface(how.size);
    surface.SetBackground(how.background);
    DrawIllustrationOn(surface, state, how, texts);
    // The crop is in layout units; both corners go through ToPixels, and toAlignedRect rounds
    // outward to whole pixels before the copy.
    const QPointF topLeft =
        surface.ToPixels(static_cast<float>(crop.left()), static_cast<float>(crop.top()));
    const QPointF bottomRight =
        surface.ToPixels(static_cast<float>(crop.right()), static_cast<float>(crop.bottom()));
    return surface.Image().copy(QRectF(topLeft, bottomRight).toAlignedRect());
}

}  // namespace tavix
