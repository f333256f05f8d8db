// The row types of the ChS4 KVR's equipment tables (the *_table.h files)
// beside those it shares with the ChS4t (vehicles/chs4_family/rows.h).
// Each row is one call of a registry's add procedure. The asset generator
// reads the same tables (tools/assetkit/cxx_tables.py), so a row keeps to
// plain numbers, quoted file names and the named constants below.
#pragma once

#include <array>
#include <cstdint>

#include "vehicles/chs4_family/rows.h"

namespace chs4kvr {

using chs4_family::AirValveRow;
using chs4_family::CabControlRow;
using chs4_family::CabSwitchRow;
using chs4_family::KeyBackslash;
using chs4_family::KeySpace;
using chs4_family::MaxControlPictures;
using chs4_family::NoKey;
using chs4_family::ReservoirRow;
using chs4_family::StartDraw;

// What a gauge shows.
enum class GaugeValue : uint8_t {
    ReservoirPressure,   // of reservoir Number
    BogieSupplyVoltage,  // of bogie Number
    ArmatureCurrent,     // of wheelset Number
    LineVoltmeter,       // the unit's catenary kilovoltmeter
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

using chs4_family::AuxMachineRow;
using chs4_family::CabViewRow;
using chs4_family::DeviceRow;
using chs4_family::DoorRow;
using chs4_family::MachineMark;

// AddWheelset(x, 533, 202, limit, motor, overload contact, cylinder, bogie,
// picture, 0.625).
struct WheelsetRow {
    int16_t X;
    int16_t CurrentLimit;
    int32_t Motor;
    int32_t OverloadContact;
    int32_t BrakeCylinder;
    uint8_t Bogie;
    const char* Picture;  // "" takes the previous wheelset's
};

// AddHeatedElement(1, x1, y1, x2, y2, rise, fall, element, cooling); the
// element named last cools it while supplied (0: nothing cools it).
struct HeatedRow {
    int32_t Element;
    int16_t X1, Y1, X2, Y2;
    float Rise, Fall;
    int32_t CooledBy;
};

// How a breaker starts.
enum class BreakerStart : uint8_t {
    Off,       // a spare: always off at load
    Random20,  // Random(20): on, off one load in twenty
};

// AddRelay(id, x, y, state, view, 1, scale): a panel breaker whose element
// is closed while it is on.
struct BreakerRow {
    int32_t Id;
    int16_t X, Y;
    BreakerStart Start;
    uint8_t View;
    float Scale;
};

// AddTerminalPoint(x, y, element, view, radius). ReseedBefore reseeds the
// generator before the row. A row of a strip (1 or 2) carries Crossed instead
// of Element when the strip's draw of Random(5), made at its first row, is 3;
// a Loose row is registered with element 0 (wired to nothing) when its own
// draw of Random(20) gives 0.
struct TerminalRow {
    int16_t X, Y;
    int32_t Element;
    uint8_t View;
    uint8_t Radius;
    bool ReseedBefore;
    uint8_t Strip;
    int32_t Crossed;
    bool Loose;
};

// AddFaultCandidate(id, kind).
struct FaultRow {
    int32_t Id;
    uint8_t Kind;  // 0 contact open, 1 stuck closed, 2 short, 3 air leak
};

}  // namespace chs4kvr
