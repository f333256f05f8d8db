// The ChS4's cocks and switches, reservoirs, air valves and gauges.
#include <span>

#include "dynamics/brake_valves.h"
#include "dynamics/train_brakes.h"
#include "state/registries.h"
#include "vehicles/chs4/air_table.h"
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4/controls_table.h"
#include "vehicles/chs4/loader.h"

namespace chs4 {
namespace {

// 9721 is also the id the cab drawing reads as the second cock of the driver's brake valve.
constexpr int32_t RearEndCock = 9712;
constexpr int32_t FrontEndCock = 9713;
constexpr int32_t BrakeValveCock = 9721;
// The end cocks lead the switch table.
constexpr std::size_t EndCockRows = 2;

// Turns a gauge row into the value its needle follows: a reservoir's pressure, a field of the
// bogie or wheelset whose number the row gives, or the auxiliary winding voltage; a kind outside
// the switch gives an empty source.
FloatSource GaugeSource(const GaugeRow& row) {
    switch (row.Value) {
        case GaugeValue::ReservoirPressure: return ReservoirPressure(row.Number);
        case GaugeValue::BogieSupplyVoltage: return FieldOf(Bogies, row.Number, &Bogie::SupplyVoltage);
        case GaugeValue::ArmatureCurrent: return FieldOf(Wheelsets, row.Number, &Wheelset::ArmatureCurrent);
        case GaugeValue::AuxWindingVoltage: return FloatSource::Global(AuxWindingVoltage);
    }
    return {};
}

void RegisterGauges() {
    for (const GaugeRow& row : GaugeRows)
        AddGauge(GaugeSource(row), row.Kind, row.View, row.X, row.Y, row.Scale, row.NeedleRate);
}

}  // namespace
}  // namespace chs4

using namespace chs4;

void chs4_RegisterAirEquipment() {
    std::span<const CabSwitchRow> switches(CabSwitchRows);
    chs4_family::RegisterCabSwitches(switches.first(EndCockRows));
    RearEndCockId = RearEndCock;
    FrontEndCockId = FrontEndCock;
    chs4_family::RegisterCabSwitches(switches.subspan(EndCockRows));
    BrakeValveCockId = BrakeValveCock;

    chs4_family::RegisterReservoirs(ReservoirRows);
    chs4_family::RegisterAirValves(AirValveRows);
    // Gauges are added in table order, which gives them the numbers 1 to 10 that the cab drawing's
    // needles look up, so reordering GaugeRows would swap the needles' values.
    RegisterGauges();
}
