// The TEP70's desk dials: where each needle turns and how far. The cab
// drawing turns the needles by these rows and tools/tep70_models.py builds
// the needles and draws the dial faces under them from the same rows, so a
// mark of value v stands where the needle points at v.
//
// A needle is turned Zero - PerUnit x value degrees about its dial's y axis,
// on a dial tilted TiltX about x. Its model is built pointing Rest degrees
// clockwise from the top as the driver sees it, so it points at
// Rest - (Zero - PerUnit x value) and the values rise clockwise. The face
// shows the values First to Last in Steps equal steps, each mark written
// as the value times Shown (the oil and fuel pressures read their diesel's
// state as kgf/cm2).
#pragma once

namespace tep70 {

struct DialRow {
    float X, Y, Z;  // the needle's pivot in the cab frame (m)
    float TiltX;    // degrees
    double Rest;    // degrees clockwise from the top
    double Zero, PerUnit;
    double First, Last;
    int Steps;
    double Shown;
    double Radius;  // of the face (m)
    const char* Label;
};

// The direction each needle model is built in.
constexpr double PressureNeedleRest = 11.0;  // the black and the red manometer needle
constexpr double MeterNeedleRest = 1.0;
constexpr double TemperatureNeedleRest = -50.0;
constexpr double OilNeedleRest = -57.5;

enum DialIndex : int {
    AirDial = 0,  // the main reservoir's black needle and the brake pipe's red one
    CylinderDial,
    EqualisingDial,
    AmmeterDial,
    HighVoltmeterDial,
    LowVoltmeterDial,
    WaterDial,
    OilTemperatureDial,
    OilPressureDial,
    FuelPressureDial,
};

inline constexpr DialRow DialRows[] = {
    // The manometers (atm) and the load ammeter (kA) on the panel in front
    // of the driver, tilted 20 degrees.
    {0.56f, 10.195f, 2.765f, 20.0f, PressureNeedleRest, 131.0, 16.9, 0.0, 10.0, 5, 1.0, 0.058, "ГР  ТМ"},
    {0.80f, 10.195f, 2.765f, 20.0f, PressureNeedleRest, 134.0, 27.25, 0.0, 6.0, 6, 1.0, 0.048, "ТЦ"},
    {0.99f, 10.195f, 2.765f, 20.0f, PressureNeedleRest, 133.0, 27.0, 0.0, 6.0, 6, 1.0, 0.048, "УР"},
    {0.32f, 10.195f, 2.765f, 20.0f, MeterNeedleRest, 111.0, 22.0, 0.0, 10.0, 5, 1.0, 0.05, "А x1000"},
    // Two voltmeters that are not connected: their needles rest on 0.
    {0.30f, 10.157f, 2.66f, 20.0f, MeterNeedleRest, 115.0, 0.22, 0.0, 1000.0, 2, 1.0, 0.04, "В"},
    {0.40f, 10.157f, 2.66f, 20.0f, MeterNeedleRest, 112.0, 1.5, 0.0, 150.0, 3, 1.0, 0.04, "В"},
    // The diesel's console, tilted 57 degrees, two by two between the
    // controller and the brake valves' stand, where the driver reads it
    // over the desk's edge below the brake manometers: the water and oil
    // thermometers (not connected: they stand at 45 degrees C) above, the
    // oil and fuel pressures, which follow the diesel's state (5 kgf/cm2
    // when it runs), below. A row is 9 cm up the console's face.
    {0.904f, 10.115f, 2.695f, 57.0f, TemperatureNeedleRest, 118.0, 2.4, 20.0, 120.0, 5, 1.0, 0.04, "вода °C"},
    {0.996f, 10.115f, 2.695f, 57.0f, TemperatureNeedleRest, 118.0, 2.4, 20.0, 120.0, 5, 1.0, 0.04, "масло °C"},
    {0.904f, 10.04f, 2.646f, 57.0f, OilNeedleRest, 62.5, 35.0, 0.0, 2.0, 5, 5.0, 0.04, "масло"},
    {0.996f, 10.04f, 2.646f, 57.0f, OilNeedleRest, 62.5, 35.0, 0.0, 2.0, 5, 5.0, 0.04, "топливо"},
};

// The thermometers' needles stand still at this reading.
constexpr double ThermometerReading = 45.0;

// The angle a needle of the dial is turned by for a value.
constexpr double NeedleAngle(const DialRow& dial, double value) { return dial.Zero - dial.PerUnit * value; }

}  // namespace tep70
