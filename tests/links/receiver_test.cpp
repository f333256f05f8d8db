/*
 * Runs the receiver exchange against a fake desktop whose window, clipboard and failures each test
 * sets. An exchange checks for the receiver window, opens the clipboard, reads a reply, keeps it
 * only if it has an accepted form, and writes the outgoing text back, converting between UTF-8 on
 * the clipboard and one byte a character inside. The tests also cover the length cut and the
 * vigilance keys that depend on the reply kind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "links/receiver.h"
#include "platform/cp1251.h"
#include "platform/desktop.h"
#include "program/input.h"
#include "state/input_state.h"
#include "tests/support/frame_test_support.h"

namespace {

// A desktop whose window and clipboard the test sets; it counts what the link
// does with them. No value in Clipboard stands for a picture on it.
struct FakeDesktop final : DesktopServices {
    // WindowExists is true only for the exact receiver title while Window is set.
    bool Window = true;
    bool Busy = false;
    bool ReadFails = false;
    std::optional<std::string> Clipboard = std::string();
    // Opens and Closes let tests check that every opened clipboard is closed.
    int Opens = 0, Closes = 0, Writes = 0;

    bool WindowExists(const std::string& title) override { return Window && title == "PelqorReceiver"; }
    bool OpenClipboard() override {
        if (Busy) return false;
        ++Opens;
        return true;
    }
    bool ReadClipboardText(std::string& utf8) override {
        if (ReadFails) return false;
        // A picture reads as empty text, so it is rejected like an empty clipboard.
        utf8 = Clipboard.value_or("");
        return true;
    }
    bool WriteClipboardText(const std::string& utf8) override {
        ++Writes;
        Clipboard = utf8;
        return true;
    }
    void CloseClipboard() override { ++Closes; }
};

class ReceiverTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        UseReceiverDesktop(&desktop_);
    }
    void TearDown() override {
        FrameTest::TearDown();  // puts the system's desktop back
    }
    FakeDesktop desktop_;
};

// 33 characters starting with rc, which the table shows accepted where a 10-character rc text is
// not.
const std::string Rc31 = "rc1234567890123456789012345678901";

TEST_F(ReceiverTest, ExchangeTable) {
    struct Case {
        const char* Name;
        bool Window, Busy;
        std::optional<std::string> Clipboard;
        bool Present;
        std::string Reply, Kind;  // after the exchange; "d9 before..." was there
        std::optional<std::string> ClipboardAfter;
    };
    const std::string before = "d9 before the exchange";
    // Without the window nothing is read or written and ReceiverPresent drops to 0; a busy
    // clipboard marks it present but changes nothing. A reply is kept only for lower-case k2 at 11
    // characters but not 10, d9, or the long rc text; otherwise the old reply and kind stay, yet
    // the outgoing text still replaces the clipboard.
    const Case cases[] = {
        {"no window", false, false, "k2=45678901", false, before, "d9", "k2=45678901"},
        {"busy clipboard", true, true, "k2=45678901", true, before, "d9", "k2=45678901"},
        {"k2 of 10 characters", true, false, "k2=4567890", true, before, "d9", "wq=out"},
        {"k2 of 11 characters", true, false, "k2=45678901", true, "k2=45678901", "k2", "wq=out"},
        {"d9 reply", true, false, "d9=1_2_3_4_5", true, "d9=1_2_3_4_5", "d9", "wq=out"},
        {"K2 is not k2", true, false, "K2=456789012345", true, before, "d9", "wq=out"},
        {"rc command", true, false, Rc31, true, Rc31, "rc", "wq=out"},
        {"rc of 10 characters", true, false, "rc34567890", true, before, "d9", "wq=out"},
        {"other text", true, false, "hello there, receiver", true, before, "d9", "wq=out"},
        {"picture", true, false, std::nullopt, true, before, "d9", "wq=out"},
        {"empty", true, false, "", true, before, "d9", "wq=out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        desktop_ = FakeDesktop();
        desktop_.Window = c.Window;
        desktop_.Busy = c.Busy;
        desktop_.Clipboard = c.Clipboard;
        // Starting from the opposite value shows the exchange sets ReceiverPresent in each case.
        ReceiverPresent = c.Window ? 0 : 1;
        ReceiverReply = before;
        ReceiverReplyKind = "d9";
        ReceiverOutgoing = "wq=out";
        ExchangeWithReceiver();
        EXPECT_EQ(ReceiverPresent, c.Present ? 1 : 0);
        EXPECT_EQ(ReceiverReply, c.Reply);
        EXPECT_EQ(ReceiverReplyKind, c.Kind);
        EXPECT_EQ(desktop_.Clipboard, c.ClipboardAfter);
        // The clipboard is closed on every path that opened it.
        EXPECT_EQ(desktop_.Opens, desktop_.Closes);
    }
}

TEST_F(ReceiverTest, ReplyStaysAfterTheWindowGoes) {
    desktop_.Clipboard = "k2=1_2_3_4_5_6";
    ExchangeWithReceiver();
    desktop_.Window = false;
    desktop_.Clipboard = "d9=something else";
    ExchangeWithReceiver();
    EXPECT_EQ(ReceiverPresent, 0);
    EXPECT_EQ(ReceiverReply, "k2=1_2_3_4_5_6");
    // The old reply and kind survive an exchange that finds no window, and the clipboard is left
    // as it was.
    EXPECT_EQ(ReceiverReplyKind, "k2");
    EXPECT_EQ(desktop_.Clipboard, "d9=something else");
}

TEST_F(ReceiverTest, AnEmptyOutgoingTextLeavesAnEmptyClipboard) {
    desktop_.Clipboard = "d9=1_2_3_4_5";
    ExchangeWithReceiver();
    EXPECT_EQ(desktop_.Clipboard, "");
    EXPECT_EQ(desktop_.Writes, 1);
}

TEST_F(ReceiverTest, AFailedReadEndsTheExchangeAndClosesTheClipboard) {
    desktop_.Clipboard = "d9=1_2_3_4_5";
    desktop_.ReadFails = true;
    ReceiverOutgoing = "wq=out";
    ExchangeWithReceiver();
    EXPECT_EQ(ReceiverReply, "");
    EXPECT_EQ(desktop_.Writes, 0);
    EXPECT_EQ(desktop_.Closes, 1);
}

TEST_F(ReceiverTest, TextsAreUtf8OutsideAndOneByteACharacterInside) {
    desktop_.Clipboard = "k2=Скорость_12";
    ReceiverOutgoing = "wq=Ёлка_1"_cp;
    ExchangeWithReceiver();
    EXPECT_EQ(ReceiverReply, "k2=Скорость_12"_cp);
    // Fourteen characters become fourteen bytes after conversion, though the UTF-8 text is longer.
    EXPECT_EQ(ReceiverReply.size(), 14u);
    EXPECT_EQ(desktop_.Clipboard, "wq=Ёлка_1");
}

TEST_F(ReceiverTest, LongRepliesAreCutTo4KiB) {
    desktop_.Clipboard = "d9=" + std::string(10000, '7');
    ExchangeWithReceiver();
    EXPECT_EQ(ReceiverReply.size(), MaxReceiverTextLength);
    EXPECT_EQ(ReceiverReply.substr(0, 4), "d9=7");
    std::string letters;
    for (int k = 0; k < 3000; ++k) letters += "Ж";  // two bytes a letter in UTF-8
    desktop_.Clipboard = "d9=" + letters;
    ExchangeWithReceiver();
    // The cut counts converted bytes: 3 plus 3000 one-byte letters gives 3003, kept whole though
    // the UTF-8 text was 6003 bytes.
    EXPECT_EQ(ReceiverReply.size(), 3003u);
}

TEST_F(ReceiverTest, VigilanceKeysStopOnlyWhileAK2ReceiverIsThere) {
    auto press = [](int32_t key) {
        {
            std::lock_guard lock(FakeMutex);
            Fake.KeysDown = {key};
        }
        HandleInput();
        // Fake is only changed under FakeMutex, here as in F7StopsTheScansAndKeepsTheInputs.
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = {};
    };
    desktop_.Clipboard = "k2=1_2_3_4_5_6";
    ExchangeWithReceiver();
    VigilanceButton2 = 0;
    press(VkZ);
    EXPECT_EQ(VigilanceButton2, 0);

    desktop_.Window = false;
    ExchangeWithReceiver();
    // The kind stays k2 after the window goes, so the keys work again once ReceiverPresent is 0
    // even with a k2 reply kept.
    EXPECT_EQ(ReceiverReplyKind, "k2");
    press(VkZ);
    EXPECT_EQ(VigilanceButton2, 1);
    press(VkM);
    EXPECT_EQ(VigilanceButton1, 1);
}

}  // namespace
