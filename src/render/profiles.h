// The drawings of the screens other than the scale and preview screens, as
// profiles of the one face renderer (DrawDesign), and the named drawing
// routines of the screens that call it with their profile.
//
//  - text and graphic screens: the whole face, labels on whole layout units,
//    the texts counted afresh from the working copy; the text screen adds its
//    colour swatch and text colour check;
//  - highlight screen: the whole face with the swatch of the highlight being
//    edited and the column of highlight colour boxes;
//  - set-up preview (the special-scale screens): the plate and the tabulated
//    tables only, arcs last;
//  - ticmark selection and mirror screens: plate, arcs before ticmarks,
//    labels, and on the mirror screen the mirror band;
//  - wizard: plate with cut marks, holes, and scale 1 alone.
#pragma once

#include <string>

#include "render/profile_formulas.h"
#include "render/renderer.h"

namespace tavix {

// ---- Profiles ---------------------------------------------------------------

const RenderProfile& TextScreenProfile();
const RenderProfile& GraphicScreenProfile();
const RenderProfile& HighlightScreenProfile();
const RenderProfile& SetupPreviewProfile(SetupPreviewHost host);
const RenderProfile& TicmarkSelectionProfile();
const RenderProfile& MirrorScreenProfile();
const RenderProfile& WizardProfile();

// ---- Rules the profiles name --------------------------------------------------

// Text and graphic screens: the scale screen's label rule on whole layout
// units; the anchor is rounded, then under "H" and "B" the shifted position
// is rounded again. A position beyond the 16-bit range is held at its bound,
// off the surface.
LabelRuleResult WholeUnitLabelRule(const LabelRuleInput& in);

// Ticmark selection and mirror screens: computed scales' labels shift with
// the factor 0.002 both ways; tabulated scales' as on the scale screen.
LabelRuleResult SelectionLabelRule(const LabelRuleInput& in);

// Set-up preview: the shift k = z 0.035 sh FontSize / 16 by the text measured
// in the host's own font, the character height of each host, the font's own
// width.
LabelRuleResult SetupPreviewLabelRule(const LabelRuleInput& in);
LabelRuleResult SetupGeneratorLabelRule(const LabelRuleInput& in);

// Wizard: labels shifted by a fixed amount whatever their text, always
// horizontal; the title centred by 0.2 fs plus half its measured width.
LabelRuleResult WizardLabelRule(const LabelRuleInput& in);
TitleRuleResult WizardTitleRule(const TitleRuleInput& in);

// The ticmark selection screen names the stage a failure stopped in:
// "Arc-drawing routine", "Ticmark routine", "Labels routine", or per label
// row "Special scale labels routine; Point #:7" (tabulated) and
// "Standard scale labels routine; Point #:7" (computed).
std::string SelectionStageText(RenderStep step, int scale, int row, bool tabulated);

// ---- The screens' drawing routines --------------------------------------------

// The special-scale set-up drawing. The preview screen's opening sets the
// scale being set up (AppState.GeneratorScale) before it draws; on the VSWR
// and S-meter screens this routine takes it from WorkingScale itself. The
// label spacing and font size are the design's.
RenderResult DrawSetupPreview(Surface& surface, SetupPreviewHost host, RenderContext& context);

// The ticmark selection screen's drawing, at the centre the scale screen left.
RenderResult DrawPlateAndScales(Surface& surface, RenderContext& context);

// The mirror screen's drawing: the face stands at x 3400 and the height the
// last face-drawing screen left.
RenderResult DrawPlateScalesAndMirror(Surface& surface, RenderContext& context);

// The wizard's live drawing, at (6000, 4300), with the design's label spacing
// and font size.
RenderResult DrawPlateAndFirstScale(Surface& surface, RenderContext& context);

}  // namespace tavix
