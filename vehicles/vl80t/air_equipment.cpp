// The VL80t's reservoirs, cocks, pantograph valves and gauges.
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "state/registries.h"
#include "vehicles/vl80t/air_table.h"
#include "vehicles/vl80t/vl80t.h"

using namespace vl80t;

namespace {

// Turns a gauge row into the value the needle reads. A reservoir pressure is looked up by
// reservoir id, while a bogie supply voltage or an armature current is read by record number. The
// line voltmeter reads the Vl80tLineVoltmeter global and ignores row.Number. For example,
// {ArmatureCurrent, 8, ...} reads Wheelset 8's ArmatureCurrent.
FloatSource GaugeSource(const GaugeRow& row) {
    switch (row.Value) {
        case GaugeValue::ReservoirPressure: return ReservoirPressure(row.Number);
        case GaugeValue::BogieSupplyVoltage: return FieldOf(Bogies, row.Number, &Bogie::SupplyVoltage);
        case GaugeValue::ArmatureCurrent: return FieldOf(Wheelsets, row.Number, &Wheelset::ArmatureCurrent);
        case GaugeValue::LineVoltmeter: return FloatSource::Global(Vl80tLineVoltmeter);
    }
    // This is reached only for a GaugeValue outside the four cases, and it yields a default
    // FloatSource.
    return {};
}

}  // namespace

void vl80t_RegisterPneumatics() {
    for (const ReservoirRow& row : ReservoirRows) AddReservoir(row.Id, row.Volume, row.Pressure);
    for (const CabSwitchRow& row : CabSwitchRows) {
        RegisterCabSwitch(row.Id, row.X, row.Y, row.Start, row.PictureKind, row.View, row.Scale, 1);
        // These copy the three cock ids into the shared globals that the common brake steps read,
        // such as StateOf(RearEndCockId).
        if (row.Id == RearEndCock) RearEndCockId = RearEndCock;
        if (row.Id == FrontEndCock) FrontEndCockId = FrontEndCock;
        if (row.Id == BrakeValveCock) BrakeValveCockId = BrakeValveCock;
    }
    for (const AirValveRow& row : AirValveRows)
        AddAirValve(row.Id, row.Source, row.Cock, row.View, row.X, row.Y, row.Angle, row.Scale);
    for (const GaugeRow& row : GaugeRows)
        AddGauge(GaugeSource(row), row.Kind, row.View, row.X, row.Y, row.Scale, row.NeedleRate);
}
