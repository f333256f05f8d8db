// The row types of the ChS4's equipment tables (the *_table.h files): the
// ChS4 family's (vehicles/chs4_family/rows.h) and the ChS4's own below, its
// gauges, panel breakers, terminals and fault candidates. Each row is one call of a registry's add procedure, with its
// arguments in the procedure's order where that reads well. The asset
// generator reads the same tables (tools/assetkit/cxx_tables.py) to draw
// every control, cock and device of a panel picture where it is registered,
// so a row keeps to plain numbers, quoted file names and the named constants
// below.
#pragma once

#include <cstdint>

#include "vehicles/chs4_family/rows.h"

namespace chs4 {

using chs4_family::AirValveRow;
using chs4_family::AuxMachineRow;
using chs4_family::CabControlRow;
using chs4_family::CabSwitchRow;
using chs4_family::CabViewRow;
using chs4_family::DeviceRow;
using chs4_family::DoorRow;
using chs4_family::HeatedRow;
using chs4_family::KeyBackslash;
using chs4_family::KeySpace;
using chs4_family::MachineMark;
using chs4_family::MaxControlPictures;
using chs4_family::NoKey;
using chs4_family::ReservoirRow;
using chs4_family::StartDraw;
using chs4_family::WheelsetRow;

// What a gauge shows.
enum class GaugeValue : uint8_t {
    ReservoirPressure,      // of reservoir Number
    BogieSupplyVoltage,     // of bogie Number
    ArmatureCurrent,        // of wheelset Number
    AuxWindingVoltage,      // the unit's auxiliary-winding voltmeter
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

// AddRelay(id, x, y, state, view, kind, scale): a panel breaker.
struct BreakerRow {
    int32_t Id;
    int16_t X, Y;
    StartDraw Draw;  // Given: starts off; Random20: on, off one time in twenty
    uint8_t View;
    uint8_t Kind;
    float Scale;
};

// AddTerminalPoint(x, y, element, view, radius). A terminal of a miswiring
// group carries MiswiredElement instead when the group's draw of Random(5)
// is 3; a terminal whose Element is NotWired exists only then.
constexpr int32_t NotWired = 0;

struct TerminalRow {
    int16_t X, Y;
    int32_t Element;
    uint8_t View;
    uint8_t Radius;
    uint8_t Group;  // 0: always as given; 1 to 4: one draw each
    int32_t MiswiredElement;
};

// AddFaultCandidate(id, kind).
struct FaultRow {
    int32_t Id;
    uint8_t Kind;  // 0 contact open, 1 stuck closed, 2 short, 3 air leak
};

}  // namespace chs4
