#include "links/network.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "links/message_log.h"
#include "platform/sockets.h"
#include "route/signals.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t MessageLogin = 1;
constexpr uint8_t MessageLogout = 2;
constexpr uint8_t MessagePosition = 3;
// The partner moves at most this fast either way (360 km/h).
constexpr float MaxPartnerSpeed = 100.0f;
// The receive thread waits for the time of its next reconnect in slices this
// long, and looks at its stop flag between them.
constexpr auto StopPoll = std::chrono::milliseconds(20);
// How often the receive thread tries the state mutex while another thread
// holds it.
constexpr auto LockRetry = std::chrono::milliseconds(1);

// One connection: its socket and the thread that reads it. The engine thread
// makes the first one and retires it. While the receive thread runs, it alone
// closes and opens the socket; the engine thread sends on it only while
// LoggedIn is set, and the thread clears LoggedIn before it lets go of the
// socket, both under the state mutex.
struct Connection {
    TcpSocket Socket;
    std::thread Receiver;
    std::atomic<bool> Stop{false};
    // Under the state mutex: a login was accepted and the socket is read.
    bool LoggedIn = false;
    // The length of every aspect block: the signal count of the login.
    std::size_t BlockSignals = 0;

    ~Connection() { Retire(); }

    // Every wait of the thread looks at the stop flag, so the join is soon.
    void Retire() {
        Stop.store(true);
        if (Receiver.joinable()) Receiver.join();
        Socket.Close();
        LoggedIn = false;
        Stop.store(false);
    }
};

// What a login sends and where, taken from the shared state under the state
// mutex, so that the part that waits for the server reads nothing shared.
struct LoginRequest {
    std::string Address;
    uint16_t Port = NetServerPort;
    int32_t TimeoutMs = DefaultNetTimeoutMs;
    std::array<uint8_t, NetLoginSize> Body{};
};

// How a login went, applied under the state mutex.
struct LoginResult {
    std::vector<std::string> LogLines;
    uint8_t Reply = NetReplyNone;
    uint8_t ServerClock[2] = {0, 0};
};

Connection Link;
bool Attempted = false;
Clock::time_point LastAttempt;
// Set by an accepted login: a connection lost after it is made again.
bool ReconnectAfterLoss = false;

void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t Get16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

int32_t TimeoutMs() {
    int32_t setting = GetSetting("NetTimeout").ValueInt;
    return setting > 0 ? setting : DefaultNetTimeoutMs;
}

bool SendMessage(uint8_t type, const uint8_t* body, std::size_t length) {
    return Link.Socket.Send(&type, 1) && Link.Socket.Send(body, length);
}

void AcceptServerClock(uint8_t hour, uint8_t minute) {
    if (hour >= 24 || minute >= 60) return;
    Hour = hour;
    Minute = minute;
    Second = 0;
    GameClockSeconds = hour * 3600.0 + minute * 60.0;
}

// The receive thread's hold on the state mutex. The engine thread holds the
// mutex while it stops the thread and waits for its end (F11, the exit), so
// the thread only tries the mutex, again and again, and gives up once the
// stop flag is raised; the lock is then not held.
std::unique_lock<std::mutex> LockState(const Connection& link) {
    std::unique_lock lock(StateMutex, std::try_to_lock);
    while (!lock.owns_lock() && !link.Stop.load()) {
        std::this_thread::sleep_for(LockRetry);
        lock.try_lock();
    }
    return lock;
}

// False when the thread was stopped first.
bool SleepUnlessStopped(const Connection& link, double seconds) {
    const auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < until) {
        if (link.Stop.load()) return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(StopPoll, until - Clock::now()));
    }
    return !link.Stop.load();
}

// Seconds until the next attempt may start; 0 when it may start now.
double SecondsToNextAttempt() {
    if (!Attempted) return 0.0;
    double since = std::chrono::duration<double>(Clock::now() - LastAttempt).count();
    return std::max(0.0, NetReconnectInterval - since);
}

// Under the state mutex: counts the attempt and fills the login from the
// settings and the train.
LoginRequest StartAttempt() {
    Attempted = true;
    LastAttempt = Clock::now();
    NetLogin = NetLoginRecord();
    NetLogin.TrainNumber = static_cast<int16_t>(GetSetting("TrainNum").ValueInt);
    NetLogin.Route = static_cast<uint8_t>(Route);
    NetLogin.SignalCount = SignalCount;
    NetLogin.LocomotiveType = LocomotiveType;
    NetLogin.Freight = Freight;
    NetLogin.WagonCount = static_cast<uint8_t>(WagonsAmount);

    LoginRequest request;
    request.Address = GetSetting("IP").ValueText;
    request.Port = NetPort;
    request.TimeoutMs = TimeoutMs();
    request.Body = EncodeLogin(NetLogin);
    return request;
}

// Opens the socket, connects and logs in: the part that waits for the
// server. A raised stop flag ends each wait.
LoginResult RunLogin(const LoginRequest& request, const std::atomic<bool>* stop) {
    LoginResult result;
    if (!Link.Socket.Open()) result.LogLines.push_back("The network library isnt loaded");
    bool connected =
        Link.Socket.IsOpen() && Link.Socket.Connect(request.Address, request.Port, request.TimeoutMs, stop);
    if (!connected) result.LogLines.push_back("WSA ERROR_CONNECT");
    if (!connected || !SendMessage(MessageLogin, request.Body.data(), request.Body.size())) return result;
    // No byte within the time limit reads as code 0, no answer; so does an
    // acceptance whose clock bytes never come.
    if (Link.Socket.ReadExact(&result.Reply, 1, request.TimeoutMs, stop) != SocketRead::Complete)
        result.Reply = NetReplyNone;
    if (result.Reply == NetReplyAccepted &&
        Link.Socket.ReadExact(result.ServerClock, 2, request.TimeoutMs, stop) != SocketRead::Complete)
        result.Reply = NetReplyNone;
    return result;
}

// Under the state mutex: logs the outcome and acts on the reply. True when the
// server accepted the login and the socket is to be read.
bool FinishLogin(const LoginResult& result) {
    for (const std::string& line : result.LogLines) AddLogMessage(line);
    switch (result.Reply) {
        case NetReplyAccepted:
            AddLogMessage("200 Connection is successful");
            AcceptServerClock(result.ServerClock[0], result.ServerClock[1]);
            Link.BlockSignals = static_cast<std::size_t>(std::clamp<int32_t>(NetLogin.SignalCount, 0, MaxSignals));
            Link.LoggedIn = true;
            ReconnectAfterLoss = true;
            return true;
        case NetReplyWrongSignals:
            AddLogMessage("2 WRONG_SVETOFOR_NUMBERS");
            MultiPlayer = 0;
            ReconnectAfterLoss = false;
            break;
        case NetReplyWrongTrain:
            AddLogMessage("3 WRONG_TRAIN_NUMBER");
            MultiPlayer = 0;
            ReconnectAfterLoss = false;
            break;
        case NetReplyNone:
            AddLogMessage("0 The server doesnt answer");
            break;
        default:
            break;
    }
    // Nothing would ever read a socket whose login failed.
    Link.Socket.Close();
    return false;
}

// Under the state mutex. Byte i is the aspect of signal i + 1, stored as it
// came whatever the record after it holds. A record the partner train cannot
// use is dropped alone: the stream has no framing to check it against, so
// it says nothing about the aspects, and PartnerMessage keeps the last good
// one.
void ApplyBlock(const std::vector<uint8_t>& aspects, const PartnerMessageRecord& partner, bool& badRecordReported) {
    std::size_t count = std::min(
        {aspects.size(), Signals.size() - 1, static_cast<std::size_t>(std::max<int16_t>(SignalCount, 0))});
    for (std::size_t i = 0; i < count; ++i) Signals[i + 1].Aspect = aspects[i];
    if (PartnerMessageIsValid(partner, TrackElementCount)) {
        PartnerMessage = partner;
    } else if (!badRecordReported) {
        AddLogMessage("Error partner record");
        badRecordReported = true;
    }
}

// One update block after another until the stream breaks or the thread is
// stopped; gives how the reading ended.
SocketRead ReadBlocks(Connection& link) {
    std::vector<uint8_t> aspects(link.BlockSignals);
    bool badRecordReported = false;
    for (;;) {
        SocketRead read = link.Socket.ReadExact(aspects.data(), aspects.size(), -1, &link.Stop);
        if (read != SocketRead::Complete) return read;
        uint8_t raw[PartnerMessageSize];
        read = link.Socket.ReadExact(raw, sizeof raw, -1, &link.Stop);
        if (read != SocketRead::Complete) return read;
        auto lock = LockState(link);
        if (!lock.owns_lock()) return SocketRead::Stopped;
        ApplyBlock(aspects, DecodePartnerMessage(raw), badRecordReported);
    }
}

// After a lost connection: a new attempt each time the interval since the
// last one has passed, until a login is accepted (true), the server refuses
// the train, network mode ends or the thread is stopped.
bool Reconnect(Connection& link) {
    for (;;) {
        LoginRequest request;
        double wait = 0.0;
        {
            auto lock = LockState(link);
            if (!lock.owns_lock() || !ReconnectAfterLoss || MultiPlayer == 0) return false;
            wait = SecondsToNextAttempt();
            if (wait <= 0.0) request = StartAttempt();
        }
        if (wait > 0.0) {
            if (!SleepUnlessStopped(link, wait)) return false;
            continue;
        }
        LoginResult result = RunLogin(request, &link.Stop);
        auto lock = LockState(link);
        if (!lock.owns_lock() || link.Stop.load()) return false;
        if (FinishLogin(result)) return true;
    }
}

}  // namespace

// Body of the receive thread: reads the connection, and makes it again when
// it is lost, until the engine thread stops it or reconnecting ends.
void NetReceiveLoop(Connection& link) {
    for (;;) {
        if (ReadBlocks(link) == SocketRead::Stopped) return;
        {
            auto lock = LockState(link);
            if (!lock.owns_lock()) return;
            link.LoggedIn = false;
            link.Socket.Close();
            AddLogMessage("Error recv signals");
        }
        if (!Reconnect(link)) return;
    }
}

std::array<uint8_t, NetLoginSize> EncodeLogin(const NetLoginRecord& login) {
    std::array<uint8_t, NetLoginSize> bytes{};
    Put16(&bytes[0], static_cast<uint16_t>(login.TrainNumber));
    bytes[2] = login.Route;
    Put16(&bytes[4], static_cast<uint16_t>(login.SignalCount));
    Put16(&bytes[8], static_cast<uint16_t>(login.LocomotiveType));
    bytes[10] = login.Freight;
    bytes[11] = login.WagonCount;
    return bytes;
}

std::array<uint8_t, NetPositionSize> EncodePosition(int16_t trainNumber, int32_t headElement, int32_t tailElement,
                                                    float speed) {
    std::array<uint8_t, NetPositionSize> bytes{};
    Put16(&bytes[0], static_cast<uint16_t>(trainNumber));
    Put16(&bytes[2], static_cast<uint16_t>(headElement));
    Put16(&bytes[4], static_cast<uint16_t>(tailElement));
    uint32_t bits;
    std::memcpy(&bits, &speed, sizeof bits);
    for (int k = 0; k < 4; ++k) bytes[8 + k] = static_cast<uint8_t>(bits >> (8 * k));
    return bytes;
}

PartnerMessageRecord DecodePartnerMessage(const uint8_t* bytes) {
    PartnerMessageRecord record;
    record.TrainNumber = Get16(&bytes[0]);
    record.LocomotiveType = Get16(&bytes[2]);
    record.WagonKind = bytes[4];
    record.Element = Get16(&bytes[6]);
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= static_cast<uint32_t>(bytes[8 + k]) << (8 * k);
    std::memcpy(&record.Speed, &bits, sizeof bits);
    record.WagonCount = bytes[12];
    return record;
}

bool PartnerMessageIsValid(const PartnerMessageRecord& record, int32_t trackElementCount) {
    if (record.TrainNumber == 0) return true;
    if (record.Element < 1 || record.Element > trackElementCount) return false;
    return std::isfinite(record.Speed) && std::fabs(record.Speed) <= MaxPartnerSpeed;
}

bool NetConnected() {
    return Link.LoggedIn;
}

void NetClose() {
    Link.Retire();
}

void NetConnect() {
    if (SecondsToNextAttempt() > 0.0) return;
    NetClose();
    LoginRequest request = StartAttempt();
    if (FinishLogin(RunLogin(request, nullptr))) Link.Receiver = std::thread(NetReceiveLoop, std::ref(Link));
}

void NetSendPosition() {
    if (!NetConnected()) return;
    auto body = EncodePosition(NetLogin.TrainNumber, CurrentTrackElement, TailTrackElement,
                               static_cast<float>(TrainSpeedMs));
    SendMessage(MessagePosition, body.data(), body.size());
}

void NetLogout() {
    if (NetConnected()) {
        uint8_t body[2];
        Put16(body, static_cast<uint16_t>(NetLogin.TrainNumber));
        SendMessage(MessageLogout, body, sizeof body);
    }
    ReconnectAfterLoss = false;
    NetClose();
}

void ResetNetwork() {
    NetClose();
    Attempted = false;
    ReconnectAfterLoss = false;
    NetLogin = NetLoginRecord();
    PartnerMessage = PartnerMessageRecord();
    NetPort = NetServerPort;
    NetReconnectInterval = 10.0;
}
