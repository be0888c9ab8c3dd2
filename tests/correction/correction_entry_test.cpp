// The correction entry screen over another screen: its labels and graph,
// stepping with the spinners, dragging a marker, the linear reset, saving
// and reading correction files, the table, and the ways back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "correction/core/correction_file.h"
#include "correction/core/correction_graph.h"
#include "correction/core/correction_rules.h"
#include "correction/core/correction_table.h"
#include "correction/frm_correction_entry.h"
#include "correction/frm_correction_show.h"
#include "platform/date_text.h"
#include "platform/dialogs.h"
#include "platform/qt_surface.h"
#include "render/correction.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

const std::vector<std::string> kLinearLabels = {"0.0", "0.0", "15.",   "15.",  "30.",
                                                "30.", "50.", "50.",   "70.",  "70.",
                                                "85.", "85.", "100.0", "100.0"};

class CorrectionEntry : public ScreenTest {
  protected:
    // The entry screen modally over the preview, on the start-up design
    // (its points linear) after `prepare` changed it.
    frmCorrectionEntry* OpenEntry(const std::function<void(Design&)>& prepare = {}) {
        preview_ = Open<frmPreview>(prepare);
        closed_ = 0;
        return OpenModal<frmCorrectionEntry>(preview_, [this] { ++closed_; });
    }

    MovementCorrection& Correction() { return app->design().correction; }
    float Element(int i) { return Correction().CorrectionPairs[static_cast<std::size_t>(i)]; }

    static std::vector<std::string> Labels(const frmCorrectionEntry* entry) {
        std::vector<std::string> labels;
        for (int i = 1; i <= 14; ++i) labels.push_back(entry->ValueLabel(i)->Text());
        return labels;
    }

    // The slopes are those of the points.
    void ExpectSlopesFit() {
        MovementCorrection fitted = Correction();
        ASSERT_TRUE(RecomputeCorrectionSlopes(fitted));
        EXPECT_EQ(Correction().CorrectionSlopes, fitted.CorrectionSlopes);
    }

    RecordingSurface& Graph() { return Face("frmCorrectionEntry"); }
    int Clears() {
        int clears = 0;
        for (const RecordedOp& op : Graph().Ops()) clears += op.kind == OpKind::Clear;
        return clears;
    }

    // The top-left corners of the markers the last drawing drew, by point.
    std::vector<LayoutPoint> DrawnMarkers() {
        std::vector<LayoutPoint> corners(7);
        for (const RecordedOp& op : LastDrawing(Graph())) {
            // Each marker starts with its white square.
            if (op.stage == "marker" && op.kind == OpKind::FilledBox &&
                op.color == kMarkerBackColor) {
                corners[static_cast<std::size_t>(op.stageIndex)] = {op.x1, op.y1};
            }
        }
        return corners;
    }

    static void ClickArrow(frmCorrectionEntry* entry, int element, bool up) {
        UpDown* spinner = entry->Spinner(element);
        ASSERT_NE(spinner, nullptr);
        auto* arrow =
            spinner->findChild<QAbstractButton*>(spinner->objectName() + (up ? "Up" : "Down"));
        Click(arrow);
    }

    // The mouse on the graph's picture box, at layout positions; events the
    // box does not take go on to the screen, as the user's do.
    static QPoint Pixel(frmCorrectionEntry* entry, float x, float y) {
        return entry->PixelPosition(QPointF(x, y)).toPoint();
    }
    static void Mouse(frmCorrectionEntry* entry, QEvent::Type type, QPoint at,
                      Qt::MouseButtons buttons) {
        QWidget* picture = entry->Picture();
        QMouseEvent event(type, QPointF(at), picture->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(picture, &event);
    }
    // Presses on the marker of `point`, moves on the way and releases at
    // (x, y).
    void Drag(frmCorrectionEntry* entry, int point, float x, float y) {
        const LayoutPoint corner = entry->Editor().Markers()[static_cast<std::size_t>(point)];
        const QPoint from = Pixel(entry, corner.x + 45, corner.y + 45);
        const QPoint to = Pixel(entry, x, y);
        Mouse(entry, QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(entry, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(entry, QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(entry, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // Writes a correction file of the given lines (CR LF).
    std::string CorrectionFile(const std::string& name, const std::vector<std::string>& lines) {
        const std::string path = work + "/" + name;
        std::ofstream file(path, std::ios::binary);
        for (const std::string& line : lines) file << line << "\r\n";
        return path;
    }

    frmPreview* preview_ = nullptr;
    int closed_ = 0;
};

TEST_F(CorrectionEntry, OpensOnThePointsWithTheirGraph) {
    frmCorrectionEntry* entry =
        OpenEntry([](Design& d) { d.correction.NumberOfCorrectionPoints = 0; });
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("Tavix - Correction Entry"));
    EXPECT_EQ(Labels(entry), kLinearLabels);
    EXPECT_EQ(Correction().NumberOfCorrectionPoints, 7);
    ExpectSlopesFit();
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(entry->RowCaptions[static_cast<std::size_t>(k)]->Text(),
                  "Point " + std::to_string(k) + ":");
    }
    // Spinners on points 1 to 5 only, each stepping its hidden step label.
    for (int i = 1; i <= 14; ++i) {
        const bool editable = i >= 3 && i <= 12;
        ASSERT_EQ(entry->Spinner(i) != nullptr, editable) << i;
        if (!editable) continue;
        EXPECT_EQ(entry->Spinner(i)->Buddy(), entry->StepLabel(i));
        EXPECT_EQ(entry->Spinner(i)->Minimum(), -10);
        EXPECT_EQ(entry->Spinner(i)->Maximum(), 10);
        EXPECT_TRUE(entry->Spinner(i)->isVisible());
        EXPECT_FALSE(entry->StepLabel(i)->isVisible());
        EXPECT_EQ(entry->StepLabel(i)->Text(), "0");
    }
    // The linear curve on the diagonal, its markers where the points are.
    const std::vector<RecordedOp> drawing = LastDrawing(Graph());
    ASSERT_FALSE(drawing.empty());
    const std::vector<LayoutPoint> markers = DrawnMarkers();
    const float lefts[] = {4955, 5720, 6470, 7470, 8470, 9220, 9970};
    for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(markers[k].x, lefts[k]) << k;
    EXPECT_TRUE(Graph().AllFinite());

    // With a design path the caption names it.
    entry->Unload();
    Settle();
    app->app().DesignPath = "/tmp/meter.TVX";
    auto* named = OpenModal<frmCorrectionEntry>(preview_);
    EXPECT_EQ(named->windowTitle(), QStringLiteral("Tavix - Correction Entry - /tmp/meter.TVX"));
}

// A design whose points all stand at 0 cannot be drawn: the labels show the
// zeros, the picture says what to do, and "Restore to linear" draws.
TEST_F(CorrectionEntry, PointsThatCannotBeDrawnUntilRestored) {
    frmCorrectionEntry* entry = OpenEntry([](Design& d) {
        d.correction.CorrectionPairs.fill(0);
        d.correction.CorrectionSlopes.fill(2);
    });
    EXPECT_EQ(Labels(entry), std::vector<std::string>(14, "0"));
    EXPECT_EQ(Correction().CorrectionSlopes[3], 2.0f);
    EXPECT_FALSE(Graph().InStage(OpKind::Print, "note").empty());
    EXPECT_TRUE(Graph().InStage(OpKind::Line, "curve").empty());

    Click(entry->cmdRestoreToLinear);
    EXPECT_EQ(Labels(entry), kLinearLabels);
    ExpectSlopesFit();
    EXPECT_FALSE(LastDrawing(Graph()).empty());
    EXPECT_EQ(DrawnMarkers()[1].x, 5720);
}

TEST_F(CorrectionEntry, SpinnersStepAPointAndRedraw) {
    frmCorrectionEntry* entry = OpenEntry();
    const int before = Clears();
    ClickArrow(entry, 3, true);
    EXPECT_FLOAT_EQ(Element(3), 0.151f);
    EXPECT_EQ(entry->ValueLabel(3)->Text(), "15.1");
    EXPECT_EQ(entry->StepLabel(3)->Text(), "0");
    EXPECT_EQ(Clears(), before + 1);  // one drawing per step
    EXPECT_FLOAT_EQ(DrawnMarkers()[1].x, 5725);
    ExpectSlopesFit();

    // Each click is one step: the step label is back at "0" after each.
    ClickArrow(entry, 3, true);
    ClickArrow(entry, 3, true);
    EXPECT_FLOAT_EQ(Element(3), 0.153f);
    ClickArrow(entry, 12, false);
    EXPECT_FLOAT_EQ(Element(12), 0.849f);
    EXPECT_EQ(entry->ValueLabel(12)->Text(), "84.9");
    ExpectSlopesFit();

    // The keyboard steps too.
    entry->Spinner(8)->setFocus();
    QTest::keyClick(entry->Spinner(8), Qt::Key_Up);
    EXPECT_FLOAT_EQ(Element(8), 0.501f);

    // A text other than a step only puts the step label back.
    entry->StepLabel(5)->SetText("2");
    EXPECT_EQ(entry->StepLabel(5)->Text(), "0");
    EXPECT_FLOAT_EQ(Element(5), 0.3f);
}

// A step that would reach a neighbour is refused and not kept: the point,
// its label, the slopes and the graph stay those of the previous curve.
TEST_F(CorrectionEntry, ARefusedStepKeepsTheCurve) {
    frmCorrectionEntry* entry =
        OpenEntry([](Design& d) { d.correction.CorrectionPairs[3] = 0.299f; });
    ASSERT_EQ(entry->ValueLabel(3)->Text(), "29.9");
    const MovementCorrection settled = Correction();
    const int before = Clears();
    ClickArrow(entry, 3, true);
    ClickArrow(entry, 3, true);
    EXPECT_EQ(Correction(), settled);
    EXPECT_EQ(entry->ValueLabel(3)->Text(), "29.9");
    EXPECT_EQ(Clears(), before);
    ClickArrow(entry, 3, false);
    EXPECT_FLOAT_EQ(Element(3), 0.298f);
    ExpectSlopesFit();
}

TEST_F(CorrectionEntry, ADraggedMarkerMovesItsPoint) {
    frmCorrectionEntry* entry = OpenEntry();
    Drag(entry, 4, 8000, 2500);
    // The pointer's pixel nearest (8000, 2500): within a pixel of 0.6, 0.7.
    EXPECT_NEAR(Element(9), 0.6f, 0.0031f);
    EXPECT_NEAR(Element(10), 0.7f, 0.0031f);
    EXPECT_EQ(entry->Editor().DraggedPoint(), 4);
    EXPECT_FALSE(entry->Editor().Dragging());
    EXPECT_EQ(entry->ValueLabel(9)->Text(), PointLabelText(Element(9)));
    EXPECT_EQ(entry->ValueLabel(10)->Text(), PointLabelText(Element(10)));
    ExpectSlopesFit();
    // The last drawing is of the stored points, marker 4 beside its point.
    const LayoutPoint p = GraphPosition(Element(9), Element(10));
    EXPECT_FLOAT_EQ(DrawnMarkers()[4].x, p.x - 30);
    EXPECT_FLOAT_EQ(DrawnMarkers()[4].y, p.y - 15);

    // A point dragged off the graph is stored there and can be stepped back.
    Drag(entry, 3, 4000, 7000);
    EXPECT_LT(Element(7), 0);
    EXPECT_EQ(entry->ValueLabel(7)->Text(), "0.0");
    const float off = Element(7);
    ClickArrow(entry, 7, true);
    EXPECT_FLOAT_EQ(Element(7), off + 0.001f);
    ExpectSlopesFit();
}

// While a marker is dragged the graph shows the curve as the drop would make
// it; the design changes only at the drop.
TEST_F(CorrectionEntry, TheGraphFollowsTheDrag) {
    frmCorrectionEntry* entry = OpenEntry();
    const MovementCorrection before = Correction();
    const LayoutPoint corner = entry->Editor().Markers()[2];
    const QPoint from = Pixel(entry, corner.x + 45, corner.y + 45);
    const QPoint to = Pixel(entry, 6500, 2000);
    Mouse(entry, QEvent::MouseButtonPress, from, Qt::LeftButton);
    EXPECT_TRUE(entry->Editor().Dragging());
    Mouse(entry, QEvent::MouseMove, to, Qt::LeftButton);
    EXPECT_EQ(Correction(), before);
    // Marker 2 drawn beside the pointer, as the drop there would place it.
    const QPointF pointer = entry->LayoutPosition(QPointF(to));
    EXPECT_NEAR(DrawnMarkers()[2].x, pointer.x() - 30, 0.01);
    EXPECT_NEAR(DrawnMarkers()[2].y, pointer.y() - 15, 0.01);
    // Escape ends the drag without a drop; the graph is that of the points.
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_FALSE(entry->Editor().Dragging());
    EXPECT_EQ(Correction(), before);
    EXPECT_EQ(DrawnMarkers()[2].x, corner.x);
    Mouse(entry, QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_EQ(Correction(), before);
}

// Drops that change nothing: a click on a marker, a drop on a control, and a
// drop that would give a point its neighbour's current; the graph ends as
// that of the stored points.
TEST_F(CorrectionEntry, DropsThatChangeNothing) {
    frmCorrectionEntry* entry = OpenEntry();
    // 800 pixels across: x 7500 is pixel 500 exactly.
    ASSERT_EQ(entry->Picture()->width(), 800);
    const MovementCorrection before = Correction();
    const std::vector<std::string> labels = Labels(entry);
    const std::vector<LayoutPoint> markers = DrawnMarkers();

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"a click on marker 3",
         [&] {
             const QPoint at = Pixel(entry, markers[3].x + 45, markers[3].y + 45);
             Mouse(entry, QEvent::MouseButtonPress, at, Qt::LeftButton);
             Mouse(entry, QEvent::MouseButtonRelease, at, Qt::NoButton);
         }},
        {"marker 2 dropped on a button",
         [&] {
             const QRect button = entry->cmdShowTable->geometry();
             Drag(entry, 2, static_cast<float>(entry->LayoutPosition(button.center()).x()),
                  static_cast<float>(entry->LayoutPosition(button.center()).y()));
         }},
        // Point 3's current 0.5 stands at x 7500.
        {"marker 2 dropped on point 3's current", [&] { Drag(entry, 2, 7500, 3000); }},
        {"marker 0, which cannot move", [&] { Drag(entry, 0, 6000, 3000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_FALSE(entry->Editor().Dragging());
        EXPECT_EQ(Correction(), before);
        EXPECT_EQ(Labels(entry), labels);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(DrawnMarkers()[k].x, markers[k].x) << k;
    }
    // The table did not open from the drop on its button.
    EXPECT_EQ(app->Find<frmCorrectionShow>(), nullptr);
}

TEST_F(CorrectionEntry, RestoreToLinearFromAnyCurve) {
    frmCorrectionEntry* entry = OpenEntry();
    ClickArrow(entry, 5, true);
    Drag(entry, 3, 7000, 2000);
    ASSERT_NE(Labels(entry), kLinearLabels);
    Click(entry->cmdRestoreToLinear);
    EXPECT_EQ(Labels(entry), kLinearLabels);
    const float linear[] = {0, 0.15f, 0.3f, 0.5f, 0.7f, 0.85f, 1};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Element(2 * k + 1), linear[k]);
        EXPECT_EQ(Element(2 * k + 2), linear[k]);
    }
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(Correction().CorrectionSlopes[s], 1.0f);
    EXPECT_EQ(DrawnMarkers()[3].x, 7470);
}

// A curve saved under a name without an extension is written as a .COR file,
// which the read dialog lists; a name with its own extension is kept.
TEST_F(CorrectionEntry, ANameWithoutAnExtensionIsSavedAsACorrectionFile) {
    frmCorrectionEntry* entry = OpenEntry();
    const std::string bare = work + "/movement";
    dialogs.saveAnswers.push_back(bare);
    Click(entry->cmdWrite);
    EXPECT_FALSE(std::filesystem::exists(bare));
    ASSERT_TRUE(std::filesystem::exists(bare + ".COR"));
    EXPECT_TRUE(FilterMatches(kCorrectionFileFilter, bare + ".COR"));

    // Again: asked before the .COR file is replaced.
    dialogs.saveAnswers.push_back(bare);
    dialogs.askAnswers.push_back(true);
    Click(entry->cmdWrite);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], ReplaceFileQuestion(bare + ".COR"));

    const std::string own = work + "/movement.txt";
    dialogs.saveAnswers.push_back(own);
    Click(entry->cmdWrite);
    EXPECT_TRUE(std::filesystem::exists(own));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Save and read: the dialogs keep their names while the screen is open, and
// Cancel in either does nothing at all.
TEST_F(CorrectionEntry, SaveAndReadWithTheirDialogs) {
    frmCorrectionEntry* entry = OpenEntry();
    const std::string path = work + "/movement.COR";
    ClickArrow(entry, 9, true);  // point 4 at current 0.701
    dialogs.saveAnswers.push_back(path);
    Click(entry->cmdWrite);
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].title, "Save correction data file");
    EXPECT_EQ(dialogs.saveRequests[0].filter, "Linearity files (*.COR)|*.COR");
    EXPECT_TRUE(dialogs.saveRequests[0].askOverwrite);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, "");
    const std::string written = ReadWholeFile(path);
    EXPECT_EQ(written.rfind("Tavix movement-correction datafile\r\n", 0), 0u);
    // Point 4's line: its current from column 1, its deflection from 15.
    EXPECT_NE(written.find("\r\n.701" + std::string(10, ' ') + ".7\r\n"), std::string::npos)
        << written;
    EXPECT_TRUE(dialogs.messages.empty());

    // Cancel writes nothing, not even to the name chosen last.
    std::filesystem::remove(path);
    dialogs.saveAnswers.push_back(std::nullopt);
    Click(entry->cmdWrite);
    EXPECT_EQ(dialogs.saveRequests.back().fileName, path);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Reading: the curve of the file, through the change rule.
    const std::string curve =
        CorrectionFile("bent.COR", {"Tavix movement-correction datafile", "2024-01-01", "", "7",
                                    " X:            Y:", "0             0", ".1            .2",
                                    ".3            .4", ".5            .6", ".7            .75",
                                    ".85           .9", "1             1"});
    Click(entry->cmdRestoreToLinear);
    dialogs.openAnswers.push_back(curve);
    Click(entry->cmdReadDataFile);
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].title, "Read correction data file");
    EXPECT_EQ(dialogs.openRequests[0].filter, "Linearity files (*.COR)|*.COR");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FLOAT_EQ(Element(3), 0.1f);
    EXPECT_FLOAT_EQ(Element(4), 0.2f);
    EXPECT_FLOAT_EQ(Element(10), 0.75f);
    EXPECT_EQ(entry->ValueLabel(4)->Text(), "20.");
    EXPECT_EQ(entry->ValueLabel(10)->Text(), "75.");
    ExpectSlopesFit();

    // Cancel leaves the curve as it is (it is not made linear) and reads
    // nothing again.
    const MovementCorrection read = Correction();
    dialogs.openAnswers.push_back(std::nullopt);
    Click(entry->cmdReadDataFile);
    EXPECT_EQ(dialogs.openRequests.back().fileName, curve);
    EXPECT_EQ(Correction(), read);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The date line of a saved curve is the date and time of saving as the
// user's regional settings write them, as the printouts' footers are.
TEST_F(CorrectionEntry, ASavedCurveIsDatedInTheRegionalForm) {
    frmCorrectionEntry* entry = OpenEntry();
    const std::string path = work + "/dated.COR";
    dialogs.saveAnswers.push_back(path);
    const std::string before = RegionalDateTimeNow();
    Click(entry->cmdWrite);
    const std::string after = RegionalDateTimeNow();
    const std::string written = ReadWholeFile(path);
    const std::size_t first = written.find("\r\n") + 2;
    const std::string dateLine = written.substr(first, written.find("\r\n", first) - first);
    EXPECT_TRUE(dateLine == before || dateLine == after) << dateLine << " / " << before;
    // And it reads back.
    dialogs.openAnswers.push_back(path);
    Click(entry->cmdReadDataFile);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A file that cannot be read, or written, says so and changes nothing.
TEST_F(CorrectionEntry, FailedFilesSaySoAndChangeNothing) {
    frmCorrectionEntry* entry = OpenEntry();
    ClickArrow(entry, 6, true);
    const MovementCorrection before = Correction();
    const std::vector<std::string> labels = Labels(entry);
    const std::string lowerCase =
        CorrectionFile("lower.COR", {"tavix movement-correction datafile", "x", "7", "h", "0 0",
                                     ".1 .1", ".3 .3", ".5 .5", ".7 .7", ".85 .85", "1 1"});
    const std::string short_ =
        CorrectionFile("short.COR", {"Tavix movement-correction datafile", "x", "7", "h", "0 0",
                                     ".1 .1", ".3 .3", ".5 .5", ".7 .7", ".85 .85"});
    for (const std::string& file : {lowerCase, short_, work + "/missing.COR"}) {
        SCOPED_TRACE(file);
        dialogs.openAnswers.push_back(file);
        dialogs.messages.clear();
        Click(entry->cmdReadDataFile);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].rfind(kCorrectionReadFailure, 0), 0u) << dialogs.messages[0];
        EXPECT_EQ(Correction(), before);
        EXPECT_EQ(Labels(entry), labels);
    }

    dialogs.messages.clear();
    dialogs.saveAnswers.push_back(work + "/no/such/folder/curve.COR");
    Click(entry->cmdWrite);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind(kCorrectionWriteFailure, 0), 0u) << dialogs.messages[0];
    EXPECT_EQ(Correction(), before);
}

TEST_F(CorrectionEntry, TheWaysBackKeepThePoints) {
    // "Return to Plate design" and the close box alike: the points stay, the
    // screen underneath is still there, its "when closed" step runs.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Return to Plate design");
        frmCorrectionEntry* entry = OpenEntry();
        ClickArrow(entry, 4, true);
        if (closeBox) {
            EXPECT_TRUE(entry->close());
        } else {
            Click(entry->cmdExitNo);
        }
        Settle();
        EXPECT_EQ(app->Find<frmCorrectionEntry>(), nullptr);
        EXPECT_EQ(closed_, 1);
        EXPECT_FLOAT_EQ(Element(4), 0.151f);
        ExpectSlopesFit();
        EXPECT_EQ(app->Find<frmPreview>(), preview_);
        EXPECT_TRUE(preview_->isVisible());
        EXPECT_EQ(quits, 0);
        preview_->Unload();
        Settle();
    }
}

}  // namespace
}  // namespace tavix::screens_test
