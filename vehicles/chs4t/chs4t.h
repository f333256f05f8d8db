// The ChS4t electric locomotive (type 621): the ChS4 with a rheostatic brake
// and circuits of its own. What it registers at load, its ready state, its
// desk (input.cpp, on the family's), the 10 Hz logic with the tap drive's
// air motor and the hint line (circuit_logic.cpp), the 40 Hz and 1 Hz steps
// (fast_step.cpp, slow_step.cpp), the air (pneumatics.cpp, on the family's
// pieces) and the tap diagram over the power sheet (tap_diagram.cpp). Its
// schematic on three pages, as data files in schematic/:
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

// Phase of the tap drive's air motor: 10 to 45 in steps of 5, and the phase
// its air puff was last decided for.
constexpr int32_t TapDriveFirstPhase = 15;
inline int32_t TapDrivePhase = TapDriveFirstPhase;
inline int32_t TapDriveLastPhase = TapDriveFirstPhase;

// 1 while the louvres stand open (drawn on the machine-room plan).
inline uint8_t LouvresOpen = 0;

// The locomotive's own distributor's electro-pneumatic command: 0 release,
// 1 lap, 2 brake; it changes only while the circuit step is idle.
inline int8_t LocoEptCommand = 0;

// The signal panel's lamps as last copied from the circuit while it was
// idle: 0 to 6 the labelled lamps, 18 to 35 the Z row, 36 to 53 the Y row.
inline std::array<uint8_t, 54> PanelMarks{};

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
// pictures, the sounds, the schematic (the main switch opened, the brake
// switches at traction), the cocks, reservoirs, valves, gauges and pressure
// lines, the relays, terminals and fault candidates, the cab constants, the
// three sheets (not on a weak computer), the models and textures, the cab
// controls, the plan and views, doors, machines and devices, the pantograph
// disconnectors, the section, the running gear, hand brakes and heated
// elements.
void chs4t_LoadResources();
// Each bogie's brake switch at traction, its braking contacts open: where a
// drum stands until the air first turns it (slow_step.cpp).
void chs4t_SetBrakeSwitchesAtTraction();
// Running order: main reservoir charged, relays and breakers on, doors shut,
// hand brakes off, cocks open, the loads' switches and the motor cut-outs in
// their running positions. The driver raises the pantographs and closes the
// main switch.
void chs4t_SetReadyState();
// The shared tables own everything: nothing to free.
void chs4t_FreeResources();

// The unit's roles, as the dispatch calls them.
// The desk beyond the common keys: the spring-return controller and its
// field-weakening steps, the reverser, the main-switch handle, the
// rheostat-controller handle 324, the fan switch's spring, the tap drive's
// crank on the high-voltage chamber's view, the earth relays' reset button
// and the driving desk on the parallel port.
void chs4t_HandleInput();
// The 10 Hz logic before the circuit propagation: the hint line, the tap
// drive's air motor and its contacts, the main switch's contacts, whistle,
// horn, the line-voltage contact, headlight, sounds, compressors, the field
// weakening and rheostatic-brake excitation, louvres, the safety devices and
// the main switch's air.
void chs4t_StepCircuitLogic();
void chs4t_UpdateHintLine();
// The 40 Hz logic: the air motor's cam contacts, the ammeter, the fans'
// sound, the cab lamp, arcing, the line voltage and the voltmeter.
void chs4t_StepFast();
// The 1 Hz logic: energy, fans, the random events, heating rates, the
// auxiliary compressor, overvoltage, earth relays, the reverser and
// brake-switch drums, the speed relay and the catenary's sag.
void chs4t_StepSlow();
// The 10 Hz air after the propagation.
void chs4t_StepPneumatics();
// The tap position's notch marks and the air motor's phase marks over page 1.
void chs4t_DrawTapDiagram();
// The 3D cab with its handles, dial pointers, packet switches, needles,
// lamps and the shared devices; the body, wheelsets and pantographs from
// outside; the headlight's glow. It also tells the train's brakes whether
// the EPT has power (element 8963), while the circuits are idle.
void chs4t_DrawCab();
// One model at a pose: turned about x, then y, then z (degrees), scaled
// unless the scale is exactly 1, in the colour and alpha given.
void chs4t_DrawCabPart(int32_t model, int32_t texture, double x, double y, double z, double angleX, double angleY,
                       double angleZ, double scale, int32_t frame, uint8_t alpha, int32_t colour);
// The unit's additions to the open 2D view: the desk panel's dial, the tap
// drive with its crank hints and the transformer's thermometer, the plan's
// main-switch bar, louvres, coupler handle and change-cab icon, the earth
// relays and energy meter, and the signal panel.
void chs4t_DrawOverlay();

// The 47 relays and breakers (relays_table.h), the 324 jumper terminals
// (terminals_table.h) and the fault candidates: every element with a coil, a
// cab control or a load, then the five fuses (circuit_equipment.cpp).
void chs4t_RegisterRelays();
void chs4t_RegisterTerminalPoints();
void chs4t_RegisterFaultCandidates();
