#include "screens/scales/frm_select_tics.h"

#include <QScrollBar>

#include <string>

#include "model/design_file.h"
#include "platform/screen_palette.h"
#include "preview/core/preview_rules.h"
#include "render/profiles.h"
#include "screens/scales/frm_scales.h"
#include "shell/app.h"
#include "shell/design_screen.h"

namespace tavix {

namespace {

// The list and its column titles share one fixed-pitch font, so that the
// titles stand over their columns.
const QString kFixedPitch = QStringLiteral("Courier New");

// The largest face this screen draws is a square plate: 6400 units down and
// 6400 times the aspect ratio across (the largest the preview allows), its
// outline 32 units outside it, around the centre the scale screen set. The
// list, with its titles and notes, stands right of it and the edit row below
// it, with room to spare at every window size.
constexpr float kListLeft = 7200;
constexpr float kEditRowTop = 7700;
static_assert(kListLeft > kDesignFaceCenterX + 3200 * kMaxAspectRatio + 32 + 50);
static_assert(kEditRowTop > kDesignFaceCenterY + 3200 + 32 + 50);

}  // namespace

frmSelectTics::frmSelectTics(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmSelectTics"));
    SetCaption(QStringLiteral("Tavix - Select tics"));
    SetBackground(kScreenBackground);
    SetControlFont(this, ScreenFont::Sh(0.0008f, kArial, true));
    face_ = std::make_unique<FaceView>(*this, app_, TicmarkSelectionProfile());

    const ScreenFont fixed = ScreenFont::Sh(0.0008f, kFixedPitch);
    SetLook({.font = ScreenFont::Sh(0.0008f, kArial, true)});
    SetLook<CommandButton>({.back = kToolButtonColor});

    lblHeading = Add<Label>(
        "lblHeading", "Ticmark and label selection", {15, 500, 11900, 600},
        {.font = ScreenFont::Sh(0.002f, kArial, true), .fore = kBlue, .align = Qt::AlignCenter});
    // The list is wide enough for its rows, labels of eight characters
    // included. Its column titles stand over its columns (scale, row, the
    // two flags and the label from the 1st, 13th, 22nd, 31st and 40th
    // character), indented as far as the list's text is; the lower line ends
    // where the list begins.
    Label0 = Add<Label>("Label0", "Scale       Tic      Print    Print",
                        {kListLeft, 2120, 4600, 240}, {.font = fixed});
    Label1 = Add<Label>("Label1", "   #:       #:       tic:     label:   Label:",
                        {kListLeft, 2360, 4600, 240}, {.font = fixed});
    lstTicsData = Add<ListBox>("lstTicsData", "", {kListLeft, 2600, 4600, 4100}, {.font = fixed});
    const int textLeft = lstTicsData->TextLeft();
    for (Label* title : {Label0, Label1}) {
        title->setWordWrap(false);
        title->setIndent(textLeft);
    }
    Label2 =
        Add<Label>("Label2", "Click on a line of data to edit it. ", {kListLeft, 6700, 3000, 500});
    Label4 = Add<Label>("Label4", "To enter these choices click on 'Accept'",
                        {kListLeft, 7000, 3000, 500});
    Label4->setEnabled(false);

    // The edit row's labels stand level with the option buttons beside them,
    // each row of choices in its frame, the lower one ending where Accept
    // begins and both left of the list's notes.
    SetLook<Label>({.align = Qt::AlignLeft | Qt::AlignVCenter});
    lblData1 = Add<Label>("lblData1", " Scale #:", {1500, kEditRowTop, 1400, 300});
    lblData2 = Add<Label>("lblData2", " Ticmark #:", {2900, kEditRowTop, 1300, 300});
    lblData3 = Add<Label>("lblData3", " Print:", {4200, kEditRowTop, 600, 300});
    fraTics = Add<Frame>("fraTics", "", {4800, kEditRowTop, 1400, 300}, {.border = false});
    optTicYes = Add<OptionButton>(fraTics, "optTicYes", "Yes", {0, 0, 700, 300});
    optTicNo = Add<OptionButton>(fraTics, "optTicNo", "No", {700, 0, 700, 300});
    lblData4 = Add<Label>("lblData4", " Label:", {2900, kEditRowTop + 400, 1300, 300});
    lblData5 = Add<Label>("lblData5", " Print:", {4200, kEditRowTop + 400, 600, 300});
    fraLabels =
        Add<Frame>("fraLabels", "", {4800, kEditRowTop + 400, 1400, 300}, {.border = false});
    optLabelYes = Add<OptionButton>(fraLabels, "optLabelYes", "Yes", {0, 0, 700, 300});
    optLabelNo = Add<OptionButton>(fraLabels, "optLabelNo", "No", {700, 0, 700, 300});
    optTicYes->SetValue(true);
    optLabelYes->SetValue(true);
    cmdAccept = Add<CommandButton>("cmdAccept", "Accept", {2900, kEditRowTop + 700, 3000, 300});
    cmdExit =
        Add<CommandButton>("cmdExit", "Return to Scale Design page", {kListLeft, 7600, 2400, 300});
    ShowEditRow(false);
    optLabelYes->hide();
    optLabelNo->hide();
    cmdAccept->hide();

    lstTicsData->SetClickHandler([this] { lstTicsData_Click(); });
    optTicYes->SetClickHandler([this] { optTicYes_Click(); });
    optTicNo->SetClickHandler([this] { optTicNo_Click(); });
    optLabelYes->SetClickHandler([this] { optLabelYes_Click(); });
    optLabelNo->SetClickHandler([this] { optLabelNo_Click(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
    // Closing the window returns to the scale design screen: the program
    // never runs on without a window.
    SetUserCloseHandler([this] {
        cmdExit_Click();
        return true;
    });
}

frmSelectTics::~frmSelectTics() = default;

void frmSelectTics::Form_Load() {
    TakeStyleCopies(app_.design(), face_->RenderState());
    BuildTicList();
    DrawPlateAndScales();
}

void frmSelectTics::DrawPlateAndScales() {
    face_->Redraw();
}

void frmSelectTics::ShowEditRow(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblData1, lblData2, lblData3, lblData4,
                                                      lblData5, fraTics, fraLabels}) {
        w->setVisible(shown);
    }
}

void frmSelectTics::BuildTicList() {
    // The list keeps the rows in view that it showed.
    const int scrolled = lstTicsData->verticalScrollBar()->value();
    TicList list = tavix::BuildTicList(app_.design());
    lstTicsData->Clear();
    lstTicsData->AddItems(list.rows);
    refs_ = std::move(list.refs);
    lstTicsData->verticalScrollBar()->setValue(scrolled);
}

void frmSelectTics::lstTicsData_Click() {
    const int index = lstTicsData->ListIndex();
    if (index < 0 || index >= static_cast<int>(refs_.size())) return;
    edited_ = refs_[static_cast<std::size_t>(index)];
    ShowEditRow(true);
    lblData1->SetText(" Scale #: " + std::to_string(edited_.scale));
    lblData2->SetText(" Ticmark #: " + std::to_string(edited_.row));
    lblData3->SetText(" Print: ");
    // The edit row shows what the design holds for the row, a choice made
    // since the list was last built included.
    const TicRowChoice choice = ChoiceOf(app_.design(), edited_);
    (choice.ticShown ? optTicYes : optTicNo)->SetValue(true);
    lblData5->SetText(" Print: ");
    (choice.labelShown ? optLabelYes : optLabelNo)->SetValue(true);
    const bool labelled = !choice.label.empty();
    if (labelled) lblData4->SetText(" Label: " + choice.label);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblData4, lblData5, optLabelYes, optLabelNo}) {
        w->setVisible(labelled);
    }
}

void frmSelectTics::Choice() {
    cmdAccept->show();
    Label4->setEnabled(true);
}

void frmSelectTics::optTicYes_Click() {
    SetTicShown(app_.design(), edited_, true);
    Choice();
}

void frmSelectTics::optTicNo_Click() {
    SetTicShown(app_.design(), edited_, false);
    Choice();
}

void frmSelectTics::optLabelYes_Click() {
    SetLabelShown(app_.design(), edited_, true);
    Choice();
}

void frmSelectTics::optLabelNo_Click() {
    SetLabelShown(app_.design(), edited_, false);
    Choice();
}

void frmSelectTics::cmdAccept_Click() {
    BuildTicList();
    ShowEditRow(false);
    Label4->setEnabled(false);
    cmdAccept->hide();
    DrawPlateAndScales();
}

void frmSelectTics::cmdExit_Click() {
    RebuildDeletedLists(app_.design());
    app_.Show<frmScales>();
    Unload();
}

}  // namespace tavix
