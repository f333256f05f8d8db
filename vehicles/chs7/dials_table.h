// The ChS7's dials: where each needle turns and how far. The cab drawing
// turns the needles by these rows and tools/chs7_models.py paints the dial
// faces under them from the same rows, so a mark of value v stands where the
// needle points at v.
//
// A needle stands at Zero - PerUnit x value degrees about its dial's normal
// (0 along the face's right, the values rising clockwise as the driver sees
// them). The dial's frame is the cab frame turned by TurnZ about z (the air
// gauges' console) and then tilted by TiltX about x. The face shows the
// marks First to Last in Steps equal steps.
#pragma once

namespace chs7 {

struct DialRow {
    float X, Y, Z;       // the needle's pivot in the cab frame (m)
    float TurnZ, TiltX;  // degrees
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

enum DialIndex : int {
    ChargingVoltmeterDial = 0,
    LineVoltmeterDial,
    FirstAmmeterDial,  // four, one a motor group
    EptAmmeterDial = FirstAmmeterDial + 4,
    ControlVoltmeterDial,
    BrakePipeDial,
    EqualisingDial,
    MainReservoirDial,
    DistributorCylinderDial,
    LocoCylinderDial,
};

inline constexpr DialRow DialRows[] = {
    // The instrument row, leaning back 32 degrees.
    {-0.12f, 7.472f, 3.161f, 0.0f, 32.0f, 119.0, 2.4, 0.0, 100.0, 4, 0.033, "Uупр"},
    {-0.046f, 7.472f, 3.161f, 0.0f, 32.0f, 119.0, 60.0, 0.0, 4.0, 4, 0.033, "кВ"},
    {0.245f, 7.472f, 3.161f, 0.0f, 32.0f, 119.0, 0.242, 0.0, 1000.0, 4, 0.033, "I1"},
    {0.32f, 7.472f, 3.161f, 0.0f, 32.0f, 119.0, 0.242, 0.0, 1000.0, 4, 0.033, "I2"},
    {0.394f, 7.472f, 3.161f, 0.0f, 32.0f, 119.0, 0.242, 0.0, 1000.0, 4, 0.033, "I3"},
    {0.468f, 7.472f, 3.161f, 0.0f, 32.0f, 119.0, 0.242, 0.0, 1000.0, 4, 0.033, "I4"},
    {0.543f, 7.472f, 3.161f, 0.0f, 32.0f, 119.0, 15.7, 0.0, 15.0, 3, 0.033, "ЭПТ"},
    {0.617f, 7.472f, 3.161f, 0.0f, 32.0f, 119.0, 2.4, 0.0, 100.0, 4, 0.033, "Uц"},
    // The air gauges (atm) on their console, turned 15 degrees to the
    // driver and leaning back 32.5.
    {0.96f, 7.456f, 3.186f, 15.0f, 32.5f, 134.0, 26.4, 0.0, 10.0, 5, 0.042, "ТМ"},
    {1.122f, 7.408f, 3.186f, 15.0f, 32.5f, 134.0, 26.4, 0.0, 10.0, 5, 0.042, "УР"},
    {0.871f, 7.42f, 3.096f, 15.0f, 32.5f, 135.0, 16.5, 0.0, 16.0, 4, 0.042, "ГР"},
    {1.029f, 7.373f, 3.096f, 15.0f, 32.5f, 134.0, 26.4, 0.0, 10.0, 5, 0.042, "ТЦ"},
    {1.19f, 7.325f, 3.096f, 15.0f, 32.5f, 134.0, 26.4, 0.0, 10.0, 5, 0.042, "ТЦ лок"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace chs7
