// The ChS8's dials: how far each needle turns. The cab drawing turns the
// needles by these rows and tools/chs8_models.py draws the dial faces under
// them from the same rows, so a mark of value v stands where the needle
// points at v. The pivots are in cab_layout.h.
//
// A needle is built pointing up and is turned Zero - PerUnit x value degrees
// about its dial's y axis: 0 points up, positive angles to the driver's
// left, so the values rise clockwise. The face shows the values First to
// Last in Steps equal steps, each mark written as the value times Shown; a
// face without a label is a spare meter's, without numbers.
#pragma once

namespace chs8::cab {

struct DialRow {
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Shown;
    const char* Label;
};

// The pressure gauges (atm), in the order of PressurePivots.
enum PressureDial : int { MainReservoirDial = 0, EqualisingDial, BrakePipeDial, CylinderDial, AirValveDial };
inline constexpr DialRow PressureDialRows[] = {
    {134.0, 16.5, 0.0, 16.0, 8, 1.0, "ГР"},
    {134.0, 26.4, 0.0, 10.0, 10, 1.0, "УР"},
    {134.0, 26.5, 0.0, 10.0, 10, 1.0, "ТМ"},
    {133.0, 26.4, 0.0, 10.0, 10, 1.0, "ТЦ"},
    {133.0, 26.4, 0.0, 10.0, 10, 1.0, "ЭПВ"},
};

// The meters, in the order of MeterXs from the driver's side inwards.
enum MeterDial : int {
    ControlVoltmeter = 0,
    EptAmmeter,
    MotorAmmeter1,
    MotorAmmeter2,
    MotorAmmeter3,
    MotorAmmeter4,
    MotorVoltmeter,
    LineKilovoltmeter,
    SupplyAmmeter,
    LoadAmmeter,
    SupplyVoltmeter,
    SpareMeter1,
    SpareMeter2,
};
inline constexpr DialRow MeterRows[] = {
    {115.0, 2.34, 0.0, 100.0, 4, 1.0, "U упр."},      // V
    {122.0, 15.9, 0.0, 15.0, 3, 1.0, "I ЭПТ"},        // A
    {120.0, 0.098, 0.0, 2000.0, 2, 0.001, "I1 кА"},   // A, marked in kA
    {120.0, 0.098, 0.0, 2000.0, 2, 0.001, "I2 кА"},
    {120.0, 0.098, 0.0, 2000.0, 2, 0.001, "I3 кА"},
    {120.0, 0.098, 0.0, 2000.0, 2, 0.001, "I4 кА"},
    {120.0, 0.24, 0.0, 1000.0, 4, 1.0, "U ТД"},       // V
    {117.0, 5.9, 0.0, 40.0, 4, 1.0, "кВ"},            // kV
    {0.0, 1.9, -50.0, 50.0, 2, 1.0, "I зар."},        // A
    {118.0, 2.35, 0.0, 100.0, 4, 1.0, "I нагр."},     // A
    {118.0, 2.35, 0.0, 100.0, 4, 1.0, "U зар."},      // V
    // Two spare meters, not connected: their needles rest at the first mark.
    {115.0, 115.0, 0.0, 2.0, 2, 1.0, ""},
    {115.0, 115.0, 0.0, 2.0, 2, 1.0, ""},
};

// The angle a needle of the dial is turned by for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace chs8::cab
