// The ChS2K's drawing on the fake engine: the KLUB's marks on the speed
// dial, the digital read-outs and the blinking of the second one, the
// smoothed controller handle, the lamps by position, the monitors live or
// still, and the overlay's enlarged monitor and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dynamics/klub.h"
#include "dynamics/safety_speed_control.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/vehicles/chs2k/chs2k_fixture.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// What Write3D wrote, with the place, colour and alpha in force.
struct Written {
    std::string Text;
    double X = 0, Y = 0, Z = 0;
    uint32_t Colour = 0;
    int32_t Alpha = 0;
};

std::vector<Written> WrittenTexts() {
    std::vector<Written> texts;
    Written current;
    for (const FakeCall& call : Fake.Calls) {
        if (call.Name == "Position3D") current.X = call.Args[0], current.Y = call.Args[1], current.Z = call.Args[2];
        if (call.Name == "Color3D") {
            current.Colour = static_cast<uint32_t>(call.Args[0]);
            current.Alpha = static_cast<int32_t>(call.Args[1]);
        }
        if (call.Name == "Write3D") {
            current.Text = call.Text;
            texts.push_back(current);
        }
    }
    return texts;
}

int Count(const std::vector<Written>& texts, const std::string& text) {
    int n = 0;
    for (const Written& w : texts) n += w.Text == text ? 1 : 0;
    return n;
}

class Chs2kCab : public Chs2kTest {
protected:
    void SetUp() override {
        Chs2kTest::SetUp();
        SetSafetyDevices(1);
    }
    static std::vector<Written> DrawCab() {
        AnimationFrameFactor = 100.0f;  // drawn values jump to their targets
        Fake.Calls.clear();
        chs2k_DrawCab();
        return WrittenTexts();
    }
    static std::size_t TimesDrawn(int slot) {
        std::size_t n = 0;
        for (const FakeCall& call : FakeCallsOf("DrawModel"))
            n += static_cast<int32_t>(call.Args[0]) == LocoModels[static_cast<std::size_t>(slot)] ? 1 : 0;
        return n;
    }
};

// Red marks from the permitted speed rounded down to 5 up to 160, and one
// for a lower target speed, on the dial's ellipse; none with the safety
// devices off.
TEST_F(Chs2kCab, KlubMarksFromThePermittedSpeedAndTheTarget) {
    PermittedSpeed = 63;
    TargetSpeed = 42;
    KlubBrightness = 200;
    std::vector<Written> red, target;
    for (const Written& w : DrawCab()) {
        if (w.Text != ".") continue;
        (w.Colour == 0x3333FF ? red : target).push_back(w);
        EXPECT_EQ(w.Alpha, 200);
    }
    ASSERT_EQ(red.size(), 21u);  // 60, 65, ... 160
    const double first = (211.0 - 1.512 * 60) * Pi / 180.0, last = (211.0 - 1.512 * 160) * Pi / 180.0;
    EXPECT_NEAR(red.front().X, 0.065 * std::cos(first), 1e-6);
    EXPECT_NEAR(red.front().Z, 0.061 * std::sin(first), 1e-6);
    EXPECT_NEAR(red.back().X, 0.065 * std::cos(last), 1e-6);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0].Colour, 0x33CCFFu);
    const double forty = (211.0 - 1.512 * 40) * Pi / 180.0;
    EXPECT_NEAR(target[0].X, 0.062 * std::cos(forty), 1e-6);
    EXPECT_NEAR(target[0].Z, 0.058 * std::sin(forty), 1e-6);

    PermittedSpeed = 165;  // the first mark beyond the dial: none
    TargetSpeed = 0;
    EXPECT_EQ(Count(DrawCab(), "."), 0);
    PermittedSpeed = 63;
    SetSafetyDevices(0);
    EXPECT_EQ(Count(DrawCab(), "."), 0);
}

// The speed in three digits, the distance to the limit, the permitted
// speed and the acceleration with two decimals on its side of the dial.
TEST_F(Chs2kCab, DigitalReadouts) {
    Wheelsets[1].WheelSpeedKmh = -7.0f;
    PermittedSpeed = 60;
    Acceleration = -0.3;
    const std::vector<Written> texts = DrawCab();
    EXPECT_EQ(Count(texts, "007"), 2);  // both speed read-outs
    EXPECT_EQ(Count(texts, "067"), 1);  // |v - P|
    EXPECT_EQ(Count(texts, "060"), 1);
    ASSERT_EQ(Count(texts, "0.30"), 1);
    for (const Written& w : texts) {
        if (w.Text == "0.30") {
            EXPECT_FLOAT_EQ(static_cast<float>(w.X), 0.29f);
        }
    }
    Acceleration = 0.25;
    for (const Written& w : DrawCab()) {
        if (w.Text == "0.25") {
            EXPECT_FLOAT_EQ(static_cast<float>(w.X), 0.371f);
        }
    }
    SetSafetyDevices(0);
    EXPECT_EQ(Count(DrawCab(), "060"), 0);
}

// The read-outs and the overlay's line round halves to the even number: the
// line's resistance is that of the position the motors run on.
TEST_F(Chs2kCab, HalvesRoundToEven) {
    struct Readout {
        float Speed;
        int32_t Permitted;
        const char* Speed3, *Margin3;
    };
    const Readout readouts[] = {
        {20.5f, 61, "020", "040"}, {21.5f, 60, "022", "038"}, {-2.5f, 60, "002", "062"}, {0.5f, 61, "000", "060"}};
    for (const Readout& r : readouts) {
        Wheelsets[1].WheelSpeedKmh = r.Speed;
        PermittedSpeed = r.Permitted;
        const std::vector<Written> texts = DrawCab();
        EXPECT_EQ(Count(texts, r.Speed3), 2) << r.Speed;
        EXPECT_EQ(Count(texts, r.Margin3), 1) << r.Speed << " under " << r.Permitted;
    }
    struct Line {
        float Position;
        const char* Shown, *Resistance;
    };
    const Line lines[] = {
        {20.5f, "Pos.N=20 ", "R=0.00"}, {34.5f, "Pos.N=34 ", "R=0.00"}, {21.5f, "Pos.N=22 ", "R=0.59"},
        {1.5f, "Pos.N=2 ", "R=2.89"},
    };
    for (const Line& l : lines) {
        Position() = l.Position;
        const std::string line = chs2k::HudLine();
        EXPECT_EQ(line.rfind(l.Shown, 0), 0u) << line;
        EXPECT_NE(line.find(l.Resistance), std::string::npos) << line;
    }
}

// The second speed read-out is steady while the speed stays more than
// 3 km/h under the limit, and blinks with the clock from there.
TEST_F(Chs2kCab, SecondSpeedReadoutBlinksNearTheLimit) {
    PermittedSpeed = 60;
    struct Case {
        float Speed;
        double Clock;
        int Shown;
    };
    const double dark = Pi / 8.0;  // cos(4t) = 0
    const Case cases[] = {{56.0f, 0.0, 2}, {56.0f, dark, 2}, {57.0f, 0.0, 2}, {57.0f, dark, 1}};
    for (const Case& c : cases) {
        Wheelsets[1].WheelSpeedKmh = c.Speed;
        GameClockSeconds = c.Clock;
        char text[8];
        std::snprintf(text, sizeof text, "%03d", static_cast<int>(c.Speed));
        EXPECT_EQ(Count(DrawCab(), text), c.Shown) << c.Speed << " at " << c.Clock;
    }
}

// The controller handle tips fore and aft and sideways by the key held.
TEST_F(Chs2kCab, ControllerHandleTipsByTheKeyHeld) {
    struct Case {
        int8_t Handle;
        double Sideways, ForeAft;
    };
    const Case cases[] = {{2, -15, 15}, {1, 15, 15}, {-1, 15, -15}, {-2, -15, -15}, {0, 0, 0}};
    for (const Case& c : cases) {
        Chs2kControllerHandle = c.Handle;
        DrawCab();
        EXPECT_EQ(CabDrawnValues[1], c.Sideways) << int{c.Handle};
        EXPECT_EQ(CabDrawnValues[3], c.ForeAft) << int{c.Handle};
    }
}

// The grouping lamps by position, the running-position lamp, the monitors
// live or as their still pictures.
TEST_F(Chs2kCab, LampsAndMonitors) {
    struct Case {
        float Position;
        std::array<std::size_t, 5> Lit;  // 0, series, series-parallel, parallel, running
    };
    const Case cases[] = {{0.0f, {1, 0, 0, 0, 0}}, {20.0f, {0, 1, 0, 0, 1}}, {20.25f, {0, 0, 1, 0, 0}},
                          {35.0f, {0, 0, 0, 1, 0}}, {46.0f, {0, 0, 0, 1, 1}}};
    for (const Case& c : cases) {
        Position() = c.Position;
        DrawCab();
        const int models[] = {26, 27, 28, 29, 30};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(TimesDrawn(models[k]), c.Lit[static_cast<std::size_t>(k)]) << c.Position;
    }
    DrawCab();
    std::vector<double> textures;
    for (const FakeCall& call : FakeCallsOf("SetTexture")) textures.push_back(call.Args[0]);
    EXPECT_NE(std::find(textures.begin(), textures.end(), Chs2kMonitor1Texture), textures.end());
    EXPECT_NE(std::find(textures.begin(), textures.end(), Chs2kMonitor2Texture), textures.end());
    WeakComputer = 1;
    DrawCab();
    textures.clear();
    for (const FakeCall& call : FakeCallsOf("SetTexture")) textures.push_back(call.Args[0]);
    EXPECT_EQ(std::find(textures.begin(), textures.end(), Chs2kMonitor1Texture), textures.end());
    EXPECT_NE(std::find(textures.begin(), textures.end(), LocoTextures[6]), textures.end());
    EXPECT_NE(std::find(textures.begin(), textures.end(), LocoTextures[7]), textures.end());
}

// Monitor 1 enlarged in the lower-left third while the mouse rests less
// than 20 pixels from the left edge in the screen's lowest quarter.
TEST_F(Chs2kCab, OverlayEnlargesMonitorOneAtTheLowerLeftEdge) {
    ScreenWidth = 1024;
    ScreenHeight = 768;
    struct Case {
        int32_t X, Y;
        bool Shown;
    };
    const Case cases[] = {{0, 700, true}, {19, 577, true}, {20, 700, false}, {0, 576, false}, {500, 700, false}};
    for (const Case& c : cases) {
        Fake.MouseX = c.X;
        Fake.MouseY = c.Y;
        Fake.Calls.clear();
        chs2k_DrawOverlay();
        const std::vector<FakeCall> drawn = FakeCallsOf("DrawTexture2D_Simple");
        ASSERT_EQ(drawn.size(), c.Shown ? 1u : 0u) << c.X << "," << c.Y;
        if (!c.Shown) continue;
        EXPECT_EQ(drawn[0].Args, (std::vector<double>{static_cast<double>(Chs2kMonitor1Texture), 0, 512,
                                                      std::nearbyint(1.33 * 768 / 3), 256, 0, 1}));
    }
    // The line over the cab view, centred on a fifth of the width.
    Position() = 21.0f;
    Fake.Calls.clear();
    chs2k_DrawOverlay();
    const std::vector<FakeCall> texts = FakeCallsOf("DrawText2D");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text.substr(0, 19), "Pos.N=21  Ia=0  Ib=");
    EXPECT_NE(texts[0].Text.find("R=0.67"), std::string::npos) << texts[0].Text;
    EXPECT_EQ(texts[0].Args[2], 748);
    OpenCabView = 2;
    Fake.Calls.clear();
    chs2k_DrawOverlay();
    EXPECT_TRUE(FakeCallsOf("DrawText2D").empty());
}

}  // namespace
