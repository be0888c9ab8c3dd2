// What the VSWR and S-meter set-up screens share: a choice of a few options
// (VSWR steps, S-meter types), each choice generating the working scale's
// table into the design and drawing the tabulated scales on the screen
// itself; a linearity exponent box whose edit clears the choice until one is
// made again; Accept and Ignore. The screens differ only in their table
// (GeneratorScreenPlan) and their generator (Generate).
//
// The face is drawn by the set-up drawing routine (DrawSetupPreview for the
// generator screens) at every choice and at every new size alike.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "shell/face_view.h"
#include "special/setup_screen.h"

namespace tavix {

struct GeneratorScreenPlan {
    QString name;     // the screen's object name
    QString caption;  // the window title
    QString heading;
    float headingWidth = 0;
    QString choiceFrame;  // the frame's caption
    std::vector<QString> choices;
    std::string exponentText;  // what the exponent box opens on
    QString ignoreCaption;
    // A choice opens the set-up preview after the drawing.
    bool previewAfterChoice = false;
};

class GeneratorSetupScreen : public SetupScreen {
    Q_OBJECT
  public:
    ~GeneratorSetupScreen() override;

    void Form_Load() override;

    void txtLinearityExponent_Change();
    void cmdAccept_Click();
    void cmdIgnore_Click();

    // The choice last made, 1 to the number of choices; 0 before the first.
    int Chosen() const { return chosen_; }

    Label* Label2 = nullptr;
    Label* lblWorking = nullptr;
    Frame* fraScaletype = nullptr;
    Label* lblLinearityExponent = nullptr;
    TextBox* txtLinearityExponent = nullptr;
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdIgnore = nullptr;

  protected:
    GeneratorSetupScreen(App& app, const GeneratorScreenPlan& plan);

    // The option button of choice k (1 to the number of choices).
    OptionButton* Choice(int k) const;
    // Generates the working scale's table for choice k, with the exponent
    // box's text.
    virtual void Generate(int choice, const std::string& exponent) = 0;

  private:
    // A choice made: the table into the design, the drawing, the preview.
    void Choose(int choice);

    std::unique_ptr<FaceView> face_;
    std::vector<OptionButton*> choices_;
    bool previewAfterChoice_ = false;
    int chosen_ = 0;
};

}  // namespace tavix
