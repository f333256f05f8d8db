// The 2ES5K's registered equipment: air, cocks and gauges; the plan's views;
// the breakers, keyed controls, vestibule switches and relay-panel devices.
// The loader registers the rows in this order; the asset generators draw
// each where its row puts it.
#pragma once

#include "vehicles/es5k/rows.h"

namespace es5k {

// Pressures in atm, volumes in litres.
inline constexpr ReservoirRow ReservoirRows[] = {
    {1, 20.0f, 5.0f},     // equalising reservoir of the driver's brake valve
    {2, 10.0f, 5.0f},     // follows section 1's brake pipe
    {8, 1800.0f, 7.0f},   // main reservoir
    {17, 20.0f, 0.0f},    // brake cylinders of all eight wheelsets
    {91, 40.0f, 0.0f},    // brake cylinders of section 1
    {92, 40.0f, 0.0f},    // brake cylinders of section 2
};

// The rear end cock, the brake valve's cut-out cock and the front end cock.
inline constexpr CockRow CockRows[] = {
    {3, 1227, 763, 0.15f, 1, CockStart::Closed},
    {1, 0, 0, 1.0f, 0, CockStart::Open},
    {2, 53, 352, 0.15f, 1, CockStart::OpenOnceInTwenty},
};

// Gauges 1 to 11; none drawn on a 2D view.
inline constexpr GaugeRow GaugeRows[] = {
    {GaugeValue::ReservoirPressure, 1, 2, 0.5f, 15.0f},
    {GaugeValue::ReservoirPressure, 2, 2, 0.5f, 15.0f},
    {GaugeValue::ReservoirPressure, 8, 2, 0.5f, 15.0f},
    {GaugeValue::ReservoirPressure, 17, 2, 0.5f, 15.0f},
    {GaugeValue::ArmatureCurrent, 1, 1, 0.0f, 10.0f},
    {GaugeValue::FieldCurrent, 1, 1, 0.0f, 10.0f},
    {GaugeValue::BogieSupplyVoltage, 1, 1, 0.0f, 10.0f},
    {GaugeValue::PanelGauge, 1, 1, 0.0f, 5.0f},
    {GaugeValue::PanelGauge, 2, 1, 0.0f, 5.0f},
    {GaugeValue::PanelGauge, 3, 1, 0.0f, 5.0f},
    {GaugeValue::PanelGauge, 4, 1, 0.0f, 5.0f},
};

// Views 1 to 7: the plan of both sections and the pop-up panels that open
// from it, each section's vestibule panel, breaker panel and relay panel.
inline constexpr ViewRow ViewRows[] = {
    {0, 0, 0, 0, 0, "data\\2es5k\\machinnoe.bmp"},
    {1, 262, 150, 302, 288, "data\\2es5k\\tambur.bmp"},
    {1, 977, 560, 1017, 701, ""},
    {1, 97, 231, 136, 268, "data\\2es5k\\cab_azv.bmp"},
    {1, 1146, 643, 1185, 680, ""},
    {1, 941, 181, 992, 268, "data\\2es5k\\relay_panel.bmp"},
    {1, 287, 592, 338, 679, ""},
};

// The forty breakers, each of section 1 followed by its twin of section 2.
inline constexpr BreakerRow BreakerRows[] = {
    {1962101, 4, 5, 54, 19, 0.97f},   {1962201, 4, 5, 132, 19, 0.97f},  {1962301, 4, 5, 206, 19, 0.97f},
    {1962401, 4, 5, 278, 19, 0.97f},  {1962501, 4, 5, 351, 19, 0.97f},  {1962601, 4, 5, 425, 19, 0.97f},
    {1962701, 4, 5, 496, 19, 0.97f},  {1962901, 4, 5, 61, 496, 0.97f},  {1963001, 4, 5, 135, 496, 0.97f},
    {1963101, 4, 5, 207, 496, 0.97f}, {1963201, 4, 5, 279, 496, 0.97f}, {1963301, 4, 5, 353, 496, 0.97f},
    {1963401, 4, 5, 426, 496, 0.97f}, {1963601, 4, 5, 500, 496, 0.97f}, {1963501, 2, 3, 1228, 293, 0.5f},
    {1962801, 2, 3, 1264, 293, 0.5f}, {1963901, 2, 3, 1335, 293, 0.5f}, {1964001, 2, 3, 1371, 293, 0.5f},
    {1964501, 2, 3, 1515, 293, 0.5f}, {1964601, 2, 3, 1552, 293, 0.5f},
};

// Virtual-key codes of the keys that step the desk's controls.
constexpr int16_t KeySpace = 32, KeySlash = 191, KeyBackslash = 220;

inline constexpr KeyedControlRow KeyedControlRows[] = {
    {19201, 'P', 1, 0, true},         // main-switch control circuit (wire 3126)
    {19203, 'K', 0, 0, true},         // main-switch closing button
    {19205, 'I', 1, 0, true},         // pantograph of section 1
    {19207, 'O', 1, 0, true},         // pantograph of section 2
    {19208, 'J', 1, 0, true},         // desk control circuit
    {192015, 'C', 1, 0, true},        // compressors
    {192012, 'F', 1, 0, true},        // fans, first group
    {192014, 'R', 1, 0, true},        // fans, second group
    {192017, 'Y', 1, 0, true},        // display supply
    {195612, 'T', 1, 1, true},        // auxiliary machines
    {192019, 'U', 0, 0, true},        // relays 111101 and 111102 (wire 3145)
    {195912, KeySpace, 0, 0, false},  // whistle
    {195812, 'B', 0, 0, false},       // horn
    {192912, 'X', 0, 0, false},       // sanding
    {192312, KeySlash, 0, 0, false},  // holding circuit of relay 126401
    {5, KeyBackslash, 1, 0, true},    // cab light
    {1505, 'N', 1, 0, true},          // the cab safety device on
    {195412, '8', 1, 0, true},        // signalling bus (wire 3180)
    {192021, 'H', 2, 0, true},        // headlight: 1 dim, 2 bright
    {193112, 'G', 1, 1, true},        // automatic speed regulation
    {31112, '9', 1, 1, true},         // lamp relay 191601
    {32112, '0', 1, 1, true},         // lamp relay 191602
};

// In the order of registration: each section's switch follows section 1's.
inline constexpr VestibuleSwitchRow VestibuleSwitchRows[] = {
    {19111, 2, 896, 637}, {19112, 3, 896, 637}, {19121, 2, 784, 637},
    {19122, 3, 784, 637}, {19131, 2, 674, 637}, {19132, 3, 674, 637},
};

// The relay contacts the driver can force on the relay panels, by place.
inline constexpr DeviceRow DeviceRows[] = {
    {-1201134, 80, 46, true},   {1201112, 80, 46, true},
    {-1202112, 300, 46, true},  {1202134, 300, 46, true},
    {-1204134, 512, 46, true},  {1204156, 512, 46, true},   {1204112, 512, 46, true},
    {1206134, 712, 46, true},   {1206156, 712, 46, true},   {1206112, 712, 46, true},
    {1215156, 721, 373, true},  {1215134, 721, 373, true},  {1215112, 721, 373, true},
    {1219156, 509, 683, true},
    {-1221156, 716, 683, true}, {1221112, 716, 683, true},  {1221178, 716, 683, true},  {1221134, 716, 683, true},
    {1222112, 86, 1009, false}, {1222156, 86, 1009, true},  {1222134, 86, 1009, true},
    {-1240134, 509, 1009, true}, {1240112, 509, 1009, true},
    {-1241112, 718, 1009, true}, {1241134, 718, 1009, true},
    {1243134, 89, 1317, true},  {1243112, 89, 1317, true},
    {1244134, 298, 1317, true}, {1244112, 298, 1317, true},
    {-1247134, 85, 1631, true}, {1247112, 85, 1631, true},
    {1248112, 298, 1631, false},
};

}  // namespace es5k
