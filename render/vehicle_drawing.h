// The parts of a locomotive every vehicle draws alike, from the shared model
// and texture slots: wheelsets with their brake shoes, three kinds of
// pantograph, the brake valves with their isolating cocks, the EPK valve, the
// KLUB cases, the plain and KLUB cab signals, the recording speedometer, lamp
// glows, LED dots, the vigilance button and the cab lighting; and the
// smoothing of drawn cab values.
//
// Each procedure draws one part at a pose in the caller's current 3D frame
// (metres, degrees, z up): it translates to (x, y, z) and turns by the
// heading about z, and brackets its drawing with BeginObj3D / EndObj3D, so
// the caller's frame is the same afterwards. They run on the engine thread
// from the vehicles' cab and exterior drawing and from the consists.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "state/process_state.h"

// --- Smoothed drawn values --------------------------------------------------------

// The drawn values (handle angles, lamp brightness) that a vehicle's cab and
// overlay drawings keep from frame to frame are the shared store
// CabDrawnValues with SmoothCabValue (state/process_state.h): slot 0 is the
// cab lamp's level, each vehicle uses slots of its own from 1 up.

// --- Lamps and lights ------------------------------------------------------------

// A lamp glow (shared model 39 with the glow picture 54) at (x, y, z), turned
// by rotX about x and then rotZ about z, tinted (0x00BBGGRR) with an alpha
// that is at most 254, and scaled by size.
void DrawCabLamp(uint32_t colour, int32_t alpha, float x, float y, float z, float rotX, float rotZ, float size);

// The engine lights of the cab, while the console value "lighting" is 1:
// light 0 is the cab's own lamp at (x, y, z) with its colour and strength; by
// night the trackside lamps near the train light the cab, by day the sun
// (lights 5 to 7) does, from where it stands for the cab's heading.
void SetCabLighting(uint32_t colour, uint8_t flag, float x, float y, float z, float strength);

// --- The world through the windows -------------------------------------------------

// A window opening in a cab's shell: a corner and its two edges, metres in
// the cab frame.
struct WindowOpening {
    float X, Y, Z;
    float AcrossX, AcrossY, AcrossZ;
    float UpX, UpY, UpZ;
};

// The box of a cab's room inside its walls, metres in the cab frame.
struct CabRoom {
    float LowX, LowY, LowZ;
    float HighX, HighY, HighZ;
};

// From the seat, a cab whose walls hide all but its window openings lets the
// world show only through them: what the frame draws after this (the sky, the
// world, the weather) is cut to the screen rectangle round the openings, in
// the caller's current (cab) frame, until the frame lifts the limit before
// the cab is drawn. The software renderer is spared the hidden pixels, and
// the engine the models wholly outside the rectangle. With the eye out of
// the room (leaning out of a window) the world shows past the walls too, and
// nothing is cut.
void LimitWorldToOpenings(const CabRoom& room, std::span<const WindowOpening> openings);

// --- Running gear -------------------------------------------------------------------

// Wheelset k (1-based; 0 turns with the odometer and has no record) with its
// two brake shoes, pressed to the wheels while its brake cylinder holds more
// than 0.2 atm or its hand brake is applied and reddened by their heat.
// DrawWheelset2 moves the shoes as the larger bogies of the diesels and
// multiple units have them.
void DrawWheelset(uint8_t k, float x, float y, float z, float heading);
void DrawWheelset2(uint8_t k, float x, float y, float z, float heading);

// Pantographs raised h metres above their lowered head, scaled: the two
// lever pairs of the Tp and the L13u, and the L13u with its second pair only.
void DrawPantographTp(float x, float y, float z, float heading, float h, float scale);
void DrawPantographL13u(float x, float y, float z, float heading, float h, float scale);
void DrawPantographL13uOneArm(float x, float y, float z, float heading, float h, float scale);

// The lever angle (radians) of a Tp or L13u pantograph raised h metres.
double PantographTpAngle(double h);
double PantographL13uAngle(double h);

// --- Brake equipment ---------------------------------------------------------------

// Device 367 (shared model 38, texture 41) in the given animation frame.
void DrawDevice367(uint8_t frame, float x, float y, float z, float heading);

// The EPK valve with its two isolating cocks. A cock's state is 0 closed,
// 1 open, -1 not fitted; the first argument is the EPK switch, which the
// drawing does not show.
void DrawEpkValve(uint8_t switchPosition, int8_t cock1, int8_t cock2, float x, float y, float z, float heading);

// The driver's brake valve with its two isolating cocks and its handle at a
// handle position (the handle turns 12.5 degrees a position).
void DrawDriverBrakeValve(int8_t cock1, int8_t cock2, float x, float y, float z, float heading, float handle);

// The locomotive brake valve of type 254 or 215 with its isolating cock and
// its handle at a handle position.
void DrawLocoBrakeValve(int32_t valveType, int8_t cock, float x, float y, float z, float heading, float handle);

// --- Instruments ---------------------------------------------------------------------

// The KLUB case of the first layout (shared model 2), and of the second
// (model 45), tilted about x before the heading.
void DrawKlubCase(float x, float y, float z, float heading);
void DrawKlubCaseV2(float x, float y, float z, float tilt, float heading);

// The speedometer's own state: a frame counter until the next sample, the
// sampled speed, the needle's target and the value the needle shows (km/h).
inline int32_t SpeedoResampleCounter = 0;
inline float SpeedoSampledSpeed = 0.0f;
inline float SpeedoTargetSpeed = 0.0f;
inline double SpeedoShownSpeed = 0.0;

// The recording speedometer once a drawn frame: the 150 km/h chart (variant
// 0) or the 225 km/h chart (1). Its needle shows the first wheelset's speed
// in steps of SpeedometerWearFactor, sampled once in 61 frames with a worn
// drive's flutter; the clock, the chart's pens and the drives turn with the
// time, the brake pipe, the cab signal and the distance run.
void DrawSpeedometer(uint8_t variant, float x, float y, float z, float heading, float driveTilt);

// The cab signal of the KLUB and the plain one, tilted back by tilt, with the
// lamp of the code (1 white, 2 red, 3 red-yellow, 4 yellow, 5 green; the
// plain signal's 6 lights red and red-yellow together) lit and glowing.
void DrawKlubCabSignal(uint8_t lamp, float x, float y, float z, float heading, float tilt);
void DrawCabSignal(uint8_t lamp, float x, float y, float z, float heading, float tilt);

// The LED cab signal: four rows of three dots s * 5 mm apart, the rows for a
// cab-signal code 1 to 5 (white rows 17-20; red 13-16; two yellow and two
// red, 9-12; yellow 5-8; green 1-4); and the six yellow dots of the
// vigilance alarm.
void DrawLedColumn(uint8_t level, float x, float y, float z, float heading, float tilt, float s);
void DrawLedSixDots(float x, float y, float z, float heading, float tilt, float s);

// The vigilance button (shared model and texture 35), tilted back by tilt,
// in the given animation frame (1 while pressed).
void DrawRbButton(uint8_t frame, float x, float y, float z, float heading, float tilt);

// The speedometer's state and the drawn values back to their start.
void ResetVehicleDrawing();
