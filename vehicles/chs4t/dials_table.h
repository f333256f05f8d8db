// The ChS4t's desk dials: where each needle turns and how far. The cab
// drawing turns the needles by these rows and tools/chs4t_models.py draws the
// dial faces under them from the same rows, so a mark of value v stands
// where the needle points at v.
//
// A needle stands at Zero - PerUnit x value degrees about its dial's axis:
// 0 points up, positive angles to the driver's left, so the values rise
// clockwise. The dial's frame is the cab frame turned by TurnZ about z and
// then tilted by TiltX about x, as the drawing turns them (the pressure
// gauges stand turned in their own sub-frames, the electrical instruments
// and the tap indicator lean back with the instrument panel). The face shows
// the marks First to Last in Steps equal steps.
#pragma once

namespace chs4t {

struct DialRow {
    float X, Y, Z;       // the needle's pivot in the section's frame (m)
    float TurnZ, TiltX;  // degrees
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

enum DialIndex : int {
    BrakePipeDial = 0,
    EqualisingDial,
    MotorPressureDial,  // reservoir 3580
    MainReservoirDial,
    BrakeCylinderDial,
    Motor6CurrentDial,
    Motor1CurrentDial,
    MotorVoltageDial,
    LineVoltageDial,
    DeskAmmeterDial,
    BatteryCurrentDial,
    BatteryVoltageDial,
    ControlVoltageDial,
    TapIndicatorDial,
};

inline constexpr DialRow DialRows[] = {
    {0.899f, 9.098f, 3.876f, 14.0f, 14.0f, 130.0, 26.9, 0.0, 10.0, 5, 0.05, "ТМ"},
    {1.025f, 9.064f, 3.871f, 14.0f, 14.0f, 130.0, 27.1, 0.0, 10.0, 5, 0.05, "УР"},
    {0.974f, 9.052f, 3.762f, 14.0f, 14.0f, 130.0, 25.8, 0.0, 10.0, 5, 0.05, "ТЭД"},
    {0.9f, 9.048f, 3.664f, 14.0f, 14.0f, 130.0, 16.4, 0.0, 16.0, 4, 0.05, "ГР"},
    {1.023f, 9.014f, 3.656f, 14.0f, 14.0f, 130.0, 25.8, 0.0, 10.0, 5, 0.05, "ТЦ"},
    {0.756f, 9.071f, 3.705f, 0.0f, 20.0f, 115.0, 0.115, 0.0, 2000.0, 2, 0.04, "I6"},
    {0.669f, 9.071f, 3.705f, 0.0f, 20.0f, 115.0, 0.115, 0.0, 2000.0, 2, 0.04, "I1"},
    {0.582f, 9.071f, 3.705f, 0.0f, 20.0f, 115.0, 0.23, 0.0, 1000.0, 2, 0.04, "Uтд"},
    {0.405f, 9.071f, 3.704f, 0.0f, 20.0f, 115.0, 4.4, 0.0, 50.0, 2, 0.04, "кВ"},
    {0.256f, 9.071f, 3.705f, 0.0f, 20.0f, 115.0, 1.5, 0.0, 150.0, 2, 0.04, "Iупр"},
    // Its needle stands at 115 degrees at most: a discharge of 76.7 A and more.
    {0.17f, 9.071f, 3.705f, 0.0f, 20.0f, 0.0, 1.5, -75.0, 75.0, 2, 0.04, "Iбат"},
    {0.083f, 9.071f, 3.704f, 0.0f, 20.0f, 115.0, 2.3, 0.0, 100.0, 2, 0.04, "Uбат"},
    {0.001f, 9.071f, 3.704f, 0.0f, 20.0f, 115.0, 2.4, 0.0, 100.0, 2, 0.04, "Uупр"},
    {0.493f, 9.069f, 3.701f, 0.0f, 20.0f, 137.0, 9.6, 0.0, 32.0, 4, 0.04, "ПС"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace chs4t
