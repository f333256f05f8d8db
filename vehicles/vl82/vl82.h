// The VL82m electric locomotive (type 882): two sections for both kinds of
// catenary current, its circuits choosing between the AC and DC paths by the
// catenary voltage. Its schematic on four pages, as data files in
// schematic/ (section 2's pages drawn over section 1's pictures), in
// registration order:
//   power_section1.sch              page 1, power circuits of section 1
//   power_section2.sch              page 2, power circuits of section 2
//   switching_section1.sch          page 3, battery bus, pantographs, DC
//                                   breaker, auxiliaries, current-kind switch
//                                   and main breaker of section 1
//   traction_control_section1.sch   page 3, controller drum, traction
//                                   control, lamps and valves of section 1
//   control_section2.sch            page 4, control circuits of section 2
// The train wires that run through both sections are registered once, on
// page 3, and drawn on pages 3 and 4.
//
// Its panel equipment as tables (equipment_table.h, terminals_table.h, row
// types in rows.h); the loader (loading.cpp, equipment.cpp), the ready state
// and the driver's keys (ready_state.cpp, input.cpp), the 10 Hz circuit
// logic and hint line (circuit_logic.cpp, hint_line.cpp), the 1 Hz and 40 Hz
// steps (slow_step.cpp, fast_step.cpp), the air (pneumatics.cpp) and the
// drawing (cab_drawing.cpp). What the steps share is in logic.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SchematicSource;

// The schematic's files as built into the program, in registration order;
// the sheet pictures are painted from the same files (schematic.cpp).
std::vector<SchematicSource> vl82_SchematicSources();

// Registers every circuit element with its strokes, the links and the three
// propagation ranges, after the shell's 100 and 999 and before anything of
// the unit looks an element up. Registers 100 once more as its first element,
// so that lookups of 100 find the builder's record. The supply of the
// electro-pneumatic brake is registered only while LocoEquipmentVariant is 1
// (schematic.cpp).
void vl82_BuildSchematic();

// The 1528 jumper terminal points on cab views 2 to 13 (terminals_table.h),
// numbered from 1 in their order when no other vehicle registered any.
void vl82_RegisterTerminalPoints();

// Everything the VL82m needs before the first tick, in its fixed order: the
// equipment variant, the schematic, breakers, terminals, air and faults, the
// cab constants, sounds, models and textures, both sections with their
// running gear, the plan and its views, the sheets (not on a weak computer),
// the machines, the cab controls and the devices (loading.cpp).
void vl82_LoadResources();
// Nothing of the unit is freed at exit: the shell frees the shared arrays.
void vl82_FreeResources();

// The 44 breakers of both cabs and tambours; the reservoirs with their
// pressure switches, the cocks and switches, the pantograph valves and the
// 12 gauges, after a reseed of the generator; the 77 fault candidates
// (equipment.cpp).
void vl82_RegisterRelays();
void vl82_RegisterReservoirsAndSwitches();
void vl82_RegisterFaultCandidates();

// Running order: main reservoir full, breakers on but the two tambour ones,
// hand brakes off, cocks and panel switches in their working positions
// (ready_state.cpp).
void vl82_SetReadyState();
// The main controller, the second handle and the reverser by keys, every
// process tick on the engine thread (input.cpp).
void vl82_HandleInput();

// The 10 Hz logic before the circuit propagation: whistle and horn, the
// latching apparatus, the main switches, the current-kind switches, the
// controller drum, the traction values of both sections, lights, the cab
// signal and the motor sound (circuit_logic.cpp); the hint line while the
// driver is no professional (hint_line.cpp).
void vl82_StepCircuitLogic();
void vl82_UpdateHintLine();
// The 1 Hz step: the kind of catenary current, voltmeters, pressure
// switches, compressors, reversers, sanding and the random breaker trip
// (slow_step.cpp). The 40 Hz step: cab lamp, fan sound, arcing
// (fast_step.cpp).
void vl82_StepSlow();
void vl82_StepFast();
// The 10 Hz air after the circuit step (pneumatics.cpp).
void vl82_StepPneumatics();

// The cab in 3D; section 2's pantograph and wheelsets from outside; the
// controller's texts over the cab and the plan's mouse items
// (cab_drawing.cpp).
void vl82_DrawCab();
void vl82_DrawExterior();
void vl82_DrawOverlay();

namespace vl82 {

// The main controller: -1 (only while the decrease key is held), 0 and the
// running notches 1 to 38.
inline int8_t Vl82ControllerPosition = 0;

// Per section (index 0 for section 1, 1 for section 2).
inline uint8_t Vl82Relay81State[2] = {};   // latch of apparatus 81
inline uint8_t Vl82MainSwitchOn[2] = {};
// The current-kind switch: 0 neutral, 1 the DC position (coil 7101 and the
// slow step's DC relay 1833), 2 the AC position (coil 7201, AC relay 1831).
inline uint8_t Vl82CurrentKindSwitch[2] = {};
inline uint8_t Vl82Latch217[2] = {};
inline uint8_t Vl82Latch1714[2] = {};
inline uint8_t Vl82Drum1751[2] = {};  // 0 not yet moved, 1 or 2
inline uint8_t Vl82Drum1752[2] = {};

// The line voltmeters, kV (gauges 9 and 10).
inline float Vl82LineVoltageDc = 0.0f;
inline float Vl82LineVoltageAc = 0.0f;

// "data\vl82\" + LocNum: the folder of the locomotive's own models and
// textures.
std::string LocoFolder();

// Back to the state before any load.
void ResetState();

}  // namespace vl82
