/*
 * Builds the small sample meter faces shown for each kind of special scale and renders them to
 * images. SampleFace makes a plain plate and sets up its scale 1. A Make function for the chosen
 * kind then fills that scale's tabulated ticmarks, through the kind's generator or directly, and
 * MarkSpecialScale finishes it. SpecialScalePictureLayout derives a drawing size and a crop around
 * the plate from the finished face, and SpecialScalePicture runs face, layout and drawing in that
 * order.
 */
#include "special/special_pictures.h"

#include <algorithm>
#include <memory>
#include <string>

#include "model/design.h"
#include "render/geometry.h"
#include "shell/illustration_face.h"
#include "special/core/arbitrary.h"
#include "special/core/decibel.h"
#include "special/core/log_scale.h"
#include "special/core/ohmmeter.h"
#include "special/core/smeter.h"
#include "special/core/vswr.h"

namespace tavix {

namespace {

// Every sample uses scale 1: the generators, the tabulated tables and MarkSpecialScale are all
// given this index.
constexpr int kScale = 1;

// A plate of 80 by 48 mm with one scale of the given title, font 11.
std::unique_ptr<ProgramState> SampleFace(const std::string& title) {
    // Labels large enough to read in the menu's small picture boxes, and
    // far enough out to stand clear of the major ticmarks.
    std::unique_ptr<ProgramState> state =
        MakePlainFace({.height = 48, .fontSize = 11, .labelSpacing = 8});
    Design& d = state->design;
    ScaleSpec& scale = d.scales[kScale];
    scale.ScaleColor = kBlack;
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
        // Rows 0 to 6, 8 and 13 carry labels and are drawn major; rows 7 and 9 to 12 stay minor
        // and unlabelled.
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
    // The 1000 passed to OhmmeterLaw is the mid-scale resistance named above; 200 and 5k are the
    // only minor rows.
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
    // The stored count is the last row index, 6 for the seven rows, which is also the bound that
    // MakeLog's loop reaches with <=.
    d.scales[kScale].TabulatedNumberOfTicmarks = static_cast<std::int16_t>(t - 1);
}

void MakeArbitrary(Design& d) {
    ArbitraryFields fields;
    fields.count.text = "3";
    const char* labels[] = {"0", "LOW", "OK", "FULL"};
    const char* deflections[] = {"0", ".35", ".65", "1"};
    // Four rows, 0 to 3, are filled while the count text reads "3"; every row is major, and each
    // deflection is given as text.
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
        // Labels are compared as text, so only these exact spellings match; every other row keeps
        // its ticmark but loses its label and becomes minor.
        const bool labelled = label == "1" || label == "2" || label == "5" || label == "10" ||
                              label == "20" || label == "50" || label == "100";
        row.TabulatedTicShown = kYes;
        row.TabulatedLabelShown = labelled ? kYes : kNo;
        row.TabulatedMajor = labelled ? kYes : kNo;
    }
}

}  // namespace

std::unique_ptr<ProgramState> SpecialScaleFace(SpecialScreen kind) {
    // Indexed by the kind's numeric value, so this list must follow the numeric order of the
    // SpecialScreen enumerators.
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
    return state;
}

SpecialPictureLayout SpecialScalePictureLayout(const ProgramState& face) {
    const Design& d = face.design;
    // Drawn large and cut to the plate; the picture box shows it at its size.
    const float z = DrawingScaleFor(d.plate.PlateWidth, d.plate.PlateHeight);
    const float margin = 60;
    const float halfWidth = z * d.plate.PlateWidth + margin;
    const float halfHeight = z * d.plate.PlateHeight + margin;
    return {{.size = QSize(1200, 900)},
            QRectF(6000 - halfWidth, 4500 - halfHeight, 2 * halfWidth, 2 * halfHeight)};
}

QImage SpecialScalePicture(SpecialScreen kind) {
    // The layout is computed from the face first because the crop depends on its plate size; the
    // face lives until the drawing returns.
    std::unique_ptr<ProgramState> state = SpecialScaleFace(kind);
    const SpecialPictureLayout layout = SpecialScalePictureLayout(*state);
    return DrawIllustration(*state, layout.drawing, layout.crop);
}

}  // namespace tavix
