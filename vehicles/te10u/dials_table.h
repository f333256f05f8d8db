// The 2TE10U's desk dials: where each needle turns and how far. The cab
// drawing turns the needles by these rows and tools/te10u_models.py draws the
// dial faces under them from the same rows, so a mark of value v stands
// where the needle points at v.
//
// Every dial is tilted 30 degrees back about x; its needle stands at
// Zero - PerUnit x value degrees about the dial's axis (0 points up,
// positive angles to the driver's left, so the values rise clockwise). The
// face shows the marks First to Last in Steps equal steps.
#pragma once

namespace te10u {

struct DialRow {
    float X, Y, Z;  // the needle's pivot in the cab frame (m)
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

inline constexpr float DialTilt = 30.0f;

enum DialIndex : int {
    EqualisingDial = 0,
    MainAndPipeDial,  // the black needle the main reservoir, the red one the brake pipe
    CylinderDial,
    Meter1Dial,
    GeneratorVoltageDial,
    MotorCurrentDial,
    Meter4Dial,
    Meter5Dial,
    OilTemperature1Dial,
    WaterTemperature1Dial,
    OilTemperature2Dial,
    WaterTemperature2Dial,
    OilPressure1Dial,
    OilPressure2Dial,
};

inline constexpr DialRow DialRows[] = {
    {1.004f, 7.412f, 3.287f, 133.0, 27.0, 0.0, 10.0, 5, 0.045, "УР"},
    {1.096f, 7.363f, 3.203f, 130.0, 16.8, 0.0, 16.0, 4, 0.05, "ГР ТМ"},
    {0.914f, 7.363f, 3.203f, 130.0, 16.8, 0.0, 10.0, 5, 0.045, "ТЦ"},
    {0.28f, 7.396f, 3.269f, 42.8, 0.58, 0.0, 150.0, 2, 0.04, "А"},
    {0.369f, 7.396f, 3.269f, 42.8, 0.086, 0.0, 1000.0, 2, 0.04, "В"},
    {0.463f, 7.396f, 3.269f, 42.8, 0.0143, 0.0, 6000.0, 2, 0.04, "А"},
    // Its needle stands at 1 while diesel 1 runs and at 0 while it stands.
    {0.281f, 7.353f, 3.194f, 5.6, 7.0, -6.0, 6.0, 2, 0.04, "З"},
    // Its needle rests at 0.
    {0.463f, 7.353f, 3.194f, 42.8, 0.0143, 0.0, 6000.0, 2, 0.04, "А"},
    {0.69f, 7.384f, 3.26f, 112.0, 1.77, 0.0, 120.0, 2, 0.035, "М1 °C"},
    {0.783f, 7.384f, 3.26f, 112.0, 1.77, 0.0, 120.0, 2, 0.035, "В1 °C"},
    {0.69f, 7.346f, 3.193f, 112.0, 1.77, 0.0, 120.0, 2, 0.035, "М2 °C"},
    {0.783f, 7.346f, 3.193f, 112.0, 1.77, 0.0, 120.0, 2, 0.035, "В2 °C"},
    {0.592f, 7.38f, 3.252f, 69.0, 21.2, 0.0, 6.0, 2, 0.035, "Д1"},
    {0.592f, 7.341f, 3.185f, 69.0, 21.2, 0.0, 6.0, 2, 0.035, "Д2"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace te10u
