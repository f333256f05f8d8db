// The M62's desk dials: where each needle turns and how far. The cab drawing
// turns the needles by these rows and tools/m62_models.py draws the dial
// faces under them from the same rows, so a mark of value v stands where the
// needle points at v.
//
// A needle is built pointing up and is turned Zero - PerUnit x value degrees
// about its dial's y axis, on a dial tilted TiltX about x: 0 points up,
// positive angles to the driver's left, so the values rise clockwise. The
// face shows the values First to Last in Steps equal steps.
#pragma once

namespace m62 {

struct DialRow {
    float X, Y, Z;  // the needle's pivot in the cab frame (m)
    float TiltX;    // degrees
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

enum DialIndex : int {
    AirDial = 0,  // the main reservoir's black needle and the brake pipe's red one
    CylinderDial,
    EqualisingDial,
};

inline constexpr DialRow DialRows[] = {
    // The manometers (atm) on the panel in front of the driver.
    {0.56f, 7.905f, 2.885f, 20.5f, 46.0, 16.9, 0.0, 10.0, 5, 0.058, "ГР  ТМ"},
    {0.80f, 7.905f, 2.885f, 20.5f, 46.0, 26.7, 0.0, 6.0, 6, 0.048, "ТЦ"},
    {0.99f, 7.905f, 2.885f, 20.5f, 42.0, 24.0, 0.0, 6.0, 6, 0.048, "УР"},
};

// The angle a needle of the dial is turned by for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace m62
