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
//  - wizard: plate with cut marks, holes, and scale 1 alone;
//  - design summary: a small face on the printed page, a record rather than
//    a true-size print (through a PageSurface).
#pragma once

#include <cstdint>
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
// The design summary's small face: a light grey plate, the holes and crosses
// as printed, highlight bands with corrected ends stroke by stroke, ticmarks
// and labels at the corrected table positions (DeflectionStart and
// DeflectionStop left out, inner rows at the ends without a mark), labels
// only when horizontal, centred on their anchors in the page's own font,
// texts in the face's font; whole page units held inside the page's margins.
// No picture, titles, mirror or pointer.
const RenderProfile& SummaryFaceProfile();

// Where the summary's face stands on its 11500 x 15200 page, and the margins
// its lines are held inside.
inline constexpr float kSummaryFaceCentreX = 8000.0f;
inline constexpr float kSummaryFaceCentreY = 3000.0f;
inline constexpr PageClamp kSummaryPageClamp{300.0f, 300.0f, 11200.0f, 14900.0f};

// ---- Rules the profiles name --------------------------------------------------

// Text and graphic screens: the scale screen's label rule on whole layout
// units; the anchor is rounded, then under "B" the shifted position is
// rounded again. A position beyond the 16-bit range is held at its bound,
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

// Design summary: the label centred on its anchor by half its measured width
// and height, on whole units (rounded down); no label font record.
LabelRuleResult CentredLabelRule(const LabelRuleInput& in);
// Design summary: pen widths in printer dots. A ticmark is its width times 3
// (a tabulated scale's width first held between 1 and 20), the arc its
// width plus a half times 2.4, each rounded to the nearest, halves to even.
int SummaryTicPenWidth(float width, bool tabulated);
int SummaryArcPenWidth(float arcWidth);
// Design summary: the labels' and texts' base size in points, FontSize x
// 0.65, halved again for the Quadrant plate style.
float SummaryBaseFontSize(float fontSize, std::int16_t plateStyle);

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

// The design summary's small face, on a surface whose units are the
// summary's page units (PageSurface over an 11500 x 15200 page). It sets, in
// the context, the drawing scale (1600 / the plate's longer side: that side
// spans 3200 units), the base font size and label spacing copies, and the
// texts (the design's own, 1 to NumberOfTexts); give it a view state, screen
// state and text copy of its own, so that the screen that shows the face
// keeps its own.
RenderResult DrawSummaryFace(Surface& surface, RenderContext& context);

}  // namespace tavix
