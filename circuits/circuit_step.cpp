#include "circuits/circuit_step.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "circuits/breakers.h"
#include "circuits/circuit_model.h"
#include "circuits/on_track.h"
#include "circuits/propagation.h"
#include "circuits/slot_cache.h"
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

// The ids the step reaches ten times a second, kept with their slots: none of
// them is looked up again until it or its table changes.
CachedSlot SupplySlot;
CachedSlot ReturnSlot;
std::vector<CachedSlot> FaultElementSlots;
std::vector<CachedSlot> FaultReservoirSlots;
std::vector<CachedSlot> DeviceSlots;
std::vector<CachedSlot> BatterySlots;
std::vector<CachedSlot> ChargingSlots;
std::vector<CachedSlot> SwitchedSlots;
struct ValveSlots {
    CachedSlot Element;
    CachedSlot Own;
    CachedSlot Supply;
    CachedSlot Gate;
};
std::vector<ValveSlots> AirValveSlots;

// A contact that follows a coil, in the order the coils act: by element
// slot, the make coil before the break coil.
struct CoilContact {
    int32_t Slot = 0;
    int32_t CoilSlot = 0;
    TimeRelay* Relay = nullptr;  // the coil's delay relay, none when no builder set one
    CachedSlot Holding;          // the relay's holding element
    uint8_t ClosedWhenEnergised = 0;
};

struct ChartContact {
    int32_t Slot = 0;
    int32_t ControlId = 0;
    CachedSlot Control;
};

// The coil and chart contacts of the element table; gathered again when
// elements are registered, their ids change or a delay relay is added.
struct Contacts {
    uint64_t TablesVersion = 0;
    std::size_t TimeRelayCount = 0;
    std::vector<CoilContact> Coils;
    std::vector<ChartContact> Charts;
};
Contacts Kept;

int32_t ElementSlot(CachedSlot& slot, int32_t id) { return slot.Of(CircuitElementIndex, id); }

CircuitElement* ElementAt(int32_t slot) { return RecordAt(CircuitElements, slot); }

// An element written between the clearing of the marks and the propagation,
// which takes it again.
CircuitElement* FedElementAt(int32_t slot) {
    CircuitElement* element = ElementAt(slot);
    if (element) propagation::Written(slot);
    return element;
}

const CircuitElement& ElementOrEmpty(int32_t slot) { return RecordOrEmpty(CircuitElements, slot); }

// After the propagation, which has resolved the element table for this step.
void GatherContacts() {
    if (Kept.TablesVersion == propagation::TablesVersion() && Kept.TimeRelayCount == TimeRelays.size()) return;
    Kept.TablesVersion = propagation::TablesVersion();
    Kept.TimeRelayCount = TimeRelays.size();
    int32_t count = std::min<int32_t>(SchematicElementCount, static_cast<int32_t>(CircuitElements.size()) - 1);
    Kept.Coils.clear();
    Kept.Charts.clear();
    auto addCoil = [](int32_t slot, int32_t coilId, uint8_t closedWhenEnergised) {
        if (coilId <= 0) return;
        int32_t coilSlot = CircuitElementIndex.Slot(coilId);
        if (coilSlot == 0) return;
        auto relay = TimeRelays.find(coilId);
        CoilContact& contact = Kept.Coils.emplace_back();
        contact.Slot = slot;
        contact.CoilSlot = coilSlot;
        contact.Relay = relay == TimeRelays.end() ? nullptr : &relay->second;
        contact.ClosedWhenEnergised = closedWhenEnergised;
    };
    for (int32_t slot = 1; slot <= count; ++slot) {
        const CircuitElement& element = CircuitElements[slot];
        addCoil(slot, element.MakeCoilId, 1);
        // After the make coil, so the break coil wins when both act.
        addCoil(slot, element.BreakCoilId, 0);
        if (element.ControlId > 0) {
            ChartContact& contact = Kept.Charts.emplace_back();
            contact.Slot = slot;
            contact.ControlId = element.ControlId;
        }
    }
}

void Supply(CircuitElement& element) {
    element.SupplyMark = 1;
    element.ReturnMark = 1;
    element.Closed = 1;
}

// Faults whose delay has run out. The contact faults write only registered
// elements: an unknown id must not mark the empty record, which every
// unregistered feeder, coil and link end reads.
void ApplyDueFaults(bool returnFaultsOnly) {
    std::size_t number = 0;
    ForEachLocTrouble([returnFaultsOnly, &number](LocTrouble& fault) {
        ++number;
        if (fault.Delay > 0) return;
        if (returnFaultsOnly && fault.FaultKind != FaultContactReturn) return;
        if (fault.FaultKind == FaultAirLeak) {
            CachedSlot& slot = CachedSlotsFor(FaultReservoirSlots, static_cast<int64_t>(number))[number];
            if (Reservoir* reservoir = RecordAt(Reservoirs, slot.Of(ReservoirIndex, fault.ElementId)))
                ReservoirVent(*reservoir, LeakOrifice);
            return;
        }
        CachedSlot& slot = CachedSlotsFor(FaultElementSlots, static_cast<int64_t>(number))[number];
        CircuitElement* element = FedElementAt(ElementSlot(slot, fault.ElementId));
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
    std::vector<CachedSlot>& slots = CachedSlotsFor(DeviceSlots, MachineRoomDeviceCount);
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
        const MachineRoomDevice& device = MachineRoomDevices[i];
        // A device at position 0 or free leaves its element alone: no lookup.
        if (device.Position != 1 && device.Position != 2) continue;
        CircuitElement* element = ElementAt(ElementSlot(slots[i], device.ElementId));
        if (!element) continue;
        if (device.Position == 1)
            element->Closed = device.Inverted ? 0 : 1;
        else if (device.Position == 2)
            element->Closed = device.Inverted ? 1 : 0;
    }
}

void SumLoadAndClearMarks() {
    double sum = propagation::ClearMarks();
    if (LoadSharingSections > 0) sum /= LoadSharingSections;
    CircuitLoadCurrent = static_cast<float>(std::min<double>(sum, MaxCircuitLoadCurrent));
}

void FeedFromCatenary() {
    bool troubleOn = TroubleState(NoCatenaryTrouble) != 0;
    if (CatenaryElectrified() && CatenaryVoltage > 1.0 && !troubleOn) {
        if (CircuitElement* supply = FedElementAt(ElementSlot(SupplySlot, SupplyElementId))) Supply(*supply);
    }
}

int SectionsToStep() { return std::min<int>(SectionCount, static_cast<int>(LocoSections.size()) - 1); }

// A battery's voltage follows its charge and sags by the discharge current;
// above 24 V it feeds its element.
void FeedFromBatteries() {
    std::vector<CachedSlot>& slots = CachedSlotsFor(BatterySlots, SectionsToStep());
    for (int s = 1; s <= SectionsToStep(); ++s) {
        LocoSection& section = LocoSections[s];
        double voltage =
            section.BatteryCapacity > 0.0f ? 56.0 * section.BatteryCharge / section.BatteryCapacity : 0.0;
        if (section.BatteryCurrent < 0.0) voltage += section.BatteryCurrent / 5.0;
        section.BatteryVoltage = voltage;
        if (voltage > BatterySupplyVoltage) {
            if (CircuitElement* battery = FedElementAt(ElementSlot(slots[s], section.BatteryElement)))
                Supply(*battery);
        }
    }
}

void HoldTheReturn() {
    if (CircuitElement* ret = FedElementAt(ElementSlot(ReturnSlot, ReturnElementId))) {
        ret->Closed = 1;
        ret->ReturnMark = 2;
    }
}

void ClickRelay(const CircuitElement& element) {
    if (element.ClickLevel > 0 && element.Silent == 0) PlayRelayClick(element.ClickLevel / 10.0);
}

// The contact follows its coil, holding its energised state for the relay's
// delay after the coil drops, and dropping at once when the holding element
// loses supply.
void FollowCoil(CoilContact& contact) {
    CircuitElement& element = CircuitElements[contact.Slot];
    const CircuitElement& coil = CircuitElements[contact.CoilSlot];
    TimeRelay* relay = contact.Relay;
    bool holdLost = relay && relay->HoldingId > 0 &&
                    ElementOrEmpty(ElementSlot(contact.Holding, relay->HoldingId)).SupplyMark == 0;
    uint8_t energisedState = contact.ClosedWhenEnergised;
    uint8_t restState = 1 - contact.ClosedWhenEnergised;
    if (coil.ReturnMark >= 1) {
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
    if (!relay || relay->Countdown == 0) {
        if (element.Closed == energisedState) ClickRelay(element);
        element.Closed = restState;
    }
}

void ApplyCoils() {
    for (CoilContact& contact : Kept.Coils) FollowCoil(contact);
}

void ApplyControlCharts() {
    for (ChartContact& contact : Kept.Charts) {
        const CabControl* control = RecordAt(CabControls, contact.Control.Of(CabControlIndex, contact.ControlId));
        if (!control) continue;
        CircuitElement& element = CircuitElements[contact.Slot];
        element.Closed = element.ChartAt(control->Position) == 1 ? 1 : 0;
    }
}

int32_t AbsId(int32_t id) { return id == INT32_MIN ? 0 : std::abs(id); }

std::vector<ValveSlots>& ValveSlotsForAll() {
    if (AirValveCount >= static_cast<int32_t>(AirValveSlots.size()))
        AirValveSlots.resize(static_cast<std::size_t>(AirValveCount) + 1);
    return AirValveSlots;
}

void SetAirValveStates() {
    std::vector<ValveSlots>& slots = ValveSlotsForAll();
    for (int32_t i = 1; i <= AirValveCount; ++i) {
        AirValve& valve = AirValves[i];
        bool energised = ElementOrEmpty(ElementSlot(slots[i].Element, AbsId(valve.ElementId))).ReturnMark >= 1;
        valve.State = energised || valve.ManualFlag > 0 ? 1 : 0;
    }
}

void ApplyPressureSwitches() {
    std::vector<CachedSlot>& slots = CachedSlotsFor(SwitchedSlots, ReservoirCount);
    for (int32_t i = 1; i <= ReservoirCount; ++i) {
        const Reservoir& reservoir = Reservoirs[i];
        if (reservoir.SwitchedElement <= 0) continue;
        CircuitElement* element = ElementAt(ElementSlot(slots[i], reservoir.SwitchedElement));
        if (!element) continue;
        element->Closed = reservoir.Pressure >= reservoir.SwitchOnPressure ? 1 : 0;
        if (reservoir.CutOffPressure > 0.0f && reservoir.Pressure >= reservoir.CutOffPressure) element->Closed = 0;
    }
}

// A supplied charging element charges the battery (section 1's charge
// current shows in the load); otherwise the battery carries the load.
void ChargeBatteries() {
    std::vector<CachedSlot>& slots = CachedSlotsFor(ChargingSlots, SectionsToStep());
    for (int s = 1; s <= SectionsToStep(); ++s) {
        LocoSection& section = LocoSections[s];
        if (ElementOrEmpty(ElementSlot(slots[s], section.ChargingElement)).SupplyMark == 1) {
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
    std::vector<ValveSlots>& all = ValveSlotsForAll();
    for (int32_t i = 1; i <= AirValveCount; ++i) {
        const AirValve& valve = AirValves[i];
        ValveSlots& slots = all[static_cast<std::size_t>(i)];
        Reservoir* own = RecordAt(Reservoirs, slots.Own.Of(ReservoirIndex, AbsId(valve.ElementId)));
        if (!own) continue;
        bool open = valve.ElementId > 0 ? valve.State == 1 : valve.State == 0;
        if (!open) {
            ReservoirVent(*own, ValveVentOrifice);
            continue;
        }
        if (valve.SupplyReservoir <= 0) continue;
        if (valve.GateSwitch > 0 &&
            RecordOrEmpty(CabSwitches, slots.Gate.Of(CabSwitchIndex, valve.GateSwitch)).State != 1)
            continue;
        if (Reservoir* supply = RecordAt(Reservoirs, slots.Supply.Of(ReservoirIndex, valve.SupplyReservoir)))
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
    HoldTheReturn();
    if (propagation::Watcher) propagation::Watcher(propagation::Moment::Before);
    propagation::Begin();
    propagation::RunRounds();
    if (propagation::Watcher) propagation::Watcher(propagation::Moment::After);
    GatherContacts();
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
