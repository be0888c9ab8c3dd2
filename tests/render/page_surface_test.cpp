// The printer page's units (millimetres, twips, an extent fitted to the
// printable area) on the recording page, and the drawing surface over a
// printer page that lets the face renderer draw on paper.
#include <gtest/gtest.h>

#include <vector>

#include "render/page_surface.h"
#include "render/printer_page.h"
#include "render/recording_page.h"

namespace tavix {
namespace {

TEST(PageUnits, EachDocumentBeginsInMillimetresAndKeepsTheUnitsItChose) {
    RecordingPage page;
    page.SetPrintableArea(200, 287);
    page.SetUserScale(11500, 15200, 0, 0);
    EXPECT_EQ(page.Units(), PageUnits::kMillimetres);
    EXPECT_DOUBLE_EQ(page.UnitsPerMm(), kPageUnitsPerMm);

    // 11500 across 200 mm is 57.5 to the mm, 15200 down 287 mm only 52.96:
    // the larger keeps all of the extent on the paper.
    page.FitUserScale(11500, 15200);
    EXPECT_EQ(page.Units(), PageUnits::kFitted);
    EXPECT_DOUBLE_EQ(page.UnitsPerMm(), 57.5);
    page.Line(0, 0, 10, 10, 0);
    EXPECT_EQ(page.OpsOf(PageOp::Kind::kLine)[0].units, PageUnits::kFitted);
    page.EndDocument();

    page.UseTwips();  // begins the next document
    EXPECT_EQ(page.DocumentsBegun(), 2);
    EXPECT_EQ(page.Units(), PageUnits::kTwips);
    EXPECT_DOUBLE_EQ(page.UnitsPerMm(), 1440 / 25.4);
    page.DiscardDocument();
    page.Line(0, 0, 1, 1, 0);
    EXPECT_EQ(page.Units(), PageUnits::kMillimetres);

    const auto units = page.OpsOf(PageOp::Kind::kUnits);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_FLOAT_EQ(units[0].x1, 57.5f);
    EXPECT_FLOAT_EQ(units[0].x2, 11500);
    EXPECT_FLOAT_EQ(units[0].y2, 15200);
    EXPECT_FLOAT_EQ(units[1].x1, static_cast<float>(1440 / 25.4));
}

TEST(PageUnits, APrinterThatCannotStartKeepsMillimetresAndFails) {
    RecordingPage page;
    page.RefuseToBegin();
    page.UseTwips();
    page.FitUserScale(11500, 15200);
    EXPECT_TRUE(page.Failed());
    EXPECT_EQ(page.Units(), PageUnits::kMillimetres);
    EXPECT_TRUE(page.OpsOf(PageOp::Kind::kUnits).empty());
}

// A failure's words stay after the document is given up, until the next
// document begins; the page is no longer failed once it is given up.
TEST(RecordingPage, AFailureIsToldUntilTheNextDocumentBegins) {
    RecordingPage page;
    page.FailAtDrawing(2);
    page.Line(0, 0, 1, 1, 0);
    page.Line(0, 0, 2, 2, 0);
    page.Line(0, 0, 3, 3, 0);  // ignored: the page has failed
    ASSERT_TRUE(page.Failed());
    page.DiscardDocument();
    EXPECT_FALSE(page.Failed());
    EXPECT_EQ(page.FailureReason(), "the printer stopped");
    page.Line(0, 0, 4, 4, 0);
    EXPECT_FALSE(page.Failed());
    EXPECT_EQ(page.FailureReason(), "");
    EXPECT_EQ(page.DocumentsBegun(), 2);
    EXPECT_EQ(page.Drawings().size(), 2u);
}

TEST(PageUnits, AnExtentWithoutSizeKeepsMillimetres) {
    RecordingPage page;
    page.FitUserScale(0, 15200);
    EXPECT_EQ(page.Units(), PageUnits::kMillimetres);
    EXPECT_DOUBLE_EQ(page.UnitsPerMm(), kPageUnitsPerMm);
}

TEST(PageSurface, DrawsThroughThePageInItsUnitsAndPens) {
    RecordingPage page;
    PageSurface surface(page);
    surface.Clear();  // a page is not erased
    surface.SetLineWidth(6);
    EXPECT_EQ(page.PenWidth(), 6);
    surface.Line(1, 2, 3, 4, 7);
    surface.LineTo(5, 6, 7);
    surface.Point(9, 9, 8);
    const std::vector<LayoutPoint> corners{{0, 0}, {10, 0}, {10, 10}};
    surface.FilledPolygon(corners, 5);
    surface.Circle(100, 100, 40, 0);
    EXPECT_EQ(surface.PrintX(), 9);  // a point moves the print position
    EXPECT_EQ(surface.PrintY(), 9);

    const auto drawings = page.Drawings();
    ASSERT_EQ(drawings.size(), 5u);
    EXPECT_EQ(drawings[0].pen, 6);
    EXPECT_EQ(drawings[1].x1, 3);  // LineTo from the end of the line before
    EXPECT_EQ(drawings[1].x2, 5);
    EXPECT_EQ(drawings[2].x1, drawings[2].x2);  // the point is a dot
    EXPECT_EQ(drawings[3].kind, PageOp::Kind::kPolygon);
    EXPECT_EQ(drawings[3].points.size(), 3u);
    EXPECT_EQ(drawings[4].kind, PageOp::Kind::kCircle);
    EXPECT_EQ(drawings[4].x2, 40);
}

TEST(PageSurface, PrintsInThePagesFontOrAsALabelInTheSelectedLabelFont) {
    RecordingPage page;
    PageSurface surface(page);
    surface.SetFontName("Courier");
    surface.SetFontSize(8);
    EXPECT_FLOAT_EQ(surface.TextWidth("abc"), page.TextWidth("abc"));
    EXPECT_FLOAT_EQ(surface.TextHeight("abc"), 8 * kRecordingTextHeightPerPoint);
    surface.SetForeColor(255);
    surface.SetPrintPosition(100, 200);
    surface.Print("plain");
    EXPECT_FLOAT_EQ(surface.PrintY(), 200 + 8 * kRecordingTextHeightPerPoint);

    LabelFont font;
    font.lfHeight = -40;
    font.lfEscapement = 900;
    font.lfFaceName = "Arial";
    surface.SelectLabelFont(font);
    surface.SetPrintPosition(300, 400);
    surface.Print("turned");
    EXPECT_FLOAT_EQ(surface.PrintX(), 300);
    EXPECT_FLOAT_EQ(surface.PrintY(), 400 + 8 * kRecordingTextHeightPerPoint);
    surface.DeselectLabelFont();
    surface.Print("plain again");

    const auto prints = page.OpsOf(PageOp::Kind::kPrint);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].text, "plain");
    EXPECT_EQ(prints[0].x1, 100);
    EXPECT_EQ(prints[0].font.name, "Courier");
    EXPECT_EQ(prints[0].color, 255);
    const auto labels = page.OpsOf(PageOp::Kind::kLabel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "turned");
    EXPECT_EQ(labels[0].label, font);
    EXPECT_EQ(labels[0].x1, 300);
    EXPECT_EQ(labels[0].y1, 400);
}

TEST(PageSurface, PicturesAreLoadedByThePageWhenPainted) {
    RecordingPage page;
    page.AllowPicture("logo.bmp");
    PageSurface surface(page);
    EXPECT_FALSE(surface.LoadPicture(""));
    surface.PaintPicture(0, 0, 10, 10);
    EXPECT_TRUE(surface.LoadPicture("logo.bmp"));
    surface.PaintPicture(5, 6, 70, 80);
    EXPECT_TRUE(surface.LoadPicture("missing.bmp"));  // left out when painted
    surface.PaintPicture(5, 6, 70, 80);
    const auto pictures = page.OpsOf(PageOp::Kind::kPicture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].text, "logo.bmp");
    EXPECT_EQ(pictures[0].x2, 70);
}

}  // namespace
}  // namespace tavix
