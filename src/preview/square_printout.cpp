/*
 * Prints the calibration test square on the program's printer and builds the text that says where
 * it goes. The print dialog is shown only when no printer was chosen yet or the chosen one writes
 * to a file. The square is drawn through a QtPrinterPage, and App is told whether the printout
 * succeeded.
 */
#include "preview/square_printout.h"

#include <QPrinter>

#include "platform/dialogs.h"
#include "platform/qt_printer_page.h"
#include "preview/core/test_square.h"
#include "shell/app.h"

namespace tavix {

bool AskWhereToPrintSquare(const QPrinter& printer, bool printerChosen) {
    return !printerChosen || PrintsToFile(printer);
}

std::string SquareDestinationText(bool printerChosen, bool toFile, const std::string& destination,
                                  bool printed) {
    if (printed) return "The test square went to " + destination + ".";
    // A file printer with no earlier printout has no destination to name.
    if (!printerChosen || (toFile && destination.empty())) {
        return "You will be asked where to print the test square.";
    }
    if (toFile) {
        return "You will be asked where to print the test square. The last printout went to " +
               destination + ".";
    }
    return "The test square will go to " + destination + ".";
}

std::string SquareDestinationText(App& app) {
    const QPrinter& printer = app.printer();
    const bool toFile = PrintsToFile(printer);
    // For a file printer, the text names the last printout rather than the printer's current
    // destination.
    return SquareDestinationText(app.PrinterChosen(), toFile,
                                 toFile ? app.LastPrintout() : PrinterDestination(printer), false);
}

SquarePrintout PrintSquare(App& app) {
    SquarePrintout printout;
    // A cancelled dialog returns printed = false with the current text, and shows no message.
    if (AskWhereToPrintSquare(app.printer(), app.PrinterChosen()) && !app.ChoosePrinter()) {
        printout.destination = SquareDestinationText(app);
        return printout;
    }
    QPrinter& printer = app.printer();
    TestSquareResult result;
    {
        QtPrinterPage page(printer, app.PrintJobName("test square"));
        result = PrintTestSquare(page, app.State().calibration, app.design().Messages);
    }
    app.PrintoutEnded(result.ok);
    if (!result.ok) {
        // The warning sound has no player on this platform; the beep and the
        // message say it all.
        if (result.beep) app.dialogs().Beep();
        if (!result.message.empty()) app.dialogs().Message(result.message);
        printout.destination = SquareDestinationText(app);
        return printout;
    }
    printout.printed = true;
    printout.destination =
        SquareDestinationText(true, PrintsToFile(printer), PrinterDestination(printer), true);
    return printout;
}

}  // namespace tavix
