// The 2TE10U diesel-electric locomotive (type 21014): two sections driven
// from the cab of section 1, each with its own diesel, main generator and
// six traction motors. Unit state comes in pairs indexed by the section,
// 1 and 2 ([0] unused). The unit is laid out one file per role:
//   transmission.cpp   te10u_StepTransmission: both sections on the shared
//                      diesel-electric steps with the 2TE10U's notch table,
//                      diesel load and oil pressure
//   schematic.cpp      te10u_BuildSchematic and te10u_BuildSchematic2: the
//                      two diesel-start pages (data in schematic/)
//   loading.cpp        te10u_LoadResources, te10u_RegisterPneumatics,
//                      te10u_SetReadyState, te10u_FreeResources
//   circuit_logic.cpp  te10u_StepCircuitLogic: start contacts, transmission,
//                      the diesels' cross-faded sound, compressors, cranking,
//                      stop, whistle, horn and motors' sound
//   hint_line.cpp      te10u_BuildHints
//   slow_step.cpp      te10u_StepSlow: temperatures, firing and ramp, motor
//                      flags, fuel rate and fuel used
//   fast_step.cpp      te10u_StepFast: cab shake and cab light
//   input.cpp          te10u_HandleInput: smoke, click, headlight, reverser,
//                      controller, EPT, sanding and the remote text
//   pneumatics.cpp     te10u_StepPneumatics
//   cab_drawing.cpp    te10u_DrawCab, te10u_DrawExterior, te10u_DrawModelAt
//   overlay.cpp        te10u_DrawOverlay
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vehicles/diesel_electric/air_set.h"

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

void te10u_LoadResources();
void te10u_FreeResources();
// Reservoirs, cocks and gauges; the first step of the load.
void te10u_RegisterPneumatics();
// Front end cock closed and the hand brakes off; nothing else: the diesels
// stay stopped and every control at 0.
void te10u_SetReadyState();

void te10u_HandleInput();
void te10u_StepCircuitLogic();
void te10u_StepPneumatics();
void te10u_StepFast();
void te10u_StepSlow();
void te10u_BuildHints();

void te10u_DrawCab();
// Inside section `section`'s frame: section 2's wheelsets and smoke.
void te10u_DrawExterior(uint8_t section);
void te10u_DrawOverlay();
void te10u_DrawModelAt(int32_t model, int32_t texture, int32_t frame, float x, float y, float z, float angleX,
                       float angleY, float angleZ, float scale, int32_t alpha, uint32_t colour);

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
// Cranking: +1 a 10 Hz step while the starter turns; the diesel fires at
// the next 1 Hz step once it passes 90.
inline std::array<int16_t, 3> Te10uStartCounter{};
inline Te10uPair Te10uWaterTemperature{};  // deg C
inline Te10uPair Te10uOilTemperature{};    // deg C
// The compressor governor's output; it serves both sections' compressors.
inline uint8_t Te10uCompressorOn = 0;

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

// The cocks and reservoirs of the air set (vehicles/diesel_electric/air_set.h).
// The bogie cylinders serve bogies 1 and 3 (91) and 2 and 4 (92).
using diesel_electric::BrakeValveCock;
using diesel_electric::FrontEndCock;
using diesel_electric::RearEndCock;
using diesel_electric::EqualisingReservoir;
using diesel_electric::BrakePipeGauge;
using diesel_electric::MainReservoir;
using diesel_electric::LocoCylinder;
using diesel_electric::BogieCylinder1;
using diesel_electric::BogieCylinder2;

// Sound slots; the diesel plays in six bands centred three notches apart.
struct DieselBand {
    int Slot;
    float CentreNotch;
};
constexpr DieselBand DieselBands[] = {{18, 0}, {19, 3}, {22, 6}, {24, 9}, {27, 12}, {28, 15}};
constexpr int SoundCompressor = 20;
constexpr int SoundCranking = 21;
constexpr int SoundStop = 23;
constexpr int SoundWhistle = 25;
constexpr int SoundHorn = 26;
constexpr int SoundClick = 29;
constexpr int SoundMotors = 30;

constexpr int MotorsPerSection = 6;
constexpr float TopNotch = 15.0f;

// The start circuit's contacts the logic sets: the reverser out of neutral
// and the controller at zero.
constexpr int32_t ReverserContact = 1212112;
constexpr int32_t ControllerZeroContact = 1214134;
constexpr int32_t CommonSupply = 1;

// The receiver's remote-control text: "rc" and at least this many
// characters, read by position counted from 1. Applied when it is one; the
// fields are held to their controls' ranges.
constexpr std::size_t RemoteTextLength = 31;
bool ApplyRemoteText(const std::string& text);
// "wq=" lamp _ alarm _ late acknowledgement _ speed of wheelset 1.
std::string StatusAnswer();

// kg/h a section's diesel burns at a load in kW; 0 at 0.
float FuelRateKgPerHour(float load);

// The cab view's read-out of both sections: "Diesel=" s1 " / " s2 ...
std::string ReadoutLine();

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace te10u
