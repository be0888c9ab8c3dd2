// The Qt surface's redraw: the drawing the image shows, the drawing that
// repeats it or departs from it, and the image kept where the drawing before
// departed, made on another thread (see qt_surface.h).
#include "platform/qt_surface.h"

#include <QImage>
#include <QPointF>
#include <bit>
#include <cstdint>
#include <cstring>
#include <future>
#include <system_error>
#include <utility>

namespace tavix {

namespace {

// A drawing of more commands than this (ten times a heavy face) is painted as
// it comes and not kept.
constexpr std::size_t kMaxKeptCommands = 200000;

}  // namespace

bool QtSurface::SameCommand(const Commands& a, const Command& x, const Commands& b,
                            const Command& y) {
    const auto same = [](double u, double v) {
        return std::bit_cast<std::uint64_t>(u) == std::bit_cast<std::uint64_t>(v);
    };
    if (x.kind != y.kind || x.colour != y.colour || x.flag != y.flag || x.flag2 != y.flag2 ||
        x.count != y.count || !same(x.pen, y.pen)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!same(x.v[i], y.v[i])) return false;
    }
    switch (x.kind) {
        case CommandKind::kPolygon:
            for (std::uint32_t i = 0; i < x.count; ++i) {
                const QPointF p = a.points[x.extra + i], q = b.points[y.extra + i];
                if (!same(p.x(), q.x()) || !same(p.y(), q.y())) return false;
            }
            return true;
        case CommandKind::kText: {
            const TextCommand& s = a.texts[x.extra];
            const TextCommand& t = b.texts[y.extra];
            return s.text == t.text && s.label == t.label && s.font == t.font &&
                   same(s.perX, t.perX) && same(s.perY, t.perY);
        }
        case CommandKind::kPicture: {
            const PictureCommand& s = a.pictures[x.extra];
            const PictureCommand& t = b.pictures[y.extra];
            return s.picture == t.picture && s.key == t.key;
        }
        default:
            return true;
    }
}

void QtSurface::Submit(const Command& command) {
    if (recording_ && current_.commands.size() >= kMaxKeptCommands) {
        // A drawing this long is painted as it comes from here on, and
        // neither kept nor compared.
        if (keeping_) Depart();
        recording_ = false;
    }
    if (!recording_) {
        Paint(current_, command);
        current_.Clear();
        return;
    }
    current_.commands.push_back(command);
    if (keeping_) {
        const std::size_t n = current_.commands.size() - 1;
        if (n < shown_.commands.size() &&
            SameCommand(current_, current_.commands[n], shown_, shown_.commands[n])) {
            return;  // the image shows it already
        }
        // The drawing departs from the one the image shows: the image is
        // painted again from the drawing's start.
        current_.commands.pop_back();
        Depart();
        current_.commands.push_back(command);
    }
    Paint(current_, command);
}

void QtSurface::Depart() {
    keeping_ = false;
    const std::size_t n = current_.commands.size();
    // The image shows the whole of the shown drawing; when the drawing so
    // far is all of it, there is nothing to paint (and the image kept at
    // the last point of departure still shows the start of this drawing).
    if (n == shown_.commands.size()) {
        checkpointOfCurrent_ = checkpointKnown_;
        return;
    }
    std::size_t from = 0;
    Painter();
    if (checkpointKnown_ && checkpointAt_ > 0 && checkpointAt_ <= n) {
        // The image as it was at the last point of departure, whose
        // commands this drawing repeats. The lines still waiting to be
        // drawn belong to the image it replaces (the drawing so far has
        // painted nothing): they go with it.
        waitingThin_.lines.clear();
        waitingWide_.lines.clear();
        std::memcpy(pixels_, checkpoint_.constBits(),
                    static_cast<std::size_t>(image_.sizeInBytes()));
        from = checkpointAt_;
    }
    for (std::size_t i = from; i < n; ++i) Paint(current_, current_.commands[i]);
    if (n == 0) {
        // Departed at the start: nothing worth keeping.
        checkpointKnown_ = false;
        return;
    }
    // A drawing often departs where the one before did (a field changed at
    // each keystroke): the image is kept as it is here.
    if (from != n) {
        DrawWaitingLines();
        MakeCheckpoint();
        std::memcpy(checkpoint_.bits(), pixels_, static_cast<std::size_t>(image_.sizeInBytes()));
        checkpointAt_ = n;
    }
    checkpointKnown_ = true;
    checkpointOfCurrent_ = true;
}

void QtSurface::PrepareCheckpoint() {
    if (checkpoint_.size() == image_.size() || spareCheckpoint_.valid()) return;
    try {
        spareCheckpoint_ =
            std::async(std::launch::async, [size = image_.size(), format = image_.format()] {
                QImage image(size, format);
                image.fill(0);
                return image;
            });
    } catch (const std::system_error&) {
        // No thread to be had (the user is at the limit of processes): the
        // kept image is made here when it is first needed (MakeCheckpoint).
    }
}

void QtSurface::MakeCheckpoint() {
    if (checkpoint_.size() == image_.size()) return;
    if (spareCheckpoint_.valid()) checkpoint_ = spareCheckpoint_.get();
    if (checkpoint_.size() != image_.size()) checkpoint_ = QImage(image_.size(), image_.format());
}

void QtSurface::Clear() {
    // A new drawing: the one before is what the image shows, unless the
    // image still shows an earlier one that the drawing before merely
    // repeated (in part).
    if (!keeping_) {
        std::swap(shown_, current_);
        shownKnown_ = recording_;
        // The kept image shows the start of the drawing the image shows now
        // only if it was kept while that drawing was painted.
        checkpointKnown_ = checkpointKnown_ && checkpointOfCurrent_ && recording_;
    }
    checkpointOfCurrent_ = false;
    current_.Clear();
    recording_ = true;
    PrepareCheckpoint();
    keeping_ = shownKnown_;
    Command c;
    c.kind = CommandKind::kClear;
    c.colour = background_;
    Submit(c);
    x_ = 0;
    y_ = 0;
}

}  // namespace tavix
