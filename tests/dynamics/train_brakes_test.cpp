/*
 * Checks how the brake model lumps a train's wagons into groups, sizes each group's air equipment,
 * links the locomotive pipe to the train through the end cocks, and reacts to troubles. It then
 * runs whole service applications and releases. TrainBrakesTest builds a train by setting shared
 * globals and calling BuildWagonGroups. ScriptedTrain adds a locomotive section with main and
 * equalising reservoirs and steps the driver's valve and the train together at 10 Hz. Its SetUp
 * builds no groups, so each of its tests calls MakeTrain before stepping. Groups are read from
 * WagonGroups at indices 1 to WagonGroupCount.
 */
#include "dynamics/train_brakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/distributors.h"
#include "dynamics/reservoirs.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/variables.h"
#include "tests/dynamics/helpers/brake_fixture.h"

namespace {

class TrainBrakesTest : public BrakeTest {
protected:
    // Sets the globals the grouping reads, then rebuilds the groups. The wagon mass of 60 is what
    // makes a group's BrakeRating come out as 0.33 × 60 × n in GroupsScaleOneWagonsEquipment.
    static void MakeTrain(int wagons, bool freight) {
        WagonsAmount = wagons;
        Freight = freight ? 1 : 0;
        WagonMass = 60;
        WagonsCoupled = 1;
        BuildWagonGroups();
    }

    // Groups are 1-based, so index 0 is skipped. An empty train gives an empty vector.
    static std::vector<int> GroupSizes() {
        std::vector<int> sizes;
        for (int32_t i = 1; i <= WagonGroupCount; ++i) sizes.push_back(WagonGroups[i].WagonCount);
        return sizes;
    }
};

// A locomotive with a charged section, a main reservoir kept up by its
// compressors and an equalising reservoir, driving a train through its
// valve and the whole-train step, as a vehicle's pneumatic step does.
class ScriptedTrain : public TrainBrakesTest {
protected:
    static constexpr int32_t MainId = 902;
    static constexpr int32_t EqualisingId = 9091;
    static constexpr int32_t RearCockId = 9712;

    // Gives section 1 a main reservoir of 1800 at 9 atm and an equalising reservoir of 20 at 5
    // atm. It also opens the rear cock so the train's pipe is joined to the locomotive's.
    void SetUp() override {
        TrainBrakesTest::SetUp();
        AddSection(1, 0, 0, 0, 0, 0);
        AddReservoir(MainId, 1800.0f, 9.0f);
        AddReservoir(EqualisingId, 20.0f, 5.0f);
        RearEndCockId = RearCockId;
        SetSwitch(RearCockId, 1);
    }

    // One 10 Hz step with the train valve in this position.
    static void Step(uint8_t position) {
        FindReservoir(MainId)->Pressure = 9.0f;  // the compressors keep up
        // The train step gets the rear cock's current switch state, so closing that switch in a
        // test cuts the train off from the locomotive.
        StepDriverBrakeValve(position, 1, 1, EptCommand, LocoSections[1].Brakes.BrakePipe, *FindReservoir(MainId),
                             *FindReservoir(EqualisingId));
        StepTrainBrakes(static_cast<uint8_t>(StubSwitchState(RearEndCockId)));
    }

    // Each vector is indexed by group number minus one; FirstRise holds -1 for a group whose
    // cylinder never rose.
    struct Application {
        std::vector<float> PipeBefore;
        std::vector<float> CylinderBefore;
        std::vector<int> FirstRise;  // step at which each group's cylinder began to rise
    };

    // Settles the train for 30 s in running position, then applies a
    // service reduction of about 0.4 atm and holds it in lap.
    static Application ServiceApplication() {
        // 300 steps at 10 Hz are the 30 s of settling.
        for (int i = 0; i < 300; ++i) Step(ValveTrain);
        Application a;
        for (int32_t g = 1; g <= WagonGroupCount; ++g) {
            a.PipeBefore.push_back(WagonGroups[g].BrakePipe.Pressure);
            a.CylinderBefore.push_back(WagonGroups[g].BrakeCylinder.Pressure);
        }
        a.FirstRise.assign(static_cast<std::size_t>(WagonGroupCount), -1);
        for (int step = 0; step < 400; ++step) {
            // 15 steps (1.5 s) in service make the reduction, and the remaining 385 steps hold it
            // in lap with feed.
            Step(step < 15 ? ValveService : ValveLapWithFeed);
            for (int32_t g = 1; g <= WagonGroupCount; ++g) {
                const std::size_t i = static_cast<std::size_t>(g - 1);
                // The 0.02 atm margin keeps small drift from counting as a rise. Only the first
                // step above it is kept.
                if (a.FirstRise[i] < 0 && WagonGroups[g].BrakeCylinder.Pressure > a.CylinderBefore[i] + 0.02f) {
                    a.FirstRise[i] = step;
                }
            }
        }
        return a;
    }

    // Equal first-rise steps pass the order check, which the electro-pneumatic test needs because
    // its groups start together.
    static void ExpectRisesInOrderAlongTheTrain(const Application& a) {
        for (std::size_t i = 0; i < a.FirstRise.size(); ++i) {
            ASSERT_GE(a.FirstRise[i], 0) << "group " << i + 1 << " never braked";
            // A drop of more than 0.2 atm in every group shows the reduction reached the tail of
            // the train.
            EXPECT_LT(WagonGroups[i + 1].BrakePipe.Pressure, a.PipeBefore[i] - 0.2f) << "group " << i + 1;
            if (i > 0) {
                EXPECT_GE(a.FirstRise[i], a.FirstRise[i - 1]) << "group " << i + 1 << " braked before the one ahead";
            }
        }
    }

    // Release and recharge: the valve in release for 3 s, then running.
    static void Release(int steps) {
        // The first 30 steps are the 3 s in release; the rest are in running position.
        for (int step = 0; step < steps; ++step) Step(step < 30 ? ValveReleaseAndCharge : ValveTrain);
    }
};

}  // namespace

TEST_F(TrainBrakesTest, WagonsAreLumpedIntoGroups) {
    struct Case {
        const char* name;
        int wagons;
        bool freight;
        std::vector<int> sizes;
    } cases[] = {
        {"no wagons, no groups", 0, false, {}},
        {"7 passenger wagons are one group", 7, false, {7}},
        {"8 passenger wagons", 8, false, {5, 3}},
        {"12 passenger wagons: the last group takes the rest", 12, false, {5, 7}},
        {"13 passenger wagons", 13, false, {5, 5, 3}},
        {"14 freight wagons are one group", 14, true, {14}},
        {"25 freight wagons: 2.5 groups round to 2", 25, true, {10, 15}},
        {"35 freight wagons: 3.5 groups round to 4", 35, true, {10, 10, 10, 5}},
        {"60 freight wagons still go by 10", 60, true, {10, 10, 10, 10, 10, 10}},
        {"61 freight wagons go by 15", 61, true, {15, 15, 15, 16}},
        {"100 passenger wagons", 100, false, std::vector<int>(20, 5)},
        {"100 freight wagons", 100, true, {15, 15, 15, 15, 15, 15, 10}},
    };
    // As the cases pin it, passenger groups hold 5 wagons. Freight groups hold 10 up to 60 wagons
    // and 15 above that. The group count is wagons over size, rounded with halves going to even
    // (2.5 → 2, 3.5 → 4), and the last group takes what is left. For example, 61 freight wagons
    // give 61/15 ≈ 4.07, so 4 groups: 15, 15, 15 and 16.
    for (const auto& c : cases) {
        MakeTrain(c.wagons, c.freight);
        EXPECT_EQ(GroupSizes(), c.sizes) << c.name;
        EXPECT_EQ(WagonGroupCount, static_cast<int32_t>(c.sizes.size())) << c.name;
    }
    // None of these sizes, 100 included, reports a missing file.
    EXPECT_EQ(MissingFileCount, 0);
}

TEST_F(TrainBrakesTest, ATrainLongerThanTheWagonTableIsCutToIt) {
    // 140 wagons are cut to the 100 the table holds, so they form 20 passenger groups of 5. The
    // one missing-file entry names 100.
    MakeTrain(140, false);
    EXPECT_EQ(GroupSizes(), std::vector<int>(20, 5));
    ASSERT_EQ(MissingFileCount, 1);
    EXPECT_NE(MissingFiles[1].find("100"), std::string::npos);
}

TEST_F(TrainBrakesTest, GroupsScaleOneWagonsEquipment) {
    // BrakePressureOn100=33 gives the 0.33 factor in BrakeRating, and TMPressure sets the charged
    // pipe and reservoir pressures.
    UseSettings({"TMPressure=5.2", "BrakePressureOn100=33"});
    struct Case {
        const char* name;
        int wagons;
        bool freight;
        int group;
        float pipeVolumePerWagon;
        int16_t state;
        float chambers;
    } cases[] = {
        {"passenger group of a longer train", 12, false, 2, 10.0f, DistributorRelease, 0.97f * 5.2f},
        {"freight group of a longer train", 25, true, 2, 5.0f, 0, 0.97f * 5.2f},
        {"a short train's one group starts fully charged", 6, false, 1, 10.0f, DistributorRelease, 5.2f},
    };
    for (const auto& c : cases) {
        MakeTrain(c.wagons, c.freight);
        const BrakeUnit& g = WagonGroups[static_cast<std::size_t>(c.group)];
        // Every volume is one wagon's volume times n, and SizeFactor is √n. For example, group 2
        // of 12 passenger wagons has n = 7, a pipe of 70, an auxiliary reservoir of 546 and a
        // rating of 0.33 × 60 × 7 = 138.6.
        const float n = g.WagonCount;
        EXPECT_FLOAT_EQ(g.BrakePipe.Volume, c.pipeVolumePerWagon * n) << c.name;
        EXPECT_FLOAT_EQ(g.AuxReservoir.Volume, 78.0f * n) << c.name;
        EXPECT_FLOAT_EQ(g.DischargeChamber.Volume, 1.0f * n) << c.name;
        EXPECT_FLOAT_EQ(g.EmergencyChamber.Volume, 0.5f * n) << c.name;
        EXPECT_FLOAT_EQ(g.EptChamber.Volume, 1.5f * n) << c.name;
        EXPECT_FLOAT_EQ(g.BrakeCylinder.Volume, 23.0f * n) << c.name;
        EXPECT_FLOAT_EQ(g.MainChamber.Volume, 6.0f * n) << c.name;
        EXPECT_FLOAT_EQ(g.WorkingChamber.Volume, 6.0f * n) << c.name;
        EXPECT_FLOAT_EQ(g.SizeFactor, std::sqrt(n)) << c.name;
        EXPECT_EQ(g.State, c.state) << c.name;
        EXPECT_FLOAT_EQ(g.BrakePipe.Pressure, 5.2f) << c.name;
        EXPECT_FLOAT_EQ(g.AuxReservoir.Pressure, 5.2f) << c.name;
        EXPECT_FLOAT_EQ(g.EmergencyChamber.Pressure, 5.2f) << c.name;
        EXPECT_FLOAT_EQ(g.BrakeCylinder.Pressure, 0.0f) << c.name;
        // Groups after the first of a longer train start their chambers at 0.97 × 5.2 ≈ 5.044 atm.
        // A train's only group starts them at the full 5.2.
        EXPECT_NEAR(g.MainChamber.Pressure, c.chambers, 1e-5f) << c.name;
        EXPECT_NEAR(g.WorkingChamber.Pressure, c.chambers, 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(g.BrakeRating, 0.33f * 60.0f * n) << c.name;
    }
}

TEST_F(TrainBrakesTest, EndCocksAndTheBlockedPipe) {
    AddSection(1, 0, 0, 0, 0, 0);
    MakeTrain(12, false);
    Reservoir& loco = LocoSections[1].Brakes.BrakePipe;
    // The locomotive pipe starts below the groups' 5.0 atm, so any flow through an open cock shows
    // as a rise here.
    loco.Pressure = 4.0f;

    // Rear cock closed: locomotive and train keep their pipes.
    StepTrainBrakes(0);
    EXPECT_FLOAT_EQ(loco.Pressure, 4.0f);
    EXPECT_FLOAT_EQ(WagonGroups[1].BrakePipe.Pressure, 5.0f);
    EXPECT_FLOAT_EQ(WagonGroups[2].BrakePipe.Pressure, 5.0f);

    // A blocked pipe behind the locomotive stops the flow like a closed cock.
    SetTrouble(70, 1);
    StepTrainBrakes(1);
    EXPECT_FLOAT_EQ(loco.Pressure, 4.0f);
    SetTrouble(70, 0);

    // Open: the train's air flows back into the locomotive's pipe.
    StepTrainBrakes(1);
    EXPECT_GT(loco.Pressure, 4.0f);
    EXPECT_LT(WagonGroups[1].BrakePipe.Pressure, 5.0f);

    // Uncoupled, an open rear cock blows the locomotive's pipe down.
    WagonsCoupled = 0;
    // The expected value comes from venting a copy of the locomotive pipe once with 10.0, taken
    // before the step changes it.
    Reservoir expect = loco;
    ReservoirVent(expect, 10.0);
    StepTrainBrakes(1);
    EXPECT_FLOAT_EQ(loco.Pressure, expect.Pressure);

    // The front cock open at the free end blows it down too.
    WagonsCoupled = 1;
    FrontEndCockId = 9713;
    SetSwitch(9713, 1);
    const float before = loco.Pressure;
    StepTrainBrakes(0);
    // The rear cock is passed as closed here, so only the front cock's vent with 15.0 acts on the
    // pressure the pipe had before the step.
    Reservoir frontOnly{0, 15.0f, before};
    ReservoirVent(frontOnly, 15.0);
    EXPECT_FLOAT_EQ(loco.Pressure, frontOnly.Pressure);
}

TEST_F(TrainBrakesTest, WithoutALocomotiveSectionOnlyTheGroupsStep) {
    // No AddSection call is made, so section 1 is absent and only the groups are stepped.
    MakeTrain(12, false);
    FrontEndCockId = 9713;
    SetSwitch(9713, 1);
    WagonGroups[1].BrakeCylinder.Pressure = 1.0f;
    StepTrainBrakes(1);
    StepTrainBrakes(1);
    EXPECT_LT(WagonGroups[1].BrakeCylinder.Pressure, 1.0f) << "the released group vents its cylinder";
    EXPECT_FLOAT_EQ(LocoSections[0].Brakes.BrakePipe.Pressure, 0.0f) << "the empty record stays empty";
}

TEST_F(TrainBrakesTest, BrokenEptWireLeavesOnlyTheFirstGroupElectric) {
    AddSection(1, 0, 0, 0, 0, 0);
    // 13 passenger wagons form 3 groups, so the second and third groups lie behind the broken
    // wire.
    MakeTrain(13, false);
    EptPowerOn = 1;
    EptCommand = EptBrake;
    SetTrouble(29, 1);
    StepTrainBrakes(0);
    EXPECT_EQ(WagonGroups[1].EptMode, EptModeBrake);
    EXPECT_EQ(WagonGroups[2].EptMode, EptModeRelease);
    EXPECT_EQ(WagonGroups[3].EptMode, EptModeRelease);
    SetTrouble(29, 0);
    // Clearing the trouble lets the brake command reach the last group on the very next step.
    StepTrainBrakes(0);
    EXPECT_EQ(WagonGroups[3].EptMode, EptModeBrake);
}

TEST_F(TrainBrakesTest, MultipleUnitCarsBrakeWithoutTouchingTheLocomotivePipe) {
    AddSection(1, 0, 0, 0, 0, 0);
    MakeTrain(3, false);
    LocoSections[1].Brakes.BrakePipe.Pressure = 3.0f;
    EptPowerOn = 1;
    EptCommand = EptBrake;
    // 50 EMU steps with EPT power on and a brake command fill group 1's cylinder past 1 atm while
    // section 1's pipe stays untouched.
    for (int i = 0; i < 50; ++i) StepEmuTrainBrakes();
    EXPECT_FLOAT_EQ(LocoSections[1].Brakes.BrakePipe.Pressure, 3.0f);
    EXPECT_GT(WagonGroups[1].BrakeCylinder.Pressure, 1.0f);
    EXPECT_EQ(WagonGroups[1].ControlSource, ControlEpt);
}

TEST_F(ScriptedTrain, FreightTrainOf60WagonsBrakesFromTheFrontAndReleases) {
    MakeTrain(60, true);
    // 60 freight wagons still go by 10, which gives 6 groups.
    ASSERT_EQ(WagonGroupCount, 6);
    const Application a = ServiceApplication();
    ExpectRisesInOrderAlongTheTrain(a);
    EXPECT_GT(a.FirstRise.back(), a.FirstRise.front()) << "the tail brakes after the head";

    // In lap every cylinder stands at its set pressure, 2.5 times the lead
    // of the working chamber over the main chamber.
    for (int32_t g = 1; g <= WagonGroupCount; ++g) {
        const BrakeUnit& group = WagonGroups[g];
        const double lead = group.WorkingChamber.Pressure - group.MainChamber.Pressure;
        EXPECT_GT(group.State, 5) << "group " << g;
        // State is in tenths of an atm and equals 25 × lead, rounded. For a lead of 0.4, State is
        // 10 and the cylinder stands at 10 / 10 = 1.0 atm, which is 2.5 × 0.4. The 0.5 tolerance
        // allows for that rounding.
        EXPECT_NEAR(group.State, lead * 25.0, 0.5 + 1e-6) << "group " << g;
        EXPECT_NEAR(group.BrakeCylinder.Pressure, group.State / 10.0, 0.05) << "group " << g;
    }

    std::vector<float> braked;
    // Pipe pressures in lap are kept so the release can be checked for a recharge of more than 0.3
    // atm per group.
    for (int32_t g = 1; g <= WagonGroupCount; ++g) braked.push_back(WagonGroups[g].BrakePipe.Pressure);
    // 1500 steps are 150 s: 3 s in release, then running.
    Release(1500);
    for (int32_t g = 1; g <= WagonGroupCount; ++g) {
        EXPECT_EQ(WagonGroups[g].State, 0) << "group " << g;
        EXPECT_LT(WagonGroups[g].BrakeCylinder.Pressure, 0.05f) << "group " << g;
        EXPECT_GT(WagonGroups[g].BrakePipe.Pressure, braked[static_cast<std::size_t>(g - 1)] + 0.3f) << "group " << g;
    }
}

TEST_F(ScriptedTrain, PassengerTrainOf12CarsBrakesPneumatically) {
    // EPT power is not switched on, so control stays pneumatic and the EPT chamber stays empty.
    MakeTrain(12, false);
    ASSERT_EQ(WagonGroupCount, 2);
    const Application a = ServiceApplication();
    ExpectRisesInOrderAlongTheTrain(a);
    for (int32_t g = 1; g <= WagonGroupCount; ++g) {
        EXPECT_EQ(WagonGroups[g].State, DistributorLap) << "group " << g;
        EXPECT_EQ(WagonGroups[g].ControlSource, ControlPneumatic) << "group " << g;
        EXPECT_FLOAT_EQ(WagonGroups[g].EptChamber.Pressure, 0.0f) << "group " << g;
        EXPECT_GT(WagonGroups[g].BrakeCylinder.Pressure, 1.0f) << "group " << g;
    }

    Release(600);
    for (int32_t g = 1; g <= WagonGroupCount; ++g) {
        EXPECT_LE(WagonGroups[g].State, DistributorRelease) << "group " << g;
        EXPECT_LT(WagonGroups[g].BrakeCylinder.Pressure, 0.01f) << "group " << g;
        EXPECT_GT(WagonGroups[g].BrakePipe.Pressure, 4.9f) << "group " << g;
    }
}

TEST_F(ScriptedTrain, PassengerTrainOf12CarsBrakesElectroPneumatically) {
    MakeTrain(12, false);
    // With EPT powered, the same valve script brakes through the electric command.
    EptPowerOn = 1;
    const Application a = ServiceApplication();
    ExpectRisesInOrderAlongTheTrain(a);
    // The electric command reaches every car at once: the whole train starts
    // braking together.
    EXPECT_LE(a.FirstRise.back() - a.FirstRise.front(), 1);
    for (int32_t g = 1; g <= WagonGroupCount; ++g) {
        const BrakeUnit& group = WagonGroups[g];
        EXPECT_EQ(group.ControlSource, ControlEpt) << "group " << g;
        EXPECT_EQ(group.EptMode, EptModeLap) << "group " << g;
        // The cylinder follows the EPT chamber to within 0.1 atm, so the chamber sets the applied
        // pressure.
        EXPECT_NEAR(group.BrakeCylinder.Pressure, group.EptChamber.Pressure, 0.1f) << "group " << g;
        EXPECT_GT(group.BrakeCylinder.Pressure, 1.5f) << "group " << g;
    }

    Release(600);
    for (int32_t g = 1; g <= WagonGroupCount; ++g) {
        EXPECT_EQ(WagonGroups[g].EptMode, EptModeRelease) << "group " << g;
        EXPECT_LT(WagonGroups[g].BrakeCylinder.Pressure, 0.01f) << "group " << g;
        EXPECT_GT(WagonGroups[g].BrakePipe.Pressure, 4.9f) << "group " << g;
    }
}
