/*
 * Checks the wiper's sweep, the rain drops on its glass, the drawing of both, and the exhaust
 * smoke, all kept in global state. Each test starts from ResetAllState and a fake engine that
 * records every drawing call, so the checks read angles, drops and puffs straight from the globals
 * and read drawing from the recorded calls. UpdateWiperAndRain moves the blade and ages, adds or
 * wipes drops once per update, and DrawWiperAndDrops then turns the drawn blade towards it. Random
 * draws are either seeded or scripted so that drops land where the expectations say.
 */
#include "render/wiper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/random.h"
#include "program/reset.h"
#include "render/exhaust_smoke.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

class WiperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears every global before each test; the same tables also run their rows one after
        // another on this state.
        ResetAllState();
        InstallFakeEngine();
        // Seed 7 fixes the unscripted draws, so the five new drops in the landing check always
        // fall on five different slots.
        RandomSeed(7);
        // Both the real and the drawn blade start at the lower end, 30 degrees. At speed 8 the
        // blade then reaches 30 + 15 x 8 = 150 after 15 updates.
        WiperEndAngle = 30.0f;
        WiperAngle = 30.0;
        WiperDrawnAngle = 30.0;
        // These are placeholders. The drawing check expects DrawWiperAndDrops to overwrite
        // DropScale with 1.45 / 1000 = 0.00145 from its scale argument.
        DropScale = 0.001f;
        WiperLength = 0.8f;
    }
    void TearDown() override { ResetAllState(); }

    // A drop at an angle from the pivot, at a distance in drop units.
    static RainDrop& PlaceDrop(int k, double angle, double distance, uint8_t alpha) {
        // Slot 0 is never used. The pivot stands at X = 500 drop units: angle 60 and distance 200
        // give X = 600 and Y = 173.2.
        RainDrop& drop = RainDrops[static_cast<std::size_t>(k)];
        double radians = angle * 3.14159265358979323846 / 180.0;
        drop.X = static_cast<float>(500.0 + distance * std::cos(radians));
        drop.Y = static_cast<float>(distance * std::sin(radians));
        // Angle and Distance are stored along with X and Y so that both describe the same place.
        drop.Angle = static_cast<float>(angle);
        drop.Distance = static_cast<float>(distance);
        drop.Size = 3.0f;
        drop.Alpha = alpha;
        return drop;
    }
    // Counts slots 1..RainDropCount whose Alpha is above zero. A wiped or faded drop has Alpha 0.
    static int LiveDrops() {
        int live = 0;
        for (int k = 1; k <= RainDropCount; ++k) live += RainDrops[static_cast<std::size_t>(k)].Alpha > 0;
        return live;
    }
};

using ExhaustSmokeTest = WiperTest;

}  // namespace

TEST_F(WiperTest, SweepsBetweenItsEndsTurningOneStepPast) {
    // Eight degrees per update, upwards from 30.
    WiperSpeed = 8;
    std::vector<double> turns;
    for (int update = 1; update <= 60; ++update) {
        float before = WiperSpeed;
        UpdateWiperAndRain();
        if (update == 15) {
            EXPECT_DOUBLE_EQ(WiperAngle, 150.0);
        }
        // A change of sign in WiperSpeed marks a turn, and the angle recorded is where that update
        // left the blade.
        if (WiperSpeed != before) turns.push_back(WiperAngle);
    }
    // It turns once past 150 (at 158) and once past 30 (at 22).
    ASSERT_GE(turns.size(), 2u);
    // Update 16 carries the blade one step past 150, to 158, before it reverses.
    EXPECT_DOUBLE_EQ(turns[0], 158.0);
    // Going down from 158 in steps of 8, the blade reaches 22, one step below 30, and turns again.
    EXPECT_DOUBLE_EQ(turns[1], 22.0);
    // Stopped, it stays.
    WiperSpeed = 0;
    double angle = WiperAngle;
    UpdateWiperAndRain();
    EXPECT_DOUBLE_EQ(WiperAngle, angle);
}

TEST_F(WiperTest, TheBladeWipesTheDropsItHasJustPassed) {
    RainIntensity = 100;
    RainTarget = 0;
    // New drops land on another slot, so slot 1 changes only through the wipe.
    ScriptRandomDraws(std::vector<int32_t>(100, RainDropCount - 2));  // new drops land on 1023 only
    // Each case sets the real angle to 90 as well, so the blade stands at 90 and only the
    // direction of travel decides which side counts as just passed.
    WiperDrawnAngle = 90.0;
    struct Case {
        const char* name;
        float speed;
        double angle, distance;
        bool wiped;
    } cases[] = {
        {"just passed going up", 8, 85, 400, true},
        {"ahead going up", 8, 95, 400, false},
        {"more than 10 degrees behind", 8, 79, 400, false},
        {"just passed going down", -8, 95, 400, true},
        {"beyond the blade's reach", 8, 85, 900, false},
        {"outside the swept sector", 8, 20, 100, false},
        {"wiper stopped", 0, 89, 100, false},
    };
    // Slot 1 is placed again with Alpha 150 for every case, so a wipe shows as Alpha 0. Going up,
    // 85 lies 5 degrees behind the blade and 79 lies 11 degrees behind. Going down, 95 is behind.
    // Angle 20 lies below the 30-degree end of the sweep.
    for (const Case& c : cases) {
        RainDrop& drop = PlaceDrop(1, c.angle, c.distance, 150);
        WiperSpeed = c.speed;
        WiperAngle = 90.0;
        UpdateWiperAndRain();
        EXPECT_EQ(drop.Alpha == 0, c.wiped) << c.name;
    }
}

TEST_F(WiperTest, DropsFadeOnlyOnceTheRainStops) {
    RainIntensity = 50;
    RainTarget = 100;
    // With the blade stopped, only fading and rain change the drops.
    WiperSpeed = 0;
    // A thousand scripted draws cover all 201 updates below, and every one lands on slot
    // RainDropCount - 1.
    ScriptRandomDraws(std::vector<int32_t>(1000, RainDropCount - 2));
    PlaceDrop(1, 20, 100, 200);
    PlaceDrop(2, 160, 100, 150);
    UpdateWiperAndRain();
    EXPECT_EQ(RainDrops[1].Alpha, 200) << "fresh drops stay while it rains";
    // A drop below the fresh alpha of 200 loses 1 per update even while it rains.
    EXPECT_EQ(RainDrops[2].Alpha, 149);
    RainTarget = 0;
    // Together with the update above, 199 updates take 200 down to 1, one alpha per update. One
    // more update empties the drop.
    for (int i = 0; i < 199; ++i) UpdateWiperAndRain();
    EXPECT_EQ(RainDrops[1].Alpha, 1);
    UpdateWiperAndRain();
    EXPECT_EQ(RainDrops[1].Alpha, 0);
    // With no rain at all the drops neither fade nor come.
    PlaceDrop(1, 20, 100, 120);
    // Intensity 0 stops both fading and new drops, so the placed drop keeps 120.
    RainIntensity = 0;
    UpdateWiperAndRain();
    EXPECT_EQ(RainDrops[1].Alpha, 120);
}

TEST_F(WiperTest, NewDropsLandAndGrowWhereASecondOneFalls) {
    RainIntensity = 10;
    // RainTarget 240: five drops an update; 0: still one while it clears.
    RainTarget = 240;
    UpdateWiperAndRain();
    // Five distinct live slots, from the seeded draws.
    EXPECT_EQ(LiveDrops(), 5);
    RainTarget = 0;
    UpdateWiperAndRain();
    EXPECT_EQ(LiveDrops(), 6);

    // Clears the drops before the scripted half.
    ResetWiper();
    RainIntensity = 10;
    RainTarget = 1;  // one drop an update
    // Drop 1 twice, then again: new (size 1 + 2), large, refreshed.
    ScriptRandomDraws({0, 2, 0, 0});
    // The first fall makes a fresh drop with alpha 200 and size 3.
    UpdateWiperAndRain();
    EXPECT_EQ(RainDrops[1].Alpha, 200);
    EXPECT_EQ(RainDrops[1].Size, 3.0f);
    // A second fall on a live drop grows it from 3 to 5 and leaves its alpha at 200.
    UpdateWiperAndRain();
    EXPECT_EQ(RainDrops[1].Size, 5.0f);
    EXPECT_EQ(RainDrops[1].Alpha, 200);
    RainDrops[1].Alpha = 100;
    // A fall on a drop faded to 100 brings it to 195, not back to 200.
    UpdateWiperAndRain();
    EXPECT_EQ(RainDrops[1].Alpha, 195);
}

TEST_F(WiperTest, DrawingPlacesTheBladeAndTheDropsOnTheGlass) {
    // Registers the texture and model slots that the wiper drawing reads, so its slot lookups find
    // entries.
    for (int slot = 1; slot <= 47; ++slot) AddResTexture("t" + std::to_string(slot) + ".bmp", -1);
    for (int slot = 1; slot <= 41; ++slot) AddResModel("m" + std::to_string(slot) + ".vkx");
    RainIntensity = 10;
    // At 30 frames a second the drops are drawn; at 20, further down, they are not.
    FramesPerSecond = 30;
    // Gap of 14 degrees between the real blade and the drawn one.
    WiperAngle = 100.0;
    WiperDrawnAngle = 86.0;
    PlaceDrop(1, 60, 200, 180);
    ClearFakeCalls();
    // The fifth argument, 1.45, becomes DropScale / 1000 = 0.00145, and the sixth becomes
    // WiperLength.
    DrawWiperAndDrops(0, 0.54f, 9.5f, 3.0f, 1.45f, 0.8f, -17.0f, 6.0f);
    // The drawn blade catches up by 7 / 40 of the gap.
    EXPECT_NEAR(WiperDrawnAngle, 86.0 + 14.0 * 7.0 / 40.0, 1e-9);
    EXPECT_FLOAT_EQ(DropScale, 0.00145f);
    EXPECT_FLOAT_EQ(WiperLength, 0.8f);
    std::vector<FakeCall> rotations = FakeCallsOf("RotateY");
    // The blade is turned once, by the drawn angle after the catch-up: 86 + 14 x 7 / 40 = 88.45.
    ASSERT_EQ(rotations.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(rotations[0].Args[0]), static_cast<float>(WiperDrawnAngle));
    std::vector<FakeCall> models = FakeCallsOf("DrawModel");
    // The blade model comes first, then one drop model for the single live drop.
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].Args[0], ResModels[WiperBladeModelSlot]);
    EXPECT_EQ(models[1].Args[0], ResModels[RainDropModelSlot]);
    // The drop lies where a blade turned to its angle passes: 200 units at
    // 60 degrees from the pivot -> x = +100 units, z = 173.
    std::vector<FakeCall> places = FakeCallsOf("Position3D");
    ASSERT_EQ(places.size(), 3u);
    // The second position moves -500 units, the pivot's offset. The third adds the drop's place
    // relative to the pivot, so the two together give x = 200 cos 60 = 100 units.
    EXPECT_NEAR(places[1].Args[0], -500 * 0.00145, 1e-6);
    EXPECT_NEAR(places[1].Args[0] + places[2].Args[0], 100 * 0.00145, 1e-5);
    EXPECT_NEAR(places[2].Args[2], 173.205 * 0.00145, 1e-5);
    std::vector<FakeCall> colours = FakeCallsOf("Color3D");
    ASSERT_EQ(colours.size(), 2u);
    // The drop's colour call carries its alpha, 180.
    EXPECT_EQ(colours[1].Args[1], 180);

    // A second window's call advances the blade again; slow frames draw no
    // drops; a weak computer draws nothing.
    FramesPerSecond = 20;
    ClearFakeCalls();
    DrawWiperAndDrops(0, -0.54f, 9.5f, 3.0f, 1.45f, 0.8f, -17.0f, -6.0f);
    EXPECT_EQ(FakeCallsOf("DrawModel").size(), 1u);
    // This call also closes 7 / 40 of the remaining gap: 88.45 + 11.55 x 7 / 40, about 90.47.
    EXPECT_GT(WiperDrawnAngle, 86.0 + 14.0 * 7.0 / 40.0);
    WeakComputer = 1;
    ClearFakeCalls();
    DrawWiperAndDrops(1, 0, 0, 0, 1, 1, 0, 0);
    // With WeakComputer set, the call records nothing at all.
    EXPECT_TRUE(Fake.Calls.empty());
}

TEST_F(ExhaustSmokeTest, FollowsTheEngine) {
    // Running at notch 15: dark grey smoke.
    UpdateExhaustSmoke(1, 1.0f, 15.0f);
    // Arguments are the exhaust number, the running state and the notch.
    EXPECT_EQ(SmokeColour[1], 0x0F0F0Fu);
    EXPECT_EQ(SmokeSpawnAlpha[1], 250);
    // 15 / 300 + 0.03 = 0.08.
    EXPECT_FLOAT_EQ(SmokeRiseTarget[1], 15.0f / 300 + 0.03f);
    // Starting: shades from dark to light.
    const std::pair<float, uint32_t> starting[] = {
        {0.2f, 0x333333}, {0.4f, 0x666666}, {0.6f, 0x999999}, {0.8f, 0xCCCCCC}};
    // The channel value follows 255 x state: 0.2 gives 51, which is 0x33 in each channel. The rise
    // target is (1 - state) / 2, so 0.2 gives 0.4.
    for (const auto& [state, colour] : starting) {
        UpdateExhaustSmoke(2, state, 0.0f);
        EXPECT_EQ(SmokeColour[2], colour) << state;
        EXPECT_FLOAT_EQ(SmokeRiseTarget[2], (1.0f - state) / 2) << state;
    }
    // Stopped: the rise settles at 0.025 m a tick and puffs restart unseen.
    for (int tick = 0; tick < 2000; ++tick) UpdateExhaustSmoke(1, 0.0f, 0.0f);
    EXPECT_NEAR(SmokeRise[1], 0.025f, 1e-4);
    EXPECT_EQ(SmokeSpawnAlpha[1], 0);
    for (int i = 1; i <= PuffsPerExhaust; ++i) EXPECT_EQ(ExhaustPuffs[1][static_cast<std::size_t>(i)].Alpha, 0.0f);
    // Another exhaust number does nothing.
    UpdateExhaustSmoke(3, 1.0f, 5.0f);
    UpdateExhaustSmoke(0, 1.0f, 5.0f);
}

TEST_F(ExhaustSmokeTest, PuffsRiseSpacedAndRestartAtTheTop) {
    // A rise of 0.5 starts the first puff moving on the next update.
    SmokeRise[1] = 0.5f;
    UpdateExhaustSmoke(1, 1.0f, 0.0f);
    // The first puff rises, the others wait at the bottom until it is a
    // metre up.
    EXPECT_GT(ExhaustPuffs[1][1].Height, 0.0f);
    EXPECT_EQ(ExhaustPuffs[1][2].Height, 0.0f);
    // Puff 1 is placed just under the top, so the next tick carries it over and it restarts.
    ExhaustPuffs[1][1].Height = 9.99f;
    TickDistance = 1.0;
    UpdateExhaustSmoke(1, 1.0f, 0.0f);
    // A restarted puff begins at -0.5 in height, with size 1 and alpha 250.
    EXPECT_EQ(ExhaustPuffs[1][1].Height, -0.5f);
    EXPECT_EQ(ExhaustPuffs[1][1].Size, 1.0f);
    EXPECT_EQ(ExhaustPuffs[1][1].Alpha, 250.0f);
    EXPECT_EQ(ExhaustPuffs[1][1].YOffset, 0.0f);
    EXPECT_FLOAT_EQ(ExhaustPuffs[1][2].YOffset, -0.32f);

    // Fills the texture slots up to the one holding the smoke texture.
    for (int slot = 1; slot <= 57; ++slot) AddResTexture("t" + std::to_string(slot) + ".bmp", -1);
    ClearFakeCalls();
    DrawExhaustSmoke(1, 0.0f, -3.0f, 4.5f);
    std::vector<FakeCall> sprites = FakeCallsOf("DrawSprite_BillBoard");
    // Ten billboards are drawn, and the first has size 1 / 1.5.
    ASSERT_EQ(sprites.size(), 10u);
    EXPECT_FLOAT_EQ(static_cast<float>(sprites[0].Args[0]), 1.0f / 1.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(sprites[0].Args[1]), 1.0f);
    std::vector<FakeCall> textures = FakeCallsOf("SetTexture");
    EXPECT_EQ(textures[0].Args[0], ResTextures[SmokeTextureSlot]);
    std::vector<FakeCall> places = FakeCallsOf("Position3D");
    // Puff 1's height of -0.5 added to the height argument of 4.5 gives 4.
    EXPECT_FLOAT_EQ(static_cast<float>(places[0].Args[2]), 4.0f);
}
