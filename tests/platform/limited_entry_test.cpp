// The limited entry, the one rule of the boxes held to limits: the value is
// held and stored at every change, and the box is rewritten only when the
// program wrote it or the entry is finished, never at a keystroke.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdint>
#include <string>

#include "platform/box_window.h"
#include "platform/controls.h"
#include "platform/limited_entry.h"
#include "platform/screen.h"

namespace tavix {
namespace {

// The plain reading of some screens: digits only, the field's value plays no part.
float ReadDigits(const std::string& text, float /*current*/) {
    float value = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') value = value * 10 + static_cast<float>(c - '0');
    }
    return value;
}

const EntryRule kPercent{.low = EntryLimit{0, "0"}, .high = EntryLimit{100, "100"}};
const EntryRule kAtLeastMinus100{.low = EntryLimit{-100, "-100"}};
const EntryRule kSize{.low = EntryLimit{0.5f, ".5"}, .high = EntryLimit{1.5f, "1.5"}};
const EntryRule kShowsStored{
    .low = EntryLimit{2}, .high = EntryLimit{180}, .finished = FinishedShows::kStoredValue};
const EntryRule kDigits{.high = EntryLimit{18, "18"}, .read = ReadDigits};

// How the text reaches the box.
enum class How {
    kTyped,          // key by key, the entry left unfinished
    kTypedAndEnter,  // key by key, then Enter
    kTypedAndTab,    // key by key, then the focus moves on
    kWritten,        // SetText, as the program or a spinner
};

struct Case {
    const char* what;
    const EntryRule& rule;
    float before;  // the field's value before
    How how;
    std::string text;
    float stored;       // the field's value after
    std::string shown;  // the box's text after
};

using LimitedEntryTest = BoxWindowTest;

TEST_F(LimitedEntryTest, HoldsAtOnceAndWritesBackWhenTheEntryIsFinished) {
    const Case cases[] = {
        // Typed: stored within the limits at once, the box as typed.
        {"beyond the top", kPercent, 50, How::kTyped, "150", 100, "150"},
        {"beyond the bottom", kAtLeastMinus100, 0, How::kTyped, "-150", -100, "-150"},
        {"within", kPercent, 50, How::kTyped, "42", 42, "42"},
        {"a unit prefix", kSize, 1, How::kTyped, "2k", 1.5f, "2k"},
        {"empty", kSize, 1, How::kTyped, "", 0.5f, ""},
        // Finished: the limit written back; a value within is left as typed.
        {"Enter, beyond the top", kPercent, 50, How::kTypedAndEnter, "150", 100, "100"},
        {"Enter, beyond the bottom", kSize, 1, How::kTypedAndEnter, "0.3", 0.5f, ".5"},
        {"Enter, within", kSize, 1, How::kTypedAndEnter, "0.8", 0.8f, "0.8"},
        {"Enter, empty", kSize, 1, How::kTypedAndEnter, "", 0.5f, ".5"},
        {"leaving the box", kAtLeastMinus100, 0, How::kTypedAndTab, "-150", -100, "-100"},
        // Written by the program: held and written back at once.
        {"written beyond", kPercent, 50, How::kWritten, "250", 100, "100"},
        {"written within", kPercent, 50, How::kWritten, "25", 25, "25"},
        // A text the reading leaves unread (over ten characters) keeps the
        // field's value; typed key by key the first ten characters count.
        {"written unread", kSize, 1.2f, How::kWritten, "1.000000000001", 1.2f, "1.000000000001"},
        {"typed unread", kSize, 1.2f, How::kTypedAndEnter, "1.000000000001", 1, "1.000000000001"},
        // The screen's own reading.
        {"own reading", kDigits, 0, How::kTypedAndEnter, "2x5", 18, "18"},
        {"own reading, within", kDigits, 0, How::kTypedAndEnter, "1x2", 12, "1x2"},
        // A box that shows the stored value in the short form when finished;
        // its limits have no text: the program's writes are left as written.
        {"shows, typed", kShowsStored, 20, How::kTyped, "30k", 180, "30k"},
        {"shows, finished", kShowsStored, 20, How::kTypedAndEnter, "30k", 180, " 180"},
        {"shows, finished within", kShowsStored, 20, How::kTypedAndEnter, "50", 50, " 50"},
        {"shows, left as stored", kShowsStored, 20, How::kTypedAndEnter, " 50", 50, " 50"},
        {"shows, written", kShowsStored, 20, How::kWritten, "1", 2, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->SetText("9");  // whatever the box held before
        float field = c.before;
        int changes = 0;
        const LimitedEntry entry(box, c.rule, [&]() -> float& { return field; });
        box->SetChangeHandler([&] {
            ++changes;
            EXPECT_EQ(entry.Store(), field);
        });
        box->setFocus();
        switch (c.how) {
            case How::kWritten:
                box->SetText(c.text);
                break;
            case How::kTyped:
            case How::kTypedAndEnter:
            case How::kTypedAndTab:
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClicks(box, QString::fromStdString(c.text));
                // Every keystroke stored, none rewrote the box.
                EXPECT_EQ(box->Text(), c.text);
                if (c.how == How::kTypedAndEnter) QTest::keyClick(box, Qt::Key_Return);
                if (c.how == How::kTypedAndTab) QTest::keyClick(box, Qt::Key_Tab);
                break;
        }
        EXPECT_FLOAT_EQ(field, c.stored);
        EXPECT_EQ(box->Text(), c.shown);
        EXPECT_GT(changes, 0);
        box->SetChangeHandler({});
        box->SetEntryFinishedHandler({});
    }
}

// A count is read as a whole number and stored as one: halves go to the even
// number, and a number beyond the 16-bit range gives 1, as the design file's
// counts are read.
TEST_F(LimitedEntryTest, ACountIsReadAndStoredWhole) {
    const EntryRule count{
        .low = EntryLimit{1, "1"}, .high = EntryLimit{360, "360"}, .read = ReadEntryCount};
    struct CountCase {
        std::string typed;
        std::int16_t stored;
        std::string shown;  // after Enter
    };
    const CountCase cases[] = {
        {"2.5", 2, "2.5"},     {"3.5", 4, "3.5"}, {"1k", 360, "360"}, {"0", 1, "1"},
        {"70000", 1, "70000"}, {"-7", 1, "1"},    {"12", 12, "12"},
    };
    std::int16_t field = 50;
    const LimitedCount entry(box, count, [&]() -> std::int16_t& { return field; });
    box->SetChangeHandler([&] { EXPECT_EQ(entry.Store(), field); });
    box->setFocus();
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.typed);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromStdString(c.typed));
        EXPECT_EQ(field, c.stored);
        EXPECT_EQ(box->Text(), c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->Text(), c.shown);
    }
    // A text the reading leaves unread keeps the count.
    box->SetText("12345678901");
    EXPECT_EQ(field, 12);
}

// Limits that follow another field are asked for at each change and when the
// entry is finished, also by the copy of the entry that finishes it.
TEST_F(LimitedEntryTest, ARuleAskedAtEachUseFollowsTheFieldsItNames) {
    float floor = 10;
    std::string floorText = "10";
    float field = 50;
    const EntryRuleOf rule = [&] {
        return EntryRule{.low = EntryLimit{floor, floorText.c_str()},
                         .high = EntryLimit{100, "100"}};
    };
    LimitedEntry entry;
    {
        // Made, copied and left: the copy holds the rule and the field.
        const LimitedEntry made(box, rule, [&]() -> float& { return field; });
        entry = made;
    }
    box->SetChangeHandler([&] { entry.Store(); });
    box->setFocus();
    QTest::keyClicks(box, "5");
    EXPECT_FLOAT_EQ(field, 10);
    floor = 20;
    floorText = "20";
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "6");
    EXPECT_FLOAT_EQ(field, 20);
    EXPECT_EQ(box->Text(), "6");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->Text(), "20");
    // Limits that cross: the low one holds.
    floor = 150;
    floorText = "150";
    box->SetText("120");
    EXPECT_FLOAT_EQ(field, 150);
    EXPECT_EQ(box->Text(), "150");
}

}  // namespace
}  // namespace tavix
