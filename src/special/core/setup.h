// The special-scale menu and the set-up protocol, as far as they are not
// widgets: which tables a set-up screen can hold, what "Revert standard scale"
// does, the working-scale caption and the too-long check the menu makes
// before it opens a screen.
//
// The menu's opening saves the design silently with SaveDesign(design, app,
// app.DesignPath) (nothing is written when the path is empty); its close box
// acts as its "Return to Scale Design".
//
// The protocol every set-up screen follows, with the model's functions:
//  - opening: WriteBackup(design, undo) (model/design_file.h) before the
//    screen first changes the design; show its message when it fails and go
//    on. The UndoPoint is the screen's undo, whether or not the file was
//    written. Then the screen's own opening (LoadDecibelFields and
//    GenerateDecibelTable, OpenArbitraryScale, OpenOhmmeterScale, OpenLogScale).
//  - Accept: MarkSpecialScale(design, scale) (model/design.h) on the dB,
//    VSWR and S-meter screens; AcceptArbitraryTable, StoreOhmList and
//    StoreLogChoices mark the scale themselves. Then back to the scale
//    screen.
//  - Ignore, and the close box of a set-up screen: undo.Restore(design);
//    then back to the scale screen.
//  - Preview: the screen's own step (GenerateDecibelTable,
//    PreviewArbitraryTable, StoreOhmList, StoreLogChoices), then the set-up
//    preview drawing with AppState.GeneratorScale = WorkingScale.
#pragma once

#include <optional>
#include <string>

#include "model/design.h"

namespace tavix {

// The six set-up screens of the special-scale menu.
enum class SpecialScreen { kDecibel, kSmeter, kVswr, kOhmmeter, kArbitrary, kLog };

// The last row index a screen's rows can show: 30 on the arbitrary screen
// (31 typed rows), 29 on the ohmmeter screen (its list holds 30 rows), 33 on
// the log screen (34 rows). The generators that write their whole table
// (decibel, VSWR, S-meter) have no such limit: they return kLastRow.
int ScreenLastRow(SpecialScreen screen);

// Whether a screen takes the stored table of `scale` into its rows: the
// arbitrary, ohmmeter and log screens take the table of a tabulated scale.
// A computed scale's rows still held in memory (left there when the scale
// was reverted) are no longer its table: the ohmmeter and log screens take
// them only when their rows hold them whole, and the arbitrary screen never.
// The dB, VSWR and S-meter screens write their whole table afresh (false).
bool ScreenHoldsStoredTable(const Design& design, int scale, SpecialScreen screen);

// The menu's check before it opens a screen that takes a tabulated scale's
// table into its rows (the arbitrary and ohmmeter screens load it, the log
// screen lists it and stores its rows' choices back on Preview and Accept).
// When the table has more rows than the screen holds, the screen must not
// open (its rows would cut the table or run past their end): the menu shows
// the message returned and the design stays as it is. A computed scale is
// never refused: the rows it holds in memory are not its table, and a screen
// that cannot hold them whole leaves them out (ScreenHoldsStoredTable).
// Nothing is returned when the screen may open.
std::optional<std::string> TableTooLongMessage(const Design& design, int scale,
                                               SpecialScreen screen);

// "Revert standard scale": the scale's colour becomes its absolute value, so
// it is drawn and saved as a computed scale again; its tabulated rows and
// last row index stay in memory as they are. A scale number outside 0..12
// changes nothing.
void RevertToStandardScale(Design& design, int scale);

// The caption of every set-up screen's lblWorking: "Working with scale # 3".
std::string WorkingScaleCaption(int scale);

// Where the screens' row controls stand in the 12000 by 9000 layout.
struct LayoutPlace {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    bool operator==(const LayoutPlace&) const = default;
};

}  // namespace tavix
