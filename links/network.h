// The network client of network mode: a TCP connection to the server named
// by the setting "IP", the login, position and logout messages, and the
// receive thread that takes the signal aspects and the partner's train.
//
// The receive thread waits in its reads, and in the reconnect after a lost
// connection, with no lock held; it takes the state mutex only to apply what
// it has received (a block, the outcome of a login, a log line), so the
// process tick never waits for the server.
#pragma once

#include <array>
#include <cstdint>

// Body of the login message (12 bytes on the wire).
struct NetLoginRecord {
    int16_t TrainNumber = 0;
    uint8_t Route = 0;
    int16_t SignalCount = 0;
    int16_t LocomotiveType = 0;
    uint8_t Freight = 0;
    uint8_t WagonCount = 0;
};

// The latest data of the other player's train (16 bytes on the wire).
struct PartnerMessageRecord {
    uint16_t TrainNumber = 0;  // 0 = no partner train
    uint16_t LocomotiveType = 0;
    uint8_t WagonKind = 0;  // 0 passenger, 1 freight
    uint16_t Element = 0;
    float Speed = 0.0f;  // m/s
    uint8_t WagonCount = 0;
};

constexpr int NetLoginSize = 12;
constexpr int NetPositionSize = 12;
constexpr int PartnerMessageSize = 16;
constexpr uint16_t NetServerPort = 7691;
// Login reply codes.
constexpr uint8_t NetReplyAccepted = 200;
constexpr uint8_t NetReplyWrongSignals = 2;
constexpr uint8_t NetReplyWrongTrain = 3;
constexpr uint8_t NetReplyNone = 0;

inline NetLoginRecord NetLogin;
// Read by the partner train's step; written by the receive thread under the
// state mutex.
inline PartnerMessageRecord PartnerMessage;

// The port the client connects to; tests point it at a server of their own.
inline uint16_t NetPort = NetServerPort;
// Seconds between two connection attempts (the first one is free).
inline double NetReconnectInterval = 10.0;
// Time limit of the connect and of the login reply in milliseconds when the
// setting "NetTimeout" gives none.
constexpr int32_t DefaultNetTimeoutMs = 3000;

// Connects, logs in and, once the server accepts, starts the receive thread
// (end of the initialisation and the reconnect key F11, on the engine thread
// with the state mutex held). Closes an earlier connection first; within
// NetReconnectInterval of the last attempt it does nothing. A connection
// lost after an accepted login is made again by the receive thread itself.
void NetConnect();
// The position message, once a second; skipped while not connected.
void NetSendPosition();
// The logout message, then NetClose.
void NetLogout();
// Stops and joins the receive thread, whatever it is waiting for, and closes
// the socket; closing a closed connection does nothing.
void NetClose();

// True while a login has been accepted and the receive thread reads the
// connection (under the state mutex).
bool NetConnected();

// The wire forms, little-endian with zero fillers.
std::array<uint8_t, NetLoginSize> EncodeLogin(const NetLoginRecord& login);
std::array<uint8_t, NetPositionSize> EncodePosition(int16_t trainNumber, int32_t headElement, int32_t tailElement,
                                                    float speed);
PartnerMessageRecord DecodePartnerMessage(const uint8_t* bytes);
// A record the partner train can use: no partner (train number 0), or an
// element on the track and a finite speed of at most 100 m/s either way.
bool PartnerMessageIsValid(const PartnerMessageRecord& record, int32_t trackElementCount);

void ResetNetwork();
