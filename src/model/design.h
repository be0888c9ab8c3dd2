// The one design held in memory, and the program-wide view and application
// state that travel with it. Plain C++: no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace tavix {

// Storage bounds. The design file may carry counts up to these bounds; the
// screens use the smaller ranges named beside each.
inline constexpr int kLastScaleSlot = 12;      // scales 0..12, 1..10 used
inline constexpr int kLastRow = 360;           // rows 0..360
inline constexpr int kLastTextSlot = 12;       // texts 0..12, 1..10 used
inline constexpr int kLastWorkTextSlot = 10;   // working texts 0..10
inline constexpr int kLastHighlightSlot = 11;  // highlights 0..11, 1..10 used
inline constexpr int kLastDeletedScale = 6;    // deleted lists of scales 1..6
// A deleted list holds every row of a scale: entries 1..361 (entry 0 unused).
inline constexpr int kLastDeletedEntry = kLastRow + 1;
inline constexpr int kLastCorrectionElement = 20;  // correction pairs 0..20
inline constexpr int kCorrectionPoints = 7;
inline constexpr int kUsedScales = 10;
inline constexpr int kUsedTexts = 10;
inline constexpr int kUsedHighlights = 10;

inline const std::string kYes = "Y";
inline const std::string kNo = "N";

// Colours are 32-bit integers with red in the low byte, green next, blue third.
constexpr std::int32_t Rgb(int red, int green, int blue) {
    return static_cast<std::int32_t>((red & 0xff) | ((green & 0xff) << 8) | ((blue & 0xff) << 16));
}
constexpr int RedOf(std::int32_t c) {
    return c & 0xff;
}
constexpr int GreenOf(std::int32_t c) {
    return (c >> 8) & 0xff;
}
constexpr int BlueOf(std::int32_t c) {
    return (c >> 16) & 0xff;
}

// The plain colours the drawings and the screens name.
inline constexpr std::int32_t kBlack = Rgb(0, 0, 0);
inline constexpr std::int32_t kWhite = Rgb(255, 255, 255);
inline constexpr std::int32_t kRed = Rgb(255, 0, 0);
inline constexpr std::int32_t kGreen = Rgb(0, 255, 0);
inline constexpr std::int32_t kBlue = Rgb(0, 0, 255);
inline constexpr std::int32_t kCyan = Rgb(0, 255, 255);

// The colour a drawing uses for a stored colour: its value without the sign
// that marks a tabulated scale.
constexpr std::int32_t ColorWithoutSign(std::int32_t c) {
    if (c == INT32_MIN) return INT32_MAX;
    return c < 0 ? -c : c;
}

struct PlateSpec {
    float PlateWidth = 0;             // mm
    float PlateHeight = 0;            // mm
    float BottomToBearing = 0;        // mm
    float BottomToMountingHoles = 0;  // mm
    float HoleSeparation = 0;         // mm
    float PointerDeflection = 0;      // degrees
    float ActualVirtualOffset = 0;    // mm, real bearing down to virtual centre
    std::int16_t PlateStyle = 0;      // 0 Standard, 1 Quadrant
    std::int32_t PlateBackground = 0;

    bool operator==(const PlateSpec&) const = default;
};

struct FaceStyle {
    float MinorTicmarkLength = 0;  // mm, may be negative
    float MinorTicmarkWidth = 0;   // 0.1 mm
    float MajorTicmarkLength = 0;  // mm, may be negative
    float MajorTicmarkWidth = 0;   // 0.1 mm
    float ArcWidth = 0;            // 0.1 mm
    std::string DrawArcs;          // "Y", "N"
    std::string LabelRotation;     // "H", "B", "V"
    std::string PrintText;         // "Y", "N"
    float LabelSpacing = 0;        // mm
    float FontSize = 0;            // points
    std::string FontStyle;         // font face name

    bool operator==(const FaceStyle&) const = default;
};

struct ScaleSpec {
    std::int32_t ScaleColor = 0;  // negative marks a tabulated scale
    std::string ScaleTitle;
    float BottomToScaleTitle = 0;       // mm
    float BottomToScaleCeiling = 0;     // mm
    float ScaleLeftEnd = 0;             // scale units
    float ScaleLength = 0;              // scale units
    std::int16_t NumberOfTicmarks = 0;  // last row index
    std::int16_t MajorTicmarksEvery = 0;
    std::int16_t LabelsEvery = 0;
    float LinearityExponent = 0;
    float FullscaleMultiplier = 0;
    float RelativeFontSize = 0;
    // 0 draws the scale's ticmarks and arc, anything else leaves them out.
    // Held as a number: the file's text is converted when it is read.
    std::int16_t PrintTicmarksAndArcs = 0;
    float DeflectionStart = 0;                   // fraction
    float DeflectionStop = 0;                    // fraction
    std::string UnlabelledBottomTicmark;         // "Y", "N"
    std::int16_t TabulatedNumberOfTicmarks = 0;  // last row index

    bool IsTabulated() const { return ScaleColor < 0; }

    bool operator==(const ScaleSpec&) const = default;
};

// One row of the table of a computed scale.
struct ComputedTic {
    float TicDeflection = 0;  // derived: recomputed before drawing, never saved
    std::string TicLabel;     // derived
    std::string TicShown;     // "N" leaves the ticmark out; saved through DeletedMarks
    std::string LabelShown;   // "N" leaves the label out; saved through DeletedMarks

    bool operator==(const ComputedTic&) const = default;
};

// One row of the table of a tabulated scale.
struct TabulatedTic {
    float TabulatedDeflection = 0;
    std::string TabulatedLabel;  // a single blank means no label
    std::string TabulatedLabelShown;
    std::string TabulatedTicShown;
    std::string TabulatedMajor;

    bool operator==(const TabulatedTic&) const = default;
};

template <typename Row>
using TicTable = std::array<std::array<Row, kLastRow + 1>, kLastScaleSlot + 1>;

using DeletedList = std::array<std::int16_t, kLastDeletedEntry + 1>;

struct DeletedMarks {
    std::array<std::int16_t, kLastDeletedScale + 1> DeletedTicCount{};
    std::array<DeletedList, kLastDeletedScale + 1> DeletedTics{};
    std::array<std::int16_t, kLastDeletedScale + 1> DeletedLabelCount{};
    std::array<DeletedList, kLastDeletedScale + 1> DeletedLabels{};

    bool operator==(const DeletedMarks&) const = default;
};

struct TextItem {
    std::string TextString;
    float LeftToText = 0;        // mm
    float BottomToText = 0;      // mm
    float TextRelativeSize = 0;  // factor
    std::int32_t TextColor = 0;
    std::string TextStyle;  // font face

    bool operator==(const TextItem&) const = default;
};

// The editing screens' working copy of the ten texts.
struct TextWorkingCopy {
    std::array<std::string, kLastWorkTextSlot + 1> WorkTextString{};
    std::array<float, kLastWorkTextSlot + 1> WorkLeftToText{};
    std::array<float, kLastWorkTextSlot + 1> WorkBottomToText{};
    std::array<float, kLastWorkTextSlot + 1> WorkTextRelativeSize{};
    std::array<std::int32_t, kLastWorkTextSlot + 1> WorkTextColor{};
    std::int16_t WorkTextCount = 0;
    std::array<float, kLastWorkTextSlot + 1> TextWidthMm{};

    bool operator==(const TextWorkingCopy&) const = default;
};

struct GraphicSpec {
    std::string DrawGraphic;  // "Y", "N"
    std::string GraphicFilename;
    float LeftToGraphic = 0;    // mm
    float BottomToGraphic = 0;  // mm, height of the picture's top edge
    float GraphicWidth = 0;     // mm
    float GraphicHeight = 0;    // mm

    bool operator==(const GraphicSpec&) const = default;
};

struct HighlightBand {
    float HighlightStart = 0;      // percent of full deflection
    float HighlightStop = 0;       // percent; 0 means not in use
    float HighlightCeiling = 0;    // mm, inner edge
    float HighlightThickness = 0;  // mm, outward from the ceiling
    std::int32_t HighlightColor = 0;

    bool InUse() const { return HighlightStop != 0; }

    bool operator==(const HighlightBand&) const = default;
};

struct MirrorBand {
    std::string Mirror;         // "Y", "N"
    float MirrorStart = 0;      // percent
    float MirrorStop = 0;       // percent
    float MirrorCeiling = 0;    // mm, middle line
    float MirrorThickness = 0;  // mm
    std::int32_t MirrorColor = 0;

    bool operator==(const MirrorBand&) const = default;
};

struct MovementCorrection {
    std::int16_t NumberOfCorrectionPoints = 0;
    // Point p (0..6) at elements 2p + 1 (nominal) and 2p + 2 (actual).
    std::array<float, kLastCorrectionElement + 1> CorrectionPairs{};
    // Slope of segment k (1..6), between points k - 1 and k.
    std::array<float, kCorrectionPoints> CorrectionSlopes{};

    bool operator==(const MovementCorrection&) const = default;
};

struct PrinterCalibration {
    float CalibrationFactorX = 1;
    float CalibrationFactorY = 1;

    bool operator==(const PrinterCalibration&) const = default;
};

struct Design {
    PlateSpec plate;
    FaceStyle style;
    std::int16_t NumberOfScales = 0;
    std::int16_t NumberOfTexts = 0;
    std::int16_t NumberOfHighlights = 0;
    float AspectRatio = 0;
    std::int16_t Messages = 0;
    std::array<ScaleSpec, kLastScaleSlot + 1> scales{};
    TicTable<ComputedTic> ComputedTics{};
    TicTable<TabulatedTic> TabulatedTics{};
    DeletedMarks deleted;
    std::array<TextItem, kLastTextSlot + 1> texts{};
    GraphicSpec graphic;
    std::array<HighlightBand, kLastHighlightSlot + 1> highlights{};
    MirrorBand mirror;
    MovementCorrection correction;

    bool operator==(const Design&) const = default;
};

struct ViewState {
    float DrawingScale = 0;  // drawing units per half millimetre
    float FaceCenterX = 0;
    float FaceCenterY = 0;
    std::int16_t GridOverlay = 0;
    std::int16_t CircleOverlay = 0;
    std::int16_t PointerOverlay = 0;
    float PointerLength = 0;  // mm
    float GridPlateLeft = 0;
    float GridPlateRight = 0;
    float GridPlateTop = 0;
    float GridPlateBottom = 0;
    // Every window is treated as the reference 800 x 600 display.
    float ScreenWidthFactor = 1;
    float ScreenHeightFactor = 1;
    float DegreesPerRadian = 0;
    std::string LabelFaceName;

    bool operator==(const ViewState&) const = default;
};

inline const std::string kDefaultVersionText = "Version 5.01";
inline const std::string kDefaultProgramName = "Tavix";
inline const std::string kDefaultCreditsLine =
    "Meter faces drawn true to size, for restorers and radio amateurs";

struct AppState {
    std::string DesignPath;
    std::int16_t CurrentScale = 0;
    std::int16_t WorkingScale = 0;
    std::int16_t GeneratorScale = 0;
    std::int16_t CurrentHighlight = 0;
    std::int16_t IllustrationTopic = 0;
    std::string VersionText;
    std::string ProgramName;
    std::string CreditsLine;

    bool operator==(const AppState&) const = default;
};

// The whole program-wide state, owned in one place (the application) and
// handed by reference to whoever needs a part of it.
struct ProgramState {
    Design design;
    AppState app;
    ViewState view;
    PrinterCalibration calibration;
};

// Start-up values: what the opening screen puts in place when the program
// starts. Besides the listed start-up values it puts the new-design
// correction curve in place, so the start-up design draws and saves soundly.
void SetStartupValues(Design& design, ViewState& view);

// New-design values: put in place before a design file is read and before the
// wizard starts. Touches only the fields that have a new-design value.
void SetDesignDefaults(Design& design);

// The measurements and looks of a plain face of one computed scale, the face
// the program's illustrations are drawn from; each one not given keeps its
// value here: a white plate of 80 by 50 mm, bearing 4 mm and holes 8 mm
// above its bottom edge, 60 mm apart, a virtual offset of 12 mm and a swing
// of 90 degrees.
struct PlainFace {
    // The plate, millimetres, and the pointer's swing, degrees.
    float width = 80, height = 50;
    float bottomToBearing = 4, bottomToHoles = 8, holeSeparation = 60;
    float offset = 12;  // actual/virtual
    float deflection = 90;
    std::int32_t background = kWhite;
    // The looks: type in points, lengths and spacing in millimetres, widths
    // in tenths of one.
    float fontSize = 10, labelSpacing = 3;
    float minorLength = 2.5f, majorLength = 4;
    float minorWidth = 1.5f, majorWidth = 3, arcWidth = 1;
};

// A state holding a plain face over the start-up and new-design values:
// labels horizontal in Arial, arcs drawn and text printed, aspect ratio 1; one
// scale, every scale title blank; no texts, picture, highlights or mirror.
std::unique_ptr<ProgramState> MakePlainFace(const PlainFace& face = {});

// The identity correction curve (points 0, .15, .3, .5, .7, .85, 1; slopes 1).
void SetIdentityCorrection(MovementCorrection& correction);

// Marks a scale tabulated, as every special-scale set-up screen does when the
// user accepts (and some on Preview): a colour of 0 first becomes 1, since 0
// cannot carry the sign; then the colour becomes minus its absolute value.
// A colour that is already negative stays as it is. Drawings use the absolute
// value, so the scale keeps its colour. A scale number outside 0..12 is left
// alone.
void MarkSpecialScale(ScaleSpec& scale);
void MarkSpecialScale(Design& design, int scale);

// The last of texts 1 to 10 whose string is not empty; 0 when every one is
// empty. NumberOfTexts counts the non-empty texts, but a text keeps its
// position, so one can follow an empty entry (texts 1 and 3 in use, count 2).
// The design writer, the drawings and the printout walk texts 1 to this
// position, whatever NumberOfTexts holds, so that such a text is neither left
// undrawn nor dropped from the file.
int LastTextInUse(const Design& design);
// The same for the editing screens' working copy of the texts.
int LastTextInUse(const TextWorkingCopy& copy);
// The number of texts 1 to 10 whose string is not empty: what NumberOfTexts
// holds once a screen or a printout has counted the texts.
std::int16_t CountTexts(const Design& design);

// The working copy taken afresh from the design: the string, position,
// relative size and colour of texts 1 to 10, WorkTextCount the number of
// them that are not empty, and nothing else (no width measured yet).
void LoadWorkingCopy(const Design& design, TextWorkingCopy& copy);

// Whether a scale slot or a row index lies inside the storage.
inline bool ValidScaleSlot(int s) {
    return s >= 0 && s <= kLastScaleSlot;
}
inline bool ValidRow(int t) {
    return t >= 0 && t <= kLastRow;
}

}  // namespace tavix
