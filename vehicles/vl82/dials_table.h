// The VL82m's desk dials: where each needle turns and how far. The cab
// drawing turns the needles by these rows and tools/vl82_models.py draws the
// dial faces under them from the same rows, so a mark of value v stands
// where the needle points at v.
//
// A needle stands at Zero - PerUnit x value degrees about its dial's axis:
// 0 points up, positive angles to the driver's left, so the values rise
// clockwise. The dial's frame is the cab frame tilted by TiltX about x, as
// the drawing turns the needle (the desk's instrument board leans back by
// the same angle). The face shows the marks First to Last in Steps equal
// steps.
#pragma once

namespace vl82 {

struct DialRow {
    int Gauge;           // the gauge whose shown value the needle follows; 0 for none
    float X, Y, Z;       // the needle's pivot in the cab frame (m)
    float TiltX;         // degrees
    float Scale;         // of the needle model
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

enum DialIndex : int {
    CylinderDial = 0,
    MainReservoirDial,
    BrakePipeDial,
    EqualisingDial,
    ArmatureDial1,
    ArmatureDial8,
    SpareVoltmeterDial,
    DcLineDial,
    AcLineDial,
    EptAmmeterDial,
};

inline constexpr DialRow DialRows[] = {
    // The four manometers, in atm, on the lower row.
    {4, 0.672f, 6.922f, 3.095f, 33.0f, 0.95f, 130.0, 26.0, 0.0, 10.0, 5, 0.058, "ТЦ"},
    {3, 0.823f, 6.922f, 3.095f, 33.0f, 0.95f, 130.0, 16.4, 0.0, 16.0, 4, 0.058, "ГР"},
    {2, 0.972f, 6.922f, 3.095f, 33.0f, 0.95f, 130.0, 26.0, 0.0, 10.0, 5, 0.058, "ТМ"},
    {1, 1.119f, 6.922f, 3.095f, 33.0f, 0.95f, 130.0, 26.0, 0.0, 10.0, 5, 0.058, "УР"},
    // The electric meters on the upper row: the armature currents of
    // wheelsets 1 and 8 (A), a voltmeter that is not connected (its needle
    // rests on 0), the line voltages of both current kinds (kV).
    {7, 1.117f, 7.001f, 3.219f, 33.0f, 1.0f, 112.0, 0.31, 0.0, 800.0, 4, 0.055, "I1 А"},
    {8, 0.973f, 7.001f, 3.219f, 33.0f, 1.0f, 112.0, 0.31, 0.0, 800.0, 4, 0.055, "I2 А"},
    {0, 0.824f, 7.001f, 3.219f, 33.0f, 1.0f, 112.0, 4.4, 0.0, 50.0, 5, 0.055, "U В"},
    {9, 0.673f, 7.001f, 3.219f, 33.0f, 1.0f, 112.0, 55.0, 0.0, 4.0, 4, 0.055, "= кВ"},
    {10, 0.522f, 7.001f, 3.219f, 33.0f, 1.0f, 112.0, 7.2, 0.0, 30.0, 3, 0.055, "~ кВ"},
    // The EPT ammeter of the locomotives with the electro-pneumatic brake
    // stands upright beside its lamps (A).
    {0, 0.616f, 7.053f, 3.342f, 0.0f, 1.0f, 40.0, 5.0, 0.0, 16.0, 4, 0.032, "ЭПТ А"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace vl82
