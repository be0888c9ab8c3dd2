// Where the renderer is sounder than the drawing it replaces: scales whose
// arc has no radius, highlight entries not in use, unbounded walks, pictures
// that cannot be loaded, counts beyond the storage and extreme values.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/render_fixture.h"

namespace tavix {
namespace {

using test::Face;
using test::kScaleRed;

// Three copies of scale 1 at ceilings 35, 15 and 45 mm: scale 2's ceiling is
// at the bearing (no offset), so its arc has radius 0.
void ThreeScalesTheMiddleOneWithoutRadius(Design& d) {
    d.NumberOfScales = 3;
    d.scales[2] = d.scales[1];
    d.scales[3] = d.scales[1];
    d.scales[2].BottomToScaleCeiling = 15;
    d.scales[3].BottomToScaleCeiling = 45;
    d.scales[2].ScaleTitle = "two";
    d.scales[3].ScaleTitle = "three";
    d.mirror = {kYes, 0, 100, 40, 2, 0};
}

TEST(RendererMends, AScaleWithoutArcRadiusIsLeftOutAndTheDrawingGoesOn) {
    for (const RenderProfile* profile : {&ScaleScreenProfile(), &PreviewScreenProfile()}) {
        Face face;
        ThreeScalesTheMiddleOneWithoutRadius(face.design());
        face.ComputeTablesForPreview();
        const RenderResult result = face.Draw(*profile);
        EXPECT_TRUE(result.completed);
        EXPECT_EQ(result.skippedScales, std::vector<int>{2});
        EXPECT_TRUE(face.Lines("ticmarks", 2).empty());
        EXPECT_TRUE(face.Lines("arcs", 2).empty());
        EXPECT_EQ(face.Prints("labels").size(), 6u) << profile->screen;  // scales 1 and 3
        EXPECT_EQ(face.Lines("ticmarks", 1).size(), 5u);
        EXPECT_EQ(face.Lines("ticmarks", 3).size(), 5u);
        // Everything after the marks is still drawn: all three titles, the mirror.
        EXPECT_EQ(face.surface.PrintedTexts("titles"),
                  (std::vector<std::string>{"mA", "two", "three"}));
        EXPECT_FALSE(face.Lines("mirror").empty());
        EXPECT_TRUE(face.surface.AllFinite());
    }
}

TEST(RendererMends, AProfileMayEndTheDrawingWithItsMessageInstead) {
    RenderProfile profile = ScaleScreenProfile();
    profile.failure.zeroRadius = ZeroRadiusRule::kEndDrawing;
    profile.failure.endMessage = "Stopped in {stage}.";
    Face face;
    ThreeScalesTheMiddleOneWithoutRadius(face.design());
    const RenderResult result = face.Draw(profile);
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.messages, std::vector<std::string>{"Stopped in ticmarks."});
    // Scale 3 (drawn first) stays; nothing after the failing scale is drawn.
    EXPECT_EQ(face.Lines("ticmarks", 3).size(), 5u);
    EXPECT_TRUE(face.Lines("ticmarks", 1).empty());
    EXPECT_TRUE(face.surface.PrintedTexts().empty());
}

TEST(RendererMends, MirrorEdgeWithoutRadiusIsLeftOut) {
    // Middle line 16 mm, thickness 2: the inner edge lies at the bearing.
    Face face;
    face.design().mirror = {kYes, 10, 20, 16, 2, 0};
    const RenderResult result = face.Draw(ScaleScreenProfile());
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(face.Lines("mirror").size(), 100u);  // the outer edge only
}

// The inner ends of a band's strokes as drawn: each stroke's end, or the
// first half of the corners of the one shape that covers them.
std::vector<std::pair<float, float>> InnerEnds(const Face& face) {
    std::vector<std::pair<float, float>> ends;
    for (const RecordedOp& stroke : face.Lines("highlights"))
        ends.emplace_back(stroke.x2, stroke.y2);
    for (const RecordedOp& shape : face.surface.InStage(OpKind::FilledPolygon, "highlights")) {
        for (std::size_t k = 0; k < shape.points.size() / 2; ++k) {
            ends.emplace_back(shape.points[k].x, shape.points[k].y);
        }
    }
    return ends;
}

TEST(RendererMends, HighlightEntriesNotInUseDrawNothingAndWalksAreBounded) {
    struct Case {
        const char* what;
        HighlightBand band;
        bool drawn;
        float first, last;  // the walk's first and last fractions, held to -1 .. 2
    };
    const Case cases[] = {
        {"not in use (stop 0)", {0, 0, 30, 0, 1}, false, 0, 0},
        {"start above stop", {60, 40, 30, 2, 1}, false, 0, 0},
        {"radius 0", {0, 100, 15, 2, 1}, false, 0, 0},
        {"equal start and stop", {50, 50, 30, 2, 1}, true, 0.5f, 0.5f},
        {"stop 500000 percent", {0, 500000, 30, 2, 1}, true, 0, 2},
        {"start -1e10, stop 1e10", {-1e10f, 1e10f, 30, 2, 1}, true, -1, 2},
    };
    for (const Case& c : cases) {
        Face face;
        face.design().highlights[1] = c.band;
        face.Draw(ScaleScreenProfile());
        const auto ends = InnerEnds(face);
        if (!c.drawn) {
            EXPECT_TRUE(ends.empty()) << c.what;
            EXPECT_EQ(face.surface.Count(OpKind::FilledPolygon), 0u) << c.what;
            continue;
        }
        ASSERT_FALSE(ends.empty()) << c.what;
        // The single-precision walk by 0.0002 from the first fraction.
        float last = c.first;
        long steps = 0;
        for (float f = c.first; f <= c.last; f += 0.0002f, ++steps) last = f;
        EXPECT_LE(ends.size(), static_cast<std::size_t>(steps)) << c.what;
        const auto [x0, y0] = test::HandArcPoint(30, c.first);
        const auto [x1, y1] = test::HandArcPoint(30, last);
        EXPECT_AT(ends.front().first, ends.front().second, x0, y0) << c.what;
        EXPECT_AT(ends.back().first, ends.back().second, x1, y1) << c.what;
    }
}

TEST(RendererMends, LinesFarOffTheSurfaceAreClippedAlongTheirDirection) {
    // A band 1e7 mm thick at the start of the deflection: its stroke leaves
    // the 30 mm line at (2494.903, 4348.237) at 45 degrees, up and left, far
    // beyond any surface. It is cut where it crosses x = -1e6, still at 45
    // degrees (cutting each end apart would have bent it to (-1e6, -1e6)).
    Face face;
    face.design().highlights[1] = {0, 0.0001f, 30, 1e7f, 1};
    face.Draw(ScaleScreenProfile());
    const auto strokes = face.Lines("highlights");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_AT(strokes[0].x2, strokes[0].y2, 2494.903f, 4348.237f);
    EXPECT_EQ(strokes[0].x1, -1e6f);
    EXPECT_NEAR(strokes[0].y1, 4348.237f - (1e6f + 2494.903f), 0.1f);
}

TEST(RendererMends, MirrorWalksAreBounded) {
    Face face;
    face.design().mirror = {kYes, -1e10f, 1e10f, 40, 2, 0};
    face.Draw(ScaleScreenProfile());
    // -100 to 200 percent by 0.1 on two edges.
    EXPECT_LE(face.Lines("mirror").size(), 2u * 3002);
    face.design().mirror = {kYes, 30, 10, 40, 2, 0};
    face.Draw(ScaleScreenProfile());
    EXPECT_TRUE(face.Lines("mirror").empty());
}

TEST(RendererMends, APictureThatCannotBeLoadedIsReportedOnceAndKept) {
    for (const RenderProfile* profile : {&ScaleScreenProfile(), &PreviewScreenProfile()}) {
        Face face;
        face.ComputeTablesForPreview();
        GraphicSpec& g = face.design().graphic;
        g = {kYes, "C:\\FACES\\LOGO.JPG", 10, 40, 20, 10};
        const RenderResult first = face.Draw(*profile);
        const std::string screen = profile == &ScaleScreenProfile() ? "Scales" : "Preview";
        const std::string tag = profile == &ScaleScreenProfile()
                                    ? "Scales screen graphic failure error handler line 800"
                                    : "Preview screen graphics failure error handler line 362";
        ASSERT_EQ(first.messages.size(), 1u);
        EXPECT_EQ(first.messages[0], "A problem was encountered on the " + screen +
                                         " screen:\r\nthe specified graphic  could not be "
                                         "found.\r\n( We were looking for C:\\FACES\\LOGO.JPG "
                                         "but didn't find it. )\r\n\r\n" +
                                         tag + "\r\n\r\n");
        EXPECT_TRUE(first.completed);
        EXPECT_FALSE(face.Lines("holes").empty());  // the drawing went on
        EXPECT_TRUE(face.surface.OfKind(OpKind::PaintPicture).empty());
        // The design keeps the picture; the app remembers the failure.
        EXPECT_EQ(g.DrawGraphic, kYes);
        EXPECT_EQ(g.GraphicFilename, "C:\\FACES\\LOGO.JPG");
        EXPECT_TRUE(face.failures.Contains(g.GraphicFilename));

        const RenderResult second = face.Draw(*profile);
        EXPECT_TRUE(second.messages.empty());
        EXPECT_TRUE(face.surface.OfKind(OpKind::LoadPicture).empty());

        // Another picture chosen: the memory is cleared and the file tried again.
        face.failures.Clear();
        face.surface.AddPicture(g.GraphicFilename);
        const RenderResult third = face.Draw(*profile);
        EXPECT_TRUE(third.messages.empty());
        const auto paints = face.surface.OfKind(OpKind::PaintPicture);
        ASSERT_EQ(paints.size(), 1u);
        // LeftToGraphic 10 mm from the left edge (zaW = 3200), top edge 40 mm
        // above the bottom, 20 x 10 mm.
        const float x0 = profile == &ScaleScreenProfile() ? 3400 : 6000;
        const float y0 = profile == &ScaleScreenProfile() ? 4400 : 4300;
        EXPECT_AT(paints[0].x1, paints[0].y1, x0 - 3200 + 853.333f, y0 + 42.6667f * (50 - 80));
        EXPECT_NEAR(paints[0].width, 1706.667f, 0.01f);
        EXPECT_NEAR(paints[0].height, 853.333f, 0.01f);
    }
}

TEST(RendererMends, APictureSwitchedOffOrUnnamedIsNotTried) {
    Face face;
    face.design().graphic = {kNo, "C:\\FACES\\LOGO.JPG", 10, 40, 20, 10};
    EXPECT_TRUE(face.Draw(ScaleScreenProfile()).messages.empty());
    EXPECT_TRUE(face.surface.OfKind(OpKind::LoadPicture).empty());
    face.design().graphic = {kYes, "", 10, 40, 20, 10};
    EXPECT_TRUE(face.Draw(ScaleScreenProfile()).messages.empty());
    EXPECT_TRUE(face.surface.OfKind(OpKind::LoadPicture).empty());
}

TEST(RendererMends, CountsBeyondTheStorageNeverIndexPastIt) {
    Face face;
    Design& d = face.design();
    d.NumberOfScales = 32767;
    d.NumberOfTexts = 32767;
    for (int k = 0; k <= kLastTextSlot; ++k) d.texts[k].TextString = "text";
    for (int k = 0; k <= kLastWorkTextSlot; ++k) face.texts.WorkTextString[k] = "text";
    for (int s = 0; s <= kLastScaleSlot; ++s) {
        d.scales[s] = d.scales[1];
        d.scales[s].NumberOfTicmarks = 32767;
        d.scales[s].TabulatedNumberOfTicmarks = 32767;
    }
    d.scales[2].ScaleColor = -1;
    d.scales[3].NumberOfTicmarks = -5;
    d.scales[4].ScaleColor = -1;
    d.scales[4].TabulatedNumberOfTicmarks = -32768;
    face.app().GeneratorScale = 32767;
    for (const RenderProfile* profile : {&ScaleScreenProfile(), &PreviewScreenProfile()}) {
        face.ComputeTablesForPreview();
        const RenderResult result = face.Draw(*profile);
        EXPECT_TRUE(result.completed);
        int highest = 0;
        for (const auto& [name, index] : face.surface.Stages()) highest = std::max(highest, index);
        EXPECT_EQ(highest, kLastScaleSlot);
        EXPECT_EQ(face.Lines("ticmarks", 1).size(), static_cast<std::size_t>(kLastRow + 1));
        EXPECT_TRUE(face.Lines("ticmarks", 3).empty());
        EXPECT_EQ(face.Prints("texts").size(), static_cast<std::size_t>(kUsedTexts));
    }
    // A profile drawing only the generator's scale finds none to draw.
    RenderProfile generator = ScaleScreenProfile();
    generator.scales = ScaleSelection::kGeneratorScale;
    face.Draw(generator);
    EXPECT_TRUE(face.Lines("ticmarks").empty());
}

// Every design the reader can hand over (numbers within +-1e10, any 16-bit
// count, any flag text) draws without a crash and without a NaN or an
// infinity reaching the surface.
TEST(RendererMends, ExtremeDesignsDrawFinitely) {
    std::mt19937 random(20240611);
    const float values[] = {0,  -0.0f, 1e10f, -1e10f, 1e-10f, -1e-10f, 0.5f, 1,
                            15, 35,    360,   -360,   99,     1.2f,    -1,   32767};
    const std::int16_t counts[] = {0, 1, 2, 4, 360, 361, -1, 32767, -32768};
    const char* flags[] = {"Y", "N", "", "H", "B", "V", "/"};
    auto value = [&] { return values[random() % std::size(values)]; };
    auto count = [&] { return counts[random() % std::size(counts)]; };
    auto flag = [&] { return std::string(flags[random() % std::size(flags)]); };
    for (int round = 0; round < 100; ++round) {
        Face face;
        Design& d = face.design();
        d.plate = {value(), value(), value(),
                   value(), value(), value(),
                   value(), count(), static_cast<std::int32_t>(random())};
        d.style = {value(), value(), value(), value(), value(), flag(),
                   flag(),  flag(),  value(), value(), flag()};
        d.NumberOfScales = count();
        d.NumberOfTexts = count();
        d.AspectRatio = value();
        for (int s = 1; s <= kLastScaleSlot; ++s) {
            ScaleSpec& sc = d.scales[s];
            sc.ScaleColor = static_cast<std::int32_t>(random());
            sc.BottomToScaleCeiling = value();
            sc.BottomToScaleTitle = value();
            sc.ScaleLength = value();
            sc.ScaleLeftEnd = value();
            sc.NumberOfTicmarks = count();
            sc.TabulatedNumberOfTicmarks = count() % 40;
            sc.MajorTicmarksEvery = count();
            sc.LabelsEvery = count();
            sc.LinearityExponent = value();
            sc.RelativeFontSize = value();
            sc.PrintTicmarksAndArcs = static_cast<std::int16_t>(random() % 2);
            sc.DeflectionStart = value();
            sc.DeflectionStop = value();
            for (int t = 0; t < 40; ++t) {
                d.TabulatedTics[s][t] = {value(), flag(), flag(), flag(), flag()};
            }
        }
        for (int i = 1; i <= kUsedHighlights; ++i) {
            d.highlights[i] = {value() / 1e5f, value() / 1e5f, value(), value(), 1};
        }
        d.mirror = {flag(), value() / 1e6f, value() / 1e6f, value(), value(), 0};
        for (int k = 1; k <= kUsedTexts; ++k) {
            face.texts.WorkTextString[k] = "T";
            face.texts.WorkLeftToText[k] = value();
            face.texts.WorkBottomToText[k] = value();
            face.texts.WorkTextRelativeSize[k] = value();
        }
        face.screen.FontSizeCopy = value();
        face.screen.LabelSpacingCopy = value();
        face.view().GridOverlay = face.view().PointerOverlay = face.view().CircleOverlay = 1;
        face.Draw(ScaleScreenProfile());
        EXPECT_TRUE(face.surface.AllFinite()) << "scale screen, round " << round;
        face.view().DrawingScale = value();
        face.Draw(PreviewScreenProfile());
        EXPECT_TRUE(face.surface.AllFinite()) << "preview, round " << round;
        EXPECT_TRUE(std::isfinite(face.view().PointerLength));
        if (face.screen.PointerLength) {
            EXPECT_TRUE(std::isfinite(*face.screen.PointerLength));
        }
        for (const auto& op : face.surface.OfKind(OpKind::SelectLabelFont)) {
            EXPECT_LE(std::abs(op.label.lfHeight), 2000);
            EXPECT_LE(std::abs(op.label.lfWidth), 2000);
        }
    }
}

}  // namespace
}  // namespace tavix
