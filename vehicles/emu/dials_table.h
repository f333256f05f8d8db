// The multiple units' desk dials: where each needle turns and how far, three
// rows a desk. The cab drawing turns the needles by these rows and
// tools/ed4m_models.py draws the dial faces under them from the same rows, so
// a mark of value v stands where the needle points at v.
//
// A needle is turned Zero - PerUnit x value degrees about its dial's y axis,
// on a dial tilted TiltX about x, its console first turned Turn about z. Its
// model is built pointing Rest degrees clockwise from the top as the driver
// sees it, so it points at Rest - (Zero - PerUnit x value) and the values
// rise clockwise. The face shows the values First to Last in Steps equal
// steps.
#pragma once

namespace emu {

struct DialRow {
    float X, Y, Z;  // the needle's pivot in the car frame (m)
    float TiltX;    // degrees
    float Turn;     // degrees
    double Rest;    // degrees clockwise from the top
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    const char* Label;
};

// The direction each needle model is built in.
constexpr double PressureNeedleRest = 51.0;
constexpr double VoltmeterNeedleRest = 0.0;

// A desk's dials, in this order from its first row.
enum DialIndex : int {
    AirDial1 = 0,  // gauges 4 and 1: the equalising reservoir and the brake pipe
    AirDial2,      // gauges 3 and 2: the brake cylinder and the main reservoir
    VoltmeterDial,
};
constexpr int DialsPerDesk = 3;

// The first row of each desk's dials.
enum DeskDials : int {
    FirstDeskDials = 0,
    SecondDeskDials = DialsPerDesk,
    SecondDesk25kVDials = 2 * DialsPerDesk,
};

inline constexpr DialRow DialRows[] = {
    // The first desk: the three dials on the panel in front of the driver,
    // in atm and kV.
    {0.30f, 10.52f, 2.80f, 28.0f, 0.0f, PressureNeedleRest, 136.0, 17.0, 0.0, 10.0, 5, "ТМ  УР"},
    {0.54f, 10.52f, 2.80f, 28.0f, 0.0f, PressureNeedleRest, 136.0, 17.0, 0.0, 10.0, 5, "ГР  ТЦ"},
    {0.78f, 10.52f, 2.80f, 28.0f, 0.0f, VoltmeterNeedleRest, 115.5, 57.5, 0.0, 4.0, 4, "кВ"},
    // The second desk: the gauge block on its console right of the driver,
    // turned towards him.
    {1.13f, 10.49f, 2.82f, 20.0f, 45.0f, PressureNeedleRest, 136.0, 16.1, 0.0, 10.0, 5, "ТМ  УР"},
    {1.22f, 10.40f, 2.82f, 20.0f, 45.0f, PressureNeedleRest, 134.0, 16.1, 0.0, 10.0, 5, "ГР  ТЦ"},
    {1.31f, 10.31f, 2.82f, 18.0f, 48.0f, VoltmeterNeedleRest, 118.0, 58.0, 0.0, 4.0, 4, "кВ"},
    // The second desk with a voltmeter for the 25 kV line.
    {1.13f, 10.49f, 2.82f, 20.0f, 45.0f, PressureNeedleRest, 136.0, 16.1, 0.0, 10.0, 5, "ТМ  УР"},
    {1.22f, 10.40f, 2.82f, 20.0f, 45.0f, PressureNeedleRest, 134.0, 16.1, 0.0, 10.0, 5, "ГР  ТЦ"},
    {1.31f, 10.31f, 2.82f, 18.0f, 48.0f, VoltmeterNeedleRest, 118.0, 5.8, 0.0, 30.0, 6, "кВ"},
};

// The angle a needle of the dial is turned by for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace emu
