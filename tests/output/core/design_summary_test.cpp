// The design summary on the recording page: the page set-up and the frame of
// the small face, the plate lines, the scale table, the highlight and text
// blocks, the closing lines, and a printer failure. The recording page's
// texts are 23 units high per point, so an 8-point line ends 184 below its
// top.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/core/design_summary.h"
#include "output/core/number_forms.h"
#include "output_fixture.h"
#include "render/recording_page.h"

namespace tavix {
namespace {

// Items that follow a text are placed from that text's top plus this height. For example, a line
// at 6800 ends at 6984.
constexpr float kLineEnd = 8 * kRecordingTextHeightPerPoint;  // 184

// The fixture builds the output design with a 75 by 50 plate and two scale ceilings. It prints to
// a RecordingPage and keeps the result so tests can look up items by position or by text.
struct Summary {
    std::unique_ptr<ProgramState> state = test::OutputDesign();
    RecordingPage page;
    SummaryResult result;

    // These values fix the lines the tests expect. A plate width of 75 prints as "75", and a
    // pointer of 40.004 prints as "40".
    Summary() {
        Design& d = state->design;
        d.plate.PlateWidth = 75;
        d.plate.PlateHeight = 50;
        d.plate.BottomToBearing = 15;
        d.scales[1].BottomToScaleCeiling = 35;
        d.scales[2].BottomToScaleCeiling = 30;
        state->app.DesignPath = "/home/Ann/Dial.TVX";
        state->view.PointerLength = 40.004f;
    }
    Design& design() { return state->design; }
    // A fixed timestamp string is passed so the footer text can be predicted. The separator
    // defaults to '.', and each call overwrites the stored result.
    SummaryResult& Print(char separator = '.') {
        result = PrintDesignSummary(page, *state, "02/01/2024 10:20:30", separator);
        return result;
    }
    // The item printed at (x, y), if any.
    std::optional<PageOp> At(float x, float y) const {
        // Positions are compared with exact float equality, so an item must be placed exactly at
        // the coordinate computed. The first match is returned.
        for (const PageOp& op : page.OpsOf(PageOp::Kind::kPrint)) {
            if (op.x1 == x && op.y1 == y) return op;
        }
        return std::nullopt;
    }
    std::string TextAt(float x, float y) const {
        const auto op = At(x, y);
        // "(none)" marks a missing item so that a failed expectation shows readable text.
        return op ? op->text : "(none)";
    }
    // Where the item with this text was printed.
    std::optional<PageOp> Find(const std::string& text) const {
        // Returns the first print whose text matches exactly.
        for (const PageOp& op : page.OpsOf(PageOp::Kind::kPrint)) {
            if (op.text == text) return op;
        }
        return std::nullopt;
    }
};

TEST(NumberForms, GeneralAndPrintForms) {
    EXPECT_EQ(GeneralForm(75.0f, '.'), "75");
    EXPECT_EQ(GeneralForm(0.5f, ','), "0,5");
    EXPECT_EQ(GeneralForm(-2.25f, '.'), "-2.25");
    EXPECT_EQ(GeneralForm(40.1f, '.'), "40.1");  // seven digits of the single
    EXPECT_EQ(GeneralForm(0.1234567f, '.'), "0.1234567");
    EXPECT_EQ(GeneralForm(1234567.0f, '.'), "1234567");
    EXPECT_EQ(GeneralForm(1.5e12f, '.'), "1.5E+12");
    EXPECT_EQ(GeneralForm(-0.0f, '.'), "0");
    EXPECT_EQ(GeneralForm(12.35, kDoubleDigits, '.'), "12.35");
    EXPECT_EQ(PrintForm(75.0f, '.'), " 75 ");
    EXPECT_EQ(PrintForm(-2.5f, ','), "-2,5 ");
    EXPECT_EQ(PrintForm(std::int32_t{-255}), "-255 ");
    EXPECT_EQ(PrintForm(std::int32_t{0}), " 0 ");
    EXPECT_EQ(SummaryPointerLength(40.004f, '.'), "40");
    EXPECT_EQ(SummaryPointerLength(12.345f, '.'), "12.35");
    EXPECT_EQ(SummaryPointerLength(40.1f, '.'), "40.1");
}

// The page is set to fitted units of 11500 by 15200. Every drawing must use those units in
// portrait orientation. A discard comes first, and exactly one document is begun and ended.
TEST(DesignSummary, PageFittedToElevenThousandFiveHundredByFifteenThousandTwoHundred) {
    Summary f;
    ASSERT_TRUE(f.Print().ok);
    EXPECT_EQ(f.page.Ops().front().kind, PageOp::Kind::kDiscard);
    const auto units = f.page.OpsOf(PageOp::Kind::kUnits);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].x2, 11500);
    EXPECT_EQ(units[0].y2, 15200);
    EXPECT_EQ(units[0].units, PageUnits::kFitted);
    for (const PageOp& op : f.page.Drawings()) {
        EXPECT_EQ(op.orientation, PageOrientation::Portrait);
        EXPECT_EQ(op.units, PageUnits::kFitted);
    }
    EXPECT_EQ(f.page.DocumentsBegun(), 1);
    EXPECT_EQ(f.page.DocumentsEnded(), 1);
}

// The plate's longer side spans 3200 units around the centre (8000, 3000). For 75 by 50 that gives
// left 6400 and right 9600, with the height 3200 × 50 / 75 ≈ 2133 centred on 3000. The single grey
// box reaches 50 units past the plate on every side.
TEST(DesignSummary, TheFacesFrameSpansThirtyTwoHundredUnitsOnTheLongerSide) {
    struct Case {
        float width, height;
        double left, top, right, bottom;  // the plate, without the grey margin
    };
    const Case cases[] = {
        {75, 50, 6400, 3000 - 1600.0 * 50 / 75, 9600, 3000 + 1600.0 * 50 / 75},
        {50, 75, 8000 - 1600.0 * 50 / 75, 1400, 8000 + 1600.0 * 50 / 75, 4600},
        {60, 60, 6400, 1400, 9600, 4600},  // a square plate uses the height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Summary f;
        f.design().plate.PlateWidth = c.width;
        f.design().plate.PlateHeight = c.height;
        ASSERT_TRUE(f.Print().ok);
        // Exactly one filled box must be drawn: the grey margin behind the face.
        const auto boxes = f.page.OpsOf(PageOp::Kind::kFilledBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NEAR(boxes[0].x1, c.left - 50, 0.01);
        EXPECT_NEAR(boxes[0].y1, c.top - 50, 0.01);
        EXPECT_NEAR(boxes[0].x2, c.right + 50, 0.01);
        EXPECT_NEAR(boxes[0].y2, c.bottom + 50, 0.01);
        EXPECT_EQ(boxes[0].color, Rgb(0xF4, 0xF4, 0xF4));
    }
}

TEST(DesignSummary, HeadingAndPlateLines) {
    Summary f;
    Design& d = f.design();
    d.plate.PlateWidth = 75.5f;
    d.plate.HoleSeparation = 40;
    d.plate.PointerDeflection = 90;
    d.plate.ActualVirtualOffset = -2.5f;
    d.plate.PlateBackground = Rgb(255, 255, 255);
    d.style.MajorTicmarkWidth = 3;
    d.style.FontStyle = "Times New Roman";
    ASSERT_TRUE(f.Print().ok);

    // The heading sits at (1000, 1000) in 14-point black Arial. The plate lines start lower, at
    // 1800.
    const auto heading = f.At(1000, 1000);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text, "Tavix design summary");
    EXPECT_EQ(heading->font.size, 14);
    EXPECT_EQ(heading->font.name, "Arial");
    EXPECT_EQ(heading->color, 0);

    // Values the fixture sets are formed with GeneralForm, so the expected text follows the
    // fixture. The background prints as the colour's decimal value.
    const std::string lines[] = {
        "Plate width: 75.5 mm",
        "Plate height: 50 mm",
        "Bottom to bearing: 15 mm",
        "Bottom to mounting holes: " + GeneralForm(d.plate.BottomToMountingHoles, '.') + " mm",
        "Mounting hole separation: 40 mm",
        "Pointer deflection: 90 deg.",
        "Actual/virtual bearing offset: -2.5 mm",
        "Major tic length: " + GeneralForm(d.style.MajorTicmarkLength, '.') + " mm",
        "Minor tic length: " + GeneralForm(d.style.MinorTicmarkLength, '.') + " mm",
        "Major tic width: 3 (tenths of a mm)",
        "Minor tic width: " + GeneralForm(d.style.MinorTicmarkWidth, '.') + " (tenths of a mm)",
        "Arc thickness: " + GeneralForm(d.style.ArcWidth, '.') + " (tenths of a mm)",
        "Font size: " + GeneralForm(d.style.FontSize, '.') + " pts",
        "Label to arc spacing: " + GeneralForm(d.style.LabelSpacing, '.'),
        "Pointer length: 40 mm",
        "Movement: nonlinearity invoked",  // the fixture's curve is bent
        "Background: 16777215",
        "Font: Times New Roman",
    };
    // Line i is at 1800 + 200 × i, so Pointer length falls at 4600 and Movement at 4800, as the
    // next test reads them.
    for (int i = 0; i < 18; ++i) {
        const auto op = f.At(1000, 1800 + 200.0f * i);
        ASSERT_TRUE(op) << lines[i];
        EXPECT_EQ(op->text, lines[i]);
        EXPECT_EQ(op->font.size, 8);
        EXPECT_EQ(op->font.name, "Arial");
    }
}

// movedElement nudges one CorrectionPairs element off the identity by 1e-6. In these cases element
// 4 makes the movement nonlinear, but elements 2 and 14, marked point 0 and point 6, leave it
// linear.
TEST(DesignSummary, PointerLengthMovementAndDecimalSeparator) {
    struct Case {
        float pointer;
        int movedElement;  // an element of CorrectionPairs moved off the line, 0 for none
        char separator;
        std::string length, movement, width;
    };
    const Case cases[] = {
        {40.004f, 0, '.', "Pointer length: 40 mm", "Movement: linear", "Plate width: 75 mm"},
        {12.345f, 0, '.', "Pointer length: 12.35 mm", "Movement: linear", "Plate width: 75 mm"},
        {40.1f, 4, '.', "Pointer length: 40.1 mm", "Movement: nonlinearity invoked",
         "Plate width: 75 mm"},
        {0, 2, ',', "Pointer length: 0 mm", "Movement: linear", "Plate width: 75 mm"},  // point 0
        {40.5f, 14, ',', "Pointer length: 40,5 mm", "Movement: linear",
         "Plate width: 75 mm"},  // point 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Summary f;
        // Resetting to the identity removes the fixture's bent curve, so "linear" is the baseline
        // before any nudge.
        SetIdentityCorrection(f.design().correction);
        if (c.movedElement != 0) f.design().correction.CorrectionPairs[c.movedElement] += 1e-6f;
        f.state->view.PointerLength = c.pointer;
        ASSERT_TRUE(f.Print(c.separator).ok);
        EXPECT_EQ(f.TextAt(1000, 4600), c.length);
        EXPECT_EQ(f.TextAt(1000, 4800), c.movement);
        EXPECT_EQ(f.TextAt(1000, 1800), c.width);
    }
    // The separator also reaches the plate lines: 75.5 prints as "75,5". The item at (1000, 6200)
    // is scale 1's left value, padded by PrintForm.
    Summary f;
    f.design().plate.PlateWidth = 75.5f;
    f.Print(',');
    EXPECT_EQ(f.TextAt(1000, 1800), "Plate width: 75,5 mm");
    EXPECT_EQ(f.TextAt(1000, 6200), " 0 ");
}

// The scale table's columns: every value of a scale's row starts where
// its column's two heading words start.
TEST(DesignSummary, EveryScaleTableValueStartsUnderItsHeadings) {
    Summary f;
    ASSERT_TRUE(f.Print().ok);
    // Where the items of a line of the table start, left to right.
    const auto starts = [&](float y) {
        std::vector<float> xs;
        for (const PageOp& op : f.page.OpsOf(PageOp::Kind::kPrint)) {
            if (op.y1 == y) xs.push_back(op.x1);
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    // The lines are 5800 and 6000 for the two heading lines, 6200 for computed scale 1 and 6400
    // for tabulated scale 2.
    const std::vector<float> headings = starts(5800);
    ASSERT_EQ(headings.size(), 11u);
    EXPECT_EQ(starts(6000), headings) << "the second heading line";
    EXPECT_EQ(starts(6200), headings) << "a computed scale's row";
    EXPECT_EQ(starts(6400), headings) << "a tabulated scale's row";
}

TEST(DesignSummary, ScaleTableWithASpecialScale) {
    Summary f;
    Design& d = f.design();
    d.scales[1].RelativeFontSize = 0;  // repaired to 1 by the drawing
    d.scales[1].LinearityExponent = 1.5f;
    d.scales[2].RelativeFontSize = 1.25f;
    ASSERT_TRUE(f.Print().ok);
    EXPECT_EQ(f.TextAt(1000, 5600), "Data for each of the scales:");
    const std::pair<float, const char*> headings[] = {
        {1000, "Left"},      {1700, "Length"}, {2400, "Bottom"}, {3100, "Bottom"},
        {3900, "Relative"},  {4700, "Number"}, {5400, "Major"},  {6200, "Labels"},
        {6900, "Linearity"}, {7800, "Scale"},  {8600, "Scale"}};
    for (const auto& [x, text] : headings) EXPECT_EQ(f.TextAt(x, 5800), text);
    EXPECT_EQ(f.TextAt(4700, 6000), "of tics:");
    EXPECT_EQ(f.TextAt(7800, 6000), "color:");

    const std::pair<float, std::string> computed[] = {
        {1000, " 0 "},
        {1700, " 100 "},
        {2400, " " + GeneralForm(d.scales[1].BottomToScaleTitle, '.') + " "},
        {3100, " 35 "},
        {3900, " 1 "},
        {4700, " 4 "},
        {5400, " 2 "},
        {6200, " 2 "},
        {6900, " 1.5 "},
        {7800, " 0 "},
        {8600, "Volts"}};
    for (const auto& [x, text] : computed) EXPECT_EQ(f.TextAt(x, 6200), text) << x;
    // Columns with no value for a tabulated scale print "Special". Its colour -255 goes through
    // PrintForm without a leading space.
    const std::pair<float, std::string> special[] = {
        {1000, "Special"}, {1700, "Special"}, {3100, " 30 "},    {3900, " 1.25 "},
        {4700, "Special"}, {5400, "Special"}, {6200, "Special"}, {6900, "Special"},
        {7800, "-255 "},   {8600, "dB"}};
    for (const auto& [x, text] : special) EXPECT_EQ(f.TextAt(x, 6400), text) << x;
    EXPECT_EQ(d.scales[1].RelativeFontSize, 1);

    // With one scale and PrintText set to kNo, the heading changes wording and notes the cancelled
    // labels. Nothing is printed at 6400.
    Summary one;
    one.design().NumberOfScales = 1;
    one.design().style.PrintText = kNo;
    ASSERT_TRUE(one.Print().ok);
    EXPECT_EQ(one.TextAt(1000, 5600), "Scale data:  (printing of ticmark labels was cancelled)");
    EXPECT_EQ(one.TextAt(1000, 6400), "(none)");
}

TEST(DesignSummary, HighlightBlockWithColourNames) {
    Summary f;
    Design& d = f.design();
    // Highlights go in slots 2, 3, 5 and 7. Slot 5 has stop 0 and is not counted, so the count
    // stored afterwards is 3.
    d.highlights[2] = {0, 40, 38, 2, 0xFF00};
    d.highlights[3] = {-5, 60, 38, 2, 0x40FF00};
    d.highlights[5] = {10, 0, 38, 2, 0xFF};    // stop 0: not in use
    d.highlights[7] = {70, 100, 40, 1.5f, 1};  // the text screen's black
    ASSERT_TRUE(f.Print().ok);
    EXPECT_EQ(d.NumberOfHighlights, 3);
    // Two scales: one empty line below the last scale row (6400).
    const float heading = 6800;
    EXPECT_EQ(f.TextAt(1000, heading), "Data for each of the highlights:");
    const float header = heading + 200;
    const std::pair<float, const char*> headers[] = {
        {1000, "Start:"}, {1800, "Stop:"}, {2600, "Bottom:"}, {3400, "Height:"}, {4200, "Color:"}};
    for (const auto& [x, text] : headers) EXPECT_EQ(f.TextAt(x, header), text);
    // Rows fixed by the band's number.
    EXPECT_EQ(f.TextAt(1000, header + 400), " 0 ");
    EXPECT_EQ(f.TextAt(1800, header + 400), " 40 ");
    EXPECT_EQ(f.TextAt(4200, header + 400), " 65280 ");
    EXPECT_EQ(f.TextAt(5200, header + 400), "(Green)");
    EXPECT_EQ(f.TextAt(1000, header + 600), "-5 ");
    EXPECT_EQ(f.TextAt(5200, header + 600), "(Green)");
    EXPECT_EQ(f.TextAt(1000, header + 1000), "(none)");
    EXPECT_EQ(f.TextAt(2600, header + 1400), " 40 ");
    EXPECT_EQ(f.TextAt(3400, header + 1400), " 1.5 ");
    EXPECT_EQ(f.TextAt(4200, header + 1400), " 1 ");
    EXPECT_EQ(f.TextAt(5200, header + 1400), "");
    // The text block 200 below the end of band 7's name.
    EXPECT_EQ(f.TextAt(1000, header + 1400 + kLineEnd + 200), "No text strings");

    // 0xFF00 and 0x40FF00 both print as "(Green)". Values without a listed name, such as 1 and
    // 0xFFFFFF, give an empty string.
    const std::pair<std::int32_t, const char*> names[] = {{0x0, "(Black)"},
                                                          {0x80, "(Dark red)"},
                                                          {0xFF, "(Red)"},
                                                          {0x8000, "(Dark green)"},
                                                          {0x80FF, "(Orange)"},
                                                          {0xFF00, "(Green)"},
                                                          {0x40FF00, "(Green)"},
                                                          {0xFFFF, "(Yellow)"},
                                                          {0xFF0000, "(Blue)"},
                                                          {0xFFFF00, "(Cyan)"},
                                                          {1, ""},
                                                          {0xFFFFFF, ""}};
    for (const auto& [colour, name] : names) EXPECT_EQ(SummaryColorName(colour), name);
}

TEST(DesignSummary, HighlightHeadingsByCountAndScales) {
    struct Case {
        int scales;
        std::vector<int> bands;
        float heading;
        std::string text;
    };
    // The heading wording depends on the band count: none, one or many. With ten scales the rows
    // end at 6200 + 200 × 9 = 8000, so the heading falls at 8400.
    const Case cases[] = {
        {2, {}, 6800, "No highlights"},
        {2, {7}, 6800, "Data for the highlight:"},
        {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 8400, "Data for each of the highlights:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Summary f;
        Design& d = f.design();
        d.NumberOfScales = static_cast<std::int16_t>(c.scales);
        for (int s = 3; s <= c.scales; ++s) d.scales[s] = d.scales[1];
        for (int i : c.bands) d.highlights[i] = {10, 20, 40, 1, 0xFF};
        ASSERT_TRUE(f.Print().ok);
        EXPECT_EQ(f.TextAt(1000, c.heading), c.text);
        if (c.bands.empty()) {
            // With no bands there are no column headers. The text block follows 200 below the
            // heading line's end.
            EXPECT_EQ(f.TextAt(1000, c.heading + 200), "(none)");  // no column headers
            EXPECT_EQ(f.TextAt(1000, c.heading + kLineEnd + 200), "No text strings");
        } else {
            const float header = c.heading + 200;
            // Each band's start value appears at header + 200 × its slot number.
            for (int i : c.bands) EXPECT_EQ(f.TextAt(1000, header + 200.0f * i), " 10 ") << i;
        }
    }
}

TEST(DesignSummary, TextBlockWalksToTheLastTextInUse) {
    Summary f;
    Design& d = f.design();
    d.texts[1] = {"Made in 1953", 5, 3.5f, 1, 1, "Arial"};
    d.texts[2] = {"", 9, 9, 2, 0xFF, "Courier"};
    d.texts[3] = {"Ohms", 20, 10, 1.5f, 0xFF0000, "Times New Roman"};
    // The stored count is recomputed afterwards to 2, the number of texts that are not empty. Rows
    // still run through slot 3.
    d.NumberOfTexts = 1;  // a count that stops short of text 3
    ASSERT_TRUE(f.Print().ok);
    EXPECT_EQ(d.NumberOfTexts, 2);  // counted again; text 3 is listed all the same
    // No highlights: their line at 6800 ends at 6984.
    const float heading = 6800 + kLineEnd + 200;
    EXPECT_EQ(f.TextAt(1000, heading), "Data for each of the text strings:");
    EXPECT_EQ(f.TextAt(1000, heading + 200), "Left");
    EXPECT_EQ(f.TextAt(1800, heading + 200), "Bottom");
    EXPECT_EQ(f.TextAt(2600, heading + 200), "Relative");
    // Rows follow the slot number after two heading lines: slot 1 at +200, slot 2's empty row at
    // +400 and slot 3 at +600.
    const float header = heading + 400;
    const std::pair<float, const char*> headers[] = {{1000, "to text:"},    {1800, "to text:"},
                                                     {2600, "fontsize:"},   {3400, "Color:"},
                                                     {5300, "Font style:"}, {6600, "Text:"}};
    for (const auto& [x, text] : headers) EXPECT_EQ(f.TextAt(x, header), text);
    // Colour 1 has no listed name, so the name column at 4400 prints an empty string.
    const std::pair<float, std::string> first[] = {
        {1000, " 5 "}, {1800, " 3.5 "}, {2600, " 1 "},         {3400, " 1 "},
        {4400, ""},    {5300, "Arial"}, {6600, "Made in 1953"}};
    for (const auto& [x, text] : first) EXPECT_EQ(f.TextAt(x, header + 200), text) << x;
    EXPECT_EQ(f.TextAt(1000, header + 400), "(none)");  // the empty text's row
    EXPECT_EQ(f.TextAt(4400, header + 600), "(Blue)");
    EXPECT_EQ(f.TextAt(6600, header + 600), "Ohms");
    // The texts are drawn on the face too, the third one included.
    bool drawn = false;
    for (const PageOp& op : f.page.OpsOf(PageOp::Kind::kPrint)) {
        if (op.text == "Ohms" && op.y1 < 5000) drawn = true;
    }
    EXPECT_TRUE(drawn);

    Summary one;
    // A single text, in slot 4, gives the singular heading and a row at header + 800.
    one.design().texts[4] = {"Alone", 0, 0, 1, 0, "Arial"};
    ASSERT_TRUE(one.Print().ok);
    EXPECT_EQ(one.TextAt(1000, heading), "Data for the text string:");
    EXPECT_EQ(one.TextAt(6600, header + 800), "Alone");
}

TEST(DesignSummary, PictureFileAndFooterLinesShowPathsAsStored) {
    struct Case {
        const char* draw;
        const char* file;
        std::string line;
    };
    // Only DrawGraphic "Y" with the first name prints the path. "a.b", a lowercase "y" and "N" all
    // print "No graphic". The stored file name is left unchanged.
    const Case cases[] = {
        {"Y", "/home/Ann/Logo.bmp", "Graphic path/name: /home/Ann/Logo.bmp"},
        {"Y", "a.b", "No graphic"},
        {"y", "/home/Ann/Logo.bmp", "No graphic"},
        {"N", "/home/Ann/Logo.bmp", "No graphic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Summary f;
        f.design().graphic.DrawGraphic = c.draw;
        f.design().graphic.GraphicFilename = c.file;
        ASSERT_TRUE(f.Print().ok);
        // No highlights (6800) and no texts (200 below that line's end).
        const float picture = 6800 + 2 * (kLineEnd + 200);
        EXPECT_EQ(f.TextAt(1000, picture), c.line);
        EXPECT_EQ(f.TextAt(1000, picture + kLineEnd + 200), "File path/name: /home/Ann/Dial.TVX");
        // The file line ends at picture + 384 + 184. The footer, in 6-point type, stands 400 lower
        // at picture + 2 × 184 + 600.
        const auto footer = f.At(1000, picture + 2 * kLineEnd + 600);
        ASSERT_TRUE(footer);
        EXPECT_EQ(footer->text, "Tavix - 02/01/2024 10:20:30");
        EXPECT_EQ(footer->font.size, 6);
        EXPECT_EQ(f.design().graphic.GraphicFilename, c.file);
    }
    Summary unnamed;
    // An empty design path still prints the label.
    unnamed.state->app.DesignPath.clear();
    ASSERT_TRUE(unnamed.Print().ok);
    EXPECT_TRUE(unnamed.Find("File path/name: "));
}

// A path too long for one line, the picture's or the design's, is printed
// whole on as many lines as it takes, 184 units apart, the lines after the
// first under the path's first character and none nearer the page's right
// edge (11500) than 1000, the margin on the left; it breaks after a slash
// where the next name fits. What follows moves down: the file line 200 below
// the picture's last line, the footer 400 below the file's.
TEST(DesignSummary, LongPathsPrintWholeOnMoreLinesWithinThePage) {
    // Twenty-six 14-letter folders make paths that break at slashes. The 230-letter name is wider
    // than a line, so that path must break within the name and slashes is false.
    std::string folders = "/home/Ann";
    for (char c = 'a'; c <= 'z'; ++c) folders += "/" + std::string(14, c);
    const std::string longName = "/home/Ann/" + std::string(230, 'n') + ".bmp";
    struct Case {
        const char* what;
        std::string picture;  // "" for none
        std::string design;
        bool slashes;  // every line but the last ends with a slash
    };
    const Case cases[] = {
        {"a design in twenty-six folders", "", folders + "/Dial.TVX", true},
        {"a picture in twenty-six folders", folders + "/Logo.bmp", "/home/Ann/Dial.TVX", true},
        {"a picture of a long name", longName, "/home/Ann/Dial.TVX", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Summary f;
        if (!c.picture.empty()) {
            f.design().graphic.DrawGraphic = "Y";
            f.design().graphic.GraphicFilename = c.picture;
        }
        f.state->app.DesignPath = c.design;
        ASSERT_TRUE(f.Print().ok);
        RecordingPage measure;
        measure.SetFontSize(8);

        // The lines of each path, from the one that begins with its label to
        // the next item.
        const std::vector<PageOp> prints = f.page.OpsOf(PageOp::Kind::kPrint);
        // Collects from the print that begins with the label until the next item. That item stands
        // at x 1000 or has a different font size, while continuation lines are indented and stay
        // 8-point.
        const auto linesOf = [&](const std::string& label) {
            std::vector<PageOp> lines;
            for (const PageOp& op : prints) {
                if (lines.empty() && op.text.rfind(label, 0) != 0) continue;
                if (!lines.empty() && (op.x1 == 1000 || op.font.size != 8)) break;
                lines.push_back(op);
            }
            return lines;
        };
        // Carries where the next path's first line must stand: 200 below the previous path's last
        // line end.
        float below = 0;  // where the next item stands
        for (const auto& [label, path] :
             {std::pair<std::string, std::string>{"Graphic path/name: ", c.picture},
              {"File path/name: ", c.design}}) {
            if (path.empty()) continue;
            SCOPED_TRACE(label);
            const std::vector<PageOp> lines = linesOf(label);
            ASSERT_FALSE(lines.empty());
            if (below > 0) {
                EXPECT_EQ(lines[0].y1, below);
            }
            std::string printed;
            // Text wider than 10500 - 1000 cannot fit on one line, so it must take more than one.
            const bool wide = measure.TextWidth(label + path) > 10500 - 1000;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const PageOp& line = lines[k];
                SCOPED_TRACE(line.text);
                printed += line.text;
                // Continuation lines start at the path's first character, one label width right of
                // 1000.
                EXPECT_EQ(line.x1, k == 0 ? 1000 : 1000 + measure.TextWidth(label));
                EXPECT_EQ(line.y1, lines[0].y1 + kLineEnd * static_cast<float>(k));
                const float end = line.x1 + measure.TextWidth(line.text);
                EXPECT_LE(end, 10500)
                    << "line " << k + 1 << " ends at " << end << ", the page's edge is at 11500";
                if (c.slashes && k + 1 < lines.size()) {
                    EXPECT_EQ(line.text.back(), '/');
                }
            }
            EXPECT_EQ(printed, label + path);
            if (wide) {
                EXPECT_GT(lines.size(), 1u);
            }
            below = lines.back().y1 + kLineEnd + 200;
        }
        const auto footer = f.Find("Tavix - 02/01/2024 10:20:30");
        ASSERT_TRUE(footer);
        // below is already 200 past the file line's end, so the footer stands 200 further, 400 in
        // all.
        EXPECT_EQ(footer->y1, below + 200);
    }
}

// Drawing the small face changes view values such as scale and centre. Those values must be
// restored afterwards, compared whole with ViewState's equality.
TEST(DesignSummary, ThePreviewsViewStateIsLeftAsItWas) {
    Summary f;
    ViewState& view = f.state->view;
    view.DrawingScale = 42.5f;
    view.FaceCenterX = 6000;
    view.FaceCenterY = 4300;
    view.LabelFaceName = "Courier";
    const ViewState before = view;
    ASSERT_TRUE(f.Print().ok);
    EXPECT_EQ(view, before);
}

TEST(DesignSummary, AScaleWithoutArcRadiusIsLeftOutOfTheDrawingOnly) {
    Summary f;
    const PlateSpec& plate = f.design().plate;
    // On the virtual centre.
    f.design().scales[2].BottomToScaleCeiling = plate.BottomToBearing - plate.ActualVirtualOffset;
    ASSERT_TRUE(f.Print().ok);
    // The scale is reported as skipped from the drawing, yet its table row still prints its
    // ceiling value at (3100, 6400).
    EXPECT_EQ(f.result.skippedScales, std::vector<int>{2});
    EXPECT_EQ(f.TextAt(3100, 6400),
              PrintForm(plate.BottomToBearing - plate.ActualVirtualOffset, '.'));
    EXPECT_EQ(f.page.DocumentsEnded(), 1);
}

TEST(DesignSummary, APrinterFailureAbandonsThePageWithTheMessage) {
    {
        Summary f;
        // When the page refuses to begin, the message has two CRLF-separated lines and no document
        // is ended.
        f.page.RefuseToBegin();
        const SummaryResult& result = f.Print();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.beep);
        EXPECT_EQ(result.message,
                  "The summary text file was not sent to the printer.\r\nfrmWrite 1895");
        EXPECT_EQ(f.page.DocumentsEnded(), 0);
    }
    {
        // The printer stops while the text rows are printed.
        Summary counting;
        counting.design().texts[1] = {"Made in 1953", 5, 3.5f, 1, 1, "Arial"};
        ASSERT_TRUE(counting.Print().ok);
        const auto drawings = counting.page.Drawings();
        int at = 0;
        for (std::size_t i = 0; i < drawings.size(); ++i) {
            if (drawings[i].text == "Made in 1953" && drawings[i].y1 > 5000) {
                at = static_cast<int>(i) + 1;
            }
        }
        ASSERT_GT(at, 0);
        Summary f;
        f.design().texts[1] = counting.design().texts[1];
        // The second run, with the same text, fails at that drawing. The page must end with a
        // discard and no document ended.
        f.page.FailAtDrawing(at);
        const SummaryResult& result = f.Print();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, kSummaryFailureMessage);
        EXPECT_EQ(f.page.DocumentsEnded(), 0);
        EXPECT_EQ(f.page.Ops().back().kind, PageOp::Kind::kDiscard);
    }
}

}  // namespace
}  // namespace tavix
