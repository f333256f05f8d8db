// The 2TE10U diesel-electric locomotive (type 21014): two sections driven
// from the cab of section 1, each with its own diesel, main generator and
// six traction motors. Unit state comes in pairs indexed by the section,
// 1 and 2 ([0] unused). The unit is laid out one file per role:
//   transmission.cpp   te10u_StepTransmission: both sections on the shared
//                      diesel-electric steps with the 2TE10U's notch table,
//                      diesel load and oil pressure
//   schematic.cpp      te10u_BuildSchematic and te10u_BuildSchematic2: the
//                      two diesel-start pages (data in schematic/)
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct SchematicSource;

// Both sections' diesel-start circuits (section 1's page and the cab's
// contacts, then section 2's page over the same picture).
std::vector<SchematicSource> te10u_SchematicSources();
void te10u_BuildSchematic();
void te10u_BuildSchematic2();
// Element 1, the common supply of both pages and section 1's battery
// element: self-fed and closed, so the battery supplies it. The loader
// registers it before the builders.
void te10u_RegisterCommonSupply();

// Both sections' generators, motors, diesel speed, load and oil pressure;
// once per 10 Hz step.
void te10u_StepTransmission();
float te10u_VoltageStep(float powerDeficit, float currentDeficit);

using Te10uPair = std::array<float, 3>;

// The diesel of each section: 0 stopped, 0.2 at firing and +0.2 a second
// while it starts, 1 running. Traction is gated from 0.2 on.
inline Te10uPair Te10uDieselState{};
inline Te10uPair Te10uDieselRpm{};        // 1/min; 0 until fully running
inline Te10uPair Te10uPowerLimit{};       // kW, of the notch
inline Te10uPair Te10uCurrentLimit{};     // A, of the section's six motors
inline Te10uPair Te10uVoltageLimit{};     // V, of the generator
inline Te10uPair Te10uMotorCurrent{};     // A, the section's armature currents summed
inline Te10uPair Te10uDieselLoad{};       // kW on the diesel; the fuel rate follows it
inline Te10uPair Te10uCompressorPower{};  // kW the section's compressor takes
inline Te10uPair Te10uOilPressure{};      // gauge value, 0.0026 per 1/min

namespace te10u {

// Cab controls (keyed; the shell moves them).
constexpr int32_t FuelPump1 = 21511;
constexpr int32_t StartButton1 = 1751;
constexpr int32_t FuelPump2 = 21521;
constexpr int32_t StartButton2 = 1752;
constexpr int32_t WhistleButton = 3;
constexpr int32_t HornButton = 4;
constexpr int32_t CabLightSwitch = 5;
constexpr int32_t FieldWeakeningSwitch = 6;
constexpr int32_t TractionSwitch = 7;
constexpr int32_t SafetyDevice = 1505;

constexpr int MotorsPerSection = 6;
constexpr float TopNotch = 15.0f;

// The start circuit's contacts the logic sets: the reverser out of neutral
// and the controller at zero.
constexpr int32_t ReverserContact = 1212112;
constexpr int32_t ControllerZeroContact = 1214134;
constexpr int32_t CommonSupply = 1;

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace te10u
