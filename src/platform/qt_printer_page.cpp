#include "platform/qt_printer_page.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPolygonF>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/fonts.h"
#include "platform/paper_delivery.h"
#include "platform/wait_for_work.h"
#include "render/pdf_check.h"

namespace tavix {

namespace {

// Pen widths beyond this many dots (about 17 cm) are no drawing anyone
// meant; they are held here so that no conversion overflows.
constexpr double kMaxDots = 4000.0;

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool Finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

bool PrinterLeftActive(const QPrinter& printer) {
    return printer.printerState() == QPrinter::Active && !printer.paintingActive();
}

namespace {

// The choices of the print dialog that every printer takes the same way.
void TakeChoicesOf(const QPrinter& from, QPrinter& to) {
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setPageOrder(from.pageOrder());
    to.setDocName(from.docName());
    to.setCreator(from.creator());
    to.setFullPage(from.fullPage());
}

// Documents are drawn at the resolution of Qt's PDF printer at its highest.
constexpr int kDocumentDotsPerInch = 1200;

// The PDF writer that draws one document into `path` with the chosen
// printer's choices in the document's orientation, named `jobName` where
// it has one. It asks the printing system nothing. Its PDF holds one copy:
// the queue makes the copies of a paper document.
std::unique_ptr<QPdfWriter> DocumentWriter(const DocumentChoices& choices, const QString& path,
                                           PageOrientation orientation,
                                           const std::string& jobName) {
    auto own = std::make_unique<QPdfWriter>(path);
    own->setResolution(kDocumentDotsPerInch);
    QPageLayout layout = choices.layout;
    layout.setOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    own->setPageLayout(layout);
    own->setTitle(jobName.empty() ? choices.name : ToQString(jobName));
    own->setCreator(choices.creator);
    return own;
}

// The picture in greys, its transparency kept.
QImage InGreys(const QImage& picture) {
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_Grayscale8);
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(row[x]);
            row[x] = qRgba(level, level, level, qAlpha(row[x]));
        }
    }
    return grey;
}

// A printer at high resolution, set up by `setUp`, made under a wait cursor:
// both ask the printing system (a printer named asks for its own details).
std::unique_ptr<QPrinter> MadePrinter(const std::function<void(QPrinter&)>& setUp) {
    std::unique_ptr<QPrinter> made;
    WaitForWorkHere([&made, &setUp] {
        made = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (setUp) setUp(*made);
    });
    return made;
}

}  // namespace

std::unique_ptr<QPrinter> NewPrinter() {
    return MadePrinter({});
}

std::unique_ptr<QPrinter> PrinterWithSettingsOf(const QPrinter& printer) {
    return MadePrinter([&printer](QPrinter& fresh) {
        fresh.setOutputFormat(printer.outputFormat());
        if (printer.outputFormat() == QPrinter::NativeFormat) {
            fresh.setPrinterName(printer.printerName());
        }
        // Qt takes an empty file name for a return to the system's printer: a
        // PDF printer with no file named stays one.
        if (!printer.outputFileName().isEmpty()) fresh.setOutputFileName(printer.outputFileName());
        TakeChoicesOf(printer, fresh);
    });
}

bool PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

DocumentChoices DocumentChoicesOf(const QPrinter& printer) {
    return {printer.pageLayout(), printer.colorMode() == QPrinter::GrayScale, printer.docName(),
            printer.creator()};
}

std::string PrinterDestination(const QPrinter& printer) {
    if (PrintsToFile(printer)) {
        return "the file \"" + printer.outputFileName().toStdString() + "\"";
    }
    if (printer.printerName().isEmpty()) return "the default printer";
    return "the printer \"" + printer.printerName().toStdString() + "\"";
}

QtPrinterPage::QtPrinterPage(QPrinter& printer, std::string jobName)
    : chosen_(&printer), jobName_(std::move(jobName)) {}

QtPrinterPage::QtPrinterPage(const QString& pdfPath, QPageSize::PageSizeId paper)
    : ownFile_(pdfPath),
      ownChoices_{QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                              QPageLayout::Point),
                  false,
                  {},
                  {}} {}

QtPrinterPage::~QtPrinterPage() {
    // A document left open was not finished: a printer prints what was
    // drawn, and a file is given up, so the file that was there stays.
    EndUnfinishedDocument();
}

bool QtPrinterPage::Ready() {
    if (Failed()) return false;
    if (painter_ && painter_->isActive()) return true;
    // A new document: what the failure of an earlier one said goes.
    ClearFailure();
    if (!BeginDestination()) return false;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        painter_.reset();
        Fail("the printer could not start");
        FinishDestination(false);
        return false;
    }
    painter_->setRenderHint(QPainter::Antialiasing, true);
    resolution_ = writer_->resolution();
    BeginDocumentState();
    return true;
}

bool QtPrinterPage::BeginDestination() {
    const bool paper = ToPaper();
    const QString chosen = ChosenFile();
    std::string target;
    if (paper) {
        spool_ = std::make_unique<SpoolFolder>();
        if (spool_->Path().empty()) {
            FailPrinter(PrinterDestination(*chosen_), spool_->Why());
            spool_.reset();
            return false;
        }
        target = spool_->DocumentPath();
    } else if (chosen.isEmpty()) {
        // A PDF printer with no file named has nowhere to write.
        Fail("the printer could not start");
        return false;
    } else {
        target = QFile::encodeName(chosen).toStdString();
    }
    const FileWriteResult begun = file_.Begin(target);
    if (!begun.ok) {
        if (paper) {
            FailPrinter(PrinterDestination(*chosen_), begun.reason);
            spool_.reset();
        } else {
            FailFile(chosen.toStdString(), begun.reason);
        }
        return false;
    }
    const DocumentChoices choices = Choices();
    greys_ = choices.greys;
    writer_ = DocumentWriter(choices, QFile::decodeName(file_.TemporaryPath().c_str()),
                             Orientation(), jobName_);
    return true;
}

bool QtPrinterPage::ToPaper() const {
    return chosen_ != nullptr && !PrintsToFile(*chosen_);
}

QString QtPrinterPage::ChosenFile() const {
    return chosen_ != nullptr ? chosen_->outputFileName() : ownFile_;
}

DocumentChoices QtPrinterPage::Choices() const {
    return chosen_ != nullptr ? DocumentChoicesOf(*chosen_) : ownChoices_;
}

QColor QtPrinterPage::Ink(std::int32_t color) const {
    const QColor ink = ToQColor(color);
    if (!greys_) return ink;
    const int level = qGray(ink.rgb());
    return QColor(level, level, level, ink.alpha());
}

void QtPrinterPage::FinishDestination(bool keep) {
    // The document's writer is done with (its painter has ended).
    writer_.reset();
    if (!file_.Begun()) {
        spool_.reset();
        return;
    }
    if (!keep) {
        file_.Discard();
        spool_.reset();
        return;
    }
    // Qt's PDF engine goes on past its file's write errors and reports
    // success, so the file is read back: only a whole one is kept or sent.
    std::string reason;
    const FileReadResult written = ReadWholeFile(file_.TemporaryPath(), kMaxFileBytes);
    if (!written.ok) {
        reason = written.reason;
    } else if (!CheckPdfWhole(written.bytes).whole) {
        reason = file_.WhyWritesFail();
        if (reason.empty()) reason = "Part of it did not reach the disk.";
    }
    if (OnPaper()) {
        file_.Discard();
        spool_.reset();
        if (!reason.empty()) {
            FailPrinter(PrinterDestination(*chosen_), reason);
            return;
        }
        PaperJob job = PaperJobFor(*chosen_, jobName_, Orientation(), written.bytes);
        job.answerSeconds = answerSeconds_;
        // The windows are painted meanwhile, and take no input.
        PaperJobResult sent;
        WaitForWork([&job, &sent] { sent = SendToPrinter(job); });
        if (sent.mayStillPrint != 0) {
            FailSaying(PrinterUnknownOutcomeLine(sent.mayStillPrint, sent.queue, sent.reason),
                       sent.reason);
        } else if (!sent.ok) {
            FailPrinter(PrinterDestination(*chosen_), sent.reason);
        }
        return;
    }
    if (!reason.empty()) {
        file_.Discard();
    } else if (const FileWriteResult committed = file_.Commit(); !committed.ok) {
        reason = committed.reason;
    }
    if (!reason.empty()) FailFile(ChosenFile().toStdString(), reason);
}

void QtPrinterPage::AbandonPainter() {
    waiting_.clear();
    waitingPen_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
}

void QtPrinterPage::DiscardDocument() {
    AbandonPainter();
    FinishDestination(false);
    ReadyForNextDocument();
}

void QtPrinterPage::EndUnfinishedDocument() {
    if (!file_.Begun() || OnPaper()) {
        EndDocument();
        return;
    }
    AbandonPainter();
    FinishDestination(false);
}

void QtPrinterPage::SetUserScale(float /*width*/, float /*height*/, float left, float top) {
    if (!Ready()) return;
    DrawWaitingLines();
    SetOrigin(std::isfinite(left) ? left : 0.0f, std::isfinite(top) ? top : 0.0f);
}

void QtPrinterPage::UseTwips() {
    if (!Ready()) return;
    DrawWaitingLines();
    SetUnits(PageUnits::kTwips, kTwipsPerMm);
}

void QtPrinterPage::FitUserScale(float width, float height) {
    if (!Ready()) return;
    DrawWaitingLines();
    // The painter's origin is the printable area's top-left corner.
    const PaperSize area = PrintableMillimetres();
    SetUnits(PageUnits::kFitted, FittedUnitsPerMm(width, height, area.width, area.height));
}

PrinterPageBase::PaperSize QtPrinterPage::PrintableMillimetres() const {
    QPageLayout layout;
    if (writer_) {
        layout = writer_->pageLayout();
    } else {
        layout = Choices().layout;
        layout.setOrientation(Orientation() == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    }
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    return {area.width(), area.height()};
}

void QtPrinterPage::EndDocument() {
    if (!painter_ || !painter_->isActive()) return;
    DrawWaitingLines();
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended) Fail("the page could not be sent");
    // A document is kept, or sent, only when it ended well on a page that
    // never failed.
    FinishDestination(!Failed());
}

double QtPrinterPage::DeviceScale() const {
    return Resolution() / 25.4 / UnitsPerMm();
}

double QtPrinterPage::UnitsPerPoint() const {
    return UnitsPerMm() * 25.4 / 72.0;
}

double QtPrinterPage::DeviceX(double x) const {
    return (x - OriginLeft()) * DeviceScale();
}
double QtPrinterPage::DeviceY(double y) const {
    return (y - OriginTop()) * DeviceScale();
}

void QtPrinterPage::ApplyPen(std::int32_t color) {
    ApplyPen(color, PenWidth(), 1);
}

void QtPrinterPage::ApplyPen(std::int32_t color, int penDots, double devicePerUnit) {
    // Pens are round, as a printer's wide pens are, so that a line of equal
    // ends is a round dot of the pen width.
    const double dots = std::clamp(static_cast<double>(penDots), 0.0, kMaxDots);
    QPen pen(Ink(color));
    pen.setWidthF(dots * Resolution() / kPenDotsPerInch / devicePerUnit);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
}

void QtPrinterPage::Line(float x1, float y1, float x2, float y2, std::int32_t color) {
    if (!Ready()) return;
    SetLineEnd(x2, y2);
    if (!Finite(x1, y1) || !Finite(x2, y2)) return;
    const QPointF a(DeviceX(x1), DeviceY(y1));
    const QPointF b(DeviceX(x2), DeviceY(y2));
    if (a == b) {
        DrawWaitingLines();
        ApplyPen(color);
        painter_->drawPoint(a);
        return;
    }
    const WaitingPen pen{color, PenWidth()};
    if (waitingPen_ != pen) DrawWaitingLines();
    waitingPen_ = pen;
    const QPointF from(x1, y1), to(x2, y2);
    if (waiting_.isEmpty() || from != waitingEnd_) waiting_.moveTo(from);
    waiting_.lineTo(to);
    waitingEnd_ = to;
}

void QtPrinterPage::DrawWaitingLines() {
    if (!waitingPen_) return;
    if (!waiting_.isEmpty() && painter_ && painter_->isActive()) {
        ApplyPen(waitingPen_->color, waitingPen_->dots, DeviceScale());
        painter_->setWorldTransform(PageTransform());
        painter_->drawPath(waiting_);
        painter_->setWorldTransform(QTransform());
    }
    waiting_.clear();
    waitingPen_.reset();
}

QTransform QtPrinterPage::PageTransform() const {
    // Page units onto the device: x - left, y - top, times the scale.
    const double scale = DeviceScale();
    QTransform page;
    page.scale(scale, scale);
    page.translate(-OriginLeft(), -OriginTop());
    return page;
}

void QtPrinterPage::Strokes(std::span<const StrokeLine> lines, std::int32_t color) {
    if (!Ready()) return;
    const double unitsPerDot = UnitsPerMm() * 25.4 / kPenDotsPerInch;
    const std::optional<std::vector<LayoutPoint>> area =
        AreaOfStrokes(lines, PenWidth() * unitsPerDot, kStrokeAreaToleranceMm * UnitsPerMm());
    if (!area) {
        PrinterPageBase::Strokes(lines, color);
        return;
    }
    DrawWaitingLines();
    SetLineEnd(lines.back().x2, lines.back().y2);
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(area->size()));
    for (const LayoutPoint& p : *area) polygon << QPointF(p.x, p.y);
    ApplyPen(color, PenWidth(), DeviceScale());
    painter_->setBrush(Ink(color));
    painter_->setWorldTransform(PageTransform());
    painter_->drawPolygon(polygon, Qt::WindingFill);
    painter_->setWorldTransform(QTransform());
    painter_->setBrush(Qt::NoBrush);
}

void QtPrinterPage::Box(float x1, float y1, float x2, float y2, std::int32_t color) {
    if (!Ready()) return;
    DrawWaitingLines();
    if (!Finite(x1, y1) || !Finite(x2, y2)) return;
    ApplyPen(color);
    QPen pen = painter_->pen();
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->drawRect(
        QRectF(QPointF(DeviceX(x1), DeviceY(y1)), QPointF(DeviceX(x2), DeviceY(y2))).normalized());
}

void QtPrinterPage::FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) {
    if (!Ready()) return;
    DrawWaitingLines();
    if (!Finite(x1, y1) || !Finite(x2, y2)) return;
    painter_->fillRect(
        QRectF(QPointF(DeviceX(x1), DeviceY(y1)), QPointF(DeviceX(x2), DeviceY(y2))).normalized(),
        Ink(color));
}

void QtPrinterPage::FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) {
    if (!Ready()) return;
    DrawWaitingLines();
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const LayoutPoint& p : points) {
        if (!Finite(p.x, p.y)) return;
        polygon << QPointF(DeviceX(p.x), DeviceY(p.y));
    }
    if (polygon.isEmpty()) return;
    ApplyPen(color);
    painter_->setBrush(Ink(color));
    painter_->drawPolygon(polygon, Qt::WindingFill);
    painter_->setBrush(Qt::NoBrush);
}

void QtPrinterPage::Circle(float cx, float cy, float radius, std::int32_t color) {
    if (!Ready()) return;
    DrawWaitingLines();
    if (!Finite(cx, cy) || !std::isfinite(radius)) return;
    ApplyPen(color);
    const double r = std::fabs(radius) * DeviceScale();
    painter_->drawEllipse(QPointF(DeviceX(cx), DeviceY(cy)), r, r);
}

bool QtPrinterPage::PaintPicture(const std::string& path, float left, float top, float width,
                                 float height) {
    if (!Ready()) return false;
    DrawWaitingLines();
    if (!Finite(left, top) || !Finite(width, height)) return false;
    const QRectF box = QRectF(QPointF(DeviceX(left), DeviceY(top)),
                              QPointF(DeviceX(left + static_cast<double>(width)),
                                      DeviceY(top + static_cast<double>(height))))
                           .normalized();
    // The same loader as the screens: Windows-written paths are found, and
    // oversized or broken pictures are refused. A picture finer than
    // kMaxPictureDotsPerInch at the size it is printed is decoded at that
    // resolution: the paper shows no more, and the document stays small.
    const double inchesPerDevice = 1.0 / Resolution();
    const auto dots = [&](double device) {
        const double wanted = std::ceil(device * inchesPerDevice * kMaxPictureDotsPerInch);
        return static_cast<int>(std::clamp(wanted, 1.0, double{PictureCache::kMaxSide}));
    };
    const std::shared_ptr<const QImage> image =
        pictures_.Load(path, QSize(dots(box.width()), dots(box.height())));
    if (!image || image->isNull()) return false;
    if (greys_) {
        painter_->drawImage(box, InGreys(*image));
    } else {
        painter_->drawImage(box, *image);
    }
    return true;
}

double QtPrinterPage::FontPoints() const {
    const float size = Font().size;
    return std::clamp(std::isfinite(size) ? static_cast<double>(size) : 0.0, 0.0, kMaxFontPoints);
}

void QtPrinterPage::Print(std::string_view text) {
    if (!Ready()) return;
    DrawWaitingLines();
    const SurfaceFont font = Font();
    const double em = FontPoints() * Resolution() / 72.0;  // device pixels
    if (Finite(TextX(), TextY()) && em > 0 && !text.empty()) {
        const FaceMetrics metrics = faces_.Metrics(font.name, font.bold);
        painter_->save();
        painter_->setFont(faces_.MakeQFont(font.name, em, font.bold, *writer_));
        painter_->setPen(Ink(ForeColor()));
        painter_->drawText(QPointF(DeviceX(TextX()), DeviceY(TextY()) + metrics.ascent * em),
                           ToQString(text));
        painter_->restore();
    }
    NextTextLine(TextHeight(text));
}

float QtPrinterPage::TextWidth(std::string_view text) const {
    // Measured from the face alone, so the same text is as wide on every
    // printer.
    const SurfaceFont font = Font();
    return static_cast<float>(faces_.TextAdvancePerEm(font.name, font.bold, ToQString(text)) *
                              FontPoints() * UnitsPerPoint());
}

float QtPrinterPage::TextHeight(std::string_view /*text*/) const {
    const SurfaceFont font = Font();
    const FaceMetrics metrics = faces_.Metrics(font.name, font.bold);
    return static_cast<float>((metrics.ascent + metrics.descent) * FontPoints() * UnitsPerPoint());
}

void QtPrinterPage::PrintLabel(const LabelFont& font, float x, float y, std::string_view text) {
    if (!Ready()) return;
    DrawWaitingLines();
    if (!Finite(x, y)) return;
    // The request is in dots of 1/600 inch.
    const double devicePerDot = Resolution() / kPenDotsPerInch;
    DrawLabelText(*painter_, faces_, QPointF(DeviceX(x), DeviceY(y)), font, ToQString(text),
                  Ink(ForeColor()), devicePerDot, devicePerDot);
}

}  // namespace tavix
