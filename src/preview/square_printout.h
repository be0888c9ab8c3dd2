// The calibration screen's test square on the program's printer: where it
// goes, asking for it when the last choice could overwrite a printout, and
// telling the user how it went.
#pragma once

#include <string>

class QPrinter;

namespace tavix {

class App;

// Whether the print dialog is shown before the square is printed: when no
// printer has been chosen yet in this run, or when the chosen one writes to
// a file, which may hold the user's printed face. A real printer chosen
// earlier prints the square at once.
bool AskWhereToPrintSquare(const QPrinter& printer, bool printerChosen);

// What the calibration screen says about where the square goes, from
// whether a printer was chosen, whether it writes to a file, where it prints
// (PrinterDestination) and whether a square was just printed there. For a
// printer that writes to a file and no square printed, `destination` is
// where the last printout went (App::LastPrintout), and "" names none.
std::string SquareDestinationText(bool printerChosen, bool toFile, const std::string& destination,
                                  bool printed);
// The same for the program's printer, before a square is printed.
std::string SquareDestinationText(App& app);

struct SquarePrintout {
    bool printed = false;     // the square went to the printer
    std::string destination;  // what the screen says now about where it goes
};

// Prints the test square with the current factors on the program's printer,
// first asking where with the print dialog (preset to the last choice) when
// AskWhereToPrintSquare says so; a cancelled dialog prints nothing and says
// nothing. A failure beeps and shows the printer message; the printer stays
// ready for the next print.
SquarePrintout PrintSquare(App& app);

}  // namespace tavix
