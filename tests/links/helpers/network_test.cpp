// The network client against a fake server on a local socket. A program of
// its own, labelled "tsan", so that the ThreadSanitizer build runs the
// receive thread beside the process tick too.
//
// The receive thread applies what it reads under the state mutex, so the
// test, like the engine thread, calls the client and looks at the shared
// state only while it holds that mutex.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "links/message_log.h"
#include "links/network.h"
#include "program/program.h"
#include "program/reset.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/traffic.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/links/helpers/fake_server.h"
#include "tests/program/helpers/main_road.h"
#include "tests/support/fake_engine.h"

namespace {

using namespace fake_server;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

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

// Runs the action as the engine thread does: holding the state mutex.
void Locked(const std::function<void()>& action) {
    std::lock_guard lock(StateMutex);
    action();
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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

// Looks at the state under the mutex until the condition holds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard lock(StateMutex);
            if (done()) return true;
        }
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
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
    void TearDown() override { Locked(ResetAllState); }

    static void SetSignals(int count) {
        Signals.assign(static_cast<std::size_t>(count) + 1, TSvetofor());
        for (int i = 1; i <= count; ++i) Signals[i].Aspect = 3;
        SignalCount = static_cast<int16_t>(count);
    }

    static void ConnectTo(const Server& server) {
        NetPort = server.Port();
        Locked(NetConnect);
    }

    static std::vector<int32_t> Aspects() {
        std::vector<int32_t> aspects;
        for (std::size_t i = 1; i < Signals.size(); ++i) aspects.push_back(Signals[i].Aspect);
        return aspects;
    }
};

TEST_F(NetworkTest, LoginPositionAndLogoutAreByteExact) {
    Server server({AcceptLogin(7, 30)});
    ConnectTo(server);
    std::lock_guard lock(StateMutex);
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
        Locked([this] { SetUp(); });
        Server server({c.Reply});
        ConnectTo(server);
        Locked([&] {
            EXPECT_EQ(LogTexts(), c.Log);
            EXPECT_EQ(MultiPlayer, c.MultiPlayerAfter);
            EXPECT_EQ(NetConnected(), c.ConnectedAfter);
            EXPECT_EQ(Hour, c.HourAfter);
            // Nothing is sent on a connection that was not accepted.
            NetSendPosition();
        });
        if (!c.ConnectedAfter) {
            SleepMs(20);
            EXPECT_LE(server.Received(0).size(), 13u);
        }
        Locked(NetClose);
    }
}

TEST_F(NetworkTest, AnAddressThatIsNotDottedIsNoAnswer) {
    std::lock_guard lock(StateMutex);
    ParseSettingsLines({"IP=server.example", "NetTimeout=300"});
    NetConnect();
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"WSA ERROR_CONNECT", "0 The server doesnt answer"}));
    EXPECT_EQ(MultiPlayer, 1);
    EXPECT_FALSE(NetConnected());
    NetSendPosition();
    NetLogout();
}

TEST_F(NetworkTest, UpdateBlocksSetTheAspectsAndThePartner) {
    const Bytes noPartner = Join({{9, 0, 255}, Partner(0, 0, 0, 0, 0.0f, 0)});
    Server server({Then(AcceptLogin(), {Send(GoodBlock), WaitFor(26), Send(noPartner)})});
    ConnectTo(server);
    ASSERT_TRUE(WaitUntil([] { return PartnerMessage.TrainNumber == 5; }));
    std::unique_lock lock(StateMutex);
    EXPECT_EQ(Aspects(), (std::vector<int32_t>{1, 2, 21}));
    EXPECT_EQ(PartnerMessage.LocomotiveType, 812);
    EXPECT_EQ(PartnerMessage.WagonKind, 1);
    EXPECT_EQ(PartnerMessage.Element, 50);
    EXPECT_EQ(PartnerMessage.Speed, 12.5f);
    EXPECT_EQ(PartnerMessage.WagonCount, 10);

    // The position message tells the server the first block was taken.
    // Every aspect byte is stored as it came, codes no signal draws among
    // them; train number 0 is no partner.
    NetSendPosition();
    lock.unlock();
    ASSERT_TRUE(WaitUntil([] { return PartnerMessage.TrainNumber == 0; }));
    lock.lock();
    EXPECT_EQ(Aspects(), (std::vector<int32_t>{9, 0, 255}));
    EXPECT_TRUE(NetConnected());
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"200 Connection is successful"});
}

TEST_F(NetworkTest, WithoutSignalsABlockIsThePartnerRecordAlone) {
    SetSignals(0);
    Server server({Then(AcceptLogin(), {Send(GoodPartner)})});
    ConnectTo(server);
    ASSERT_TRUE(WaitUntil([] { return PartnerMessage.TrainNumber == 5; }));
    ASSERT_TRUE(server.WaitForReceived(0, 13));
    EXPECT_EQ(server.Received(0)[5], 0);  // the login's signal count
}

TEST_F(NetworkTest, HostileServerTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<int32_t> untouched = {3, 3, 3}, good = {1, 2, 21}, garbage = {255, 255, 255};
    struct Case {
        const char* Name;
        Script Stream;            // after the accepted login
        const char* AwaitedLine;  // nullptr: the stream is fine
        bool PartnerArrives;
        bool ConnectedAfter;
        std::vector<int32_t> AspectsAfter;
    };
    const Case cases[] = {
        {"split records",
         {Send(Slice(GoodBlock, 0, 2)), Pause(20), Send(Slice(GoodBlock, 2, 9)), Pause(20),
          Send(Slice(GoodBlock, 11, 8))},
         nullptr, true, true, good},
        {"record cut short", {Send(Slice(GoodBlock, 0, 13)), CloseNow()}, "Error recv signals", false, false,
         untouched},
        {"closing mid-aspects", {Send({1, 2}), CloseNow()}, "Error recv signals", false, false, untouched},
        {"closing at once", {CloseNow()}, "Error recv signals", false, false, untouched},
        // A stream out of step reads as blocks whose records fail; it goes
        // on until the server closes it.
        {"garbage only", {Send(Bytes(600, 0xFF))}, "Error partner record", false, true, garbage},
        {"garbage, then a good block", {Send(Bytes(19, 0xFF)), Send(GoodBlock)}, "Error partner record", true, true,
         good},
        // A record that fails is dropped alone: its block's aspects apply.
        {"speed not a number", {Send(Join({{1, 2, 21}, Partner(5, 812, 1, 50, nan, 10)}))}, "Error partner record",
         false, true, good},
        {"speed too high", {Send(Join({{1, 2, 21}, Partner(5, 812, 1, 50, -150.0f, 10)}))}, "Error partner record",
         false, true, good},
        {"element beyond the track", {Send(Join({{1, 2, 21}, Partner(5, 812, 1, 101, 1.0f, 10)}))},
         "Error partner record", false, true, good},
        {"element 0 with a train", {Send(Join({{1, 2, 21}, Partner(5, 812, 1, 0, 1.0f, 10)}))},
         "Error partner record", false, true, good},
        {"silence", {}, nullptr, false, true, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Locked([this] { SetUp(); });
        Server server({Then(AcceptLogin(), c.Stream)});
        ConnectTo(server);
        // The login was taken; a server that closes at once may already have
        // been seen gone by the receive thread, so the log tells, not the flag.
        Locked([] { EXPECT_TRUE(LogHas("200 Connection is successful")); });
        if (c.AwaitedLine) {
            EXPECT_TRUE(WaitUntil([&] { return LogHas(c.AwaitedLine); }));
        }
        if (c.PartnerArrives) {
            EXPECT_TRUE(WaitUntil([] { return PartnerMessage.TrainNumber == 5; }));
        }
        SleepMs(60);
        Locked([&] {
            EXPECT_EQ(NetConnected(), c.ConnectedAfter);
            EXPECT_EQ(PartnerMessage.TrainNumber, c.PartnerArrives ? 5 : 0);
            EXPECT_EQ(PartnerMessage.Element, c.PartnerArrives ? 50 : 0);
            EXPECT_EQ(Aspects(), c.AspectsAfter);
            NetClose();
        });
    }
}

TEST_F(NetworkTest, ALostConnectionIsMadeAgain) {
    NetReconnectInterval = 0;
    Server server({Then(AcceptLogin(), {Send(GoodBlock), CloseNow()}), Then(AcceptLogin(9, 45), {Send(GoodBlock)})});
    ConnectTo(server);
    ASSERT_TRUE(WaitUntil([&] { return server.Connections() == 2 && NetConnected() && Hour == 9; }));
    Locked([] { EXPECT_TRUE(LogHas("Error recv signals")); });
    ASSERT_TRUE(server.WaitForReceived(1, 13));
    EXPECT_EQ(Slice(server.Received(1), 0, 3), (Bytes{1, 0xD2, 0x04}));
}

TEST_F(NetworkTest, ReconnectsWaitForTheInterval) {
    NetReconnectInterval = 10;
    Server server({Then(AcceptLogin(), {CloseNow()}), AcceptLogin()});
    ConnectTo(server);
    ASSERT_TRUE(WaitUntil([] { return LogHas("Error recv signals"); }));
    SleepMs(100);
    Locked([&] {
        EXPECT_FALSE(NetConnected());
        EXPECT_EQ(server.Connections(), 1);
        // F11 is held to the same interval.
        NetConnect();
        EXPECT_EQ(server.Connections(), 1);
    });
}

TEST_F(NetworkTest, TheReconnectTakesTheServersAnswer) {
    struct Case {
        const char* Name;
        Script Answer;  // the server's reply to the first reconnect
        const char* Line;
        bool ConnectedAtLast;  // after a third connection that is accepted
        uint8_t MultiPlayerAfter;
    };
    const Case cases[] = {
        // The lost connection is tried again while the server does not answer.
        {"no answer", {WaitFor(13), Send({0})}, "0 The server doesnt answer", true, 1},
        {"silence", {}, "0 The server doesnt answer", true, 1},
        // A refusal ends network mode and the tries with it.
        {"wrong signals", {WaitFor(13), Send({2})}, "2 WRONG_SVETOFOR_NUMBERS", false, 0},
        {"wrong train", {WaitFor(13), Send({3})}, "3 WRONG_TRAIN_NUMBER", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Locked([this] { SetUp(); });
        NetReconnectInterval = 0;
        Server server({Then(AcceptLogin(), {CloseNow()}), c.Answer, AcceptLogin()});
        ConnectTo(server);
        ASSERT_TRUE(WaitUntil([&] { return LogHas(c.Line); }));
        if (c.ConnectedAtLast) {
            EXPECT_TRUE(WaitUntil([&] { return server.Connections() == 3 && NetConnected(); }));
        } else {
            SleepMs(100);
            EXPECT_EQ(server.Connections(), 2);
        }
        Locked([&] {
            EXPECT_EQ(NetConnected(), c.ConnectedAtLast);
            EXPECT_EQ(MultiPlayer, c.MultiPlayerAfter);
            NetClose();
        });
    }
}

// The exit (and F11) stops the receive thread whatever it is waiting for,
// with the state mutex held as the engine thread holds it.
TEST_F(NetworkTest, TheExitStopsTheReceiveThreadWhateverItWaitsFor) {
    struct Case {
        const char* Name;
        Script Second;             // the server's second connection
        double Interval;           // s between attempts
        const char* AwaitedLine;   // the thread is waiting once this is logged
        int AwaitedConnections;
    };
    const Case cases[] = {
        {"the interval", AcceptLogin(), 1000, "Error recv signals", 1},
        {"the reply of a silent server", {}, 0, "Error recv signals", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Locked([this] { SetUp(); });
        // Every wait the thread has would outlast the test.
        ParseSettingsLines({"IP=127.0.0.1", "TrainNum=1234", "NetTimeout=20000"});
        NetReconnectInterval = c.Interval;
        Server server({Then(AcceptLogin(), {CloseNow()}), c.Second});
        ConnectTo(server);
        ASSERT_TRUE(WaitUntil([&] { return LogHas(c.AwaitedLine) && server.Connections() == c.AwaitedConnections; }));
        SleepMs(50);
        auto start = Clock::now();
        Locked(NetLogout);
        EXPECT_LT(MsSince(start), 2000.0);
        Locked([] { EXPECT_FALSE(NetConnected()); });
    }

    // A block waiting to be applied while the engine thread holds the mutex
    // and ends the connection.
    Locked([this] { SetUp(); });
    Server server({Then(AcceptLogin(), {WaitFor(26), Send(GoodBlock)})});
    ConnectTo(server);
    auto start = Clock::now();
    Locked([&] {
        NetSendPosition();
        ASSERT_TRUE(server.WaitForReceived(0, 26));
        SleepMs(100);
        NetLogout();
    });
    EXPECT_LT(MsSince(start), 2000.0);
    Locked([] { EXPECT_EQ(PartnerMessage.TrainNumber, 0); });
}

TEST_F(NetworkTest, SendingToAClosedPeerKeepsTheProgramRunning) {
    Server server({Then(AcceptLogin(), {CloseNow()})});
    ConnectTo(server);
    for (int k = 0; k < 20; ++k) {
        Locked(NetSendPosition);
        SleepMs(2);
    }
    std::lock_guard lock(StateMutex);
    NetLogout();
    NetClose();
    NetClose();
    EXPECT_FALSE(NetConnected());
}

// The real process tick beside the client: a straight track of 200 elements
// and no vehicle unit, so the tick runs network mode's own parts.
class NetworkTickTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        InstallFakeEngine();
        MakeStraightTrack(200);
        LocomotiveType = CountingType;
        CurrentTrackElement = 5;
        // The first tick sets up what later ticks reuse; it is not measured.
        OnEngineProcess();
        ClearFakeCalls();
    }

    struct TickRun {
        bool Done = false;
        double LongestMs = 0.0;
    };

    // Process ticks, one every few milliseconds, until the condition holds
    // (looked at under the state mutex).
    static TickRun TickUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        TickRun run;
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            auto start = Clock::now();
            OnEngineProcess();
            run.LongestMs = std::max(run.LongestMs, MsSince(start));
            // The fake engine's record of calls would grow with every tick.
            ClearFakeCalls();
            {
                std::lock_guard lock(StateMutex);
                if (done()) break;
            }
            if (Clock::now() > deadline) return run;
            SleepMs(2);
        }
        run.Done = true;
        return run;
    }
};

// The reconnect runs on the receive thread: while it waits for a server that
// takes the connection and says nothing, the ticks go on.
TEST_F(NetworkTickTest, AReconnectToASilentServerNeverHoldsUpTheTick) {
    ParseSettingsLines({"IP=127.0.0.1", "TrainNum=1234", "NetTimeout=1500"});
    NetReconnectInterval = 0.2;
    Server server({Then(AcceptLogin(), {CloseNow()}), {}, {}, {}});
    ConnectTo(server);
    // Lost, tried again, no answer within the time limit, tried again.
    TickRun run = TickUntil([&] { return server.Connections() >= 3; }, 10000);
    EXPECT_TRUE(run.Done);
    // Each try waits 1.5 s for the reply; a tick never waits for it.
    EXPECT_LT(run.LongestMs, 200.0);
    Locked([] {
        EXPECT_TRUE(LogHas("Error recv signals"));
        EXPECT_TRUE(LogHas("0 The server doesnt answer"));
        EXPECT_EQ(MultiPlayer, 1);
    });
}

// Records that would take the partner train off the track or give it a speed
// that is no number are dropped one by one; the aspects of their blocks
// apply, the connection stays, and a valid train that follows is built and
// moves.
TEST_F(NetworkTickTest, BadPartnerRecordsAreDroppedAloneAndTheConnectionStays) {
    struct Block {
        const char* Name;
        Bytes Aspects;
        Bytes Record;
    };
    const Block blocks[] = {
        {"element 0", {2, 9, 0}, Partner(5, 812, 1, 0, 10.0f, 10)},
        {"past the track's end", {4, 20, 1}, Partner(5, 812, 1, 201, 10.0f, 10)},
        {"element 65535", {22, 255, 3}, Partner(5, 812, 1, 65535, 10.0f, 10)},
        {"speed NaN", {1, 21, 200}, Partner(5, 812, 1, 50, std::numeric_limits<float>::quiet_NaN(), 10)},
        {"speed +Inf", {0, 3, 2}, Partner(5, 812, 1, 50, std::numeric_limits<float>::infinity(), 10)},
        {"speed 1e30", {3, 4, 22}, Partner(5, 812, 1, 50, 1e30f, 10)},
        {"a valid train", {1, 2, 21}, GoodPartner},
    };
    const std::size_t count = std::size(blocks);
    // One block at a time: the next goes once the test has seen this one.
    Script script = AcceptLogin();
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0) script.push_back(WaitGate(k));
        script.push_back(Send(Join({blocks[k].Aspects, blocks[k].Record})));
    }
    Server server({script});
    ConnectTo(server);

    for (std::size_t k = 0; k < count; ++k) {
        const Block& block = blocks[k];
        SCOPED_TRACE(block.Name);
        const std::vector<int32_t> expected(block.Aspects.begin(), block.Aspects.end());
        ASSERT_TRUE(TickUntil([&] { return Aspects() == expected; }).Done);
        Locked([&] {
            EXPECT_TRUE(NetConnected());
            if (k + 1 < count) {
                EXPECT_EQ(PartnerMessage.TrainNumber, 0);
                EXPECT_EQ(PartnerTrain.TrainNumber, 0);
            }
        });
        server.OpenGate();
    }

    ASSERT_TRUE(TickUntil([] { return PartnerTrain.TrainNumber == 5; }).Done);
    double before = 0.0;
    Locked([&] { before = PartnerTrain.Cars[1].X; });
    for (int tick = 0; tick < 10; ++tick) OnEngineProcess();
    Locked([&] {
        // Ten ticks at 12.5 m/s towards element 1.
        EXPECT_NEAR(before - PartnerTrain.Cars[1].X, 10 * 12.5 / TicksPerSecond, 1e-3);
        EXPECT_TRUE(NetConnected());
        EXPECT_FALSE(LogHas("Error recv signals"));
        EXPECT_TRUE(LogHas("Error partner record"));
    });
    EXPECT_EQ(server.Connections(), 1);
}

TEST(NetworkWire, PartnerRecordChecks) {
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* Name;
        PartnerMessageRecord Record;
        bool Valid;
    };
    const Case cases[] = {
        {"no partner, whatever else", {0, 9, 9, 65535, infinity, 9}, true},
        {"first element", {5, 812, 0, 1, 0.0f, 1}, true},
        {"last element", {5, 812, 0, 100, -100.0f, 1}, true},
        {"beyond the last", {5, 812, 0, 101, 0.0f, 1}, false},
        {"element 65535", {5, 812, 0, 65535, 0.0f, 1}, false},
        {"element 0", {5, 812, 0, 0, 0.0f, 1}, false},
        {"too fast", {5, 812, 0, 10, 100.5f, 1}, false},
        {"far too fast", {5, 812, 0, 10, 1e30f, 1}, false},
        {"infinite", {5, 812, 0, 10, -infinity, 1}, false},
        {"not a number", {5, 812, 0, 10, std::numeric_limits<float>::quiet_NaN(), 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PartnerMessageIsValid(c.Record, 100), c.Valid) << c.Name;
    PartnerMessageRecord decoded = DecodePartnerMessage(GoodPartner.data());
    EXPECT_EQ(decoded.TrainNumber, 5);
    EXPECT_EQ(decoded.Speed, 12.5f);
}

}  // namespace
