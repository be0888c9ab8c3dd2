/*
 * Exercises the editor for a scale whose ticmarks are typed as a table. OpenArbitraryScale loads a
 * scale's stored rows into fields and a view, and StoreArbitraryTable writes typed fields back
 * into the design's TabulatedTics and returns the view. PreviewArbitraryTable and
 * AcceptArbitraryTable then check and limit the deflections, rewriting both the boxes and the
 * store. The tests store the table before they preview or accept it. In these tests only Accept
 * changes ScaleColor, which is 1 on a fresh design and becomes -1 after Accept.
 */
#include "special/core/arbitrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/numbers.h"
#include "special/core/decibel.h"
#include "special/core/design_fixture.h"

namespace tavix {
namespace {

// Every test works on scale 4 of a fresh design from NewDesign.
constexpr int kScale = 4;

// Gives the number a box's text stands for, so the expected stored deflection can be written in
// one expression; if ParseNumber leaves the value untouched, the result is 0.
float ParseNumberOf(std::string text) {
    float value = 0;
    ParseNumber(text, value);
    return value;
}

// A tabulated scale holding `deflections` as rows 0..N, row 1 major.
void StoreTable(Design& design, const std::vector<float>& deflections) {
    // A negative ScaleColor like the -1 that Accept leaves, so that opening loads these rows into
    // the boxes; the positive 5 in AComputedScaleKeepsItsRowsOutOfTheBoxes instead keeps them out.
    design.scales[kScale].ScaleColor = -5;
    // Rows run 0..N, so N is one less than the count: {0.1, 0.25, 0.6} stores N = 2.
    design.scales[kScale].TabulatedNumberOfTicmarks =
        static_cast<std::int16_t>(deflections.size() - 1);
    for (std::size_t t = 0; t < deflections.size(); ++t) {
        TabulatedTic& row = design.TabulatedTics[kScale][t];
        row.TabulatedDeflection = deflections[t];
        row.TabulatedLabel = "L" + std::to_string(t);
        row.TabulatedMajor = t == 1 ? "Y" : "N";
        row.TabulatedTicShown = "Y";
        row.TabulatedLabelShown = "Y";
    }
}

// Opening a scale that was never tabulated resets LinearityExponent from 3 to 1 and the count to
// 0, and writes row 0 as a blank shown minor ticmark.
TEST(ArbitraryTable, ANeverTabulatedScaleOpensWithItsEmptyTopRow) {
    auto design = NewDesign();
    design->scales[kScale].LinearityExponent = 3;
    ArbitraryOpening opening = OpenArbitraryScale(*design, kScale);
    EXPECT_EQ(opening.fields.count.text, " 0");
    EXPECT_EQ(opening.view.lastRow, 0);
    EXPECT_EQ(opening.view.tic[0], " 0 (top)");
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 1);
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 0);
    EXPECT_EQ(design->TabulatedTics[kScale][0], (TabulatedTic{0, "", "Y", "Y", "N"}));
    EXPECT_EQ(design->scales[kScale].ScaleColor, 1);  // not marked before Accept
}

// The count text is read and truncated (12.7 gives 12). Values outside 0..30 (31, -5), "0.5",
// empty text and unreadable text all give 0. Each row's caption is its number from
// NumberFieldText, with " (top)" on row N.
TEST(ArbitraryTable, CountRule) {
    const struct {
        const char* typed;
        int last;
    } cases[] = {{"10", 10},   {"31", 0},  {"-5", 0}, {"0.5", 0}, {"", 0},
                 {"12.7", 12}, {"30", 30}, {"1", 1},  {"abc", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto design = NewDesign();
        ArbitraryFields fields;
        fields.count.text = c.typed;
        const ArbitraryView view = StoreArbitraryTable(*design, kScale, fields);
        EXPECT_EQ(view.lastRow, c.last);
        EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, c.last);
        for (int t = 0; t <= c.last; ++t) {
            EXPECT_EQ(view.tic[t],
                      NumberFieldText(static_cast<float>(t)) + (t == c.last ? " (top)" : ""));
        }
    }
}

TEST(ArbitraryTable, StoreWritesTheVisibleRowsAsTyped) {
    auto design = NewDesign();
    // A row above the count is seeded, to show what Store clears there and what it leaves.
    design->TabulatedTics[kScale][7] = {0.9f, "old", "Y", "Y", "Y"};
    ArbitraryFields fields;
    fields.count.text = "3";
    // Labels are stored as typed, spaces included, and "1k" is read as 1000 and stored unlimited;
    // "-.5" reads as -0.5.
    const char* labels[] = {" zero ", "1.5", " ", "top"};
    const char* deflections[] = {"0", "0.25", "1k", "-.5"};
    for (int t = 0; t <= 3; ++t) {
        fields.rows[t].label = labels[t];
        fields.rows[t].deflection.text = deflections[t];
    }
    // Only the major box of row 3 is ticked, so row 1 stores "N".
    fields.rows[3].major = true;
    StoreArbitraryTable(*design, kScale, fields);
    const auto& table = design->TabulatedTics[kScale];
    EXPECT_EQ(table[0].TabulatedLabel, " zero ");   // not trimmed
    EXPECT_EQ(table[2].TabulatedDeflection, 1000);  // not limited by a store
    EXPECT_EQ(table[3].TabulatedDeflection, -0.5f);
    EXPECT_EQ(table[3].TabulatedMajor, "Y");
    EXPECT_EQ(table[1].TabulatedMajor, "N");
    // Rows above N up to 30 lose their deflection and shown flags only.
    EXPECT_EQ(table[7], (TabulatedTic{0, "old", "N", "N", "Y"}));

    // Rows hidden by a smaller count keep their boxes and come back.
    fields.count.text = "1";
    // With count 1, row 3 is hidden. Its boxes still hold "top" and "-.5", so storing with count 3
    // writes them back.
    StoreArbitraryTable(*design, kScale, fields);
    EXPECT_EQ(table[3].TabulatedTicShown, "N");
    fields.count.text = "3";
    StoreArbitraryTable(*design, kScale, fields);
    EXPECT_EQ(table[3].TabulatedLabel, "top");
    EXPECT_EQ(table[3].TabulatedDeflection, -0.5f);
}

// typed holds the deflection texts of rows 0..N; messages are expected in order, and boxes holds
// each box's text after Preview.
struct PreviewCase {
    std::vector<const char*> typed;
    bool noData;
    std::vector<const char*> messages;
    std::vector<const char*> boxes;
};

// In the first two cases the deflections add to zero. Preview reports no data, sends no message
// and limits nothing ("-.5" stays). Otherwise each row outside 0..1 is clamped and gives one
// message, in row order: -0.2 gives 0, and 1.5, 2 and 1k give 1.
TEST(ArbitraryTable, PreviewChecksTheSumAndTheLimits) {
    const PreviewCase cases[] = {
        {{"0", "", "0"}, true, {}, {" 0", " 0", " 0"}},
        {{"-0.5", "0.5"}, true, {}, {"-.5", " .5"}},
        {{"0.5", "1.5"}, false, {kPreviewAboveOneMessage}, {" .5", "1"}},
        {{"-0.2", "0.5", "2", "1k"},
         false,
         {kPreviewBelowZeroMessage, kPreviewAboveOneMessage, kPreviewAboveOneMessage},
         {"0", " .5", "1", "1"}},
    };
    for (const PreviewCase& c : cases) {
        auto design = NewDesign();
        ArbitraryFields fields;
        // The count is N, one less than the number of typed rows.
        fields.count.text = std::to_string(c.typed.size() - 1);
        for (std::size_t t = 0; t < c.typed.size(); ++t)
            fields.rows[t].deflection.text = c.typed[t];
        StoreArbitraryTable(*design, kScale, fields);
        const ArbitraryCheck check = PreviewArbitraryTable(*design, kScale, fields);
        EXPECT_EQ(check.noDeflectionData, c.noData);
        // In every case a preview opens exactly when there is deflection data.
        EXPECT_EQ(check.openPreview, !c.noData);
        ASSERT_EQ(check.messages.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(check.messages[i], c.messages[i]);
        for (std::size_t t = 0; t < c.boxes.size(); ++t) {
            // After Preview the store equals what the rewritten boxes read as, so clamped values
            // reach the design too.
            EXPECT_EQ(fields.rows[t].deflection.text, c.boxes[t]) << t;
            // The store follows the boxes.
            EXPECT_EQ(design->TabulatedTics[kScale][t].TabulatedDeflection,
                      ParseNumberOf(fields.rows[t].deflection.text));
        }
        EXPECT_EQ(design->scales[kScale].ScaleColor, 1);  // Preview does not mark
    }
}

// Accept clamps 1k to 1 with a single out-of-range message and marks the scale with ScaleColor -1.
// Rows 0 and 2 are left empty, and a zero row draws no complaint.
TEST(ArbitraryTable, AcceptLimitsWithoutASumTestAndMarksTheScale) {
    auto design = NewDesign();
    ArbitraryFields fields;
    fields.count.text = "2";
    fields.rows[1].deflection.text = "1k";
    StoreArbitraryTable(*design, kScale, fields);
    const ArbitraryCheck check = AcceptArbitraryTable(*design, kScale, fields);
    ASSERT_EQ(check.messages.size(), 1u);
    EXPECT_EQ(check.messages[0], kAcceptOutOfRangeMessage);
    EXPECT_EQ(fields.rows[1].deflection.text, "1");
    EXPECT_EQ(fields.rows[0].deflection.text, " 0");
    EXPECT_FALSE(check.noDeflectionData);
    EXPECT_EQ(design->scales[kScale].ScaleColor, -1);
    EXPECT_EQ(design->TabulatedTics[kScale][1].TabulatedDeflection, 1);
    EXPECT_EQ(design->TabulatedTics[kScale][0].TabulatedDeflection,
              0);  // all-zero rows are accepted
}

// A decibel table (10 labelled rows, no bottom ticmark) is marked and then opened as an arbitrary
// table. The count, labels and major flags carry over, and the LinearityExponent is 1. Each box's
// text reads back as exactly the stored float.
TEST(ArbitraryTable, OpeningOnADecibelScaleLoadsItAndChangesNoDeflection) {
    auto design = NewDesign();
    DecibelFields decibel;
    decibel.count.text = "10";
    decibel.bottomTicmark = false;
    decibel.exponent.text = "1.7";
    GenerateDecibelTable(*design, kScale, decibel);
    MarkSpecialScale(*design, kScale);
    // Deflections seven digits cannot name, and one far too small for plain digits.
    design->TabulatedTics[kScale][2].TabulatedDeflection = std::nextafter(0.5f, 1.0f);
    design->TabulatedTics[kScale][3].TabulatedDeflection = 1.2345678e-12f;
    const Design before = *design;

    ArbitraryOpening opening = OpenArbitraryScale(*design, kScale);
    EXPECT_EQ(opening.view.lastRow, 10);
    EXPECT_EQ(opening.view.tic[10], " 10 (top)");
    EXPECT_EQ(opening.fields.count.text, " 10");
    EXPECT_TRUE(opening.fields.rows[0].major);
    EXPECT_FALSE(opening.fields.rows[1].major);
    EXPECT_EQ(opening.fields.rows[4].label, "-4");
    EXPECT_EQ(opening.fields.rows[0].deflection.text, "1");
    // The float just above 0.5 needs seven significant digits to read back unchanged.
    EXPECT_EQ(opening.fields.rows[2].deflection.text, "0.5000001");
    // Even a value as small as 1.2345678e-12 gets a box text of at most ten characters; the
    // decibel tests show that eleven characters cannot be read by ParseNumber.
    EXPECT_LE(opening.fields.rows[3].deflection.text.size(), 10u);
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 1);
    for (int t = 0; t <= 10; ++t) {
        EXPECT_EQ(design->TabulatedTics[kScale][t].TabulatedDeflection,
                  before.TabulatedTics[kScale][t].TabulatedDeflection)
            << t;
    }
    // Preview rewrites the boxes and still stores every row bit for bit.
    PreviewArbitraryTable(*design, kScale, opening.fields);
    EXPECT_EQ(opening.fields.rows[2].deflection.text, " .5000001");
    for (int t = 0; t <= 10; ++t) {
        EXPECT_EQ(design->TabulatedTics[kScale][t].TabulatedDeflection,
                  before.TabulatedTics[kScale][t].TabulatedDeflection)
            << t;
    }
    // A row the user edits takes the typed value.
    opening.fields.rows[2].deflection.text = "0.75";
    // Once its box text differs, row 2 takes the typed value 0.75.
    StoreArbitraryTable(*design, kScale, opening.fields);
    EXPECT_EQ(design->TabulatedTics[kScale][2].TabulatedDeflection, 0.75f);
}

// Eleven digits cannot be read, so Store keeps 0.25 for row 1 and Preview rewrites the box as "
// .25". The row's label and major flag, set by StoreTable, survive.
TEST(ArbitraryTable, EachRowKeepsItsOwnValueWhenItsTextCannotBeRead) {
    auto design = NewDesign();
    StoreTable(*design, {0.1f, 0.25f, 0.6f});
    ArbitraryOpening opening = OpenArbitraryScale(*design, kScale);
    opening.fields.rows[1].deflection.text = "12345678901";
    StoreArbitraryTable(*design, kScale, opening.fields);
    EXPECT_EQ(design->TabulatedTics[kScale][1].TabulatedDeflection, 0.25f);
    PreviewArbitraryTable(*design, kScale, opening.fields);
    EXPECT_EQ(opening.fields.rows[1].deflection.text, " .25");
    EXPECT_EQ(opening.fields.rows[1].label, "L1");
    EXPECT_TRUE(opening.fields.rows[1].major);
}

// A label of " / " becomes a single blank, both in the store and in the box.
TEST(ArbitraryTable, SlashLabelsBecomeBlanksAtOpening) {
    auto design = NewDesign();
    StoreTable(*design, {0, 1});
    design->TabulatedTics[kScale][1].TabulatedLabel = " / ";
    ArbitraryOpening opening = OpenArbitraryScale(*design, kScale);
    EXPECT_EQ(design->TabulatedTics[kScale][1].TabulatedLabel, " ");
    EXPECT_EQ(opening.fields.rows[1].label, " ");
}

// With ScaleColor 5, opening leaves row 0 blank with deflection 0. A stored count of 10 is kept,
// while 46, above the limit of 30 rows, opens as 0.
TEST(ArbitraryTable, AComputedScaleKeepsItsRowsOutOfTheBoxes) {
    const struct {
        int storedLast;
        int openedLast;
    } cases[] = {{10, 10}, {46, 0}};
    for (const auto& c : cases) {
        auto design = NewDesign();
        std::vector<float> deflections(c.storedLast + 1, 0.5f);
        StoreTable(*design, deflections);
        design->scales[kScale].ScaleColor = 5;  // reverted to a standard scale
        ArbitraryOpening opening = OpenArbitraryScale(*design, kScale);
        EXPECT_EQ(opening.view.lastRow, c.openedLast);
        EXPECT_EQ(design->TabulatedTics[kScale][0].TabulatedLabel, "");
        EXPECT_EQ(design->TabulatedTics[kScale][0].TabulatedDeflection, 0);
    }
}

}  // namespace
}  // namespace tavix
