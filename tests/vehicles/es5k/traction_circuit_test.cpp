// The 2ES5K's traction and braking circuits worked through the real circuit
// step, from the desk as the driver sets it: which of the traction relay
// 120101 and the braking switch coil 702101 the controller energises, and
// whether the line contactors hold when the controller goes over into
// regeneration through the notch of -4.
#include <gtest/gtest.h>

#include "circuits/circuit_step.h"
#include "state/process_state.h"
#include "tests/vehicles/es5k/es5k_fixture.h"
#include "vehicles/es5k/logic.h"

namespace {

class Es5kTractionCircuit : public Es5kTest {
protected:
    void SetUp() override {
        Es5kTest::SetUp();
        for (int32_t s = 1; s <= SectionCount; ++s)
            LocoSections[static_cast<std::size_t>(s)].BatteryCharge = LocoSections[static_cast<std::size_t>(s)].BatteryCapacity;
        // Signalling, display, control circuits, safety device, auxiliary
        // machines, both fans, compressors, pantograph 1 and the main
        // switches' switch.
        for (int32_t id : {195412, 192017, 19208, 1505, 195612, 192012, 192014, 192015, 19205, 19201})
            Control(id).Position = 1;
        // The main reservoir's pressure switch read and the circuits
        // propagated until the pantograph and protection relays have picked
        // up, so that the main switches' holding coils carry current when
        // they are closed.
        es5k_StepSlow();
        for (int step = 0; step < 5; ++step) StepCircuits();
        Es5kMainSwitch1 = Es5kMainSwitch2 = 1;
        Es5kReverser = 1;
        // The line contactors closed, as the button K leaves them, once
        // their holding coils carry current behind the main switches.
        es5k_StepCircuitLogic();
        StepCircuits();
        for (int32_t k = 1; k <= WheelsetCount; ++k) Wheelsets[static_cast<std::size_t>(k)].MotorElement = 1;
    }

    // Ten times a second the logic and the circuits, once a second the slow
    // step, as the simulation thread runs them.
    static void RunSeconds(double seconds) {
        for (int step = 0; step < static_cast<int>(seconds * 10.0 + 0.5); ++step) {
            es5k_StepCircuitLogic();
            StepCircuits();
            if (++Tenths % 10 == 0) es5k_StepSlow();
        }
    }
    static int MotorsConnected() {
        int connected = 0;
        for (int32_t k = 1; k <= WheelsetCount; ++k) connected += Wheelsets[static_cast<std::size_t>(k)].MotorElement;
        return connected;
    }
    static inline int Tenths = 0;
};

// No other supply reaches the traction wire 316 or the node 15441 behind
// the traction relay: on the braking side both stay dead, so the relay
// leaves the braking switch's feed closed.
TEST_F(Es5kTractionCircuit, TheControllerEnergisesEitherTheTractionRelayOrTheBrakingSwitch) {
    struct Case {
        const char* name;
        float position;
        uint8_t traction, braking;
    };
    for (const Case& c : {Case{"braking side", -20.0f, 0, 1}, Case{"notch of -4", -4.0f, 0, 1},
                          Case{"zero", 0.0f, 0, 0}, Case{"traction side", 20.0f, 1, 0}}) {
        Es5kControllerPosition = c.position;
        RunSeconds(3.0);
        EXPECT_EQ(CircuitElementById(316).SupplyMark, c.traction) << c.name;
        EXPECT_EQ(CircuitElementById(120101).ReturnMark, c.traction) << c.name;
        EXPECT_EQ(CircuitElementById(702101).ReturnMark, c.braking) << c.name;
    }
}

TEST_F(Es5kTractionCircuit, LineContactorsHoldIntoRegenerationThroughTheNotchOfMinusFour) {
    Es5kControllerPosition = -4.0f;
    RunSeconds(3.0);
    EXPECT_EQ(Bogies[1].ElectricBrake, 1);
    EXPECT_EQ(Bogies[2].ElectricBrake, 1);
    Es5kControllerPosition = -20.0f;
    RunSeconds(3.0);
    // The braking relay feeds 15441 over the bogies' braking switches; its
    // release relay stays dead while the locomotive's brake is off.
    EXPECT_EQ(CircuitElementById(120201).ReturnMark, 1);
    EXPECT_EQ(CircuitElementById(124001).ReturnMark, 0);
    EXPECT_EQ(CircuitElementById(121501).ReturnMark, 1);
    EXPECT_EQ(CircuitElementById(134101).ReturnMark, 1);
    EXPECT_EQ(MotorsConnected(), WheelsetCount);
    // Straight from 0 to -20 the holding relay never picks up: the
    // contactors drop.
    Es5kControllerPosition = 0.0f;
    RunSeconds(1.0);
    Es5kControllerPosition = -20.0f;
    RunSeconds(3.0);
    EXPECT_EQ(CircuitElementById(134101).ReturnMark, 0);
    EXPECT_EQ(Wheelsets[1].MotorElement, 0);
}

}  // namespace
