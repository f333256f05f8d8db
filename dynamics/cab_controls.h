// Everything the driver operates in the cab, in two tables.
//
// A CabControl has a numbered position: controller handles, the reverser,
// the brake handles, push buttons, toggle and key switches. It may have a key
// that steps it and a picture per position on a 2D view.
// A CabSwitch is a cock or switch with two states (a few have three): end
// cocks, cut-out cocks, valve cocks, panel switches. All switches share one
// cock picture, turned by the state.
//
// The vehicle loaders register both while the vehicle loads; afterwards only
// positions, states and the click counters change, and every other part of
// the program finds a record by its id.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "state/id_index.h"

struct QbPoint;

// Pictures exist for positions 0 to 9.
constexpr int CabControlPictureCount = 10;
// Ticks a clicked switch or a stepped control waits before it acts again.
constexpr uint8_t CabClickDelayTicks = 10;

struct CabControl {
    int32_t Id = 0;
    int8_t Position = 0;
    int16_t KeyCode = 0;  // virtual key that steps it, 0 = none
    // Above 0: positions 0..maximum, stopping at both ends. Below 0:
    // positions 0..|maximum|, cycling. 0: a push button, 1 while held.
    int16_t MaxPosition = 0;
    uint8_t View = 0;  // the cab view that shows it, 0 = none
    int16_t X = 0, Y = 0;  // top-left of its picture, relative to the view
    std::array<uint16_t, CabControlPictureCount> Pictures{};  // texture per position, 0 = none
    uint8_t Debounce = 0;   // ticks before key or mouse may step it again
    float Scale = 0.0f;
    uint8_t ClickSound = 0;  // 1: stepping it by key or mouse plays the control click
};

struct CabSwitch {
    int32_t Id = 0;
    int16_t X = 0, Y = 0;  // centre of the picture, relative to the view
    int8_t State = 0;      // 0 closed or off, 1 open or on, 2 the third state
    uint8_t PictureKind = 0;  // 0 or 1: which way the picture turns
    float Scale = 0.0f;
    uint8_t View = 0;      // 0: logical only, no picture
    uint8_t MaxState = 0;  // 1, or 2 for the three-state switches
};

inline std::vector<CabControl> CabControls(1);  // [0] stays empty
inline int32_t CabControlCount = 0;
inline IdIndex CabControlIndex;
inline std::vector<CabSwitch> CabSwitches(1);  // [0] stays empty
inline int32_t CabSwitchCount = 0;
inline IdIndex CabSwitchIndex;

// Process ticks before the next switch click is taken; one for all switches.
inline int32_t CabSwitchClickDelay = 0;
// Set to a control's click-sound byte when a key or click moves it; the
// vehicle's input step plays the click and clears it.
inline uint8_t ControlClickPending = 0;

// The control tables address records with 16-bit slot numbers.
constexpr int32_t MaxCabControls = 32767;

// A position above a positive maximum is brought down to it; a cycling
// control or a push button keeps the position given. Loaders pass Random(20)
// with maximum 1 for a control that starts at 0 once in twenty starts.
void AddCabControl(int32_t id, int8_t position, int16_t keyCode, int8_t maxPosition, uint8_t view, int16_t x,
                   int16_t y, float scale);
// The state is brought into 0..1: above 1 and exactly -1 give 1, any other
// negative gives 0. Loaders pass Random(20) for a switch that normally starts
// open and -Random(20) for one that normally starts closed, so one start in
// twenty finds it the other way; no switch starts in state 2.
void RegisterCabSwitch(int32_t id, int16_t x, int16_t y, int8_t state, uint8_t pictureKind, uint8_t view,
                       double scale, uint8_t maxState);

// Lookups by id: the empty record for an unregistered id, and nullptr from
// the Find forms so that writers skip it.
const CabControl& CabControlById(int32_t id);
CabControl* FindCabControl(int32_t id);
const CabSwitch& CabSwitchById(int32_t id);
CabSwitch* FindCabSwitch(int32_t id);

// The mouse over the switches of the open view, once per process tick: a
// press steps the lowest-numbered switch under the pointer, and a held button
// steps it again every 10 ticks.
void HandleCabSwitchMouse();
// The half width and half height of the switch picture at a scale, as the
// hit test and the drawing use them.
struct SwitchHalfSize {
    int32_t Width = 0;
    int32_t Height = 0;
};
SwitchHalfSize CabSwitchHalfSize(float scale);
// The texture of the shared switch picture; 0 before it is loaded.
int32_t CabSwitchPicture();
// Whether the pointer is on the picture of a switch centred there, its edges
// included.
bool MouseOverCabSwitch(const QbPoint& mouse, int32_t centreX, int32_t centreY, const SwitchHalfSize& half);
// The picture's turn in degrees for a state: kind 0 turns from -90 through 0
// to 90, kind 1 from 0 through -90 to -180.
double CabSwitchAngle(const CabSwitch& cabSwitch);

void ResetCabControls();
