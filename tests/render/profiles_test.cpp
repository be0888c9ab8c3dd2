// The screens' drawing profiles: which steps each draws and in which order,
// where, and the label and title rules in which they differ from the scale
// screen. Expected numbers are worked out by hand from the drawing rules, on
// a 75 x 50 mm plate (z = 3200 / 75, a millimetre spans 85.333 units), the
// bearing 15 mm above the bottom, a 90 degree deflection, scale 1 with its
// ceiling at 35 mm (arc radius 20 mm), rows 0 to 4, every second row major
// and labelled ("0", "50", "100"), label spacing 5 mm, font size 6.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/design.h"
#include "render/geometry.h"
#include "render/profile_formulas.h"
#include "render/profiles.h"
#include "render/recording_surface.h"
#include "render/renderer.h"
#include "render_fixture.h"

namespace tavix {
namespace {

constexpr std::int32_t kRed = test::kScaleRed;
constexpr double kZ = 3200.0 / 75;
using test::kNear;

// One screen's drawing state over the renderer tests' small face, with a
// tabulated table for scale 1 as a generator would write it: rows at 0, 0.5
// and 1, the ends major.
struct Screen : test::Face {
    Screen() {
        Design& d = design();
        d.scales[1].TabulatedNumberOfTicmarks = 2;
        const char* labels[] = {"0", "5", "10"};
        for (int t = 0; t <= 2; ++t) {
            TabulatedTic& row = d.TabulatedTics[1][t];
            row.TabulatedDeflection = 0.5f * static_cast<float>(t);
            row.TabulatedLabel = labels[t];
            row.TabulatedMajor = t == 1 ? kNo : kYes;
        }
        view().FaceCenterX = 3400;
        view().FaceCenterY = 4400;
        app().GeneratorScale = 1;
        app().WorkingScale = 1;
    }

    using Routine = std::function<RenderResult(Surface&, RenderContext&)>;
    using test::Face::Draw;
    RenderResult Draw(const Routine& routine) {
        surface.ClearRecord();
        RenderContext context = Context();
        return routine(surface, context);
    }
};

using test::StepsOf;

// Every screen's drawing routine, by name, as its host calls it.
struct Named {
    std::string name;
    Screen::Routine routine;
};

Screen::Routine ByProfile(const RenderProfile& profile) {
    return [&profile](Surface& s, RenderContext& c) { return DrawDesign(s, profile, c); };
}

std::vector<Named> AllScreens() {
    return {
        {"text", ByProfile(TextScreenProfile())},
        {"graphic", ByProfile(GraphicScreenProfile())},
        {"highlight", ByProfile(HighlightScreenProfile())},
        {"setup preview",
         [](Surface& s, RenderContext& c) {
             return DrawSetupPreview(s, SetupPreviewHost::kPreviewScreen, c);
         }},
        {"setup generator",
         [](Surface& s, RenderContext& c) {
             return DrawSetupPreview(s, SetupPreviewHost::kGeneratorScreen, c);
         }},
        {"ticmark selection", DrawPlateAndScales},
        {"mirror", DrawPlateScalesAndMirror},
        {"wizard", DrawPlateAndFirstScale},
    };
}

// The drawing rules worked out apart from the renderer: the pointer angle
// A = (90 - D/2) + D f degrees, no virtual offset, so A2 = A.
struct Hand {
    double x0 = 3400, y0 = 4400, z = kZ, a = 1;
    double H = 50, b = 15, D = 90;

    double Angle(double f) const { return ((90 - 0.5 * D) + D * f) * std::numbers::pi / 180; }
    // The point on the line h mm above the bottom at fraction f.
    std::pair<double, double> Arc(double h, double f) const {
        const double r = h - b, angle = Angle(f);
        return {x0 - 2 * z * a * r * std::cos(angle),
                y0 + z * H - 2 * z * (r * std::sin(angle) + b)};
    }
    // p moved d mm outward along the pointer at fraction f.
    std::pair<double, double> Out(std::pair<double, double> p, double f, double d) const {
        const double angle = Angle(f);
        return {p.first - 2 * z * a * d * std::cos(angle), p.second - 2 * z * d * std::sin(angle)};
    }
};

// Fake metrics of the recording surface.
double Width(std::string_view text, double points) {
    return RecordingSurface::FakeTextWidth(text, static_cast<float>(points));
}
double Height(double points) {
    return RecordingSurface::FakeTextHeight(static_cast<float>(points));
}

// ---- The small formulas ---------------------------------------------------

TEST(ProfileFormulas, RoundHalfEvenGoesToTheEvenNeighbourAndStaysBounded) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(-12.8), -13);
    EXPECT_EQ(RoundHalfEven(1e12), 2147483647);
    EXPECT_EQ(RoundHalfEven(-1e12), -2147483647 - 1);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(ProfileFormulas, WholeLayoutUnitsRoundHalfEvenAndHoldBeyondRangeOffTheSurface) {
    struct Case {
        double in;
        float out;
    };
    const Case cases[] = {{2.5, 2.0f},           {3.5, 4.0f},         {-1.5, -2.0f},
                          {1234.4, 1234.0f},     {32767.4, 32767.0f}, {40000.0, 32767.0f},
                          {-40000.0, -32768.0f}, {1e30, 32767.0f}};
    for (const Case& c : cases) EXPECT_EQ(WholeLayoutUnit(c.in), c.out) << c.in;
}

TEST(ProfileFormulas, SelectionScreensShiftComputedLabelsByTwoThousandthsBothWays) {
    // z 40, a 0.8, sw = sh = 1, fs' 6, TW 300, TH 200.
    // "B" at 45 degrees: -0.384 x (300 + 200) x 0.70711 across, 0.48 x (300 - 200) x 0.70711 down.
    const LabelShift b = ReferenceStyleShift("B", kSelectionComputedShiftFactors, 40, 0.8f, 1, 1, 6,
                                             300, 200, std::numbers::pi / 4);
    EXPECT_NEAR(b.dx, -135.765f, 1e-2);
    EXPECT_NEAR(b.dy, 33.941f, 1e-2);
    // Horizontal labels are placed by the renderer, in their printed type;
    // the other rotations are not moved.
    for (const char* rotation : {"H", "V", ""}) {
        EXPECT_EQ(ReferenceStyleShift(rotation, kSelectionComputedShiftFactors, 40, 0.8f, 1, 1, 6,
                                      300, 200, 1.0),
                  LabelShift{})
            << rotation;
    }
}

TEST(ProfileFormulas, SetupPreviewLabelShiftByRotation) {
    // z 40, a 0.8, sh 1, FontSize 8: k = 40 x 0.035 x 8 / 16 = 0.7.
    const float z = 40, a = 0.8f, fs = 8, tw = 300, th = 200;
    // "B" at mid-scale (A = 90 degrees): left by 0.7 x 0.8 x 300, up by 0.7 x 200.
    const LabelShift mid = SetupPreviewLabelShift("B", z, a, 1, fs, tw, th, std::numbers::pi / 2);
    EXPECT_NEAR(mid.dx, -168.0f, 1e-3);
    EXPECT_NEAR(mid.dy, -140.0f, 1e-3);
    // "B" at 45 degrees: dx = -0.56 x (200 + 300) x 0.70711, dy = 0.7 x (300 - 200) x 0.70711.
    const LabelShift b = SetupPreviewLabelShift("B", z, a, 1, fs, tw, th, std::numbers::pi / 4);
    EXPECT_NEAR(b.dx, -197.990f, 1e-2);
    EXPECT_NEAR(b.dy, 49.497f, 1e-2);
    for (const char* rotation : {"H", "V", ""}) {
        EXPECT_EQ(SetupPreviewLabelShift(rotation, z, a, 1, fs, tw, th, 1.0), LabelShift{})
            << rotation;
    }
}

TEST(ProfileFormulas, SetupPreviewLabelHeightDiffersByHost) {
    // -0.04 x 40 x 8 = -12.8; 40 x 0.035 x -1.5 x 8 = -16.8.
    EXPECT_EQ(SetupPreviewLabelHeight(SetupPreviewHost::kPreviewScreen, 40, 8, 1), -13);
    EXPECT_EQ(SetupPreviewLabelHeight(SetupPreviewHost::kGeneratorScreen, 40, 8, 1), -17);
}

TEST(ProfileFormulas, WizardFontFallbackRepairsNamesShorterThanThreeCharacters) {
    struct Case {
        std::string in;
        std::string out;
        bool repaired;
    };
    const Case cases[] = {{"", "Arial", true},
                          {"MS", "Arial", true},
                          {"  ", "Arial", true},
                          {"\xC3\x89"
                           "a",
                           "Arial", true},  // two characters, three bytes
                          {"Sym", "Sym", false},
                          {"Times New Roman", "Times New Roman", false}};
    for (const Case& c : cases) {
        std::string style = c.in;
        EXPECT_EQ(ApplyWizardFontFallback(style), c.repaired) << c.in;
        EXPECT_EQ(style, c.out);
    }
}

// ---- Steps, centre and drawing scale of every profile --------------------------

TEST(Profiles, EachScreenDrawsItsStepsInItsOrder) {
    const std::vector<std::string> face = {"tables",     "plate",    "picture", "holes",
                                           "highlights", "ticmarks", "arcs",    "face name",
                                           "labels",     "titles",   "texts",   "mirror"};
    auto text = face;
    text.insert(text.begin() + 1, "text buttons");
    text.push_back("text swatch");
    auto highlight = face;
    highlight.push_back("highlight boxes");
    const std::vector<std::string> setup = {"plate", "holes", "ticmarks", "labels", "arcs"};
    const std::vector<std::string> selection = {"tables",   "plate",     "arcs",
                                                "ticmarks", "face name", "labels"};
    auto mirror = selection;
    mirror.push_back("mirror");
    const std::vector<std::string> wizard = {"tables", "plate",  "cut marks", "holes", "ticmarks",
                                             "arcs",   "labels", "face name", "titles"};
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"text", text},           {"graphic", face},          {"highlight", highlight},
        {"setup preview", setup}, {"setup generator", setup}, {"ticmark selection", selection},
        {"mirror", mirror},       {"wizard", wizard}};
    const auto screens = AllScreens();
    ASSERT_EQ(screens.size(), expected.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        SCOPED_TRACE(screens[i].name);
        ASSERT_EQ(screens[i].name, expected[i].first);
        Screen s;
        const RenderResult result = s.Draw(screens[i].routine);
        EXPECT_EQ(StepsOf(s.surface), expected[i].second);
        EXPECT_TRUE(result.completed);
        EXPECT_TRUE(result.messages.empty());
        EXPECT_TRUE(s.surface.AllFinite());
        const auto clears = s.surface.OfKind(OpKind::Clear);
        ASSERT_EQ(clears.size(), 1u);
        EXPECT_EQ(clears[0].stage, "plate");
    }
}

TEST(Profiles, ArcsComeBeforeTicmarksOnTheSelectionAndMirrorScreensAndLastOnTheSetUpPreview) {
    for (const Screen::Routine& routine :
         {Screen::Routine(DrawPlateAndScales), Screen::Routine(DrawPlateScalesAndMirror)}) {
        Screen s;
        s.Draw(routine);
        const auto arcs = s.Lines("arcs", 1);
        const auto tics = s.Lines("ticmarks", 1);
        ASSERT_FALSE(arcs.empty());
        ASSERT_FALSE(tics.empty());
        EXPECT_LT(arcs.back().sequence, tics.front().sequence);
    }
    Screen s;
    s.Draw([](Surface& surface, RenderContext& c) {
        return DrawSetupPreview(surface, SetupPreviewHost::kPreviewScreen, c);
    });
    const auto labels = s.Prints("labels");
    const auto arcs = s.Lines("arcs", 1);
    ASSERT_FALSE(labels.empty());
    ASSERT_FALSE(arcs.empty());
    EXPECT_LT(labels.back().sequence, arcs.front().sequence);
}

TEST(Profiles, CentreDrawingScaleAndStretchOfEachProfile) {
    // A plate 1.0005 times as wide as high: the width decides z (3200 / 50.025)
    // above the 1.0001 and 1.0 thresholds, the height (z = 64) under the set-up
    // preview screen's 1.001. The host left the face centre at (1111, 2222).
    const float zWide = 3200.0f / 50.025f;
    struct Case {
        float x0, y0, z, plateAspect;
        float viewX, viewY;  // the shared face centre after the drawing
    };
    const std::vector<Case> cases = {
        {3400, 4400, zWide, 0.8f, 3400, 4400},  // text
        {3400, 4400, zWide, 0.8f, 3400, 4400},  // graphic
        {3400, 4400, zWide, 0.8f, 3400, 4400},  // highlight
        {6000, 4300, 64, 1, 1111, 2222},        // set-up preview: its own centre, not shared
        {6000, 4300, zWide, 1, 1111, 2222},     // VSWR and S-meter screens
        {1111, 2222, zWide, 0.8f, 1111, 2222},  // ticmark selection: the host's centre
        {3400, 2222, zWide, 0.8f, 3400, 2222},  // mirror: x 3400, the height left
        {6000, 4300, zWide, 0.8f, 6000, 4300},  // wizard
    };
    const auto screens = AllScreens();
    ASSERT_EQ(screens.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(screens[i].name);
        const Case& c = cases[i];
        Screen s;
        s.design().plate.PlateWidth = 50.025f;
        s.design().AspectRatio = 0.8f;
        s.view().FaceCenterX = 1111;
        s.view().FaceCenterY = 2222;
        s.Draw(screens[i].routine);
        const auto plate = s.surface.InStage(OpKind::FilledBox, "plate");
        ASSERT_EQ(plate.size(), 1u);
        EXPECT_AT(plate[0].x1, plate[0].y1, c.x0 - c.z * c.plateAspect * 50.025f, c.y0 - c.z * 50);
        EXPECT_AT(plate[0].x2, plate[0].y2, c.x0 + c.z * c.plateAspect * 50.025f, c.y0 + c.z * 50);
        EXPECT_NEAR(s.view().DrawingScale, c.z, 1e-4);
        EXPECT_EQ(s.view().FaceCenterX, c.viewX);
        EXPECT_EQ(s.view().FaceCenterY, c.viewY);
    }
}

// ---- One ticmark, one label, one title of each profile ------------------------

TEST(Profiles, OneTicmarkOfEachProfile) {
    // Scale 1 runs from 10 % to 90 % of the deflection. The screens that draw
    // the whole face place its last row at 0.9; the wizard and the set-up
    // preview take the table's fraction (1) as it stands.
    struct Case {
        double x0, y0, f;
    };
    const std::vector<Case> cases = {
        {3400, 4400, 0.9}, {3400, 4400, 0.9}, {3400, 4400, 0.9}, {6000, 4300, 1.0},
        {6000, 4300, 1.0}, {3400, 4400, 0.9}, {3400, 4400, 0.9}, {6000, 4300, 1.0},
    };
    const auto screens = AllScreens();
    ASSERT_EQ(screens.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(screens[i].name);
        const Case& c = cases[i];
        Screen s;
        s.design().scales[1].DeflectionStart = 0.1f;
        s.design().scales[1].DeflectionStop = 0.9f;
        s.Draw(screens[i].routine);
        const auto tics = s.Lines("ticmarks", 1);
        ASSERT_FALSE(tics.empty());
        const Hand hand{c.x0, c.y0};
        const auto arc = hand.Arc(35, c.f);
        const auto end = hand.Out(arc, c.f, 3);  // a major ticmark, 3 mm outward
        const RecordedOp& last = tics.back();
        EXPECT_AT(last.x1, last.y1, end.first, end.second);
        EXPECT_AT(last.x2, last.y2, arc.first, arc.second);
        EXPECT_EQ(last.color, kRed);
        EXPECT_EQ(last.lineWidth, 2);  // width 3 tenths: Int(3 x 0.7 + 0.5)
    }
}

// Type of `printed` points as a screen's surface font: so many millimetres
// of the plate, a millimetre spanning 2z layout units down.
double ScreenPoints(double printed) {
    return printed * 25.4 / 72 * 2 * kZ / kLayoutUnitsPerPoint;
}

TEST(Profiles, OneHorizontalLabelOfEachProfileStandsInItsPrintedType) {
    // The last label of scale 1: "100" at full deflection (A = 135 degrees)
    // on the whole-face screens and the wizard, "10" of the tabulated table
    // on the set-up screens; in its printed type (fs' = 6 points), centred
    // on its anchor 5 mm outward by half its width and height, as on paper.
    const double points = ScreenPoints(6);
    struct Case {
        std::string text;
        std::pair<double, double> anchor;
    };
    const Hand face;
    const auto a = face.Out(face.Arc(35, 1), 1, 5);
    const Hand right{6000, 4300};
    const auto w = right.Out(right.Arc(35, 1), 1, 5);
    const std::vector<Case> cases = {
        {"100", a}, {"100", a}, {"100", a}, {"10", w},
        {"10", w},  {"100", a}, {"100", a}, {"100", w},
    };
    const auto screens = AllScreens();
    ASSERT_EQ(screens.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(screens[i].name);
        const Case& c = cases[i];
        Screen s;
        s.Draw(screens[i].routine);
        const auto labels = s.Prints("labels");
        ASSERT_FALSE(labels.empty());
        const RecordedOp& last = labels.back();
        EXPECT_EQ(last.text, c.text);
        EXPECT_FALSE(last.labelFont.has_value());
        EXPECT_NEAR(last.font.size, points, 1e-4);
        EXPECT_EQ(last.font.stretch, 1);
        EXPECT_EQ(last.font.name, "Arial");
        EXPECT_FALSE(last.font.bold);
        EXPECT_AT(last.x1, last.y1, c.anchor.first - Width(c.text, points) / 2,
                  c.anchor.second - Height(points) / 2);
        EXPECT_EQ(last.foreColor, kRed);
    }
}

TEST(Profiles, TheRotatedLabelFontOfEachProfile) {
    // Under "B" the last label turns 45 degrees clockwise (escapement -450)
    // in the label font record of its screen's rule: the scale screen's
    // type, z 0.0513 fs' by z 0.0198 fs' pixels (not taken to whole
    // pixels), or the set-up screens' character heights; the wizard's
    // labels stay horizontal.
    struct Case {
        double height, width;
    };
    const Case scaleScreen{kZ * 0.0513 * 6, kZ * 0.0198 * 6};
    const std::vector<std::optional<Case>> cases = {
        scaleScreen,  scaleScreen, scaleScreen, Case{-10, 0},
        Case{-13, 0}, scaleScreen, scaleScreen, std::nullopt,
    };
    const auto screens = AllScreens();
    ASSERT_EQ(screens.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(screens[i].name);
        Screen s;
        s.design().style.LabelRotation = "B";
        s.Draw(screens[i].routine);
        const auto labels = s.Prints("labels");
        ASSERT_FALSE(labels.empty());
        const RecordedOp& last = labels.back();
        if (!cases[i]) {
            EXPECT_FALSE(last.labelFont.has_value());
            continue;
        }
        ASSERT_TRUE(last.labelFont.has_value());
        EXPECT_NEAR(last.labelFont->lfHeight, cases[i]->height, 1e-4);
        EXPECT_NEAR(last.labelFont->lfWidth, cases[i]->width, 1e-4);
        EXPECT_EQ(last.labelFont->lfEscapement, -450);
    }
}

TEST(Profiles, OneTitleOfEachProfileThatDrawsTitles) {
    // In its printed type, 6 points: started left of the centre line by
    // 0.009 x 56.578 = 0.509 of its printed width, as on paper.
    const double points = ScreenPoints(6);
    const double tw = Width("mA", points);
    struct Case {
        std::string name;
        double x, y;
    };
    const double y = kZ * (50 - 2 * 30);  // the top edge 30 mm above the bottom
    const Case cases[] = {
        {"text", 3400 - 0.509202 * tw, 4400 + y},
        {"graphic", 3400 - 0.509202 * tw, 4400 + y},
        {"highlight", 3400 - 0.509202 * tw, 4400 + y},
        {"wizard", 6000 - 0.509202 * tw, 4300 + y},
    };
    for (const Named& screen : AllScreens()) {
        SCOPED_TRACE(screen.name);
        Screen s;
        s.Draw(screen.routine);
        const auto titles = s.Prints("titles");
        const Case* c = nullptr;
        for (const Case& each : cases) {
            if (each.name == screen.name) c = &each;
        }
        if (c == nullptr) {
            EXPECT_TRUE(titles.empty());
            continue;
        }
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0].text, "mA");
        EXPECT_AT(titles[0].x1, titles[0].y1, c->x, c->y);
        EXPECT_FALSE(titles[0].labelFont.has_value());
        EXPECT_NEAR(titles[0].font.size, points, 1e-4);
    }
}

// ---- Set-up preview ------------------------------------------------------------

RenderResult SetupPreview(Surface& surface, RenderContext& context) {
    return DrawSetupPreview(surface, SetupPreviewHost::kPreviewScreen, context);
}
RenderResult SetupGenerator(Surface& surface, RenderContext& context) {
    return DrawSetupPreview(surface, SetupPreviewHost::kGeneratorScreen, context);
}

TEST(SetupPreview, RotatedLabelsAsStoredInTheHostsFontWithTheLastFaceName) {
    Screen s;
    Design& d = s.design();
    d.TabulatedTics[1][0].TabulatedLabel = "0,5";
    d.TabulatedTics[1][1].TabulatedLabel = "/";
    d.TabulatedTics[1][2].TabulatedLabel = "";
    d.style.PrintText = kNo;
    d.style.FontStyle = "Courier New";
    d.style.LabelRotation = "B";
    d.scales[1].RelativeFontSize = 2;  // not read here
    s.view().LabelFaceName = "Times New Roman";
    s.Draw(SetupPreview);
    const auto labels = s.Prints("labels");
    // No comma replacement, no trimming; "/" and "" printed like any text;
    // whatever PrintText holds.
    ASSERT_EQ(s.surface.PrintedTexts("labels"), (std::vector<std::string>{"0,5", "/", ""}));
    for (const RecordedOp& op : labels) {
        ASSERT_TRUE(op.labelFont.has_value());
        EXPECT_EQ(LabelFaceOf(*op.labelFont), "Times New Roman");
        EXPECT_EQ(op.labelFont->lfHeight, -10);  // -0.04 z 6, the relative size left out
        EXPECT_EQ(op.labelFont->lfWidth, 0);
        EXPECT_EQ(op.font, RecordingSurface::DefaultFont());  // the host's own font
    }
    // Row 1 at mid-scale (A = 90 degrees, escapement 0), 5 mm (not 10) above
    // its arc point, shifted by k = z 0.035 x 6 / 16 times the size of "/"
    // in the host's 8 points.
    const Hand hand{6000, 4300};
    const auto anchor = hand.Out(hand.Arc(35, 0.5), 0.5, 5);
    const double k = kZ * 0.035 * 6 / 16;
    EXPECT_AT(labels[1].x1, labels[1].y1, anchor.first - k * Width("/", 8),
              anchor.second - k * Height(8));
    EXPECT_EQ(labels[1].labelFont->lfEscapement, 0);
    EXPECT_EQ(s.view().LabelFaceName, "Times New Roman");
}

TEST(SetupPreview, HorizontalLabelsInTheFaceAndSizeTheyPrintIn) {
    Screen s;
    Design& d = s.design();
    d.TabulatedTics[1][0].TabulatedLabel = "0,5";
    d.style.FontStyle = " Courier New ";
    d.scales[1].RelativeFontSize = 2;  // not read here
    s.view().LabelFaceName = "Times New Roman";
    s.Draw(SetupPreview);
    const auto labels = s.Prints("labels");
    ASSERT_EQ(s.surface.PrintedTexts("labels"), (std::vector<std::string>{"0,5", "5", "10"}));
    for (const RecordedOp& op : labels) {
        EXPECT_FALSE(op.labelFont.has_value());
        EXPECT_EQ(op.font.name, "Courier New");
        EXPECT_NEAR(op.font.size, ScreenPoints(6), 1e-4);
    }
    // The host's own font is put back for what is measured after them.
    const auto arcs = s.surface.InStage(OpKind::Line, "arcs");
    ASSERT_FALSE(arcs.empty());
    EXPECT_EQ(arcs.front().font, RecordingSurface::DefaultFont());
}

TEST(SetupPreview, BankedLabelsTurnWithThePointer) {
    Screen s;
    s.design().style.LabelRotation = "B";
    s.Draw(SetupPreview);
    const auto labels = s.Prints("labels");
    ASSERT_EQ(labels.size(), 3u);
    // Row 0 at A = 45 degrees: 450 tenths counter-clockwise; the shift
    // -k a (TH cos A + TW sin A) across and k (TW cos A - TH sin A) down.
    const Hand hand{6000, 4300};
    const auto anchor = hand.Out(hand.Arc(35, 0), 0, 5);
    const double k = kZ * 0.035 * 6 / 16, c = std::sqrt(0.5);
    const double tw = Width("0", 8), th = Height(8);
    EXPECT_AT(labels[0].x1, labels[0].y1, anchor.first - k * (th * c + tw * c),
              anchor.second + k * (tw * c - th * c));
    EXPECT_EQ(labels[0].labelFont->lfEscapement, 450);
    EXPECT_EQ(labels[1].labelFont->lfEscapement, 0);
    EXPECT_EQ(labels[2].labelFont->lfEscapement, -450);
}

TEST(SetupPreview, AspectStretchesOnlyThePreviewScreensMarks) {
    struct Case {
        Screen::Routine routine;
        double markAspect;
    };
    const Case cases[] = {{SetupPreview, 0.8}, {SetupGenerator, 1.0}};
    for (const Case& c : cases) {
        Screen s;
        s.design().AspectRatio = 0.8f;
        s.Draw(c.routine);
        // The plate, holes and crosses unstretched: 75 mm across span 2z x 75.
        const auto plate = s.surface.InStage(OpKind::FilledBox, "plate");
        ASSERT_EQ(plate.size(), 1u);
        EXPECT_AT(plate[0].x1, plate[0].x2, 6000 - kZ * 75, 6000 + kZ * 75);
        const auto circles = s.surface.InStage(OpKind::Circle, "holes");
        ASSERT_EQ(circles.size(), 2u);
        EXPECT_NEAR(circles[0].x1, 6000 - kZ * 40, kNear);
        const Hand hand{6000, 4300, kZ, c.markAspect};
        const auto arc = hand.Arc(35, 1);
        const auto tics = s.Lines("ticmarks", 1);
        ASSERT_EQ(tics.size(), 3u);
        EXPECT_AT(tics[2].x2, tics[2].y2, arc.first, arc.second);
    }
}

TEST(SetupPreview, PlainPlateHolesAlwaysNoQuadrantShiftArcsInGreenOnThePreview) {
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview);
        Screen s;
        s.design().plate.PlateStyle = 1;  // Quadrant: holes still drawn, no angle shift
        s.Draw(preview ? Screen::Routine(SetupPreview) : Screen::Routine(SetupGenerator));
        // A filled plate with a black outline on its edge only.
        const auto boxes = s.surface.InStage(OpKind::Box, "plate");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].color, 0);
        EXPECT_AT(boxes[0].x1, boxes[0].y1, 6000 - kZ * 75, 4300 - kZ * 50);
        // Two holes: a black ring of 60z/32 and a black cross of 100 each;
        // then black crosses at the bearing and the virtual pivot.
        const auto circles = s.surface.InStage(OpKind::Circle, "holes");
        ASSERT_EQ(circles.size(), 2u);
        EXPECT_NEAR(circles[1].radius, 60 * kZ / 32, 1e-3);
        EXPECT_EQ(circles[1].color, 0);
        const auto lines = s.Lines("holes");
        ASSERT_EQ(lines.size(), 8u);
        for (const RecordedOp& line : lines) {
            EXPECT_EQ(line.color, 0);
            EXPECT_NEAR(std::abs(line.x2 - line.x1) + std::abs(line.y2 - line.y1), 200, kNear);
        }
        // Row 0 at A = 45 degrees, as on a standard plate.
        const Hand hand{6000, 4300};
        const auto tics = s.Lines("ticmarks", 1);
        ASSERT_FALSE(tics.empty());
        EXPECT_AT(tics[0].x2, tics[0].y2, hand.Arc(35, 0).first, hand.Arc(35, 0).second);
        // The arc: a first dot in the scale's colour, then green segments on
        // the preview screen, the scale's colour on the generator screens.
        const auto arc = s.Lines("arcs", 1);
        ASSERT_GT(arc.size(), 2u);
        EXPECT_EQ(arc[0].color, kRed);
        EXPECT_EQ(arc[0].x1, arc[0].x2);
        EXPECT_EQ(arc[1].color, preview ? kGreen : kRed);
        EXPECT_EQ(arc.back().color, preview ? kGreen : kRed);
    }
}

TEST(SetupPreview, DrawArcsNoLeavesTheArcsOutButNotTheLabels) {
    Screen s;
    s.design().style.DrawArcs = kNo;
    s.Draw(SetupPreview);
    EXPECT_TRUE(s.Lines("arcs").empty());
    EXPECT_EQ(s.Prints("labels").size(), 3u);
}

// The set-up preview draws the table of the scale being set up and of the
// tabulated scales, never the stale tabulated rows a computed scale still
// holds.
TEST(SetupPreview, DrawsTheSetUpScaleAndTabulatedScalesNotStaleTables) {
    auto make = [](Screen& s) {
        Design& d = s.design();
        d.NumberOfScales = 3;
        d.scales[2] = d.scales[1];
        d.scales[3] = d.scales[1];
        d.TabulatedTics[2] = d.TabulatedTics[1];
        d.TabulatedTics[3] = d.TabulatedTics[1];
        d.scales[2].ScaleColor = -Rgb(0, 0, 200);  // tabulated
        d.scales[2].BottomToScaleCeiling = 30;
        d.scales[3].BottomToScaleCeiling = 40;
        s.app().WorkingScale = 3;  // being set up, not yet accepted (colour positive)
        s.app().GeneratorScale = 3;
    };
    {
        Screen s;
        make(s);
        s.Draw(SetupGenerator);
        EXPECT_EQ(s.app().GeneratorScale, 3);
        EXPECT_EQ(s.Lines("ticmarks", 3).size(), 3u);
        EXPECT_EQ(s.Lines("ticmarks", 2).size(), 3u);
        EXPECT_TRUE(s.Lines("ticmarks", 1).empty());  // computed: its tabulated rows are stale
        EXPECT_TRUE(s.surface.InStage(OpKind::Print, "labels", 1).empty());
        EXPECT_EQ(s.surface.PrintedTexts("labels", 2).size(), 3u);
        EXPECT_EQ(s.surface.PrintedTexts("labels", 3).size(), 3u);
        // Ticmarks from the last scale down, labels from the first up.
        EXPECT_LT(s.Lines("ticmarks", 3).back().sequence, s.Lines("ticmarks", 2).front().sequence);
        EXPECT_LT(s.surface.InStage(OpKind::Print, "labels", 2).back().sequence,
                  s.surface.InStage(OpKind::Print, "labels", 3).front().sequence);
        // Every scale's arc.
        for (int scale : {1, 2, 3}) EXPECT_FALSE(s.Lines("arcs", scale).empty()) << scale;
    }
    {
        Screen s;
        make(s);
        s.Draw(SetupPreview);
        EXPECT_EQ(s.Lines("ticmarks", 3).size(), 3u);
        EXPECT_TRUE(s.Lines("ticmarks", 2).empty());
        EXPECT_TRUE(s.Lines("ticmarks", 1).empty());
        for (int scale : {1, 2, 3}) EXPECT_FALSE(s.Lines("arcs", scale).empty()) << scale;
    }
}

// ---- Wizard --------------------------------------------------------------------

TEST(Wizard, ShortFontStyleBecomesArialAfterTheLabelsBeforeTheTitle) {
    Screen s;
    s.design().style.FontStyle = "";
    s.view().LabelFaceName = "Times New Roman";
    s.Draw(DrawPlateAndFirstScale);
    // The labels take the face as the design holds it, the title the
    // repaired one.
    for (const RecordedOp& op : s.Prints("labels")) EXPECT_EQ(op.font.name, "");
    const auto titles = s.Prints("titles");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].font.name, "Arial");
    EXPECT_EQ(s.design().style.FontStyle, "Arial");
    EXPECT_EQ(s.view().LabelFaceName, std::string("Arial") + '\0');
    s.Draw(DrawPlateAndFirstScale);
    for (const RecordedOp& op : s.Prints("labels")) EXPECT_EQ(op.font.name, "Arial");

    // A name of three characters stands.
    Screen t;
    t.design().style.FontStyle = " Sym ";
    t.Draw(DrawPlateAndFirstScale);
    EXPECT_EQ(t.design().style.FontStyle, " Sym ");
    EXPECT_EQ(t.Prints("titles")[0].font.name, "Sym");
}

TEST(Wizard, DrawsScaleOneWhateverTheDesignsFlags) {
    Screen s;
    Design& d = s.design();
    d.NumberOfScales = 2;
    d.scales[2] = d.scales[1];
    d.scales[2].BottomToScaleCeiling = 25;
    d.ComputedTics[1][1].TicShown = kNo;
    d.ComputedTics[1][2].LabelShown = kNo;
    d.style.PrintText = kNo;
    d.style.DrawArcs = kNo;
    d.style.LabelRotation = "B";
    d.scales[1].PrintTicmarksAndArcs = 1;
    d.plate.PlateStyle = 1;
    const RenderResult result = s.Draw(DrawPlateAndFirstScale);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(s.Lines("ticmarks", 1).size(), 5u);
    EXPECT_TRUE(s.Lines("ticmarks", 2).empty());
    EXPECT_FALSE(s.Lines("arcs", 1).empty());
    EXPECT_TRUE(s.Lines("arcs", 2).empty());
    EXPECT_EQ(s.surface.PrintedTexts("labels"), (std::vector<std::string>{"0", "50", "100"}));
    // Horizontal, in their printed type, whatever the rotation.
    for (const RecordedOp& op : s.Prints("labels")) EXPECT_FALSE(op.labelFont.has_value());
    EXPECT_EQ(s.surface.PrintedTexts("titles"), (std::vector<std::string>{"mA"}));
    // No Quadrant shift: row 0 at A = 45 degrees.
    const Hand hand{6000, 4300};
    EXPECT_AT(s.Lines("ticmarks", 1)[0].x2, s.Lines("ticmarks", 1)[0].y2, hand.Arc(35, 0).first,
              hand.Arc(35, 0).second);
}

TEST(Wizard, CutMarksHolesBearingAndPivot) {
    Screen s;
    s.design().plate.PlateStyle = 1;  // holes whatever the style
    s.Draw(DrawPlateAndFirstScale);
    const auto cuts = s.Lines("cut marks");
    ASSERT_EQ(cuts.size(), 8u);
    // From 100 to 300 units beyond the top-left corner, whatever z.
    const double left = 6000 - kZ * 75, top = 4300 - kZ * 50;
    EXPECT_AT(cuts[0].x1, cuts[0].y1, left - 300, top);
    EXPECT_AT(cuts[0].x2, cuts[0].y2, left - 100, top);
    for (const RecordedOp& cut : cuts) EXPECT_EQ(cut.color, Rgb(0, 0, 255));
    const auto circles = s.surface.InStage(OpKind::Circle, "holes");
    ASSERT_EQ(circles.size(), 5u);
    const double holeY = 4300 + kZ * 50 - 2 * kZ * 15;
    EXPECT_AT(circles[0].x1, circles[0].y1, 6000 - kZ * 40, holeY);
    EXPECT_NEAR(circles[0].radius, 60 * kZ / 32, 1e-3);
    EXPECT_EQ(circles[0].color, 0);
    EXPECT_NEAR(circles[1].radius, 30 * kZ / 32 + 16, 1e-3);
    EXPECT_EQ(circles[1].color, kWhite);
    EXPECT_NEAR(circles[4].radius, 30 * kZ / 32 + 16, 1e-3);  // the bearing
    const auto lines = s.Lines("holes");
    ASSERT_EQ(lines.size(), 12u);
    // Each hole: a black cross of 100, then a white one of 130.
    const std::vector<std::pair<std::int32_t, double>> hole = {
        {0, 200}, {0, 200}, {kWhite, 260}, {kWhite, 260}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lines[i].color, hole[i % 4].first) << i;
        EXPECT_NEAR(std::abs(lines[i].x2 - lines[i].x1) + std::abs(lines[i].y2 - lines[i].y1),
                    hole[i % 4].second, kNear);
    }
    EXPECT_EQ(lines[8].color, kWhite);  // the bearing
    EXPECT_EQ(lines[10].color, 0);      // the virtual pivot
}

// ---- Ticmark selection and mirror ------------------------------------------------

TEST(TicmarkSelection, LabelsWhateverPrintTextAndTheSlashRules) {
    struct Case {
        Screen::Routine routine;
        std::vector<std::string> labels;
    };
    // Scale 1 tabulated, its middle label "/": printed on the selection
    // screen, left out on the mirror screen.
    const Case cases[] = {{DrawPlateAndScales, {"0", "/", "10"}},
                          {DrawPlateScalesAndMirror, {"0", "10"}}};
    for (const Case& c : cases) {
        Screen s;
        s.design().style.PrintText = kNo;
        s.design().scales[1].ScaleColor = -kRed;
        s.design().TabulatedTics[1][1].TabulatedLabel = "/";
        s.Draw(c.routine);
        EXPECT_EQ(s.surface.PrintedTexts("labels"), c.labels);
    }
}

TEST(TicmarkSelection, TabulatedLabelsKeepTheScaleScreensShift) {
    // A tabulated label "10" at full deflection (A = 135 degrees) under "B":
    // 0.0011 and 0.001 with the base size 6, as on the scale screen (the
    // computed scales' 0.002 is in the formula tests).
    Screen s;
    s.design().scales[1].ScaleColor = -kRed;
    s.design().style.LabelRotation = "B";
    s.Draw(DrawPlateAndScales);
    const double size = kZ * 0.0285 * 6;
    const double tw = Width("10", size), th = Height(size);
    const double sinA = std::sqrt(0.5), cosA = -std::sqrt(0.5);
    const Hand hand;
    const auto anchor = hand.Out(hand.Arc(35, 1), 1, 5);
    const auto labels = s.Prints("labels");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_AT(labels[2].x1, labels[2].y1, anchor.first - kZ * 0.0011 * 6 * (tw * sinA + th * cosA),
              anchor.second + kZ * 0.001 * 6 * (tw * cosA - th * sinA));
}

TEST(TicmarkSelection, NoScalesDrawsThePlateOnly) {
    Screen s;
    s.design().NumberOfScales = 0;
    const RenderResult result = s.Draw(DrawPlateAndScales);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(s.design().NumberOfScales, 0);  // no guard raises it
    EXPECT_EQ(s.surface.Count(OpKind::FilledBox), 1u);
    EXPECT_TRUE(s.Lines("arcs").empty());
    EXPECT_TRUE(s.Lines("ticmarks").empty());
    EXPECT_TRUE(s.surface.PrintedTexts().empty());
}

TEST(TicmarkSelection, StageTextNamesTheStageAndTheRow) {
    struct Case {
        RenderStep step;
        int row;
        bool tabulated;
        std::string text;
    };
    const Case cases[] = {
        {RenderStep::kArcs, 0, false, "Arc-drawing routine"},
        {RenderStep::kTicmarks, 3, true, "Ticmark routine"},
        {RenderStep::kLabels, 7, true, "Special scale labels routine; Point #:7"},
        {RenderStep::kLabels, 12, false, "Standard scale labels routine; Point #:12"},
        {RenderStep::kFaceName, 0, false, "Labels routine"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionStageText(c.step, 1, c.row, c.tabulated), c.text);
}

TEST(TicmarkSelection, AScaleWithoutRadiusFailsAtItsFirstMarkDrawn) {
    // Scale 1's ceiling at the bearing (radius 0), its arc and ticmarks off:
    // the failure comes at its first label shown, here tabulated row 7.
    Screen s;
    Design& d = s.design();
    ScaleSpec& scale = d.scales[1];
    scale.BottomToScaleCeiling = 15;
    scale.PrintTicmarksAndArcs = 1;
    scale.ScaleColor = -kRed;
    scale.TabulatedNumberOfTicmarks = 9;
    for (int t = 0; t <= 9; ++t) {
        TabulatedTic& row = d.TabulatedTics[1][t];
        row.TabulatedDeflection = t / 9.0f;
        row.TabulatedLabel = std::to_string(t);
        row.TabulatedLabelShown = t == 7 ? kYes : kNo;
    }
    const std::string stage =
        "A problem has been encountered.\r\n\r\n"
        "We have to abandon this routine.\r\n\r\nMessage: ";
    RenderResult result = s.Draw(DrawPlateAndScales);
    EXPECT_EQ(
        result.messages,
        (std::vector<std::string>{stage + "Special scale labels routine; Point #:7\r\n\r\n"}));
    EXPECT_EQ(result.skippedScales, (std::vector<int>{1}));
    // No label shown: nothing is drawn on that arc, and nothing fails.
    d.TabulatedTics[1][7].TabulatedLabelShown = kNo;
    result = s.Draw(DrawPlateAndScales);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_TRUE(result.skippedScales.empty());
    // With its ticmarks on, the first ticmark shown fails first.
    scale.PrintTicmarksAndArcs = 0;
    d.style.DrawArcs = kNo;
    d.TabulatedTics[1][4].TabulatedTicShown = kYes;
    result = s.Draw(DrawPlateAndScales);
    EXPECT_EQ(result.messages, (std::vector<std::string>{stage + "Ticmark routine\r\n\r\n"}));
}

TEST(MirrorScreen, DrawsTheBandInScaleOnesColour) {
    Screen s;
    MirrorBand& m = s.design().mirror;
    m.Mirror = kYes;
    m.MirrorStart = 10;
    m.MirrorStop = 20;
    m.MirrorCeiling = 30;
    m.MirrorThickness = 2;
    m.MirrorColor = Rgb(1, 2, 3);
    s.Draw(DrawPlateScalesAndMirror);
    const auto dots = s.Lines("mirror");
    ASSERT_FALSE(dots.empty());
    // The first dot on the outer edge (31 mm) at 10 %.
    const Hand hand;
    EXPECT_AT(dots[0].x1, dots[0].y1, hand.Arc(31, 0.1).first, hand.Arc(31, 0.1).second);
    for (const RecordedOp& dot : dots) {
        EXPECT_EQ(dot.color, kRed);
        EXPECT_EQ(dot.lineWidth, 2);
    }
}

// ---- Text and highlight screens ----------------------------------------------------

TEST(TextScreen, ButtonColoursSwatchAndTextColourCheck) {
    Screen s;
    s.texts.WorkTextString[1] = "";  // an empty text ahead of a filled one
    s.texts.WorkTextString[2] = "Hello";
    for (int k = 1; k <= 10; ++k) s.texts.WorkTextColor[k] = Rgb(k, 0, 0);
    s.texts.WorkTextColor[1] = kWhite;  // the background colour
    s.texts.WorkTextColor[2] = kWhite;
    s.screen.CurrentText = 3;
    const RenderResult result = s.Draw(TextScreenProfile());
    ASSERT_EQ(result.captionColours.size(), 10u);
    EXPECT_EQ(result.captionColours[0], (CaptionColour{"Option1", kWhite}));
    EXPECT_EQ(result.captionColours[9], (CaptionColour{"Option10", Rgb(10, 0, 0)}));
    // One non-empty text, counted; texts are drawn and tested to the last
    // one in use, so "Hello" after the empty text 1 is drawn and tested too.
    EXPECT_EQ(s.texts.WorkTextCount, 1);
    EXPECT_EQ(s.surface.PrintedTexts("texts"), (std::vector<std::string>{"", "Hello"}));
    EXPECT_EQ(result.messages,
              (std::vector<std::string>(2, "A text color is the same as the background color !")));
    // The swatch of text 3's colour, framed white at width 6 and black at 1.
    const auto filled = s.surface.InStage(OpKind::FilledBox, "text swatch");
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_AT(filled[0].x1, filled[0].y1, 9400, 6000);
    EXPECT_AT(filled[0].x2, filled[0].y2, 9700, 6350);
    EXPECT_EQ(filled[0].color, Rgb(3, 0, 0));
    const auto frames = s.surface.InStage(OpKind::Box, "text swatch");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].color, kWhite);
    EXPECT_EQ(frames[0].lineWidth, 6);
    EXPECT_EQ(frames[1].color, 0);
    EXPECT_EQ(frames[1].lineWidth, 1);

    // The graphic screen counts the texts the same way, without swatch or check.
    Screen g;
    g.texts = s.texts;
    g.texts.WorkTextCount = 0;
    const RenderResult graphic = g.Draw(GraphicScreenProfile());
    EXPECT_EQ(g.texts.WorkTextCount, 1);
    EXPECT_TRUE(graphic.messages.empty());
    EXPECT_TRUE(graphic.captionColours.empty());
}

TEST(HighlightScreen, SwatchAtEveryPassColourBoxesAndTheFirstBackgroundColour) {
    Screen s;
    Design& d = s.design();
    const std::int32_t green = Rgb(0, 200, 0);
    d.highlights[2] = HighlightBand{0, 50, 40, 2, green};
    d.highlights[3] = HighlightBand{0, 30, 40, 2, kWhite};       // the background colour
    d.highlights[4] = HighlightBand{0, 0, 40, 2, Rgb(0, 0, 9)};  // not in use
    d.highlights[5] = HighlightBand{0, 20, 40, 2, kWhite};
    s.app().CurrentHighlight = 2;
    const RenderResult result = s.Draw(HighlightScreenProfile());
    const auto swatches = s.surface.InStage(OpKind::FilledBox, "highlights");
    ASSERT_EQ(swatches.size(), 10u);
    for (const RecordedOp& box : swatches) {
        EXPECT_AT(box.x1, box.y1, 8000, 5200);
        EXPECT_AT(box.x2, box.y2, 8900, 5500);
        EXPECT_EQ(box.color, green);
    }
    // Band 2 is drawn after the second swatch and before the third.
    std::vector<RecordedOp> band2;
    for (const RecordedOp& shape : s.surface.InStage(OpKind::FilledPolygon, "highlights")) {
        if (shape.color == green) band2.push_back(shape);
    }
    ASSERT_FALSE(band2.empty());
    EXPECT_GT(band2.front().sequence, swatches[1].sequence);
    EXPECT_LT(band2.back().sequence, swatches[2].sequence);
    // One box, for highlight 2, at the second place of the column.
    const auto boxes = s.surface.InStage(OpKind::FilledBox, "highlight boxes");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_AT(boxes[0].x1, boxes[0].y1, 7400, 2635);
    EXPECT_AT(boxes[0].x2, boxes[0].y2, 7700, 2935);
    const auto frames = s.surface.InStage(OpKind::Box, "highlight boxes");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].lineWidth, 3);
    EXPECT_EQ(
        result.messages,
        (std::vector<std::string>{"Highlight color #3  is the same as the background color !"}));

    s.app().CurrentHighlight = 0;
    s.Draw(HighlightScreenProfile());
    EXPECT_TRUE(s.surface.InStage(OpKind::FilledBox, "highlights").empty());
}

// ---- Mends ---------------------------------------------------------------------------

// A scale whose arc radius is 0 (its ceiling at BottomToBearing -
// ActualVirtualOffset) no longer ends the drawing: it is left out and the
// rest is drawn; where the screen has a message for it, the message comes
// back once, to be shown after the drawing.
TEST(ProfileMends, AZeroRadiusScaleIsLeftOutAndReportedOnce) {
    const std::string selection =
        "A problem has been encountered.\r\n\r\nWe have to abandon this routine.\r\n\r\n"
        "Message: Arc-drawing routine\r\n\r\n";
    const std::string mirror =
        "A problem was encountered showing the design.\r\n\r\nError handler line 850\r\n\r\n"
        "Please tell the makers of Tavix about it, with the design file if you can.\r\n";
    const std::vector<std::vector<std::string>> expected = {
        {},
        {},
        {"A problem was encountered on the Highlights screen.\r\n\r\n"
         "Highlights Design error handler line 1382\r\n\r\n"},
        {"We have a problem.\r\n\r\nWe are at SetupPreview errorhandler 345\r\n"},
        {},
        {selection},
        {mirror},
        {},
    };
    const auto screens = AllScreens();
    ASSERT_EQ(screens.size(), expected.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        SCOPED_TRACE(screens[i].name);
        Screen s;
        Design& d = s.design();
        d.NumberOfScales = 2;
        d.scales[2] = d.scales[1];
        d.scales[2].BottomToScaleCeiling = 25;
        d.scales[2].ScaleColor = -Rgb(0, 0, 200);
        d.TabulatedTics[2] = d.TabulatedTics[1];
        d.scales[1].BottomToScaleCeiling = 15;  // radius 0
        const RenderResult result = s.Draw(screens[i].routine);
        EXPECT_TRUE(result.completed);
        EXPECT_EQ(result.messages, expected[i]);
        EXPECT_TRUE(s.Lines("ticmarks", 1).empty());
        EXPECT_TRUE(s.surface.AllFinite());
        if (screens[i].name == "wizard") {
            EXPECT_EQ(s.surface.PrintedTexts("titles"), (std::vector<std::string>{"mA"}));
            continue;
        }
        // Scale 2 and every later step are drawn.
        EXPECT_FALSE(s.Lines("arcs", 2).empty());
        if (screens[i].name != "setup preview") {
            EXPECT_FALSE(s.Lines("ticmarks", 2).empty());
            EXPECT_FALSE(s.surface.PrintedTexts("labels", 2).empty());
        }
    }
}

TEST(ProfileMends, AMirrorEdgeAtTheVirtualCentreIsLeftOutAndReported) {
    Screen s;
    MirrorBand& m = s.design().mirror;
    m.Mirror = kYes;
    m.MirrorStart = 0;
    m.MirrorStop = 10;
    m.MirrorCeiling = 16;  // the inner edge, 15 mm, lies at the virtual centre
    m.MirrorThickness = 2;
    const RenderResult result = s.Draw(DrawPlateScalesAndMirror);
    EXPECT_TRUE(result.completed);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].rfind("A problem was encountered showing the design.", 0), 0u);
    const auto dots = s.Lines("mirror");
    ASSERT_FALSE(dots.empty());
    const Hand hand;
    for (const RecordedOp& dot : dots) {
        // Every dot on the outer edge, 17 mm above the bottom: 2 mm from the bearing.
        EXPECT_NEAR(std::hypot(dot.x1 - 3400, dot.y1 - (4400 + kZ * 50 - 2 * kZ * 15)), 2 * kZ * 2,
                    0.05);
    }
    // A band whose start lies above its stop has no dots, and no edge fails.
    m.MirrorStart = 20;
    const RenderResult empty = s.Draw(DrawPlateScalesAndMirror);
    EXPECT_TRUE(empty.messages.empty());
    EXPECT_TRUE(s.Lines("mirror").empty());
}

TEST(ProfileMends, PictureFailuresAreReportedOnceAndTheDrawingGoesOn) {
    const std::string file = "/nowhere/PICTURE.BMP";
    const std::vector<std::pair<const RenderProfile*, std::string>> cases = {
        {&TextScreenProfile(),
         "A problem was encountered on the Text screen:\r\n"
         "the specified graphic file could not be found.\r\n"
         "( We were looking for /nowhere/PICTURE.BMP but didn't find it. )\r\n\r\n"
         "Text screen error handler line 683\r\n\r\n"},
        {&GraphicScreenProfile(),
         "A problem was encountered on the Graphics screen:\r\n"
         "the specified graphic  could not be found.\r\n"
         "( We were looking for /nowhere/PICTURE.BMP but didn't find it. )\r\n\r\n"
         "Graphics screen error handler line 513\r\n\r\n"},
        // The highlight screen no longer stops every drawing after the plate.
        {&HighlightScreenProfile(),
         "A problem was encountered on the Highlights screen.\r\n\r\n"
         "Highlights Design error handler line 1382\r\n\r\n"},
    };
    for (const auto& [profile, message] : cases) {
        SCOPED_TRACE(profile->screen);
        Screen s;
        s.surface.SetPicturesFromDisk(false);
        s.design().graphic.DrawGraphic = kYes;
        s.design().graphic.GraphicFilename = file;
        RenderResult result = s.Draw(*profile);
        EXPECT_TRUE(result.completed);
        EXPECT_EQ(result.messages, std::vector<std::string>{message});
        EXPECT_EQ(s.surface.InStage(OpKind::Circle, "holes").size(), 3u);
        EXPECT_EQ(s.Lines("ticmarks", 1).size(), 5u);
        EXPECT_EQ(s.surface.PrintedTexts("titles"), (std::vector<std::string>{"mA"}));
        EXPECT_EQ(s.design().graphic.DrawGraphic, kYes);
        // Not tried and not reported again.
        result = s.Draw(*profile);
        EXPECT_TRUE(result.messages.empty());
        EXPECT_EQ(s.surface.Count(OpKind::LoadPicture), 0u);
    }
}

TEST(ProfileMends, TheHighlightScreensMessageIsShownOncePerDrawing) {
    // A missing picture and a scale of arc radius 0 in the same drawing.
    Screen s;
    s.surface.SetPicturesFromDisk(false);
    s.design().graphic.DrawGraphic = kYes;
    s.design().graphic.GraphicFilename = "/nowhere/PICTURE.BMP";
    s.design().scales[1].BottomToScaleCeiling = 15;
    const RenderResult result = s.Draw(HighlightScreenProfile());
    EXPECT_EQ(result.messages.size(), 1u);
    EXPECT_TRUE(result.completed);
}

TEST(ProfileMends, TextAndGraphicLabelsBeyondTheSixteenBitRangeAreDrawnOffTheSurface) {
    for (const RenderProfile* profile : {&TextScreenProfile(), &GraphicScreenProfile()}) {
        for (const char* rotation : {"B", "H"}) {
            SCOPED_TRACE(testing::Message() << profile->screen << ", " << rotation);
            Screen s;
            s.design().style.LabelRotation = rotation;
            s.screen.LabelSpacingCopy = 1000;  // 85333 units along the pointer
            const RenderResult result = s.Draw(*profile);
            EXPECT_TRUE(result.completed);
            EXPECT_TRUE(result.messages.empty());
            const auto labels = s.Prints("labels");
            ASSERT_EQ(labels.size(), 3u);
            // The later steps are drawn.
            EXPECT_EQ(s.surface.PrintedTexts("titles"), (std::vector<std::string>{"mA"}));
            if (std::string(rotation) == "H") {
                // Centred on their anchors, far off the 12000 x 9000 layout.
                for (const RecordedOp& op : labels) EXPECT_LT(op.y1, -32768);
                continue;
            }
            // Row 0 up and to the left, row 2 straight up, row 4 up and to
            // the right: each anchor held at the 16-bit bound, the shift
            // applied to it and the result held again, far off the layout.
            const double size = kZ * 0.0285 * 6;
            const double shift = kZ * 0.0011 * 6 * std::sqrt(0.5) *
                                 (Width("100", size) - Height(size));  // at A = 135 degrees
            EXPECT_AT(labels[0].x1, labels[0].y1, -32768, -32768);
            EXPECT_EQ(labels[1].y1, -32768);
            EXPECT_AT(labels[2].x1, labels[2].y1, std::nearbyint(32767 - shift), -32768);
        }
    }
}

TEST(ProfileMends, ExtremeValuesNeverCrashOrReachTheSurfaceAsNonNumbers) {
    for (const Named& screen : AllScreens()) {
        SCOPED_TRACE(screen.name);
        Screen s;
        Design& d = s.design();
        d.NumberOfScales = 32000;  // more than the storage holds
        for (int k = 1; k <= kLastScaleSlot; ++k) {
            d.scales[k] = d.scales[1];
            d.scales[k].NumberOfTicmarks = 32000;
            d.scales[k].TabulatedNumberOfTicmarks = 32000;
            d.scales[k].MajorTicmarksEvery = 0;
            d.scales[k].LabelsEvery = k % 2;
            d.scales[k].RelativeFontSize = -3;
            d.scales[k].BottomToScaleCeiling = 1e9f;
            d.scales[k].ScaleColor = k % 2 ? -1 : 1;
        }
        d.style.FontSize = 1e30f;
        d.style.LabelSpacing = -1e30f;
        d.style.MajorTicmarkWidth = -5;
        d.style.ArcWidth = 1e30f;
        d.plate.PlateWidth = 1e-30f;
        d.plate.PlateHeight = 1e30f;
        d.plate.ActualVirtualOffset = 1e20f;
        d.highlights[1] = HighlightBand{-1e9f, 5e5f, 20, 1e9f, 5};
        d.mirror = MirrorBand{kYes, 0, 5e5f, 1e9f, 1e9f, 0};
        s.app().GeneratorScale = 999;
        s.app().WorkingScale = -5;
        s.app().CurrentHighlight = 50;
        s.screen.CurrentText = 99;
        s.texts.WorkTextCount = 30000;
        TakeStyleCopies(d, s.screen);
        s.Draw(screen.routine);
        EXPECT_TRUE(s.surface.AllFinite());
    }
}

}  // namespace
}  // namespace tavix
