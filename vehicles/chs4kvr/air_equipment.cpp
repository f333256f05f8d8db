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

void RegisterCocks(std::span<const CabSwitchRow> rows) {
    for (const CabSwitchRow& row : rows)
        RegisterCabSwitch(row.Id, row.X, row.Y, DrawnStart(row.Start, row.Draw), row.PictureKind, row.View,
                          row.Scale, 1);
}

void RegisterReservoirs() {
    for (const ReservoirRow& row : ReservoirRows) {
        AddReservoir(row.Id, row.Volume, row.Pressure);
        if (row.SwitchedElement == 0) continue;
        Reservoir& reservoir = Reservoirs[static_cast<std::size_t>(ReservoirCount)];
        reservoir.SwitchOnPressure = row.SwitchPressure;
        reservoir.SwitchedElement = row.SwitchedElement;
    }
    // Training without air: everything registered so far starts empty.
    if (NoAir == 1)
        for (int32_t i = 1; i <= ReservoirCount; ++i) Reservoirs[static_cast<std::size_t>(i)].Pressure = 0.0f;
}

void RegisterAirValves() {
    for (const AirValveRow& row : AirValveRows) {
        AddAirValve(row.Id, row.Source, row.Cock, row.View, row.X, row.Y, row.Angle, row.Scale);
        if (row.ReservoirVolume > 0.0f)
            if (Reservoir* own = FindReservoir(row.Id)) own->Volume = row.ReservoirVolume;
    }
}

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

void RegisterPneumatics() {
    Randomize();
    std::span<const CabSwitchRow> cocks(CabSwitchRows);
    RegisterCocks(cocks.first(EndCockRows));
    RearEndCockId = RearEndCock;
    FrontEndCockId = FrontEndCock;
    RegisterCocks(cocks.subspan(EndCockRows));
    BrakeValveCockId = BrakeValveCock;

    RegisterReservoirs();
    RegisterAirValves();
    RegisterGauges();
}

}  // namespace chs4kvr

void chs4kvr_RegisterPneumatics() { chs4kvr::RegisterPneumatics(); }
