// The VL80t's desk dials: where each needle turns and how far. The cab
// drawing turns the needles by these rows and tools/vl80t_models.py paints
// the dial faces under them from the same rows, so a mark of value v stands
// where the needle points at v.
//
// A needle stands at Zero - PerUnit x v x (1 + Square x v) degrees about its
// dial's axis (the line voltmeter's scale is cramped towards its top; the
// other scales are even); every dial leans back 33 degrees. The face shows
// the values First to Last in Steps equal steps, each written as the value
// times Shown, with Ticks small marks between two of them.
#pragma once

namespace vl80t {

struct DialRow {
    float X, Y, Z;  // the needle's pivot in the cab frame (m)
    double Zero, PerUnit, Square;
    double First, Last;
    int Steps;
    double Shown;
    int Ticks;
    double Radius;  // of the face (m)
    const char* Label;
};

enum DialIndex : int {
    LocoCylinderDial = 0,
    MainReservoirDial,
    BrakePipeDial,
    EqualisingDial,
    LineVoltmeterDial,
    FieldAmmeterDial,  // its needle rests at zero
    TapPositionDial,
    FirstAmmeterDial,
    SecondAmmeterDial,
    SpareAmmeterDial,  // its needle rests at zero
    ControlVoltmeterDial,
};

inline constexpr DialRow DialRows[] = {
    // The manometers (atm).
    {0.5335f, 6.923f, 3.103f, 134.0, 26.8, 0.0, 0.0, 10.0, 5, 1.0, 4, 0.062, "ТЦ"},
    {0.6815f, 6.923f, 3.103f, 130.0, 16.4, 0.0, 0.0, 16.0, 4, 1.0, 4, 0.062, "ГР"},
    {0.8325f, 6.923f, 3.103f, 134.0, 26.8, 0.0, 0.0, 10.0, 5, 1.0, 4, 0.062, "ТМ"},
    {0.9795f, 6.923f, 3.103f, 134.0, 26.8, 0.0, 0.0, 10.0, 5, 1.0, 4, 0.062, "УР"},
    // The line voltmeter reads volts and is marked in kilovolts.
    {0.386f, 6.923f, 3.102f, 112.0, 0.00189, 0.0001, 0.0, 30000.0, 6, 0.001, 1, 0.06, "кВ"},
    // The meters' row.
    {1.126f, 7.004f, 3.224f, 115.0, 0.155, 0.0, 0.0, 1500.0, 3, 1.0, 5, 0.06, "Iв А"},
    {0.979f, 7.004f, 3.224f, 0.0, 9.0, 0.0, 0.0, 36.0, 9, 1.0, 4, 0.06, "ПОЗ"},
    {0.831f, 7.004f, 3.224f, 115.0, 0.155, 0.0, 0.0, 1500.0, 3, 1.0, 5, 0.06, "I1 А"},
    {0.681f, 7.004f, 3.224f, 115.0, 0.155, 0.0, 0.0, 1500.0, 3, 1.0, 5, 0.06, "I2 А"},
    {0.532f, 7.004f, 3.224f, 115.0, 0.155, 0.0, 0.0, 1500.0, 3, 1.0, 5, 0.06, "Iр А"},
    {0.385f, 7.004f, 3.224f, 116.0, 0.156, 0.0, 0.0, 1500.0, 3, 1.0, 5, 0.06, "U В"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) {
    return dial.Zero - dial.PerUnit * value * (1.0 + dial.Square * value);
}

}  // namespace vl80t
