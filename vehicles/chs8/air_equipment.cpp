// The ChS8's cocks and valve handles, reservoirs, air valves and gauges.
#include <cstdlib>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "state/registries.h"
#include "state/settings.h"
#include "vehicles/chs8/air_table.h"
#include "vehicles/chs8/chs8.h"

namespace chs8 {
namespace {

// When RegisterSwitches meets a row with one of these three ids, it copies the id into
// RearEndCockId, FrontEndCockId or BrakeValveCockId. If the table has no row with that id, the
// global is left as it was.
constexpr int32_t RearEndCock = 9854;
constexpr int32_t FrontEndCock = 9851;
constexpr int32_t BrakeValveCock = 9841;
// The pressure from which a valve's cylinder closes its element.
constexpr float CylinderSwitchOn = 2.0f;

// Random20 rows start at Random(20), MinusRandom20 rows start at its negation, and every other
// draw keeps the row's own Start. The result is narrowed to int8_t.
int8_t DrawnStart(const CabSwitchRow& row) {
    switch (row.Draw) {
        case StartDraw::Random20: return static_cast<int8_t>(Random(20));
        case StartDraw::MinusRandom20: return static_cast<int8_t>(-Random(20));
        default: return row.Start;
    }
}

// Rows are registered in table order, so the random starts use up the generator in that order.
// Moving a row changes which switch gets which draw.
void RegisterSwitches() {
    for (const CabSwitchRow& row : CabSwitchRows) {
        RegisterCabSwitch(row.Id, row.X, row.Y, DrawnStart(row), row.PictureKind, row.View, row.Scale, 1);
        if (row.Id == RearEndCock) RearEndCockId = RearEndCock;
        if (row.Id == FrontEndCock) FrontEndCockId = FrontEndCock;
        if (row.Id == BrakeValveCock) BrakeValveCockId = BrakeValveCock;
    }
}

// The reservoir keeps its switch-on pressure, its cut-off pressure and the element they switch.
// The tables leave switch-on at 0 for the locomotive brake line and cut-off at 0 for the valve
// cylinders.
void SetPressureSwitch(Reservoir& reservoir, float switchOn, float cutOff, int32_t element) {
    reservoir.SwitchOnPressure = switchOn;
    reservoir.CutOffPressure = cutOff;
    reservoir.SwitchedElement = element;
}

void RegisterReservoirs() {
    for (const ReservoirRow& row : ReservoirRows) {
        AddReservoir(row.Id, row.Volume, row.Pressure);
        // The switch is set on the entry at index ReservoirCount. It lands on this row's reservoir
        // only while AddReservoir has just put the new reservoir there; the NoAir loop also counts
        // 1..ReservoirCount.
        if (row.SwitchedElement != 0)
            SetPressureSwitch(Reservoirs[static_cast<std::size_t>(ReservoirCount)], row.SwitchOn, row.CutOff,
                              row.SwitchedElement);
    }
    // Training without air: everything registered so far starts empty,
    // the reservoirs of the train's brakes too.
    if (NoAir == 1)
        for (int32_t i = 1; i <= ReservoirCount; ++i) Reservoirs[static_cast<std::size_t>(i)].Pressure = 0.0f;
}

void RegisterAirValves() {
    for (const AirValveRow& row : AirValveRows) {
        AddAirValve(row.Id, row.Source, row.Cock, row.View, row.X, row.Y, row.Angle, row.Scale);
        // A negative valve id, such as -3481, looks up reservoir 3481 through std::abs. The volume
        // is overridden only when the row gives a positive one.
        Reservoir* own = FindReservoir(std::abs(row.Id));
        if (own && row.ReservoirVolume > 0.0f) own->Volume = row.ReservoirVolume;
        if (own && row.SwitchedElement != 0) SetPressureSwitch(*own, CylinderSwitchOn, 0.0f, row.SwitchedElement);
        // 15902 is the last of the four tap-drive rows, so both section-2 valves already exist
        // when the one-in-five draw is made.
        if (row.Id != LastTapDriveValve) continue;
        // Section 2's drive valves fill three times slower one load in five.
        Randomize();
        // One result in five, 3, gives the slow volume. Because the generator is reseeded just
        // before, this draw does not depend on how many draws came earlier.
        if (Random(5) == 3)
            for (int32_t valve : {15802, 15902})
                if (Reservoir* slow = FindReservoir(valve)) slow->Volume = SlowTapDriveVolume;
    }
}

// A GaugeValue outside the switch returns an empty source.
FloatSource GaugeSource(const GaugeRow& row) {
    switch (row.Value) {
        case GaugeValue::ReservoirPressure: return ReservoirPressure(row.Number);
        case GaugeValue::BogieSupplyVoltage: return FieldOf(Bogies, row.Number, &Bogie::SupplyVoltage);
        case GaugeValue::ArmatureCurrent: return FieldOf(Wheelsets, row.Number, &Wheelset::ArmatureCurrent);
        case GaugeValue::LineVoltmeter: return FloatSource::Global(Chs8LineVoltmeter);
    }
    return {};
}

// Gauges are numbered by their order here, so reordering GaugeRows changes which value every
// ShownValueOf(n) reads.
void RegisterGauges() {
    for (const GaugeRow& row : GaugeRows)
        AddGauge(GaugeSource(row), row.Kind, row.View, row.X, row.Y, row.Scale, row.NeedleRate);
}

}  // namespace
}  // namespace chs8

using namespace chs8;

// Reservoirs are registered before the air valves, whose rows name them as sources. The gauges,
// which read reservoirs, bogies and wheelsets by number, come last.
void chs8_RegisterPneumatics() {
    Randomize();
    RegisterSwitches();
    RegisterReservoirs();
    RegisterAirValves();
    RegisterGauges();
}
