// The suburban multiple units: the ED4m for 3 kV direct-current lines (type
// 3154) and its alternating-current twin, the ED9m (type 3159). Both are a
// head car with the cab and behind it WagonsAmount cars, the first
// WagonsWithCondition of them motor cars and the last the tail car; both
// have no circuit: the steps work on the unit's own variables and the
// traction physics turns the one traction level (section 1's TapPosition)
// into every motor wheelset's force. What they do alike is here, run with a
// Profile that holds the unit's own variables and what it does otherwise:
// the line it takes, its controller and ramp, its effort curve, its files,
// keys and cab. Laid out one file per role:
//   loading.cpp        the air equipment, sounds, models, consist, running
//                      gear and keyed controls
//   fast_step.cpp      the line voltage behind the pantographs
//   circuit_logic.cpp  traction enable, compressor, electric brake and the
//                      traction ramp
//   hint_line.cpp      the hint line
//   slow_step.cpp      the traction motors' sound
//   input.cpp          the unit's keys
//   pneumatics.cpp     the 10 Hz air
//   cab_drawing.cpp    the 3D cab, the desk layouts and the pantographs
#pragma once

#include <cstdint>
#include <span>

namespace emu {

// Cab controls (keyed; the shell moves them).
constexpr int32_t HeadlightSwitch = 1;
constexpr int32_t SafetyDeviceSwitch = 1505;

// Cab switches.
constexpr int32_t UnusedSwitch = 3;
constexpr int32_t BrakeValveCock = 1;
constexpr int32_t FrontEndCock = 2;

// Reservoirs.
constexpr int32_t EqualisingReservoir = 1;
constexpr int32_t MotorCylinder = 17;  // the head car's cylinder, which every motor wheelset brakes with
constexpr int32_t MainReservoir = 8;

// Sound slots.
constexpr int SoundWhistle = 18;
constexpr int SoundMotors = 19;
constexpr int SoundHorn = 20;
constexpr int SoundCompressor = 21;
constexpr int SoundDoors = 22;
constexpr int SoundSwitchClick = 23;

// The motor cars the running gear has room for: two bogies and four
// wheelsets each in tables of 20 bogies and 60 wheelsets.
constexpr int32_t MaxMotorCars = 10;

// Slots of the smoothed drawn values the cab keeps.
enum DrawnValue : int {
    DrawnController = 1,
    DrawnReverser = 2,
};

// The unit's own variables, kept under the unit's names.
struct State {
    int8_t& ControllerPosition;  // electric brake below 0, traction above
    uint8_t& MainBreakerOn;
    uint8_t& PantographRaised;  // every motor car's, one switch for all
    uint8_t& CompressorCommand;
    uint8_t& PanelLightOn;
    double& PantographVoltage;  // kV
};

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

struct Control {
    int32_t Id;
    int16_t Key;
    int8_t Max;
};

struct Place {
    float X, Y, Z;
};

// A desk: where its dials' rows begin (dials_table.h), where the handles,
// switches, brake valve and KLUB stand, and which parts it has. Poses are
// metres and degrees in the car frame: x across (to the driver's side),
// y forward, z up from the rail.
struct CabLayout {
    int Dials;  // the first of its three rows in DialRows
    Place Controller, Reverser;
    float ReverserTilt;
    bool ControllerThrownAboutX;  // a lever thrown forwards, not turned on a shaft
    Place BrakeValve;
    // Vigilance button 2, its heading and tilt.
    Place RbButton2;
    float RbButton2Heading, RbButton2Tilt;
    Place Klub, CabSignal;
    // The headlight and door switches, the whistle and horn buttons.
    Place HeadlightSwitch, DoorSwitches[2], WhistleButton, HornButton;
    // The first of the fourteen lamp places of the desk that lights spheres.
    Place LampRow;
    bool NewKlub;
    bool GaugeBlock;       // model 4 on its console
    bool TimetableHolder;  // model 14
    bool LampSpheres;      // fourteen lit spheres instead of lamp models
    bool DeskSwitches;     // headlight and door switches, whistle and horn buttons
    bool VigilanceLamp;    // model 15
    bool Windows;          // model 32, lit again after the beam
    int32_t PanelLightAlpha;
};

// The desks the ED4m is built with; the ED9m has the second with its own
// differences.
extern const CabLayout LayoutA;
extern const CabLayout LayoutB;

enum class Line : uint8_t { DirectCurrent, AlternatingCurrent };

struct Profile {
    const char* Name;    // for messages
    const char* Folder;  // "data\<unit>\", the LocNum folder under it
    State Unit;
    int16_t* LocNum;  // where the unit keeps its number; nullptr: none kept
    // The voltage behind the pantographs follows the line only on this side
    // of 10 kV and is 0 on the other.
    Line Takes;
    // The bogies take the switches' enable only with a voltage behind the
    // pantographs; otherwise whatever the voltage.
    bool EnableNeedsVoltage;
    // The compressor runs between these voltages (kV, exclusive).
    double CompressorFromKv, CompressorBelowKv;
    // The governor calls for air only above this voltage (kV).
    double GovernorAboveKv;
    float (*Effort)(float level, float speedKmh);
    // Where the effort curve has a pole: true for a level close to it or
    // past it at this speed, where the curve's effort is beyond anything the
    // motors give, or none although they would be far over their current.
    // A traction level the train slows under stays where it was reached,
    // and pulls the harder for it, until it comes that close to the pole;
    // there it is eased back to the current limit (nullptr: no pole).
    bool (*NearThePole)(float level, float speedKmh);
    // The ramp adds while the level is below the position's ceiling;
    // element 0 is position 0; the last is the top traction position.
    std::span<const float> RampCeiling;
    int8_t HintSupplyKv;  // the voltage class the common hints warn by
    int16_t MotorType;
    std::span<const SoundFile> Sounds;
    std::span<const char* const> Models;
    std::span<const char* const> Textures;
    std::span<const Control> Controls;
    // The keyed controls and the handles click.
    bool Clicks;
    // The headlight has a keyed switch; otherwise Shift+H and H set it.
    bool HeadlightSwitchFitted;
    const CabLayout& (*Layout)();
};

int8_t TopTraction(const Profile& unit);

void RegisterPneumatics();
void LoadResources(const Profile& unit);
void StepFast(const Profile& unit);
void StepCircuitLogic(const Profile& unit);
void BuildHints(const Profile& unit);
void StepSlow();
void HandleInput(const Profile& unit);
void StepPneumatics(const Profile& unit);
void DrawCab(const Profile& unit);
void DrawExterior(const Profile& unit);
// The units' own model drawing, in their argument order.
void DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY, float angleZ,
                 float scale, int32_t frame, int32_t alpha, uint32_t colour);

}  // namespace emu
