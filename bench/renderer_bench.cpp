// The preview screen's drawing of a heavy face on the Qt surface at the
// reference 800 x 600, three ways: a full redraw (the screen's kept points
// forgotten before each drawing and the plate's colour changed, back and
// forth, so that every point is computed and every pixel painted again), a
// redraw after a change of one field of one scale (its ceiling, back and
// forth), and a redraw with nothing changed. Beside them the floor: the same
// operations, taken from a recording of the drawing and prepared beforehand
// (pixels, pens, fonts, the picture scaled to its box), painted straight
// onto a QPainter one call each, as they come and with the vector registers'
// upper halves cleared after each (as the Qt surface does); where a field
// changes, the two drawings in turn. The renderer alone, on the recording
// surface, comes last.
//
// The full redraw and the redraw after one field are measured on a
// full-screen window of 1920 x 1080 as well.
//
// The face: ten scales of 361 rows with labels every tenth row, ten highlight
// bands over the whole deflection, the mirror band, a 1024 x 768 JPEG
// picture, all three overlays off.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "bench_support.h"
#include "model/design.h"
#include "platform/fonts.h"
#include "platform/qt_surface.h"
#include "render/geometry.h"
#include "render/recording_surface.h"
#include "render/renderer.h"
#include "support/heavy_face.h"

namespace tavix {
namespace {

struct HeavyFace {
    QTemporaryDir folder;
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    TextWorkingCopy texts;
    ScreenRenderState screen;
    PictureFailures failures;

    HeavyFace() {
        BenchApplication();
        PrepareHeavyPreview(*state, WriteHeavyFacePicture(folder));
        TakeStyleCopies(state->design, screen);
    }

    RenderResult Draw(Surface& surface) {
        RenderContext context{state->design, state->view, state->app, texts, screen, failures};
        return DrawDesign(surface, PreviewScreenProfile(), context);
    }
};

enum class Redraw { kFull, kOneFieldChanged, kNothingChanged };

// The field a keystroke changes: scale 3's ceiling, 40 mm, and half a
// millimetre more; for a full redraw, the plate's colour (white, and a
// yellowish white) with all kept points forgotten.
void Change(HeavyFace& face, Redraw redraw, bool changed) {
    if (redraw == Redraw::kOneFieldChanged) {
        face.state->design.scales[3].BottomToScaleCeiling = changed ? 40.5f : 40.0f;
    }
    if (redraw == Redraw::kFull) {
        face.state->design.plate.PlateBackground =
            changed ? Rgb(255, 255, 240) : Rgb(255, 255, 255);
        face.screen.memo.Clear();
    }
}

void PreviewFaceOnQtSurface(benchmark::State& state, Redraw redraw,
                            QSize pixels = QSize(800, 600)) {
    HeavyFace face;
    QtSurface surface(pixels);
    face.Draw(surface);  // the picture decoded into the cache
    std::size_t messages = 0;
    bool changed = false;
    for (auto _ : state) {
        Change(face, redraw, changed = !changed);
        messages += face.Draw(surface).messages.size();
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
    if (messages != 0) state.SkipWithError("the picture did not load");
}

void BM_PreviewFace_FullRedraw(benchmark::State& state) {
    PreviewFaceOnQtSurface(state, Redraw::kFull);
}
BENCHMARK(BM_PreviewFace_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_PreviewFace_OneFieldChanged(benchmark::State& state) {
    PreviewFaceOnQtSurface(state, Redraw::kOneFieldChanged);
}
BENCHMARK(BM_PreviewFace_OneFieldChanged)->Unit(benchmark::kMillisecond);

void BM_PreviewFace_NothingChanged(benchmark::State& state) {
    PreviewFaceOnQtSurface(state, Redraw::kNothingChanged);
}
BENCHMARK(BM_PreviewFace_NothingChanged)->Unit(benchmark::kMillisecond);

// The same on a full-screen window of 1920 x 1080: 4.32 times the pixels.
void BM_PreviewFace_FullRedraw_1920x1080(benchmark::State& state) {
    PreviewFaceOnQtSurface(state, Redraw::kFull, QSize(1920, 1080));
}
BENCHMARK(BM_PreviewFace_FullRedraw_1920x1080)->Unit(benchmark::kMillisecond);

void BM_PreviewFace_OneFieldChanged_1920x1080(benchmark::State& state) {
    PreviewFaceOnQtSurface(state, Redraw::kOneFieldChanged, QSize(1920, 1080));
}
BENCHMARK(BM_PreviewFace_OneFieldChanged_1920x1080)->Unit(benchmark::kMillisecond);

// One recorded operation, prepared for painting.
struct Replay {
    enum Kind {
        kClear,
        kLine,
        kDot,
        kBox,
        kFilledBox,
        kPolygon,
        kCircle,
        kPoint,
        kPicture,
        kText
    } kind;
    QPointF a, b;
    QRectF rect;
    QPolygonF polygon;
    QPen pen;
    QColor color;
    int font = -1;  // index into the prepared fonts
    QString text;
};

// A drawing's operations, prepared for painting.
struct PreparedDrawing {
    FontFaces faces;
    std::vector<LabelQFont> fonts;
    QImage picture;
    std::vector<Replay> ops;

    PreparedDrawing(const RecordingSurface& recording, const QImage& image) {
        const double sx = 800.0 / kLayoutWidth, sy = 600.0 / kLayoutHeight;
        auto px = [&](float x, float y) { return QPointF(x * sx, y * sy); };
        for (const RecordedOp& op : recording.Ops()) {
            Replay r{};
            const double width = std::max(1, op.lineWidth);
            const QColor colour = ToQColor(op.color);
            r.pen = QPen(colour, width, Qt::SolidLine, width < 1.5 ? Qt::SquareCap : Qt::RoundCap,
                         Qt::RoundJoin);
            r.color = colour;
            switch (op.kind) {
                case OpKind::Clear:
                    r.kind = Replay::kClear;
                    break;
                case OpKind::Line:
                    r.a = px(op.x1, op.y1);
                    r.b = px(op.x2, op.y2);
                    if (r.a == r.b) {
                        r.kind = Replay::kDot;
                        r.rect = QRectF(r.a.x() - width / 2, r.a.y() - width / 2, width, width);
                    } else {
                        r.kind = Replay::kLine;
                    }
                    break;
                case OpKind::Box:
                case OpKind::FilledBox:
                    r.kind = op.kind == OpKind::Box ? Replay::kBox : Replay::kFilledBox;
                    r.rect = QRectF(px(op.x1, op.y1), px(op.x2, op.y2)).normalized();
                    break;
                case OpKind::FilledPolygon:
                    r.kind = Replay::kPolygon;
                    for (const LayoutPoint& p : op.points) r.polygon.append(px(p.x, p.y));
                    break;
                case OpKind::Circle:
                    r.kind = Replay::kCircle;
                    r.a = px(op.x1, op.y1);
                    r.rect = QRectF(r.a.x() - op.radius * sx, r.a.y() - op.radius * sx,
                                    2 * op.radius * sx, 2 * op.radius * sx);
                    break;
                case OpKind::Point:
                    r.kind = Replay::kPoint;
                    r.a = px(op.x1, op.y1);
                    break;
                case OpKind::PaintPicture: {
                    r.kind = Replay::kPicture;
                    r.rect = QRectF(px(op.x1, op.y1), QSizeF(op.width * sx, op.height * sy));
                    picture = QImage(QString::fromStdString(op.text))
                                  .scaled(r.rect.size().toSize(), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
                    break;
                }
                case OpKind::Print:
                    if (op.text.empty()) continue;
                    r.kind = Replay::kText;
                    r.a = px(op.x1, op.y1);
                    r.color = ToQColor(op.foreColor);
                    r.text = QString::fromStdString(op.text);
                    fonts.push_back(op.labelFont ? faces.MakeLabelQFont(*op.labelFont, image)
                                                 : faces.MakeSurfaceQFont(op.font, image));
                    r.font = static_cast<int>(fonts.size()) - 1;
                    break;
                default:
                    continue;
            }
            ops.push_back(r);
        }
    }
};

// Paints the drawing, or the two drawings of a change in turn, one per
// iteration.
void PreviewFaceFloor(benchmark::State& state, bool clearUpper, Redraw redraw) {
    HeavyFace face;
    QImage image(800, 600, QImage::Format_RGB32);
    std::vector<std::unique_ptr<PreparedDrawing>> drawings;
    for (const bool changed : {false, true}) {
        if (changed && redraw == Redraw::kNothingChanged) break;
        Change(face, redraw, changed);
        RecordingSurface recording;
        face.Draw(recording);
        drawings.push_back(std::make_unique<PreparedDrawing>(recording, image));
    }
    std::size_t turn = 0;
    for (auto _ : state) {
        const PreparedDrawing& drawing = *drawings[turn++ % drawings.size()];
        const std::vector<Replay>& ops = drawing.ops;
        const QImage& picture = drawing.picture;
        const std::vector<LabelQFont>& fonts = drawing.fonts;
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        for (const Replay& r : ops) {
            switch (r.kind) {
                case Replay::kClear:
                    painter.fillRect(image.rect(), Qt::white);
                    break;
                case Replay::kLine:
                    if (painter.pen() != r.pen) painter.setPen(r.pen);
                    painter.drawLine(r.a, r.b);
                    break;
                case Replay::kDot:
                    painter.fillRect(r.rect, r.color);
                    break;
                case Replay::kBox:
                    painter.setPen(r.pen);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(r.rect);
                    break;
                case Replay::kFilledBox:
                    painter.fillRect(r.rect, r.color);
                    break;
                case Replay::kPolygon:
                    painter.setPen(r.pen);
                    painter.setBrush(r.color);
                    painter.drawPolygon(r.polygon, Qt::WindingFill);
                    painter.setBrush(Qt::NoBrush);
                    break;
                case Replay::kCircle:
                    painter.setPen(r.pen);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawEllipse(r.rect);
                    break;
                case Replay::kPoint:
                    painter.setPen(QPen(r.color, 1));
                    painter.drawPoint(r.a);
                    break;
                case Replay::kPicture:
                    painter.drawImage(r.rect.topLeft(), picture);
                    break;
                case Replay::kText:
                    DrawTextAt(painter, r.a, fonts[r.font], r.text, r.color);
                    break;
            }
            if (clearUpper) ClearUpperVectorState();
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["ops"] = static_cast<double>(drawings.front()->ops.size());
}

// The floor of one drawing painted again and again, without and with the
// registers cleared: the floor of the redraw with nothing changed.
void BM_PreviewFaceFloor(benchmark::State& state) {
    PreviewFaceFloor(state, false, Redraw::kNothingChanged);
}
BENCHMARK(BM_PreviewFaceFloor)->Unit(benchmark::kMillisecond);

void BM_PreviewFaceFloorUpperCleared(benchmark::State& state) {
    PreviewFaceFloor(state, true, Redraw::kNothingChanged);
}
BENCHMARK(BM_PreviewFaceFloorUpperCleared)->Unit(benchmark::kMillisecond);

// The floors of the full redraw and of the redraw after the change of one
// field: their two drawings in turn.
void BM_PreviewFaceFloorUpperCleared_FullRedraw(benchmark::State& state) {
    PreviewFaceFloor(state, true, Redraw::kFull);
}
BENCHMARK(BM_PreviewFaceFloorUpperCleared_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_PreviewFaceFloorUpperCleared_OneFieldChanged(benchmark::State& state) {
    PreviewFaceFloor(state, true, Redraw::kOneFieldChanged);
}
BENCHMARK(BM_PreviewFaceFloorUpperCleared_OneFieldChanged)->Unit(benchmark::kMillisecond);

// The renderer alone, on the recording surface: the geometry and the
// bookkeeping of one drawing, without pixels.
void PreviewFaceRecorded(benchmark::State& state, Redraw redraw) {
    HeavyFace face;
    RecordingSurface recording;
    bool changed = false;
    for (auto _ : state) {
        Change(face, redraw, changed = !changed);
        recording.ClearRecord();
        face.Draw(recording);
        benchmark::DoNotOptimize(recording.Ops().size());
    }
}

void BM_PreviewFaceRecorded_FullRedraw(benchmark::State& state) {
    PreviewFaceRecorded(state, Redraw::kFull);
}
BENCHMARK(BM_PreviewFaceRecorded_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_PreviewFaceRecorded_OneFieldChanged(benchmark::State& state) {
    PreviewFaceRecorded(state, Redraw::kOneFieldChanged);
}
BENCHMARK(BM_PreviewFaceRecorded_OneFieldChanged)->Unit(benchmark::kMillisecond);

void BM_PreviewFaceRecorded_NothingChanged(benchmark::State& state) {
    PreviewFaceRecorded(state, Redraw::kNothingChanged);
}
BENCHMARK(BM_PreviewFaceRecorded_NothingChanged)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavix
