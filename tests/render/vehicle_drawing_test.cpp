// The shared vehicle drawing helpers by the calls they make to a fake engine:
// the smoothing of drawn values, the wheelsets' brake shoes, the pantographs'
// lever angles, the valves' cocks and handles, the speedometer's reading
// with its wear, the cab signals' lamps, the LED dots and the cab lighting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dynamics/safety_alsn.h"
#include "program/reset.h"
#include "render/object_lights.h"
#include "render/vehicle_drawing.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// Shared slot k holds model 8000 + k and texture 8100 + k.
constexpr int32_t Model(int slot) { return 8000 + slot; }
constexpr int32_t Texture(int slot) { return 8100 + slot; }

class VehicleDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        ResModels.assign(48, 0);
        ResModelCount = 47;
        for (int slot = 1; slot <= 47; ++slot) ResModels[static_cast<std::size_t>(slot)] = static_cast<uint16_t>(Model(slot));
        ResTextures.assign(58, 0);
        ResTextureCount = 57;
        for (int slot = 1; slot <= 57; ++slot)
            ResTextures[static_cast<std::size_t>(slot)] = static_cast<uint16_t>(Texture(slot));
    }
    void TearDown() override { ResetAllState(); }

    // The arguments of the first call of a name in a draw's frame.
    static std::vector<double> First(const std::vector<FakeCall>& frame, const std::string& name) {
        std::vector<FakeCall> calls = CallsNamed(frame, name);
        return calls.empty() ? std::vector<double>{} : calls.front().Args;
    }
};

TEST_F(VehicleDrawingTest, SmoothedValuesJumpAboveRate25AndStepBelowIt) {
    struct Case {
        const char* Name;
        double Value, Target, Rate, Expected;
    };
    const Case cases[] = {
        {"a rate above 25 jumps to the target", 0, 100, 25.5, 100},
        {"rate 25 steps by a quarter of a second's worth", 0, 100, 25, 62.5},
        {"rate 20 steps half way", 10, 110, 20, 60},
        {"rate 2 steps a twentieth", 100, 0, 2, 95},
        {"a value at its target stays", 40, 40, 10, 40},
    };
    for (const Case& c : cases) {
        double value = c.Value;
        SmoothCabValue(value, c.Target, c.Rate);
        EXPECT_DOUBLE_EQ(value, c.Expected) << c.Name;
    }
}

TEST_F(VehicleDrawingTest, BrakeShoesPressOnAbove02AtmOrWithTheHandBrake) {
    AddReservoir(50, 1.0f, 0.0f);
    AddWheelset(0, 0, 0, 0, 0, 0, 50, 1, "", 1.0);
    AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
    AddHandbrake(0, 2, 0, 0, 1.0f, 0);  // applied on wheelset 2
    Wheelsets[1].BrakeHeat = 50.0f;
    struct Case {
        const char* Name;
        uint8_t Wheelset;
        float Pressure;
        bool LargerBogie;
        float FirstShift, SecondShift;  // 0 = not moved
        double Colour;
    };
    const Case cases[] = {
        {"0.2 atm exactly leaves the shoes off", 1, 0.2f, false, 0.0f, 0.0f, 0x323232 + 100},
        {"0.21 atm presses them on", 1, 0.21f, false, -0.075f, -0.15f, 0x323232 + 100},
        {"the hand brake presses them on", 2, 0.0f, false, -0.075f, -0.15f, 0x323232},
        {"wheelset 0 turns with the odometer, shoes off and untinted", 0, 5.0f, false, 0.0f, 0.0f, 0xFFFFFF},
        {"larger bogie, released", 1, 0.0f, true, -0.15f, -0.3f, 0x323232 + 100},
        {"larger bogie, applied", 1, 1.0f, true, -0.2f, -0.4f, 0x323232 + 100},
    };
    for (const Case& c : cases) {
        ClearFakeCalls();
        Reservoirs[1].Pressure = c.Pressure;
        if (c.LargerBogie)
            DrawWheelset2(c.Wheelset, 1, 2, 3, 90);
        else
            DrawWheelset(c.Wheelset, 1, 2, 3, 90);
        auto shoes = FakeFramesOfDraws(Model(27));
        ASSERT_EQ(shoes.size(), 2u) << c.Name;
        // The pose, then each shoe's shift; the second after a half turn.
        std::vector<FakeCall> moves = CallsNamed(shoes[1], "Position3D");
        std::vector<double> expectedShifts;
        for (float shift : {c.FirstShift, c.SecondShift})
            if (shift != 0.0f) expectedShifts.push_back(shift);
        ASSERT_EQ(moves.size(), 1 + expectedShifts.size()) << c.Name;
        for (std::size_t k = 0; k < expectedShifts.size(); ++k)
            EXPECT_FLOAT_EQ(static_cast<float>(moves[k + 1].Args[1]), static_cast<float>(expectedShifts[k])) << c.Name;
        EXPECT_EQ(CallsNamed(shoes[1], "RotateZ").back().Args[0], 180.0) << c.Name;
        EXPECT_EQ(First(shoes[0], "Color3D")[0], c.Colour) << c.Name;
        EXPECT_EQ(First(shoes[0], "SetTexture")[0], Texture(14)) << c.Name;
    }
}

TEST_F(VehicleDrawingTest, WheelsTurnWithTheDistanceTheyRolled) {
    AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
    Wheelsets[1].RolledDistance = 2.0;
    Odometer = 3.0;
    DrawWheelset(1, 0, 0, 0, 0);
    DrawWheelset(0, 0, 0, 0, 0);
    auto wheels = FakeFramesOfDraws(Model(26));
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_NEAR(First(wheels[0], "RotateX")[0], 183.34, 1e-3);
    EXPECT_NEAR(First(wheels[1], "RotateX")[0], 275.01, 1e-3);
    EXPECT_EQ(First(wheels[0], "SetTexture")[0], Texture(31));
}

// A point of a model carried to the frame it was drawn in by the turns and
// moves of its frames, as the engine composes them (the last call acts
// first; Rotate turns clockwise seen from the axis' positive end).
struct Point {
    double X, Y, Z;
};
Point Carry(const std::vector<FakeCall>& frame, Point p) {
    for (auto call = frame.rbegin(); call != frame.rend(); ++call) {
        const std::vector<double>& a = call->Args;
        if (call->Name == "Position3D") {
            p = {p.X + a[0], p.Y + a[1], p.Z + a[2]};
            continue;
        }
        const double r = -a[0] * Pi / 180.0, c = std::cos(r), s = std::sin(r);
        if (call->Name == "RotateX") p = {p.X, c * p.Y - s * p.Z, s * p.Y + c * p.Z};
        if (call->Name == "RotateZ") p = {c * p.X - s * p.Y, s * p.X + c * p.Y, p.Z};
    }
    return p;
}

// The model's axle hangs 0.3 m below the placed point; wherever the wheels
// have rolled, the axle stays there and the tread's lowest point stays on
// the rail under it, for both shoe forms and any heading.
TEST_F(VehicleDrawingTest, WheelsTurnAboutTheirAxleBelowThePlacedPoint) {
    AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
    constexpr double AxleDrop = 0.3, Radius = 0.625, PlacedZ = 0.925;
    for (double rolled : {0.0, 0.4, 1.0, 2.3, 7.77}) {
        for (bool larger : {false, true}) {
            for (float heading : {0.0f, 90.0f, 33.0f}) {
                Wheelsets[1].RolledDistance = rolled;
                ClearFakeCalls();
                if (larger)
                    DrawWheelset2(1, 4.0f, -2.0f, static_cast<float>(PlacedZ), heading);
                else
                    DrawWheelset(1, 4.0f, -2.0f, static_cast<float>(PlacedZ), heading);
                auto wheels = FakeFramesOfDraws(Model(26), true);
                ASSERT_EQ(wheels.size(), 1u);
                const std::string name = "rolled " + std::to_string(rolled) + (larger ? " larger" : "") +
                                         " heading " + std::to_string(heading);
                const Point axle = Carry(wheels[0], {0.5, 0.0, -AxleDrop});
                const double along = heading * Pi / 180.0;  // the axle's x turned by the heading
                EXPECT_NEAR(axle.X, 4.0 + 0.5 * std::cos(-along), 1e-5) << name;
                EXPECT_NEAR(axle.Y, -2.0 + 0.5 * std::sin(-along), 1e-5) << name;
                EXPECT_NEAR(axle.Z, PlacedZ - AxleDrop, 1e-5) << name;
                // The tread: every point of the rim stays a radius from the
                // axle, and the rim's lowest (to a degree) reaches the rail at 0.
                double lowest = 1e9;
                for (int k = 0; k < 360; ++k) {
                    const double a = k * Pi / 180.0;
                    const Point rim = Carry(wheels[0], {0.5, Radius * std::cos(a), -AxleDrop + Radius * std::sin(a)});
                    EXPECT_NEAR(std::hypot(rim.X - axle.X, rim.Y - axle.Y, rim.Z - axle.Z), Radius, 1e-5) << name;
                    lowest = std::min(lowest, rim.Z);
                }
                EXPECT_NEAR(lowest, 0.0, 1e-4) << name;
            }
        }
    }
}

// The shipped wheel models agree with the drawing: each wheel's rim spans a
// radius about an axle 0.3 m under the model's origin, and the brake shoes
// stand level with that axle, outside the tread.
TEST(SharedWheelModels, HangTheirAxleUnderTheirOrigin) {
    struct Case {
        const char* File;
        double Radius;  // 0 for the shoes
    };
    const Case cases[] = {{"kolpara_el.vkx", 0.625}, {"kolpara_tepl.vkx", 0.525}, {"kolodka.vkx", 0.0}};
    for (const Case& c : cases) {
        std::ifstream file(std::string(CABSIM_SOURCE_DIR) + "/data/data/loc/" + c.File);
        ASSERT_TRUE(file) << c.File;
        double low = 1e9, high = -1e9, nearest = 1e9;
        std::string line;
        while (std::getline(file, line)) {
            double x = 0, y = 0, z = 0;
            if (std::sscanf(line.c_str(), "v %lf %lf %lf", &x, &y, &z) != 3) continue;
            low = std::min(low, z);
            high = std::max(high, z);
            nearest = std::min(nearest, std::fabs(y));
        }
        ASSERT_LT(low, high) << c.File;
        EXPECT_NEAR((low + high) / 2, -0.3, 1e-3) << c.File;
        if (c.Radius > 0) {
            EXPECT_NEAR(high - low, 2 * c.Radius, 1e-3) << c.File;
        } else {
            EXPECT_GE(nearest, 0.6) << c.File << " reaches into the wheel";
        }
    }
}

// The bodies' own wheels stand on the rail of the frame their vehicle draws
// them in: the ChS4 and the ChS2K draw theirs in a cab frame raised 0.3 m
// (the rail at -0.3), the ChS4t in the section's frame (the rail at 0).
// Nothing of a body reaches below that rail.
TEST(BodyModels, StandOnTheRailOfTheirDrawingFrame) {
    struct Case {
        const char* File;
        double Rail;
    };
    const Case cases[] = {{"chs4/001/chs4.vkx", -0.3},
                          {"chs4t/001/chs4t.vkx", 0.0},
                          {"chs4t/412/chs4t.vkx", 0.0},
                          {"chs2k/001/kuzov.vkx", -0.3},
                          {"chs2k/082/kuzov.vkx", -0.3}};
    for (const Case& c : cases) {
        std::ifstream file(std::string(CABSIM_SOURCE_DIR) + "/data/data/" + c.File);
        ASSERT_TRUE(file) << c.File;
        double low = 1e9;
        std::string line;
        while (std::getline(file, line)) {
            double x = 0, y = 0, z = 0;
            if (std::sscanf(line.c_str(), "v %lf %lf %lf", &x, &y, &z) == 3) low = std::min(low, z);
        }
        EXPECT_NEAR(low, c.Rail, 1e-3) << c.File;
    }
}

TEST_F(VehicleDrawingTest, PantographLeversFollowTheRaiseHeight) {
    struct Case {
        const char* Name;
        bool L13u;
        float Height;
        double Angle;  // degrees
        double Lever, Pivot;
    };
    const double tpUp = (std::asin(1.0 / 2.97) + 0.05236) * 180.0 / Pi;
    const double l13uUp = (std::asin(1.0 / 2.65) + 0.06981) * 180.0 / Pi;
    const Case cases[] = {
        {"Tp lowered stands at 3 degrees", false, 0.0f, 3.0, 1.18, 0.61},
        {"Tp raised 1 m", false, 1.0f, tpUp, 1.18, 0.61},
        {"L13u lowered stands at 4 degrees", true, 0.0f, 4.0, 1.07, 0.5},
        {"L13u raised 1 m", true, 1.0f, l13uUp, 1.07, 0.5},
    };
    EXPECT_NEAR(tpUp, 22.68, 0.01);
    for (const Case& c : cases) {
        ClearFakeCalls();
        const int first = c.L13u ? 28 : 20;
        if (c.L13u)
            DrawPantographL13u(0, 4.9f, 4.46f, 0, c.Height, 1.0f);
        else
            DrawPantographTp(0, 4.9f, 4.46f, 0, c.Height, 1.0f);
        EXPECT_NEAR((c.L13u ? PantographL13uAngle(c.Height) : PantographTpAngle(c.Height)) * 180.0 / Pi, c.Angle, 0.01)
            << c.Name;
        auto head = FakeFramesOfDraws(Model(first + 1));
        ASSERT_EQ(head.size(), 1u) << c.Name;
        EXPECT_FLOAT_EQ(static_cast<float>(First(head[0], "Position3D")[2]), 0.515f + c.Height) << c.Name;
        const double a = c.Angle * Pi / 180.0;
        struct Lever {
            int Slot;
            double Y, Z, Turn;
        };
        const Lever levers[] = {
            {first + 2, -c.Pivot, 0.312, c.Angle},
            {first + 3, -c.Pivot - c.Lever * std::cos(a), 0.312 + c.Lever * std::sin(a), -c.Angle},
            {first + 4, c.Pivot, 0.312, -c.Angle},
            {first + 5, c.Pivot + c.Lever * std::cos(a), 0.312 + c.Lever * std::sin(a), c.Angle},
        };
        for (const Lever& lever : levers) {
            auto frames = FakeFramesOfDraws(Model(lever.Slot));
            ASSERT_EQ(frames.size(), 1u) << c.Name << " lever " << lever.Slot;
            std::vector<double> at = First(frames[0], "Position3D");
            EXPECT_NEAR(at[1], lever.Y, 1e-5) << c.Name << " lever " << lever.Slot;
            EXPECT_NEAR(at[2], lever.Z, 1e-5) << c.Name << " lever " << lever.Slot;
            EXPECT_NEAR(First(frames[0], "RotateX")[0], lever.Turn, 1e-3) << c.Name << " lever " << lever.Slot;
        }
    }
    ClearFakeCalls();
    DrawPantographL13uOneArm(0, 0, 0, 0, 0.5f, 1.0f);
    EXPECT_TRUE(FakeFramesOfDraws(Model(30)).empty());
    EXPECT_TRUE(FakeFramesOfDraws(Model(31)).empty());
    EXPECT_EQ(FakeFramesOfDraws(Model(32)).size(), 1u);
    // A height beyond the arms' reach stands them upright instead of failing.
    EXPECT_NEAR(PantographTpAngle(5.0), Pi / 2 + 0.05236, 1e-9);
}

TEST_F(VehicleDrawingTest, CocksTurnAQuarterWhileClosedAndHandlesFollowTheirPosition) {
    struct Case {
        const char* Name;
        int32_t Type;
        int8_t Cock;
        float Handle;
        int Cocks;              // cock draws
        double CockTurn;        // about y
        double HandleDrop;      // 0 = not moved
        double HandleTurn;      // 0 = not turned
        int32_t BodyTexture;
    };
    const Case cases[] = {
        {"254, cock closed, running position", 254, 0, 0.0f, 1, 90.0, 0.0, 0.0, Texture(28)},
        {"254, cock open, braking at 2", 254, 1, 2.0f, 1, 0.0, -0.002, -90.0, Texture(28)},
        {"254 swings back past running", 254, -1, -1.0f, 0, 0.0, 0.0, 10.0, Texture(28)},
        {"215 does not swing back", 215, 1, -1.0f, 1, 0.0, 0.0, 0.0, Texture(48)},
    };
    for (const Case& c : cases) {
        ClearFakeCalls();
        DrawLocoBrakeValve(c.Type, c.Cock, 0.5f, -0.6f, -0.3f, 0.0f, c.Handle);
        auto cocks = FakeFramesOfDraws(Model(15));
        ASSERT_EQ(cocks.size(), static_cast<std::size_t>(c.Cocks)) << c.Name;
        if (c.Cocks == 1) {
            EXPECT_NEAR(First(cocks[0], "RotateZ")[0], -75.3, 1e-5) << c.Name;
            EXPECT_EQ(First(cocks[0], "RotateY")[0], c.CockTurn) << c.Name;
        }
        auto body = FakeFramesOfDraws(Model(16));
        ASSERT_EQ(body.size(), 1u) << c.Name;
        EXPECT_EQ(First(body[0], "SetTexture")[0], c.BodyTexture) << c.Name;
        auto handle = FakeFramesOfDraws(Model(17));
        ASSERT_EQ(handle.size(), 1u) << c.Name;
        std::vector<double> drop = First(handle[0], "Position3D");
        std::vector<double> turn = First(handle[0], "RotateZ");
        EXPECT_NEAR(drop.empty() ? 0.0 : drop[2], c.HandleDrop, 1e-6) << c.Name;
        EXPECT_NEAR(turn.empty() ? 0.0 : turn[0], c.HandleTurn, 1e-6) << c.Name;
    }

    ClearFakeCalls();
    DrawDriverBrakeValve(0, 1, 0, 0, 0, 0, 4.0f);
    auto cocks = FakeFramesOfDraws(Model(15));
    ASSERT_EQ(cocks.size(), 2u);
    EXPECT_EQ(First(cocks[0], "RotateY")[0], 270.0);
    EXPECT_EQ(First(cocks[1], "RotateY")[0], 180.0);
    EXPECT_EQ(First(FakeFramesOfDraws(Model(34))[0], "RotateZ")[0], -70.0);

    ClearFakeCalls();
    DrawEpkValve(1, -1, 0, 0, 0, 0, 0);
    cocks = FakeFramesOfDraws(Model(15));
    ASSERT_EQ(cocks.size(), 1u);  // the first is not fitted
    EXPECT_EQ(First(cocks[0], "Scale3D")[0], 1.5);
    EXPECT_EQ(First(cocks[0], "RotateY")[0], 90.0);
    EXPECT_EQ(First(FakeFramesOfDraws(Model(19))[0], "SetTexture")[0], Texture(29));
}

TEST_F(VehicleDrawingTest, SpeedometerShowsTheFirstWheelsetInStepsOfItsWear) {
    AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
    struct Case {
        const char* Name;
        int32_t Wear;
        float Speed;
        float Sample;
    };
    const Case cases[] = {
        {"wear 2: 37.4 km/h reads 38", 2, 37.4f, 38.0f},
        {"wear 2: 37 km/h reads 36 (18.5 rounds to the even 18)", 2, 37.0f, 36.0f},
        {"wear 1: 37.4 km/h reads 37", 1, 37.4f, 37.0f},
        {"backwards reads the same", 2, -37.4f, 38.0f},
    };
    GameClockSeconds = 36000.83;  // between the flutter's moments
    for (const Case& c : cases) {
        SpeedometerWearFactor = c.Wear;
        Wheelsets[1].WheelSpeedKmh = c.Speed;
        SpeedoResampleCounter = 0;
        DrawSpeedometer(1, 0, 0, 0, 0, 0);
        EXPECT_FLOAT_EQ(SpeedoSampledSpeed, c.Sample) << c.Name;
        EXPECT_FLOAT_EQ(SpeedoTargetSpeed, c.Sample) << c.Name;
        EXPECT_EQ(SpeedoResampleCounter, 60) << c.Name;
    }

    // The sample holds for 60 more frames and is taken again on the 61st.
    SpeedometerWearFactor = 1;
    SpeedoShownSpeed = 0.0;
    Wheelsets[1].WheelSpeedKmh = 80.0f;
    for (int frame = 0; frame < 60; ++frame) DrawSpeedometer(1, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(SpeedoSampledSpeed, 38.0f);
    DrawSpeedometer(1, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(SpeedoSampledSpeed, 80.0f);

    // The needle turns from 119 degrees by 1.05 a km/h on the 225 chart,
    // 1.56 on the 150 chart.
    for (uint8_t variant : {0, 1}) {
        ClearFakeCalls();
        SpeedoShownSpeed = 50.0;
        const double shown = 50.0 + (80.0 - 50.0) * 15.0 / 40.0;  // no snapping, however slow the frames
        DrawSpeedometer(variant, 0, 0, 0, 0, 0);
        EXPECT_DOUBLE_EQ(SpeedoShownSpeed, shown);
        auto needle = FakeFramesOfDraws(Model(3));
        ASSERT_EQ(needle.size(), 1u);
        EXPECT_NEAR(First(needle[0], "RotateY")[0], 119.0 - (variant == 0 ? 1.56 : 1.05) * shown, 1e-3);
    }
}

TEST_F(VehicleDrawingTest, SpeedometerFluttersWithAWornDriveAndStopsWithABrokenOne) {
    AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
    RegisterTroubles();
    SpeedometerWearFactor = 2;
    Wheelsets[1].WheelSpeedKmh = 40.0f;
    struct Case {
        const char* Name;
        double Clock;
        int16_t Broken;
        float Target;
    };
    const Case cases[] = {
        {"on the whole second a step up", 36000.0, 0, 42.0f},
        {"in the first tenths of every eighth second a step down", 36000.2, 0, 38.0f},
        {"otherwise the sample", 36000.9, 0, 40.0f},
        {"a broken drive shows nothing", 36000.9, 1, 0.0f},
    };
    for (const Case& c : cases) {
        GameClockSeconds = c.Clock;
        SetTroubleState(53, c.Broken);
        SpeedoResampleCounter = 0;
        Odometer = 10.0;
        ClearFakeCalls();
        DrawSpeedometer(0, 0, 0, 0, 0, 0);
        EXPECT_FLOAT_EQ(SpeedoTargetSpeed, c.Target) << c.Name;
        auto drive = FakeFramesOfDraws(Model(7));
        ASSERT_EQ(drive.size(), 1u);
        EXPECT_EQ(First(drive[0], "RotateZ")[0], c.Broken ? 0.0 : 100.0) << c.Name;
    }
}

TEST_F(VehicleDrawingTest, SpeedometerPensMarkTheCabSignalAndTheEpk) {
    LocoSignalLamp = LampYellow;
    DrawSpeedometer(0, 0, 0, 0, 0, 0);
    auto marks = FakeFramesOfDraws(Model(6));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(First(marks[0], "Position3D")[2]), 0.132f);
    // Without a locomotive section the pressure pen is left out.
    EXPECT_EQ(FakeFramesOfDraws(Model(5)).size(), 5u);
}

TEST_F(VehicleDrawingTest, CabSignalsLightTheLampOfTheCode) {
    struct Case {
        const char* Name;
        bool Klub;
        uint8_t Lamp;
        std::vector<int> LampModels;  // slots drawn besides the body
        double GlowColour;            // 0 = no glow
        double GlowZ, GlowSize;
    };
    const Case cases[] = {
        {"plain, red", false, 2, {11}, 0x3333FF, 0.091, 0.35},
        {"plain, green", false, 5, {14}, 0x55FF33, 0.219, 0.35},
        {"plain, red and red-yellow together", false, 6, {10, 12}, 0, 0, 0},
        {"plain, dark", false, 0, {}, 0, 0, 0},
        {"KLUB, white", true, 1, {10}, 0xFFFFFF, 0.022, 0.24},
        {"KLUB, yellow", true, 4, {13}, 0x33DDFF, 0.07, 0.32},
    };
    for (const Case& c : cases) {
        ClearFakeCalls();
        if (c.Klub)
            DrawKlubCabSignal(c.Lamp, 1, 2, 3, 90, 18);
        else
            DrawCabSignal(c.Lamp, 1, 2, 3, 90, 18);
        auto body = FakeFramesOfDraws(Model(9));
        ASSERT_EQ(body.size(), 1u) << c.Name;
        EXPECT_EQ(First(body[0], "RotateX")[0], -18.0) << c.Name;
        EXPECT_EQ(First(body[0], "SetTexture")[0], Texture(c.Klub ? 26 : 27)) << c.Name;
        int lamps = 0;
        for (int slot = 10; slot <= 14; ++slot) lamps += static_cast<int>(FakeFramesOfDraws(Model(slot)).size());
        EXPECT_EQ(lamps, static_cast<int>(c.LampModels.size())) << c.Name;
        for (int slot : c.LampModels) EXPECT_EQ(FakeFramesOfDraws(Model(slot)).size(), 1u) << c.Name;
        auto glows = FakeFramesOfDraws(Model(39));
        ASSERT_EQ(glows.size(), c.GlowColour != 0 ? 1u : 0u) << c.Name;
        // The lamps shine at full brightness, unlit by the cab's lights.
        EXPECT_EQ(FakeCallsOf("DeactiveLight").size(), 1u) << c.Name;
        if (glows.empty()) continue;
        EXPECT_EQ(First(glows[0], "Color3D")[0], c.GlowColour) << c.Name;
        EXPECT_EQ(First(glows[0], "Color3D")[1], 254.0) << c.Name;
        EXPECT_NEAR(First(glows[0], "Position3D")[2], c.GlowZ, 1e-6) << c.Name;
        EXPECT_NEAR(First(glows[0], "Scale3D")[0], c.GlowSize, 1e-6) << c.Name;
        EXPECT_EQ(First(glows[0], "RotateZ")[0], c.Klub ? 0.0 : -47.0) << c.Name;
        EXPECT_EQ(First(glows[0], "SetTexture")[0], Texture(54)) << c.Name;
    }
}

TEST_F(VehicleDrawingTest, CabLampGlowsAreAtMost254Opaque) {
    DrawCabLamp(0x123456, 300, 1, 2, 3, 10, 20, 0.5f);
    auto glow = FakeFramesOfDraws(Model(39));
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(First(glow[0], "Color3D"), (std::vector<double>{0x123456, 254, 0, 0}));
    std::vector<std::string> order;
    for (const FakeCall& call : glow[0]) order.push_back(call.Name);
    EXPECT_EQ(order, (std::vector<std::string>{"Position3D", "RotateX", "RotateZ", "Scale3D", "SetTexture",
                                               "Color3D"}));
}

TEST_F(VehicleDrawingTest, LedColumnLightsFourRowsOfItsLevel) {
    struct Case {
        const char* Name;
        uint8_t Level;
        std::vector<int> Rows;
        std::vector<int32_t> Lenses;  // lens texture slot of each row
    };
    const Case cases[] = {
        {"level 3: two yellow rows then two red rows", 3, {9, 10, 11, 12}, {43, 43, 42, 42}},
        {"level 1: the white rows", 1, {17, 18, 19, 20}, {45, 45, 45, 45}},
        {"level 5: the green rows", 5, {1, 2, 3, 4}, {44, 44, 44, 44}},
        {"level 0: nothing", 0, {}, {}},
        {"level 6: nothing", 6, {}, {}},
    };
    for (const Case& c : cases) {
        ClearFakeCalls();
        DrawLedColumn(c.Level, 0, 0, 0, 0, 33, 1.3f);
        auto dots = FakeFramesOfDraws(Model(39));
        // Each dot draws its lens and its glow.
        ASSERT_EQ(dots.size(), c.Rows.size() * 3 * 2) << c.Name;
        for (std::size_t row = 0; row < c.Rows.size(); ++row) {
            for (std::size_t dot = 0; dot < 3; ++dot) {
                const std::vector<FakeCall>& lens = dots[(row * 3 + dot) * 2];
                std::vector<double> at = First(lens, "Position3D");
                EXPECT_NEAR(at[0], 0.005 * static_cast<double>(dot) * 1.3, 1e-6) << c.Name;
                EXPECT_NEAR(at[2], -0.005 * c.Rows[row] * 1.3, 1e-6) << c.Name;
                EXPECT_EQ(First(lens, "SetTexture")[0], Texture(c.Lenses[row])) << c.Name;
            }
        }
    }
    ClearFakeCalls();
    DrawLedSixDots(0, 0, 0, 0, 33, 1.0f);
    EXPECT_EQ(FakeFramesOfDraws(Model(39)).size(), 12u);
}

TEST_F(VehicleDrawingTest, CabLightingByDayByNightAndSwitchedOff) {
    AddSection(1, 0, 0, 0, 0, 0);
    LocoSections[1].DrawX = 100.0;
    LocoSections[1].DrawY = 200.0;
    LocoSections[1].PosZ = 10.0;
    CabHeading = 0.0;  // the cab's frame is turned a quarter clockwise
    GameClockSeconds = 12 * 3600.0;

    SetCabLighting(0xDDFFFF, 0, 0.5f, 7.8f, 3.0f, 6.0f);
    auto lights = FakeCallsOf("SetLight");
    ASSERT_EQ(lights.size(), 4u);
    EXPECT_EQ(lights[0].Args, (std::vector<double>{0, 0.5f, 7.8f, 3.0f, 0xDDFFFF, 6.0, 0, 0.1f}));
    // At noon the sun stands in the south, -90 degrees, which the cab's
    // frame sees at 0.
    EXPECT_EQ(lights[1].Args[0], 5);
    EXPECT_NEAR(lights[1].Args[1], 700.0, 1e-3);
    EXPECT_NEAR(lights[1].Args[2], 0.0, 1e-3);
    EXPECT_NEAR(lights[1].Args[3], 210.0, 1e-3);
    EXPECT_NEAR(lights[1].Args[5], 9000.0, 1e-2);
    EXPECT_EQ(lights[2].Args[0], 6);
    EXPECT_EQ(lights[3].Args[0], 7);

    ClearFakeCalls();
    NightFlag = 1;
    LampList[1] = {101.0f, 210.0f, 15.0f, 40};
    SetCabLighting(0xDDFFFF, 0, 0.5f, 7.8f, 3.0f, 6.0f);
    lights = FakeCallsOf("SetLight");
    ASSERT_EQ(lights.size(), 1u + LampCount);
    // 1 m east and 10 m north of a cab heading east: 1 m ahead and 10 m to
    // the left in its frame.
    EXPECT_EQ(lights[1].Args[0], 2);
    EXPECT_NEAR(lights[1].Args[1], -10.0, 1e-4);
    EXPECT_NEAR(lights[1].Args[2], 1.0, 1e-4);
    EXPECT_NEAR(lights[1].Args[3], 5.0, 1e-4);
    EXPECT_EQ(lights[1].Args[4], 0xCCEEFF);
    EXPECT_EQ(lights[1].Args[5], 40.0);

    ClearFakeCalls();
    console::lighting = 0;
    SetCabLighting(0xDDFFFF, 0, 0.5f, 7.8f, 3.0f, 6.0f);
    EXPECT_TRUE(FakeCallsOf("SetLight").empty());
}

// The sun's lights are worked out once for a clock and heading and kept
// for the next call: each change of either, and a return to an earlier
// pair, must move them as a first call would.
TEST_F(VehicleDrawingTest, CabSunFollowsEveryChangeOfClockAndHeading) {
    AddSection(1, 0, 0, 0, 0, 0);
    struct Case {
        const char* Name;
        double Clock, Heading;
        double X, Y;  // light 5 in the cab's frame
    };
    const Case cases[] = {
        {"noon, heading east", 12 * 3600.0, 0.0, 700.0, 0.0},
        {"the same again", 12 * 3600.0, 0.0, 700.0, 0.0},
        {"noon, heading north", 12 * 3600.0, 90.0, 0.0, -700.0},
        {"six in the evening, heading east", 18 * 3600.0, 0.0, 0.0, -700.0},
        {"noon, heading east once more", 12 * 3600.0, 0.0, 700.0, 0.0},
    };
    for (const Case& c : cases) {
        ClearFakeCalls();
        GameClockSeconds = c.Clock;
        CabHeading = c.Heading;
        SetCabLighting(0xDDFFFF, 0, 0.5f, 7.8f, 3.0f, 6.0f);
        const auto lights = FakeCallsOf("SetLight");
        ASSERT_EQ(lights.size(), 4u) << c.Name;
        EXPECT_NEAR(lights[1].Args[1], c.X, 1e-3) << c.Name;
        EXPECT_NEAR(lights[1].Args[2], c.Y, 1e-3) << c.Name;
        EXPECT_EQ(lights[1].Args[4], SunColour(SunRamp(c.Clock))) << c.Name;
        EXPECT_NEAR(lights[1].Args[5], 9000.0 * SunRamp(c.Clock) / 25200.0, 1e-2) << c.Name;
    }
}

// The winter hours come in at a once-a-second step that leaves the clock
// where it was: the sun's strength and colour in the cab follow the night's
// hours as well, at the same clock and heading. The strength is 9000/25200
// of the seconds since the night ended (before noon) or until it starts
// (after noon); at 10:00 that is five hours by the summer hours (night 22 to
// 5) and two by the winter ones (20 to 8).
TEST_F(VehicleDrawingTest, CabSunFollowsTheNightHoursAtTheSameClockAndHeading) {
    AddSection(1, 0, 0, 0, 0, 0);
    CabHeading = 0.0;
    struct Case {
        const char* Name;
        double Hour;
        uint8_t NightEnd, NightStart;
        double Strength;  // light 5's
        uint32_t Colour;  // blue 115 + 115 * those seconds / 28800, rounded
    };
    const Case cases[] = {
        {"10:00, summer hours", 10, 5, 22, 6428.571, 0xBBE6FF},
        {"10:00, winter hours", 10, 8, 20, 2571.429, 0x90E6FF},
        {"10:00, the night's end moved back", 10, 5, 20, 6428.571, 0xBBE6FF},
        {"15:00, night from 20", 15, 5, 20, 6428.571, 0xBBE6FF},
        {"15:00, the night's start moved to 22", 15, 5, 22, 9000.0, 0xD8E6FF},
    };
    for (const Case& c : cases) {
        ClearFakeCalls();
        GameClockSeconds = c.Hour * 3600.0;
        NightEndHour = c.NightEnd;
        NightStartHour = c.NightStart;
        SetCabLighting(0xDDFFFF, 0, 0.5f, 7.8f, 3.0f, 6.0f);
        const auto lights = FakeCallsOf("SetLight");
        ASSERT_EQ(lights.size(), 4u) << c.Name;
        EXPECT_NEAR(lights[1].Args[5], c.Strength, 1e-2) << c.Name;
        EXPECT_EQ(lights[1].Args[4], c.Colour) << c.Name;
    }
}

TEST_F(VehicleDrawingTest, EveryPartLeavesTheCallersFrameAsItFoundIt) {
    const std::pair<const char*, void (*)()> parts[] = {
        {"wheelset", [] { DrawWheelset(0, 1, 2, 3, 4); }},
        {"wheelset 2", [] { DrawWheelset2(0, 1, 2, 3, 4); }},
        {"pantograph Tp", [] { DrawPantographTp(1, 2, 3, 4, 0.5f, 1.0f); }},
        {"pantograph L13u", [] { DrawPantographL13u(1, 2, 3, 4, 0.5f, 1.0f); }},
        {"pantograph one arm", [] { DrawPantographL13uOneArm(1, 2, 3, 4, 0.5f, 1.0f); }},
        {"device 367", [] { DrawDevice367(2, 1, 2, 3, 4); }},
        {"EPK valve", [] { DrawEpkValve(0, 1, 1, 1, 2, 3, 4); }},
        {"driver's valve", [] { DrawDriverBrakeValve(1, 1, 1, 2, 3, 4, 2.0f); }},
        {"locomotive valve", [] { DrawLocoBrakeValve(254, 1, 1, 2, 3, 4, 1.0f); }},
        {"KLUB case", [] { DrawKlubCase(1, 2, 3, 4); }},
        {"KLUB case 2", [] { DrawKlubCaseV2(1, 2, 3, 4, 5); }},
        {"speedometer", [] { DrawSpeedometer(0, 1, 2, 3, 4, 5); }},
        {"KLUB cab signal", [] { DrawKlubCabSignal(3, 1, 2, 3, 4, 5); }},
        {"cab signal", [] { DrawCabSignal(6, 1, 2, 3, 4, 5); }},
        {"LED column", [] { DrawLedColumn(2, 1, 2, 3, 4, 5, 1.0f); }},
        {"six dots", [] { DrawLedSixDots(1, 2, 3, 4, 5, 1.0f); }},
        {"vigilance button", [] { DrawRbButton(1, 1, 2, 3, 4, 5); }},
        {"cab lamp", [] { DrawCabLamp(0xFFFFFF, 200, 1, 2, 3, 4, 5, 1.0f); }},
    };
    for (const auto& [name, draw] : parts) {
        ClearFakeCalls();
        draw();
        int depth = 0;
        bool drewOutside = false;
        for (const FakeCall& call : Fake.Calls) {
            if (call.Name == "BeginObj3D") ++depth;
            if (call.Name == "EndObj3D") --depth;
            if (depth == 0 && call.Name != "EndObj3D") drewOutside = true;
        }
        EXPECT_EQ(depth, 0) << name;
        EXPECT_FALSE(drewOutside) << name;
        EXPECT_EQ(Fake.Calls.front().Name, "BeginObj3D") << name;
    }
}

}  // namespace
