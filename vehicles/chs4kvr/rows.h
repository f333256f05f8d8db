// The row types of the ChS4 KVR's equipment tables (the *_table.h files)
// beside those it shares with the ChS4 and the ChS4t
// (vehicles/chs4_family/rows.h).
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
using chs4_family::WheelsetRow;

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
using chs4_family::HeatedRow;
using chs4_family::MachineMark;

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
