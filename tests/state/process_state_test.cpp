#include "state/process_state.h"

#include <gtest/gtest.h>

#include "program/reset.h"
#include "state/variables.h"

namespace {

// The cab drawings of every vehicle keep their smoothed values in one store,
// whichever of its two names a vehicle's code uses; a value jumps to its target at a slow
// frame rate and otherwise moves (target - value) * rate / TicksPerSecond.
TEST(CabDrawnValues, OneStoreSmoothedTheDrawingsWay) {
    ResetAllState();
    EXPECT_EQ(&CabAnimValues, &CabDrawnValues);
    CabAnimValues[5] = 3.0;
    EXPECT_EQ(CabDrawnValues[5], 3.0);
    CabLampLevel = 12.0;  // the vehicle's fast step sets the lamp's level in slot 0
    EXPECT_EQ(CabAnimValues[0], 12.0);

    struct Case {
        const char* Name;
        double Value, Target, Rate, Want;
    } cases[] = {
        {"a slow frame rate jumps to the target", 0.0, 30.0, 26.0, 30.0},
        {"rate 25 still moves a share", 0.0, 40.0, 25.0, 25.0},
        {"a share of the way", 10.0, 20.0, 4.0, 11.0},
        {"downwards too", 20.0, 10.0, 4.0, 19.0},
        {"at the target it stays", 7.0, 7.0, 4.0, 7.0},
    };
    for (const Case& c : cases) {
        double value = c.Value;
        SmoothCabValue(value, c.Target, c.Rate);
        EXPECT_DOUBLE_EQ(value, c.Want) << c.Name;
    }
    ResetAllState();
    EXPECT_EQ(CabDrawnValues[5], 0.0);
    EXPECT_EQ(CabLampLevel, 0.0);
    EXPECT_EQ(LocoEquipmentVariant, 0);
}

}  // namespace
