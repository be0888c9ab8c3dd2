// The one face renderer. Every screen that shows the meter face draws it
// through DrawDesign, with a profile that says which steps run and in which
// order, where the face stands, what the aspect ratio stretches, which label
// and title rules apply and what a failure does. The renderer draws only
// through the Surface; whatever the screen shows around the drawing
// (captions, messages) comes back in the RenderResult for the screen to show
// after the drawing.
//
// Units: coordinates are layout units of the screen's 12000 x 9000 layout,
// y downward; lengths of the design are millimetres; one millimetre spans 2z
// units down and 2za across (z the drawing scale, a the aspect ratio).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/design.h"
#include "render/surface.h"

namespace tavix {

// ---- Steps -----------------------------------------------------------------

// The steps a drawing is made of. A profile lists the ones it runs, in the
// order it runs them; a step may appear once.
enum class RenderStep : std::uint8_t {
    kTables,         // recompute the computed scales' positions and labels
    kGuards,         // NumberOfScales, WorkingScale, AspectRatio of 0 or less become 1;
                     // the "Print arcs and tics on #n:" caption
    kPlate,          // the drawing scale (unless the profile keeps the host's), clear,
                     // the filled plate and its outlines
    kCutMarks,       // eight blue marks on the extensions of the plate's edges
    kPicture,        // the design's picture, stretched into its box
    kHoles,          // mounting holes, bearing and virtual pivot
    kHighlights,     // the ten highlight bands
    kTicmarks,       // every scale's ticmarks, from the last scale down
    kPointerLength,  // the pointer length from the last ticmark drawn
    kArcs,           // every scale's arc, from the last scale down
    kFaceName,       // LabelFaceName from FontStyle; the surface's font name
    kLabels,         // ticmark labels, from scale 1 up
    kTitles,         // scale titles, from scale 1 up
    kTexts,          // the free texts
    kMirror,         // the mirror band
    kColourCheck,    // "Foreground color #n" caption; scale colours against the background
    kOverlays,       // the preview's grid, pointer and circle overlays, as their flags say
    // The text screen's buttons in their texts' colours (captionColours).
    kTextButtons,
    // The text screen's colour swatch and text colour check.
    kTextSwatch,
    // The highlight screen's colour boxes and highlight colour check.
    kHighlightBoxes,
};

// The step's name, as the renderer marks it on the surface ("ticmarks", ...).
std::string_view StepName(RenderStep step);

// ---- Profile ---------------------------------------------------------------

// What the aspect ratio stretches horizontally.
enum class Stretch : std::uint8_t {
    kEverything,  // plate, holes, marks, labels, texts
    kMarksOnly,   // the scale marks, arcs and label positions; the plate is drawn unstretched
    kNothing,     // a = 1 everywhere
};

// Where the mounting holes are drawn, and how.
enum class HoleRule : std::uint8_t {
    kStandardOnly,    // only for PlateStyle 0
    kUnlessQuadrant,  // for every PlateStyle but 1
    kAlways,          // whatever the plate style
};
enum class HoleLook : std::uint8_t {
    kReference,  // circle of radius z at width 2, black cross; bearing circle radius z at width 2
    kRings,      // black ring 60z/32, white ring 30z/32 + 16, white cross; bearing ring at width 1
    kWizard,     // as kRings with a black cross of half-length 100 under the white one
    kPlain,      // black ring 60z/32 and black cross of half-length 100; black bearing cross
    // Printed: black ring 60z/32 at width 6 with a white cross of half-length
    // 50; black crosses of half-length 50 at width 3 on the bearing and the
    // virtual centre.
    kPrinted,
};

// How the plate is drawn.
enum class PlateLook : std::uint8_t {
    kReference,     // filled, a white outline, a black outline 32 units outside it
    kBlackOutline,  // filled, a black outline on its edge
    // Printed: a light grey (F4F4F4) box 50 units beyond each edge, no
    // outline; the background colour is not used.
    kGreyMargin,
};

// Which labels whose text is exactly "/" are left out.
enum class SlashRule : std::uint8_t {
    kSkipAll,        // every "/" label is left out
    kSkipTabulated,  // a tabulated scale's "/" is left out, a computed scale's printed
    kPrintAll,       // every label is printed
};

// How far the free texts are walked. Either way they are drawn from the
// working copy, by position, up to the last text in use.
enum class TextCount : std::uint8_t {
    kDesignCount,  // the design's last text in use
    kRecountCopy,  // the copy's last text in use; its non-empty entries are
                   // counted afresh into WorkTextCount
};

// What one label's rule is given. The anchor is the arc point moved by the
// label spacing along the pointer direction (outward for odd scales, inward
// for even ones).
struct LabelRuleInput {
    float anchorX = 0;
    float anchorY = 0;
    double angle = 0;           // pointer angle A, radians
    double correctedAngle = 0;  // A2, seen from the virtual centre
    float textWidth = 0;        // TW, in the surface's font, layout units
    float textHeight = 0;       // TH
    float z = 0;
    float aspect = 1;  // the aspect ratio the marks use
    float screenWidthFactor = 1;
    float screenHeightFactor = 1;
    float fontSize = 0;      // the screen's copy of FontSize (FS)
    float relativeSize = 1;  // the scale's RelativeFontSize (1 where the profile has none)
    bool tabulated = false;
    std::string_view rotation;  // LabelRotation
};

// Where a rotated label is printed (its top-left corner) and the fields of
// the label font record it sets; a field left empty keeps the value the
// previous label left in the record. Sizes are device pixels of the
// reference display, not rounded: the type is sized to the plate.
struct PlacedText {
    float x = 0;
    float y = 0;
    std::optional<double> height;
    std::optional<double> width;
    std::optional<std::int32_t> escapement;
};
using LabelRuleResult = PlacedText;
using LabelRule = LabelRuleResult (*)(const LabelRuleInput&);

// The scale screen's rule for labels that are not horizontal: the "B" shift
// with the factors 0.0011 and 0.001 and the escapement along the pointer,
// the "V" escapement along the ray from the virtual centre, height
// 0.0513 z fs' sh and width 0.0198 z a fs' sw. (Horizontal labels are
// placed by the renderer itself, in their printed type, centred on their
// anchors as on paper.)
LabelRuleResult ReferenceLabelRule(const LabelRuleInput& in);

// What happens to a scale whose arc radius (ceiling - BottomToBearing +
// ActualVirtualOffset) is 0, where the virtual-bearing correction has no
// answer.
enum class ZeroRadiusRule : std::uint8_t {
    kSkipScale,      // that scale's marks, arc and labels are left out; the drawing goes on
    kEndDrawing,     // the drawing ends there (a failure, see FailurePolicy)
    kSkipAndReport,  // left out as kSkipScale, and the endMessage is shown once, naming
                     // the stage where it was first met
};

// The name a failure message gives the place where the drawing failed
// (scale and row 0 outside the scale and row loops).
using StageText = std::string (*)(RenderStep step, int scale, int row, bool tabulated);

struct FailurePolicy {
    ZeroRadiusRule zeroRadius = ZeroRadiusRule::kSkipScale;
    // Shown once, after the drawing, when a failure ended it; empty ends it
    // quietly. "{stage}" is replaced by the stage text (StepName without a
    // stageText rule).
    std::string endMessage;
    StageText stageText = nullptr;
};

// Which scales the ticmark and label steps draw.
enum class ScaleSelection : std::uint8_t {
    kAll,             // 1 to NumberOfScales
    kFirst,           // scale 1 only
    kGeneratorScale,  // AppState.GeneratorScale only
    // AppState.GeneratorScale and every tabulated scale, among 1 to NumberOfScales.
    kGeneratorAndTabulated,
};

// Which table a scale's rows come from.
enum class TableSource : std::uint8_t {
    kByKind,         // tabulated scales (negative colour) their tabulated table, others computed
    kTabulatedOnly,  // every scale's tabulated table
};

// The margins of a printed page, in its units: the free ends of lines are
// held inside them (see RenderProfile::pageClamp).
struct PageClamp {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A pen width rule: the pixel width of a ticmark of the given width (tenths
// of a millimetre) of a tabulated or computed scale, or of the arc.
using TicPenRule = int (*)(float width, bool tabulated);
using ArcPenRule = int (*)(float arcWidth);

struct PicturePolicy {
    // The picture is tried only when GraphicFilename is not empty (besides
    // DrawGraphic "Y").
    bool requireFileName = true;
    // The message when the picture cannot be loaded; "{file}" is replaced by
    // GraphicFilename.
    std::string failureMessage;
};

struct RenderProfile {
    std::string screen;  // the host screen, for reading a recording ("Scales", "Preview")
    std::vector<RenderStep> steps;

    // The face centre: a profile that sets it writes it into the view state
    // at every drawing; an empty one uses the view state's as the host left it.
    std::optional<float> centreX;
    std::optional<float> centreY;
    // False: the profile's centre is the host screen's own, used for the
    // drawing without being written into the view state.
    bool shareCentre = true;

    // The drawing scale z: computed at every drawing, 3200 / PlateWidth when
    // the width / height ratio (a single) exceeds the threshold, else
    // 3200 / PlateHeight; or the host's (ViewState.DrawingScale) kept.
    bool computeScale = true;
    double scaleThreshold = static_cast<double>(1.0001f);

    Stretch stretch = Stretch::kEverything;
    // The pointer angles held as singles (the preview screen) or doubles.
    bool singlePrecisionAngles = false;

    PlateLook plateLook = PlateLook::kReference;
    HoleRule holeRule = HoleRule::kStandardOnly;
    HoleLook holeLook = HoleLook::kReference;
    // The highlight screen's swatch (screen_steps.h) at the start of each
    // highlight pass.
    bool highlightSwatch = false;

    // Arc points per percent of deflection: 1 gives 101 points, 10 gives 1001.
    int arcPointsPerPercent = 1;
    // The arc's segments in this colour (its first dot stays in the scale's).
    std::optional<std::int32_t> arcLineColour;

    // Scales and rows.
    ScaleSelection scales = ScaleSelection::kAll;
    TableSource tables = TableSource::kByKind;
    bool deflectionRange = true;   // DeflectionStart/Stop and the movement correction apply
    bool quadrantShift = true;     // PlateStyle 1 shifts the angles
    bool honourShownFlags = true;  // TicShown, LabelShown and the tabulated flags
    bool honourPrintTicmarksAndArcs = true;  // a scale's PrintTicmarksAndArcs
    bool honourDrawArcs = true;              // the design's DrawArcs
    bool relativeFontSize = true;            // RelativeFontSize scales lengths, spacing, fonts
    // Marks and labels stand at their table position through the movement
    // correction, without DeflectionStart/Stop (deflectionRange is then not
    // read).
    bool correctionWithoutRange = false;
    // Inner rows whose table position is not strictly between 0.001 and
    // 0.999 draw no ticmark (their labels are drawn); the first and the last
    // row always do.
    bool skipInnerMarksAtEnds = false;
    // Pen widths of ticmarks and arcs; empty: the screens' rules (ticmark
    // width held 1..20 times 0.7, the arc width, each rounded, halves up).
    TicPenRule ticPenWidth = nullptr;
    ArcPenRule arcPenWidth = nullptr;

    // Highlights.
    // The bands' ends go through the movement correction.
    bool correctedBandEnds = false;
    // Every stroke of a band is drawn, one line each (a printer's dots are
    // finer than the thinned walk and the one-shape band allow for).
    bool everyBandStroke = false;

    // A printed page's drawing: arc points are taken to whole units (rounded
    // down) before anything is measured from them; the free ends of ticmarks
    // and highlight strokes and the arcs' points are then held inside the
    // clamp and rounded down; a text's position is rounded to the nearest
    // unit and held likewise. Labels are not held.
    std::optional<PageClamp> pageClamp;

    // Labels and titles. Titles, and labels under LabelRotation "H", stand on
    // a screen in their printed type (FontSize x RelativeFontSize points, so
    // many millimetres of the plate), as on paper; the rule places the other
    // labels.
    LabelRule labelRule = ReferenceLabelRule;
    // Labels are horizontal whatever LabelRotation says.
    bool labelsAlwaysHorizontal = false;
    SlashRule slash = SlashRule::kSkipAll;
    bool labelsNeedPrintText = true;  // labels only when PrintText is "Y"
    bool titlesNeedPrintText = true;
    bool cleanLabels = true;  // "," becomes "." and blanks are trimmed
    // Labels only under LabelRotation "H" (none under any other rotation).
    bool horizontalLabelsOnly = false;
    // Labels print in the label font record their rule fills and in their
    // printed type; false: all of them by the rule, in the surface's own font.
    bool labelFontRecord = true;
    // Label and text font sizes are the screen's FontSizeCopy times the
    // relative size, in points; false: scaled with the drawing scale as the
    // screens do.
    bool sizesInPoints = false;
    // The surface font's size is set for each scale's labels (and they are
    // measured in it); otherwise they are measured in the font the surface has.
    bool labelSurfaceFontPerScale = true;
    // Repairs FontStyle in the design before the face name is taken from it.
    bool (*faceNameRule)(std::string& fontStyle) = nullptr;

    TextCount textCount = TextCount::kDesignCount;
    // The mirror band in MirrorColor, as it prints; otherwise in scale 1's
    // colour.
    bool mirrorInOwnColour = false;
    // Texts print in the design's FontStyle rather than each text's own face.
    bool textsInFaceName = false;

    PicturePolicy picture;
    FailurePolicy failure;
};

// The scale screen's drawing (the reference): tables, guards, plate, picture,
// holes, highlights, ticmarks, arcs, labels, titles, texts, mirror band and
// colour check, centred where the scale screen put the face (3400, 4400).
const RenderProfile& ScaleScreenProfile();

// The preview screen's drawing: the host's drawing scale and tables, cut
// marks, rings for the holes, arcs through 1001 points, the pointer length,
// the texts from the preview's own copy, the mirror band in its own colour,
// and the overlays last.
const RenderProfile& PreviewScreenProfile();

// ---- State the host owns ----------------------------------------------------

// What the renderer keeps from one drawing to the next for the screen that
// owns it: the points it computed (the marks of every scale's rows, the
// arcs, the bands' strokes, the mirror's dots), each kept with every input
// it was computed from (the frame of the marks, the line's height, the
// fraction, the band's ends, ...). A point is taken again only for exactly
// the inputs that gave it, so a drawing is the one a fresh computation
// gives, to the last bit; a changed field computes again what depends on
// it. Nothing here needs the screen's care: a copy starts empty.
class RenderMemo {
  public:
    struct Data;

    RenderMemo();
    ~RenderMemo();
    RenderMemo(const RenderMemo&);
    RenderMemo& operator=(const RenderMemo&);
    RenderMemo(RenderMemo&&) noexcept;
    RenderMemo& operator=(RenderMemo&&) noexcept;

    // Forgets everything: the next drawing computes every point afresh.
    void Clear();

    // The renderer's own.
    Data& Kept();

  private:
    std::unique_ptr<Data> data_;
};

// What a screen keeps for its renderer while it is open.
struct ScreenRenderState {
    // The copies of the design's FontSize (FS) and LabelSpacing (LS) the
    // screen takes when it opens; the renderer uses them, not the design's.
    float FontSizeCopy = 0;
    float LabelSpacingCopy = 0;
    // The rotated-label font record, kept from one label to the next.
    LabelFont labelFont;
    // Of the last drawing: the last point computed on an arc (highlight
    // stroke, ticmark, arc point, label, mirror dot), and the far end of the
    // last ticmark drawn. Each drawing starts them empty, so they never hold
    // a point of an earlier drawing; the overlays drawn later read them.
    std::optional<LayoutPoint> LastArcPoint;
    std::optional<LayoutPoint> LastTicEnd;
    // The true pointer length in millimetres from the bearing to LastTicEnd
    // (across, a millimetre spans 2za units, down 2z); empty when the last
    // drawing drew no ticmark. ViewState.PointerLength holds it too, 0 when
    // empty.
    std::optional<float> PointerLength;
    // The text screen's current text (1 to 10), whose colour its swatch shows.
    std::int16_t CurrentText = 1;
    // What the renderer keeps between this screen's drawings.
    RenderMemo memo;
};

// Takes the screen's copies of FontSize and LabelSpacing, as a screen does
// when it opens.
void TakeStyleCopies(const Design& design, ScreenRenderState& screen);

// The pictures that could not be loaded: the app owns one set for the whole
// run. A picture in it is neither tried nor reported again; the screen that
// chooses another picture clears it. The design keeps DrawGraphic and the
// file name, so a picture on a drive not mounted today stays in the design.
struct PictureFailures {
    std::set<std::string> paths;

    bool Contains(const std::string& path) const { return paths.count(path) != 0; }
    void Clear() { paths.clear(); }
};

// Everything one drawing reads and writes besides the surface.
struct RenderContext {
    Design& design;
    ViewState& view;
    AppState& app;
    // The texts drawn: the editing screens' working copy, or the preview
    // screen's own copy (same fields).
    TextWorkingCopy& texts;
    ScreenRenderState& screen;
    PictureFailures& pictureFailures;
};

// ---- Result ----------------------------------------------------------------

// A caption the screen sets on one of its controls.
struct Caption {
    std::string control;  // "fraPrintTics", "cmdGetColor"
    std::string text;

    bool operator==(const Caption&) const = default;
};

// The colour a screen gives one of its controls' captions.
struct CaptionColour {
    std::string control;  // "Option1" ... "Option10"
    std::int32_t colour = 0;

    bool operator==(const CaptionColour&) const = default;
};

struct RenderResult {
    // Message boxes to show after the drawing, in order (CR LF line breaks).
    std::vector<std::string> messages;
    std::vector<Caption> captions;
    std::vector<CaptionColour> captionColours;
    // Scales left out because their arc radius is 0.
    std::vector<int> skippedScales;
    // The pointer length in millimetres (preview); empty when no ticmark was drawn.
    std::optional<float> pointerLength;
    // False when a failure ended the drawing before its last step.
    bool completed = true;
};

// Draws the face on the surface as the profile says.
RenderResult DrawDesign(Surface& surface, const RenderProfile& profile, RenderContext& context);

// ---- Preview overlays --------------------------------------------------------

// Each draws over what the surface shows, only when its flag in the view
// state is 1; a screen's toggle calls it when the flag becomes 1. They read
// the preview's LastArcPoint, LastTicEnd and PointerLength from the screen
// state, and draw at the view state's centre and drawing scale.
void DrawGridOverlay(Surface& surface, RenderContext& context);
void DrawPointerOverlay(Surface& surface, RenderContext& context);
void DrawCircleOverlay(Surface& surface, RenderContext& context);

// The pointer overlay's text: "Pointer length: 45.3mm" (to tenths, halves
// up, the user's decimal separator, no decimals for a whole number), or
// "Pointer length: none" when no ticmark was drawn.
std::string PointerLengthText(std::optional<float> length, char decimalSeparator);

}  // namespace tavix
