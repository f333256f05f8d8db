// The ChS4 KVR's cocks, reservoirs, air valves and gauges.
#include <span>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "state/registries.h"
#include "state/settings.h"
#include "vehicles/chs4kvr/air_table.h"
#include "vehicles/chs4kvr/chs4kvr.h"
#include "vehicles/chs4kvr/loader.h"

namespace chs4kvr {
namespace {

constexpr int32_t RearEndCock = 9712;
constexpr int32_t FrontEndCock = 9713;
constexpr int32_t BrakeValveCock = 9721;
// The end cocks lead the cock table.
constexpr std::size_t EndCockRows = 2;

// The row's Number names a reservoir, bogie or wheelset by kind; the line voltmeter ignores it. An
// unlisted value gives a default-constructed source.
FloatSource GaugeSource(const GaugeRow& row) {
    switch (row.Value) {
        case GaugeValue::ReservoirPressure: return ReservoirPressure(row.Number);
        case GaugeValue::BogieSupplyVoltage: return FieldOf(Bogies, row.Number, &Bogie::SupplyVoltage);
        case GaugeValue::ArmatureCurrent: return FieldOf(Wheelsets, row.Number, &Wheelset::ArmatureCurrent);
        case GaugeValue::LineVoltmeter: return FloatSource::Global(Chs4KvrLineVoltmeter);
    }
    return {};
}

void RegisterGauges() {
    for (const GaugeRow& row : GaugeRows)
        AddGauge(GaugeSource(row), row.Kind, row.View, row.X, row.Y, row.Scale, row.NeedleRate);
}

}  // namespace

// Reseeds the generator before any cock row draws its start.
void RegisterPneumatics() {
    Randomize();
    std::span<const CabSwitchRow> cocks(CabSwitchRows);
    // Registers only the two end-cock rows (9712, 9713). Their ids are recorded before the
    // remaining rows are registered from the third row on.
    chs4_family::RegisterCabSwitches(cocks.first(EndCockRows));
    RearEndCockId = RearEndCock;
    FrontEndCockId = FrontEndCock;
    chs4_family::RegisterCabSwitches(cocks.subspan(EndCockRows));
    // The brake valve cock id is set only after every cock is registered.
    BrakeValveCockId = BrakeValveCock;

    chs4_family::RegisterReservoirs(ReservoirRows);
    chs4_family::RegisterAirValves(AirValveRows);
    RegisterGauges();
}

}  // namespace chs4kvr

// A free entry point that forwards to chs4kvr::RegisterPneumatics.
void chs4kvr_RegisterPneumatics() { chs4kvr::RegisterPneumatics(); }
