// The 2ES5K's desk dials: where each needle turns and how far. The cab
// drawing turns the needles by these rows and tools/es5k_models.py draws the
// dial faces under them from the same rows, so a mark of value v stands
// where the needle points at v.
//
// A needle stands at Zero - PerUnit x value degrees about its dial's axis:
// 0 points up, positive angles to the driver's left, so the values rise
// clockwise. The dial's frame is the cab frame turned by TurnZ about z (the
// manometers' sub-frames) and then tilted by TiltX about x, as the drawing
// turns them. The face shows the marks First to Last in Steps equal steps.
#pragma once

namespace es5k {

struct DialRow {
    float X, Y, Z;       // the needle's pivot in the cab frame (m)
    float TurnZ, TiltX;  // degrees
    float Scale;         // of the needle model
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

enum DialIndex : int { UpperManometer = 0, LowerManometer, ArmatureAmmeter, FieldAmmeter, LineVoltmeter };

inline constexpr DialRow DialRows[] = {
    // The upper manometer: black needle the equalising reservoir, red the
    // brake pipe (atm).
    {1.273f, 7.732f, 3.178f, 45.0f, 30.0f, 0.9f, 134.0, 26.85, 0.0, 10.0, 5, 0.05, "УР / ТМ"},
    // The lower one: black the main reservoir, red the brake cylinder.
    {1.261f, 7.667f, 3.06f, 45.0f, 29.0f, 0.9f, 133.0, 16.35, 0.0, 16.0, 4, 0.05, "ГР / ТЦ"},
    {0.308f, 7.839f, 3.177f, 0.0f, 30.0f, 1.0f, 117.0, 0.15, 0.0, 1500.0, 3, 0.05, "Iя А"},
    {0.442f, 7.839f, 3.177f, 0.0f, 30.0f, 1.0f, 117.0, 0.15, 0.0, 1500.0, 3, 0.05, "Iв А"},
    {0.442f, 7.766f, 3.063f, 0.0f, 30.0f, 1.0f, 117.0, 7.8, 0.0, 30.0, 3, 0.05, "U кВ"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace es5k
