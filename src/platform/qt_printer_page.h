// The printer page over Qt's QPrinter: a real printer chosen in the print
// dialog, or a PDF file (the road of a user without a printer, who takes the
// file to a print shop). Page units are tied to paper millimetres
// (kPageUnitsPerMm, or twips, or a fixed extent over the printable area), so
// a calibration factor of 1 is true size on any paper and at any printer
// resolution.
#pragma once

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "model/safe_file.h"
#include "platform/fonts.h"
#include "platform/picture_cache.h"
#include "platform/print_queue.h"
#include "render/printer_page.h"

class QPainter;
class QPdfWriter;
class QPrinter;

namespace tavix {

class SpoolFolder;

// Making a printer asks the printing library for the printers (the default
// one first), with the library's own waits, which Qt leaves no way to
// shorten: where the printing system does not answer, the program's thread
// stops for minutes; where the user's lpoptions file is a pipe nothing
// writes to, for ever. Every printer is therefore made under a wait cursor
// (WaitForWorkHere), and on the program's thread: Qt's printing support
// sets up its password prompt, a dialog, on the thread that first makes a
// printer, and the printing library keeps it for that thread alone.

// The printer the print dialog first starts from: the system's default
// printer, at high resolution.
std::unique_ptr<QPrinter> NewPrinter();

// Whether a job that failed to start left `printer` marked as printing with
// no painter on it. Qt then refuses every later job on it and every change
// of its settings (the print dialog's choice of a PDF file included), so such
// a printer must be replaced (PrinterWithSettingsOf).
bool PrinterLeftActive(const QPrinter& printer);

// A new printer with the choices the print dialog makes on `printer`: the
// printer or PDF file, paper, orientation and margins, copies and their
// collation, colour, duplex, page order, document name and full-page mode.
// It is made as NewPrinter makes one, and asks the printing system again.
std::unique_ptr<QPrinter> PrinterWithSettingsOf(const QPrinter& printer);

// Whether the printer writes its pages into a file: a PDF, or a printer set
// to print to a file.
bool PrintsToFile(const QPrinter& printer);

// Where the printer's pages go, in words: the file "/home/ann/face.pdf", the
// printer "Office", the default printer.
std::string PrinterDestination(const QPrinter& printer);

// What a document takes from the printer the user chose: its page layout
// (paper, orientation, margins and full-page mode), whether it is drawn in
// greys, and the name and creator its PDF is given.
struct DocumentChoices {
    QPageLayout layout;
    bool greys = false;
    QString name;
    QString creator;
};
DocumentChoices DocumentChoicesOf(const QPrinter& printer);

// Every document is drawn by a PDF writer of its own, made with the chosen
// printer's choices and the document's orientation (a write error of Qt's
// PDF engine would spoil the device it happened on for every later
// document, and the user's printer keeps its choices), into a temporary
// file: beside the file chosen (FileReplacement) for a printout to a file,
// in a spool folder of its own (SpoolFolder) for a printout on paper. When
// the document ends, the file is read back and checked whole
// (CheckPdfWhole); only then does it replace the chosen file, or go to the
// printer's queue as one job (PaperJobFor, SendToPrinter).
// Drawing asks the printing system nothing: a PDF writer is no printer,
// where every QPrinter, whatever it is made for, asks the printing system
// for its printers as it is made. Only the paper document's send waits for
// the printing system, within its limit (SetAnswerSeconds), on a thread of
// its own while the windows are painted and take no input (WaitForWork).
// How each ending goes:
//  - ended (EndDocument) on a page that never failed: kept, or sent;
//  - given up (DiscardDocument), or ended on a page that failed (a printer
//    stopped part-way, a full disk): nothing is kept or sent, and the file
//    that was there stays as it was;
//  - left open when the page is destroyed, or ended unfinished
//    (EndUnfinishedDocument), on a page that never failed: on paper what
//    was drawn is sent, as a printer prints what it was given; a file is
//    given up;
//  - the program killed part-way: the file that was there stays, and
//    nothing is sent; the next printout to the file, or on paper, removes
//    what the killed one left.
class QtPrinterPage : public PrinterPageBase {
  public:
    // Prints as `printer` is set (not owned; it must outlive the page; it is
    // never drawn on), in jobs named `jobName`.
    explicit QtPrinterPage(QPrinter& printer, std::string jobName = {});
    // Prints into the PDF file `path`, on paper of the given size, with the
    // margins and colours of a PDF printer Qt makes.
    explicit QtPrinterPage(const QString& pdfPath, QPageSize::PageSizeId paper = QPageSize::A4);
    // A document still open is ended as EndUnfinishedDocument ends it.
    ~QtPrinterPage() override;

    QtPrinterPage(const QtPrinterPage&) = delete;
    QtPrinterPage& operator=(const QtPrinterPage&) = delete;

    // The limit on the printing system when a paper document is sent
    // (PaperJob::answerSeconds; kPrintingSystemLimitSeconds unless a test
    // shortens it).
    void SetAnswerSeconds(double seconds) { answerSeconds_ = seconds; }

    void DiscardDocument() override;
    void SetUserScale(float width, float height, float left, float top) override;
    void UseTwips() override;
    void FitUserScale(float width, float height) override;
    void EndDocument() override;
    // A printer prints what was drawn; a file is given up.
    void EndUnfinishedDocument() override;
    void Line(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void Box(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) override;
    void FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) override;
    // A band's strokes as the one outlined shape they cover, where
    // AreaOfStrokes finds it; else stroke by stroke.
    void Strokes(std::span<const StrokeLine> lines, std::int32_t color) override;
    void Circle(float cx, float cy, float radius, std::int32_t color) override;
    bool PaintPicture(const std::string& path, float left, float top, float width,
                      float height) override;
    void Print(std::string_view text) override;
    float TextWidth(std::string_view text) const override;
    float TextHeight(std::string_view text) const override;
    void PrintLabel(const LabelFont& font, float x, float y, std::string_view text) override;

  private:
    // The paper's size less the printer's margins: of the document's printer
    // while a document is in progress, else of the chosen printer in the
    // orientation of the next document.
    PaperSize PrintableMillimetres() const override;
    // Begins the document when none is in progress; false when the page
    // cannot draw.
    bool Ready();
    // Makes the document's temporary file (beside the chosen file, or in a
    // spool folder of its own for paper) and the PDF writer that draws it.
    // False (the page failed, naming the file or printer) when they cannot
    // be made.
    bool BeginDestination();
    // Once the painter has ended: the document's writer goes, and the
    // temporary file, when `keep` and it came out whole, replaces the chosen
    // file or goes to the printer's queue; else it goes. The page fails,
    // naming the file or printer, when the document could not be written
    // whole or the queue did not take it.
    void FinishDestination(bool keep);
    // Whether the document in progress goes to paper.
    bool OnPaper() const { return spool_ != nullptr; }
    // Whether the next document goes to paper: a printer was chosen, and it
    // prints into no file.
    bool ToPaper() const;
    // The file the next document goes into: the chosen printer's, or the
    // page's own.
    QString ChosenFile() const;
    // What the next document takes from the chosen printer, or the page's
    // own choices.
    DocumentChoices Choices() const;
    // A colour as the document draws it: in greys (the colour's grey, as
    // Qt's PDF printer takes it) where the printer was set to print in
    // greys.
    QColor Ink(std::int32_t color) const;
    // Ends the painter; what it drew is not kept.
    void AbandonPainter();
    // The document's dots per inch, taken when it begins.
    double Resolution() const { return resolution_; }
    // Device pixels per page unit of the printer.
    double DeviceScale() const;
    double DeviceX(double x) const;
    double DeviceY(double y) const;
    void ApplyPen(std::int32_t color);
    // A pen of the given width in dots, for a painter whose units are
    // `devicePerUnit` device pixels.
    void ApplyPen(std::int32_t color, int penDots, double devicePerUnit);
    // Draws the lines waiting in the path; every other drawing call, and
    // whatever changes the page units, calls it first.
    void DrawWaitingLines();
    // The painter's transform from page units to the device.
    QTransform PageTransform() const;
    // The text font's size in points, held to a sane range.
    double FontPoints() const;
    // Page units per typographic point in the units in force.
    double UnitsPerPoint() const;

    // Text sizes beyond this many points are no text anyone meant.
    static constexpr double kMaxFontPoints = 2000.0;
    // Pictures are put on the page with at most this many pixels per inch.
    static constexpr double kMaxPictureDotsPerInch = 600.0;

    // A printed file larger than this is not read back to be checked, and
    // not kept.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

    // The printer the user chose, as the print dialog left it; none where the
    // page names its own file.
    QPrinter* chosen_ = nullptr;
    QString ownFile_;
    DocumentChoices ownChoices_;
    std::string jobName_;
    double answerSeconds_ = kPrintingSystemLimitSeconds;
    std::unique_ptr<QPainter> painter_;
    // While a document is in progress: its temporary file, the PDF writer
    // that draws it, and for paper the folder that holds it; whether it is
    // drawn in greys.
    FileReplacement file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<SpoolFolder> spool_;
    bool greys_ = false;
    double resolution_ = 0;
    // Lines of one pen wait in one path, in page units, until a call of
    // another kind or another pen: the document then holds one path for a
    // run of lines (a printout draws tens of thousands of strokes in a few
    // colours) with its points in the page's short whole units, drawn
    // under the page's transform. Lines that meet continue the path.
    QPainterPath waiting_;
    struct WaitingPen {
        std::int32_t color = 0;
        int dots = 0;
        bool operator==(const WaitingPen&) const = default;
    };
    std::optional<WaitingPen> waitingPen_;
    QPointF waitingEnd_;
    // Looking a face up is slow; measuring is not a change of the page.
    mutable FontFaces faces_;
    PictureCache pictures_{1};
};

}  // namespace tavix
