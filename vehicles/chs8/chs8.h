// The ChS8 electric locomotive (type 812), two sections. Its schematic, both
// sections on eight pages, as data files in schematic/:
//   batteries_lighting.sch         page 1
//   doors_pantographs_breaker.sch  page 2
//   reverser_brake_contactors.sch  page 3 (and the first relays of page 4)
//   block850.sch                   page 4
//   notching.sch                   page 5
//   auxiliary_machines.sch         page 6
//   power_section1.sch             page 7
//   power_section2.sch             page 8, drawn over page 7's picture
//   signal_lamps.sch               the lamp buses and the flasher (no page)
// Its panel equipment as tables (*_table.h, row types in rows.h), registered
// by circuit_equipment.cpp. The rest of the unit follows the ChS4's layout
// (vehicles/chs4/chs4.h); what its input and steps share is in logic.h.
#pragma once

#include <cstdint>
#include <vector>

struct SchematicSource;

// Registers every circuit element of both sections with its strokes, links,
// delay relays and propagation ranges, after the shell's 100 and 999 and
// before anything of the unit looks an element up (schematic.cpp).
void chs8_BuildSchematic();

// Everything the ChS8 needs before the first tick, in its fixed order: the
// models and textures, the schematic, breakers, terminals and faults, the
// air, the sounds, both sections with their running gear, the plan's views,
// machines and doors, the schematic sheets (not on a weak computer), the cab
// controls and devices, the overload settings and the heated elements
// (loading.cpp).
void chs8_LoadResources();
// The 41 models and 19 textures; the sound bank.
void chs8_LoadModels();
void chs8_LoadSounds();

// The breakers and relays of the panels (48), each marking its element as a
// relay coil; the terminal points of the two terminal assemblies (491); the
// fault candidates (137). Called in this order, after the schematic
// (circuit_equipment.cpp).
void chs8_RegisterBreakers();
void chs8_RegisterTerminalPoints();
void chs8_RegisterFaultCandidates();

// The cocks and valve handles (57), the reservoirs with their pressure
// switches (33), the electro-pneumatic valves (43) and the gauges (17), in
// this order; sets the end cocks' and the brake valve cock's ids
// (air_equipment.cpp).
void chs8_RegisterPneumatics();

// Running order: air, breakers on, covers shut, hand brakes off, cocks and
// switches in their working positions (ready_state.cpp).
void chs8_SetReadyState();

// Nothing of the unit is freed at exit: the shell frees the shared arrays.
void chs8_FreeResources();

// The controls the driver moves: keys, the mouse on the tap-drive shafts,
// the driving desk and the receiver's "rc" commands; every process tick on
// the engine thread (input.cpp).
void chs8_HandleInput();
// The 10 Hz logic before the circuit propagation: sounds, both tap
// changers, the contacts the unit's code owns, air horns, compressors, the
// safety devices, distributors and the main breakers' air
// (circuit_logic.cpp, tap_changer.cpp).
void chs8_StepCircuitLogic();
// The 10 Hz air after the circuit step (pneumatics.cpp).
void chs8_StepPneumatics();
// The 40 Hz logic: cam contacts, ammeter, cab lamp, arcing, line voltages
// (fast_step.cpp).
void chs8_StepFast();
// The 1 Hz logic and the hint line (slow_step.cpp).
void chs8_StepSlow();
// The cab of section 1 with its gauges and lamps (and, seen from outside,
// its body, roof and pantograph); the running gear of the section
// ExteriorSection names, with section 2's roof and pantograph; the live
// parts of the 2D views (cab_drawing.cpp).
void chs8_DrawCab();
void chs8_DrawExterior();
void chs8_DrawOverlay();
// The shell and the desk in the depth buffer alone, before the world.
void chs8_DrawCabOccluders();
// A model at a pose of the current frame: moved to (x, y, z), turned about
// x, then y, then z, scaled unless by 1, textured (0 for none) and tinted
// with an alpha held within 0..255.
void chs8_DrawModelAt(int32_t model, int32_t texture, int32_t frame, double x, double y, double z, double angleX,
                      double angleY, double angleZ, double scale, int32_t alpha, uint32_t colour);

// The schematic's files as built into the program, in registration order;
// the sheet pictures are painted from the same files (schematic.cpp).
std::vector<SchematicSource> chs8_SchematicSources();

namespace chs8 {

// The desk's catenary voltmeter (gauge 17): section 1's line voltage while
// the voltmeter's element 8800 has supply, else 0.
inline float Chs8LineVoltmeter = 0.0f;
// The overload relays' settings of the two sections, amperes: 1100 to 1599,
// drawn at load; the once-a-second step compares the motor currents with
// them.
inline int16_t Chs8OverloadSetting1 = 0;
inline int16_t Chs8OverloadSetting2 = 0;

// Back to the state before any load.
void ResetState();

}  // namespace chs8
