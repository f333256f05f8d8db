// The VL80t electric locomotive (type 880), two sections with a servo tap
// changer. Its schematic, both sections on four pages, as data files in
// schematic/:
//   power_section1.sch     page 1, the power circuit of section 1
//   power_section2.sch     page 2, section 2's over page 1's picture
//   control_section1.sch   page 3, the control circuits of section 1
//   control_section2.sch   page 4, section 2's over page 3's picture
//   control_additions.sch  the last control elements of both sections
//   extra_devices.sch      the electro-pneumatic brake equipment (no page),
//                          only on the locomotives that have it
// Its panel equipment as tables (*_table.h, row types in rows.h), registered
// by circuit_equipment.cpp, air_equipment.cpp and loading.cpp.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct Bogie;
struct LocoSection;
struct SchematicSource;
struct Wheelset;

// LocoEquipmentVariant (state/process_state.h) is 1 on the locomotives with
// the electro-pneumatic brake equipment (numbers 1422 and 1818), else 0; the
// loader sets it first thing and it stays for the run.

namespace vl80t {
// The catenary voltmeter of the desk, kV, which gauge 7 follows.
inline float Vl80tLineVoltmeter = 0.0f;

// Back to the state before any load.
void ResetState();
}  // namespace vl80t

// The equipment variant of a locomotive number, read as the settings read a
// number: leading blanks, a sign, decimal digits (hexadecimal after "$" or
// "0x"), stopping at the first other character ("1422abc" is 1422).
uint8_t vl80t_EquipmentVariantOf(std::string_view locNum);

std::vector<SchematicSource> vl80t_SchematicSources();
// Registers every circuit element of both sections with its strokes, links,
// the two delay relays and the four propagation ranges, after the shell's 100
// and 999; the extra device block only on variant 1 (schematic.cpp).
void vl80t_BuildSchematic();

// Everything the VL80t needs before the first tick, in its fixed order: the
// variant, the schematic, the relays and terminals, the air, the fault
// candidates, the sounds, models and textures, both sections with their
// running gear, the views, the schematic sheets (not on a weak computer),
// the machines, the cab controls and the charger's breaker (loading.cpp).
void vl80t_LoadResources();
// The 28 relays, each marking its element as a relay coil; the 1,024
// terminal points; the fault candidates: every element that a coil or a cab
// control moves (circuit_equipment.cpp).
void vl80t_RegisterRelays();
void vl80t_RegisterTerminalPoints();
void vl80t_RegisterFaultCandidates();
// The reservoirs, the cocks (setting the end cocks' and the brake valve
// cock's ids), the two pantograph valves and the gauges (air_equipment.cpp).
void vl80t_RegisterPneumatics();

// Running order: relays on, the main reservoir charged, the panel switches
// on, the hand brakes off (ready_state.cpp).
void vl80t_SetReadyState();
// Nothing of the unit is freed at exit: the shell frees the shared arrays.
void vl80t_FreeResources();

// The controller and the reverser by keys, every process tick on the engine
// thread; while the receiver program is there it drives instead
// (input.cpp, receiver.cpp).
void vl80t_HandleInput();
void vl80t_ExchangeWithReceiver();

// The 10 Hz logic before the circuit propagation: main-switch latches, the
// servo tap changers and their cams, the machines' start ramps, headlight,
// sounds, whistle, horn and sanding (circuit_logic.cpp); the hint line while
// the driver is no professional (hint_line.cpp).
void vl80t_StepCircuitLogic();
void vl80t_UpdateHintLine();
// The traction notch (0 to 33) of a tap position (0 to 38): the taps from
// 18 to 22 all give notch 17, where the transformer changes its winding;
// anything outside 0..38 gives 0. Read by the traction physics as well.
float vl80t_TapToNotch(float x);
// The motors of a wheelset, run by the traction physics through the unit's
// row (traction.cpp): the force by the notch of its section's tap, the
// catenary pulled down by the motors stepped so far.
void vl80t_StepMotor(Wheelset& wheelset, const Bogie& bogie, const LocoSection& section, const LocoSection& first);
// The 1 Hz step (slow_step.cpp) and the 40 Hz step (fast_step.cpp).
void vl80t_StepSlow();
void vl80t_StepFast();
// The 10 Hz air after the circuit step (pneumatics.cpp).
void vl80t_StepPneumatics();

// The cab of section 1 in 3D, with section 1's body, running gear and
// pantograph when the eye is outside; one part of it at a pose (alpha held
// at most 255); section 2's pantograph and running gear from outside; the
// receiver line, the handles' line and the plan's mouse items
// (cab_drawing.cpp).
void vl80t_DrawCab();
void vl80t_DrawCabPart(int32_t model, int32_t texture, int32_t frame, double x, double y, double z, double angleX,
                       double angleY, double angleZ, double scale, int32_t alpha, int32_t colour);
void vl80t_DrawExterior(uint8_t section);
void vl80t_DrawOverlay();
