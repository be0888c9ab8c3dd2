#include "render/renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "model/numbers.h"
#include "render/clipping.h"
#include "render/correction.h"
#include "render/drawing_parts.h"
#include "render/face_type.h"
#include "render/face_walk.h"
#include "render/geometry.h"
#include "render/profile_formulas.h"
#include "render/render_memo.h"
#include "render/screen_steps.h"

namespace tavix {

using namespace drawing;

namespace {

// The plate of a printed record: a light grey whatever the background.
constexpr std::int32_t kPrintedPlateGrey = Rgb(0xF4, 0xF4, 0xF4);

// The highlight bands' strokes are drawn only as densely as a surface can
// show them. One-pixel strokes whose ends lie within 0.4 of a reference pixel
// (15 layout units) of the neighbouring drawn ones set every pixel the
// strokes between them would: a line sets a pixel per row (or column), and
// rounding keeps each skipped stroke's pixel between its neighbours', which
// lie less than a pixel apart, also on a surface stretched one and a half
// times in one direction. The walk always visits the first and the last
// stroke. (The mirror's dots and the arcs' points are all drawn: square dots
// between diagonal neighbours, and the many short segments of a fine arc,
// set pixels their thinned neighbours would not.)
constexpr double kStrokeSpacing = 6.0;
// A band drawn as one filled shape has corners at the ends of some of its
// strokes, no more than this far apart (four reference pixels) and no more
// than kMaxThinnedTurn of pointer turn apart: the straight edge between two
// corners then lies within a twentieth of a pixel of the strokes' ends between
// them.
constexpr double kShapeCornerSpacing = 60.0;
// A band is one shape only when its strokes are at least two reference pixels
// long; its edges then move by at most a pixel here and there.
constexpr double kShapeMinStroke = 30.0;
// The pointer angle moves at most this much (radians, one degree) between two
// visited strokes, so that the thinned walk never skips a turn of the arc.
constexpr double kMaxThinnedTurn = 0.0174533;

double FontPixels(double v) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, -kMaxFontPixels, kMaxFontPixels);
}

// The face name field of the label font record: the name left-aligned in 32
// characters, padded with blanks.
std::string PaddedFace(const std::string& name) {
    std::string face = name.substr(0, 32);
    face.resize(32, ' ');
    return face;
}

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Thrown inside a drawing when a failure ends it.
struct EndOfDrawing {};

double Apart(FacePoint a, FacePoint b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Visits items 0 .. n - 1 of a walk whose neighbouring items lie close
// together: the first, the last, and enough between them that no two visited
// neighbours lie further apart than `spacing` (by `apart`, squared), never
// more than maxStep items apart. at(i) computes item i; visit(item) draws it.
template <typename At, typename ApartOf, typename Visit>
void ThinnedWalk(long n, long maxStep, double spacing, At at, ApartOf apart, Visit visit) {
    if (n <= 0) return;
    const double limit = spacing * spacing;
    auto last = at(0);
    visit(last);
    long i = 0, step = 1;
    maxStep = std::max(1L, maxStep);
    while (i < n - 1) {
        long j = std::min(n - 1, i + step);
        auto next = at(j);
        double gap = apart(last, next);
        while (j > i + 1 && gap > limit) {
            step = std::max(1L, (j - i) / 2);
            j = i + step;
            next = at(j);
            gap = apart(last, next);
        }
        visit(next);
        // The next step aims at nine tenths of the spacing: along a smooth
        // arc the distance grows in proportion to the step.
        const long taken = j - i;
        const double reach = gap > 0 ? 0.9 * spacing / std::sqrt(gap) : 2.0;
        step = static_cast<long>(
            std::clamp(static_cast<double>(taken) * reach, 1.0, static_cast<double>(maxStep)));
        last = next;
        i = j;
    }
}

// How many items of a walk may be passed over at once: none where the
// virtual-bearing correction may turn back along the arc (the offset close to
// or beyond the radius), else as many as keep the pointer's turn within
// kMaxThinnedTurn.
long MaxThinnedStep(const FaceFrame& frame, float radius, double fractionStep) {
    const double ratio = std::abs(static_cast<double>(frame.offset) / radius);
    if (!(ratio < 0.9)) return 1;
    const double turn = std::abs(static_cast<double>(frame.deflection)) * fractionStep / 57.29578;
    if (!(turn > 0)) return 1;
    return static_cast<long>(std::clamp(kMaxThinnedTurn / turn, 1.0, 100000.0));
}

}  // namespace

namespace {

// One drawing.
class Drawing {
  public:
    Drawing(Surface& surface, const RenderProfile& profile, RenderContext& context)
        : pen_(surface),
          s_(surface),
          p_(profile),
          c_(context),
          d_(context.design),
          memo_(context.screen.memo.Kept()) {}

    RenderResult Run();

  private:
    void RunStep(RenderStep step);
    void UpdateFrame();
    std::vector<int> Scales(ScaleSelection selection, bool descending) const;
    bool Tabulated(const ScaleSpec& scale) const;
    // Whether the scale's arc has a radius to place marks on.
    bool HasRadius(int s) const;
    // The first mark of a scale without arc radius, at row `row` (0 for its
    // arc): the scale is left out (noted once), or the drawing ends, as the
    // profile says. Like the drawing it replaces, a scale that has nothing
    // to draw in a step does not fail there.
    void NoRadius(int s, int row, bool tabulated);
    float RelativeSize(ScaleSpec& scale) const;
    float MarkFractionOf(const ScaleSpec& scale, float p) const;
    // The mark of row t (0..kLastRow) of scale slot s on the line h mm above
    // the plate bottom at fraction f.
    const std::optional<ArcMark>& RowMark(int s, int t, float h, float f);
    // Adds the profile's failure message, once per drawing.
    void Report(int scale, int row, bool tabulated);
    [[noreturn]] void Fail(int scale, int row, bool tabulated);

    void Guards();
    void Plate();
    void CutMarks();
    void Picture();
    void Holes();
    void Highlights();
    // The strokes of a band in use whose radius is usable, from fraction fs
    // to fe: every one, or the thinned walk's (which make one shape where
    // the band is one); into a memo entry.
    void WalkBand(const HighlightBand& band, float radius, float fs, float fe,
                  RenderMemo::Data::Band& kept);
    void Ticmarks();
    void PointerLength();
    void Arcs();
    void FaceName();
    void Labels();
    void Titles();
    void Texts();
    void Mirror();
    void ColourCheck();
    // Sets the label font record's fields the placement gives, and the face
    // name, and selects the font.
    void SelectLabel(const PlacedText& placed);
    // Sets the surface's font to the face at `points` of printed type: so
    // many millimetres of the plate in `frame`, stretched across with it,
    // not bold.
    void UsePrintedType(const std::string& face, double points, const FaceFrame& frame);
    // Prints a horizontal label in its printed type, centred on its anchor
    // by half its printed width and height, as on paper; the surface's font
    // (the one labels are measured in) is put back afterwards.
    void PrintHorizontalLabel(const std::string& label, FacePoint anchor, double points,
                              bool slash);
    // The mark as the profile places things on it: on a printed page its arc
    // point is taken to whole units.
    ArcMark OnPage(ArcMark mark) const;
    // The free end of a line on a printed page: held inside the page's
    // margins and taken to whole units (unchanged on a screen).
    FacePoint HeldOnPage(FacePoint p) const;

    Pen pen_;
    Surface& s_;
    const RenderProfile& p_;
    RenderContext& c_;
    Design& d_;
    RenderResult result_;

    float z_ = 0;
    float plateAspect_ = 1;
    float markAspect_ = 1;
    float sw_ = 1;
    float sh_ = 1;
    FaceFrame plate_;
    FaceFrame marks_;
    RenderStep step_ = RenderStep::kTables;
    bool reported_ = false;
    // The counter values of the current dense walk.
    std::vector<float> fractions_;
    // What the screen's drawings keep, in the frame of the marks.
    RenderMemo::Data& memo_;
};

RenderResult Drawing::Run() {
    // The preview's pointer points belong to this drawing: a drawing that
    // draws no ticmark has no pointer length.
    c_.screen.LastArcPoint.reset();
    c_.screen.LastTicEnd.reset();
    if (p_.shareCentre) {
        if (p_.centreX) c_.view.FaceCenterX = *p_.centreX;
        if (p_.centreY) c_.view.FaceCenterY = *p_.centreY;
    }
    UpdateFrame();
    try {
        for (RenderStep step : p_.steps) {
            step_ = step;
            s_.Stage(StepName(step));
            RunStep(step);
        }
    } catch (const EndOfDrawing&) {
        result_.completed = false;
    }
    return std::move(result_);
}

void Drawing::UpdateFrame() {
    ViewState& view = c_.view;
    if (p_.computeScale || !(view.DrawingScale > 0) || !std::isfinite(view.DrawingScale)) {
        // A host that keeps its own drawing scale but has not set one yet
        // gets the one its plate calls for, rather than a face of no size.
        view.DrawingScale =
            DrawingScaleFor(d_.plate.PlateWidth, d_.plate.PlateHeight, p_.scaleThreshold);
    }
    z_ = view.DrawingScale;
    const float a = AspectOf(d_);
    plateAspect_ = p_.stretch == Stretch::kEverything ? a : 1.0f;
    markAspect_ = p_.stretch == Stretch::kNothing ? 1.0f : a;
    sw_ = PositiveOr(view.ScreenWidthFactor, 1.0f);
    sh_ = PositiveOr(view.ScreenHeightFactor, 1.0f);
    const AnglePrecision precision =
        p_.singlePrecisionAngles ? AnglePrecision::Single : AnglePrecision::Double;
    // A host screen's own centre is used without being shared.
    const float x0 = p_.centreX.value_or(view.FaceCenterX);
    const float y0 = p_.centreY.value_or(view.FaceCenterY);
    plate_ = ScreenFrame(d_.plate, x0, y0, z_, plateAspect_, precision);
    marks_ = ScreenFrame(d_.plate, x0, y0, z_, markAspect_, precision);
    if (!p_.quadrantShift) marks_.plateStyle = 0;
    memo_.UseFrame(marks_);
}

const std::optional<ArcMark>& Drawing::RowMark(int s, int t, float h, float f) {
    std::vector<RenderMemo::Data::Mark>& rows = memo_.marks[static_cast<std::size_t>(s)];
    if (rows.empty()) rows.resize(kLastRow + 1);
    RenderMemo::Data::Mark& m = rows[static_cast<std::size_t>(t)];
    if (!m.known || m.h != Bits(h) || m.f != Bits(static_cast<double>(f))) {
        m.mark =
            ArcMarkFrom(marks_, h, memo_.rowDirections.At(marks_, static_cast<std::size_t>(t), f));
        m.h = Bits(h);
        m.f = Bits(static_cast<double>(f));
        m.known = true;
    }
    return m.mark;
}

std::vector<int> Drawing::Scales(ScaleSelection selection, bool descending) const {
    std::vector<int> scales;
    switch (selection) {
        case ScaleSelection::kAll:
            for (int s = 1; s <= ScalesToWalk(d_).last; ++s) scales.push_back(s);
            break;
        case ScaleSelection::kFirst:
            scales.push_back(1);
            break;
        case ScaleSelection::kGeneratorScale:
            if (ValidScaleSlot(c_.app.GeneratorScale)) scales.push_back(c_.app.GeneratorScale);
            break;
        case ScaleSelection::kGeneratorAndTabulated:
            for (int s = 1; s <= ScalesToWalk(d_).last; ++s) {
                if (s == c_.app.GeneratorScale || d_.scales[s].IsTabulated()) scales.push_back(s);
            }
            break;
    }
    if (descending) std::reverse(scales.begin(), scales.end());
    return scales;
}

bool Drawing::Tabulated(const ScaleSpec& scale) const {
    return p_.tables == TableSource::kTabulatedOnly || scale.IsTabulated();
}

bool Drawing::HasRadius(int s) const {
    return ArcRadiusUsable(ArcRadius(marks_, d_.scales[s].BottomToScaleCeiling));
}

void Drawing::NoRadius(int s, int row, bool tabulated) {
    if (p_.failure.zeroRadius == ZeroRadiusRule::kEndDrawing) Fail(s, row, tabulated);
    if (p_.failure.zeroRadius == ZeroRadiusRule::kSkipAndReport) Report(s, row, tabulated);
    auto& skipped = result_.skippedScales;
    if (std::find(skipped.begin(), skipped.end(), s) == skipped.end()) skipped.push_back(s);
}

float Drawing::RelativeSize(ScaleSpec& scale) const {
    if (!p_.relativeFontSize) return 1.0f;
    return RepairedRelativeSize(scale);
}

float Drawing::MarkFractionOf(const ScaleSpec& scale, float p) const {
    if (p_.correctionWithoutRange) return ApplyMovementCorrection(d_.correction, p);
    return p_.deflectionRange ? MarkFraction(scale, p, d_.correction) : p;
}

void Drawing::Report(int scale, int row, bool tabulated) {
    if (reported_ || p_.failure.endMessage.empty()) return;
    reported_ = true;
    const std::string stage = p_.failure.stageText
                                  ? p_.failure.stageText(step_, scale, row, tabulated)
                                  : std::string(StepName(step_));
    std::string message = ReplaceAll(p_.failure.endMessage, "{stage}", stage);
    // A screen whose picture message is its failure message shows it once.
    auto& messages = result_.messages;
    if (std::find(messages.begin(), messages.end(), message) != messages.end()) return;
    messages.push_back(std::move(message));
}

void Drawing::Fail(int scale, int row, bool tabulated) {
    Report(scale, row, tabulated);
    throw EndOfDrawing{};
}

void Drawing::RunStep(RenderStep step) {
    switch (step) {
        case RenderStep::kTables:
            ComputeTicPositions(d_);
            ComputeTicLabels(d_);
            break;
        case RenderStep::kGuards:
            Guards();
            break;
        case RenderStep::kPlate:
            Plate();
            break;
        case RenderStep::kCutMarks:
            CutMarks();
            break;
        case RenderStep::kPicture:
            Picture();
            break;
        case RenderStep::kHoles:
            Holes();
            break;
        case RenderStep::kHighlights:
            Highlights();
            break;
        case RenderStep::kTicmarks:
            Ticmarks();
            break;
        case RenderStep::kPointerLength:
            PointerLength();
            break;
        case RenderStep::kArcs:
            Arcs();
            break;
        case RenderStep::kFaceName:
            FaceName();
            break;
        case RenderStep::kLabels:
            Labels();
            break;
        case RenderStep::kTitles:
            Titles();
            break;
        case RenderStep::kTexts:
            Texts();
            break;
        case RenderStep::kMirror:
            Mirror();
            break;
        case RenderStep::kColourCheck:
            ColourCheck();
            break;
        case RenderStep::kOverlays:
            DrawGridOverlay(s_, c_);
            DrawPointerOverlay(s_, c_);
            DrawCircleOverlay(s_, c_);
            break;
        case RenderStep::kTextButtons:
            TextButtonColours(c_, result_);
            break;
        case RenderStep::kTextSwatch:
            TextSwatchAndCheck(s_, c_, result_);
            break;
        case RenderStep::kHighlightBoxes:
            HighlightBoxesAndCheck(s_, c_, result_);
            break;
    }
}

ArcMark Drawing::OnPage(ArcMark mark) const {
    if (p_.pageClamp) mark.arc = {std::floor(mark.arc.x), std::floor(mark.arc.y)};
    return mark;
}

FacePoint Drawing::HeldOnPage(FacePoint p) const {
    if (!p_.pageClamp) return p;
    const PageClamp& c = *p_.pageClamp;
    // Not-a-number stays so: the pen leaves it out.
    if (p.x < c.left) p.x = c.left;
    if (p.x > c.right) p.x = c.right;
    if (p.y < c.top) p.y = c.top;
    if (p.y > c.bottom) p.y = c.bottom;
    return {std::floor(p.x), std::floor(p.y)};
}

void Drawing::Guards() {
    if (d_.NumberOfScales <= 0) d_.NumberOfScales = 1;
    if (c_.app.WorkingScale <= 0) c_.app.WorkingScale = 1;
    if (!(d_.AspectRatio > 0) || !std::isfinite(d_.AspectRatio)) d_.AspectRatio = 1;
    result_.captions.push_back(
        {"fraPrintTics", "Print arcs and tics on #" + std::to_string(c_.app.CurrentScale) + ":"});
    UpdateFrame();
}

void Drawing::Plate() {
    s_.Clear();
    pen_.LineWidth(1);
    const double l = plate_.PlateLeft(), r = plate_.PlateRight();
    const double t = plate_.PlateTop(), b = plate_.PlateBottom();
    if (p_.plateLook == PlateLook::kGreyMargin) {
        pen_.Box(l - 50, t - 50, r + 50, b + 50, kPrintedPlateGrey, true);
        return;
    }
    pen_.Box(l, t, r, b, d_.plate.PlateBackground, true);
    if (p_.plateLook == PlateLook::kBlackOutline) {
        pen_.Box(l, t, r, b, kBlack, false);
        return;
    }
    pen_.Box(l, t, r, b, kWhite, false);
    // 32 drawing units outside the plate, whatever its size.
    pen_.Box(l - 32, t - 32, r + 32, b + 32, kBlack, false);
}

void Drawing::CutMarks() {
    pen_.LineWidth(1);
    for (const FaceSegment& mark : CutMarkLines(plate_.PlateLeft(), plate_.PlateTop(),
                                                plate_.PlateRight(), plate_.PlateBottom())) {
        pen_.Line(mark.from, mark.to, kBlue);
    }
}

void Drawing::Picture() {
    const GraphicSpec& g = d_.graphic;
    if (p_.picture.requireFileName && g.GraphicFilename.empty()) return;
    if (g.DrawGraphic != kYes) return;
    // A picture that could not be loaded is not tried again (nor reported)
    // until another picture is chosen.
    if (c_.pictureFailures.Contains(g.GraphicFilename)) return;
    if (!s_.LoadPicture(g.GraphicFilename)) {
        c_.pictureFailures.paths.insert(g.GraphicFilename);
        if (!p_.picture.failureMessage.empty()) {
            result_.messages.push_back(
                ReplaceAll(p_.picture.failureMessage, "{file}", g.GraphicFilename));
        }
        return;
    }
    // LeftToGraphic from the plate's left edge; BottomToGraphic is the height
    // of the picture's top edge above the plate bottom.
    const FacePoint topLeft = plate_.FromLeft(g.LeftToGraphic, g.BottomToGraphic);
    pen_.Picture(topLeft.x, topLeft.y, plate_.ux * g.GraphicWidth, plate_.uy * g.GraphicHeight);
}

void Drawing::Holes() {
    const int style = d_.plate.PlateStyle;
    const bool holes = p_.holeRule == HoleRule::kAlways ||
                       (p_.holeRule == HoleRule::kStandardOnly && style == 0) ||
                       (p_.holeRule == HoleRule::kUnlessQuadrant && style != 1);
    const HoleLook look = p_.holeLook;
    const double z = z_;
    const double ringInner = 30.0 * z / 32 + 16;
    auto cross = [&](FacePoint at, double half, std::int32_t colour) {
        pen_.Line(at.x - half, at.y, at.x + half, at.y, colour);
        pen_.Line(at.x, at.y - half, at.x, at.y + half, colour);
    };
    pen_.LineWidth(1);
    if (holes) {
        const float half = d_.plate.HoleSeparation / 2;
        for (const float side : {-half, half}) {
            const FacePoint h = plate_.FromCentre(side, d_.plate.BottomToMountingHoles);
            switch (look) {
                case HoleLook::kRings:
                case HoleLook::kWizard:
                    pen_.Circle(h.x, h.y, 60.0 * z / 32, kBlack);
                    pen_.Circle(h.x, h.y, ringInner, kWhite);
                    if (look == HoleLook::kWizard) cross(h, 100, kBlack);
                    cross(h, 130, kWhite);
                    break;
                case HoleLook::kPlain:
                    pen_.Circle(h.x, h.y, 60.0 * z / 32, kBlack);
                    cross(h, 100, kBlack);
                    break;
                case HoleLook::kPrinted:
                    pen_.LineWidth(6);
                    pen_.Circle(h.x, h.y, 60.0 * z / 32, kBlack);
                    cross(h, 50, kWhite);
                    break;
                case HoleLook::kReference:
                    // Half a millimetre, computed as 32 z / 32.
                    pen_.LineWidth(2);
                    pen_.Circle(h.x, h.y, 32.0 * z / 32, kBlack);
                    pen_.LineWidth(1);
                    cross(h, 130, kBlack);
                    break;
            }
        }
    }
    const FacePoint bearing = plate_.Bearing();
    pen_.LineWidth(1);
    switch (look) {
        case HoleLook::kRings:
        case HoleLook::kWizard:
            cross(bearing, 100, kWhite);
            pen_.Circle(bearing.x, bearing.y, ringInner, kBlack);
            break;
        case HoleLook::kPlain:
            cross(bearing, 100, kBlack);
            break;
        case HoleLook::kPrinted:
            pen_.LineWidth(3);
            cross(bearing, 50, kBlack);
            break;
        case HoleLook::kReference:
            cross(bearing, 100, kWhite);
            pen_.LineWidth(2);
            pen_.Circle(bearing.x, bearing.y, z, kBlack);
            pen_.LineWidth(1);
            break;
    }
    cross(plate_.VirtualCentre(), look == HoleLook::kPrinted ? 50 : 100, kBlack);
}

// Whether a band's strokes sweep a ring that one filled shape covers with the
// same picture: the strokes are at least kShapeMinStroke long (the square
// ends of shorter ones make up much of what they cover, and a band without
// thickness is a row of dots), the virtual-bearing correction bends the arc
// smoothly (the offset well inside the radius), and no stroke crosses the
// bearing, so that the strokes follow one another round it, each from its
// inner end to its outer end along the pointer ray. Every stroke starts at
// least |R| - |o| from the bearing.
bool BandIsOneShape(const FaceFrame& frame, float radius, double thickness, long strokes) {
    const double r = radius, o = frame.offset;
    if (strokes < 2 || !(std::abs(o) < 0.9 * std::abs(r))) return false;
    if (!(std::abs(thickness) * std::min(frame.ux, frame.uy) >= kShapeMinStroke)) return false;
    return thickness * r > 0 || std::abs(thickness) < std::abs(r) - std::abs(o);
}

void Drawing::Highlights() {
    std::vector<FacePoint> shape;
    for (int i = 1; i <= kUsedHighlights; ++i) {
        if (p_.highlightSwatch) HighlightSwatch(s_, c_);
        pen_.LineWidth(1);
        const HighlightBand& band = d_.highlights[i];
        if (!BandDrawn(band)) continue;
        const float radius = ArcRadius(marks_, band.HighlightCeiling);
        if (!ArcRadiusUsable(radius)) continue;
        const std::int32_t colour = band.HighlightColor;
        // Radial strokes from the ceiling outward, one every 0.0002 of the
        // deflection (0.02 %), the fraction a single-precision counter.
        const float start = HeldPercent(band.HighlightStart);
        const float stop = HeldPercent(band.HighlightStop);
        float fs = static_cast<float>(start * 0.01);
        float fe = static_cast<float>(stop * 0.01);
        if (p_.correctedBandEnds) {
            fs = ApplyMovementCorrection(d_.correction, start * 0.01);
            fe = ApplyMovementCorrection(d_.correction, stop * 0.01);
        }
        RenderMemo::Data::Band& kept = memo_.bands[static_cast<std::size_t>(i)];
        if (!kept.known || kept.ceiling != Bits(band.HighlightCeiling) ||
            kept.thickness != Bits(band.HighlightThickness) || kept.start != Bits(fs) ||
            kept.stop != Bits(fe) || kept.everyStroke != p_.everyBandStroke ||
            !SameClamp(kept.clamp, p_.pageClamp)) {
            kept.strokes.clear();
            kept.shape = false;
            WalkBand(band, radius, fs, fe, kept);
            kept.ceiling = Bits(band.HighlightCeiling);
            kept.thickness = Bits(band.HighlightThickness);
            kept.start = Bits(fs);
            kept.stop = Bits(fe);
            kept.everyStroke = p_.everyBandStroke;
            kept.clamp = p_.pageClamp;
            kept.known = true;
        }
        const std::vector<Stroke>& strokes = kept.strokes;
        if (strokes.empty()) continue;
        if (kept.shape) {
            // The ring the strokes fill, as one shape: the inner ends from
            // the first stroke to the last, then the outer ends back. Its
            // edges, drawn at the strokes' width, cover their ends.
            shape.clear();
            for (const Stroke& stroke : strokes) shape.push_back(stroke.inner);
            for (auto k = strokes.rbegin(); k != strokes.rend(); ++k) shape.push_back(k->outer);
            pen_.Polygon(shape, colour);
        } else {
            for (const Stroke& stroke : strokes) pen_.Line(stroke.outer, stroke.inner, colour);
        }
        const FacePoint last = strokes.back().inner;
        c_.screen.LastArcPoint =
            LayoutPoint{static_cast<float>(last.x), static_cast<float>(last.y)};
    }
}

void Drawing::WalkBand(const HighlightBand& band, float radius, float fs, float fe,
                       RenderMemo::Data::Band& kept) {
    const double thickness = band.HighlightThickness;
    fractions_.clear();
    WalkBandStrokes(fs, fe, [&](float f) { fractions_.push_back(f); });
    const long n = static_cast<long>(fractions_.size());
    const auto strokeAt = [&](long k) {
        const ArcMark mark = OnPage(*ArcMarkFrom(
            marks_, band.HighlightCeiling,
            memo_.bandDirections.At(marks_, static_cast<std::size_t>(k), fractions_[k])));
        return Stroke{mark.arc, HeldOnPage(MoveForScale(marks_, mark, thickness, 1))};
    };
    const auto apart = [](const Stroke& a, const Stroke& b) {
        return std::max(Apart(a.inner, b.inner), Apart(a.outer, b.outer));
    };
    const auto keep = [&](const Stroke& stroke) { kept.strokes.push_back(stroke); };
    if (p_.everyBandStroke) {
        for (long k = 0; k < n; ++k) keep(strokeAt(k));
        return;
    }
    const long maxStep = MaxThinnedStep(marks_, radius, 0.0002);
    kept.shape = BandIsOneShape(marks_, radius, thickness, n);
    ThinnedWalk(n, maxStep, kept.shape ? kShapeCornerSpacing : kStrokeSpacing, strokeAt, apart,
                keep);
}

void Drawing::Ticmarks() {
    const FaceStyle& style = d_.style;
    for (const int s : Scales(p_.scales, true)) {
        s_.Stage(StepName(RenderStep::kTicmarks), s);
        ScaleSpec& scale = d_.scales[s];
        if (p_.honourPrintTicmarksAndArcs && !ScaleMarksDrawn(scale)) continue;
        const float rel = RelativeSize(scale);
        const RowWalk rows = RowsToWalk(scale, Tabulated(scale));
        const bool tab = rows.tabulated;
        const bool hasRadius = HasRadius(s);
        const std::int32_t colour = ColorWithoutSign(scale.ScaleColor);
        for (int t = 0; t <= rows.last; ++t) {
            const TicRow row = TicRowAt(d_, s, rows, t);
            if (p_.honourShownFlags && !row.shown) continue;
            if (!hasRadius) {
                NoRadius(s, t, tab);
                break;
            }
            const std::optional<ArcMark>& found =
                RowMark(s, t, scale.BottomToScaleCeiling, MarkFractionOf(scale, row.position));
            if (!found) continue;
            if (p_.skipInnerMarksAtEnds && !MarkClearOfEnds(t, rows.last, row.position)) continue;
            const bool major = row.major;
            const ArcMark mark = OnPage(*found);
            float width = major ? style.MajorTicmarkWidth : style.MinorTicmarkWidth;
            const float length =
                (major ? style.MajorTicmarkLength : style.MinorTicmarkLength) * rel;
            if (p_.ticPenWidth) {
                pen_.LineWidth(p_.ticPenWidth(width, tab));
            } else {
                if (!(width >= 1)) width = 1;
                if (width > 20) width = 20;
                pen_.LineWidth(static_cast<int>(std::floor(width * 0.7 + 0.5)));
            }
            const FacePoint end = HeldOnPage(TicEnd(marks_, mark, length, s));
            pen_.Line(end, mark.arc, colour);
            c_.screen.LastArcPoint =
                LayoutPoint{static_cast<float>(mark.arc.x), static_cast<float>(mark.arc.y)};
            c_.screen.LastTicEnd =
                LayoutPoint{static_cast<float>(end.x), static_cast<float>(end.y)};
        }
    }
}

void Drawing::PointerLength() {
    ScreenRenderState& screen = c_.screen;
    screen.PointerLength.reset();
    if (screen.LastTicEnd && marks_.ux > 0 && marks_.uy > 0) {
        // The true length in millimetres: across, a millimetre spans 2za
        // units, down 2z.
        const FacePoint bearing = marks_.Bearing();
        const double dx = std::abs(screen.LastTicEnd->x - marks_.x0) / marks_.ux;
        const double dy = std::abs(screen.LastTicEnd->y - bearing.y) / marks_.uy;
        const float length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        if (std::isfinite(length)) screen.PointerLength = length;
    }
    c_.view.PointerLength = screen.PointerLength.value_or(0.0f);
    result_.pointerLength = screen.PointerLength;
}

void Drawing::Arcs() {
    if (p_.honourDrawArcs && !ArcsDrawn(d_.style)) return;
    if (p_.arcPenWidth) {
        pen_.LineWidth(p_.arcPenWidth(d_.style.ArcWidth));
    } else {
        const double width = std::floor(static_cast<double>(d_.style.ArcWidth) + 0.5);
        pen_.LineWidth(std::isnan(width) ? 0 : static_cast<int>(std::clamp(width, 0.0, 255.0)));
    }
    const int perPercent = std::clamp(p_.arcPointsPerPercent, 1, 100);
    const float step = 1.0f / static_cast<float>(perPercent);
    const ScaleSelection selection =
        p_.scales == ScaleSelection::kFirst ? ScaleSelection::kFirst : ScaleSelection::kAll;
    for (const int s : Scales(selection, true)) {
        s_.Stage(StepName(RenderStep::kArcs), s);
        ScaleSpec& scale = d_.scales[s];
        if (p_.honourPrintTicmarksAndArcs && !ScaleMarksDrawn(scale)) continue;
        if (!HasRadius(s)) {
            NoRadius(s, 0, Tabulated(scale));
            continue;
        }
        const float radius = ArcRadius(marks_, scale.BottomToScaleCeiling);
        const std::int32_t colour = ColorWithoutSign(scale.ScaleColor);
        const std::int32_t lineColour = p_.arcLineColour.value_or(colour);
        RenderMemo::Data::Arc& kept = memo_.arcs[static_cast<std::size_t>(s)];
        if (!kept.known || kept.radius != Bits(radius) || kept.perPercent != perPercent) {
            // The whole deflection, whatever the scale's start and stop; the
            // counter is a single, so the finest arc ends a hair short of 100 %.
            fractions_.clear();
            const int limit = 100 * perPercent + 1;
            for (float t = 0; t <= 100.0f && static_cast<int>(fractions_.size()) <= limit;
                 t += step) {
                fractions_.push_back(t);
            }
            kept.points.clear();
            for (std::size_t k = 0; k < fractions_.size(); ++k) {
                const PointerDirection& direction =
                    memo_.arcDirections.At(marks_, k, static_cast<double>(fractions_[k]) / 100.0);
                kept.points.push_back(
                    ArcPointAt(marks_, radius, CorrectedAngleFrom(marks_, direction, radius)));
            }
            kept.radius = Bits(radius);
            kept.perPercent = perPercent;
            kept.known = true;
        }
        FacePoint previous;
        for (std::size_t k = 0; k < kept.points.size(); ++k) {
            const FacePoint point = HeldOnPage(kept.points[k]);
            if (k == 0) {
                pen_.Dot(point, colour);
            } else {
                pen_.Line(previous, point, lineColour);
            }
            previous = point;
            c_.screen.LastArcPoint =
                LayoutPoint{static_cast<float>(point.x), static_cast<float>(point.y)};
        }
    }
    pen_.LineWidth(1);
}

void Drawing::FaceName() {
    if (p_.faceNameRule) p_.faceNameRule(d_.style.FontStyle);
    // The label face: FontStyle without its blanks, ended by one NUL as the
    // Windows face name field holds it.
    const std::string face = Trimmed(d_.style.FontStyle);
    c_.view.LabelFaceName = face + std::string(1, '\0');
    s_.SetFontName(face);
}

void Drawing::SelectLabel(const PlacedText& placed) {
    LabelFont& font = c_.screen.labelFont;
    if (placed.height) font.lfHeight = FontPixels(*placed.height);
    if (placed.width) font.lfWidth = FontPixels(*placed.width);
    if (placed.escapement) font.lfEscapement = *placed.escapement;
    font.lfFaceName = PaddedFace(c_.view.LabelFaceName);
    s_.SelectLabelFont(font);
}

void Drawing::UsePrintedType(const std::string& face, double points, const FaceFrame& frame) {
    s_.SetFontName(face);
    pen_.FontSize(points * kMillimetresPerPoint * frame.uy / kLayoutUnitsPerPoint * sh_);
    // A face of no size stretches nothing.
    const double stretch = frame.ux / frame.uy * sw_ / sh_;
    s_.SetFontStretch(std::isfinite(stretch) && stretch > 0 ? static_cast<float>(stretch) : 1.0f);
    s_.SetFontBold(false);
}

void Drawing::PrintHorizontalLabel(const std::string& label, FacePoint anchor, double points,
                                   bool slash) {
    const SurfaceFont measured = s_.Font();
    UsePrintedType(Trimmed(d_.style.FontStyle), points, marks_);
    const double x = anchor.x - s_.TextWidth(label) / 2.0;
    const double y = anchor.y - s_.TextHeight(label) / 2.0;
    if (!slash) {
        pen_.PrintAt(x, y, label);
    } else if (Finite({x, y})) {
        s_.SetPrintPosition(Held(x), Held(y));
    }
    s_.SetFontName(measured.name);
    s_.SetFontSize(measured.size);
    s_.SetFontBold(measured.bold);
    s_.SetFontStretch(measured.stretch);
}

void Drawing::Labels() {
    if (p_.labelsNeedPrintText && !ScaleTextsDrawn(d_.style)) return;
    if (p_.horizontalLabelsOnly && d_.style.LabelRotation != "H") return;
    const float fs = c_.screen.FontSizeCopy;
    const float ls = c_.screen.LabelSpacingCopy;
    // Horizontal labels stand in their printed type where paper prints them.
    const bool horizontal =
        p_.labelFontRecord && (p_.labelsAlwaysHorizontal || d_.style.LabelRotation == "H");
    for (const int s : Scales(p_.scales, false)) {
        s_.Stage(StepName(RenderStep::kLabels), s);
        ScaleSpec& scale = d_.scales[s];
        const float rel = RelativeSize(scale);
        if (p_.labelSurfaceFontPerScale) {
            pen_.FontSize(p_.sizesInPoints
                              ? static_cast<double>(fs * rel)
                              : LabelMeasurePoints(z_, static_cast<double>(rel), fs, sh_));
        }
        s_.SetForeColor(ColorWithoutSign(scale.ScaleColor));
        const RowWalk rows = RowsToWalk(scale, Tabulated(scale));
        const bool tab = rows.tabulated;
        const bool hasRadius = HasRadius(s);
        for (int t = 0; t <= rows.last; ++t) {
            const LabelRow row = LabelRowAt(d_, s, rows, t);
            if (p_.honourShownFlags && !row.shown) continue;
            if (!row.labelRow) continue;
            if (!hasRadius) {
                NoRadius(s, t, tab);
                break;
            }
            const std::optional<ArcMark>& mark =
                RowMark(s, t, scale.BottomToScaleCeiling, MarkFractionOf(scale, row.position));
            if (!mark) continue;
            const std::string label = p_.cleanLabels ? CleanLabel(row.text) : std::string(row.text);
            const FacePoint anchor =
                LabelAnchor(marks_, OnPage(*mark), static_cast<double>(ls) * rel, s);
            const bool slash = (p_.slash == SlashRule::kSkipAll ||
                                (p_.slash == SlashRule::kSkipTabulated && tab)) &&
                               IsSlashLabel(label);
            if (horizontal) {
                c_.screen.labelFont.lfEscapement = 0;
                PrintHorizontalLabel(label, anchor, static_cast<double>(fs * rel), slash);
            } else {
                LabelRuleInput in;
                in.anchorX = static_cast<float>(anchor.x);
                in.anchorY = static_cast<float>(anchor.y);
                in.angle = mark->A;
                in.correctedAngle = mark->A2;
                in.textWidth = s_.TextWidth(label);
                in.textHeight = s_.TextHeight(label);
                in.z = z_;
                in.aspect = markAspect_;
                in.screenWidthFactor = sw_;
                in.screenHeightFactor = sh_;
                in.fontSize = fs;
                in.relativeSize = rel;
                in.tabulated = tab;
                in.rotation = d_.style.LabelRotation;
                const LabelRuleResult placed = p_.labelRule(in);
                if (p_.labelFontRecord) SelectLabel(placed);
                if (slash) {
                    if (Finite({placed.x, placed.y}))
                        s_.SetPrintPosition(Held(placed.x), Held(placed.y));
                } else {
                    pen_.PrintAt(placed.x, placed.y, label);
                }
                if (p_.labelFontRecord) s_.DeselectLabelFont();
            }
            c_.screen.LastArcPoint =
                LayoutPoint{static_cast<float>(mark->arc.x), static_cast<float>(mark->arc.y)};
        }
    }
}

void Drawing::Titles() {
    if (p_.titlesNeedPrintText && !ScaleTextsDrawn(d_.style)) return;
    const std::string face = Trimmed(d_.style.FontStyle);
    const float fs = c_.screen.FontSizeCopy;
    for (const int s : Scales(p_.scales, false)) {
        s_.Stage(StepName(RenderStep::kTitles), s);
        ScaleSpec& scale = d_.scales[s];
        const float rel = RelativeSize(scale);
        s_.SetForeColor(ColorWithoutSign(scale.ScaleColor));
        // In its printed type, started left of the centre line by the share
        // of its printed width that paper starts it by.
        UsePrintedType(face, static_cast<double>(fs * rel), marks_);
        const double widthMm = s_.TextWidth(scale.ScaleTitle) / marks_.ux;
        const FacePoint at =
            marks_.FromCentre(TitleStartMm(s, widthMm, marks_.plateWidth, marks_.plateStyle),
                              scale.BottomToScaleTitle);
        c_.screen.labelFont.lfEscapement = 0;
        pen_.PrintAt(at.x, at.y, scale.ScaleTitle);
    }
    // What is measured after the titles is measured unstretched.
    s_.SetFontStretch(1);
}

void Drawing::Texts() {
    TextWorkingCopy& texts = c_.texts;
    // The texts are counted by their non-empty entries but walked by position
    // to the last one in use, whatever the count, so that a text after an
    // empty entry is drawn.
    int last;
    if (p_.textCount == TextCount::kRecountCopy) {
        int count = 0;
        for (int k = 1; k <= kUsedTexts; ++k) {
            if (!texts.WorkTextString[k].empty()) ++count;
        }
        texts.WorkTextCount = static_cast<std::int16_t>(count);
        last = LastTextWalked(texts);
    } else {
        last = LastTextWalked(d_);
    }
    const float fs = c_.screen.FontSizeCopy;
    // On a screen a text stands on the face as it prints on the plate: its
    // size in points is so many millimetres tall and wide on the plate, drawn
    // in the plate's frame (so stretched across with it). The stretch is the
    // texts' own: what is measured after them is measured unstretched.
    struct StretchBack {
        Surface& s;
        ~StretchBack() { s.SetFontStretch(1); }
    } stretchBack{s_};
    for (int k = 1; k <= last; ++k) {
        const std::string face =
            Trimmed(p_.textsInFaceName ? d_.style.FontStyle : d_.texts[k].TextStyle);
        const float size = fs * texts.WorkTextRelativeSize[k];
        if (p_.sizesInPoints) {
            s_.SetFontName(face);
            pen_.FontSize(size);
            s_.SetFontBold(false);
        } else {
            UsePrintedType(face, static_cast<double>(size), plate_);
        }
        // A colour with a sign (a design file may hold one) prints without
        // it, and shows so.
        s_.SetForeColor(ColorWithoutSign(texts.WorkTextColor[k]));
        // WorkLeftToText from the plate's left edge, the text's top edge
        // WorkBottomToText above the plate bottom.
        FacePoint at = plate_.FromLeft(texts.WorkLeftToText[k], texts.WorkBottomToText[k]);
        if (p_.pageClamp) at = HeldOnPage({std::floor(at.x + 0.5), std::floor(at.y + 0.5)});
        pen_.PrintAt(at.x, at.y, texts.WorkTextString[k]);
    }
}

void Drawing::Mirror() {
    const MirrorBand& mirror = d_.mirror;
    if (!MirrorDrawn(mirror)) return;
    pen_.LineWidth(2);
    // As it prints, in MirrorColor; the other screens show it in scale 1's
    // colour.
    const std::int32_t colour =
        p_.mirrorInOwnColour ? mirror.MirrorColor : ColorWithoutSign(d_.scales[1].ScaleColor);
    const std::array<float, 2> edges = MirrorEdgeHeights(mirror);
    for (std::size_t e = 0; e < 2; ++e) {
        const float h = edges[e];
        const float radius = ArcRadius(marks_, h);
        if (!ArcRadiusUsable(radius)) {
            // An edge at the virtual centre has no points; the other edge
            // and the rest of the drawing go on. An edge without dots (start
            // above stop) fails nowhere.
            if (!(mirror.MirrorStart <= mirror.MirrorStop)) continue;
            if (p_.failure.zeroRadius == ZeroRadiusRule::kEndDrawing) Fail(1, 0, false);
            if (p_.failure.zeroRadius == ZeroRadiusRule::kSkipAndReport) Report(1, 0, false);
            continue;
        }
        RenderMemo::Data::Edge& kept = memo_.mirror[e];
        if (!kept.known || kept.radius != Bits(radius) || kept.start != Bits(mirror.MirrorStart) ||
            kept.stop != Bits(mirror.MirrorStop)) {
            kept.dots.clear();
            std::size_t k = 0;
            WalkMirrorDots(mirror, [&](float p) {
                const PointerDirection& direction =
                    memo_.mirrorDirections.At(marks_, k++, static_cast<double>(p) / 100.0);
                kept.dots.push_back(
                    ArcPointAt(marks_, radius, CorrectedAngleFrom(marks_, direction, radius)));
            });
            kept.radius = Bits(radius);
            kept.start = Bits(mirror.MirrorStart);
            kept.stop = Bits(mirror.MirrorStop);
            kept.known = true;
        }
        for (const FacePoint& point : kept.dots) pen_.Dot(point, colour);
        if (!kept.dots.empty()) {
            const FacePoint& point = kept.dots.back();
            c_.screen.LastArcPoint =
                LayoutPoint{static_cast<float>(point.x), static_cast<float>(point.y)};
        }
    }
    pen_.LineWidth(1);
}

void Drawing::ColourCheck() {
    result_.captions.push_back(
        {"cmdGetColor", "Foreground color #" + std::to_string(c_.app.CurrentScale)});
    for (int s = 1; s <= ScalesToWalk(d_).last; ++s) {
        if (ColorWithoutSign(d_.scales[s].ScaleColor) == d_.plate.PlateBackground) {
            result_.messages.push_back("A foreground color is the same as the background color !");
        }
    }
}

}  // namespace

std::string_view StepName(RenderStep step) {
    switch (step) {
        case RenderStep::kTables:
            return "tables";
        case RenderStep::kGuards:
            return "guards";
        case RenderStep::kPlate:
            return "plate";
        case RenderStep::kCutMarks:
            return "cut marks";
        case RenderStep::kPicture:
            return "picture";
        case RenderStep::kHoles:
            return "holes";
        case RenderStep::kHighlights:
            return "highlights";
        case RenderStep::kTicmarks:
            return "ticmarks";
        case RenderStep::kPointerLength:
            return "pointer length";
        case RenderStep::kArcs:
            return "arcs";
        case RenderStep::kFaceName:
            return "face name";
        case RenderStep::kLabels:
            return "labels";
        case RenderStep::kTitles:
            return "titles";
        case RenderStep::kTexts:
            return "texts";
        case RenderStep::kMirror:
            return "mirror";
        case RenderStep::kColourCheck:
            return "colour check";
        case RenderStep::kOverlays:
            return "overlays";
        case RenderStep::kTextButtons:
            return "text buttons";
        case RenderStep::kTextSwatch:
            return "text swatch";
        case RenderStep::kHighlightBoxes:
            return "highlight boxes";
    }
    return "";
}

RenderResult DrawDesign(Surface& surface, const RenderProfile& profile, RenderContext& context) {
    return Drawing(surface, profile, context).Run();
}

}  // namespace tavix
