// The KVR's desk dials: where each needle turns and how far. The cab drawing
// turns the needles by these rows and tools/chs4kvr_models.py draws the dial
// faces under them from the same rows, so a mark of value v stands where
// the needle points at v.
//
// The dials stand in one row across the instrument panel, which leans back
// by DialTilt degrees about x. A needle stands at Zero - PerUnit x value
// degrees about its dial's axis: 0 points up, positive angles to the
// driver's left, so the values rise clockwise. The face shows the marks
// First to Last in Steps equal steps. The pressure gauges stand on the
// right, by the brake valves; the meters the driver reads most (tap
// position, line voltage, motor currents) straight ahead of his seat.
#pragma once

namespace chs4kvr {

struct DialRow {
    float X, Y, Z;  // the needle's pivot in the section's frame (m)
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

inline constexpr float DialTilt = 32.0f;

enum DialIndex : int {
    MainReservoirDial = 0,
    BrakeCylinderDial,
    EqualisingDial,
    BrakePipeDial,
    TapIndicatorDial,
    LineVoltmeterDial,
    Motor1AmmeterDial,
    Motor6AmmeterDial,
    MotorVoltmeterDial,
    LoadAmmeterDial,
    EptAmmeterDial,
    SupplyAmmeterDial,
    SupplyVoltmeterDial,
    ControlVoltmeterDial,
};

inline constexpr DialRow DialRows[] = {
    {1.14f, 9.0f, 3.19f, 136.5, 17.0, 0.0, 16.0, 4, 0.041, "ГР"},
    {1.05f, 9.0f, 3.19f, 138.0, 26.8, 0.0, 10.0, 5, 0.041, "ТЦ"},
    {0.96f, 9.0f, 3.19f, 138.0, 26.8, 0.0, 10.0, 5, 0.041, "УР"},
    {0.87f, 9.0f, 3.19f, 138.0, 26.8, 0.0, 10.0, 5, 0.041, "ТМ"},
    {0.78f, 9.0f, 3.19f, 138.0, 9.8, 0.0, 32.0, 4, 0.041, "ПС"},
    {0.69f, 9.0f, 3.19f, 116.0, 5.9, 0.0, 40.0, 4, 0.041, "кВ"},
    {0.60f, 9.0f, 3.19f, 118.0, 0.123, 0.0, 2000.0, 4, 0.041, "I1"},
    {0.51f, 9.0f, 3.19f, 118.0, 0.123, 0.0, 2000.0, 4, 0.041, "I6"},
    {0.42f, 9.0f, 3.19f, 116.0, 0.238, 0.0, 1000.0, 4, 0.041, "Uтд"},
    {0.33f, 9.0f, 3.19f, 116.0, 2.44, 0.0, 100.0, 4, 0.041, "Iнагр"},
    {0.24f, 9.0f, 3.19f, 121.0, 15.8, 0.0, 15.0, 3, 0.041, "ЭПТ"},
    {0.15f, 9.0f, 3.19f, 1.0, 2.15, -50.0, 50.0, 2, 0.041, "Iбат"},
    {0.06f, 9.0f, 3.19f, 120.0, 2.45, 0.0, 100.0, 4, 0.041, "Uбат"},
    {-0.03f, 9.0f, 3.19f, 120.0, 2.45, 0.0, 100.0, 4, 0.041, "Uупр"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace chs4kvr
