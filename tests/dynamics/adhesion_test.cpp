/*
 * Checks how the adhesion coefficient is derived from a base value. A dry rail, or a slippery-rail
 * trouble in its handled state 2, keeps the base. The active state 1 divides it by 2.83. Sanding
 * on either section replaces it with 0.4, even on a slippery rail. The brakes' hook must return
 * the same values, and after a full reset the base value passes through unchanged.
 */
#include "dynamics/adhesion.h"

#include <gtest/gtest.h>

#include "dynamics/brake_neighbours.h"
#include "tests/dynamics/helpers/traction_fixture.h"

namespace {

class AdhesionTest : public TractionTest {};

TEST_F(AdhesionTest, BaseSlipperyRailAndSanding) {
    AddSection(1, 0, 0, 0, 0, 0);
    AddSection(2, 0, 0, 0, 0, 0);
    ASSERT_EQ(Troubles[SlipperyRailTrouble].Name, "adhesion");
    struct Case {
        const char* name;
        int16_t trouble;
        uint8_t sanding1, sanding2;
        double expected;
    } cases[] = {
        {"dry rail", 0, 0, 0, 0.17},
        {"slippery rail", 1, 0, 0, 0.17 / 2.83},
        {"trouble handled", 2, 0, 0, 0.17},
        {"sanding", 0, 1, 0, 0.4},
        {"sanding on section 2", 0, 0, 1, 0.4},
        {"sanding on slippery rail", 1, 1, 0, 0.4},
    };
    for (const Case& c : cases) {
        Troubles[SlipperyRailTrouble].State = c.trouble;
        LocoSections[1].Sanding = c.sanding1;
        LocoSections[2].Sanding = c.sanding2;
        EXPECT_NEAR(CalcAdhesionCoef(0.17), c.expected, 1e-9) << c.name;
        // The wagons' slide test reads the same value through the brakes' hook.
        EXPECT_NEAR(AdhesionCoefOf(0.17), c.expected, 1e-9) << c.name;
    }
    // Worked value: with a base of 0.17 a slippery rail gives about 0.0601.
    EXPECT_NEAR(0.17 / 2.83, 0.0601, 1e-4);
}

TEST_F(AdhesionTest, WithoutTroubleTableTheBaseValueHolds) {
    ResetAllState();
    EXPECT_DOUBLE_EQ(CalcAdhesionCoef(0.25), 0.25);
}

}  // namespace
