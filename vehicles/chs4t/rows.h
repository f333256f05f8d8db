// The row types of the ChS4t's equipment tables (the *_table.h files): those
// it shares with the ChS4 KVR (vehicles/chs4_family/rows.h) and its own.
// Each row is one call of a registry's add procedure. The asset generator
// reads the same tables (tools/assetkit/cxx_tables.py), so a row keeps to
// plain numbers, quoted file names and named constants.
#pragma once

#include <cstdint>

#include "vehicles/chs4_family/rows.h"

namespace chs4t {

using chs4_family::AirValveRow;
using chs4_family::AuxMachineRow;
using chs4_family::CabControlRow;
using chs4_family::CabSwitchRow;
using chs4_family::CabViewRow;
using chs4_family::DeviceRow;
using chs4_family::DoorRow;
using chs4_family::KeyBackslash;
using chs4_family::KeyBackspace;
using chs4_family::KeySlash;
using chs4_family::KeySpace;
using chs4_family::MachineMark;
using chs4_family::NoKey;
using chs4_family::ReservoirRow;
using chs4_family::StartDraw;

// A pressure switch set on a reservoir registered before: the element closes
// at or above SwitchPressure and, with a cut-off above 0, opens again at the
// cut-off.
struct PressureSwitchRow {
    int32_t Reservoir;
    int32_t Element;
    float SwitchPressure;
    float CutOffPressure;
};

// What a gauge shows.
enum class GaugeValue : uint8_t {
    ReservoirPressure,   // of reservoir Number
    BogieSupplyVoltage,  // of bogie Number
    ArmatureCurrent,     // of wheelset Number
    LineVoltmeter,       // the unit's catenary voltmeter
    ControlAmmeter,      // the unit's control-circuit ammeter
};

// AddGauge(value, kind, view, x, y, scale, needle rate).
struct GaugeRow {
    GaugeValue Value;
    int32_t Number;
    uint8_t Kind;  // 2 pressure, 1 electrical
    uint8_t View;  // 0: a needle of the 3D cab
    int16_t X, Y;
    float Scale;
    float NeedleRate;
};

// One segment of a pressure line on the machine-room plan: it brightens with
// the reservoir's pressure up to the full scale.
struct ValueLineRow {
    int32_t Reservoir;
    uint32_t Colour;  // 0x00BBGGRR
    float FullScale;
    int16_t X1, Y1, X2, Y2;
    int16_t Width;
};

// AddRelay(id, x, y, state, view, picture kind, scale).
struct RelayRow {
    int32_t Id;
    int16_t X, Y;
    int8_t Start;
    StartDraw Draw;
    uint8_t View;
    uint8_t PictureKind;
    float Scale;
};

// AddWheelset(x, 443, 203, limit, motor, overload element, cylinder, bogie,
// "data\chs4\koleso.bmp", 0.719).
struct WheelsetRow {
    int16_t X;
    int16_t CurrentLimit;
    int32_t Motor;
    int32_t OverloadElement;
    int32_t BrakeCylinder;
    uint8_t Bogie;
};

// AddHeatedElement(1, x1, y1, x2, y2, rise, fall, element, cooling): the
// element named last cools it while its mark is 1 (0: nothing cools it).
struct HeatedRow {
    int32_t Element;
    int16_t X1, Y1, X2, Y2;
    float Rise, Fall;
    MachineMark CoolingMark;
    int32_t CooledBy;
};

// AddTerminalPoint(x, y, element, view, 7).
struct TerminalRow {
    int16_t X, Y;
    int32_t Element;
    uint8_t View;
};

}  // namespace chs4t
