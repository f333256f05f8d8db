// The VL82m's equipment, each table in registration order: the breakers of
// both cabs and tambours, the reservoirs with their pressure switches, the
// cocks and switches, the gauges, the fault candidates, the plan's views,
// the auxiliary machines, the cab controls and the machine-room devices.
// Pressures in atm, volumes in litres, places in pixels of the view's
// picture. Of each pair the section-1 item comes first, on its even view in
// the top half of the plan, its twin on the next view in the bottom half.
#pragma once

#include "vehicles/vl82/rows.h"

namespace vl82 {

// The cabin breakers first, pair by pair, then the tambour breakers.
inline constexpr BreakerPairRow BreakerRows[] = {
    {2111, 2112, 13, 169, 2, 3, true, 0.69f},       {2121, 2122, 59, 169, 2, 3, true, 0.69f},
    {2131, 2132, 106, 169, 2, 3, true, 0.69f},      {2141, 2142, 154, 169, 2, 3, true, 0.69f},
    {2151, 2152, 201, 169, 2, 3, true, 0.69f},      {2171, 2172, 297, 169, 2, 3, true, 0.69f},
    {2181, 2182, 344, 169, 2, 3, true, 0.69f},      {2191, 2192, 394, 169, 2, 3, true, 0.69f},
    {21101, 21102, 442, 169, 2, 3, true, 0.69f},    {21111, 21112, 490, 169, 2, 3, true, 0.69f},
    {21121, 21122, 538, 169, 2, 3, true, 0.69f},    {21131, 21132, 585, 169, 2, 3, true, 0.69f},
    {21141, 21142, 634, 169, 2, 3, true, 0.69f},    {21161, 21162, 731, 169, 2, 3, true, 0.69f},
    {21171, 21172, 780, 169, 2, 3, true, 0.69f},    {21181, 21182, 828, 169, 2, 3, true, 0.69f},
    {21321, 21322, 1798, 86, 4, 5, false, 0.6f},    {21311, 21312, 1838, 86, 4, 5, false, 0.6f},
    {21301, 21302, 1878, 86, 4, 5, false, 0.6f},    {21291, 21292, 1916, 86, 4, 5, false, 0.6f},
    {21281, 21282, 1954, 86, 4, 5, false, 0.6f},    {21271, 21272, 1992, 86, 4, 5, false, 0.6f},
};

// Each row opens with the reservoir's id, which the pressure rows of GaugeRows use to name what
// they show. The second value is the volume in litres, so the main reservoir's 1800 dwarfs the 10
// to 55 of the others. The third is a pressure in atm, nonzero only for 1 and 2 (5.0) and 8 (7.0).
// Only the four rows with a nonzero fourth value, 51, 52, 43112 and 43212, carry a pressure in the
// last two fields: 2.0 in the sixth for reservoirs 3 and 4, and 6.0 in the fifth for 71 and 72.
inline constexpr ReservoirRow ReservoirRows[] = {
    {1, 20.0f, 5.0f, 0, 0.0f, 0.0f},      // equalising reservoir of the driver's brake valve
    {2, 10.0f, 5.0f, 0, 0.0f, 0.0f},      // brake-pipe gauge copy
    {3, 10.0f, 0.0f, 51, 0.0f, 2.0f},     // auxiliary-compressor reservoir, section 1
    {33, 10.0f, 0.0f, 0, 0.0f, 0.0f},     // behind control 1101
    {4, 10.0f, 0.0f, 52, 0.0f, 2.0f},     // auxiliary-compressor reservoir, section 2
    {44, 10.0f, 0.0f, 0, 0.0f, 0.0f},     // behind control 1102
    {5, 55.0f, 0.0f, 0, 0.0f, 0.0f},      // panel reservoir, section 1
    {6, 55.0f, 0.0f, 0, 0.0f, 0.0f},      // panel reservoir, section 2
    {71, 20.0f, 0.0f, 43112, 6.0f, 0.0f}, // behind cock 871
    {72, 20.0f, 0.0f, 43212, 6.0f, 0.0f}, // behind cock 872
    {8, 1800.0f, 7.0f, 0, 0.0f, 0.0f},    // main reservoir
    {17, 40.0f, 0.0f, 0, 0.0f, 0.0f},     // locomotive brake cylinder
};

// Id 31 twice: first the three-position cock of section 1's pneumatic panel
// (view 10), then the brake valve's cut-out cock (view 2), which every lookup
// of 31 finds.
inline constexpr CabSwitchRow CabSwitchRows[] = {
    {22, 937, 682, 0, StartDraw::MinusRandom20, 0, 1, 0.15f, 1},  // rear end cock
    {111, 547, 146, 0, StartDraw::Random20, 1, 4, 0.4f, 1},       // section 1's distributor
    {112, 547, 146, 0, StartDraw::Random20, 1, 5, 0.4f, 1},
    {31, 352, 475, 0, StartDraw::Given, 0, 10, 0.35f, 2},         // panel cock, section 1
    {32, 352, 475, 0, StartDraw::Given, 0, 11, 0.35f, 2},         // panel cock, section 2
    {881, 382, 378, 0, StartDraw::MinusRandom20, 1, 10, 0.35f, 1},
    {882, 382, 378, 0, StartDraw::MinusRandom20, 1, 11, 0.35f, 1},
    {811, 121, 144, 0, StartDraw::Random20, 1, 10, 0.35f, 1},     // pantograph valve feed
    {812, 121, 144, 0, StartDraw::Random20, 1, 11, 0.35f, 1},
    {851, 108, 784, 0, StartDraw::Random20, 0, 10, 0.35f, 1},     // main reservoir to reservoir 3
    {852, 108, 784, 0, StartDraw::Random20, 0, 11, 0.35f, 1},
    {41, 0, 0, 1, StartDraw::Given, 1, 0, 1.0f, 1},               // keys of the cab signal
    {51, 0, 0, 1, StartDraw::Given, 1, 0, 1.0f, 1},
    {21, 87, 298, 0, StartDraw::MinusRandom20, 0, 1, 0.15f, 1},   // front end cock
    {31, 1735, 758, 0, StartDraw::Given, 1, 2, 1.1f, 1},          // brake valve cut-out cock
    {871, 0, 0, 1, StartDraw::Given, 1, 0, 1.0f, 1},
    {872, 0, 0, 1, StartDraw::Given, 1, 0, 1.0f, 1},
    {9991, 0, 0, 1, StartDraw::Given, 1, 0, 1.0f, 1},
    {9992, 0, 0, 1, StartDraw::Given, 1, 0, 1.0f, 1},
    {9993, 780, 778, 0, StartDraw::MinusRandom20, 1, 4, 0.5f, 1}, // main reservoir vents
    {9994, 780, 778, 0, StartDraw::MinusRandom20, 1, 5, 0.5f, 1},
};

// For the ReservoirPressure rows the second value is a reservoir id from ReservoirRows, the third
// is 2, and the last two are 0.5 or 0.65 and 15.0. The electric rows have 1 as the third value and
// 0.0 and 3.0 as the last two, and the line-voltage rows name 0. The ArmatureCurrent rows take 1
// and 8, while fast_step reads ArmatureCurrentOf(1) and ArmatureCurrentOf(WheelsetCount) for its
// arcing test. A view of 0 always comes with the place 0, 0. Placed gauges come in pairs, on views
// 10 and 11 or 12 and 13, each pair at one place.
inline constexpr GaugeRow GaugeRows[] = {
    {GaugeValue::ReservoirPressure, 1, 2, 0, 0, 0, 0.5f, 15.0f},
    {GaugeValue::ReservoirPressure, 2, 2, 0, 0, 0, 0.5f, 15.0f},
    {GaugeValue::ReservoirPressure, 8, 2, 0, 0, 0, 0.5f, 15.0f},
    {GaugeValue::ReservoirPressure, 17, 2, 0, 0, 0, 0.5f, 15.0f},
    {GaugeValue::ReservoirPressure, 5, 2, 10, 276, 257, 0.5f, 15.0f},
    {GaugeValue::ReservoirPressure, 6, 2, 11, 276, 257, 0.5f, 15.0f},
    {GaugeValue::ArmatureCurrent, 1, 1, 0, 0, 0, 0.0f, 3.0f},
    {GaugeValue::ArmatureCurrent, 8, 1, 0, 0, 0, 0.0f, 3.0f},
    {GaugeValue::LineVoltageDc, 0, 1, 0, 0, 0, 0.0f, 3.0f},
    {GaugeValue::LineVoltageAc, 0, 1, 0, 0, 0, 0.0f, 3.0f},
    {GaugeValue::ReservoirPressure, 71, 2, 12, 621, 603, 0.65f, 15.0f},
    {GaugeValue::ReservoirPressure, 72, 2, 13, 621, 603, 0.65f, 15.0f},
};

// The pantographs come twice: forced open, and shorted to the return.
inline constexpr FaultRow FaultRows[] = {
    {11, 0},       {12, 0},       {1001, 0},     {1002, 0},     {34012, 0},    {22389, 0},    {3401112, 0},
    {3412728, 0},  {66165, 0},    {64163, 0},    {3413940, 0},  {6501, 0},     {6502, 0},     {6901, 0},
    {6902, 0},     {7301, 0},     {7302, 0},     {1312101, 0},  {1312102, 0},  {1312301, 0},  {1312302, 0},
    {1312601, 0},  {1312602, 0},  {133112, 0},   {133212, 0},   {482134, 0},   {482234, 0},   {3182, 2},
    {20801, 0},    {20802, 0},    {2241718, 0},  {2241516, 0},  {84134, 0},    {84234, 0},    {82134, 0},
    {82234, 0},    {11701, 0},    {11702, 0},    {23012, 0},    {151931, 2},   {3184, 2},     {3185, 2},
    {152611, 2},   {152612, 2},   {3186, 2},     {12801, 0},    {12802, 0},    {340910, 0},   {1221121, 0},
    {1222121, 0},  {2231617, 0},  {1201119, 0},  {1202119, 0},  {2231819, 0},  {26801, 0},    {26802, 0},
    {20701, 0},    {20702, 0},    {46156, 0},    {46256, 0},    {88112, 0},    {88212, 0},    {122112, 0},
    {122212, 0},   {113112, 0},   {113212, 0},   {1817111, 0},  {1817121, 0},  {1817211, 0},  {1817221, 0},
    {264112, 0},   {264212, 0},   {83112, 0},    {83212, 0},    {3175, 2},     {11, 2},       {12, 2},
};

// View 1 is the plan of both sections; captions in UTF-8.
inline constexpr ViewRow ViewRows[] = {
    {0, 0, 0, 0, 0, "data\\vl82\\machinnoe.bmp", ""},
    {1, 97, 181, 172, 248, "data\\vl82\\kabina.bmp", "cabin №1, АЗВ"},
    {1, 852, 566, 927, 633, "", "cabin №2, АЗВ"},
    {1, 222, 129, 274, 247, "data\\vl82\\tambur.bmp", "tambour, panel 216"},
    {1, 748, 517, 825, 634, "", "tambour, panel 216"},
    {1, 345, 126, 483, 273, "data\\vl82\\vvk1.bmp", "The high-voltage"},
    {1, 539, 508, 677, 655, "", "The high-voltage"},
    {1, 634, 127, 795, 260, "data\\vl82\\pneumo1.bmp", ""},
    {1, 228, 511, 388, 644, "", ""},
    {1, 797, 127, 921, 260, "data\\vl82\\pneumo2.bmp", "pneumatic panel"},
    {1, 102, 511, 226, 644, "", "pneumatic panel"},
    {1, 485, 126, 633, 273, "data\\vl82\\vvk2.bmp", "The high-voltage"},
    {1, 390, 508, 537, 655, "", "The high-voltage"},
};

// Loading passes each row to AddAuxMachine with a flag from SupplyMarkOf or ReturnMarkOf of its
// element, chosen by Mark, and with the stem, which carries no extension. Every row sits on view
// 1, the plan: the section-1 machines at y 125 to 158 in its top half, their twins at 508 to 545
// in the bottom half. The four supply fans set the fan sound in fast_step, weighted 0.4 for
// 142101, 0.3 for 142201, 0.2 for 142202 and 0.1 for 142102. With 142101 and 142202 powered the
// gain is 0.6. 142101 and 142102 are also the section rows' Charger ids.
inline constexpr AuxMachineRow AuxMachineRows[] = {
    {142101, MachineMark::Supply, 393, 125, 1, "data\\vl82\\vent", 0.8f},
    {142201, MachineMark::Supply, 541, 125, 1, "data\\vl82\\vent", 0.8f},
    {142102, MachineMark::Supply, 581, 508, 1, "data\\vl82\\vent", 0.8f},
    {142202, MachineMark::Supply, 433, 508, 1, "data\\vl82\\vent", 0.8f},
    {1412101, MachineMark::Supply, 276, 158, 1, "data\\vl82\\compr", 1.0f},
    {1412102, MachineMark::Supply, 679, 545, 1, "data\\vl82\\compr", 1.0f},
    {1412201, MachineMark::Return, 247, 129, 1, "data\\vl82\\vent", 0.44f},
    {1412202, MachineMark::Return, 749, 513, 1, "data\\vl82\\vent", 0.44f},
};

// The control of the electro-pneumatic brake, on equipment variant 1 only.
constexpr int32_t EptControl = 8192;

// The keyed controls, 8192 among them, then the reverser and the second
// handle, which the unit's input moves.
inline constexpr KeyedControlRow KeyedControlRows[] = {
    {22314, 85, 1, true, 0},  {22312, 73, 1, true, 0},  {22310, 79, 1, true, 0},  {1505, 78, 1, false, 0},
    {22316, 75, 0, true, 0},  {22318, 80, 1, true, 0},  {22414, 67, 1, true, 0},  {22412, 70, 1, true, 0},
    {22410, 82, 1, true, 0},  {22418, 84, 1, true, 0},  {22416, 89, 0, true, 0},  {2238, 74, 1, true, 0},
    {2248, 71, 1, true, 0},   {2244, 53, 1, true, 0},   {22517, KeyBackslash, 2, true, 0},
    {2282, 88, 0, false, 0},  {2284, 66, 0, false, 0},  {2286, KeySpace, 0, false, 0},
    {12158, 49, 1, true, 0},  {12159, 50, 1, true, 0},  {121511, 51, 1, true, 0}, {121510, 52, 1, true, 0},
    {2234, 72, 2, true, 0},   {EptControl, 86, 2, true, 0},
    {340, NoKey, 2, false, 1},  // the reverser
    {341, NoKey, 4, false, 0},  // the second handle
};

// Loading registers each row with AddCabControl under NoKey, with a fourth argument of 1 (where
// the keyed rows pass their Max), on the row's view at its place. The start depends on the draw:
// Random20 takes Random(20)'s result, RareOn gives 1 only when Random(20) returns 0, and Given
// keeps the row's own 0. The two file names become Pictures[0] and [1], loaded without a colour
// key through the cache, so each section-2 twin reuses its section-1 textures. The last flag sets
// ClickSound. 15011 and 15012 match the section rows' Battery ids.
inline constexpr PanelControlRow PanelControlRows[] = {
    {22712, 4, 1082, 705, 0, StartDraw::Random20, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {22722, 5, 1082, 705, 0, StartDraw::Random20, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {22714, 4, 1082, 758, 0, StartDraw::Random20, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {22724, 5, 1082, 758, 0, StartDraw::Random20, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {22716, 4, 1082, 813, 0, StartDraw::Random20, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {22726, 5, 1082, 813, 0, StartDraw::Random20, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {22718, 4, 1082, 868, 0, StartDraw::Given, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {22728, 5, 1082, 868, 0, StartDraw::Given, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {227110, 4, 1082, 924, 0, StartDraw::Random20, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {227210, 5, 1082, 924, 0, StartDraw::Random20, "data\\vl82\\tumb0.bmp", "data\\vl82\\tumb1.bmp", true},
    {17181, 4, 723, 78, 0, StartDraw::Random20, "data\\vl82\\pr_otkl.bmp", "data\\vl82\\pr_norm.bmp", false},
    {17182, 5, 723, 78, 0, StartDraw::Random20, "data\\vl82\\pr_otkl.bmp", "data\\vl82\\pr_norm.bmp", false},
    {461, 12, 818, 605, 0, StartDraw::RareOn, "data\\vl82\\rubilnik46_0.bmp", "data\\vl82\\rubilnik46_1.bmp", false},
    {462, 13, 818, 605, 0, StartDraw::RareOn, "data\\vl82\\rubilnik46_0.bmp", "data\\vl82\\rubilnik46_1.bmp", false},
    {1101, 1, 275, 127, 0, StartDraw::Random20, "data\\vl82\\blok_shtor0.bmp", "data\\vl82\\blok_shtor1.bmp", false},
    {1102, 1, 679, 512, 0, StartDraw::Random20, "data\\vl82\\blok_shtor0.bmp", "data\\vl82\\blok_shtor1.bmp", false},
    {1512, 8, 569, 81, 0, StartDraw::Random20, "data\\vl82\\raz_sec_otkl.bmp", "data\\vl82\\raz_sec_vkl.bmp", false},
    {21, 6, 797, 108, 0, StartDraw::Random20, "data\\vl82\\otkl_tp_0.bmp", "data\\vl82\\otkl_tp_1.bmp", false},
    {22, 7, 797, 108, 0, StartDraw::Random20, "data\\vl82\\otkl_tp_0.bmp", "data\\vl82\\otkl_tp_1.bmp", false},
    {15011, 6, 787, 886, 0, StartDraw::Random20, "data\\vl82\\rub_ab_0.bmp", "data\\vl82\\rub_ab_1.bmp", false},
    {15012, 7, 787, 886, 0, StartDraw::Random20, "data\\vl82\\rub_ab_0.bmp", "data\\vl82\\rub_ab_1.bmp", false},
};

// The relay pictures: set A shows the relay closed, open, forced closed and
// forced open; set B the same relay the other way round.

inline constexpr DeviceRow DeviceRows[] = {
    // The current-kind switch's three positions at one place: only the
    // closed one shows.
    {7112, 12, false, false, 1048, 321, 1.0f, {"data\\vl82\\prt_perem.bmp", nullptr, nullptr, nullptr}, false},
    {7212, 13, false, false, 1048, 321, 1.0f, {"data\\vl82\\prt_perem.bmp", nullptr, nullptr, nullptr}, false},
    {7113, 12, false, false, 1048, 321, 1.0f, {"data\\vl82\\prt_post.bmp", nullptr, nullptr, nullptr}, false},
    {7213, 13, false, false, 1048, 321, 1.0f, {"data\\vl82\\prt_post.bmp", nullptr, nullptr, nullptr}, false},
    {70112, 12, false, false, 1048, 321, 1.0f, {"data\\vl82\\prt_0.bmp", nullptr, nullptr, nullptr}, false},
    {70212, 13, false, false, 1048, 321, 1.0f, {"data\\vl82\\prt_0.bmp", nullptr, nullptr, nullptr}, false},
    // The relays of the tambour panels.
    {205112, 4, true, false, 1720, 453, 1.1f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {205212, 5, true, false, 1720, 453, 1.1f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {267112, 4, true, false, 1882, 782, 1.1f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {271112, 4, true, false, 1602, 1113, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {268112, 4, true, false, 1606, 1404, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {268212, 5, true, false, 1606, 1404, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1831112, 4, true, false, 318, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1831212, 5, true, false, 318, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1832112, 4, true, false, 468, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1832212, 5, true, false, 468, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1833112, 4, true, false, 616, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1833212, 5, true, false, 616, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1833156, 4, true, false, 616, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1833256, 5, true, false, 616, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1834112, 4, true, false, 762, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {1834212, 5, true, false, 762, 1104, 1.0f, {"data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_2.bmp", "data\\vl82\\relay1_1.bmp"}, false},
    {272112, 4, true, false, 1729, 790, 1.1f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {271134, 4, true, false, 1602, 1113, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {208112, 4, true, false, 1448, 1427, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {208212, 5, true, false, 1448, 1427, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {208134, 4, true, false, 1448, 1427, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {208234, 5, true, false, 1448, 1427, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {268134, 4, true, false, 1606, 1404, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {268234, 5, true, false, 1606, 1404, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1831134, 4, true, false, 318, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1831234, 5, true, false, 318, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1831156, 4, true, false, 318, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1831256, 5, true, false, 318, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1832134, 4, true, false, 468, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1832234, 5, true, false, 468, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1832156, 4, true, false, 468, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1832256, 5, true, false, 468, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1833134, 4, true, false, 616, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1833234, 5, true, false, 616, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1834134, 4, true, false, 762, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1834234, 5, true, false, 762, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1834156, 4, true, false, 762, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    {1834256, 5, true, false, 762, 1104, 1.0f, {"data\\vl82\\relay1_-1.bmp", "data\\vl82\\relay1_0.bmp", "data\\vl82\\relay1_1.bmp", "data\\vl82\\relay1_2.bmp"}, false},
    // The compressor governor: a click closes it.
    {23012, 2, false, true, 1388, 875, 1.0f, {"data\\loc\\ak11b_1.bmp", "data\\loc\\ak11b_0.bmp", nullptr, nullptr}, true},
};

}  // namespace vl82
