// Where the ChS8's cab drawing places its parts, and what it keeps from
// frame to frame. Metres in the cab frame: x across (positive to the
// driver's side, the right), y forward, z up, the rail at z -0.3.
// tools/chs8_models.py builds the cab's models around the same numbers:
// change both together.
#pragma once

#include <cstdint>
#include <string>

#include "render/vehicle_drawing.h"

namespace chs8::cab {

// The loader's model slots the drawing uses.
enum ModelSlot : int {
    ModelBody1 = 1,
    ModelCab = 3,
    ModelDesk = 4,
    ModelLights = 5,
    ModelRoof = 6,
    ModelWindows = 7,
    ModelSafetyLampHousing = 8,
    ModelVigilanceLamp = 9,
    ModelController = 10,
    ModelReverser = 11,
    ModelEptSupplyLamp = 12,
    ModelDisc = 13,
    ModelPacketSwitch = 14,
    ModelPressureNeedle = 15,
    ModelEptLapLamp = 16,
    ModelEptBrakeLamp = 17,
    ModelMeterNeedle = 18,
    ModelBacklight = 21,
    ModelRheostatHandle = 22,
    ModelSignLamp = 23,
    ModelReleaseLamp = 24,
    ModelFirstLampPair = 25,  // 25 to 34, one model a lamp pair
    ModelIsolatingCock = 35,
    ModelFeedCock = 36,
    ModelKlubBracket = 37,
    ModelKnife = 38,
    ModelRoof2 = 39,
    ModelControllerShadow = 40,
    ModelReverserShadow = 41,
};

// The loader's texture slots the drawing uses.
enum TextureSlot : int {
    TextureBody = 1,
    TextureCab = 3,
    TextureDesk = 4,
    TextureRoof = 6,
    TextureWindows = 7,
    TexturePhase10 = 11,  // 11 to 18: the air motor at phase 10 to 45
};

// The slots of CabDrawnValues the cab and the overlay keep.
enum DrawnSlot : int {
    DrawnSupplyAmmeter = 1,
    DrawnSupplyVoltmeter = 2,
    DrawnTapNumbers = 3,
    DrawnBacklight = 4,
    DrawnSignLamp = 5,
    DrawnFirstLampPair = 6,  // 6 to 25: first and second row of each pair
    DrawnDiscB = 26,
    DrawnDiscA = 27,
    DrawnController = 28,
    DrawnDiscC = 29,
    DrawnEptSupply = 30,
    DrawnEptLap = 31,
    DrawnEptBrake = 32,
    DrawnDiscD = 33,
    DrawnFirstSignalLamp = 34,  // 34 to 37
};

struct Pose {
    double X, Y, Z;
};

constexpr float CabLift = 0.3f;

// From outside.
constexpr Pose PantographPlace1 = {0.0, 2.4, 4.7};   // cab frame
constexpr Pose PantographPlace2 = {0.0, -2.4, 5.0};  // section 2's own frame
constexpr Pose KnifePivot = {-0.46, -0.99, 4.62};
constexpr float WheelsetZ = 0.925f;
constexpr float Section1WheelsetYs[] = {5.421f, 2.441f, -2.549f, -5.529f};
constexpr float Section2WheelsetYs[] = {5.423f, 2.443f, -2.547f, -5.527f};

// The room inside the shell, and its window openings, the only places the
// world shows through from the seat: the two windscreens between x -1.35
// and 1.35 in the front wall (y 7.9), z 3.17 to 3.9, and a side window in
// each side wall (x -1.45 and 1.45), y 6.5 to 7.65, z 3.2 to 3.85.
constexpr CabRoom Room = {-1.45f, 5.6f, 2.2f, 1.45f, 7.9f, 4.15f};
constexpr WindowOpening WindowOpenings[] = {
    {-1.35f, 7.9f, 3.17f, 2.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.73f},
    {1.45f, 6.5f, 3.2f, 0.0f, 1.15f, 0.0f, 0.0f, 0.0f, 0.65f},
    {-1.45f, 6.5f, 3.2f, 0.0f, 1.15f, 0.0f, 0.0f, 0.0f, 0.65f},
};

// The shell's fittings.
constexpr Pose MirrorPlace = {1.53, 7.07, 3.25};
constexpr Pose WiperPivot = {0.569, 7.892, 3.172};
constexpr Pose KlubPlace = {1.175, 7.09, 3.36};
constexpr Pose SpeedometerPlace = {1.157, 7.069, 3.535};

// The handles on the desk top, which rises 8.5 degrees away from the
// driver; the controller's lower step is 3 cm down. From the seat the driver
// sees the desk's far part only, next to the instrument panel: everything
// on the desk stands there, between x 0.05 and 0.85.
constexpr Pose ControllerPivot = {0.58, 7.16, 3.064};
constexpr double ControllerStep = 0.03;
constexpr Pose ReverserPivot = {0.42, 7.15, 3.056};
constexpr Pose RheostatPivot = {0.74, 7.14, 3.053};
// Discs A and B on the desk top, C and D on the instrument panel under the
// tap numbers' window.
constexpr Pose DiscPlaces[] = {
    {0.385, 7.27, 3.073}, {0.452, 7.27, 3.073}, {0.352, 7.3326, 3.1029}, {0.418, 7.3326, 3.1029}};

// The isolating cocks 9841, 9881, 9922, 9921 and 9891 low on the right
// wall, the wipers' cocks over the windscreens, the feed cock 10091.
constexpr Pose CockPlaces[] = {
    {1.38, 6.20, 2.55}, {1.38, 6.36, 2.55}, {1.30, 5.72, 2.38}, {1.30, 5.86, 2.38}, {1.38, 6.04, 2.60}};
constexpr Pose WiperCockPlaces[] = {{0.0, 7.86, 3.98}, {0.0, 7.86, 3.93}};
constexpr Pose FeedCockPlace = {1.40, 6.85, 2.75};

// A packet switch: its control (0 for one fixed at 0), the degrees a
// position and the position it stands straight at, its place and tilt.
struct PacketSwitch {
    int32_t Control;
    double Step;
    int Offset;
    Pose Place;
    double Tilt;
};
constexpr double RowY[] = {7.28, 7.20, 7.12};
constexpr double RowZ[] = {3.0736, 3.0617, 3.0497};
constexpr double ColumnX(int k) { return 0.325 - 0.055 * k; }
constexpr PacketSwitch PacketSwitches[] = {
    {3681, 45, 0, {ColumnX(0), RowY[0], RowZ[0]}, -8.5},
    {3961, 45, 0, {ColumnX(1), RowY[0], RowZ[0]}, -8.5},
    {4181, 45, 0, {ColumnX(2), RowY[0], RowZ[0]}, -8.5},
    {4141, 45, 1, {ColumnX(3), RowY[0], RowZ[0]}, -8.5},
    {0, 0, 0, {ColumnX(4), RowY[0], RowZ[0]}, -8.5},
    {0, 0, 0, {ColumnX(5), RowY[0], RowZ[0]}, -8.5},
    {4561, 45, 0, {ColumnX(0), RowY[1], RowZ[1]}, -8.5},
    {3971, 45, 0, {ColumnX(1), RowY[1], RowZ[1]}, -8.5},
    {4191, 45, 0, {ColumnX(2), RowY[1], RowZ[1]}, -8.5},
    {4151, 45, 1, {ColumnX(3), RowY[1], RowZ[1]}, -8.5},
    {0, 0, 0, {ColumnX(4), RowY[1], RowZ[1]}, -8.5},
    {0, 0, 0, {ColumnX(5), RowY[1], RowZ[1]}, -8.5},
    {6151, 45, 2, {ColumnX(0), RowY[2], RowZ[2]}, -8.5},
    {6081, 45, 0, {ColumnX(1), RowY[2], RowZ[2]}, -8.5},
    {0, 0, 0, {ColumnX(2), RowY[2], RowZ[2]}, -8.5},
    {0, 0, 0, {ColumnX(3), RowY[2], RowZ[2]}, -8.5},
    {3311, 90, 0, {ColumnX(5), RowY[2], RowZ[2]}, -8.5},
    {8192, 45, 0, {0.83, 7.22, 3.0647}, -8.5},   // the desk's right end
    {3471, 45, 1, {0.95, 7.295, 2.98}, -97.0},   // the front of the gauges' cabinet, right of the desk
};

// The pressure gauges, on a panel at the right of the desk turned 15
// degrees towards the driver: the main reservoir and the equalising
// reservoir in the upper row, the brake pipe, brake cylinder and air-valve
// volume in the lower, in the order drawn.
constexpr float PressureDialTurn = 15.0f;
constexpr Pose PressurePivots[] = {
    {0.965, 7.333, 3.19}, {1.096, 7.298, 3.19}, {0.886, 7.298, 3.106}, {1.016, 7.263, 3.106}, {1.147, 7.228, 3.106}};

// The meters in one row across the instrument panel, from the driver's
// side inwards, six right of the tap numbers' window and seven left of it;
// the last two are spares. The row spans what the driver sees of the panel.
constexpr int MeterCount = 13;
constexpr double MeterRowY = 7.367, MeterRowZ = 3.158;
constexpr double MeterXs[MeterCount] = {0.786, 0.728, 0.670, 0.612, 0.554, 0.496, 0.285,
                                        0.225, 0.165, 0.105, 0.045, -0.025, -0.115};

// The two tap-position numbers, and the four signal lamps among them.
constexpr Pose TapNumberPlaces[] = {{0.346, 7.364, 3.159}, {0.405, 7.364, 3.159}};
struct DeskSignalLamp {
    double X;
    int32_t Element;
    int32_t Colour;
};
constexpr double DeskSignalLampY = 7.359, DeskSignalLampZ = 3.151;
// Colour codes of the lamp drawing: 3 green, 1 red.
constexpr DeskSignalLamp DeskSignalLamps[] = {{0.34, 308, 3}, {0.399, 307, 3}, {0.369, 306, 1}, {0.429, 309, 1}};
// One of them at the origin of the current frame, 17 mm across, with its
// glow (cab_lamps.cpp).
void DrawDeskSignalLampGlow(int32_t colour, int32_t alpha);

// The indicator lamps: the desk's signal lamp, and a model per pair lit for
// section 1 in place and for section 2 a row further left.
constexpr int32_t SignLampElement = 88301;
constexpr double SecondLampRowOffset = 0.601;
struct LampPair {
    int Model;
    int32_t First, Second;
};
constexpr LampPair LampPairs[] = {
    {25, 833, 832},     {26, 894, 895}, {27, 285, 284}, {28, 567, 568}, {29, 547, 546},
    {30, 596, 595},     {31, 597, 594}, {32, 86201, 86301}, {33, 845, 846}, {34, 750, 751},
};
// The vigilance device's lamp is modelled where it shows a late
// acknowledgement; the alarm lights it at these offsets along x.
constexpr double VigilanceAlarmOffsets[] = {-0.246, -0.877};

// The tap position as the desk shows it: rounded (halves to even), in two
// character places, with a leading "0" on a KLUB desk and two blanks
// without.
std::string TapNumberText(double tapPosition, bool klub);
// A number in its shortest decimal form: 12.5, 12.25, 0.
std::string DecimalText(double value);
// The energy meter of a section's breaker panel: section 1 shows its
// consumption + 100000, section 2 ten times its consumption + 100000.
int64_t EnergyMeterReading(int section);
// The hint over a tap drive's shaft at the mouse position (UTF-8), or
// nullptr outside its two halves.
const char* TapDriveHint(int32_t x, int32_t y);

}  // namespace chs8::cab
