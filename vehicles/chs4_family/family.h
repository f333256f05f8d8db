// The ChS4 family: the ChS4 (type 523) and the ChS4 KVR (type 524) share a
// body, a desk, an air network and most of their wiring, id for id; they
// differ in the tap changer's control, a few gains and limits, and the
// KVR's optional KLUB. The ChS4t (type 621) has circuits of its own but the
// same body and equipment tables. What they run alike is here, called from
// each unit's own roles with the unit's own variables:
//   ready_state.cpp    the running order of both (running_order.h: the
//                      procedure the ChS4t sets its own lists through)
//   rows.h, registration.h
//                      the row types of the equipment tables and their
//                      registration, which the KVR and the ChS4t load through
//   pneumatics.cpp     the 10 Hz air
//   input.cpp          the controller, reverser, main-switch handle, the
//                      hand drive of the tap changer and the driving desk
//   contacts.cpp       the contacts and devices the 10 Hz, 40 Hz and 1 Hz
//                      logic sets alike
//   hint_rows.cpp      the hint table
//   overlay.cpp        what both draw alike on their 2D views
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "render/driving_evaluation.h"

struct BrakeUnit;
struct LocoSection;
struct Reservoir;

namespace chs4_family {

// Running order: main reservoir at 9 atm, breakers on and armed, doors
// shut, hand brakes off, cocks in their running states, the wall and
// chamber switches set for driving, the motor disconnectors freed.
void SetReadyState();

// The 10 Hz air after the circuit step: brake valves, the train's brakes,
// the locomotive's brake relays and cylinders, auxiliary air, governors,
// the air-driven reversers and line contactors, sanding, leaks and the
// safety valve.
void StepPneumatics();

// Its pieces, which a unit with its own brake-cylinder path (the ChS4t) runs
// around that path in the same order.
// The locomotive and driver's brake valves and the train's brakes.
void StepBrakeValves(LocoSection& section);
// The cylinder relays' supplies 9041 and 9042, from the brake pipe and the
// main reservoir through their cocks.
void FeedCylinderRelaySupplies(Reservoir& pipe);
// Reservoir 937 from the auxiliary reservoir or the locomotive brake
// chamber; at 80 km/h and above 937 charges 910, which raises the relays'
// output.
void StepSpeedStage(BrakeUnit& brakes);
// Control air 903, pantograph air 9171 with its copy 808, and main-switch
// air 906.
void StepAuxiliaryAir();
void OpenDrainCocks(BrakeUnit& brakes);
// The main and auxiliary compressors' governor contacts, with hysteresis.
void RegulateCompressors();
void SetSanding(LocoSection& section);
// The main-switch and main reservoirs' leaks, the safety valve and the main
// reservoir's drain cocks.
void StepLeaksAndSafetyValve();

// The controls without keys of their own, every process tick; tapPhase is
// the unit's air-motor phase, which the hand drive turns with the tap,
// clickSlot the unit's sound slot of a control's click, and typhonOnDesk
// whether the unit's driving desk blows the typhon from its input 35 (the
// KVR's; on the others that input only picks the field weakening).
constexpr int FamilyClickSound = 29;
void HandleInput(int32_t& tapPhase, int clickSlot = FamilyClickSound, bool typhonOnDesk = false);

// --- 10 Hz logic ---

// The tap changer's position contacts and the air motor's own contacts.
void SetTapContacts(float position, int32_t phase);
// The transformer's heating winding (heated element 153), warmed while the
// tap changer rests on its first quarter with circuit element 153 fed, and
// cooling off it; a circuit without element 153 never warms it.
void HeatTransitionWinding(float tapPosition);
// The air motor's cam contacts by phase (40 Hz); no phase, no change.
void SetCamContacts(int32_t phase);
// The reverser drums and the motor line contactors, from each bogie's
// direction and traction enable; the main breaker's auxiliary contacts.
void SetReverserContacts();
void SetLineContactors();
void SetMainBreakerContacts();
// Whistle and typhon blow main-reservoir air while their valves are fed.
void SoundAirHorns();
// The oil-flow relays open while their pumps run.
void SetOilFlowRelays(float lineVoltageKv);
void SetFieldWeakening(LocoSection& section);
void SetHeadlight(const LocoSection& section);
// Both auxiliary changeover contactors closed short the transformer.
void ShortAuxiliaryWinding();
// Block 270's contact: the two bogies' currents differ.
void SetBogieUnbalance();
// The main breaker's air cylinder, emptied by its holding coil dropping and
// filled by its closing coil.
void DriveMainBreaker();

// The two compressors fill the main reservoir above 12 kV: the rise per
// step (atm) and the sound gains of compressor 2 and compressor 1.
struct Compressors {
    float RisePerStep;
    double Gain2, Gain1;
};
void RunCompressors(LocoSection& section, const Compressors& compressors);

// --- 40 Hz logic ---

// The cab lamp from the cab-light, night-light and instrument-light lamps
// (only while the circuit step is idle); the instrument lights hang at the
// given place of the unit's cab.
void LightCab(const LocoSection& section, float instrumentX, float instrumentY, float instrumentZ);
// The arc at a pantograph near the wire under a heavy current.
void DrawArcs(const LocoSection& section);

// --- 1 Hz logic ---

// A fan with its air-flow relay: while the fan runs above its voltage the
// first contact is open and the second closed, and it uses energy.
struct Fan {
    int32_t Element;
    int32_t StoppedContact, RunningContact;
    float RunsAboveKv;
    float EnergyPerSecond;  // kWh
};
void RunFans(LocoSection& section, std::span<const Fan> fans);
void MeterEnergy(LocoSection& section);
void SetHeatingRates();
// A bogie at or above the voltage flashes over in one of its first two
// motors, which is shorted to the return and heats; the earth path closes.
void FlashOver(int bogie, int32_t firstWheelset, int32_t earthPath, float voltage);
// One draw in `odds` trips a breaker by itself, for the expert only.
void TripRandomBreaker(int32_t odds);
void LatchEarthRelays();
void SelectSandingValves();
// The auxiliary compressor fills the pantograph air.
void RunAuxiliaryCompressor();

// --- The hint line ---

// The family's hint rows, least urgent first; the last row's text is the
// unit's word for the tripped protection block.
std::array<HintRow, 14> HintRows(int blockTrippedText);

// --- The overlay ---

// The two halves of the tap drive's crank on the high-voltage chamber's
// view: under the mouse, the half that turns it back or on, lit, with its
// label. The clicks are the input's.
void DrawTapDriveHints();
// The transformer thermometer's pointer on the high-voltage chamber's view
// for a heat of 0 to 100 (its last fifth stretched); lineFlag is the
// engine's line flag the unit draws it with.
void DrawTransformerPointer(double heat, int32_t lineFlag);
// The earth relays' latched flags on the wall behind cab 1.
void DrawEarthRelayFlags();

}  // namespace chs4_family
