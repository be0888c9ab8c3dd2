// The dB set-up screen: a decibel (vu) scale from a full-scale value down,
// one ticmark per decibel, with an optional unlabelled ticmark at zero
// deflection, and each row's print and major choices. The table is
// generated into the design when the screen opens, on Enter and on Preview.
#pragma once

#include "platform/controls.h"
#include "special/core/decibel.h"
#include "special/setup_screen.h"
#include "special/setup_table.h"

namespace tavix {

class frmSetupdB : public SetupScreen, public SetupRows<kDecibelLastRow + 1> {
    Q_OBJECT
  public:
    explicit frmSetupdB(App& app);

    void Form_Load() override;

    // Reads every box and option, writes the working scale's table and shows it.
    void GenerateDecibelTable();
    void cmdEnter_Click();
    void cmdPreview_Click();
    void cmdAccept_Click();
    void cmdIgnore_Click();

    static constexpr int kRows = kDecibelLastRow + 1;

    Label* Label2 = nullptr;
    Label* lblWorking = nullptr;
    Label* lblFullScaledB = nullptr;
    TextBox* txtFullScaledB = nullptr;
    Label* lblNrOfTicmarks = nullptr;
    TextBox* txtNrOfTicmarks = nullptr;
    Label* lblUnlabelledAtBottom = nullptr;
    Frame* fraUnlabelledAtBottom = nullptr;
    OptionButton* optUnlabelledAtBottomYes = nullptr;
    OptionButton* optUnlabelledAtBottomNo = nullptr;
    Label* lblPrefixPlus = nullptr;
    Frame* fraPrefixPlus = nullptr;
    OptionButton* optY = nullptr;
    OptionButton* optN = nullptr;
    Label* lblLinearityExponent = nullptr;
    TextBox* txtLinearityExponent = nullptr;
    Label* lblFullscaleMultiplier = nullptr;
    TextBox* txtFullscaleMultiplier = nullptr;
    CommandButton* cmdEnter = nullptr;
    CommandButton* cmdPreview = nullptr;
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdIgnore = nullptr;

    // The table, rows 0 to 24 (SetupRows): Tic, DeflectLabel, Value and
    // the print label, print tic and major choices.

  private:
    // The screen's choices and boxes into fields_, and back.
    void ReadFields();
    void ShowFields();

    DecibelFields fields_;
};

}  // namespace tavix
