// What a screen's renderer keeps between drawings (RenderMemo::Data): the
// points it computed, each with the exact inputs it came from, and the
// pointer directions they share. Internal to the renderer.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/design.h"
#include "render/geometry.h"
#include "render/renderer.h"

namespace tavix {
namespace drawing {

// Pointer directions by slot (a row, or a step of a walk), each kept with the
// fraction it was computed for. The lines of a face meet the same fractions
// again and again (every scale's arc, ticmarks and labels at the same rows,
// every band at the same steps), and the angle with its cosine and sine is
// then computed once. A slot asked for another fraction computes it afresh.
class DirectionCache {
  public:
    // Forgets every direction, keeping the room for them.
    void Clear() {
        for (Entry& e : entries_) e.known = false;
    }

    const PointerDirection& At(const FaceFrame& frame, std::size_t slot, double f) {
        if (slot >= entries_.size()) entries_.resize(slot + 1);
        Entry& e = entries_[slot];
        const auto key = std::bit_cast<std::uint64_t>(f);
        if (!e.known || e.key != key) {
            e.direction = PointerDirectionAt(frame, f);
            e.key = key;
            e.known = true;
        }
        return e.direction;
    }

  private:
    struct Entry {
        std::uint64_t key = 0;
        bool known = false;
        PointerDirection direction;
    };
    std::vector<Entry> entries_;
};

// The bits of a number, for keys that tell exactly the inputs a point was
// computed from (a NaN is then one key like any other value).
inline std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}
inline std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

inline bool SameFrame(const FaceFrame& a, const FaceFrame& b) {
    return Bits(a.x0) == Bits(b.x0) && Bits(a.y0) == Bits(b.y0) && Bits(a.ux) == Bits(b.ux) &&
           Bits(a.uy) == Bits(b.uy) && Bits(a.plateWidth) == Bits(b.plateWidth) &&
           Bits(a.plateHeight) == Bits(b.plateHeight) && Bits(a.bearing) == Bits(b.bearing) &&
           Bits(a.offset) == Bits(b.offset) && Bits(a.deflection) == Bits(b.deflection) &&
           a.plateStyle == b.plateStyle && a.precision == b.precision;
}

inline bool SameClamp(const std::optional<PageClamp>& a, const std::optional<PageClamp>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return Bits(a->left) == Bits(b->left) && Bits(a->top) == Bits(b->top) &&
           Bits(a->right) == Bits(b->right) && Bits(a->bottom) == Bits(b->bottom);
}

// A stroke of a highlight band: from its point on the band's inner line to
// its outer end.
struct Stroke {
    FacePoint inner, outer;
};

}  // namespace drawing

// Every point is kept with the inputs it was computed from, beside the frame
// of the marks (the plate's values, the centre, the drawing scale, the aspect
// ratio, the angles' precision) that all of them share: a drawing in another
// frame forgets them all.
struct RenderMemo::Data {
    std::optional<FaceFrame> frame;
    // Pointer directions of the rows, of the arcs' points, of the bands'
    // strokes and of the mirror's dots.
    drawing::DirectionCache rowDirections, arcDirections, bandDirections, mirrorDirections;

    // The mark of row t of scale slot s: on the line h mm above the plate
    // bottom, at fraction f.
    struct Mark {
        bool known = false;
        std::uint32_t h = 0;
        std::uint64_t f = 0;
        std::optional<ArcMark> mark;
    };
    std::array<std::vector<Mark>, kLastScaleSlot + 1> marks;

    // The points of scale slot s's arc, of the radius and the points per
    // percent, before they are held on a page.
    struct Arc {
        bool known = false;
        std::uint32_t radius = 0;
        int perPercent = 0;
        std::vector<FacePoint> points;
    };
    std::array<Arc, kLastScaleSlot + 1> arcs;

    // The strokes of highlight band i that the drawing visits, of the band's
    // line, thickness and ends (fractions of the deflection), of every
    // stroke or thinned, on a page or not; and whether they make one shape.
    struct Band {
        bool known = false;
        std::uint32_t ceiling = 0, thickness = 0, start = 0, stop = 0;
        bool everyStroke = false;
        std::optional<PageClamp> clamp;
        bool shape = false;
        std::vector<drawing::Stroke> strokes;
    };
    std::array<Band, kUsedHighlights + 1> bands;

    // The dots of the mirror's two edges, of the edge's radius and the
    // band's start and stop.
    struct Edge {
        bool known = false;
        std::uint32_t radius = 0, start = 0, stop = 0;
        std::vector<FacePoint> dots;
    };
    std::array<Edge, 2> mirror;

    // Keeps what was computed in `f`, or forgets it all for another frame.
    void UseFrame(const FaceFrame& f) {
        if (frame && drawing::SameFrame(*frame, f)) return;
        Forget();
        frame = f;
    }

    // Forgets every point, keeping the room for them: a face drawn in one
    // frame after another needs the same room each time.
    void Forget() {
        frame.reset();
        for (drawing::DirectionCache* d :
             {&rowDirections, &arcDirections, &bandDirections, &mirrorDirections}) {
            d->Clear();
        }
        for (std::vector<Mark>& rows : marks) {
            for (Mark& m : rows) m.known = false;
        }
        for (Arc& a : arcs) a.known = false;
        for (Band& b : bands) b.known = false;
        for (Edge& e : mirror) e.known = false;
    }
};

}  // namespace tavix
