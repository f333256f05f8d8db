// The ChS2K's panel dials: where each needle turns and how far. The cab
// drawing turns the needles by these rows and tools/chs2k_models.py paints
// the dial faces under them from the same rows, so a mark of value v stands
// where the needle points at v.
//
// A needle stands at Zero - PerUnit x value degrees about the panel's normal
// (0 along the face's right, the values rising clockwise as the driver sees
// them); every dial lies in the panel's plane, tilted back 39 degrees. The
// face shows the marks First to Last in Steps equal steps.
#pragma once

namespace chs2k {

struct DialRow {
    float X, Y, Z;  // the needle's pivot in the cab frame (m)
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Radius;  // of the face (m)
    const char* Label;
};

enum DialIndex : int { Speedometer = 0, LeftManometer, RightManometer, LineVoltmeter, ControlVoltmeter, EptAmmeter };

inline constexpr DialRow DialRows[] = {
    {0.346f, 8.371f, 2.696f, 122.0, 1.53, 0.0, 160.0, 4, 0.075, "км/ч"},
    // Black needle the main reservoir, red the brake pipe (atm).
    {0.825f, 8.327f, 2.642f, 134.8, 17.15, 0.0, 10.0, 5, 0.052, "ГР ТМ"},
    // Black the brake cylinders, red the equalising reservoir.
    {0.939f, 8.32f, 2.642f, 134.8, 17.15, 0.0, 10.0, 5, 0.052, "ТЦ УР"},
    {0.682f, 8.355f, 2.674f, 51.0, 26.4, 0.0, 4.0, 4, 0.04, "кВ"},
    {0.822f, 8.393f, 2.728f, 49.0, 0.97, 0.0, 100.0, 2, 0.032, "Uупр"},
    {0.911f, 8.384f, 2.728f, 48.0, 9.5, 0.0, 10.0, 2, 0.032, "ЭПТ"},
};

// The angle a needle of the dial stands at for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace chs2k
