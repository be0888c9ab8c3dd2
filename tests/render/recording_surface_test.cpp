/*
 * Tests RecordingSurface, a drawing surface that draws nothing and instead appends one RecordedOp
 * per call, along with the free function LabelFaceOf. Each op copies the state in force when it is
 * made: line width, colours, font, selected label font and stage. Setters change only the ops that
 * come after them. Lines, points and printing share one current position. Text metrics come from
 * simple formulas on the font size. The tests also cover picture loading, which checks a regular
 * file on disk or a name registered with AddPicture, and AllFinite, which looks for NaN or
 * infinity in both the record and the current state.
 */
#include "render/recording_surface.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace tavix {
namespace {

// The face name is cut at the first NUL and then trailing spaces are removed. Leading blanks stay,
// so " Arial" is kept as it is, and a NUL in the first byte gives an empty face.
TEST(LabelFaceOf, CutsAtTheFirstNulAndDropsTrailingBlanks) {
    struct Case {
        std::string field;
        std::string face;
    };
    // The (pointer, length) constructor keeps embedded NULs. For example, "Courier New\0junk"
    // keeps all 16 bytes, and the cut happens at byte 11.
    const Case cases[] = {
        {"Arial", "Arial"},
        {std::string("Arial\0", 6), "Arial"},
        {std::string("Arial\0", 6) + std::string(26, ' '), "Arial"},
        {"Times New Roman" + std::string(17, ' '), "Times New Roman"},
        {std::string("Courier New\0junk", 16), "Courier New"},
        {" Arial", " Arial"},
        {"", ""},
        {"    ", ""},
        {std::string("\0Arial", 6), ""},
    };
    for (const Case& c : cases) {
        LabelFont font;
        font.lfFaceName = c.field;
        // Streaming the raw field into the failure message shows which case failed, including
        // cases whose only difference is blanks.
        EXPECT_EQ(LabelFaceOf(font), c.face) << '"' << c.field << '"';
    }
}

TEST(RecordingSurface, OperationsCarryTheStateInForce) {
    RecordingSurface surface;
    surface.SetLineWidth(3);
    surface.SetForeColor(0x0000ff);
    surface.SetFontName("Times New Roman");
    surface.SetFontSize(12.5f);
    surface.SetFontBold(true);
    // The line's own colour argument is stored in color, kept apart from the foreColor set
    // earlier.
    surface.Line(10, 20, 30, 40, 0x00ff00);
    // Setting width 1 here must not change the line already recorded with width 3. The circle
    // alone picks it up.
    surface.SetLineWidth(1);
    surface.Circle(100, 200, 50, 0xff0000);
    const std::vector<LayoutPoint> corners = {{1, 2}, {30, 2}, {30, 40}};
    surface.FilledPolygon(corners, 0x123456);

    ASSERT_EQ(surface.Ops().size(), 3u);
    const RecordedOp& line = surface.Ops()[0];
    EXPECT_EQ(line.kind, OpKind::Line);
    EXPECT_EQ(line.lineWidth, 3);
    EXPECT_EQ(line.color, 0x00ff00);
    EXPECT_EQ(line.foreColor, 0x0000ff);
    EXPECT_EQ(line.font, (SurfaceFont{"Times New Roman", 12.5f, true}));
    EXPECT_FALSE(line.continued);
    EXPECT_EQ(line.x1, 10);
    EXPECT_EQ(line.y2, 40);

    const RecordedOp& circle = surface.Ops()[1];
    EXPECT_EQ(circle.kind, OpKind::Circle);
    EXPECT_EQ(circle.lineWidth, 1);
    EXPECT_EQ(circle.radius, 50);
    // Sequence numbers count the ops from 0, so the second op has 1.
    EXPECT_EQ(circle.sequence, 1u);

    const RecordedOp& polygon = surface.Ops()[2];
    EXPECT_EQ(polygon.kind, OpKind::FilledPolygon);
    EXPECT_EQ(polygon.points, corners);
    EXPECT_EQ(polygon.color, 0x123456);
    EXPECT_EQ(polygon.lineWidth, 1);
}

// Line, LineTo and Point all move one shared current position. LineTo starts from that position
// and is recorded as a Line op with continued set.
TEST(RecordingSurface, OnePositionForLinesPointsAndPrinting) {
    RecordingSurface surface;
    surface.Line(100, 200, 300, 400, 1);
    surface.LineTo(500, 600, 2);
    surface.Point(700, 800, 3);
    surface.LineTo(900, 1000, 4);
    // The Box with corner 5000,5000 would move the position if boxes affected it, so the expected
    // 900,1000 proves they do not.
    surface.Box(0, 0, 5000, 5000, 5);  // boxes leave the position alone
    EXPECT_EQ(surface.PrintX(), 900);
    EXPECT_EQ(surface.PrintY(), 1000);

    const auto lines = surface.OfKind(OpKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].continued);
    EXPECT_EQ(lines[1].x1, 300);
    EXPECT_EQ(lines[1].y1, 400);
    // The Point at 700,800 became the current position, so the next LineTo starts there and not at
    // 500,600.
    EXPECT_EQ(lines[2].x1, 700);
    EXPECT_EQ(lines[2].y1, 800);

    // Print goes to the start of the next line: x 0, y down by the text height
    // (8 points: 8 x 20 x 1.15 = 184 units).
    surface.SetPrintPosition(1000, 2000);
    // The Print op keeps the position from before printing, 1000,2000. Afterwards the position
    // becomes x 0 and y 2000 + 184.
    surface.Print("AB");
    EXPECT_EQ(surface.PrintX(), 0);
    EXPECT_FLOAT_EQ(surface.PrintY(), 2184);
    const RecordedOp print = surface.OfKind(OpKind::Print).at(0);
    EXPECT_EQ(print.x1, 1000);
    EXPECT_EQ(print.y1, 2000);
    EXPECT_EQ(print.text, "AB");

    // Clear resets the print position to the origin. The stage test shows that Clear is also
    // recorded as an op.
    surface.Clear();
    EXPECT_EQ(surface.PrintX(), 0);
    EXPECT_EQ(surface.PrintY(), 0);
}

// Width is characters × 0.6 × size × 20, and height is size × 20 × 1.15 whatever the text.
TEST(RecordingSurface, FakeMetricsFollowTheDocumentedFormulas) {
    RecordingSurface surface;
    surface.SetFontSize(10);
    // 0.6 x 10 x 20 = 120 units a character; 10 x 20 x 1.15 = 230 units high.
    EXPECT_FLOAT_EQ(surface.TextWidth("12345"), 600);
    EXPECT_FLOAT_EQ(surface.TextWidth(""), 0);
    // Characters are counted, not bytes. The two UTF-8 bytes of µ count as one, so 2 × 120 gives
    // 240.
    EXPECT_FLOAT_EQ(surface.TextWidth("\xC2\xB5"
                                      "A"),
                    240);  // "µA": two characters
    EXPECT_FLOAT_EQ(surface.TextHeight("anything"), 230);
    // Empty text still reports a full line height, but its width is 0.
    EXPECT_FLOAT_EQ(surface.TextHeight(""), 230);
    surface.SetFontSize(0);
    // With a font size of 0 every width is 0.
    EXPECT_FLOAT_EQ(surface.TextWidth("12345"), 0);
}

// While a label font is selected, each Print remembers it. After DeselectLabelFont, prints carry
// no label font. Both calls are also recorded as ops.
TEST(RecordingSurface, PrintsKnowTheLabelFontSelectedForThem) {
    RecordingSurface surface;
    LabelFont font;
    font.lfHeight = 19;
    font.lfWidth = 7;
    font.lfEscapement = 450;
    font.lfFaceName = "Arial";
    surface.SelectLabelFont(font);
    surface.Print("10");
    surface.DeselectLabelFont();
    surface.Print("title");

    const auto prints = surface.OfKind(OpKind::Print);
    ASSERT_EQ(prints.size(), 2u);
    ASSERT_TRUE(prints[0].labelFont.has_value());
    EXPECT_EQ(*prints[0].labelFont, font);
    EXPECT_FALSE(prints[1].labelFont.has_value());
    EXPECT_EQ(surface.OfKind(OpKind::SelectLabelFont).at(0).label, font);
    EXPECT_EQ(surface.Count(OpKind::DeselectLabelFont), 1u);
    EXPECT_FALSE(surface.SelectedLabelFont().has_value());
}

// Stage tags every op that follows it with a name and an index, which defaults to 0. InStage(name)
// matches any index, and InStage(name, index) matches only that index.
TEST(RecordingSurface, StagesGroupTheOperationsThatFollowThem) {
    RecordingSurface surface;
    surface.Clear();  // before any stage
    surface.Stage("ticmarks");
    surface.Line(0, 0, 1, 1, 1);
    surface.Stage("labels", 1);
    surface.Print("0");
    surface.Print("5");
    surface.Stage("labels", 2);
    surface.Print("10");
    surface.Line(2, 2, 3, 3, 1);

    EXPECT_EQ(surface.StageNames(), (std::vector<std::string>{"ticmarks", "labels", "labels"}));
    EXPECT_EQ(surface.Stages(), (std::vector<std::pair<std::string, int>>{
                                    {"ticmarks", 0}, {"labels", 1}, {"labels", 2}}));
    EXPECT_EQ(surface.InStage("ticmarks").size(), 1u);
    // "labels" holds Print 0, Print 5, Print 10 and the second Line. The stage markers themselves
    // are not counted.
    EXPECT_EQ(surface.InStage("labels").size(), 4u);
    EXPECT_EQ(surface.InStage("labels", 2).size(), 2u);
    EXPECT_EQ(surface.InStage(OpKind::Line, "labels").size(), 1u);
    EXPECT_EQ(surface.PrintedTexts(), (std::vector<std::string>{"0", "5", "10"}));
    EXPECT_EQ(surface.PrintedTexts("labels", 1), (std::vector<std::string>{"0", "5"}));
    EXPECT_TRUE(surface.InStage("mirror").empty());
    // The Clear recorded before any Stage call has an empty stage name.
    EXPECT_EQ(surface.Ops().front().stage, "");
}

// Each process gets its own temporary folder, named with its PID, so parallel runs do not collide.
// The file holds text, not image data, because loading only checks that a file exists.
class RecordingPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("recording_surface_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        file_ = (folder_ / "logo.jpg").string();
        std::ofstream(file_) << "not decoded here";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::string file_;
};

// Loads fail for a missing path, a folder or an empty name. A failed load leaves no current
// picture, so the following PaintPicture records an empty name.
TEST_F(RecordingPictures, LoadSucceedsForRegularFilesAndNamedPictures) {
    RecordingSurface surface;
    EXPECT_TRUE(surface.LoadPicture(file_));
    EXPECT_EQ(surface.CurrentPicture(), file_);
    surface.PaintPicture(100, 200, 300, 400);

    EXPECT_FALSE(surface.LoadPicture((folder_ / "missing.jpg").string()));
    EXPECT_FALSE(surface.LoadPicture(folder_.string()));  // a folder
    EXPECT_FALSE(surface.LoadPicture(""));
    surface.PaintPicture(1, 2, 3, 4);  // nothing loaded now

    // A registered name loads with no file behind it, until RemovePicture unregisters it.
    surface.AddPicture("C:\\PICS\\LOGO.JPG");
    EXPECT_TRUE(surface.LoadPicture("C:\\PICS\\LOGO.JPG"));
    surface.RemovePicture("C:\\PICS\\LOGO.JPG");
    EXPECT_FALSE(surface.LoadPicture("C:\\PICS\\LOGO.JPG"));

    // With disk lookup turned off, even the existing file fails to load.
    surface.SetPicturesFromDisk(false);
    EXPECT_FALSE(surface.LoadPicture(file_));

    const auto loads = surface.OfKind(OpKind::LoadPicture);
    // All seven loads are recorded, failures included. Each one has an ok flag and the requested
    // name in text.
    ASSERT_EQ(loads.size(), 7u);
    EXPECT_TRUE(loads[0].ok);
    EXPECT_FALSE(loads[1].ok);
    EXPECT_EQ(loads[1].text, (folder_ / "missing.jpg").string());

    const auto paints = surface.OfKind(OpKind::PaintPicture);
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].text, file_);
    EXPECT_EQ(paints[0].x1, 100);
    EXPECT_EQ(paints[0].y1, 200);
    EXPECT_EQ(paints[0].width, 300);
    EXPECT_EQ(paints[0].height, 400);
    EXPECT_EQ(paints[1].text, "");
}

// AllFinite checks op coordinates, radii and polygon corners, and also the current state. A bad
// print position or font size fails even when there are no ops. ClearRecord empties the record,
// which makes it pass again.
TEST(RecordingSurface, AllFiniteCatchesNanAndInfinityOnTheirWayToADrawing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    {
        RecordingSurface surface;
        surface.Line(0, 0, 100, 100, 0);
        surface.Print("ok");
        EXPECT_TRUE(surface.AllFinite());
        surface.Line(0, nan, 100, 100, 0);
        EXPECT_FALSE(surface.AllFinite());
        surface.ClearRecord();
        EXPECT_TRUE(surface.Ops().empty());
        EXPECT_TRUE(surface.AllFinite());
    }
    {
        RecordingSurface surface;
        surface.SetPrintPosition(inf, 0);
        EXPECT_FALSE(surface.AllFinite());
    }
    {
        RecordingSurface surface;
        surface.SetFontSize(nan);
        EXPECT_FALSE(surface.AllFinite());
    }
    {
        RecordingSurface surface;
        surface.Circle(0, 0, -inf, 0);
        EXPECT_FALSE(surface.AllFinite());
    }
    {
        RecordingSurface surface;
        const std::vector<LayoutPoint> corners = {{0, 0}, {10, 0}, {10, nan}};
        surface.FilledPolygon(corners, 0);
        EXPECT_FALSE(surface.AllFinite());
    }
}

// A width of 0 is stored as given and not raised to a minimum.
TEST(RecordingSurface, LineWidthIsKeptAsAsked) {
    // A renderer that asks for width 0 must be visible to its tests.
    RecordingSurface surface;
    surface.SetLineWidth(0);
    surface.Line(0, 0, 1, 1, 0);
    EXPECT_EQ(surface.LineWidth(), 0);
    EXPECT_EQ(surface.Ops().back().lineWidth, 0);
}

}  // namespace
}  // namespace tavix
