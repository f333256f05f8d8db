// The M62's transmission: the notch table, the fuel rate, the generator
// voltage's creep, the motors' currents, flux and force from standstill,
// and the field weakening's stages.
#include <gtest/gtest.h>

#include <cmath>

#include "state/process_state.h"
#include "tests/vehicles/m62/m62_fixture.h"

namespace {

// Single floats, compared within 1e-3 relative.
void ExpectNear(double actual, double expected, const char* what, const char* name) {
    // The tolerance is 1e-3 of the expected value, with a floor of 1e-6 so that an expected 0
    // still gets a band; an expected 3635 A allows ±3.635 A.
    EXPECT_NEAR(actual, expected, std::max(1e-6, std::fabs(expected) * 1e-3)) << what << ": " << name;
}

// Every test starts at a standstill with the front bogie's Direction at 1, so the motors pull
// forward unless a test reverses it.
class M62Transmission : public M62Test {
protected:
    void SetUp() override {
        M62Test::SetUp();
        TrainSpeedAbsKmh = 0.0;
        Front().Direction = 1;
    }
    // The six motors carrying a total current.
    static void MotorCurrents(float total) {
        for (int32_t k = 1; k <= 6; ++k) Wheelsets[static_cast<std::size_t>(k)].ArmatureCurrent = total / 6.0f;
    }
    // The section's EnergyLastStep is scaled by 3600 so it can be compared with the table's kg/h
    // column.
    static float FuelKgPerHour() { return Section().EnergyLastStep * 3600.0f; }
};

TEST_F(M62Transmission, NotchTableAndFuelRate) {
    struct Case {
        const char* Name;
        float Notch, Diesel;
        int8_t Traction, Safety;
        float Power, Current, Voltage, Rpm, Fuel;  // kW, A, V, 1/min, kg/h
    };
    // A diesel at 0.2 already gets the notch's limits. With the traction or safety switch off the
    // limits drop to zero, but the notch's rpm and fuel rate are kept.
    const Case cases[] = {
        {"notch 8", 8, 1, 1, 1, 721, 3635, 371, 575, 213.49f},
        {"notch 15", 15, 1, 1, 1, 1232, 6015, 567, 750, 330.70f},
        {"notch 0: no limits, idle speed", 0, 1, 1, 1, 0, 0, 0, 400, 79.54f},
        {"diesel stopped: nothing", 8, 0, 1, 1, 0, 0, 0, 0, 0},
        {"first start stage: the notch's limits already", 8, 0.2f, 1, 1, 721, 3635, 371, 575, 213.49f},
        {"traction switch off: no limits, the notch's speed", 8, 1, 0, 1, 0, 0, 0, 575, 213.49f},
        {"safety device off", 15, 1, 1, 0, 0, 0, 0, 750, 330.70f},
    };
    for (const Case& c : cases) {
        Notch() = c.Notch;
        M62DieselState = c.Diesel;
        SetControl(m62::TractionSwitch, c.Traction);
        SetControl(m62::SafetyDevice, c.Safety);
        // The supply voltage is preset to 100 V so the check below can see the step clear it
        // whenever no power limit is set.
        Front().SupplyVoltage = 100.0f;
        m62_StepTransmission();
        ExpectNear(M62PowerLimit, c.Power, "power limit", c.Name);
        ExpectNear(M62CurrentLimit, c.Current, "current limit", c.Name);
        ExpectNear(M62VoltageLimit, c.Voltage, "voltage limit", c.Name);
        ExpectNear(M62DieselRpm, c.Rpm, "rpm", c.Name);
        ExpectNear(FuelKgPerHour(), c.Fuel, "fuel", c.Name);
        if (c.Power == 0) {
            EXPECT_EQ(Front().SupplyVoltage, 0.0f) << c.Name;
        }
    }
}

TEST_F(M62Transmission, VoltageStepIsTheSmallerDeficitOver40AtMost10) {
    struct Case {
        const char* Name;
        float Power, Current, Expected;
    };
    // Each row pairs a power deficit with a current deficit. The expected move is the smaller one
    // over 40, capped at 10: 200/40 = 5 and 120/40 = 3, while 800 against 2000 would give 20 and
    // so stops at 10. Equal deficits give no move.
    const Case cases[] = {
        {"power deficit smaller", 200, 1000, 5.0f},
        {"limited to 10 V", 800, 2000, 10.0f},
        {"equal deficits: no move", 400, 400, 0.0f},
        {"current deficit smaller", 1000, 120, 3.0f},
        {"no deficit", 0, 50, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(m62_VoltageStep(c.Power, c.Current), c.Expected) << c.Name;
}

TEST_F(M62Transmission, FromStandstillAtNotch15) {
    RunningWithTraction();
    Notch() = 15;
    struct Expected {
        float Voltage, Flux, Current, Force;  // V, V per km/h, A, kN
    };
    // The voltage climbs by the 10 V cap each step. Flux is still 0 in step 1, so the first
    // current gives no force.
    const Expected steps[] = {
        {10, 0, 15.823f, 0},
        {20, 0.60459f, 46.677f, 0.10159f},
        {30, 1.7424f, 91.812f, 0.57592f},
    };
    const char* names[] = {"step 1", "step 2", "step 3"};
    for (int k = 0; k < 3; ++k) {
        m62_StepTransmission();
        ExpectNear(Front().SupplyVoltage, steps[k].Voltage, "voltage", names[k]);
        for (int32_t w = 1; w <= 6; ++w) {
            const Wheelset& wheelset = Wheelsets[static_cast<std::size_t>(w)];
            ExpectNear(wheelset.Flux, steps[k].Flux, "flux", names[k]);
            ExpectNear(wheelset.ArmatureCurrent, steps[k].Current, "current", names[k]);
            ExpectNear(wheelset.TractionForce, steps[k].Force, "force", names[k]);
            // FieldStep stays 1.0, so each field current matches its armature current.
            ExpectNear(wheelset.FieldCurrent, steps[k].Current, "field current at full field", names[k]);
        }
    }
    EXPECT_FLOAT_EQ(Section().FieldStep, 1.0f);
    // The summed current the next step sees.
    m62_StepTransmission();
    ExpectNear(M62MotorCurrent, 6 * 91.812f, "summed current", "step 4");
}

TEST_F(M62Transmission, ReversedForceAndNoCurrentAgainstTheBackEmf) {
    RunningWithTraction();
    Notch() = 15;
    // With Direction at -1 the same notch gives a negative traction force.
    Front().Direction = -1;
    for (int k = 0; k < 3; ++k) m62_StepTransmission();
    EXPECT_LT(Wheelsets[1].TractionForce, 0.0f);

    // At speed with a strong field and no voltage the back-EMF drives no
    // current back: the current falls to 0 and never turns negative.
    Notch() = 0;
    // Notch 0, no supply voltage, 100 km/h and a 500 A field make back-EMF the only thing that
    // could drive current.
    Front().SupplyVoltage = 0.0f;
    for (int32_t w = 1; w <= 6; ++w) {
        Wheelsets[static_cast<std::size_t>(w)].WheelSpeedKmh = 100.0f;
        Wheelsets[static_cast<std::size_t>(w)].FieldCurrent = 500.0f;
    }
    // Two hundred steps are run, each checking all six currents; the ASSERT stops the test at the
    // first negative one.
    for (int k = 0; k < 200; ++k) {
        m62_StepTransmission();
        for (int32_t w = 1; w <= 6; ++w) ASSERT_GE(Wheelsets[static_cast<std::size_t>(w)].ArmatureCurrent, 0.0f);
    }
    EXPECT_LT(Wheelsets[1].ArmatureCurrent, 1.0f);
}

TEST_F(M62Transmission, FieldWeakeningStages) {
    struct Case {
        const char* Name;
        float Notch;
        int8_t Switch;
        float Voltage, Current, Beta, Expected;
    };
    // The ratio that decides a stage is current over voltage. At 1000/400 = 2.5 the field weakens,
    // 1.0 to 0.6 to 0.36; at 2000/400 = 5 it holds at 0.6; at 2200/200 = 11 it strengthens; at
    // 2000/200 = 10 it holds.
    const Case cases[] = {
        {"low current weakens one stage", 8, 1, 400, 1000, 1.0f, 0.6f},
        {"and the next stage in the next step", 8, 1, 400, 1000, 0.6f, 0.36f},
        {"ratio between 4.7 and 5.6 stops at the first stage", 8, 1, 400, 2000, 0.6f, 0.6f},
        {"high current strengthens one stage", 8, 1, 200, 2200, 0.36f, 0.6f},
        {"and back to full field", 8, 1, 200, 2200, 0.6f, 1.0f},
        {"ratio between 9.8 and 10.5 leaves the first stage", 8, 1, 200, 2000, 0.6f, 0.6f},
        {"never below notch 4", 3, 1, 400, 1000, 1.0f, 1.0f},
        {"notch 4 already weakens", 4, 1, 400, 1000, 1.0f, 0.6f},
        {"switch off: full field", 8, 0, 400, 1000, 0.36f, 1.0f},
        {"below notch 4 the field is restored", 2, 1, 400, 1000, 0.36f, 1.0f},
        {"voltage of 100 V or less: held", 8, 1, 100, 200, 1.0f, 1.0f},
        {"current of 100 A or less: held", 8, 1, 400, 100, 0.6f, 0.6f},
    };
    RunningWithTraction();
    // Each case sets its own notch, switch, voltage, currents and FieldStep before stepping, so a
    // row does not depend on the one before it.
    for (const Case& c : cases) {
        Notch() = c.Notch;
        SetControl(m62::FieldWeakeningSwitch, c.Switch);
        Front().SupplyVoltage = c.Voltage;
        MotorCurrents(c.Current);
        Section().FieldStep = c.Beta;
        m62_StepTransmission();
        EXPECT_FLOAT_EQ(Section().FieldStep, c.Expected) << c.Name;
    }
}

}  // namespace
