// The ticmark and label selection screen: every ticmark row of every scale
// in a list, and an edit row that leaves a single ticmark or label out of the
// drawing. A choice is stored in the design at once; Accept shows it in the
// list and the face; Return (and the close box) brings the deleted-mark
// lists up to date and goes back to the scale design screen.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/screen.h"
#include "screens/scales/core/tic_list.h"
#include "shell/face_view.h"

namespace tavix {

class App;

class frmSelectTics : public Screen {
    Q_OBJECT
  public:
    explicit frmSelectTics(App& app);
    ~frmSelectTics() override;

    void Form_Load() override;

    // Fills the list from the design.
    void BuildTicList();
    void lstTicsData_Click();
    void optTicYes_Click();
    void optTicNo_Click();
    void optLabelYes_Click();
    void optLabelNo_Click();
    void cmdAccept_Click();
    // "Return to Scale Design page".
    void cmdExit_Click();

    Label* lblHeading = nullptr;
    Label* Label0 = nullptr;
    Label* Label1 = nullptr;
    ListBox* lstTicsData = nullptr;
    Label* Label2 = nullptr;
    Label* Label4 = nullptr;
    Label* lblData1 = nullptr;
    Label* lblData2 = nullptr;
    Label* lblData3 = nullptr;
    Frame* fraTics = nullptr;
    OptionButton* optTicYes = nullptr;
    OptionButton* optTicNo = nullptr;
    Label* lblData4 = nullptr;
    Label* lblData5 = nullptr;
    Frame* fraLabels = nullptr;
    OptionButton* optLabelYes = nullptr;
    OptionButton* optLabelNo = nullptr;
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdExit = nullptr;

    // The ticmark row the edit row works on.
    TicRowRef EditedRow() const { return edited_; }
    const ScreenRenderState& RenderState() { return face_->RenderState(); }
    int Drawings() const { return face_->Drawings(); }

  private:
    void ShowEditRow(bool shown);
    void Choice();
    void DrawPlateAndScales();

    App& app_;
    std::unique_ptr<FaceView> face_;
    std::vector<TicRowRef> refs_;
    TicRowRef edited_;
};

}  // namespace tavix
