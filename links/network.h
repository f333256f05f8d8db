// The network client of network mode: a TCP connection to the server named
// by the setting "IP", the login, position and logout messages, and the
// receive thread that takes the signal aspects and the partner's train.
#pragma once

#include <cstdint>

// Body of the login message (12 bytes on the wire).
struct NetLoginRecord {
    uint16_t TrainNumber = 0;
    uint8_t Route = 0;
    uint16_t SignalCount = 0;
    uint16_t LocomotiveType = 0;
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

inline NetLoginRecord NetLogin;
inline PartnerMessageRecord PartnerMessage;

// Connects, logs in and starts the receive thread (end of the
// initialisation, and the reconnect key).
void NetConnect();
// The position message, once a second.
void NetSendPosition();
// The logout message; closes the connection and joins the receive thread.
void NetLogout();

void ResetNetwork();
