// The EP1M's desk dials: where each needle turns and how far. The cab
// drawing turns the needles by these rows and tools/ep1m_models.py draws the
// dial faces under them from the same rows, so a mark of value v stands
// where the needle points at v.
//
// A needle stands at Zero - PerUnit x value degrees about its dial's axis:
// 0 points up, positive angles to the driver's left, so the values rise
// clockwise. The dial's frame is the cab frame turned by TurnZ about z and
// then tilted by TiltX about x, as the drawing turns them (a manometer's
// sub-frame is turned, the electric meters are only tilted). The face shows
// the marks First to Last in Steps equal steps.
#pragma once

namespace ep1m {

struct DialRow {
    float X, Y, Z;       // the needles' pivot in the cab frame (m)
    float TurnZ, TiltX;  // degrees
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

enum DialIndex : int { CylinderAndMainDial = 0, PipeAndEqualisingDial, ArmatureDial, LineDial, EptDial, ControlDial };

inline constexpr DialRow DialRows[] = {
    // Manometer 1: red needle the brake cylinder, black the main reservoir.
    {1.221f, 10.192f, 2.83f, 48.0f, 23.0f, 137.0, 16.9, 0.0, 16.0, 4, 0.05, "ТЦ / ГР"},
    // Manometer 2: red needle the brake pipe, black the equalising reservoir.
    {1.233f, 10.261f, 2.945f, 48.0f, 23.0f, 139.0, 27.4, 0.0, 10.0, 5, 0.05, "ТМ / УР"},
    {0.367f, 10.354f, 2.945f, 0.0f, 30.0f, 118.0, 0.158, 0.0, 1500.0, 3, 0.045, "I якоря"},
    {0.498f, 10.354f, 2.945f, 0.0f, 30.0f, 116.0, 7.7, 0.0, 30.0, 3, 0.045, "U сети"},
    {0.367f, 10.277f, 2.835f, 0.0f, 30.0f, -2.0, 11.5, 0.0, 10.0, 2, 0.045, "I ЭПТ"},
    {0.498f, 10.277f, 2.835f, 0.0f, 30.0f, 114.0, 1.53, 0.0, 150.0, 3, 0.045, "U цепей"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace ep1m
