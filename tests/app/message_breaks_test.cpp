// Every message box of the program breaks its lines the one way: CR LF, as
// its design files do. Here the messages of several screens, each made by a
// different part of the program.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "correction/core/correction_file.h"
#include "correction/frm_correction_entry.h"
#include "special/core/log_scale.h"
#include "special/frm_setup_log.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

// Where the text breaks a line with a lone LF or a lone CR; npos when never.
std::size_t LoneBreak(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return i;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return i;
    }
    return std::string::npos;
}

using MessageBreaks = ScreenTest;

TEST_F(MessageBreaks, EveryMessageBreaksItsLinesWithCrLf) {
    // A design file that cannot be read, retrieved on the opening screen.
    const std::string broken = work + "/broken.TVX";
    std::ofstream(broken, std::ios::binary) << "not a design\r\n";
    Retrieve(broken);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(broken), std::string::npos) << dialogs.messages[0];

    // A log scale of more rows than its list holds.
    frmSetupLog* log = Open<frmSetupLog>();
    Type(log->txtBegin, "0.0001");
    Type(log->txtEnd, "1000000000");
    Click(log->cmdSeeData);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1], kLogTooManyMessage);

    // A correction curve file that cannot be read.
    auto* entry = OpenModal<frmCorrectionEntry>(log);
    const std::string curve = work + "/bent.COR";
    std::ofstream(curve, std::ios::binary) << "Tavix movement-correction datafile\r\n";
    dialogs.openAnswers.push_back(curve);
    Click(entry->cmdReadDataFile);
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[2].rfind(kCorrectionReadFailure, 0), 0u) << dialogs.messages[2];

    for (std::size_t i = 0; i < dialogs.messages.size(); ++i) {
        const std::string& message = dialogs.messages[i];
        EXPECT_NE(message.find("\r\n"), std::string::npos) << message;
        EXPECT_EQ(LoneBreak(message), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace tavix::screens_test
