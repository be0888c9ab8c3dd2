// The preview screen: what it shows of a retrieved design, the overlay
// toggles, the aspect-ratio entry, Open, Save and Print (its close box keeps
// the command row's rule: tests/shell/command_row_test.cpp).
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/frm_blank.h"
#include "platform/qt_printer_page.h"
#include "platform/qt_surface.h"
#include "preview/core/preview_rules.h"
#include "preview/core/print_design.h"
#include "preview/core/test_square.h"
#include "render/printer_page.h"
#include "support/scratch_files.h"
#include "support/screen_test.h"
#include "support/unwritable_pdf.h"

namespace tavix::screens_test {
namespace {

constexpr std::int32_t kGrey = Rgb(170, 170, 170);

// The plate of a drawing: its first filled box.
std::optional<RecordedOp> PlateBox(const std::vector<RecordedOp>& drawing) {
    for (const RecordedOp& op : drawing) {
        if (op.kind == OpKind::FilledBox) return op;
    }
    return std::nullopt;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class PreviewScreen : public ScreenTest {
  protected:
    // Opens the preview on the start-up design with a changed value, as the
    // opening screen's cancelled Retrieve leaves it.
    frmPreview* OpenOnStartup(const std::function<void(Design&)>& change) {
        return Open<frmPreview>(change);
    }
};

// Meter.TVX: a 60 x 40 mm plate, aspect ratio 0.9. W / H = 1.5, so
// z = 3200 / 60 = 53.333 units per half millimetre; about the centre (6000,
// 4300) the plate runs from 6000 - a z W = 3120 to 8880 across and from
// 4300 - z H = 2166.67 to 6433.33 down.
TEST_F(PreviewScreen, ShowsTheRetrievedDesign) {
    const std::string path = CopyFixture("Meter.TVX");
    frmPreview* preview = Retrieve(path);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(),
              QStringLiteral("Tavix - Preview - ") + QString::fromStdString(path));
    EXPECT_NEAR(app->view().DrawingScale, 53.3333f, 1e-3);
    EXPECT_EQ(app->view().FaceCenterX, 6000);
    EXPECT_EQ(app->view().FaceCenterY, 4300);

    const std::vector<RecordedOp> drawing = LastDrawing(previewFace);
    const std::optional<RecordedOp> plate = PlateBox(drawing);
    ASSERT_TRUE(plate.has_value());
    EXPECT_NEAR(plate->x1, 3120, 0.5);
    EXPECT_NEAR(plate->x2, 8880, 0.5);
    EXPECT_NEAR(plate->y1, 2166.67, 0.5);
    EXPECT_NEAR(plate->y2, 6433.33, 0.5);
    EXPECT_EQ(plate->color, Rgb(255, 255, 255));

    // Labels every fourth of 20 ticmarks over 0..100, the title and both
    // texts (text 3 after an empty text 2).
    const std::vector<std::string> texts = PrintedIn(drawing);
    for (const char* t : {"0", "20", "40", "60", "80", "100", "OHMS", "Test meter", "No. 3"}) {
        EXPECT_TRUE(Contains(texts, t)) << t;
    }
    EXPECT_EQ(app->design().NumberOfTexts, 2);  // counted, yet text 3 is drawn
    EXPECT_EQ(preview->PreviewTextCopy().WorkTextString[3], "No. 3");
    EXPECT_TRUE(previewFace.AllFinite());
    EXPECT_EQ(preview->txtAspect->Text(), " .9");
    EXPECT_EQ(preview->txtAspectUpDown->Text(), " 90");
}

TEST_F(PreviewScreen, TheCommandRowLeadsOnlyWhereTheProgramGoes) {
    frmPreview* preview = OpenOnStartup([](Design&) {});
    ASSERT_NE(preview, nullptr);
    for (CommandButton* b :
         {preview->cmdOpen, preview->cmdSave, preview->cmdPlate, preview->cmdScales,
          preview->cmdText, preview->cmdGraphic, preview->cmdHighlights, preview->cmdPreview,
          preview->cmdPrint, preview->cmdWrite, preview->cmdAbout, preview->cmdExit}) {
        EXPECT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_EQ(preview->PlaceOf(preview->cmdPrint), QRectF(5800, 0, 700, 600));
    EXPECT_EQ(preview->PlaceOf(preview->cmdHighlights), QRectF(4200, 0, 900, 600));
    EXPECT_EQ(preview->PlaceOf(preview->cmdGrid), QRectF(700, 6000, 1500, 300));
    EXPECT_EQ(preview->cmdPreview->BackColor(), Rgb(0, 255, 255));
    EXPECT_EQ(preview->cmdOpen->BackColor(), Rgb(192, 255, 255));
    EXPECT_EQ(preview->cmdGrid->toolTip(), QStringLiteral("Toggle 1 and 10 mm grid overlay"));
    const int drawings = preview->Drawings();
    Click(preview->cmdPreview);  // does nothing
    EXPECT_EQ(preview->Drawings(), drawings);
}

// ---------------------------------------------------------------- overlays

TEST_F(PreviewScreen, OverlaysToggleOnOverTheFaceAndOffByRedrawing) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    const std::size_t clears = previewFace.Count(OpKind::Clear);
    const std::size_t before = previewFace.Ops().size();

    Click(preview->cmdGrid);
    EXPECT_EQ(app->view().GridOverlay, 1);
    EXPECT_EQ(previewFace.Count(OpKind::Clear), clears);  // drawn over, not cleared
    std::vector<RecordedOp> added(previewFace.Ops().begin() + static_cast<std::ptrdiff_t>(before),
                                  previewFace.Ops().end());
    int green = 0;
    int grey = 0;
    for (const RecordedOp& op : added) {
        if (op.kind != OpKind::Line) continue;
        if (op.color == kGreen) ++green;
        if (op.color == kGrey) {
            ++grey;
            if (op.x1 == op.x2) {  // vertical: strictly inside the plate
                EXPECT_GT(op.x1, 3120);
                EXPECT_LT(op.x1, 8880);
            }
        }
    }
    EXPECT_EQ(green, 4);
    EXPECT_GT(grey, 50);

    Click(preview->cmdPointer);
    EXPECT_EQ(app->view().PointerOverlay, 1);
    const std::vector<std::string> afterPointer = PrintedIn(LastDrawing(previewFace));
    EXPECT_TRUE(std::any_of(afterPointer.begin(), afterPointer.end(), [](const std::string& t) {
        return t.rfind("Pointer length: ", 0) == 0;
    }));

    // Off again: the screen is cleared and the face drawn with the pointer
    // overlay, which is still on, but no grid.
    Click(preview->cmdGrid);
    EXPECT_EQ(app->view().GridOverlay, 0);
    EXPECT_EQ(previewFace.Count(OpKind::Clear), clears + 1);
    const std::vector<RecordedOp> redrawn = LastDrawing(previewFace);
    EXPECT_TRUE(std::none_of(redrawn.begin(), redrawn.end(), [](const RecordedOp& op) {
        return op.kind == OpKind::Line && op.color == kGrey;
    }));
    EXPECT_TRUE(Contains(PrintedIn(redrawn), "OHMS"));
    const std::vector<std::string> texts = PrintedIn(redrawn);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("Pointer length: ", 0) == 0;
    }));
}

// The face as the user sees it, on the screen's own Qt surface: a redraw
// there paints only from where it departs from the drawing shown, and the
// renderer reuses the points it computed before. After each thing a user
// does (the overlays on and off, a typed ratio, a scale's field, the picture
// file replaced on disk) the screen must show what a fresh surface and render
// state draw from the same state.
TEST_F(PreviewScreen, TheFaceShownAfterEveryChangeIsTheFaceAFreshDrawingGives) {
    DrawOnScreens();
    const QString picture = QString::fromStdString(work + "/face.png");
    const auto writePicture = [&](int pattern) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(pattern == 0 ? qRgb(30, 90, 200) : qRgb(220, 40, 10));
        ASSERT_TRUE(image.save(picture, "PNG"));
    };
    writePicture(0);
    frmPreview* preview = OpenOnStartup([&](Design& d) {
        d.NumberOfScales = 2;
        d.scales[2] = d.scales[1];
        d.scales[2].BottomToScaleCeiling += 8;
        d.graphic = {kYes, picture.toStdString(), 5, 35, 20, 15};
    });
    ASSERT_NE(preview, nullptr);
    QtSurface& shown = preview->picFace->Surface();

    const auto expectFreshFace = [&](const char* after) {
        const QImage image = shown.Image();
        ProgramState state = app->State();
        TextWorkingCopy texts;
        LoadWorkingCopy(state.design, texts);
        ScreenRenderState screen;
        TakeStyleCopies(state.design, screen);
        PictureFailures failures;
        QtSurface fresh(image.size());
        fresh.SetBackground(shown.Background());
        RenderContext context{state.design, state.view, state.app, texts, screen, failures};
        DrawDesign(fresh, PreviewScreenProfile(), context);
        EXPECT_EQ(image, fresh.Image()) << "after " << after;
    };

    expectFreshFace("opening");
    Click(preview->cmdGrid);
    expectFreshFace("the grid on");
    Type(preview->txtAspect, "0.85");
    expectFreshFace("a typed ratio");
    Click(preview->cmdPointer);
    expectFreshFace("the pointer on");
    Click(preview->cmdGrid);
    expectFreshFace("the grid off");
    app->design().scales[2].BottomToScaleCeiling -= 3;
    preview->DrawDesign();
    expectFreshFace("a scale's ceiling");
    writePicture(1);
    preview->DrawDesign();
    expectFreshFace("the picture replaced on disk");
    Click(preview->cmdPointer);
    expectFreshFace("the pointer off");
    preview->DrawDesign();
    expectFreshFace("nothing changed");
}

// Switched on by its button, the circle is drawn one pixel wide, whatever
// width the last drawing left (here the wide last ticmark's).
TEST_F(PreviewScreen, TheCircleIsDrawnOnePixelWide) {
    frmPreview* preview = OpenOnStartup([](Design& d) {
        d.style.DrawArcs = kNo;
        d.style.MinorTicmarkWidth = 40;
        d.style.MajorTicmarkWidth = 40;
    });
    ASSERT_NE(preview, nullptr);
    ASSERT_GT(previewFace.LineWidth(), 1);  // what the last ticmark left
    const std::size_t before = previewFace.Ops().size();
    Click(preview->cmdCircle);
    EXPECT_EQ(app->view().CircleOverlay, 1);
    int blueLines = 0;
    for (std::size_t i = before; i < previewFace.Ops().size(); ++i) {
        const RecordedOp& op = previewFace.Ops()[i];
        if (op.kind != OpKind::Line || op.color != kBlue) continue;
        ++blueLines;
        EXPECT_EQ(op.lineWidth, 1);
    }
    EXPECT_EQ(blueLines, 101);  // a dot and 100 segments
}

// The flags outlive the screen: a rebuilt preview shows the grid at once.
TEST_F(PreviewScreen, OverlaysKeepTheirStateWhenTheScreenIsRebuilt) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    Click(preview->cmdGrid);
    dialogs.openAnswers.push_back(CopyFixture("Meter.TVX", "Other.TVX"));
    Click(preview->cmdOpen);
    Flush();
    frmPreview* rebuilt = Preview();
    ASSERT_NE(rebuilt, nullptr);
    const std::vector<RecordedOp> drawing = LastDrawing(previewFace);
    EXPECT_EQ(std::count_if(drawing.begin(), drawing.end(),
                            [](const RecordedOp& op) {
                                return op.kind == OpKind::Line && op.color == kGreen;
                            }),
              4);
}

// ---------------------------------------------------------------- aspect ratio

struct AspectCase {
    float stored;
    float expected;
    const char* visible;
    const char* hidden;
};

class AspectOnOpening : public PreviewScreen, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(AspectOnOpening, IsHeldRoundedAndShownInBothBoxes) {
    const AspectCase& c = GetParam();
    frmPreview* preview = OpenOnStartup([&](Design& d) { d.AspectRatio = c.stored; });
    ASSERT_NE(preview, nullptr);
    EXPECT_FLOAT_EQ(app->design().AspectRatio, c.expected);
    EXPECT_EQ(preview->txtAspect->Text(), c.visible);
    EXPECT_EQ(preview->txtAspectUpDown->Text(), c.hidden);
    // The face is drawn at that ratio: 75 mm at z = 3200 / 75 spans
    // 2 z a W = 6400 a units.
    const std::optional<RecordedOp> plate = PlateBox(LastDrawing(previewFace));
    ASSERT_TRUE(plate.has_value());
    EXPECT_NEAR(plate->x2 - plate->x1, 6400 * c.expected, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, AspectOnOpening,
                         ::testing::Values(AspectCase{0.8f, 0.8f, " .8", " 80"},
                                           AspectCase{0.755f, 0.75f, " .75", " 75"},
                                           AspectCase{0.756f, 0.76f, " .76", " 76"},
                                           AspectCase{0.875f, 0.88f, " .88", " 88"},
                                           AspectCase{2.0f, 1.15f, " 1.15", " 115"},
                                           AspectCase{0.3f, 0.5f, " .5", " 50"},
                                           AspectCase{0.0f, 1.0f, " 1", " 100"},
                                           AspectCase{-2.0f, 1.0f, " 1", " 100"}));

// Typing follows the value with the face, but the box is rewritten only
// when the entry is finished: "0.8" typed key by key stays "0.8".
TEST_F(PreviewScreen, TheAspectBoxIsRewrittenWhenTheEntryIsFinished) {
    frmPreview* preview = OpenOnStartup([](Design&) {});
    ASSERT_NE(preview, nullptr);
    TextBox* box = preview->txtAspect;
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    const std::string hiddenBefore = preview->txtAspectUpDown->Text();
    std::vector<std::string> seen;
    for (QChar key : QStringLiteral("0.7")) {
        QTest::keyClicks(box, QString(key));
        seen.push_back(box->Text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "0.", "0.7"}));
    EXPECT_FLOAT_EQ(app->design().AspectRatio, 0.7f);
    EXPECT_EQ(preview->txtAspectUpDown->Text(), hiddenBefore);
    // The face follows the typed value.
    const std::optional<RecordedOp> plate = PlateBox(LastDrawing(previewFace));
    ASSERT_TRUE(plate.has_value());
    EXPECT_NEAR(plate->x2 - plate->x1, 6400 * 0.7, 0.5);

    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->Text(), " .7");
    EXPECT_EQ(preview->txtAspectUpDown->Text(), " 70");
    EXPECT_FLOAT_EQ(app->design().AspectRatio, 0.7f);

    // Leaving the box finishes an entry as well.
    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    box->setFocus();
    Type(box, QStringLiteral("1.1"));
    EXPECT_EQ(box->Text(), "1.1");
    preview->cmdSave->setFocus();
    EXPECT_EQ(box->Text(), " 1.1");
    EXPECT_EQ(preview->txtAspectUpDown->Text(), " 110");
}

TEST_F(PreviewScreen, FinishedEntriesAreHeldAndRounded) {
    frmPreview* preview = OpenOnStartup([](Design&) {});
    ASSERT_NE(preview, nullptr);
    // A ratio typed in the form the box shows is not rewritten; the hidden
    // box follows it all the same.
    const std::vector<std::string> hidden = {" 115", " 50", " 115", " 88", " 60", " 75"};
    CheckFields<float>(
        preview->txtAspect, [&] { return app->design().AspectRatio; },
        {{"2", 1.15f, " 1.15"},
         {"0.3", 0.5f, " .5"},
         {"1.2", 1.15f, " 1.15"},
         {"0,876", 0.88f, " .88"},
         {" .6", 0.6f, " .6"},
         {"0.755", 0.75f, " .75"}},
        Finish::kEnter,
        [&](std::size_t i) { EXPECT_EQ(preview->txtAspectUpDown->Text(), hidden[i]); });
    // More than ten characters, pasted at once: the value stays, and the
    // finished entry shows it again.
    QGuiApplication::clipboard()->setText(QStringLiteral("0.600000001"));
    preview->txtAspect->selectAll();
    QTest::keyClick(preview->txtAspect, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(preview->txtAspect->Text(), "0.600000001");
    EXPECT_FLOAT_EQ(app->design().AspectRatio, 0.75f);
    QTest::keyClick(preview->txtAspect, Qt::Key_Enter);
    EXPECT_FLOAT_EQ(app->design().AspectRatio, 0.75f);
    EXPECT_EQ(preview->txtAspect->Text(), " .75");
    EXPECT_EQ(preview->txtAspectUpDown->Text(), " 75");
}

// A spinner step writes a whole number into the hidden box: 0.51 in the
// visible box and one drawing.
TEST_F(PreviewScreen, TheSpinnerStepsTheRatioByHundredths) {
    frmPreview* preview = OpenOnStartup([](Design& d) { d.AspectRatio = 0.5f; });
    ASSERT_NE(preview, nullptr);
    const int drawings = preview->Drawings();
    preview->UpDown1->StepUp();
    EXPECT_FLOAT_EQ(app->design().AspectRatio, 0.51f);
    EXPECT_EQ(preview->txtAspect->Text(), " .51");
    EXPECT_EQ(preview->Drawings(), drawings + 1);

    for (int i = 0; i < 100; ++i) preview->UpDown1->StepUp();
    EXPECT_FLOAT_EQ(app->design().AspectRatio, 1.15f);
    EXPECT_EQ(preview->txtAspect->Text(), " 1.15");
    preview->UpDown1->StepDown();
    EXPECT_FLOAT_EQ(app->design().AspectRatio, 1.14f);
    EXPECT_EQ(preview->txtAspect->Text(), " 1.14");
}

// A click on the spinner finishes an entry typed but not yet finished: the
// step starts from the typed value, not from the one before it.
TEST_F(PreviewScreen, TheSpinnerStepsFromATypedEntry) {
    frmPreview* preview = OpenOnStartup([](Design& d) { d.AspectRatio = 0.9f; });
    ASSERT_NE(preview, nullptr);
    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    preview->txtAspect->setFocus();
    Type(preview->txtAspect, QStringLiteral("0.6"));
    EXPECT_EQ(preview->txtAspectUpDown->Text(), " 90");  // not finished yet
    auto* up = preview->UpDown1->findChild<QWidget*>(QStringLiteral("UpDown1Up"));
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_FLOAT_EQ(app->design().AspectRatio, 0.61f);
    EXPECT_EQ(preview->txtAspect->Text(), " .61");
    EXPECT_EQ(preview->txtAspectUpDown->Text(), " 61");
}

TEST(AspectRules, NumberFormsAndPlainDecimals) {
    EXPECT_EQ(AspectText(0.75f), " .75");
    EXPECT_EQ(AspectText(1.0f), " 1");
    EXPECT_EQ(AspectText(75.0f), " 75");
    EXPECT_EQ(AspectText(1.15f), " 1.15");
    EXPECT_EQ(AspectText(-0.5f), "-.5");
    EXPECT_EQ(AspectText(1234567.8f), " 1234568");
    EXPECT_EQ(AspectText(1e20f), " 1E+20");
    EXPECT_EQ(AspectText(std::nanf("")), " 0");
    EXPECT_DOUBLE_EQ(PlainDecimal(" 115"), 115.0);
    EXPECT_DOUBLE_EQ(PlainDecimal("51abc"), 51.0);
    EXPECT_DOUBLE_EQ(PlainDecimal("abc"), 0.0);
    EXPECT_DOUBLE_EQ(PlainDecimal("1k"), 1.0);  // no unit prefixes
    EXPECT_FLOAT_EQ(RoundAspect(0.755f), 0.75f);
    EXPECT_FLOAT_EQ(RoundAspect(0.875f), 0.88f);
    EXPECT_FLOAT_EQ(ClampAspect(std::nanf("")), 1.0f);
}

// ---------------------------------------------------------------- Open and Save

TEST_F(PreviewScreen, OpenReadsTheFileAndRebuildsTheScreen) {
    QPointer<frmPreview> first = OpenOnStartup([](Design&) {});
    ASSERT_FALSE(first.isNull());
    const std::string path = CopyFixture("Meter.TVX");
    dialogs.openAnswers.push_back(path);
    Click(first->cmdOpen);
    Flush();
    EXPECT_TRUE(first.isNull());
    frmPreview* rebuilt = Preview();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(app->Find<frmBlank>(), nullptr);
    EXPECT_EQ(app->app().DesignPath, path);
    EXPECT_EQ(app->app().CurrentScale, 1);
    EXPECT_EQ(dialogs.openRequests.back().title, "Read Tavix file");
    EXPECT_TRUE(Contains(PrintedIn(LastDrawing(previewFace)), "OHMS"));
    // Unloaded by the program, the old screen did not save the last session.
    EXPECT_FALSE(std::filesystem::exists(LastSessionFile()));
    EXPECT_FALSE(app->Ended());
}

// A cancelled Open changes nothing: not the path, not the screen.
TEST_F(PreviewScreen, OpenCancelledChangesNothing) {
    const std::string path = CopyFixture("Meter.TVX");
    QPointer<frmPreview> preview = Retrieve(path);
    ASSERT_FALSE(preview.isNull());
    const int drawings = preview->Drawings();
    Click(preview->cmdOpen);
    Flush();
    EXPECT_FALSE(preview.isNull());
    EXPECT_EQ(Preview(), preview.data());
    EXPECT_EQ(app->app().DesignPath, path);
    EXPECT_EQ(preview->Drawings(), drawings);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A damaged file: the message names the file, the line and the reason; the
// design, its path and the face shown stay.
TEST_F(PreviewScreen, OpenOfADamagedFileKeepsTheDesignAndTheFace) {
    const std::string path = CopyFixture("Meter.TVX");
    QPointer<frmPreview> preview = Retrieve(path);
    ASSERT_FALSE(preview.isNull());
    auto before = std::make_unique<Design>(app->design());
    const std::size_t ops = previewFace.Ops().size();
    const std::string damaged = CopyFixture("Truncated.TVX");
    dialogs.openAnswers.push_back(damaged);
    Click(preview->cmdOpen);
    Flush();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(damaged), std::string::npos);
    EXPECT_NE(dialogs.messages[0].find("Line 61"), std::string::npos);
    EXPECT_TRUE(app->design() == *before);
    EXPECT_EQ(app->app().DesignPath, path);
    EXPECT_EQ(Preview(), preview.data());
    EXPECT_EQ(previewFace.Ops().size(), ops);
}

TEST_F(PreviewScreen, SaveWritesToTheChosenFile) {
    const std::string path = CopyFixture("Meter.TVX");
    frmPreview* preview = Retrieve(path);
    ASSERT_NE(preview, nullptr);
    const std::string target = work + "/Saved.TVX";
    dialogs.saveAnswers.push_back(target);
    Click(preview->cmdSave);
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].title, "Save Tavix file");
    EXPECT_EQ(dialogs.saveRequests[0].fileName, path);
    EXPECT_TRUE(dialogs.saveRequests[0].askOverwrite);
    EXPECT_EQ(app->app().DesignPath, target);
    EXPECT_EQ(preview->windowTitle(),
              QStringLiteral("Tavix - Preview - ") + QString::fromStdString(target));
    const std::string saved = ReadWholeFile(target);
    EXPECT_EQ(saved.rfind("Filename: " + target + "\r\n", 0), 0u);
    EXPECT_NE(saved.find("Scale title:OHMS"), std::string::npos);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A cancelled Save writes nothing, not even to the current path.
TEST_F(PreviewScreen, SaveCancelledWritesNothing) {
    const std::string path = CopyFixture("Meter.TVX");
    frmPreview* preview = Retrieve(path);
    ASSERT_NE(preview, nullptr);
    std::filesystem::remove(path);
    Click(preview->cmdSave);
    EXPECT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(app->app().DesignPath, path);
}

TEST_F(PreviewScreen, SaveIntoAFolderThatIsNotThereReportsTheWriter) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    dialogs.saveAnswers.push_back(work + "/no such folder/Saved.TVX");
    Click(preview->cmdSave);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind("The Tavix file was not written correctly.", 0), 0u);
}

// ---------------------------------------------------------------- Print

// The bounding box, in millimetres, of the green pixels of the first page of
// a PDF rasterised at 300 dots per inch.
std::optional<QSizeF> GreenBoxMm(const std::string& pdf, const std::string& folder) {
    const QString prefix = QString::fromStdString(folder + "/page");
    QProcess rasterise;
    rasterise.start(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), QString::fromStdString(pdf), prefix});
    if (!rasterise.waitForFinished(60000) || rasterise.exitCode() != 0) return std::nullopt;
    QImage page(prefix + QStringLiteral(".png"));
    if (page.isNull()) return std::nullopt;
    page = page.convertToFormat(QImage::Format_RGB32);
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (qGreen(line[x]) > 180 && qRed(line[x]) < 120 && qBlue(line[x]) < 120) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) return std::nullopt;
    const double mmPerDot = 25.4 / 300.0;
    return QSizeF((right - left + 1) * mmPerDot, (bottom - top + 1) * mmPerDot);
}

// The face printed to a PDF file through the print dialog: with the grid
// overlay on, the green plate outline measures the plate, 60 x 40 mm.
TEST_F(PreviewScreen, PrintToAPdfFileGivesATrueSizeFace) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    Click(preview->cmdGrid);
    const std::string pdf = work + "/face.pdf";
    dialogs.printAnswers.push_back(pdf);
    Click(preview->cmdPrint);
    EXPECT_EQ(dialogs.printRequests, 1);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::optional<QSizeF> box = GreenBoxMm(pdf, work);
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->width(), 60.0, 0.3);
    EXPECT_NEAR(box->height(), 40.0, 0.3);
}

TEST_F(PreviewScreen, PrintCancelledPrintsNothing) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    Click(preview->cmdPrint);
    EXPECT_EQ(dialogs.printRequests, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    // Nothing but the retrieved design in the folder: no file was printed.
    const auto files = std::distance(std::filesystem::directory_iterator(work),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1);
}

// Whatever way a print fails, the next one prints: a job that could not
// start (no printer chosen, none installed), a PDF file that cannot be
// written, a design the printout gives up on.
TEST_F(PreviewScreen, AFailedPrintLeavesThePrinterReadyForTheNext) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    struct Failure {
        const char* name;
        std::function<void()> cause;
    };
    const Failure failures[] = {
        {"a printer that cannot start",
         [&] {
             // Printing to a PDF with no file named, as the printer is before
             // any choice where no printer is installed: it cannot start.
             // The format is set after the name: Qt takes an empty name for
             // a return to the system's printer, where one is installed.
             app->printer().setOutputFileName(QString());
             app->printer().setOutputFormat(QPrinter::PdfFormat);
             QtPrinterPage page(app->printer());
             PrinterCalibration calibration{1, 1};
             EXPECT_FALSE(PrintTestSquare(page, calibration, 0).ok);
         }},
        {"a file that cannot be written",
         [&] {
             dialogs.printAnswers.push_back(work + "/no such folder/face.pdf");
             Click(preview->cmdPrint);
             ASSERT_EQ(dialogs.messages.size(), 1u);
             EXPECT_EQ(dialogs.messages[0].rfind(kPrinterProblemMessage, 0), 0u)
                 << dialogs.messages[0];
         }},
        {"a design the printout gives up on",
         [&] {
             const Design kept = app->design();
             app->design().scales[1].MajorTicmarksEvery = 0;
             dialogs.printAnswers.push_back(work + "/given up.pdf");
             Click(preview->cmdPrint);
             ASSERT_EQ(dialogs.messages.size(), 1u);
             EXPECT_EQ(dialogs.messages[0].rfind(kPrinterProblemMessage, 0), 0u)
                 << dialogs.messages[0];
             app->design() = kept;
         }},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        dialogs.messages.clear();
        failure.cause();
        dialogs.messages.clear();
        const std::string pdf = work + "/after " + failure.name + ".pdf";
        dialogs.printAnswers.push_back(pdf);
        Click(preview->cmdPrint);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        EXPECT_TRUE(std::filesystem::exists(pdf));
    }
}

// A printout that gives up part-way (a design it cannot print) leaves the
// PDF that was there as it was: a half face is no file to keep. The printer
// still names the file the user chose.
TEST_F(PreviewScreen, APrintoutThatGivesUpLeavesTheOldPdfAsItWas) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    const std::string pdf = work + "/face.pdf";
    dialogs.printAnswers.push_back(pdf);
    Click(preview->cmdPrint);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    const std::string old = testing_files::ReadBytes(pdf);
    ASSERT_FALSE(old.empty());

    app->design().scales[1].MajorTicmarksEvery = 0;
    dialogs.printAnswers.push_back(pdf);
    Click(preview->cmdPrint);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind(kPrinterProblemMessage, 0), 0u) << dialogs.messages[0];
    EXPECT_TRUE(testing_files::ReadBytes(pdf) == old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work),
                            std::filesystem::directory_iterator()),
              2);  // the design and the PDF
    EXPECT_EQ(app->printer().outputFileName().toStdString(), pdf);
}

// A face that cannot be written whole is reported: the printout's message
// with its step, and the file and why; the file that was there stays as it
// was, with nothing beside it. The next printout, to a folder with room, is
// written whole: a failed one leaves the printing ready.
TEST_F(PreviewScreen, APdfThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    using testing_files::Unwritable;
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    // A picture on the face: the disk with a little room fills up part-way.
    app->design().graphic = {kYes, testing_files::WriteLargePicture(work + "/face.jpg"), 5, 35, 20,
                             15};
    const std::string first = work + "/first.pdf";
    dialogs.printAnswers.push_back(first);
    Click(preview->cmdPrint);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    const std::string old = testing_files::ReadBytes(first);

    struct Case {
        Unwritable kind;
        std::size_t room;  // bytes free on the full disk
        int step;          // where the printout stops
    };
    int n = 0;
    for (const Case c : {Case{Unwritable::kFullDisk, 0, print_step::kEndDocument},
                         Case{Unwritable::kFullDisk, 16 * 1024, print_step::kEndDocument},
                         Case{Unwritable::kReadOnlyFolder, 0, print_step::kPortrait},
                         Case{Unwritable::kFolderGone, 0, print_step::kPortrait}}) {
        SCOPED_TRACE(testing_files::UnwritableName(c.kind) + std::string(" with ") +
                     std::to_string(c.room) + " bytes free");
        {
            testing_files::UnwritablePdf place(c.kind, work, old, c.room);
            dialogs.printAnswers.push_back(place.Path());
            place.Print([&] { Click(preview->cmdPrint); });
            ASSERT_TRUE(place.Binding());
            EXPECT_EQ(dialogs.messages,
                      std::vector<std::string>{place.Reported(PrintFailureMessage(c.step))});
            dialogs.messages.clear();
            place.ExpectLeftAsItWas();
        }
        const std::string next = work + "/next " + std::to_string(++n) + ".pdf";
        dialogs.printAnswers.push_back(next);
        Click(preview->cmdPrint);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        dialogs.messages.clear();
        EXPECT_TRUE(testing_files::WholePdf(next));
    }
}

}  // namespace
}  // namespace tavix::screens_test
