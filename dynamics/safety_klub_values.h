// The KLUB values the speed control and the KON watchdog read or write. They
// belong to the KLUB keypad unit, which takes them over when it is built;
// until then they live here so the safety devices build and test alone.
#pragma once

#include <cstdint>
#include <string>

// 1 when the driver has entered a track number and flag that let the device
// use the route's speed limits.
inline uint8_t KlubMapActive = 0;
// Carrier frequency the cab receiver listens on, Hz: 25, 50 or 75. Chosen at
// initialisation from the catenary under the train and changed on the keypad.
inline uint8_t AlsnFrequency = 0;
// 1 in shunting mode.
inline uint8_t KlubShuntingMode = 0;
// Speed allowed on a white cab signal, km/h.
inline int16_t KlubWhiteSpeed = 40;
// Train length entered on the keypad, m.
inline int16_t KlubTrainLength = 0;
// Result line of the last keypad command; the KON watchdog writes it too.
inline std::string KlubMessage;

inline void ResetKlubValues() {
    KlubMapActive = 0;
    AlsnFrequency = 0;
    KlubShuntingMode = 0;
    KlubWhiteSpeed = 40;
    KlubTrainLength = 0;
    KlubMessage.clear();
}
