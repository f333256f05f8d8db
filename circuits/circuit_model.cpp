/*
 * Fills and clears the shared circuit tables. Each add appends one record, and slot 0 stays as the
 * empty placeholder, so a table's count equals its newest slot. Where a table is looked up by id,
 * the add also records the id-to-slot mapping in its index. Lookups go through those indexes, with
 * the empty record or nullptr standing for an unknown id. The reset returns every table to its
 * placeholder alone, bumps the generation and reinstalls the closed-flag hook, which static
 * initialisation also sets.
 */
#include "circuits/circuit_model.h"

#include <string>

#include "state/circuit_hooks.h"
#include "state/variables.h"

namespace {

// Points the shared hook at SetElementClosed, so outside writes get its clamp and its skip of
// unknown ids.
void InstallClosedHook() { SetElementClosedHook = SetElementClosed; }

// Doors and repairs reach the closed flags through the shared state's hook; it is
// in place as soon as this unit is linked in.
const bool ClosedHookInstalled = (InstallClosedHook(), true);

}  // namespace

uint8_t CircuitElement::ChartAt(int position) const {
    // Position -2 lands at index 0 and 13 at index 15; position 5, for example, reads index 7.
    if (position < ChartFirstPosition || position > ChartLastPosition) return 0;
    return Chart[static_cast<std::size_t>(position - ChartFirstPosition)];
}

void CircuitElement::SetChart(int position, uint8_t closed) {
    if (position < ChartFirstPosition || position > ChartLastPosition) return;
    Chart[static_cast<std::size_t>(position - ChartFirstPosition)] = closed;
}

void AddCircuitElement(int32_t id, int32_t feedingId, uint8_t load, uint8_t closed, int32_t makeCoilId,
                       int32_t breakCoilId, uint8_t clickLevel, int32_t controlId) {
    // The count rises before the append, so with the placeholder at [0] it equals the new record's
    // slot: the first element gets slot 1.
    ++SchematicElementCount;
    CircuitElement& element = CircuitElements.emplace_back();
    element.Id = id;
    element.Load = load;
    element.Closed = closed > 1 ? 1 : closed;
    element.FeedingId = feedingId;
    element.MakeCoilId = makeCoilId;
    element.BreakCoilId = breakCoilId;
    element.ClickLevel = clickLevel;
    element.ControlId = controlId;
    CircuitElementIndex.Set(id, SchematicElementCount);
}

void AddSupplyAndReturnElements() {
    // Each is its own feeder, which makes it a root, and both start closed.
    AddCircuitElement(SupplyElementId, SupplyElementId, 0, 1, 0, 0, 0, 0);
    AddCircuitElement(ReturnElementId, ReturnElementId, 0, 1, 0, 0, 0, 0);
}

void AddCircuitLink(int32_t fromId, int32_t toId, uint8_t directional) {
    ++CircuitLinkCount;
    // The return mark may enter a link to the return only from the return's
    // side, so such a link is always directional.
    CircuitLinks.push_back({fromId, toId, static_cast<uint8_t>(toId == ReturnElementId ? 1 : directional)});
}

void AddRelay(int32_t elementId, int16_t x, int16_t y, int8_t on, int8_t panel, uint8_t kind, float scale) {
    ++RelayCount;
    Relay& relay = Relays.emplace_back();
    relay.ElementId = elementId;
    relay.X = x;
    relay.Y = y;
    // A positive handle value is stored as 1, zero or negative as 0, and every new breaker starts
    // armed.
    relay.On = on > 0 ? 1 : 0;
    relay.Armed = 1;
    relay.Panel = panel;
    relay.Kind = kind;
    relay.Scale = scale;
    RelayIndex.Set(elementId, RelayCount);
    // Only an element registered before its breaker gets the load of 100; one added later keeps
    // its own load.
    if (CircuitElement* element = FindCircuitElement(elementId)) element->Load = 100;
}

void AddWire(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t kind) {
    ++SchematicWireCount;
    SchematicWires.push_back({ownerId, 0, kind, page, x1, y1, x2, y2});
}

// Each numbered form fixes one wire kind: 0 open contact, 1 closed contact, 3 crossed box, 4 lamp,
// 5 box, 6 ring.
void AddWire0(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    AddWire(ownerId, page, x1, y1, x2, y2, WireOpenContact);
}
void AddWire1(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    AddWire(ownerId, page, x1, y1, x2, y2, WireClosedContact);
}
void AddWire3(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    AddWire(ownerId, page, x1, y1, x2, y2, WireBoxCrossed);
}
void AddWire4(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    AddWire(ownerId, page, x1, y1, x2, y2, WireLamp);
}
void AddWire5(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    AddWire(ownerId, page, x1, y1, x2, y2, WireBox);
}
void AddWire6(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    AddWire(ownerId, page, x1, y1, x2, y2, WireRing);
}

void AddTerminalPoint(int16_t x, int16_t y, int32_t elementId, int8_t view, int8_t radius) {
    ++TerminalPointCount;
    // The arguments come as view then radius but are stored in the record's order, radius before
    // view.
    TerminalPoints.push_back({x, y, elementId, radius, view});
}

bool AddPropagationRange(int16_t first, int16_t last) {
    // Slots 1 to 10 hold the ranges; an eleventh is refused, reported through the missing-file
    // list, and not stored.
    if (PropagationRangeCount >= MaxPropagationRanges) {
        AddMissingFile("Too many propagation ranges: slots " + std::to_string(first) + " to " + std::to_string(last) +
                       " are not walked again");
        return false;
    }
    ++PropagationRangeCount;
    FedElementRange[static_cast<std::size_t>(PropagationRangeCount)] = {first, last};
    return true;
}

// operator[] creates a zeroed record for a new coil, and growing the map does not move existing
// records, so the pointers the step keeps stay valid.
TimeRelay& TimeRelayOf(int32_t coilId) { return TimeRelays[coilId]; }

int32_t AddJumper(int32_t terminalA, int32_t terminalB, int8_t view) {
    // Jumper numbers run 1 to 30; a full table gives 0 and leaves the count alone.
    if (JumperCount >= MaxJumpers) return 0;
    ++JumperCount;
    Jumpers[static_cast<std::size_t>(JumperCount)] = {terminalA, terminalB, view};
    return JumperCount;
}

void RemoveNewestJumper() {
    if (JumperCount <= 0) return;
    // Only the newest slot is cleared, so older jumpers keep their numbers.
    Jumpers[static_cast<std::size_t>(JumperCount)] = {};
    --JumperCount;
}

// An unknown terminal number reads the empty record, whose element id is 0.
int32_t TerminalElementId(int32_t terminal) { return RecordOrEmpty(TerminalPoints, terminal).ElementId; }

const CircuitElement& CircuitElementById(int32_t id) {
    return ById(CircuitElements, CircuitElementIndex, id);
}

CircuitElement* FindCircuitElement(int32_t id) {
    return FindById(CircuitElements, CircuitElementIndex, id);
}

Relay* FindRelay(int32_t elementId) {
    return FindById(Relays, RelayIndex, elementId);
}

void SetElementClosed(int32_t id, uint8_t closed) {
    // An unknown id writes nothing, not even the empty record.
    if (CircuitElement* element = FindCircuitElement(id)) element->Closed = closed > 1 ? 1 : closed;
}

FlagSource SupplyMarkOf(int32_t elementId) {
    // The lambda keeps only the id and looks the element up on every read, so it follows the
    // current marks and reads 0 while the id is unregistered.
    return FlagSource([elementId] { return CircuitElementById(elementId).SupplyMark; });
}

FlagSource ReturnMarkOf(int32_t elementId) {
    return FlagSource([elementId] { return CircuitElementById(elementId).ReturnMark; });
}

void ResetCircuitModel() {
    // assign(1, ...) keeps the placeholder at [0], so counts and slots start again from 1.
    CircuitElements.assign(1, CircuitElement());
    SchematicElementCount = 0;
    CircuitElementIndex.Clear();
    CircuitLinks.assign(1, CircuitLink());
    CircuitLinkCount = 0;
    TimeRelays.clear();
    Relays.assign(1, Relay());
    RelayCount = 0;
    RelayIndex.Clear();
    SchematicWires.assign(1, SchematicWire());
    SchematicWireCount = 0;
    TerminalPoints.assign(1, TerminalPoint());
    TerminalPointCount = 0;
    Jumpers = {};
    JumperCount = 0;
    FedElementRange = {};
    PropagationRangeCount = 0;
    ++CircuitModelGeneration;
    // The hook is installed again here, so it points at SetElementClosed after every reset; the
    // cast keeps the static flag from being reported unused.
    InstallClosedHook();
    (void)ClosedHookInstalled;
}
