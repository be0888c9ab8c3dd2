#include "preview/core/print_design.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "model/numbers.h"
#include "preview/core/calibration.h"
#include "preview/core/preview_rules.h"
#include "render/correction.h"
#include "render/face_type.h"
#include "render/face_walk.h"
#include "render/geometry.h"
#include "render/profile_formulas.h"

namespace tavix {

namespace {

namespace step = print_step;

// Colour 1 (red 1, green 0, blue 0): practically black, but not 0.
constexpr std::int32_t kCornerMarkColor = 1;

// Pen widths beyond this many dots (about 17 cm) are no pen anyone meant;
// holding them here keeps every conversion to a whole number sound.
constexpr double kMaxPenDots = 4000.0;

// Ends the printout from inside a step.
struct PrintAbort {};

// Runs the numbered steps: remembers the last one started, tells the page,
// and ends the printout as soon as the page has failed.
class StepRunner {
  public:
    explicit StepRunner(PrinterPage& page) : page_(page) {}

    void Enter(int number) {
        // The picture step keeps its own failures to itself; a printer that
        // failed there fails again in the step that follows.
        if (step_ != step::kPicture) Check();
        step_ = number;
        page_.Step(number);
    }

    // From the start of the new document on, a failed page ends the printout.
    void Arm() { armed_ = true; }

    void Check() const {
        if (armed_ && page_.Failed()) throw PrintAbort{};
    }

    // A design value the current step cannot work with.
    [[noreturn]] void Fail() const { throw PrintAbort{}; }

    int Current() const { return step_; }

  private:
    PrinterPage& page_;
    int step_ = 0;
    bool armed_ = false;
};

int PenDots(double dots) {
    if (std::isnan(dots)) return 0;
    return static_cast<int>(std::clamp(std::floor(dots), 0.0, kMaxPenDots));
}

float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Horizontal labels print as stored, untrimmed, with "." where the table
// holds ",".
std::string CommasToPoints(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

FacePoint Floor(FacePoint p) {
    return {std::floor(p.x), std::floor(p.y)};
}

class Printout {
  public:
    Printout(PrinterPage& page, ProgramState& state, std::string_view dateTime)
        : page_(page),
          design_(state.design),
          app_(state.app),
          view_(state.view),
          calibration_(state.calibration),
          date_time_(dateTime),
          run_(page) {}

    PrintDesignResult Run() {
        PrintDesignResult result;
        try {
            Calibrate();
            SetUpPage();
            PlateAndMarks();
            HolesAndBearing();
            Highlights();
            Scales();
            Labels();
            Titles();
            Texts();
            Mirror();
            Footer();
            run_.Enter(step::kEndDocument);
            page_.EndDocument();
            run_.Enter(step::kRestoreFontSize);
            run_.Enter(step::kEnd);
            result.ok = true;
        } catch (const PrintAbort&) {
            // What was drawn so far is printed on paper; a file that was
            // there stays as it was.
            page_.EndUnfinishedDocument();
            result.ok = false;
            result.messages.push_back(
                WithDestinationFailure(PrintFailureMessage(run_.Current()), page_));
        }
        result.lastStep = run_.Current();
        result.page = values_;
        return result;
    }

  private:
    // ---- Steps 169 to 243 -------------------------------------------------

    void Calibrate() {
        float& fx = calibration_.CalibrationFactorX;
        float& fy = calibration_.CalibrationFactorY;
        // A factor that is not a number at all prints at true size.
        if (!std::isfinite(fx)) fx = 1;
        if (!std::isfinite(fy)) fy = 1;
        run_.Enter(step::kClampXLow);
        if (fx < kMinCalibrationFactor) fx = kMinCalibrationFactor;
        run_.Enter(step::kClampXHigh);
        if (fx > kMaxCalibrationFactor) fx = kMaxCalibrationFactor;
        run_.Enter(step::kClampYLow);
        if (fy < kMinCalibrationFactor) fy = kMinCalibrationFactor;
        run_.Enter(step::kClampYHigh);
        if (fy > kMaxCalibrationFactor) fy = kMaxCalibrationFactor;
        run_.Enter(step::kScaleX);
        values_.PrintScaleX = fx * kPageUnitsPerHalfMm;
        run_.Enter(step::kScaleY);
        values_.PrintScaleY = fy * kPageUnitsPerHalfMm;
        run_.Enter(step::kDiscard);
        view_.DegreesPerRadian = kDegreesPerRadian;
        page_.DiscardDocument();
        run_.Arm();
    }

    void SetUpPage() {
        run_.Enter(step::kChoosePage);
        const float width = design_.plate.PlateWidth;
        // Plates narrower than the portrait range fit a portrait page; plates
        // wider than the landscape range get the landscape page, the larger
        // one, and print as much of the plate as it holds.
        const bool landscape = std::isfinite(width) && width >= kLandscapeFromWidth;
        if (!landscape) {
            run_.Enter(step::kPortrait);
            page_.SetOrientation(PageOrientation::Portrait);
            page_.SetUserScale(kPortraitPageWidth, kPortraitPageHeight, 0.0f, 0.0f);
            values_.PageCenterX = 6000.0f;
            values_.PageCenterY = 28.0f * design_.plate.PlateHeight + 1000.0f;
            values_.orientation = PageOrientation::Portrait;
        } else {
            run_.Enter(step::kLandscape);
            page_.SetOrientation(PageOrientation::Landscape);
            page_.SetUserScale(kPortraitPageHeight, kPortraitPageWidth, 0.0f, 0.0f);
            values_.PageCenterX = 7800.0f;
            values_.PageCenterY = 6000.0f;
            values_.orientation = PageOrientation::Landscape;
        }
    }

    // ---- Steps 254 to 326 -------------------------------------------------

    void PlateAndMarks() {
        run_.Enter(step::kPlateEdges);
        frame_ = PageFrame(design_.plate, values_.PageCenterX, values_.PageCenterY,
                           values_.PrintScaleX, values_.PrintScaleY);
        left_ = frame_.PlateLeft();
        right_ = frame_.PlateRight();
        top_ = frame_.PlateTop();
        bottom_ = frame_.PlateBottom();
        const double psx = values_.PrintScaleX;

        run_.Enter(step::kBackground);
        page_.FilledBox(F(left_ - 50), F(top_ - 50), F(right_ + 50), F(bottom_ + 50),
                        design_.plate.PlateBackground);

        run_.Enter(step::kCircleOverlay);
        if (view_.CircleOverlay == 1) {
            // Both radii use the horizontal scale: the circle's width is the
            // plate's width on the page.
            const double radius = psx * design_.plate.PlateWidth;
            for (int i = 0; i <= 100; ++i) {
                const double theta = i / 100.0 * 6.28;
                const float x = F(values_.PageCenterX - radius * std::cos(theta));
                const float y = F(values_.PageCenterY + radius * std::sin(theta));
                if (i == 0) {
                    page_.Line(x, y, x, y, kBlue);
                } else {
                    page_.LineTo(x, y, kBlue);
                }
            }
        }

        run_.Enter(step::kCornerPen);
        page_.SetPenWidth(16);
        run_.Enter(step::kCornerMarks);
        const float l = F(left_), r = F(right_), t = F(top_), b = F(bottom_);
        for (const FaceSegment& mark : CutMarkLines(l, t, r, b)) {
            page_.Line(F(mark.from.x), F(mark.from.y), F(mark.to.x), F(mark.to.y),
                       kCornerMarkColor);
        }

        run_.Enter(step::kThinPen);
        page_.SetPenWidth(1);
        run_.Enter(step::kGridOverlay);
        if (view_.GridOverlay == 1) {
            page_.Line(l, t, r, t, kGreen);
            page_.Line(l, b, r, b, kGreen);
            page_.Line(l, t, l, b, kGreen);
            page_.Line(r, t, r, b, kGreen);
        }
        const GraphicSpec& graphic = design_.graphic;
        if (graphic.DrawGraphic == kYes && graphic.GraphicFilename.size() >= 2) {
            run_.Enter(step::kPicture);
            // A picture that cannot be loaded or painted is left out quietly.
            // It is part of the face: true size through the calibration, as
            // the plate.
            const double psy = values_.PrintScaleY;
            page_.PaintPicture(
                graphic.GraphicFilename, F(left_ + 2.0 * psx * graphic.LeftToGraphic),
                F(bottom_ - 2.0 * psy * graphic.BottomToGraphic),
                F(2.0 * psx * graphic.GraphicWidth), F(2.0 * psy * graphic.GraphicHeight));
        }
    }

    // ---- Steps 340 to 392 -------------------------------------------------

    void HolesAndBearing() {
        const PlateSpec& plate = design_.plate;
        const double psx = values_.PrintScaleX;
        const double psy = values_.PrintScaleY;
        run_.Enter(step::kHolePen);
        page_.SetPenWidth(6);
        if (plate.PlateStyle == 0) {
            run_.Enter(step::kHoles);
            const float y = F(bottom_ - 2.0 * psy * plate.BottomToMountingHoles);
            const float radius = F(60.0 * psx / 32.0);
            for (int side = -1; side <= 1; side += 2) {
                const float x = F(values_.PageCenterX + side * psx * plate.HoleSeparation);
                page_.Circle(x, y, radius, kBlack);
                page_.Line(x - 50, y, x + 50, y, kWhite);
                page_.Line(x, y - 50, x, y + 50, kWhite);
            }
        }

        run_.Enter(step::kBearingPosition);
        page_.SetPenWidth(3);
        const float x = values_.PageCenterX;
        const float bearingY = F(bottom_ - 2.0 * psy * plate.BottomToBearing);
        run_.Enter(step::kBearingCross);
        page_.Line(x - 50, bearingY, x + 50, bearingY, kBlack);
        page_.Line(x, bearingY - 50, x, bearingY + 50, kBlack);
        const float pivotY =
            F(bottom_ +
              2.0 * psy * (static_cast<double>(plate.ActualVirtualOffset) - plate.BottomToBearing));
        run_.Enter(step::kPivotCross);
        page_.Line(x - 50, pivotY, x + 50, pivotY, kBlack);
        page_.Line(x, pivotY - 50, x, pivotY + 50, kBlack);
    }

    // ---- Step 404 ---------------------------------------------------------

    void Highlights() {
        // The bands in use are those whose stop is not 0, counted and walked
        // by position 1 to 10 as the screens and the design file count them.
        // Counting the bands with a ceiling above 0 and walking entries 1 to
        // that count instead would drop a band in use that stands behind an
        // entry without a ceiling.
        design_.NumberOfHighlights = static_cast<std::int16_t>(BandsInUse(design_));

        run_.Enter(step::kHighlights);
        for (int k = 1; k <= kUsedHighlights; ++k) {
            const HighlightBand& band = design_.highlights[k];
            if (!BandDrawn(band)) continue;
            page_.SetPenWidth(1);
            const float radius = ArcRadius(frame_, band.HighlightCeiling);
            if (!ArcRadiusUsable(radius)) continue;  // a band on the virtual centre is left out
            strokes_.clear();
            // The ends' fractions in single precision.
            WalkBandStrokes(HeldPercent(band.HighlightStart) * 0.01f,
                            HeldPercent(band.HighlightStop) * 0.01f, [&](float f) {
                                const PagePoint at = PointAt(radius, f);
                                const FacePoint p = Floor(at.p);
                                const FacePoint q =
                                    Floor(MoveOutward(frame_, p, at.a, band.HighlightThickness));
                                strokes_.push_back({F(q.x), F(q.y), F(p.x), F(p.y)});
                            });
            page_.Strokes(strokes_, band.HighlightColor);
        }
    }

    // ---- Steps 445 to 610 -------------------------------------------------

    // The number of scales the loops visit; more than the storage holds ends
    // the printout in the current step.
    int ScaleCount() const {
        const ScaleWalk scales = ScalesToWalk(design_);
        if (scales.beyondStorage) run_.Fail();
        return scales.last;
    }

    // The rows of scale s; a last row beyond the table ends the printout.
    RowWalk Rows(int s) const {
        const RowWalk rows = RowsToWalk(design_.scales[s]);
        if (rows.BeyondTable()) run_.Fail();
        return rows;
    }

    // The arc radius of a scale; 0 ends the printout in the current step.
    float ScaleRadius(const ScaleSpec& scale) const {
        const float radius = ArcRadius(frame_, scale.BottomToScaleCeiling);
        if (!ArcRadiusUsable(radius)) run_.Fail();
        return radius;
    }

    void Scales() {
        run_.Enter(step::kScaleLoop);
        for (int s = ScaleCount(); s >= 1; --s) {
            ScaleSpec& scale = design_.scales[s];
            if (!ScaleMarksDrawn(scale)) continue;
            RepairedRelativeSize(scale);
            // The tabulated marks set no step number of their own.
            if (!scale.IsTabulated()) run_.Enter(step::kComputedMarks);
            Marks(s);
            run_.Enter(step::kArc);
            if (ArcsDrawn(design_.style)) Arc(s);
        }
    }

    void Mark(int s, float position, bool major, int pen) {
        const ScaleSpec& scale = design_.scales[s];
        const FaceStyle& style = design_.style;
        const float radius = ScaleRadius(scale);
        const PagePoint at = PointAt(radius, MarkFraction(scale, position, design_.correction));
        const FacePoint p = Floor(at.p);
        const double length =
            static_cast<double>(major ? style.MajorTicmarkLength : style.MinorTicmarkLength) *
            scale.RelativeFontSize;
        const FacePoint q = Floor(MoveForScale(frame_, p, at.a, length, s));
        page_.SetPenWidth(pen);
        page_.Line(F(q.x), F(q.y), F(p.x), F(p.y), ColorWithoutSign(scale.ScaleColor));
    }

    // The pen of a mark: its width (tenths of a millimetre) times 2.4 dots,
    // a tabulated scale's width first held between 1 and 20.
    int MarkPen(bool tabulated, bool major) const {
        const FaceStyle& style = design_.style;
        const float width = major ? style.MajorTicmarkWidth : style.MinorTicmarkWidth;
        if (!tabulated) return PenDots(static_cast<double>(width) * 2.4);
        return PenDots(std::clamp(FiniteOr(width, 1.0f), 1.0f, 20.0f) * 2.4);
    }

    // The marks of scale s, rows 0..last, on paper only those clear of the
    // scale's ends.
    void Marks(int s) {
        const ScaleSpec& scale = design_.scales[s];
        const RowWalk rows = Rows(s);
        for (int t = 0; t <= rows.last; ++t) {
            const TicRow row = TicRowAt(design_, s, rows, t);
            if (!row.shown) continue;
            // The major test divides by both counts.
            if (row.countless) run_.Fail();
            // The mark's point is computed (and a radius of 0 fails) before
            // the test whether the mark is printed.
            ScaleRadius(scale);
            const int pen = MarkPen(rows.tabulated, row.major);
            if (!MarkClearOfEnds(t, rows.last, row.position)) continue;
            Mark(s, row.position, row.major, pen);
        }
    }

    void Arc(int s) {
        const ScaleSpec& scale = design_.scales[s];
        const float radius = ScaleRadius(scale);
        page_.SetPenWidth(PenDots((static_cast<double>(design_.style.ArcWidth) + 0.5) * 2.4));
        const std::int32_t color = ColorWithoutSign(scale.ScaleColor);
        for (int i = 0; i <= 100; ++i) {
            const FacePoint p = Floor(PointAt(radius, i / 100.0).p);
            if (i == 0) {
                page_.Line(F(p.x), F(p.y), F(p.x), F(p.y), color);
            } else {
                page_.LineTo(F(p.x), F(p.y), color);
            }
        }
    }

    // ---- Steps 660 and 865 ------------------------------------------------

    // The labelled rows of scale s, in row order.
    std::vector<LabelRow> LabelRows(int s) const {
        const RowWalk rows = Rows(s);
        std::vector<LabelRow> labelled;
        for (int t = 0; t <= rows.last; ++t) {
            const LabelRow row = LabelRowAt(design_, s, rows, t);
            if (!row.shown) continue;
            // The label test divides by LabelsEvery.
            if (row.countless) run_.Fail();
            if (row.labelRow) labelled.push_back(row);
        }
        return labelled;
    }

    void Labels() {
        const FaceStyle& style = design_.style;
        run_.Enter(step::kRotatedLabels);
        // The design's FontSize and LabelSpacing are only read here; the
        // per-scale sizes are working values.
        const float fontSize = style.FontSize;
        const float spacing = style.LabelSpacing;
        const bool labels = ScaleTextsDrawn(style);
        if (labels && (style.LabelRotation == "B" || style.LabelRotation == "V")) {
            RotatedLabels(fontSize, spacing);
        }
        run_.Enter(step::kHorizontalLabels);
        if (labels && style.LabelRotation == "H") HorizontalLabels(fontSize, spacing);
    }

    // Labels turned along the pointer ray ("B"), or along the ray from the
    // virtual centre ("V"): placed and sized as the preview shows them, in
    // the marks' frame, so that each stands on paper where the preview puts
    // it beside its mark.
    void RotatedLabels(float fontSize, float spacing) {
        const FaceStyle& style = design_.style;
        const PlateSpec& plate = design_.plate;
        const double psx = values_.PrintScaleX;
        const double psy = values_.PrintScaleY;
        // The preview's drawing scale, which its label rule works in.
        const float z = DrawingScaleFor(plate.PlateWidth, plate.PlateHeight);
        // The text is measured as the preview measures it, in layout units.
        const double layoutPerPageUnit = kLayoutUnitsPerPoint / kPageUnitsPerPoint;
        LabelFont font;
        font.lfFaceName = style.FontStyle + '\0';
        for (int s = 1, count = ScaleCount(); s <= count; ++s) {
            ScaleSpec& scale = design_.scales[s];
            RepairedRelativeSize(scale);
            page_.SetForeColor(ColorWithoutSign(scale.ScaleColor));
            for (const LabelRow& row : LabelRows(s)) {
                const float radius = ScaleRadius(scale);
                const PagePoint at =
                    PointAt(radius, MarkFraction(scale, row.position, design_.correction));
                const std::string text = CleanLabel(row.text);

                // The anchor: the label spacing from the arc point along the
                // pointer, outward or inward.
                const double sp = static_cast<double>(spacing) * scale.RelativeFontSize;
                const double side = MarksOutward(s) ? -1.0 : 1.0;
                const double x1 = at.p.x + side * 2.0 * psx * sp * std::cos(at.a);
                const double y1 = at.p.y + side * 2.0 * psy * sp * std::sin(at.a);

                page_.SetFontName(Trimmed(style.FontStyle));
                page_.SetFontSize(static_cast<float>(
                    LabelMeasurePoints(z, scale.RelativeFontSize, fontSize, 1.0)));
                LabelRuleInput in;
                in.angle = at.a;
                in.correctedAngle = at.a2;
                in.textWidth = static_cast<float>(page_.TextWidth(text) * layoutPerPageUnit);
                in.textHeight = static_cast<float>(page_.TextHeight(text) * layoutPerPageUnit);
                in.z = z;
                in.fontSize = fontSize;
                in.relativeSize = scale.RelativeFontSize;
                in.tabulated = scale.IsTabulated();
                in.rotation = style.LabelRotation;
                const RotatedLabelMm label = PreviewRotatedLabelMm(in);
                const double x2 = x1 + 2.0 * psx * label.right;
                const double y2 = y1 + 2.0 * psy * label.down;

                font.lfEscapement = label.escapement;
                font.lfHeight = label.cellHeight / kMmPerLabelDot;
                font.lfWidth = label.charWidth / kMmPerLabelDot;
                page_.PrintLabel(font, F(RoundHalfEven(x2)), F(RoundHalfEven(y2)), text);
            }
        }
    }

    void HorizontalLabels(float fontSize, float spacing) {
        const double psx = values_.PrintScaleX;
        const double psy = values_.PrintScaleY;
        page_.SetFontName(design_.style.FontStyle);
        for (int s = ScaleCount(); s >= 1; --s) {
            ScaleSpec& scale = design_.scales[s];
            RepairedRelativeSize(scale);
            page_.SetFontSize(fontSize * scale.RelativeFontSize);
            page_.SetForeColor(ColorWithoutSign(scale.ScaleColor));
            for (const LabelRow& row : LabelRows(s)) {
                std::string text(row.text);
                if (IsSlashLabel(text)) text = " ";
                const double sp = static_cast<double>(spacing) * scale.RelativeFontSize;
                const float radius = ScaleRadius(scale);
                const PagePoint at =
                    PointAt(radius, MarkFraction(scale, row.position, design_.correction));
                const double a = at.a;
                const FacePoint p = Floor(at.p);
                const double tw = page_.TextWidth(text);
                const double th = page_.TextHeight(text);
                const double side = MarksOutward(s) ? -1.0 : 1.0;
                const double x = std::floor(p.x + side * 2.0 * psx * sp * std::cos(a) - tw / 2);
                const double y = std::floor(p.y + side * 2.0 * psy * sp * std::sin(a) - th / 2);
                page_.SetTextPosition(F(x), F(y));
                page_.Print(CommasToPoints(text));
            }
        }
    }

    // ---- Step 1016 --------------------------------------------------------

    void Titles() {
        run_.Enter(step::kTitles);
        const FaceStyle& style = design_.style;
        if (!ScaleTextsDrawn(style)) return;
        const PlateSpec& plate = design_.plate;
        const double psx = values_.PrintScaleX;
        const double psy = values_.PrintScaleY;
        for (int s = 1, count = ScaleCount(); s <= count; ++s) {
            const ScaleSpec& scale = design_.scales[s];
            page_.SetForeColor(ColorWithoutSign(scale.ScaleColor));
            page_.SetFontName(style.FontStyle);
            page_.SetFontSize(style.FontSize * scale.RelativeFontSize);
            const double widthMm = page_.TextWidth(scale.ScaleTitle) / kPageUnitsPerMm;
            double x = values_.PageCenterX +
                       2.0 * psx * TitleStartMm(s, widthMm, plate.PlateWidth, plate.PlateStyle);
            x = std::floor(x + 0.5);
            const double y = std::floor(values_.PageCenterY +
                                        psy * (plate.PlateHeight - 2.0 * scale.BottomToScaleTitle));
            page_.SetTextPosition(F(x), F(y));
            page_.Print(scale.ScaleTitle);
        }
    }

    // ---- Step 1057 --------------------------------------------------------

    void Texts() {
        run_.Enter(step::kTexts);
        design_.NumberOfTexts = CountTexts(design_);
        const double psx = values_.PrintScaleX;
        const double psy = values_.PrintScaleY;
        // Walked by position up to the last text in use, whatever the count:
        // an empty entry prints nothing, and a text after it is printed.
        const int last = LastTextWalked(design_);
        for (int k = 1; k <= last; ++k) {
            const TextItem& text = design_.texts[k];
            page_.SetFontName(Trimmed(text.TextStyle));
            page_.SetFontSize(design_.style.FontSize * text.TextRelativeSize);
            page_.SetForeColor(ColorWithoutSign(text.TextColor));
            const double x = std::floor(left_ + 2.0 * psx * text.LeftToText + 0.5);
            const double y =
                std::floor(values_.PageCenterY +
                           psy * (design_.plate.PlateHeight - 2.0 * text.BottomToText) + 0.5);
            page_.SetTextPosition(F(x), F(y));
            if (text.TextString != "/") page_.Print(text.TextString);
        }
        page_.SetFontName(design_.style.FontStyle);
    }

    // ---- Step 1098 --------------------------------------------------------

    void Mirror() {
        run_.Enter(step::kMirror);
        const MirrorBand& mirror = design_.mirror;
        if (!MirrorDrawn(mirror)) return;
        page_.SetPenWidth(5);
        for (const float height : MirrorEdgeHeights(mirror)) MirrorEdge(height);
        page_.SetPenWidth(1);
    }

    void MirrorEdge(float height) {
        const MirrorBand& mirror = design_.mirror;
        const float radius = ArcRadius(frame_, height);
        WalkMirrorDots(mirror, [&](float p) {
            if (!ArcRadiusUsable(radius)) run_.Fail();
            const FacePoint point = PointAt(radius, p / 100.0f).p;
            page_.Line(F(point.x), F(point.y), F(point.x), F(point.y), mirror.MirrorColor);
        });
    }

    // ---- Step 1140 --------------------------------------------------------

    void Footer() {
        run_.Enter(step::kFooter);
        page_.SetFontName("Arial");
        page_.SetFontBold(false);
        page_.SetFontSize(8);
        // Black, whatever colour the last text left.
        page_.SetForeColor(kBlack);
        page_.SetTextPosition(F(left_ + 200), F(bottom_ + 640));
        page_.Print(date_time_);
        page_.SetTextPosition(F(left_ + 200), F(bottom_ + 880));
        page_.Print(app_.DesignPath);
    }

    // The deflection law on the page: the pointer angle A of fraction f, the
    // corrected angle A2 on an arc of radius R about the virtual centre, and
    // the arc point there (not rounded).
    struct PagePoint {
        double a = 0;
        double a2 = 0;
        FacePoint p;
    };
    PagePoint PointAt(float radius, double f) const {
        PagePoint at;
        at.a = PointerAngle(frame_, f);
        at.a2 = CorrectedAngle(frame_, at.a, radius);
        at.p = ArcPointAt(frame_, radius, at.a2);
        return at;
    }

    static float F(double value) { return static_cast<float>(value); }

    PrinterPage& page_;
    Design& design_;
    AppState& app_;
    ViewState& view_;
    PrinterCalibration& calibration_;
    std::string date_time_;
    StepRunner run_;
    PrintPageValues values_;
    FaceFrame frame_;
    // The strokes of the band being printed.
    std::vector<StrokeLine> strokes_;
    double left_ = 0;
    double right_ = 0;
    double top_ = 0;
    double bottom_ = 0;
};

}  // namespace

std::string PrintFailureMessage(int step) {
    return std::string(kPrinterProblemMessage) + "\r\n\r\n" + kPrintFailureTag +
           std::to_string(step);
}

PrintDesignResult PrintDesign(PrinterPage& page, ProgramState& state,
                              std::string_view footerDateTime) {
    Printout printout(page, state, footerDateTime);
    return printout.Run();
}

}  // namespace tavix
