// The 2ES5K electric locomotive (type 23152), two sections with a
// microprocessor display (MSUD), automatic speed regulation and regenerative
// braking. Its schematic as two data files in schematic/:
//   section1_and_cab.sch  section 1, the cab's circuits and the 31 train-line
//                         wires, sheet 1
//   section2.sch          the twins of section 2, sheet 2, drawn over sheet
//                         1's picture
// Its equipment as tables (*_table.h, row types in rows.h). The regulation
// values the shared traction step reads (Es5kSpeedSetpoint and its fellows)
// stand in regulation.h; its motors, which the traction physics runs
// through the unit's row, in traction.cpp. Laid out one file per role:
//   input.cpp          es5k_HandleInput: display keys, reverser, setpoint,
//                      controller, field weakening, the current limit
//   circuit_logic.cpp  es5k_StepCircuitLogic, es5k_UpdateHintLine
//   steps.cpp          es5k_StepFast, es5k_StepSlow, es5k_StepPneumatics
//   receiver.cpp       es5k_ExchangeWithReceiver: the "k2" reply and the
//                      "wq=" answer
//   display.cpp        es5k_RenderDisplays, es5k_DrawOverlay
//   cab_drawing.cpp    es5k_DrawCab, es5k_DrawExterior, es5k_DrawModelAt
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vehicles/es5k/regulation.h"

struct Bogie;
struct LocoSection;
struct SchematicSource;
struct Wheelset;

// The unit's own values (all 0 at start but the MSUD page, which starts at 1).
inline float Es5kControllerPosition = 0.0f;  // -36 to 36: traction above 0, regenerative braking below
inline uint8_t Es5kMainSwitch1 = 0, Es5kMainSwitch2 = 0;  // 1 closed
inline double Es5kLineVoltage = 0.0;         // kV behind the main switch
inline int32_t Es5kDisplayTexture = 0;       // the MSUD's render texture
inline int16_t Es5kReverser = 0;             // 1 forward, 0 neutral, -1 backward
inline int16_t Es5kFieldUpButton = 0, Es5kFieldDownButton = 0;
// Needles of the vestibule panels, on gauges 8 to 11.
inline float Es5kPanelGauge1 = 0.0f, Es5kPanelGauge2 = 0.0f, Es5kPanelGauge3 = 0.0f, Es5kPanelGauge4 = 0.0f;
inline float Es5kPantographHeight1 = 0.0f, Es5kPantographHeight2 = 0.0f;  // raised fraction 0 to 1
inline uint8_t Es5kMsudScreen = 0;  // 0 the display off, else 1, 3, 4, 5, 6 or 7
inline uint8_t Es5kMsudPage = 1;    // page 1 or 2 of screens 5 and 6

std::vector<SchematicSource> es5k_SchematicSources();

// Registers every circuit element of both sections with its strokes and
// links: 1,208 elements, 321 links, 3,394 strokes (schematic.cpp).
void es5k_BuildSchematic();

// Everything the 2ES5K needs before the first tick, in its fixed order: the
// schematic, the air with its cocks and gauges, the relay panels' terminals,
// the cab constants, the sounds, 20 models and 11 textures, both sections
// with their running gear, the plan's views, the sheets (not on a weak
// computer), the breakers, controls and relay-panel devices and the
// display's render texture (loading.cpp).
void es5k_LoadResources();
// Reservoirs 1, 2, 8, 17, 91 and 92, the three cocks and gauges 1 to 11
// (equipment.cpp).
void es5k_RegisterReservoirsAndGauges();
// The 392 terminal entries of the two relay panels (equipment.cpp).
void es5k_BuildTerminalPoints();

// Running order: the front end cock closed, the hand brakes off, the breakers
// on and the vestibule switches in 1 (ready_state.cpp).
void es5k_SetReadyState();

// Nothing of the unit is freed at exit.
void es5k_FreeResources();

void es5k_HandleInput();
void es5k_ExchangeWithReceiver();
void es5k_StepCircuitLogic();
void es5k_UpdateHintLine();
void es5k_StepFast();
void es5k_StepSlow();
void es5k_StepPneumatics();
// The motors of a wheelset, run by the traction physics through the unit's
// row (traction.cpp): the regulated motor with regenerative braking from the
// controller's current limit and the speed setpoint, bogie 1's direction and
// section 1's field step.
void es5k_StepMotor(Wheelset& wheelset, const Bogie& bogie, const LocoSection& section, const LocoSection& first);
void es5k_RenderDisplays();
void es5k_DrawOverlay();
void es5k_DrawCab();
// Draws only for section 2 (cab_drawing.cpp).
void es5k_DrawExterior(uint8_t section);
void es5k_DrawModelAt(int32_t model, int32_t texture, int32_t frame, float x, float y, float z, float angleX,
                      float angleY, float angleZ, float scale, int32_t alpha, uint32_t colour);

namespace es5k {

// The folder of this locomotive's own models and textures:
// "data\\2es5k\\" + LocNum + "\\".
std::string LocoFolder();

// The forty breakers, the keyed controls and vestibule switches, the
// relay-panel devices (equipment.cpp), in the loader's order.
void RegisterBreakers();
void RegisterControls();
void RegisterDevices();

void ResetState();

}  // namespace es5k
