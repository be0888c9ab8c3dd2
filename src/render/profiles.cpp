#include "render/profiles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "render/geometry.h"

namespace tavix {

// ---- Rules ------------------------------------------------------------------

LabelRuleResult WholeUnitLabelRule(const LabelRuleInput& in) {
    LabelRuleInput whole = in;
    whole.anchorX = WholeLayoutUnit(in.anchorX);
    whole.anchorY = WholeLayoutUnit(in.anchorY);
    LabelRuleResult r = ReferenceLabelRule(whole);
    if (in.rotation == "B") {
        r.x = WholeLayoutUnit(r.x);
        r.y = WholeLayoutUnit(r.y);
    } else {
        r.x = whole.anchorX;
        r.y = whole.anchorY;
    }
    return r;
}

LabelRuleResult SelectionLabelRule(const LabelRuleInput& in) {
    LabelRuleResult r = ReferenceLabelRule(in);
    if (in.tabulated) return r;
    const float scaled = in.fontSize * in.relativeSize;
    const LabelShift shift = ReferenceStyleShift(
        in.rotation, kSelectionComputedShiftFactors, in.z, in.aspect, in.screenWidthFactor,
        in.screenHeightFactor, scaled, in.textWidth, in.textHeight, in.angle);
    r.x = in.anchorX + shift.dx;
    r.y = in.anchorY + shift.dy;
    return r;
}

namespace {

LabelRuleResult SetupLabelRule(const LabelRuleInput& in, SetupPreviewHost host) {
    // The escapements are the scale screen's.
    LabelRuleResult r = ReferenceLabelRule(in);
    const LabelShift shift =
        SetupPreviewLabelShift(in.rotation, in.z, in.aspect, in.screenHeightFactor, in.fontSize,
                               in.textWidth, in.textHeight, in.angle);
    r.x = in.anchorX + shift.dx;
    r.y = in.anchorY + shift.dy;
    r.height = SetupPreviewLabelHeight(host, in.z, in.fontSize, in.screenHeightFactor);
    // The width is never set: the face keeps its own proportions.
    r.width = 0;
    return r;
}

}  // namespace

LabelRuleResult SetupPreviewLabelRule(const LabelRuleInput& in) {
    return SetupLabelRule(in, SetupPreviewHost::kPreviewScreen);
}

LabelRuleResult SetupGeneratorLabelRule(const LabelRuleInput& in) {
    return SetupLabelRule(in, SetupPreviewHost::kGeneratorScreen);
}

LabelRuleResult CentredLabelRule(const LabelRuleInput& in) {
    LabelRuleResult r;
    r.x = static_cast<float>(std::floor(static_cast<double>(in.anchorX) - in.textWidth / 2.0));
    r.y = static_cast<float>(std::floor(static_cast<double>(in.anchorY) - in.textHeight / 2.0));
    return r;
}

int SummaryTicPenWidth(float width, bool tabulated) {
    if (tabulated) width = std::clamp(width, 1.0f, 20.0f);
    return RoundHalfEven(static_cast<double>(width) * 3.0);
}

int SummaryArcPenWidth(float arcWidth) {
    return RoundHalfEven((static_cast<double>(arcWidth) + 0.5) * 2.4);
}

float SummaryBaseFontSize(float fontSize, std::int16_t plateStyle) {
    const double base = static_cast<double>(fontSize) * 0.65;
    return static_cast<float>(plateStyle == 1 ? base * 0.5 : base);
}

std::string SelectionStageText(RenderStep step, int /*scale*/, int row, bool tabulated) {
    switch (step) {
        case RenderStep::kArcs:
            return "Arc-drawing routine";
        case RenderStep::kTicmarks:
            return "Ticmark routine";
        case RenderStep::kLabels:
            return std::string(tabulated ? "Special scale labels routine; Point #:"
                                         : "Standard scale labels routine; Point #:") +
                   std::to_string(row);
        default:
            return "Labels routine";
    }
}

// ---- Profiles -----------------------------------------------------------------

namespace {

// The whole face as the text, graphic and highlight screens draw it: the
// scale screen's steps without its guards and captions, at the same centre.
RenderProfile EditingScreenProfile(std::string screen) {
    RenderProfile p;
    p.screen = std::move(screen);
    p.steps = {RenderStep::kTables, RenderStep::kPlate,      RenderStep::kPicture,
               RenderStep::kHoles,  RenderStep::kHighlights, RenderStep::kTicmarks,
               RenderStep::kArcs,   RenderStep::kFaceName,   RenderStep::kLabels,
               RenderStep::kTitles, RenderStep::kTexts,      RenderStep::kMirror};
    p.centreX = 3400;
    p.centreY = 4400;
    // The picture is tried only when it is switched on and named.
    p.picture.requireFileName = true;
    return p;
}

}  // namespace

const RenderProfile& TextScreenProfile() {
    static const RenderProfile profile = [] {
        RenderProfile p = EditingScreenProfile("Text");
        // The button colours before the plate (they are not drawn); the
        // swatch and the text colour check in place of the scale screen's
        // colour check.
        p.steps.insert(p.steps.begin() + 1, RenderStep::kTextButtons);
        p.steps.push_back(RenderStep::kTextSwatch);
        p.labelRule = WholeUnitLabelRule;
        p.textCount = TextCount::kRecountCopy;
        p.picture.failureMessage =
            "A problem was encountered on the Text screen:\r\n"
            "the specified graphic file could not be found.\r\n"
            "( We were looking for {file} but didn't find it. )\r\n\r\n"
            "Text screen error handler line 683\r\n\r\n";
        return p;
    }();
    return profile;
}

const RenderProfile& GraphicScreenProfile() {
    static const RenderProfile profile = [] {
        RenderProfile p = EditingScreenProfile("Graphic");
        p.labelRule = WholeUnitLabelRule;
        p.textCount = TextCount::kRecountCopy;
        p.picture.failureMessage =
            "A problem was encountered on the Graphics screen:\r\n"
            "the specified graphic  could not be found.\r\n"
            "( We were looking for {file} but didn't find it. )\r\n\r\n"
            "Graphics screen error handler line 513\r\n\r\n";
        return p;
    }();
    return profile;
}

const RenderProfile& HighlightScreenProfile() {
    static const RenderProfile profile = [] {
        RenderProfile p = EditingScreenProfile("Highlights");
        p.steps.push_back(RenderStep::kHighlightBoxes);
        p.highlightSwatch = true;
        // One message serves every failure of the face up to the arcs; a
        // picture that cannot be loaded is reported with it once and left
        // out, like on the other screens.
        const std::string message =
            "A problem was encountered on the Highlights screen.\r\n\r\n"
            "Highlights Design error handler line 1382\r\n\r\n";
        p.picture.failureMessage = message;
        p.failure.endMessage = message;
        p.failure.zeroRadius = ZeroRadiusRule::kSkipAndReport;
        return p;
    }();
    return profile;
}

const RenderProfile& SetupPreviewProfile(SetupPreviewHost host) {
    auto make = [](SetupPreviewHost h) {
        const bool preview = h == SetupPreviewHost::kPreviewScreen;
        RenderProfile p;
        p.screen = preview ? "SetupPreview" : "SetupGenerator";
        p.steps = {RenderStep::kPlate, RenderStep::kHoles, RenderStep::kTicmarks,
                   RenderStep::kLabels, RenderStep::kArcs};
        // The set-up screens hold their own centre, apart from the face
        // centre the design screens share.
        p.centreX = 6000;
        p.centreY = 4300;
        p.shareCentre = false;
        p.scaleThreshold = preview ? 1.001 : 1.0;
        p.stretch = preview ? Stretch::kMarksOnly : Stretch::kNothing;
        p.plateLook = PlateLook::kBlackOutline;
        p.holeRule = HoleRule::kAlways;
        p.holeLook = HoleLook::kPlain;
        if (preview) p.arcLineColour = kGreen;
        // Only the tables the generators write, taken as they stand.
        p.scales =
            preview ? ScaleSelection::kGeneratorScale : ScaleSelection::kGeneratorAndTabulated;
        p.tables = TableSource::kTabulatedOnly;
        p.deflectionRange = false;
        p.quadrantShift = false;
        p.honourPrintTicmarksAndArcs = false;
        p.relativeFontSize = false;
        p.labelRule = preview ? SetupPreviewLabelRule : SetupGeneratorLabelRule;
        p.slash = SlashRule::kPrintAll;
        p.labelsNeedPrintText = false;
        p.cleanLabels = false;
        // Labels are measured in the host screen's own font.
        p.labelSurfaceFontPerScale = false;
        if (preview) {
            p.failure.endMessage =
                "We have a problem.\r\n\r\nWe are at SetupPreview errorhandler 345\r\n";
            p.failure.zeroRadius = ZeroRadiusRule::kSkipAndReport;
        }
        return p;
    };
    static const RenderProfile previewProfile = make(SetupPreviewHost::kPreviewScreen);
    static const RenderProfile generatorProfile = make(SetupPreviewHost::kGeneratorScreen);
    return host == SetupPreviewHost::kPreviewScreen ? previewProfile : generatorProfile;
}

namespace {

// The plate, then every scale's arcs, ticmarks and labels, whatever
// PrintText says, at the centre the host left.
RenderProfile ScalesOnlyProfile(std::string screen) {
    RenderProfile p;
    p.screen = std::move(screen);
    p.steps = {RenderStep::kTables,   RenderStep::kPlate,    RenderStep::kArcs,
               RenderStep::kTicmarks, RenderStep::kFaceName, RenderStep::kLabels};
    p.labelRule = SelectionLabelRule;
    p.labelsNeedPrintText = false;
    p.failure.zeroRadius = ZeroRadiusRule::kSkipAndReport;
    return p;
}

}  // namespace

const RenderProfile& TicmarkSelectionProfile() {
    static const RenderProfile profile = [] {
        RenderProfile p = ScalesOnlyProfile("SelectTics");
        p.slash = SlashRule::kPrintAll;
        p.failure.endMessage =
            "A problem has been encountered.\r\n\r\n"
            "We have to abandon this routine.\r\n\r\n"
            "Message: {stage}\r\n\r\n";
        p.failure.stageText = SelectionStageText;
        return p;
    }();
    return profile;
}

const RenderProfile& MirrorScreenProfile() {
    static const RenderProfile profile = [] {
        RenderProfile p = ScalesOnlyProfile("Mirror");
        p.steps.push_back(RenderStep::kMirror);
        // The face stands at x 3400 and at the height the last face-drawing
        // screen left.
        p.centreX = 3400;
        p.slash = SlashRule::kSkipTabulated;
        p.failure.endMessage =
            "A problem was encountered showing the design.\r\n\r\n"
            "Error handler line 850\r\n\r\n"
            "Please tell the makers of Tavix about it, with the design file if you can.\r\n";
        return p;
    }();
    return profile;
}

const RenderProfile& WizardProfile() {
    static const RenderProfile profile = [] {
        RenderProfile p;
        p.screen = "Wizard";
        // The labels take the face name the previous drawing left; the
        // title the one this drawing sets.
        p.steps = {RenderStep::kTables, RenderStep::kPlate,    RenderStep::kCutMarks,
                   RenderStep::kHoles,  RenderStep::kTicmarks, RenderStep::kArcs,
                   RenderStep::kLabels, RenderStep::kFaceName, RenderStep::kTitles};
        p.centreX = 6000;
        p.centreY = 4300;
        p.holeRule = HoleRule::kAlways;
        p.holeLook = HoleLook::kWizard;
        // Scale 1 alone, every row, at its table's fractions as they stand,
        // its arc always; the wizard has set the rest so that it has no
        // effect.
        p.scales = ScaleSelection::kFirst;
        p.deflectionRange = false;
        p.quadrantShift = false;
        p.honourShownFlags = false;
        p.honourPrintTicmarksAndArcs = false;
        p.honourDrawArcs = false;
        // Its labels stand horizontal, in their printed type, whatever the
        // rotation.
        p.labelsAlwaysHorizontal = true;
        p.slash = SlashRule::kPrintAll;
        p.labelsNeedPrintText = false;
        p.titlesNeedPrintText = false;
        p.faceNameRule = ApplyWizardFontFallback;
        return p;
    }();
    return profile;
}

const RenderProfile& SummaryFaceProfile() {
    static const RenderProfile profile = [] {
        RenderProfile p;
        p.screen = "Summary";
        p.steps = {RenderStep::kPlate,    RenderStep::kHoles, RenderStep::kHighlights,
                   RenderStep::kTicmarks, RenderStep::kArcs,  RenderStep::kFaceName,
                   RenderStep::kLabels,   RenderStep::kTexts};
        p.centreX = kSummaryFaceCentreX;
        p.centreY = kSummaryFaceCentreY;
        p.shareCentre = false;
        // DrawSummaryFace sets the scale: the longer side spans 3200 units.
        p.computeScale = false;
        // A millimetre is as long across as down on paper.
        p.stretch = Stretch::kNothing;
        p.plateLook = PlateLook::kGreyMargin;
        p.holeRule = HoleRule::kStandardOnly;
        p.holeLook = HoleLook::kPrinted;
        p.correctionWithoutRange = true;
        p.skipInnerMarksAtEnds = true;
        p.ticPenWidth = SummaryTicPenWidth;
        p.arcPenWidth = SummaryArcPenWidth;
        p.correctedBandEnds = true;
        p.everyBandStroke = true;
        p.pageClamp = kSummaryPageClamp;
        p.labelRule = CentredLabelRule;
        p.horizontalLabelsOnly = true;
        p.labelFontRecord = false;
        p.sizesInPoints = true;
        p.textsInFaceName = true;
        // A scale whose arc has no radius is left out; the rest is drawn.
        p.failure.zeroRadius = ZeroRadiusRule::kSkipScale;
        return p;
    }();
    return profile;
}

// ---- The screens' drawing routines -----------------------------------------------

RenderResult DrawSetupPreview(Surface& surface, SetupPreviewHost host, RenderContext& context) {
    // The set-up drawing reads the design's own label spacing and font size.
    TakeStyleCopies(context.design, context.screen);
    // Both hosts draw the working scale with the exact degree factor.
    context.view.DegreesPerRadian = kDegreesPerRadian;
    context.app.GeneratorScale = context.app.WorkingScale;
    return DrawDesign(surface, SetupPreviewProfile(host), context);
}

RenderResult DrawPlateAndScales(Surface& surface, RenderContext& context) {
    return DrawDesign(surface, TicmarkSelectionProfile(), context);
}

RenderResult DrawPlateScalesAndMirror(Surface& surface, RenderContext& context) {
    return DrawDesign(surface, MirrorScreenProfile(), context);
}

RenderResult DrawPlateAndFirstScale(Surface& surface, RenderContext& context) {
    // The wizard takes the design's label spacing and font size at each
    // drawing; its adjustments change them.
    TakeStyleCopies(context.design, context.screen);
    return DrawDesign(surface, WizardProfile(), context);
}

RenderResult DrawSummaryFace(Surface& surface, RenderContext& context) {
    Design& d = context.design;
    // Half the screens' scale: the longer side spans 3200 units, not 6400.
    context.view.DrawingScale = DrawingScaleFor(d.plate.PlateWidth, d.plate.PlateHeight) / 2;
    context.view.DegreesPerRadian = kDegreesPerRadian;
    context.screen.FontSizeCopy = SummaryBaseFontSize(d.style.FontSize, d.plate.PlateStyle);
    context.screen.LabelSpacingCopy = d.style.LabelSpacing;
    LoadWorkingCopy(d, context.texts);
    return DrawDesign(surface, SummaryFaceProfile(), context);
}

}  // namespace tavix
