/*
 * Records every page call as a PageOp in ops_ instead of drawing it, each stamped with the pen
 * width, font, orientation, step and document number in force. Ready opens a document on the first
 * call that needs one, and Draw counts drawing calls so that a failure can be set off at a chosen
 * one. After a failure, every later call records nothing until DiscardDocument clears it. The
 * query methods filter the recorded list by kind, by step or by both.
 */
#include "preview/recording_page.h"

#include <filesystem>
#include <system_error>

namespace tavix {

// Clears the failure and its reason as well as the open document, so the next drawing call begins
// a new document. documents_ended_ is not counted here.
void RecordingPage::DiscardDocument() {
    PageOp op;
    op.kind = PageOp::Kind::kDiscard;
    Record(op);
    in_document_ = false;
    failed_ = false;
    reason_.clear();
}

// Sets the orientation without calling Ready, so the op is recorded even when no document is open
// and none is begun.
void RecordingPage::SetOrientation(PageOrientation orientation) {
    orientation_ = orientation;
    PageOp op;
    op.kind = PageOp::Kind::kOrientation;
    Record(op);
}

// Opens a document if needed. left_ becomes the margin that Print returns the text position to
// after each line.
void RecordingPage::SetUserScale(float width, float height, float left, float top) {
    if (!Ready()) return;
    left_ = left;
    top_ = top;
    PageOp op;
    op.kind = PageOp::Kind::kUserScale;
    op.x1 = width;
    op.y1 = height;
    op.x2 = left;
    op.y2 = top;
    Record(op);
}

// Does nothing when no document is open, so a second EndDocument neither records an op nor counts
// a second ending.
void RecordingPage::EndDocument() {
    if (!in_document_) return;
    PageOp op;
    op.kind = PageOp::Kind::kEndDocument;
    Record(op);
    in_document_ = false;
    ++documents_ended_;
}

// A failure sticks: failed_ stays set until DiscardDocument. With refuse_begin_, the first attempt
// to begin fails and nothing is recorded.
bool RecordingPage::Ready() {
    if (failed_) return false;
    if (in_document_) return true;
    if (refuse_begin_) {
        failed_ = true;
        reason_ = "the printer refused to start";
        return false;
    }
    in_document_ = true;
    ++documents_begun_;
    // A new document starts with no margin, so a user scale from an earlier document does not
    // carry over.
    left_ = 0;
    top_ = 0;
    PageOp op;
    op.kind = PageOp::Kind::kBegin;
    Record(op);
    return true;
}

// drawings_ is not reset per document. With fail_at_drawing_ = 3, the third drawing call in the
// whole run fails and records nothing. A value of 0 or less never fails.
bool RecordingPage::Draw() {
    if (!Ready()) return false;
    ++drawings_;
    if (fail_at_drawing_ > 0 && drawings_ == fail_at_drawing_) {
        failed_ = true;
        reason_ = "the printer stopped";
        return false;
    }
    return true;
}

// Every op takes the current state here, so callers only fill in the kind and the coordinates.
void RecordingPage::Record(PageOp op) {
    op.pen = pen_;
    op.font = font_;
    op.orientation = orientation_;
    op.step = step_;
    op.document = documents_begun_;
    ops_.push_back(std::move(op));
}

// Records no op; it only tags the ops that follow and logs the step number in steps_.
void RecordingPage::Step(int number) {
    step_ = number;
    steps_.push_back(number);
}

// Records no op; the width only shows up in the pen field of later ops.
void RecordingPage::SetPenWidth(int dots) {
    pen_ = dots;
}

void RecordingPage::Line(float x1, float y1, float x2, float y2, std::int32_t color) {
    if (!Draw()) return;
    PageOp op;
    op.kind = PageOp::Kind::kLine;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    Record(op);
    last_x_ = x2;
    last_y_ = y2;
}

// Starts from the end of the last recorded Line. A line refused by Draw leaves last_x_ and last_y_
// where they were.
void RecordingPage::LineTo(float x, float y, std::int32_t color) {
    Line(last_x_, last_y_, x, y, color);
}

void RecordingPage::Box(float x1, float y1, float x2, float y2, std::int32_t color) {
    if (!Draw()) return;
    PageOp op;
    op.kind = PageOp::Kind::kBox;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    Record(op);
}

void RecordingPage::FilledBox(float x1, float y1, float x2, float y2, std::int32_t color) {
    if (!Draw()) return;
    PageOp op;
    op.kind = PageOp::Kind::kFilledBox;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    Record(op);
}

void RecordingPage::Circle(float cx, float cy, float radius, std::int32_t color) {
    if (!Draw()) return;
    PageOp op;
    op.kind = PageOp::Kind::kCircle;
    op.x1 = cx;
    op.y1 = cy;
    // y2 is left at the PageOp default.
    op.x2 = radius;
    op.color = color;
    Record(op);
}

bool RecordingPage::PaintPicture(const std::string& path, float left, float top, float width,
                                 float height) {
    if (!Draw()) return false;
    std::error_code error;
    // A path listed in pictures_ is accepted without a disk check. Otherwise the file must exist,
    // and the error_code overload keeps a filesystem error from throwing. A refused path has
    // already counted as a drawing.
    if (pictures_.count(path) == 0 && !std::filesystem::is_regular_file(path, error)) return false;
    PageOp op;
    op.kind = PageOp::Kind::kPicture;
    op.x1 = left;
    op.y1 = top;
    op.x2 = width;
    op.y2 = height;
    op.text = path;
    Record(op);
    return true;
}

void RecordingPage::SetTextPosition(float x, float y) {
    text_x_ = x;
    text_y_ = y;
}

void RecordingPage::Print(std::string_view text) {
    if (!Draw()) return;
    PageOp op;
    op.kind = PageOp::Kind::kPrint;
    op.x1 = text_x_;
    op.y1 = text_y_;
    op.color = fore_;
    op.text = std::string(text);
    Record(op);
    // Like a line feed: back to the margin and down by one text height.
    text_x_ = left_;
    text_y_ += TextHeight(text);
}

// Counts UTF-8 code points, not bytes: "é" is two bytes but counts as one character.
std::size_t RecordingPage::Characters(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;  // continuation bytes do not start a character
    }
    return count;
}

// The width grows with the character count: 3 characters at font size 10 give 30 ×
// kRecordingTextWidthPerPoint.
float RecordingPage::TextWidth(std::string_view text) const {
    return kRecordingTextWidthPerPoint * font_.size * static_cast<float>(Characters(text));
}

float RecordingPage::TextHeight(std::string_view /*text*/) const {
    return kRecordingTextHeightPerPoint * font_.size;
}

void RecordingPage::PrintLabel(const LabelFont& font, float x, float y, std::string_view text) {
    if (!Draw()) return;
    PageOp op;
    op.kind = PageOp::Kind::kLabel;
    op.x1 = x;
    op.y1 = y;
    op.color = fore_;
    op.label = font;
    op.text = std::string(text);
    Record(op);
}

std::vector<PageOp> RecordingPage::OpsOf(PageOp::Kind kind) const {
    std::vector<PageOp> out;
    for (const PageOp& op : ops_) {
        if (op.kind == kind) out.push_back(op);
    }
    return out;
}

std::vector<PageOp> RecordingPage::OpsInStep(int step) const {
    std::vector<PageOp> out;
    for (const PageOp& op : ops_) {
        if (op.step == step) out.push_back(op);
    }
    return out;
}

std::vector<PageOp> RecordingPage::OpsOf(PageOp::Kind kind, int step) const {
    std::vector<PageOp> out;
    for (const PageOp& op : ops_) {
        if (op.kind == kind && op.step == step) out.push_back(op);
    }
    return out;
}

// Relies on the enum's order: every kind declared from kLine on counts as a drawing.
std::vector<PageOp> RecordingPage::Drawings() const {
    std::vector<PageOp> out;
    for (const PageOp& op : ops_) {
        if (op.kind >= PageOp::Kind::kLine) out.push_back(op);
    }
    return out;
}

std::vector<std::string> RecordingPage::PrintedTexts() const {
    std::vector<std::string> out;
    for (const PageOp& op : ops_) {
        if (op.kind == PageOp::Kind::kPrint) out.push_back(op.text);
    }
    return out;
}

}  // namespace tavix
