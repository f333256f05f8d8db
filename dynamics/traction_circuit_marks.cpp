#include "dynamics/traction_circuit_marks.h"

#include <unordered_map>

#include "shell/circuit_hooks.h"

namespace {

struct FixtureElement {
    uint8_t SupplyMark = 0;
    uint8_t ReturnMark = 0;
    int32_t Closed = -1;
};

std::unordered_map<int32_t, FixtureElement> FixtureElements;
int32_t BurntItems = 0;

}  // namespace

uint8_t ElementSupplyMark(int32_t elementId) {
    auto found = FixtureElements.find(elementId);
    return found == FixtureElements.end() ? 0 : found->second.SupplyMark;
}

uint8_t ElementReturnMark(int32_t elementId) {
    auto found = FixtureElements.find(elementId);
    return found == FixtureElements.end() ? 0 : found->second.ReturnMark;
}

void SetTractionContact(int32_t elementId, uint8_t closed) {
    FixtureElements[elementId].Closed = closed;
    SetCircuitElementClosed(elementId, closed);
}

void CountBurntItem() { ++BurntItems; }

int32_t BurntItemCount() { return BurntItems; }

void SetFixtureMarks(int32_t elementId, uint8_t supplyMark, uint8_t returnMark) {
    FixtureElement& element = FixtureElements[elementId];
    element.SupplyMark = supplyMark;
    element.ReturnMark = returnMark;
}

int32_t FixtureClosedFlag(int32_t elementId) {
    auto found = FixtureElements.find(elementId);
    return found == FixtureElements.end() ? -1 : found->second.Closed;
}

void ResetTractionCircuitMarks() {
    FixtureElements.clear();
    BurntItems = 0;
}
