#include "circuits/circuit_step.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "circuits/breakers.h"
#include "circuits/circuit_model.h"
#include "circuits/on_track.h"
#include "circuits/propagation.h"
#include "dynamics/cab_controls.h"
#include "dynamics/reservoirs.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/registries.h"

namespace {

// Instructor trouble 75: the contact line carries no voltage.
constexpr int NoCatenaryTrouble = 75;
// Orifice sizes of a leaking reservoir and of a closed valve venting.
constexpr double LeakOrifice = 30.0;
constexpr double ValveVentOrifice = 7.0;
// Orifice of an open air valve towards its supply.
constexpr double ValveFillOrifice = 10.0;

void Supply(CircuitElement& element) {
    element.SupplyMark = 1;
    element.ReturnMark = 1;
    element.Closed = 1;
}

// Faults whose delay has run out. The contact faults write only registered
// elements: an unknown id must not mark the empty record, which every
// unregistered feeder, coil and link end reads.
void ApplyDueFaults(bool returnFaultsOnly) {
    ForEachLocTrouble([returnFaultsOnly](LocTrouble& fault) {
        if (fault.Delay > 0) return;
        if (returnFaultsOnly && fault.FaultKind != FaultContactReturn) return;
        if (fault.FaultKind == FaultAirLeak) {
            if (Reservoir* reservoir = FindReservoir(fault.ElementId)) ReservoirVent(*reservoir, LeakOrifice);
            return;
        }
        CircuitElement* element = FindCircuitElement(fault.ElementId);
        if (!element) return;
        switch (fault.FaultKind) {
            case FaultContactOpen: element->Closed = 0; break;
            case FaultContactClosed: element->Closed = 1; break;
            case FaultContactReturn: element->ReturnMark = 2; break;
            default: break;
        }
    });
}

// Position 1 closes the element (opens it when the device was registered
// inverted), position 2 the reverse; position 0 and the free state leave it.
void ApplyMachineRoomDevices() {
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
        const MachineRoomDevice& device = MachineRoomDevices[i];
        CircuitElement* element = FindCircuitElement(device.ElementId);
        if (!element) continue;
        if (device.Position == 1)
            element->Closed = device.Inverted ? 0 : 1;
        else if (device.Position == 2)
            element->Closed = device.Inverted ? 1 : 0;
    }
}

void SumLoadAndClearMarks() {
    double sum = 0.0;
    for (int32_t slot = 1; slot <= SchematicElementCount; ++slot) {
        CircuitElement& element = CircuitElements[slot];
        if (element.ReturnMark == 1 && element.Load > 0) sum += element.Load;
        element.SupplyMark = 0;
        element.ReturnMark = 0;
    }
    if (LoadSharingSections > 0) sum /= LoadSharingSections;
    CircuitLoadCurrent = static_cast<float>(std::min<double>(sum, MaxCircuitLoadCurrent));
}

void FeedFromCatenary() {
    bool troubleOn = TroubleState(NoCatenaryTrouble) != 0;
    if (CatenaryElectrified() && CatenaryVoltage > 1.0 && !troubleOn) {
        if (CircuitElement* supply = FindCircuitElement(SupplyElementId)) Supply(*supply);
    }
}

// A battery's voltage follows its charge and sags by the discharge current;
// above 24 V it feeds its element.
void FeedFromBatteries() {
    for (int s = 1; s <= SectionCount && s < static_cast<int>(LocoSections.size()); ++s) {
        LocoSection& section = LocoSections[s];
        double voltage =
            section.BatteryCapacity > 0.0f ? 56.0 * section.BatteryCharge / section.BatteryCapacity : 0.0;
        if (section.BatteryCurrent < 0.0) voltage += section.BatteryCurrent / 5.0;
        section.BatteryVoltage = voltage;
        if (voltage > BatterySupplyVoltage) {
            if (CircuitElement* battery = FindCircuitElement(section.BatteryElement)) Supply(*battery);
        }
    }
}

void ClickRelay(const CircuitElement& element) {
    if (element.ClickLevel > 0 && element.Silent == 0) PlayRelayClick(element.ClickLevel / 10.0);
}

const TimeRelay NoDelay{};

// The contact follows its coil (closedWhenEnergised 1 for a make coil, 0 for
// a break coil), holding its energised state for the relay's delay after the
// coil drops, and dropping at once when the holding element loses supply.
void FollowCoil(CircuitElement& element, int32_t coilId, uint8_t closedWhenEnergised) {
    if (coilId <= 0) return;
    const CircuitElement* coil = FindCircuitElement(coilId);
    if (!coil) return;
    auto found = TimeRelays.find(coilId);
    TimeRelay* relay = found == TimeRelays.end() ? nullptr : &found->second;
    const TimeRelay& delay = relay ? *relay : NoDelay;
    bool holdLost = delay.HoldingId > 0 && CircuitElementById(delay.HoldingId).SupplyMark == 0;
    uint8_t energisedState = closedWhenEnergised;
    uint8_t restState = 1 - closedWhenEnergised;
    if (coil->ReturnMark >= 1) {
        if (element.Closed != energisedState) ClickRelay(element);
        element.Closed = energisedState;
        if (relay && relay->Delay > relay->Countdown) relay->Countdown = relay->Delay;
        if (holdLost) element.Closed = restState;
        return;
    }
    if (relay) {
        if (holdLost) relay->Countdown = 0;
        if (relay->Countdown > 0) --relay->Countdown;
    }
    if (delay.Countdown == 0) {
        if (element.Closed == energisedState) ClickRelay(element);
        element.Closed = restState;
    }
}

void ApplyCoils() {
    for (int32_t slot = 1; slot <= SchematicElementCount; ++slot) {
        CircuitElement& element = CircuitElements[slot];
        FollowCoil(element, element.MakeCoilId, 1);
        // After the make coil, so the break coil wins when both act.
        FollowCoil(element, element.BreakCoilId, 0);
    }
}

void ApplyControlCharts() {
    for (int32_t slot = 1; slot <= SchematicElementCount; ++slot) {
        CircuitElement& element = CircuitElements[slot];
        if (element.ControlId <= 0) continue;
        const CabControl* control = FindCabControl(element.ControlId);
        if (!control) continue;
        element.Closed = element.ChartAt(control->Position) == 1 ? 1 : 0;
    }
}

int32_t AbsId(int32_t id) { return id == INT32_MIN ? 0 : std::abs(id); }

void SetAirValveStates() {
    for (int32_t i = 1; i <= AirValveCount; ++i) {
        AirValve& valve = AirValves[i];
        bool energised = CircuitElementById(AbsId(valve.ElementId)).ReturnMark >= 1;
        valve.State = energised || valve.ManualFlag > 0 ? 1 : 0;
    }
}

void ApplyPressureSwitches() {
    for (int32_t i = 1; i <= ReservoirCount; ++i) {
        const Reservoir& reservoir = Reservoirs[i];
        if (reservoir.SwitchedElement <= 0) continue;
        CircuitElement* element = FindCircuitElement(reservoir.SwitchedElement);
        if (!element) continue;
        element->Closed = reservoir.Pressure >= reservoir.SwitchOnPressure ? 1 : 0;
        if (reservoir.CutOffPressure > 0.0f && reservoir.Pressure >= reservoir.CutOffPressure) element->Closed = 0;
    }
}

// A supplied charging element charges the battery (section 1's charge
// current shows in the load); otherwise the battery carries the load.
void ChargeBatteries() {
    for (int s = 1; s <= SectionCount && s < static_cast<int>(LocoSections.size()); ++s) {
        LocoSection& section = LocoSections[s];
        if (CircuitElementById(section.ChargingElement).SupplyMark == 1) {
            double current = 0.0;
            if (section.BatteryCharge < section.BatteryCapacity)
                current = (section.BatteryCapacity - section.BatteryCharge) / 800.0;
            current = std::min(current, 40.0);
            section.BatteryCurrent = current;
            section.BatteryCharge = static_cast<float>(section.BatteryCharge + current * 8.0);
            if (s == 1) CircuitLoadCurrent = static_cast<float>(CircuitLoadCurrent + current);
        } else {
            section.BatteryCurrent = -CircuitLoadCurrent;
            // An empty battery stays empty rather than going into debt.
            if (section.BatteryCharge > 0.0f)
                section.BatteryCharge = std::max(section.BatteryCharge - CircuitLoadCurrent, 0.0f);
        }
    }
}

// An open valve fills its own reservoir from the supply (only while its
// gating switch, if any, is on); a closed one vents it.
void StepAirValves() {
    for (int32_t i = 1; i <= AirValveCount; ++i) {
        const AirValve& valve = AirValves[i];
        Reservoir* own = FindReservoir(AbsId(valve.ElementId));
        if (!own) continue;
        bool open = valve.ElementId > 0 ? valve.State == 1 : valve.State == 0;
        if (!open) {
            ReservoirVent(*own, ValveVentOrifice);
            continue;
        }
        if (valve.SupplyReservoir <= 0) continue;
        if (valve.GateSwitch > 0 && CabSwitchById(valve.GateSwitch).State != 1) continue;
        if (Reservoir* supply = FindReservoir(valve.SupplyReservoir))
            FlowBetweenReservoirs(*supply, *own, ValveFillOrifice);
    }
}

}  // namespace

void StepCircuits() {
    CircuitsIdle.store(0);
    VehicleStepCircuitLogic();
    ApplyDueFaults(false);
    ApplyMachineRoomDevices();
    SumLoadAndClearMarks();
    FeedFromCatenary();
    // The load sum cleared the marks, so a short to the return is marked again.
    ApplyDueFaults(true);
    FeedFromBatteries();
    if (CircuitElement* ret = FindCircuitElement(ReturnElementId)) {
        ret->Closed = 1;
        ret->ReturnMark = 2;
    }
    propagation::Begin();
    propagation::RunRounds();
    ApplyCoils();
    ApplyControlCharts();
    SetAirValveStates();
    ApplyPressureSwitches();
    ApplyMachineRoomDevices();
    ChargeBatteries();
    StepAirValves();
    HandlePanelItemClicks();
    CircuitsIdle.store(1);
    PerformPendingJump();
}

void PropagateLinks() { propagation::WalkLinks(); }

void PropagateJumpers() { propagation::WalkJumpers(); }

void ResetCircuitStep() {
    CircuitLoadCurrent = 0.0f;
    LoadSharingSections = 1;
}
