/*
 * Builds the write screen's explanation labels and four command buttons, and routes each button's
 * click to its handler. The two print handlers share one flow: the print dialog picks the printer,
 * a QtPrinterPage wraps it under a job name, the core printout runs, PrintoutEnded hears whether
 * it succeeded, and a failure beeps when its result asks for it and then shows its message. The
 * file handler asks for a base name and asks one question about any numbered deflection files that
 * already exist. It then writes the files and reports which ones were written. The return button
 * unloads the screen.
 */
#include "output/frm_write.h"

#include <QPrinter>

#include <optional>
#include <string>
#include <vector>

#include "output/core/deflection_files.h"
#include "output/core/deflection_printout.h"
#include "output/core/design_summary.h"
#include "output/write_outputs.h"
#include "platform/dialogs.h"
#include "platform/qt_printer_page.h"
#include "platform/screen_palette.h"
#include "shell/app.h"
#include "shell/design_screen.h"

namespace tavix {

frmWrite::frmWrite(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmWrite"));
    SetBackground(kScreenBackground);
    SetControlFont(this, ScreenFont::Sh(0.0008f, kArial));

    SetLook({.font = ScreenFont::Sh(0.0008f, kArial)});
    SetLook<CommandButton>(
        {.font = ScreenFont::Sh(0.0008f, kArial, true), .back = kToolButtonColor});

    lblHeading = Add<Label>(
        "lblHeading", "Write", {15, 400, 11900, 600},
        {.font = ScreenFont::Sh(0.002f, kArial), .fore = kBlue, .align = Qt::AlignCenter});
    // The explanations: white boxes with a single border.
    SetLook<Label>({.back = kWhite, .border = true});
    Label1 = Add<Label>(
        "Label1",
        "Click on the 'Send design summary\" button to send an easily-read summary of the design "
        "to the printer.  The various design figures along with a simple approximation of the "
        "appearance of the design can then be saved for reference.",
        {4000, 1600, 4000, 1000});
    cmdSendDesignSummaryToPrinter =
        Add<CommandButton>("cmdSendDesignSummaryToPrinter", "Send design summary to the printer",
                           {4000, 2600, 4000, 300});
    Label2 = Add<Label>("Label2",
                        "Click on \"Send deflection data to printer\" to send the ticmark "
                        "deflection data to the printer.",
                        {4000, 3100, 4000, 600});
    cmdSendDeflectionToPrinter =
        Add<CommandButton>("cmdSendDeflectionToPrinter", "Send deflection data to the printer",
                           {4000, 3700, 4000, 300});
    Label4 = Add<Label>("Label4",
                        "Click on \"Send deflection data to file\" to send the ticmark deflection "
                        "data to a file.",
                        {4000, 4200, 4000, 600});
    cmdSendDeflectionToFile = Add<CommandButton>(
        "cmdSendDeflectionToFile", "Send deflection data to a file", {4000, 4800, 4000, 300});
    cmdExit = Add<CommandButton>("cmdExit", "Return to Preview page", {4000, 5800, 4000, 300});

    cmdSendDesignSummaryToPrinter->SetClickHandler(
        [this] { cmdSendDesignSummaryToPrinter_Click(); });
    cmdSendDeflectionToPrinter->SetClickHandler([this] { cmdSendDeflectionToPrinter_Click(); });
    cmdSendDeflectionToFile->SetClickHandler([this] { cmdSendDeflectionToFile_Click(); });
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
}

void frmWrite::Form_Load() {
    // The caption names the design path as it stands when the screen loads.
    SetCaption(DesignScreenCaption("Write file", app_.app().DesignPath));
}

void frmWrite::cmdSendDesignSummaryToPrinter_Click() {
    // A cancelled dialog ends here, quietly: nothing is printed.
    if (!app_.dialogs().ChoosePrinter(app_.printer())) return;
    // The page exists only for this call, and the job name tells this print from the deflection
    // table.
    QtPrinterPage page(app_.printer(), app_.PrintJobName("design summary"));
    // Takes the whole program state, into which the summary may write its counts and repaired font
    // sizes; the deflection printout below takes only the design and the app settings.
    const SummaryResult result = PrintDesignSummary(page, app_.State(), SummaryDateTime());
    // Reported before any beep or message, whether the print succeeded or not.
    app_.PrintoutEnded(result.ok);
    if (result.ok) return;
    // The message carries kSummaryFailureMessage and the line naming the file or printer that
    // failed.
    if (result.beep) app_.dialogs().Beep();
    app_.dialogs().Message(result.message);
}

void frmWrite::cmdSendDeflectionToPrinter_Click() {
    if (!app_.dialogs().ChoosePrinter(app_.printer())) return;
    QtPrinterPage page(app_.printer(), app_.PrintJobName("deflection table"));
    // The same flow as the summary, with its own job name and the deflection printout in place of
    // the summary.
    const PrintoutResult result = PrintDeflectionData(page, app_.design(), app_.app());
    app_.PrintoutEnded(result.ok);
    if (result.ok) return;
    if (result.beep) app_.dialogs().Beep();
    app_.dialogs().Message(result.message);
}

void frmWrite::cmdSendDeflectionToFile_Click() {
    const Design& design = app_.design();
    // The dialog does not ask about the name typed: that name is never
    // written itself, the numbered files are, and they are asked about below.
    const std::optional<std::string> chosen =
        app_.dialogs().SaveFile({kDeflectionFileTitle, kDeflectionFileFilter,
                                 DeflectionPresetName(app_.app().DesignPath), false});
    // A cancelled dialog writes nothing.
    if (!chosen || chosen->empty()) return;
    // Lists the numbered files that this name and design would produce and that exist already; an
    // empty list skips the question.
    const std::vector<std::string> existing = ExistingDeflectionFiles(*chosen, design);
    // One question covers all of them; declining writes none.
    if (!existing.empty() && !app_.dialogs().Ask(ReplaceDeflectionFilesQuestion(existing))) return;
    const DeflectionFilesResult result = WriteDeflectionFiles(design, *chosen);
    if (result.ok) {
        // The files carry the scale numbers after the name typed: say which.
        app_.dialogs().Message(DeflectionFilesWrittenMessage(result.written));
        return;
    }
    if (result.beep) app_.dialogs().Beep();
    app_.dialogs().Message(result.message);
}

void frmWrite::cmdExit_Click() {
    // Closes the screen, leaving the preview screen it was shown over.
    Unload();
}

}  // namespace tavix
