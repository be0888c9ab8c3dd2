/*
 * Sets up the shared generator screen with the four S-meter types. Generate turns a chosen type
 * and the exponent text into the working scale's table in the design.
 */
#include "special/frm_setup_smeter.h"

#include "shell/app.h"

namespace tavix {

frmSetupSmeter::frmSetupSmeter(App& app)
    : GeneratorSetupScreen(app, {.name = "frmSetupSmeter",
                                 .caption = "Tavix - Setup S-meter",
                                 .heading = "S-meter setup",
                                 .headingWidth = 2500,
                                 .choiceFrame = "Scale type",
                                 // The choices in the order of SmeterType.
                                 .choices = {"S 0-9", "S 0-9, +40", "S 0-9, +50", "S 0-9, +60"},
                                 .exponentText = SmeterFields{}.exponent.text,
                                 .ignoreCaption = "Ignore; return to Scale Design",
                                 .previewAfterChoice = true}) {
    // Choices are numbered from 1, the same numbers Generate receives.
    Option1 = Choice(1);
    Option2 = Choice(2);
    Option3 = Choice(3);
    Option4 = Choice(4);
}

frmSetupSmeter::~frmSetupSmeter() = default;

void frmSetupSmeter::Form_Load() {
    GeneratorSetupScreen::Form_Load();
    // Runs after the base load, recording the working scale's number, narrowed to 16 bits, as the
    // generator's scale.
    app_.app().GeneratorScale = static_cast<std::int16_t>(WorkingScale());
}

void frmSetupSmeter::Generate(int choice, const std::string& exponent) {
    fields_.exponent.text = exponent;
    // The choice number is cast straight to SmeterType: choice 2 gives the type for "S 0-9, +40".
    GenerateSmeterTable(app_.design(), WorkingScale(), static_cast<SmeterType>(choice), fields_);
}

}  // namespace tavix
