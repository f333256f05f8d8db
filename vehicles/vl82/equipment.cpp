// The VL82m's breakers, air, cocks and switches, gauges and fault candidates,
// registered from equipment_table.h.
#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "state/registries.h"
#include "state/settings.h"
#include "vehicles/vl82/equipment_table.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

// Every breaker relay is registered with this picture kind.
constexpr uint8_t BreakerKind = 3;
// Only the record of BrakeValveCock with this view sets BrakeValveCockId.
constexpr uint8_t BrakeValveCockView = 2;
// The pantograph valves' feed: reservoir and cock, section by section.
struct PantographValveRow {
    // Valve is the element id, Source is the reservoir that feeds it and Cock is the cab switch
    // between them.
    int32_t Valve, Source, Cock;
};
// Section 1's valve 24501 is fed from reservoir 33 through cock 811, and section 2's from 44
// through 812.
constexpr PantographValveRow PantographValves[] = {{24501, 33, 811}, {24502, 44, 812}};

// Given keeps the table's start. RareOn starts at 1 only when Random(20) draws 0, and the two
// Random20 draws give the drawn number or its negative.
int8_t DrawnStart(int8_t start, StartDraw draw) {
    switch (draw) {
        case StartDraw::Random20: return static_cast<int8_t>(Random(20));
        case StartDraw::MinusRandom20: return static_cast<int8_t>(-Random(20));
        case StartDraw::RareOn: return Random(20) == 0 ? 1 : 0;
        case StartDraw::Given: break;
    }
    return start;
}

// Rows that are not drawn start at 0. Drawn rows start on unless Random(20) draws 0. It is called
// once per element, so the two elements of a pair draw independently.
int8_t BreakerStart(const BreakerPairRow& row) {
    if (!row.DrawnOn) return 0;
    return Random(20) == 0 ? 0 : 1;
}

void RegisterSwitches() {
    for (const CabSwitchRow& row : CabSwitchRows) {
        RegisterCabSwitch(row.Id, row.X, row.Y, DrawnStart(row.Start, row.Draw), row.PictureKind, row.View,
                          row.Scale, row.MaxState);
        // The end cocks' ids are kept in globals so other code can find them.
        if (row.Id == RearEndCock) RearEndCockId = row.Id;
        if (row.Id == FrontEndCock) FrontEndCockId = row.Id;
        // Set after the second record of 31, the brake valve's cut-out cock.
        if (row.Id == BrakeValveCock && row.View == BrakeValveCockView) BrakeValveCockId = row.Id;
    }
}

// A GaugeValue outside the switch gives a default FloatSource.
FloatSource GaugeSource(const GaugeRow& row) {
    switch (row.Value) {
        case GaugeValue::ReservoirPressure: return ReservoirPressure(row.Number);
        case GaugeValue::ArmatureCurrent: return FieldOf(Wheelsets, row.Number, &Wheelset::ArmatureCurrent);
        case GaugeValue::LineVoltageDc: return FloatSource::Global(Vl82LineVoltageDc);
        case GaugeValue::LineVoltageAc: return FloatSource::Global(Vl82LineVoltageAc);
    }
    return {};
}

}  // namespace
}  // namespace vl82

using namespace vl82;

void vl82_RegisterRelays() {
    for (const BreakerPairRow& row : BreakerRows) {
        // Each pair becomes two relays at the same X and Y that differ only in their view.
        AddRelay(row.Element1, row.X, row.Y, BreakerStart(row), static_cast<int8_t>(row.View1), BreakerKind,
                 row.Scale);
        AddRelay(row.Element2, row.X, row.Y, BreakerStart(row), static_cast<int8_t>(row.View2), BreakerKind,
                 row.Scale);
    }
}

void vl82_RegisterReservoirsAndSwitches() {
    // The random source is seeded before any start position is drawn.
    Randomize();
    for (const ReservoirRow& row : ReservoirRows) {
        AddReservoir(row.Id, row.Volume, row.Pressure);
        // Rows with SwitchedElement 0 get no pressure switch.
        if (row.SwitchedElement == 0) continue;
        // The switch settings go into the entry at ReservoirCount after the add. The NoAir loop
        // below treats that array as numbered from 1.
        Reservoir& reservoir = Reservoirs[static_cast<std::size_t>(ReservoirCount)];
        reservoir.SwitchedElement = row.SwitchedElement;
        reservoir.SwitchOnPressure = row.SwitchOn;
        reservoir.CutOffPressure = row.CutOff;
    }
    RegisterSwitches();
    // Each pantograph valve is registered with its reservoir and cock from the table above.
    for (const PantographValveRow& row : PantographValves) AddAirValve(row.Valve, row.Source, row.Cock, 0, 0, 0, 0, 1.0);
    for (const GaugeRow& row : GaugeRows)
        AddGauge(GaugeSource(row), row.Kind, row.View, row.X, row.Y, row.Scale, row.Rate);
    // A cold locomotive: every reservoir empty, the main one too.
    if (NoAir == 1)
        for (int32_t i = 1; i <= ReservoirCount; ++i) Reservoirs[static_cast<std::size_t>(i)].Pressure = 0.0f;
}

void vl82_RegisterFaultCandidates() {
    // Each table row adds one candidate, with its element and its fault kind.
    for (const FaultRow& row : FaultRows) AddFaultCandidate(row.Element, row.Kind);
}
