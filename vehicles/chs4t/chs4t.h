// The ChS4t electric locomotive (type 621): the ChS4 with a rheostatic brake
// and circuits of its own. Built so far: what it registers at load and its
// ready state. Its schematic on three pages, as data files in schematic/:
//   power.sch       page 1, the power circuit
//   battery.sch     page 2, the battery and the control bus
//   test_panel.sch  page 3, the test panel (registered between the two blocks
//                   of page 2)
//   control.sch     page 2, the control circuits
// The locomotives numbered 396 and above have one more terminal in the oil
// pump's line (a "when LocNum" stretch of power.sch). The equipment is data
// in the *_table.h files, which the asset generator reads too; the loading
// steps are in loading.cpp (order, sounds, models, cab controls),
// air_equipment.cpp, circuit_equipment.cpp (relays, terminals, fault
// candidates) and machine_room.cpp, the ready state in ready_state.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace chs4t {

// The catenary voltmeter's and the control-circuit ammeter's readings
// (gauges 10 and 12).
inline float LineVoltmeter = 0.0f;
inline float ControlAmmeter = 0.0f;

// Phase of the tap drive's air motor: 10 to 45 in steps of 5.
constexpr int32_t TapDriveFirstPhase = 15;
inline int32_t TapDrivePhase = TapDriveFirstPhase;

// Texture ids of the cab lamps, entries 1 to 16 (entry 9 has no picture).
inline std::array<int32_t, 17> LampTextures{};

// Back to the state before a load.
void ResetState();

}  // namespace chs4t

struct SchematicSource;

// Registers every circuit element with its strokes, links, the three delay
// relays and the three propagation ranges, in the variant of the setting
// LocNum, after the shell's 100 and 999 and before anything of the unit
// looks an element up (schematic.cpp).
void chs4t_BuildSchematic();

// The schematic's files as built into the program, in registration order;
// the sheet pictures are painted from the same files (schematic.cpp).
std::vector<SchematicSource> chs4t_SchematicSources();

// Everything the ChS4t needs before the first tick, in its order: the lamp
// pictures, the sounds, the schematic (the main switch opened), the cocks,
// reservoirs, valves, gauges and pressure lines, the relays, terminals and
// fault candidates, the cab constants, the three sheets (not on a weak
// computer), the models and textures, the cab controls, the plan and views,
// doors, machines and devices, the pantograph disconnectors, the section,
// the running gear, hand brakes and heated elements.
void chs4t_LoadResources();
// Running order: main reservoir charged, relays and breakers on, doors shut,
// hand brakes off, cocks open, the loads' switches and the motor cut-outs in
// their running positions. The driver raises the pantographs and closes the
// main switch.
void chs4t_SetReadyState();
// The shared tables own everything: nothing to free.
void chs4t_FreeResources();

// The 47 relays and breakers (relays_table.h), the 324 jumper terminals
// (terminals_table.h) and the fault candidates: every element with a coil, a
// cab control or a load, then the five fuses (circuit_equipment.cpp).
void chs4t_RegisterRelays();
void chs4t_RegisterTerminalPoints();
void chs4t_RegisterFaultCandidates();
