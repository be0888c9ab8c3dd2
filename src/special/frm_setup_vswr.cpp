/*
 * Sets up the shared generator screen with three VSWR step sizes. A choice number from 1 to 3 maps
 * through kSteps to a step, both for StepSize and for generating the working scale's table.
 */
#include "special/frm_setup_vswr.h"

#include "shell/app.h"

namespace tavix {

namespace {

// The steps in the order of the choices.
constexpr VswrStep kSteps[] = {VswrStep::k02, VswrStep::k05, VswrStep::k10};

}  // namespace

frmSetupVSWR::frmSetupVSWR(App& app)
    : GeneratorSetupScreen(app, {.name = "frmSetupVSWR",
                                 .caption = "Tavix - Setup VSWR",
                                 .heading = "VSWR entry",
                                 .headingWidth = 2000,
                                 .choiceFrame = "Scale stepsize",
                                 .choices = {"0.2", "0.5", "1.0"},
                                 .exponentText = VswrFields{}.exponent.text,
                                 .ignoreCaption = "Ignore;  return to Scale Design"}) {
    Option1 = Choice(1);
    Option2 = Choice(2);
    Option3 = Choice(3);
}

frmSetupVSWR::~frmSetupVSWR() = default;

std::optional<VswrStep> frmSetupVSWR::StepSize() const {
    // Chosen() is 0 until a step is chosen.
    if (Chosen() == 0) return std::nullopt;
    // Choice 2 reads kSteps[1], VswrStep::k05.
    return kSteps[Chosen() - 1];
}

void frmSetupVSWR::Generate(int choice, const std::string& exponent) {
    fields_.exponent.text = exponent;
    // Uses the same 1-based mapping as StepSize, so choice 3 generates with VswrStep::k10.
    GenerateVswrTable(app_.design(), WorkingScale(), kSteps[choice - 1], fields_);
}

}  // namespace tavix
