// The ChS4 electric locomotive (type 523): the unit's procedures and state.
// The unit is laid out one file per role; the other vehicle units copy it:
//   loading.cpp          chs4_LoadResources, its models, sounds, cab controls
//                        and chs4_FreeResources
//   air_equipment.cpp    cab switches, reservoirs, air valves, gauges
//   circuit_equipment.cpp  panel breakers, jumper terminals, fault candidates
//   machine_room.cpp     views, machines, devices, doors, running gear, heating
//   schematic.cpp        chs4_BuildSchematic
//   family_roles.cpp     chs4_SetReadyState, chs4_HandleInput and
//                        chs4_StepPneumatics, which the ChS4 KVR shares
//                        (vehicles/chs4_family)
//   circuit_logic.cpp    chs4_StepCircuitLogic: the tap changer and the
//                        contacts the unit's code owns
//   hint_line.cpp        chs4_UpdateHintLine
//   fast_step.cpp        chs4_StepFast
//   slow_step.cpp        chs4_StepSlow
//   cab_drawing.cpp      chs4_DrawCab, chs4_DrawCabOccluders, chs4_DrawOverlay, chs4_DrawModelAt
// The equipment itself is data, in the *_table.h files beside them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct SchematicSource;

// Loads the locomotive's models, textures and sounds and registers all its
// equipment. Registration order fixes every record number and the order of
// the random start draws, so the steps in loading.cpp keep one fixed order.
void chs4_LoadResources();
// Frees the unit's thirteen models and its body, desk and interior textures.
void chs4_FreeResources();
// Puts the locomotive in running order: air up, breakers on, doors shut,
// hand brakes off, cocks and switches in their running states.
void chs4_SetReadyState();

// The controls the driver moves: keys, mouse and the driving desk; every
// process tick on the engine thread.
void chs4_HandleInput();
// The 10 Hz logic before the circuit propagation: the tap changer's air
// motor, the contacts set from positions, pressures and states, sounds,
// lights, the compressors and the main switch's drive, the vigilance step.
void chs4_StepCircuitLogic();
// The driver's hint line, rebuilt by the circuit logic while the driver is
// no professional.
void chs4_UpdateHintLine();
// The 10 Hz air: the brake valves and the train's brakes, then the
// locomotive's own air network.
void chs4_StepPneumatics();
// The 40 Hz logic: the air motor's block contacts, the line voltage, the
// ammeter, fan sounds, the cab lamp and pantograph arcing.
void chs4_StepFast();
// The 1 Hz logic: energy, fans, heating and cooling rates, the auxiliary
// compressor, random events, earth faults and latches.
void chs4_StepSlow();

// Registers every circuit element of the ChS4 with its strokes, links,
// labels, delay relays and propagation range (schematic.cpp).
void chs4_BuildSchematic();

// The schematic's files as built into the program, in registration order;
// the sheet pictures are painted from the same files (schematic.cpp).
std::vector<SchematicSource> chs4_SchematicSources();

// The 3D cab, seen from inside, and the body and pantographs seen from
// outside; once a frame in the cab pass.
void chs4_DrawCab();
// The cab's walls into the depth buffer only, before the world is drawn.
void chs4_DrawCabOccluders();
// The unit's additions to the open 2D view: the main-switch dial, the tap
// drive and its hand-drive hints, the transformer thermometer, the earth
// relays' flags, the energy meter and the plan's marks and widgets.
void chs4_DrawOverlay();
// One model at a pose, turned about z, then y, then x (degrees), scaled
// unless the scale is 1, tinted (0x00BBGGRR) with the low byte of alpha.
void chs4_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                      float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour);

// The loader's own steps, in the order chs4_LoadResources calls them.
void chs4_LoadModels();
void chs4_LoadSounds();
void chs4_RegisterAirEquipment();
void chs4_RegisterRelays();
void chs4_RegisterTerminalPoints();
void chs4_RegisterFaultCandidates();

namespace chs4 {

// The engine's model ids of the 3D cab and the body, 0 where a file failed.
struct CabModels {
    int32_t Walls = 0;
    int32_t Desk = 0;
    int32_t ControllerHandle = 0;
    int32_t PressureNeedle = 0;
    int32_t PacketSwitch = 0;
    int32_t MainSwitchDial = 0;
    int32_t ReverserHandle = 0;
    int32_t TapIndicatorNeedle = 0;
    int32_t AmmeterNeedle = 0;
    int32_t Lamp = 0;
    int32_t Body = 0;
    int32_t RadioSet = 0;
    int32_t RadioBacklight = 0;
};

// The signal lamps of the desk, in the order of their textures.
enum LampTexture : int {
    LampFanMotors,     // traction-motor fans failed
    LampFanRectifier,  // rectifier fans failed
    LampFanReactor,    // smoothing-reactor fans failed
    LampOilPumps,
    LampTapZero,       // tap changer at zero
    LampTapBetween,    // tap changer between positions
    LampBlock850,      // protection block 850 tripped
    LampBuchholz,      // transformer gas relay
    LampSafety,        // safety interlock
    LampSanding,
    LampAuxCompressor,
    LampEptBrake,      // EPT: brake
    LampEptLap,        // EPT: lap
    LampEptSupply,     // EPT: supply on
    LampEarth,         // earth fault
    LampRadioBacklight,
    LampTextureCount
};

inline CabModels Models;
inline int32_t BodyTexture = 0;
inline int32_t DeskTexture = 0;
inline int32_t InteriorTexture = 0;
inline std::array<int32_t, LampTextureCount> LampTextures{};

// The air motor of the tap changer: its angle in quarter-position steps
// (10, 15 ... 45, two tap positions per turn) and the phase for which the
// click sound was last decided.
inline int32_t TapDrivePhase = 15;
inline int32_t TapDriveSoundPhase = 15;
// The pressures of the air motor's two valves, copied each step.
inline float TapValvePressureA = 0.0f;
inline float TapValvePressureB = 0.0f;
// What the desk instruments show: the load ammeter, the auxiliary-winding
// voltmeter (gauge 10) and the main-switch dial (0 off, 1, 2).
inline double LoadAmmeterReading = 0.0;
inline float AuxWindingVoltage = 0.0f;
inline int32_t MainSwitchDialState = 0;

// What the cab drawing keeps from frame to frame: the smoothed controller
// handle and 2D main-switch dial angles (degrees), the tap-position needle,
// the battery ammeter and voltmeter, and the brightness (0..255) of each desk
// lamp, the radio set's backlight and the two kinds of vigilance lamp.
struct DrawnValues {
    double ControllerAngle = 0.0;
    double DialAngle = 0.0;
    double TapIndicator = 0.0;
    double BatteryAmmeter = 0.0;
    double BatteryVoltmeter = 0.0;
    std::array<double, LampTextureCount> Lamps{};  // by LampTexture; the backlight's too
    double VigilanceAlarmLamp = 0.0;
    double VigilanceLateLamp = 0.0;
};
inline DrawnValues Drawn;

// Puts the unit's own state back to its load-time values.
void ResetState();

}  // namespace chs4
