#include "vehicles/shared/frame_readers.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "program/reset.h"
#include "state/registries.h"
#include "vehicles/shared/readers.h"

namespace {

// 600 ids share the kept readers' 256 places, so some meet in one place and
// take turns there.
constexpr int32_t IdCount = 600;

void RegisterAll(bool reversed, int salt) {
    for (int32_t k = 1; k <= IdCount; ++k) {
        const int32_t id = reversed ? IdCount + 1 - k : k;
        AddCircuitElement(id, 0, 0, static_cast<uint8_t>((id + salt) % 2), 0, 0, 0, 0);
        CircuitElement& element = CircuitElements.back();
        element.SupplyMark = static_cast<uint8_t>((id + salt) % 3);
        element.ReturnMark = static_cast<uint8_t>((id * 7 + salt) % 3);
        RegisterCabSwitch(id, 0, 0, static_cast<int8_t>((id + salt) % 2), 0, 0, 1.0, 1);
        AddReservoir(id, 1.0f, static_cast<float>(id + salt) / 8.0f);
        if (id <= 100) AddCabControl(id, static_cast<int8_t>((id + salt) % 4), 0, 3, 0, 0, 0, 1.0f);
    }
}

// Each kept read against a fresh lookup, twice over, so the second pass
// reads through the slots the first one kept.
void ExpectFreshReads(const char* stage) {
    for (int pass = 0; pass < 2; ++pass)
        for (int32_t id : {0, 100000, -5}) EXPECT_EQ(kept::SupplyOf(id), 0) << stage << " unregistered " << id;
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t id = 1; id <= IdCount; ++id) {
            ASSERT_EQ(kept::SupplyOf(id), readers::SupplyOf(id)) << stage << " supply of " << id;
            ASSERT_EQ(kept::ReturnOf(id), readers::ReturnOf(id)) << stage << " return of " << id;
            ASSERT_EQ(kept::IsClosed(id), readers::IsClosed(id)) << stage << " closed " << id;
            ASSERT_EQ(kept::StateOf(id), readers::StateOf(id)) << stage << " switch " << id;
            ASSERT_EQ(kept::PressureOf(id), readers::PressureOf(id)) << stage << " reservoir " << id;
            ASSERT_EQ(kept::PositionOf(id), readers::PositionOf(id)) << stage << " control " << id;
        }
    }
}

// The drawing keeps the slots of the ids it reads from frame to frame:
// after every change of the tables it must still read what a fresh lookup
// reads, never a record the id has left.
TEST(FrameReaders, ReadWhatAFreshLookupReadsAfterEveryChangeOfTheTables) {
    ResetAllState();
    RegisterAll(false, 0);
    ExpectFreshReads("registered");

    ResetAllState();
    ExpectFreshReads("cleared");
    RegisterAll(true, 1);  // every id in another slot, every value changed
    ExpectFreshReads("registered again in reverse");

    // A later registration of an id wins.
    AddCircuitElement(7, 0, 0, 1, 0, 0, 0, 0);
    CircuitElements.back().SupplyMark = 2;
    AddReservoir(7, 1.0f, 99.0f);
    ExpectFreshReads("one id registered anew");
    EXPECT_EQ(kept::SupplyOf(7), 2);
    EXPECT_EQ(kept::PressureOf(7), 99.0f);

    // A record written in place is read anew.
    CircuitElements[static_cast<std::size_t>(CircuitElementIndex.Slot(9))].SupplyMark = 1;
    EXPECT_EQ(kept::SupplyOf(9), 1);
    ResetAllState();
}

}  // namespace
