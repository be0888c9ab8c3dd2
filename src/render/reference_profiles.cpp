// The scale screen's drawing (the reference the other profiles depart
// from) and the preview's, with the scale screen's rule for labels that are
// not horizontal.
#include <cmath>
#include <cstdint>
#include <string>

#include "render/geometry.h"
#include "render/profile_formulas.h"
#include "render/renderer.h"

namespace tavix {

LabelRuleResult ReferenceLabelRule(const LabelRuleInput& in) {
    const double z = in.z, a = in.aspect, sw = in.screenWidthFactor, sh = in.screenHeightFactor;
    const double tw = in.textWidth, th = in.textHeight;
    // fs' = FS x RelativeFontSize, held as a single.
    const float scaled = in.fontSize * in.relativeSize;
    const double fsp = scaled;
    const double halfPi = 2 * std::atan(1.0);
    double x = in.anchorX, y = in.anchorY;
    LabelRuleResult r;
    if (in.rotation == "B") {
        // A tabulated scale's shift uses the base font size.
        const double k = in.tabulated ? static_cast<double>(in.fontSize) : fsp;
        const double sinA = std::sin(in.angle), cosA = std::cos(in.angle);
        x -= z * 0.0011 * a * sw * k * (tw * sinA + th * cosA);
        y += z * 0.001 * sh * k * (tw * cosA - th * sinA);
        r.escapement = RoundHalfEven(10 * (halfPi - in.angle) * kDegreesPerRadian);
    } else if (in.rotation == "V") {
        r.escapement = RoundHalfEven(10 * (halfPi - in.correctedAngle) * kDegreesPerRadian);
    }
    r.x = static_cast<float>(x);
    r.y = static_cast<float>(y);
    // The type's own size on the plate, not taken to whole pixels: the
    // printout prints the label at this size.
    r.height = z * 0.0513 * fsp * sh;
    r.width = z * 0.0198 * a * fsp * sw;
    return r;
}

const RenderProfile& ScaleScreenProfile() {
    static const RenderProfile profile = [] {
        RenderProfile p;
        p.screen = "Scales";
        p.steps = {RenderStep::kTables,   RenderStep::kGuards,     RenderStep::kPlate,
                   RenderStep::kPicture,  RenderStep::kHoles,      RenderStep::kHighlights,
                   RenderStep::kTicmarks, RenderStep::kArcs,       RenderStep::kFaceName,
                   RenderStep::kLabels,   RenderStep::kTitles,     RenderStep::kTexts,
                   RenderStep::kMirror,   RenderStep::kColourCheck};
        p.centreX = 3400;
        p.centreY = 4400;
        p.picture.requireFileName = true;
        p.picture.failureMessage =
            "A problem was encountered on the Scales screen:\r\n"
            "the specified graphic  could not be found.\r\n"
            "( We were looking for {file} but didn't find it. )\r\n\r\n"
            "Scales screen graphic failure error handler line 800\r\n\r\n";
        return p;
    }();
    return profile;
}

const RenderProfile& PreviewScreenProfile() {
    static const RenderProfile profile = [] {
        RenderProfile p;
        p.screen = "Preview";
        p.steps = {RenderStep::kPlate,         RenderStep::kCutMarks,   RenderStep::kPicture,
                   RenderStep::kHoles,         RenderStep::kHighlights, RenderStep::kTicmarks,
                   RenderStep::kPointerLength, RenderStep::kArcs,       RenderStep::kFaceName,
                   RenderStep::kLabels,        RenderStep::kTitles,     RenderStep::kTexts,
                   RenderStep::kMirror,        RenderStep::kOverlays};
        p.centreX = 6000;
        p.centreY = 4300;
        // The preview screen computes the tables and the drawing scale once,
        // when it opens.
        p.computeScale = false;
        p.singlePrecisionAngles = true;
        p.holeRule = HoleRule::kUnlessQuadrant;
        p.holeLook = HoleLook::kRings;
        p.arcPointsPerPercent = 10;
        p.picture.requireFileName = false;
        p.mirrorInOwnColour = true;
        p.picture.failureMessage =
            "A problem was encountered on the Preview screen:\r\n"
            "the specified graphic  could not be found.\r\n"
            "( We were looking for {file} but didn't find it. )\r\n\r\n"
            "Preview screen graphics failure error handler line 362\r\n\r\n";
        return p;
    }();
    return profile;
}

void TakeStyleCopies(const Design& design, ScreenRenderState& screen) {
    screen.FontSizeCopy = design.style.FontSize;
    screen.LabelSpacingCopy = design.style.LabelSpacing;
}

}  // namespace tavix
