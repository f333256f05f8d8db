#include "links/message_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "program/reset.h"
#include "state/variables.h"

namespace {

class MessageLogTest : public ::testing::Test {
   protected:
    void SetUp() override { ResetAllState(); }
};

}  // namespace

TEST_F(MessageLogTest, MessageLogStampsTenLinesThenScrollsWithBareText) {
    Hour = 9;
    Minute = 5;
    // With Hour 9 and Minute 5 the stamp reads "9.5 ", with the minute unpadded.
    for (int i = 1; i <= 10; ++i) AddLogMessage("m" + std::to_string(i));
    MessageLogTexts log = MessageLogSnapshot();
    EXPECT_EQ(log[1], "9.5 m1");
    EXPECT_EQ(log[10], "9.5 m10");
    EXPECT_EQ(log[11], "");

    // The clock changes before the eleventh message, yet scrolled lines keep their old stamp and
    // m11 arrives bare.
    Hour = 23;
    Minute = 59;
    AddLogMessage("m11");
    log = MessageLogSnapshot();
    EXPECT_EQ(log[1], "9.5 m2");
    EXPECT_EQ(log[9], "9.5 m10");
    EXPECT_EQ(log[10], "m11");
    EXPECT_EQ(log[11], "");
    AddLogMessage("m12");
    log = MessageLogSnapshot();
    EXPECT_EQ(log[9], "m11");
    EXPECT_EQ(log[10], "m12");
}

TEST_F(MessageLogTest, MessageLogCanBeReadWhileTheNetworkThreadWrites) {
    std::atomic<bool> done{false};
    std::thread network([&done] {
        for (int i = 0; i < 3000; ++i) AddLogMessage("event number " + std::to_string(i) + " from the server");
        done = true;
    });
    int snapshots = 0;
    // Takes at least one snapshot even if the writer finishes before the first read.
    while (!done || snapshots == 0) {
        MessageLogTexts log = MessageLogSnapshot();
        for (int k = 1; k <= MessageLogLines; ++k) {
            const std::string& line = log[k];
            if (line.empty()) continue;
            // Every line is whole: stamped or bare, it ends as it was written.
            ASSERT_NE(line.find("event number "), std::string::npos) << line;
            // Sixteen is the length of " from the server"; a line cut short fails here.
            ASSERT_EQ(line.substr(line.size() - 16), " from the server") << line;
        }
        ++snapshots;
    }
    network.join();
    MessageLogTexts log = MessageLogSnapshot();
    EXPECT_EQ(log[10], "event number 2999 from the server");
}
