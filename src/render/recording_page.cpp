/*
 * Records each printer page call as a PageOp instead of printing, so tests can read back what a
 * printout drew. Each drawing call first passes through Ready, which begins a document on demand
 * and records kBegin, and then through Draw, which counts the call against an injected failure.
 * Record stamps each op with the pen, font, orientation, units, step and document number in force
 * at that moment, so later state changes leave earlier ops as they were. The reading methods
 * filter the recorded list and keep its order.
 */
#include "render/recording_page.h"

#include <filesystem>
#include <system_error>

namespace tavix {

namespace {

// An operation with its coordinates filled in.
PageOp At(float x1, float y1, float x2 = 0, float y2 = 0) {
    // Coordinates a kind does not use stay 0, as the comments on PageOp::Kind expect.
    PageOp op;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

}  // namespace

// kDiscard is recorded even when no document began. Clearing in_document_ makes the next drawing
// call begin a new document, which raises documents_begun_.
void RecordingPage::DiscardDocument() {
    Record(PageOp::Kind::kDiscard);
    in_document_ = false;
    ReadyForNextDocument();
}

void RecordingPage::SetOrientation(PageOrientation orientation) {
    // The base call comes first, so the recorded op already carries the new orientation.
    PrinterPageBase::SetOrientation(orientation);
    Record(PageOp::Kind::kOrientation);
}

void RecordingPage::SetUserScale(float width, float height, float left, float top) {
    // Ready may begin a document, recording kBegin ahead of kUserScale. When it fails, nothing is
    // recorded and the origin is left unchanged.
    if (!Ready()) return;
    SetOrigin(left, top);
    Record(PageOp::Kind::kUserScale, At(width, height, left, top));
}

void RecordingPage::UseTwips() {
    if (!Ready()) return;
    SetUnits(PageUnits::kTwips, kTwipsPerMm);
    // x2 and y2 stay 0, which tells twips apart from a fitted extent.
    Record(PageOp::Kind::kUnits, At(static_cast<float>(UnitsPerMm()), 0));
}

void RecordingPage::FitUserScale(float width, float height) {
    if (!Ready()) return;
    SetUnits(PageUnits::kFitted,
             FittedUnitsPerMm(width, height, printable_width_mm_, printable_height_mm_));
    Record(PageOp::Kind::kUnits, At(static_cast<float>(UnitsPerMm()), 0, width, height));
}

void RecordingPage::EndDocument() {
    // Ending with no document in progress records nothing, so documents_ended_ counts only
    // documents that began.
    if (!in_document_) return;
    Record(PageOp::Kind::kEndDocument);
    in_document_ = false;
    ++documents_ended_;
}

bool RecordingPage::Ready() {
    // A failed page draws nothing more and begins no document; only a page that is neither failed
    // nor in a document tries to begin one.
    if (Failed()) return false;
    if (in_document_) return true;
    ClearFailure();
    // A refusal fails the page, so every later call stops at the Failed check above.
    if (refuse_begin_) {
        Fail("the printer refused to start");
        return false;
    }
    in_document_ = true;
    ++documents_begun_;
    // The document state is reset before kBegin is recorded, so that op carries the fresh state.
    BeginDocumentState();
    Record(PageOp::Kind::kBegin);
    return true;
}

bool RecordingPage::Draw() {
    if (!Ready()) return false;
    ++drawings_;
    // drawings_ counts only calls that got past Ready, from 1 over the whole life of the page, and
    // 0 turns injection off. With FailAtDrawing(3), the third call fails unrecorded and every call
    // after it stops at Ready.
    if (fail_at_drawing_ > 0 && drawings_ == fail_at_drawing_) {
        Fail("the printer stopped");
        return false;
    }
    return true;
}

void RecordingPage::Record(PageOp::Kind kind, PageOp op) {
    op.kind = kind;
    op.pen = PenWidth();
    op.font = Font();
    op.orientation = Orientation();
    op.units = Units();
    op.step = step_;
    op.document = documents_begun_;
    ops_.push_back(std::move(op));
}

// Announcing a step begins no document, and a repeated step is kept twice in steps_.
void RecordingPage::Step(int number) {
    step_ = number;
    steps_.push_back(number);
}

bool RecordingPage::RecordShape(PageOp::Kind kind, float x1, float y1, float x2, float y2,
                                std::int32_t color) {
    if (!Draw()) return false;
    PageOp op = At(x1, y1, x2, y2);
    op.color = color;
    Record(kind, op);
    return true;
}

void RecordingPage::Line(float x1, float y1, float x2, float y2, std::int32_t color) {
    // Only a line that was drawn moves the start of the next LineTo.
    if (RecordShape(PageOp::Kind::kLine, x1, y1, x2, y2, color)) SetLineEnd(x2, y2);
}

void RecordingPage::Box(float x1, float y1, float x2, float y2, std::int32_t color) {
    RecordShape(PageOp::Kind::kBox, x1, y1, x2, y2, color);
}

void RecordingPage::FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) {
    RecordShape(PageOp::Kind::kFilledBox, x1, y1, x2, y2, color);
}

void RecordingPage::FilledPolygon(std::span<const LayoutPoint> points, std::int32_t color) {
    if (!Draw()) return;
    PageOp op;
    op.color = color;
    op.points.assign(points.begin(), points.end());
    Record(PageOp::Kind::kPolygon, op);
}

void RecordingPage::Circle(float cx, float cy, float radius, std::int32_t color) {
    RecordShape(PageOp::Kind::kCircle, cx, cy, radius, 0, color);
}

bool RecordingPage::PaintPicture(const std::string& path, float left, float top, float width,
                                 float height) {
    // The call is counted before the path is checked, so a picture that fails to load still uses
    // up a drawing count. A missing file returns false without recording anything and without
    // failing the page.
    if (!Draw()) return false;
    std::error_code error;
    if (pictures_.count(path) == 0 && !std::filesystem::is_regular_file(path, error)) return false;
    PageOp op = At(left, top, width, height);
    op.text = path;
    Record(PageOp::Kind::kPicture, op);
    return true;
}

void RecordingPage::Print(std::string_view text) {
    if (!Draw()) return;
    PageOp op = At(TextX(), TextY());
    op.color = ForeColor();
    op.text = std::string(text);
    Record(PageOp::Kind::kPrint, op);
    // Moves the base's text position one line down by the fixed text height.
    NextTextLine(TextHeight(text));
}

std::size_t RecordingPage::Characters(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Counts each byte that is not of the form 10xxxxxx, so a two-byte UTF-8 character counts
        // once.
        if ((c & 0xC0) != 0x80) ++count;  // continuation bytes do not start a character
    }
    return count;
}

float RecordingPage::TextWidth(std::string_view text) const {
    // The face, bold flag and units do not matter, only the size and the character count: "abc" at
    // 10 points is about 3 x 10 x 12 = 360 page units.
    return kRecordingTextWidthPerPoint * Font().size * static_cast<float>(Characters(text));
}

float RecordingPage::TextHeight(std::string_view /*text*/) const {
    // The text is ignored: any line at 10 points is 230 page units high.
    return kRecordingTextHeightPerPoint * Font().size;
}

void RecordingPage::PrintLabel(const LabelFont& font, float x, float y, std::string_view text) {
    if (!Draw()) return;
    PageOp op = At(x, y);
    op.color = ForeColor();
    op.label = font;
    op.text = std::string(text);
    Record(PageOp::Kind::kLabel, op);
}

template <typename Keep>
std::vector<PageOp> RecordingPage::Select(Keep keep) const {
    std::vector<PageOp> out;
    for (const PageOp& op : ops_) {
        if (keep(op)) out.push_back(op);
    }
    return out;
}

std::vector<PageOp> RecordingPage::OpsOf(PageOp::Kind kind) const {
    return Select([kind](const PageOp& op) { return op.kind == kind; });
}

std::vector<PageOp> RecordingPage::OpsInStep(int step) const {
    return Select([step](const PageOp& op) { return op.step == step; });
}

std::vector<PageOp> RecordingPage::OpsOf(PageOp::Kind kind, int step) const {
    return Select([kind, step](const PageOp& op) { return op.kind == kind && op.step == step; });
}

std::vector<PageOp> RecordingPage::Drawings() const {
    // Relies on the enum's order, with kLine first among the drawing kinds and kLabel last.
    return Select([](const PageOp& op) { return op.kind >= PageOp::Kind::kLine; });
}

std::vector<std::string> RecordingPage::PrintedTexts() const {
    std::vector<std::string> out;
    for (const PageOp& op : OpsOf(PageOp::Kind::kPrint)) out.push_back(op.text);
    return out;
}

}  // namespace tavix
