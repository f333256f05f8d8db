// The ChS4's desk dials: where each needle turns and how far. The cab
// drawing turns the needles by these rows and tools/chs4_models.py draws the
// dial faces under them from the same rows, so a mark of value v stands
// where the needle points at v.
//
// Poses are in the desk frame (x forward, y to the driver's left, z up). The
// needles stand in one row across the instrument panel, which leans back
// 20 degrees; a needle turns about x and stands at Zero - PerUnit x value
// degrees (0 points up, positive angles to the driver's left, so the values
// rise clockwise). The face shows the marks First to Last in Steps equal
// steps.
#pragma once

namespace chs4 {

struct DialRow {
    float X, Y, Z;  // the needle's pivot in the desk frame (m)
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

// The panel's lean: the needles are turned by this about y.
inline constexpr float DialLean = -20.0f;

enum DialIndex : int {
    MainReservoirDial = 0,
    BrakeCylinderDial,
    EqualisingDial,
    BrakePipeDial,
    TapIndicatorDial,
    Motor1AmmeterDial,
    Motor6AmmeterDial,
    AuxWindingDial,
    BogieVoltmeterDial,
    LoadAmmeterDial,
    BatteryAmmeterDial,
    ControlVoltmeterDial,
    BatteryVoltmeterDial,
};

inline constexpr DialRow DialRows[] = {
    {1.034f, 0.045f, -0.457f, 130.0, 16.4, 0.0, 10.0, 5, 0.055, "ГР"},
    {1.034f, -0.1f, -0.457f, 130.0, 24.5, 0.0, 6.0, 6, 0.055, "ТЦ"},
    {1.034f, -0.244f, -0.457f, 130.0, 25.8, 0.0, 6.0, 6, 0.055, "УР"},
    {1.034f, -0.385f, -0.457f, 130.0, 25.8, 0.0, 6.0, 6, 0.055, "ТМ"},
    {1.035f, 0.502f, -0.457f, 141.0, 9.9, 0.0, 32.0, 4, 0.042, "ПС"},
    {1.034f, 0.297f, -0.457f, 115.0, 0.115, 0.0, 2000.0, 4, 0.042, "I1"},
    {1.034f, 0.197f, -0.457f, 115.0, 0.115, 0.0, 2000.0, 4, 0.042, "I6"},
    {1.034f, 0.598f, -0.457f, 115.0, 4.4, 0.0, 50.0, 5, 0.042, "Uвсп"},
    {1.034f, 0.399f, -0.457f, 115.0, 0.23, 0.0, 1000.0, 4, 0.042, "Uтд"},
    {1.034f, 0.756f, -0.457f, 115.0, 1.5, 0.0, 150.0, 3, 0.042, "Iнагр"},
    // Its needle stands at 115 degrees at most: a discharge of 76.7 A and more.
    {1.034f, 0.855f, -0.457f, 0.0, 1.5, -75.0, 75.0, 2, 0.042, "Iбат"},
    {1.034f, 1.049f, -0.457f, 115.0, 2.4, 0.0, 100.0, 4, 0.042, "Uупр"},
    {1.034f, 0.953f, -0.457f, 115.0, 2.3, 0.0, 100.0, 4, 0.042, "Uбат"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace chs4
