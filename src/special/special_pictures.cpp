#include "special/special_pictures.h"

#include <algorithm>
#include <memory>
#include <string>

#include "model/design.h"
#include "platform/qt_surface.h"
#include "render/geometry.h"
#include "render/profiles.h"
#include "render/renderer.h"
#include "special/core/arbitrary.h"
#include "special/core/decibel.h"
#include "special/core/log_scale.h"
#include "special/core/ohmmeter.h"
#include "special/core/smeter.h"
#include "special/core/vswr.h"

namespace tavix {

namespace {

constexpr int kScale = 1;

// A plate of 5 by 3 with one scale, no texts, picture, highlights or mirror.
std::unique_ptr<ProgramState> SampleFace(const std::string& title) {
    auto state = std::make_unique<ProgramState>();
    SetStartupValues(state->design, state->view);
    SetDesignDefaults(state->design);
    Design& d = state->design;
    d.plate.PlateWidth = 80;
    d.plate.PlateHeight = 48;
    d.plate.BottomToBearing = 4;
    d.plate.BottomToMountingHoles = 8;
    d.plate.HoleSeparation = 60;
    d.plate.ActualVirtualOffset = 12;
    d.plate.PointerDeflection = 90;
    d.plate.PlateBackground = Rgb(255, 255, 255);
    d.style.FontSize = 9;
    d.style.LabelSpacing = 3;
    d.style.MinorTicmarkLength = 2.5f;
    d.style.MajorTicmarkLength = 4;
    d.style.MinorTicmarkWidth = 1.5f;
    d.style.MajorTicmarkWidth = 3;
    d.style.DrawArcs = kYes;
    d.style.PrintText = kYes;
    d.style.LabelRotation = "H";
    d.graphic.DrawGraphic = kNo;
    d.mirror.Mirror = kNo;
    d.NumberOfTexts = 0;
    d.NumberOfHighlights = 0;
    d.AspectRatio = 1;
    d.NumberOfScales = 1;
    ScaleSpec& scale = d.scales[kScale];
    scale.ScaleColor = Rgb(0, 0, 0);
    scale.ScaleTitle = title;
    scale.BottomToScaleCeiling = 36;
    scale.BottomToScaleTitle = 20;
    scale.RelativeFontSize = 1;
    scale.DeflectionStart = 0;
    scale.DeflectionStop = 1;
    scale.PrintTicmarksAndArcs = 0;
    return state;
}

void MakeDecibel(Design& d) {
    // A vu face: +3 down to -10, labelled where the marks stand apart.
    DecibelFields fields;
    fields.fullScale.text = "3";
    fields.count.text = "14";
    for (int t = 0; t < 14; ++t) {
        const bool labelled = t <= 6 || t == 8 || t == 13;
        fields.rows[t].printLabel = labelled;
        fields.rows[t].major = labelled;
    }
    GenerateDecibelTable(d, kScale, fields);
}

void MakeSmeter(Design& d) {
    SmeterFields fields;
    GenerateSmeterTable(d, kScale, SmeterType::kPlus40, fields);
}

void MakeVswr(Design& d) {
    VswrFields fields;
    GenerateVswrTable(d, kScale, VswrStep::k05, fields);
}

void MakeOhmmeter(Design& d) {
    // Zero ohms at full scale, 1k at mid scale.
    struct Row {
        float ohms;
        const char* label;
        bool major;
    };
    const Row rows[] = {{0, "0", true},      {200, "200", false}, {500, "500", true},
                        {1000, "1k", true},  {2000, "2k", true},  {5000, "5k", false},
                        {20000, "20k", true}};
    auto& table = d.TabulatedTics[kScale];
    int t = 0;
    for (const Row& row : rows) {
        TabulatedTic& stored = table[t++];
        stored.TabulatedDeflection =
            OhmmeterLaw(OhmScaleType::kZeroOhmsAtFullScale, 1000, row.ohms);
        stored.TabulatedLabel = row.label;
        stored.TabulatedTicShown = kYes;
        stored.TabulatedLabelShown = kYes;
        stored.TabulatedMajor = row.major ? kYes : kNo;
    }
    d.scales[kScale].TabulatedNumberOfTicmarks = static_cast<std::int16_t>(t - 1);
}

void MakeArbitrary(Design& d) {
    ArbitraryFields fields;
    fields.count.text = "3";
    const char* labels[] = {"0", "LOW", "OK", "FULL"};
    const char* deflections[] = {"0", ".35", ".65", "1"};
    for (int t = 0; t <= 3; ++t) {
        fields.rows[t].label = labels[t];
        fields.rows[t].deflection.text = deflections[t];
        fields.rows[t].major = true;
    }
    StoreArbitraryTable(d, kScale, fields);
}

void MakeLog(Design& d) {
    LogFields fields;
    fields.end.text = "100";
    GenerateLogTable(d, kScale, fields);
    // Labels on the whole decades and on 2 and 5 of each, as a user would choose.
    for (int t = 0; t <= d.scales[kScale].TabulatedNumberOfTicmarks; ++t) {
        TabulatedTic& row = d.TabulatedTics[kScale][t];
        const std::string& label = row.TabulatedLabel;
        const bool labelled = label == "1" || label == "2" || label == "5" || label == "10" ||
                              label == "20" || label == "50" || label == "100";
        row.TabulatedTicShown = kYes;
        row.TabulatedLabelShown = labelled ? kYes : kNo;
        row.TabulatedMajor = labelled ? kYes : kNo;
    }
}

}  // namespace

QImage SpecialScalePicture(SpecialScreen kind) {
    const char* titles[] = {"dB", "S-units", "VSWR", "OHMS", "BATTERY", "LOG"};
    std::unique_ptr<ProgramState> state = SampleFace(titles[static_cast<int>(kind)]);
    Design& d = state->design;
    switch (kind) {
        case SpecialScreen::kDecibel:
            MakeDecibel(d);
            break;
        case SpecialScreen::kSmeter:
            MakeSmeter(d);
            break;
        case SpecialScreen::kVswr:
            MakeVswr(d);
            break;
        case SpecialScreen::kOhmmeter:
            MakeOhmmeter(d);
            break;
        case SpecialScreen::kArbitrary:
            MakeArbitrary(d);
            break;
        case SpecialScreen::kLog:
            MakeLog(d);
            break;
    }
    MarkSpecialScale(d, kScale);

    // Drawn large and cut to the plate; the picture box shows it at its size.
    constexpr int kWidth = 1200;
    constexpr int kHeight = 900;
    QtSurface surface(QSize(kWidth, kHeight));
    surface.SetBackground(Rgb(244, 255, 255));
    RenderProfile profile = ScaleScreenProfile();
    std::erase(profile.steps, RenderStep::kColourCheck);
    profile.centreX = 6000;
    profile.centreY = 4500;
    TextWorkingCopy texts;
    ScreenRenderState screen;
    TakeStyleCopies(d, screen);
    PictureFailures failures;
    RenderContext context{state->design, state->view, state->app, texts, screen, failures};
    DrawDesign(surface, profile, context);
    const float z = DrawingScaleFor(d.plate.PlateWidth, d.plate.PlateHeight);
    const float margin = 60;
    const float halfWidth = z * d.plate.PlateWidth + margin;
    const float halfHeight = z * d.plate.PlateHeight + margin;
    const QPointF topLeft = surface.ToPixels(6000 - halfWidth, 4500 - halfHeight);
    const QPointF bottomRight = surface.ToPixels(6000 + halfWidth, 4500 + halfHeight);
    return surface.Image().copy(QRectF(topLeft, bottomRight).toAlignedRect());
}

}  // namespace tavix
