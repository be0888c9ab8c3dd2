/*
 * Prints the design summary page: the face drawn by DrawSummaryFace, then a listing of plate,
 * scale, highlight, text and closing lines. PrintDesignSummary discards any earlier document, sets
 * portrait and a user scale, and draws the face with copies of the view and app state. It then
 * runs the Listing steps in a fixed order. The plate, scale and highlight lines sit at fixed
 * positions, while the text and closing lines are placed from page.TextY, after whatever was
 * printed last. NumberOfTexts and NumberOfHighlights are written into the design along the way. A
 * failure at any stage discards the document and returns a beeping SummaryResult.
 */
#include "output/core/design_summary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/numbers.h"
#include "output/core/number_forms.h"
#include "render/geometry.h"
#include "render/page_surface.h"
#include "render/path_lines.h"
#include "render/profile_formulas.h"
#include "render/profiles.h"
#include "render/renderer.h"

namespace tavix {

namespace {

// The row pitch of every list, in page units; each gap below is a multiple of it.
constexpr float kLine = 200.0f;

// Characters of a UTF-8 text.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted, so "é", which
        // is two bytes, counts as one character.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The steps must run in the order PrintDesignSummary calls them, because Texts and ClosingLines
// measure from the TextY that the step before left behind.
class Listing {
  public:
    Listing(PrinterPage& page, ProgramState& state, std::string_view dateTime, char separator)
        : page_(page), state_(state), d_(state.design), date_time_(dateTime), sep_(separator) {}

    void Heading() {
        page_.SetForeColor(kBlack);
        page_.SetFontBold(false);
        page_.SetFontSize(14);
        page_.SetFontName("Arial");
        Item(1000, 1000, kSummaryHeading);
        // Everything after the heading prints in 8 pt until the footer.
        page_.SetFontSize(8);
    }

    void PlateLines() {
        const PlateSpec& plate = d_.plate;
        const FaceStyle& style = d_.style;
        const std::string mm = " mm";
        // The 18 lines run from y 1800 in steps of 200, so the last one sits at 5200, just above
        // the scale title at 5600.
        const std::pair<std::string, std::string> lines[] = {
            {"Plate width: ", G(plate.PlateWidth) + mm},
            {"Plate height: ", G(plate.PlateHeight) + mm},
            {"Bottom to bearing: ", G(plate.BottomToBearing) + mm},
            {"Bottom to mounting holes: ", G(plate.BottomToMountingHoles) + mm},
            {"Mounting hole separation: ", G(plate.HoleSeparation) + mm},
            {"Pointer deflection: ", G(plate.PointerDeflection) + " deg."},
            {"Actual/virtual bearing offset: ", G(plate.ActualVirtualOffset) + mm},
            {"Major tic length: ", G(style.MajorTicmarkLength) + mm},
            {"Minor tic length: ", G(style.MinorTicmarkLength) + mm},
            {"Major tic width: ", G(style.MajorTicmarkWidth) + kTenthsOfMmUnit},
            {"Minor tic width: ", G(style.MinorTicmarkWidth) + kTenthsOfMmUnit},
            {"Arc thickness: ", G(style.ArcWidth) + kTenthsOfMmUnit},
            {"Font size: ", G(style.FontSize) + " pts"},
            {"Label to arc spacing: ", G(style.LabelSpacing)},
            {"Pointer length: ", SummaryPointerLength(state_.view.PointerLength, sep_) + mm},
            {"Movement: ", Linear() ? "linear" : "nonlinearity invoked"},
            {"Background: ", GeneralForm(plate.PlateBackground)},
            {"Font: ", style.FontStyle},
        };
        float y = 1800;
        for (const auto& [label, value] : lines) {
            Item(1000, y, label + value);
            y += kLine;
        }
    }

    void ScaleTable() {
        const int scales = ScalesInStorage(d_);
        std::string title = scales == 1 ? "Scale data:" : "Data for each of the scales:";
        // The note about cancelled labels is appended for any PrintText value other than kYes.
        if (d_.style.PrintText != kYes) title += "  (printing of ticmark labels was cancelled)";
        Item(1000, 5600, title);
        struct Column {
            float heading;
            const char* first;
            const char* second;
        };
        // The x values are shared by both heading lines and by the values below, so each value
        // starts under its own headings.
        static constexpr Column kColumns[] = {
            {1000, "Left", "units:"},         {1700, "Length", "units:"},
            {2400, "Bottom", "to title:"},    {3100, "Bottom", "to ceiling:"},
            {3900, "Relative", "font size:"}, {4700, "Number", "of tics:"},
            {5400, "Major", "tics every:"},   {6200, "Labels", "every:"},
            {6900, "Linearity", "exponent:"}, {7800, "Scale", "color:"},
            {8600, "Scale", "title:"}};
        for (const Column& c : kColumns) Item(c.heading, 5800, c.first);
        for (const Column& c : kColumns) Item(c.heading, 6000, c.second);
        // Each value starts under its column's headings.
        for (int s = 1; s <= scales; ++s) {
            const ScaleSpec& scale = d_.scales[s];
            // For a tabulated scale, the fields printed through value show "Special"; the fields
            // printed through Item show their stored values either way.
            const bool special = scale.IsTabulated();
            // Scale s sits on row 6000 + 200 s, so scale 1 is at 6200, one line under the second
            // heading line at 6000.
            const float y = 6000 + kLine * static_cast<float>(s);
            const auto value = [&](float x, std::string text) {
                Item(x, y, special ? "Special" : text);
            };
            value(1000, P(scale.ScaleLeftEnd));
            value(1700, P(scale.ScaleLength));
            Item(2400, y, P(scale.BottomToScaleTitle));
            Item(3100, y, P(scale.BottomToScaleCeiling));
            Item(3900, y, P(scale.RelativeFontSize));
            value(4700, PrintForm(std::int32_t{scale.NumberOfTicmarks}));
            value(5400, PrintForm(std::int32_t{scale.MajorTicmarksEvery}));
            value(6200, PrintForm(std::int32_t{scale.LabelsEvery}));
            value(6900, P(scale.LinearityExponent));
            Item(7800, y, PrintForm(scale.ScaleColor));
            Item(8600, y, scale.ScaleTitle);
        }
    }

    void Highlights() {
        int count = 0;
        for (int i = 1; i <= kUsedHighlights; ++i) {
            if (d_.highlights[i].InUse()) ++count;
        }
        // This is a write into the caller's design, not into a copy, because d_ refers to
        // state.design.
        d_.NumberOfHighlights = static_cast<std::int16_t>(count);
        // One empty line below the last scale row.
        const float y = 6000 + kLine * static_cast<float>(ScalesInStorage(d_) + 2);
        if (count == 0) {
            Item(1000, y, "No highlights");
            return;
        }
        Item(1000, y, count == 1 ? "Data for the highlight:" : "Data for each of the highlights:");
        const float header = y + kLine;
        const std::pair<float, const char*> headers[] = {{1000, "Start:"},
                                                         {1800, "Stop:"},
                                                         {2600, "Bottom:"},
                                                         {3400, "Height:"},
                                                         {4200, "Color:"}};
        for (const auto& [x, text] : headers) Item(x, header, text);
        // A band's row is fixed by its number; a band not in use leaves its
        // row empty.
        for (int i = 1; i <= kUsedHighlights; ++i) {
            const HighlightBand& band = d_.highlights[i];
            if (!band.InUse()) continue;
            // Band i sits at header + 200 i whether or not earlier bands are in use; if only band
            // 3 is used, rows 1 and 2 stay blank.
            const float row = header + kLine * static_cast<float>(i);
            Item(1000, row, P(band.HighlightStart));
            Item(1800, row, P(band.HighlightStop));
            Item(2600, row, P(band.HighlightCeiling));
            Item(3400, row, P(band.HighlightThickness));
            Item(4200, row, PrintForm(band.HighlightColor));
            Item(5200, row, SummaryColorName(band.HighlightColor));
        }
    }

    void Texts() {
        int count = 0;
        for (int k = 1; k <= kUsedTexts; ++k) {
            if (!d_.texts[k].TextString.empty()) ++count;
        }
        // Highlights always prints at least one line, so this measures from its last line.
        const float y = Below(kLine);
        if (count == 0) {
            Item(1000, y, "No text strings");
            return;
        }
        Item(1000, y,
             count == 1 ? "Data for the text string:" : "Data for each of the text strings:");
        const float first = y + kLine;
        Item(1000, first, "Left");
        Item(1800, first, "Bottom");
        Item(2600, first, "Relative");
        const float header = first + kLine;
        const std::pair<float, const char*> headers[] = {{1000, "to text:"},    {1800, "to text:"},
                                                         {2600, "fontsize:"},   {3400, "Color:"},
                                                         {5300, "Font style:"}, {6600, "Text:"}};
        for (const auto& [x, text] : headers) Item(x, header, text);
        // Walked to the last text in use; a text's row is fixed by its
        // number, and an empty text leaves its row empty.
        const int last = LastTextInUse(d_);
        for (int k = 1; k <= last; ++k) {
            const TextItem& text = d_.texts[k];
            if (text.TextString.empty()) continue;
            const float row = header + kLine * static_cast<float>(k);
            Item(1000, row, P(text.LeftToText));
            Item(1800, row, P(text.BottomToText));
            Item(2600, row, P(text.TextRelativeSize));
            Item(3400, row, PrintForm(text.TextColor));
            Item(4400, row, SummaryColorName(text.TextColor));
            Item(5300, row, text.TextStyle);
            Item(6600, row, text.TextString);
        }
    }

    void ClosingLines() {
        const GraphicSpec& graphic = d_.graphic;
        // Paths are shown as stored: a path in other capitals names another
        // file on most systems.
        const bool picture =
            graphic.DrawGraphic == kYes && Characters(graphic.GraphicFilename) >= 4;
        // A long path takes more lines, and what follows moves down.
        if (picture) {
            PrintPathLines(page_, 1000, Below(kLine),
                           "Graphic path/name: ", graphic.GraphicFilename);
        } else {
            Item(1000, Below(kLine), "No graphic");
        }
        // The design path is always printed, and a long path takes several lines.
        PrintPathLines(page_, 1000, Below(kLine), "File path/name: ", state_.app.DesignPath);
        // The footer comes two lines below the path, in 6 pt.
        const float footer = Below(2 * kLine);
        page_.SetFontSize(6);
        Item(1000, footer, "Tavix - " + std::string(date_time_));
    }

  private:
    void Item(float x, float y, std::string_view text) {
        page_.SetTextPosition(x, y);
        page_.Print(text);
    }
    // The line `gap` below where the last item ended, on a whole unit
    // (halves to the even one).
    float Below(float gap) const {
        // If TextY is 6700.5, adding 200 gives 6900.5, which rounds to the even 6900.
        return static_cast<float>(RoundHalfEven(static_cast<double>(page_.TextY()) + gap));
    }
    std::string G(float value) const { return GeneralForm(value, sep_); }
    std::string P(float value) const { return PrintForm(value, sep_); }

    // Whether inner correction points 1 to NumberOfCorrectionPoints - 2 all
    // have their actual fraction equal to their nominal one.
    bool Linear() const {
        const MovementCorrection& c = d_.correction;
        // Point k's pair sits at elements 2k + 1 and 2k + 2, and the min keeps 2k + 2 within
        // kLastCorrectionElement. With 5 points k runs from 1 to 3; with fewer than 3 points the
        // loop is skipped and the movement counts as linear.
        const int last = std::min(c.NumberOfCorrectionPoints - 2, (kLastCorrectionElement - 2) / 2);
        for (int k = 1; k <= last; ++k) {
            if (c.CorrectionPairs[2 * k + 1] != c.CorrectionPairs[2 * k + 2]) return false;
        }
        return true;
    }

    PrinterPage& page_;
    ProgramState& state_;
    Design& d_;
    // The view refers to the caller's text, which must outlive the Listing.
    std::string_view date_time_;
    char sep_;
};

// The failure, with the line that names the page's file or printer when the
// document did not reach it (it stays with the page after the document is
// given up).
SummaryResult Failure(SummaryResult result, const PrinterPage& page) {
    result.ok = false;
    result.beep = true;
    result.message = WithDestinationFailure(kSummaryFailureMessage, page);
    return result;
}

}  // namespace

// Listed values give a name in parentheses, and any other value gives an empty string; 0xFF00 and
// 0x40FF00 both give "(Green)".
std::string SummaryColorName(std::int32_t color) {
    switch (color) {
        case 0x0:
            return "(Black)";
        case 0x80:
            return "(Dark red)";
        case 0xFF:
            return "(Red)";
        case 0x8000:
            return "(Dark green)";
        case 0x80FF:
            return "(Orange)";
        case 0xFF00:
        case 0x40FF00:
            return "(Green)";
        case 0xFFFF:
            return "(Yellow)";
        case 0xFF0000:
            return "(Blue)";
        case 0xFFFF00:
            return "(Cyan)";
        default:
            return "";
    }
}

std::string SummaryPointerLength(float length, char separator) {
    // A non-finite length prints as "0".
    if (!std::isfinite(length)) return "0";
    // The length is rounded to hundredths, with halves rounding up: 12.3456 gives floor(1234.56 +
    // 0.5) = 1235, which prints as 12.35.
    const double hundredths = std::floor(static_cast<double>(length) * 100.0 + 0.5);
    return GeneralForm(hundredths * 0.01, kDoubleDigits, separator);
}

SummaryResult PrintDesignSummary(PrinterPage& page, ProgramState& state,
                                 std::string_view dateTime) {
    return PrintDesignSummary(page, state, dateTime, DecimalSeparator());
}

SummaryResult PrintDesignSummary(PrinterPage& page, ProgramState& state, std::string_view dateTime,
                                 char separator) {
    SummaryResult result;
    // Any document left over from an earlier print is dropped before the page is set up.
    page.DiscardDocument();
    page.SetOrientation(PageOrientation::Portrait);
    page.FitUserScale(kSummaryPageWidth, kSummaryPageHeight);
    // If the setup fails, the function stops before anything is drawn.
    if (page.Failed()) {
        page.DiscardDocument();
        return Failure(std::move(result), page);
    }

    // The face, in a view state, screen state and text copy of its own: the
    // preview keeps its drawing scale, centre and pointer length.
    Design& design = state.design;
    // This count is stored in the caller's design, not in a copy.
    design.NumberOfTexts = CountTexts(design);
    // The view and app are copies, and the text copy, screen state and picture failures start
    // fresh, so drawing the face leaves the preview's state as it was.
    ViewState view = state.view;
    AppState app = state.app;
    TextWorkingCopy texts;
    ScreenRenderState screen;
    PictureFailures pictures;
    RenderContext context{design, view, app, texts, screen, pictures};
    PageSurface surface(page);
    // skippedScales is set here and stays in the result even when a later step fails, since
    // Failure keeps the result it is given.
    result.skippedScales = DrawSummaryFace(surface, context).skippedScales;

    Listing listing(page, state, dateTime, separator);
    listing.Heading();
    listing.PlateLines();
    listing.ScaleTable();
    listing.Highlights();
    listing.Texts();
    listing.ClosingLines();

    // One check covers the face and every listing step, because the page's failed state persists.
    if (page.Failed()) {
        // Nothing of a page that failed part-way is sent.
        page.DiscardDocument();
        return Failure(std::move(result), page);
    }
    page.EndDocument();
    // Ending the document can itself fail, and that failure is reported the same way.
    if (page.Failed()) return Failure(std::move(result), page);
    return result;
}

}  // namespace tavix
