// The network client against a fake server on a local socket. A program of
// its own, labelled "tsan", so that the ThreadSanitizer build runs the
// receive thread beside the process tick too.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "links/network.h"
#include "program/reset.h"
#include "render/widgets.h"
#include "route/signals.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/links/helpers/fake_server.h"

namespace {

using namespace fake_server;
using Bytes = std::vector<uint8_t>;

Bytes Partner(uint16_t number, uint16_t type, uint8_t kind, uint16_t element, float speed, uint8_t wagons) {
    Bytes bytes(16, 0);
    bytes[0] = number & 0xFF, bytes[1] = number >> 8;
    bytes[2] = type & 0xFF, bytes[3] = type >> 8;
    bytes[4] = kind;
    bytes[6] = element & 0xFF, bytes[7] = element >> 8;
    std::memcpy(&bytes[8], &speed, 4);  // the test machine is little-endian, as the wire is
    bytes[12] = wagons;
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + count));
}

const Bytes GoodPartner = Partner(5, 812, 1, 50, 12.5f, 10);
const Bytes GoodBlock = Join({{1, 2, 21}, GoodPartner});

// The message log's texts without their time stamps.
std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    for (const std::string& line : MessageLogSnapshot()) {
        if (line.empty()) continue;
        std::size_t space = line.find(' ');
        texts.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return texts;
}

bool LogHas(const std::string& text) {
    for (const std::string& line : LogTexts())
        if (line == text) return true;
    return false;
}

// Runs the tick's part of the link until the condition holds.
bool TakeUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        TakeNetworkMessages();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void TakeFor(int ms) {
    TakeUntil([] { return false; }, ms);
}

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        ParseSettingsLines({"IP=127.0.0.1", "TrainNum=1234", "NetTimeout=300"});
        Hour = 10, Minute = 0;
        MultiPlayer = 1;
        Route = 1;
        LocomotiveType = 523;
        Freight = 1;
        WagonsAmount = 40;
        TrackElementCount = 100;
        SetSignals(3);
        // Tests that reconnect say so.
        NetReconnectInterval = 1000;
    }
    void TearDown() override { ResetAllState(); }

    static void SetSignals(int count) {
        Signals.assign(static_cast<std::size_t>(count) + 1, TSvetofor());
        for (int i = 1; i <= count; ++i) Signals[i].Aspect = 3;
        SignalCount = static_cast<int16_t>(count);
    }

    static void ConnectTo(const Server& server) {
        NetPort = server.Port();
        NetConnect();
    }
};

TEST_F(NetworkTest, LoginPositionAndLogoutAreByteExact) {
    Server server({AcceptLogin(7, 30)});
    ConnectTo(server);
    ASSERT_TRUE(NetConnected());
    EXPECT_EQ(Hour, 7);
    EXPECT_EQ(Minute, 30);
    EXPECT_EQ(GameClockSeconds, 7 * 3600.0 + 30 * 60.0);
    EXPECT_TRUE(LogHas("200 Connection is successful"));

    // Elements above 32767 travel as their low 16 bits, a reversing train's
    // speed as a negative float.
    CurrentTrackElement = 40000;
    TailTrackElement = 5;
    TrainSpeedMs = -2.5;
    NetSendPosition();
    NetLogout();
    EXPECT_FALSE(NetConnected());
    ASSERT_TRUE(server.WaitForReceived(0, 29));

    const Bytes expected = {
        1, 0xD2, 0x04, 1, 0, 3, 0, 0, 0, 0x0B, 0x02, 1, 40,        // login: train 1234, route 1, 3 signals, 523
        3, 0xD2, 0x04, 0x40, 0x9C, 5, 0, 0, 0, 0, 0, 0x20, 0xC0,  // position: 40000, 5, -2.5f
        2, 0xD2, 0x04,                                             // logout
    };
    EXPECT_EQ(server.Received(0), expected);
}

TEST_F(NetworkTest, LoginRepliesTable) {
    struct Case {
        const char* Name;
        Script Reply;
        std::vector<std::string> Log;
        uint8_t MultiPlayerAfter;
        bool ConnectedAfter;
        int32_t HourAfter;
    };
    const Case cases[] = {
        {"accepted", {WaitFor(13), Send({200, 23, 59})}, {"200 Connection is successful"}, 1, true, 23},
        {"accepted, impossible clock", {WaitFor(13), Send({200, 24, 0})}, {"200 Connection is successful"}, 1, true,
         10},
        {"wrong signals", {WaitFor(13), Send({2})}, {"2 WRONG_SVETOFOR_NUMBERS"}, 0, false, 10},
        {"wrong train", {WaitFor(13), Send({3})}, {"3 WRONG_TRAIN_NUMBER"}, 0, false, 10},
        {"no answer", {WaitFor(13), Send({0})}, {"0 The server doesnt answer"}, 1, false, 10},
        {"unknown code", {WaitFor(13), Send({7})}, {}, 1, false, 10},
        {"silence", {}, {"0 The server doesnt answer"}, 1, false, 10},
        {"closing at once", {CloseNow()}, {"0 The server doesnt answer"}, 1, false, 10},
        {"accepted without a clock", {WaitFor(13), Send({200}), CloseNow()}, {"0 The server doesnt answer"}, 1, false,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Server server({c.Reply});
        ConnectTo(server);
        EXPECT_EQ(LogTexts(), c.Log);
        EXPECT_EQ(MultiPlayer, c.MultiPlayerAfter);
        EXPECT_EQ(NetConnected(), c.ConnectedAfter);
        EXPECT_EQ(Hour, c.HourAfter);
        // Nothing is sent on a connection that was not accepted.
        NetSendPosition();
        if (!c.ConnectedAfter) {
            TakeFor(20);
            EXPECT_LE(server.Received(0).size(), 13u);
        }
        NetClose();
    }
}

TEST_F(NetworkTest, AnAddressThatIsNotDottedIsNoAnswer) {
    ParseSettingsLines({"IP=server.example", "NetTimeout=300"});
    NetConnect();
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"WSA ERROR_CONNECT", "0 The server doesnt answer"}));
    EXPECT_EQ(MultiPlayer, 1);
    EXPECT_FALSE(NetConnected());
    NetSendPosition();
    NetLogout();
}

TEST_F(NetworkTest, UpdateBlocksSetTheAspectsAndThePartner) {
    Server server({Then(AcceptLogin(), {Send(GoodBlock), WaitFor(26), Send(Join({{9, 0, 4}, Partner(0, 0, 0, 0, 0.0f, 0)}))})});
    ConnectTo(server);
    ASSERT_TRUE(TakeUntil([] { return PartnerMessage.TrainNumber == 5; }));
    EXPECT_EQ(Signals[1].Aspect, 1);
    EXPECT_EQ(Signals[2].Aspect, 2);
    EXPECT_EQ(Signals[3].Aspect, 21);
    EXPECT_EQ(PartnerMessage.LocomotiveType, 812);
    EXPECT_EQ(PartnerMessage.WagonKind, 1);
    EXPECT_EQ(PartnerMessage.Element, 50);
    EXPECT_EQ(PartnerMessage.Speed, 12.5f);
    EXPECT_EQ(PartnerMessage.WagonCount, 10);

    // The position message tells the server the first block was taken. A
    // code no signal knows keeps the aspect; train number 0 is no partner.
    NetSendPosition();
    ASSERT_TRUE(TakeUntil([] { return PartnerMessage.TrainNumber == 0; }));
    EXPECT_EQ(Signals[1].Aspect, 1);
    EXPECT_EQ(Signals[2].Aspect, 0);
    EXPECT_EQ(Signals[3].Aspect, 4);
    EXPECT_TRUE(NetConnected());
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"200 Connection is successful"});
}

TEST_F(NetworkTest, WithoutSignalsABlockIsThePartnerRecordAlone) {
    SetSignals(0);
    Server server({Then(AcceptLogin(), {Send(GoodPartner)})});
    ConnectTo(server);
    ASSERT_TRUE(TakeUntil([] { return PartnerMessage.TrainNumber == 5; }));
    ASSERT_TRUE(server.WaitForReceived(0, 13));
    EXPECT_EQ(server.Received(0)[5], 0);  // the login's signal count
}

TEST_F(NetworkTest, HostileServerTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* Name;
        Script Stream;            // after the accepted login
        const char* AwaitedLine;  // nullptr: the stream is fine
        bool PartnerArrives;
        bool ConnectedAfter;
    };
    const Case cases[] = {
        {"split records",
         {Send(Slice(GoodBlock, 0, 2)), Pause(20), Send(Slice(GoodBlock, 2, 9)), Pause(20),
          Send(Slice(GoodBlock, 11, 8))},
         nullptr, true, true},
        {"record cut short", {Send(Slice(GoodBlock, 0, 13)), CloseNow()}, "Error recv signals", false, false},
        {"closing mid-aspects", {Send({1, 2}), CloseNow()}, "Error recv signals", false, false},
        {"closing at once", {CloseNow()}, "Error recv signals", false, false},
        {"oversized block", {Send(Bytes(600, 0xFF))}, "Error recv signals", false, false},
        {"garbage, then a good block", {Send(Bytes(19, 0xFF)), Send(GoodBlock)}, "Error partner record", true, true},
        {"speed not a number", {Send(Join({{1, 2, 21}, Partner(5, 812, 1, 50, nan, 10)}))}, "Error partner record",
         false, true},
        {"speed too high", {Send(Join({{1, 2, 21}, Partner(5, 812, 1, 50, -150.0f, 10)}))}, "Error partner record",
         false, true},
        {"element beyond the track", {Send(Join({{1, 2, 21}, Partner(5, 812, 1, 101, 1.0f, 10)}))},
         "Error partner record", false, true},
        {"element 0 with a train", {Send(Join({{1, 2, 21}, Partner(5, 812, 1, 0, 1.0f, 10)}))},
         "Error partner record", false, true},
        {"silence", {}, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Server server({Then(AcceptLogin(), c.Stream)});
        ConnectTo(server);
        ASSERT_TRUE(NetConnected());
        if (c.AwaitedLine) {
            EXPECT_TRUE(TakeUntil([&] { return LogHas(c.AwaitedLine); }));
        }
        if (c.PartnerArrives) {
            EXPECT_TRUE(TakeUntil([] { return PartnerMessage.TrainNumber == 5; }));
        }
        TakeFor(60);
        EXPECT_EQ(NetConnected(), c.ConnectedAfter);
        if (c.PartnerArrives) {
            EXPECT_EQ(PartnerMessage.Element, 50);
            EXPECT_EQ(Signals[3].Aspect, 21);
        } else {
            // Nothing of a broken block reaches the program.
            EXPECT_EQ(PartnerMessage.TrainNumber, 0);
            EXPECT_EQ(Signals[1].Aspect, 3);
            EXPECT_EQ(Signals[3].Aspect, 3);
        }
        NetClose();
    }
}

TEST_F(NetworkTest, ALostConnectionIsMadeAgain) {
    NetReconnectInterval = 0;
    Server server({Then(AcceptLogin(), {Send(GoodBlock), CloseNow()}), Then(AcceptLogin(9, 45), {Send(GoodBlock)})});
    ConnectTo(server);
    ASSERT_TRUE(TakeUntil([&] { return server.Connections() == 2 && NetConnected() && Hour == 9; }));
    EXPECT_TRUE(LogHas("Error recv signals"));
    ASSERT_TRUE(server.WaitForReceived(1, 13));
    EXPECT_EQ(Slice(server.Received(1), 0, 3), (Bytes{1, 0xD2, 0x04}));
}

TEST_F(NetworkTest, ReconnectsWaitForTheInterval) {
    NetReconnectInterval = 10;
    Server server({Then(AcceptLogin(), {CloseNow()}), AcceptLogin()});
    ConnectTo(server);
    ASSERT_TRUE(TakeUntil([] { return LogHas("Error recv signals"); }));
    TakeFor(100);
    EXPECT_FALSE(NetConnected());
    EXPECT_EQ(server.Connections(), 1);
    // F11 is held to the same interval.
    NetConnect();
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(NetworkTest, ALostConnectionIsTriedAgainWhileTheServerDoesNotAnswer) {
    NetReconnectInterval = 0;
    Server server({Then(AcceptLogin(), {CloseNow()}), {WaitFor(13), Send({0})}, AcceptLogin()});
    ConnectTo(server);
    // The lost connection is tried again while the server does not answer.
    ASSERT_TRUE(TakeUntil([&] { return server.Connections() == 3 && NetConnected(); }));
    EXPECT_TRUE(LogHas("0 The server doesnt answer"));
}

TEST_F(NetworkTest, SendingToAClosedPeerKeepsTheProgramRunning) {
    Server server({Then(AcceptLogin(), {CloseNow()})});
    ConnectTo(server);
    for (int k = 0; k < 20; ++k) {
        NetSendPosition();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    NetLogout();
    NetClose();
    NetClose();
    EXPECT_FALSE(NetConnected());
}

TEST(NetworkWire, PartnerRecordChecks) {
    struct Case {
        const char* Name;
        PartnerMessageRecord Record;
        bool Valid;
    };
    const Case cases[] = {
        {"no partner, whatever else", {0, 9, 9, 65535, std::numeric_limits<float>::infinity(), 9}, true},
        {"first element", {5, 812, 0, 1, 0.0f, 1}, true},
        {"last element", {5, 812, 0, 100, -100.0f, 1}, true},
        {"beyond the last", {5, 812, 0, 101, 0.0f, 1}, false},
        {"element 0", {5, 812, 0, 0, 0.0f, 1}, false},
        {"too fast", {5, 812, 0, 10, 100.5f, 1}, false},
        {"infinite", {5, 812, 0, 10, std::numeric_limits<float>::infinity(), 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PartnerMessageIsValid(c.Record, 100), c.Valid) << c.Name;
    PartnerMessageRecord decoded = DecodePartnerMessage(GoodPartner.data());
    EXPECT_EQ(decoded.TrainNumber, 5);
    EXPECT_EQ(decoded.Speed, 12.5f);
}

}  // namespace
