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
#include <utility>
#include <vector>

#include "platform/sockets.h"
#include "render/widgets.h"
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
// The stream has no framing: after this many failed partner records in a row
// the blocks are taken to be out of step, and only a new connection puts
// them back in step.
constexpr int MaxBadRecordsInRow = 3;

// What the receive thread hands to the process tick. Each block replaces the
// one before it: aspects and partner record are whole states, not changes.
struct Mailbox {
    std::mutex Lock;
    std::vector<uint8_t> Aspects;
    bool HasAspects = false;
    PartnerMessageRecord Partner;
    bool HasPartner = false;
    std::vector<std::string> LogLines;
    bool Lost = false;  // the receive thread ended on a broken stream
};

// One connection: its socket and the thread that reads it. Only the engine
// thread opens, retires or replaces it; the receive thread only reads.
struct Connection {
    TcpSocket Socket;
    std::thread Receiver;
    std::atomic<bool> Stop{false};
    // Taken at the login, so that the thread reads no shared state.
    int32_t SignalCount = 0;
    int32_t TrackElementCount = 0;

    ~Connection() { Retire(); }

    void Retire() {
        Stop.store(true);
        Socket.Shutdown();
        if (Receiver.joinable()) Receiver.join();
        Socket.Close();
        Stop.store(false);
    }
};

Mailbox Box;
Connection Link;  // declared after the mailbox, so it is destroyed first
bool Attempted = false;
Clock::time_point LastAttempt;
// Set by an accepted login: a connection lost after it is tried again.
bool ReconnectAfterLoss = false;

void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t Get16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

void PostLogLine(const std::string& line) {
    std::lock_guard lock(Box.Lock);
    Box.LogLines.push_back(line);
}

// The thread's end on a broken stream. A stop asked for by the engine thread
// is no loss and says nothing.
void ReportLoss(SocketRead how) {
    if (how == SocketRead::Stopped) return;
    std::lock_guard lock(Box.Lock);
    Box.LogLines.push_back("Error recv signals");
    Box.Lost = true;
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

}  // namespace

// Body of the receive thread: one update block after another until the
// stream breaks or the engine thread stops it.
void NetReceiveLoop(Connection& link) {
    std::vector<uint8_t> aspects(static_cast<std::size_t>(link.SignalCount));
    int badRecordsInRow = 0;
    bool badRecordReported = false;
    for (;;) {
        SocketRead read = link.Socket.ReadExact(aspects.data(), aspects.size(), -1, &link.Stop);
        if (read != SocketRead::Complete) return ReportLoss(read);
        uint8_t raw[PartnerMessageSize];
        read = link.Socket.ReadExact(raw, sizeof raw, -1, &link.Stop);
        if (read != SocketRead::Complete) return ReportLoss(read);

        PartnerMessageRecord partner = DecodePartnerMessage(raw);
        if (!PartnerMessageIsValid(partner, link.TrackElementCount)) {
            // The block is dropped whole: its aspects came from the same
            // place in the stream as the record that fails.
            if (!badRecordReported) PostLogLine("Error partner record");
            badRecordReported = true;
            if (++badRecordsInRow >= MaxBadRecordsInRow) return ReportLoss(SocketRead::Failed);
            continue;
        }
        badRecordsInRow = 0;
        std::lock_guard lock(Box.Lock);
        Box.Aspects = aspects;
        Box.HasAspects = true;
        Box.Partner = partner;
        Box.HasPartner = true;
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

bool IsKnownAspect(uint8_t code) {
    switch (code) {
        case 0: case 1: case 2: case 3: case 4: case 20: case 21: case 22: return true;
        default: return false;
    }
}

bool NetConnected() {
    return Link.Receiver.joinable();
}

void NetClose() {
    Link.Retire();
    std::lock_guard lock(Box.Lock);
    Box.Lost = false;
}

void NetConnect() {
    auto now = Clock::now();
    if (Attempted && std::chrono::duration<double>(now - LastAttempt).count() < NetReconnectInterval) return;
    Attempted = true;
    LastAttempt = now;
    NetClose();

    const int32_t timeoutMs = TimeoutMs();
    if (!Link.Socket.Open()) AddLogMessage("The network library isnt loaded");
    bool connected = Link.Socket.IsOpen() && Link.Socket.Connect(GetSetting("IP").ValueText, NetPort, timeoutMs);
    if (!connected) AddLogMessage("WSA ERROR_CONNECT");

    NetLogin = NetLoginRecord();
    NetLogin.TrainNumber = static_cast<int16_t>(GetSetting("TrainNum").ValueInt);
    NetLogin.Route = static_cast<uint8_t>(Route);
    NetLogin.SignalCount = SignalCount;
    NetLogin.LocomotiveType = LocomotiveType;
    NetLogin.Freight = Freight;
    NetLogin.WagonCount = static_cast<uint8_t>(WagonsAmount);

    // No byte within the time limit reads as code 0, no answer; so does an
    // acceptance whose clock bytes never come.
    uint8_t reply = NetReplyNone;
    uint8_t clock[2] = {0, 0};
    if (connected) {
        auto body = EncodeLogin(NetLogin);
        if (SendMessage(MessageLogin, body.data(), body.size()) &&
            Link.Socket.ReadExact(&reply, 1, timeoutMs) != SocketRead::Complete)
            reply = NetReplyNone;
        if (reply == NetReplyAccepted && Link.Socket.ReadExact(clock, 2, timeoutMs) != SocketRead::Complete)
            reply = NetReplyNone;
    }

    switch (reply) {
        case NetReplyAccepted:
            AddLogMessage("200 Connection is successful");
            AcceptServerClock(clock[0], clock[1]);
            Link.SignalCount = std::clamp<int32_t>(SignalCount, 0, MaxSignals);
            Link.TrackElementCount = TrackElementCount;
            Link.Receiver = std::thread(NetReceiveLoop, std::ref(Link));
            ReconnectAfterLoss = true;
            return;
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
    // With no receive thread nothing would ever read this socket.
    NetClose();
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

void TakeNetworkMessages() {
    std::vector<uint8_t> aspects;
    bool hasAspects, hasPartner, lost;
    PartnerMessageRecord partner;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(Box.Lock);
        hasAspects = std::exchange(Box.HasAspects, false);
        if (hasAspects) aspects.swap(Box.Aspects);
        hasPartner = std::exchange(Box.HasPartner, false);
        partner = Box.Partner;
        lines.swap(Box.LogLines);
        lost = std::exchange(Box.Lost, false);
    }
    if (hasAspects) {
        // Byte i is the aspect of signal i + 1; a code no signal knows keeps
        // the aspect the signal had.
        std::size_t count = std::min({aspects.size(), Signals.size() - 1, static_cast<std::size_t>(
                                                                              std::max<int16_t>(SignalCount, 0))});
        for (std::size_t i = 0; i < count; ++i)
            if (IsKnownAspect(aspects[i])) Signals[i + 1].Aspect = aspects[i];
    }
    if (hasPartner) PartnerMessage = partner;
    for (const std::string& line : lines) AddLogMessage(line);
    if (lost) Link.Retire();

    if (ReconnectAfterLoss && MultiPlayer && !NetConnected()) NetConnect();
}

void ResetNetwork() {
    NetClose();
    {
        std::lock_guard lock(Box.Lock);
        Box.Aspects.clear();
        Box.HasAspects = false;
        Box.Partner = PartnerMessageRecord();
        Box.HasPartner = false;
        Box.LogLines.clear();
        Box.Lost = false;
    }
    Attempted = false;
    ReconnectAfterLoss = false;
    NetLogin = NetLoginRecord();
    PartnerMessage = PartnerMessageRecord();
    NetPort = NetServerPort;
    NetReconnectInterval = 10.0;
}
