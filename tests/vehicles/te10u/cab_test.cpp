// The 2TE10U's cab, exterior and overlay on the fake engine: handles turn
// by notch and reverser, held buttons sink out of sight, the EPT lamps only
// with the EPT supply, the oil-pressure needles tremble out of phase, the
// exterior draws section 2 only, the read-out of both sections, and the
// needles turned by their dials' rows to the angles of the desk's
// instruments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/train_brakes.h"
#include "render/mirror.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "tests/vehicles/te10u/te10u_fixture.h"

namespace {

struct Pose {
    double X = 0, Y = 0, Z = 0;
};

// The last RotateX, RotateY and RotateZ before each DrawModel of a model.
std::vector<Pose> PosesOf(int32_t model) {
    std::vector<Pose> poses;
    Pose current;
    for (const FakeCall& call : Fake.Calls) {
        if (call.Name == "BeginObj3D") current = {};
        if (call.Name == "RotateX") current.X = call.Args[0];
        if (call.Name == "RotateY") current.Y = call.Args[0];
        if (call.Name == "RotateZ") current.Z = call.Args[0];
        if (call.Name == "DrawModel" && static_cast<int32_t>(call.Args[0]) == model) poses.push_back(current);
    }
    return poses;
}

class Te10uCab : public Te10uTest {
protected:
    void SetUp() override {
        Te10uTest::SetUp();
        AnimationFrameFactor = 100.0f;  // a slow frame rate: drawn values jump to their targets
        MirrorTexture = 0;
        ViewMode = 0;
        CabEyeLateralShift = 0.0;
    }
    static void Draw() {
        ClearFakeCalls();
        te10u_DrawCab();
    }
    static int32_t Model(int slot) { return LocoModels[static_cast<std::size_t>(slot)]; }
};

TEST_F(Te10uCab, HandlesTurnByNotchAndReverser) {
    for (float notch : {0.0f, 1.0f, 8.0f, 15.0f}) {
        Notch(1) = notch;
        Draw();
        const std::vector<Pose> poses = PosesOf(Model(3));
        ASSERT_EQ(poses.size(), 1u) << notch;
        EXPECT_NEAR(poses[0].Z, std::nearbyint(20.3 * notch), 1e-4) << notch;  // 304.5 to 304
        EXPECT_NEAR(poses[0].X, -9.0, 1e-6);
    }
    for (int8_t direction : {-1, 0, 1}) {
        Bogies[1].Direction = direction;
        Draw();
        EXPECT_NEAR(PosesOf(Model(4))[0].Z, 15.0 * direction + 50.0, 1e-6) << int{direction};
    }
    SetControl(te10u::FuelPump2, 1);
    Draw();
    // The toggles in their order: pump 1, pump 2, field weakening,
    // traction, EPT supply.
    const std::vector<Pose> toggles = PosesOf(Model(5));
    ASSERT_EQ(toggles.size(), 5u);
    EXPECT_NEAR(toggles[0].X, -90.0, 1e-6);
    EXPECT_NEAR(toggles[1].X, -30.0, 1e-6);
}

TEST_F(Te10uCab, HeldButtonsAreNotDrawnAndEptLampsNeedTheSupply) {
    Draw();
    EXPECT_EQ(PosesOf(Model(13)).size(), 3u) << "two start buttons and the EPT cut-off button";
    SetControl(te10u::StartButton1, 1);
    Draw();
    EXPECT_EQ(PosesOf(Model(13)).size(), 2u);

    struct Case {
        int32_t Supply;
        uint8_t Command;
        size_t Supplied, Release, Brake;
    } cases[] = {{0, 2, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 1, 1, 0}, {1, 2, 1, 0, 1}};
    for (const Case& c : cases) {
        EptPowerOn = c.Supply;
        EptCommand = c.Command;
        Draw();
        EXPECT_EQ(PosesOf(Model(14)).size(), c.Supplied) << c.Supply << " " << int{c.Command};
        EXPECT_EQ(PosesOf(Model(15)).size(), c.Release) << c.Supply << " " << int{c.Command};
        EXPECT_EQ(PosesOf(Model(16)).size(), c.Brake) << c.Supply << " " << int{c.Command};
    }
    EptPowerOn = 0;
}

TEST_F(Te10uCab, OilNeedlesTrembleOutOfPhaseWhileTheDieselsRun) {
    Gauges[7].ShownValue = 1.0;
    Gauges[8].ShownValue = 1.0;
    AnimationPhase = 0.0f;
    Draw();
    std::vector<Pose> needles = PosesOf(Model(19));
    ASSERT_EQ(needles.size(), 2u);
    EXPECT_NEAR(needles[0].Y, 69.0 - 21.2, 1e-4) << "stopped: no tremble";
    Te10uDieselState[1] = Te10uDieselState[2] = 1.0f;
    Draw();
    needles = PosesOf(Model(19));
    EXPECT_NEAR(needles[0].Y, 69.0 - 21.2 + 1.0, 1e-4);
    EXPECT_NEAR(needles[1].Y, 69.0 - 21.2 + std::cos(3.0), 1e-4);
}

// The rows the dial faces are drawn from turn the needles to the angles of
// the desk's instruments: a wrong row would show a needle off its face's
// marks.
TEST_F(Te10uCab, NeedlesTurnByTheirDialsRows) {
    const double shown[] = {0.0, 5.1, 4.9, 8.2, 1.5, 600.0, 3000.0};  // gauges 1 to 6
    for (int g = 1; g <= 6; ++g) Gauges[static_cast<std::size_t>(g)].ShownValue = shown[g];
    Te10uDieselState[1] = 1.0f;
    Te10uCompressorOn = 0;
    WhistleOn = 0;
    HornOn = 0;
    EptCurrent = 4.0f;
    Te10uOilTemperature[1] = 70.0;
    Te10uWaterTemperature[1] = 80.0;
    Te10uOilTemperature[2] = 20.0;
    Te10uWaterTemperature[2] = 30.0;
    Draw();
    auto angles = [](int slot) {
        std::vector<double> out;
        for (const Pose& pose : PosesOf(Model(slot))) out.push_back(pose.Y);
        return out;
    };
    const std::vector<double> black = angles(6), red = angles(7), meters = angles(17), temperatures = angles(18);
    ASSERT_EQ(black.size(), 3u);
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(meters.size(), 5u);
    ASSERT_EQ(temperatures.size(), 4u);
    EXPECT_NEAR(black[0], 133.0 - 27.0 * 5.1, 1e-4) << "equalising reservoir";
    EXPECT_NEAR(black[1], 130.0 - 16.8 * 8.2, 1e-4) << "main reservoir";
    EXPECT_NEAR(red[0], 130.0 - 16.8 * 4.9, 1e-4) << "brake pipe";
    EXPECT_NEAR(black[2], 130.0 - 16.8 * 1.5, 1e-4) << "brake cylinder";
    EXPECT_NEAR(meters[0], 42.8 - 0.58 * (75.0 - 4.0), 1e-4) << "meter 1";
    EXPECT_NEAR(meters[1], 42.8 - 0.086 * 600.0, 1e-4) << "generator voltage";
    EXPECT_NEAR(meters[2], 42.8 - 0.0143 * 3000.0, 1e-4) << "motor current";
    EXPECT_NEAR(meters[3], -1.4, 1e-4) << "meter 4 with diesel 1 running";
    EXPECT_NEAR(meters[4], 42.8, 1e-4) << "meter 5 at rest";
    EXPECT_NEAR(temperatures[0], 112.0 - 1.77 * 70.0, 1e-4);
    EXPECT_NEAR(temperatures[1], 112.0 - 1.77 * 80.0, 1e-4);
    EXPECT_NEAR(temperatures[2], 112.0 - 1.77 * 20.0, 1e-4);
    EXPECT_NEAR(temperatures[3], 112.0 - 1.77 * 30.0, 1e-4);
    Te10uDieselState[1] = 0.0f;
    Draw();
    EXPECT_NEAR(angles(17).at(3), 5.6, 1e-4) << "meter 4 with diesel 1 stopped";
}

TEST_F(Te10uCab, ExteriorDrawsSection2Only) {
    ClearFakeCalls();
    te10u_DrawExterior(1);
    EXPECT_TRUE(Fake.Calls.empty());
    te10u_DrawExterior(2);
    EXPECT_FALSE(Fake.Calls.empty());
}

TEST_F(Te10uCab, ReadoutShowsBothSections) {
    Te10uDieselState[1] = 1.0f;
    Notch(1) = Notch(2) = 3;
    Bogies[1].SupplyVoltage = 251.6f;
    const std::string line = te10u::ReadoutLine();
    EXPECT_EQ(line.rfind("Diesel=1.0 / 0.0  Pos=3 / 3  RPM=0 / 0  U=252 / 0  OP=1.00 / 1.00", 0), 0u) << line;
    EXPECT_NE(line.find("Twater=60.00 / 60.00  Toil=60.00 / 60.00"), std::string::npos) << line;
}

}  // namespace
