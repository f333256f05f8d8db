// The ChS4t's cocks, reservoirs with their pressure switches, air valves,
// gauges and the pressure lines of the plan.
#include <span>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "render/widgets.h"
#include "state/registries.h"
#include "vehicles/chs4t/air_table.h"
#include "vehicles/chs4t/chs4t.h"
#include "vehicles/chs4t/loader.h"

namespace chs4t {
namespace {

// The cock ids written to the global cock ids once their rows are registered: the rear and front
// end cocks lead CabSwitchRows, and the driver's brake valve cut-out cock is a later row of the
// same table.
constexpr int32_t RearEndCock = 9712;
constexpr int32_t FrontEndCock = 9713;
constexpr int32_t BrakeValveCock = 9721;
// The end cocks lead the cock table.
constexpr std::size_t EndCockRows = 2;

// Overwrites the switched element and the two pressures of each listed reservoir; a row whose
// reservoir FindReservoir does not return is skipped. It runs after both the reservoirs and the
// air valves are registered.
void SetPressureSwitches() {
    for (const PressureSwitchRow& row : PressureSwitchRows)
        if (Reservoir* reservoir = FindReservoir(row.Reservoir)) {
            reservoir->SwitchedElement = row.Element;
            reservoir->SwitchOnPressure = row.SwitchPressure;
            reservoir->CutOffPressure = row.CutOffPressure;
        }
}

// The switch covers every GaugeValue; the empty source after it is reached only by a value outside
// the enum.
FloatSource GaugeSource(const GaugeRow& row) {
    switch (row.Value) {
        case GaugeValue::ReservoirPressure: return ReservoirPressure(row.Number);
        case GaugeValue::BogieSupplyVoltage: return FieldOf(Bogies, row.Number, &Bogie::SupplyVoltage);
        case GaugeValue::ArmatureCurrent: return FieldOf(Wheelsets, row.Number, &Wheelset::ArmatureCurrent);
        case GaugeValue::LineVoltmeter: return FloatSource::Global(LineVoltmeter);
        case GaugeValue::ControlAmmeter: return FloatSource::Global(ControlAmmeter);
    }
    return {};
}

// The reader of the pressure lines: an unknown reservoir reads 0 atm, so its line shows empty.
float PressureOf(int32_t reservoir) {
    const Reservoir* found = FindReservoir(reservoir);
    return found ? found->Pressure : 0.0f;
}

// Every pressure line lies on the machine-room plan.
constexpr int16_t PlanPanel = 1;

}  // namespace

void RegisterPneumatics() {
    Randomize();
    // The end cocks are registered on their own so their ids reach RearEndCockId and
    // FrontEndCockId before the rest of the table is registered.
    std::span<const CabSwitchRow> cocks(CabSwitchRows);
    chs4_family::RegisterCabSwitches(cocks.first(EndCockRows));
    RearEndCockId = RearEndCock;
    FrontEndCockId = FrontEndCock;
    chs4_family::RegisterCabSwitches(cocks.subspan(EndCockRows));
    BrakeValveCockId = BrakeValveCock;

    chs4_family::RegisterReservoirs(ReservoirRows);
    chs4_family::RegisterAirValves(AirValveRows);
    SetPressureSwitches();
    // Gauges take their numbers from this order, so moving a row renumbers the gauges that
    // ShownValueOf reads in the cab.
    for (const GaugeRow& row : GaugeRows)
        AddGauge(GaugeSource(row), row.Kind, row.View, row.X, row.Y, row.Scale, row.NeedleRate);
    // Each row is one segment; every segment of a reservoir's group is fed by the same reservoir
    // through PressureOf.
    for (const ValueLineRow& row : ValueLineRows)
        RegisterAnimatedValue(PressureOf, row.Reservoir, row.Colour, row.X1, row.FullScale, row.Y1, row.X2, row.Y2,
                              row.Width, PlanPanel);
}

}  // namespace chs4t
