// The world drawing by the calls it makes to a fake engine: which objects
// are drawn and bound at which distance, the level of detail, the floating
// origin, the sun and the night lamps, the rules names give objects, the
// signal lamps with their glow and blinking, the sky and the mirror.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dynamics/car_placement.h"
#include "platform/paths.h"
#include "program/reset.h"
#include "render/cameras.h"
#include "render/consists.h"
#include "render/mirror.h"
#include "render/object_lights.h"
#include "render/object_rules.h"
#include "render/signal_drawing.h"
#include "render/trackside_events.h"
#include "render/world_pass.h"
#include "route/route_objects.h"
#include "state/input_state.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

// Ids of our own, so that each drawing call shows which object it belongs to.
constexpr int32_t ObjectModel = 9001, LodModel = 9002, ObjectTexture = 9101, NightTexture = 9102;
// These match what SetUp writes into model slots 39 and 47 and texture slot 52.
constexpr int32_t LampModel = 8039, SparksModel = 8047, GlowTexture = 8152;
constexpr double Pi = 3.14159265358979323846;

// SetUp fills texture slots 42..46 with ids 8142..8146, so lamp codes 1..5 map to these ids.
// LampsDrawn reads the code back by subtracting 8141.
int32_t LensTexture(int32_t code) { return 8141 + code; }  // slots 42..46

class WorldDrawingTest : public ::testing::Test {
protected:
    // Table tests call SetUp again at the start of each row, which clears the state the row before
    // left behind.
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        // The shared slots the world drawing uses, with ids of our own.
        ResModels.assign(48, 0);
        ResModelCount = 47;
        ResModels[39] = LampModel;
        ResModels[47] = SparksModel;
        ResTextures.assign(58, 0);
        ResTextureCount = 57;
        for (int slot = 42; slot <= 46; ++slot) ResTextures[slot] = static_cast<uint16_t>(8100 + slot);
        ResTextures[52] = GlowTexture;
        // The eye stands at height 104 and looks along +x. The default object height of 100 puts
        // objects 4 m below it.
        CameraLookAt = {0.0f, 0.0f, 104.0f, 1.0f, 0.0f, 104.0f};
        // Noon.
        GameClockSeconds = 12 * 3600;
    }
    void TearDown() override { ResetAllState(); }

    // An object with its files already bound, x metres along +x from the eye.
    static int32_t Object(const std::string& name, double x, double y = 0.0, double z = 100.0) {
        // Whatever its name brings is settled here, when the object is added; renaming it later
        // changes nothing.
        int32_t slot = AddWorldObject(name, x, y, z, 0.0, 0.0);
        WorldObject& object = WorldObjects[static_cast<std::size_t>(slot)];
        object.Model = ObjectModel;
        object.LodModel = LodModel;
        object.Texture = ObjectTexture;
        // Marked as bound, so the pass draws it at once and does not load it first.
        object.ModelBound = object.TextureBound = 1;
        return slot;
    }

    // The draws of one model: frame and smooth of each.
    static std::vector<std::vector<double>> DrawsOf(int32_t model) {
        std::vector<std::vector<double>> draws;
        for (const FakeCall& call : FakeCallsOf("DrawModel"))
            if (call.Args[0] == model) draws.push_back({call.Args[1], call.Args[2]});
        return draws;
    }

    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        // The texts of the Write3D calls, in the order they were made.
        for (const FakeCall& call : FakeCallsOf("Write3D")) texts.push_back(call.Text);
        return texts;
    }
};

// --- Distances, level of detail, binding -------------------------------------------

TEST_F(WorldDrawingTest, ObjectsAreDrawnOnlyNearerThanTheViewDistance) {
    struct Row {
        const char* Name;
        const char* Object;
        double Distance;
        int16_t View;
        size_t Draws;
    };
    const Row rows[] = {
        {"just inside", "house", 799.9, 800, 1},
        {"exactly at the view distance", "house", 800.0, 800, 0},
        {"bound but not drawn", "house", 1099.0, 800, 0},
        {"a landmark beyond the view", "big_tower", 1500.0, 800, 1},
        {"a landmark past 2000 m", "big_tower", 2000.0, 800, 0},
        {"mirror: inside", "house", 300.9, MirrorViewDistance, 1},
        {"mirror: at its distance", "house", 301.0, MirrorViewDistance, 0},
    };
    // A distance exactly equal to the view is not drawn. A big_tower is drawn beyond the view, but
    // only below 2000 m.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetUp();
        Object(row.Object, row.Distance);
        DrawWorld(row.View);
        // Either the full model or the reduced one may be drawn, so both are counted.
        EXPECT_EQ(DrawsOf(ObjectModel).size() + DrawsOf(LodModel).size(), row.Draws);
    }
}

TEST_F(WorldDrawingTest, LevelOfDetailAndHiddenKindsByDistance) {
    struct Row {
        const char* Name;
        const char* Object;
        double Distance;
        int32_t Model;  // 0: nothing drawn
        int32_t Frame;
    };
    const Row rows[] = {
        {"full model at 300 m", "house", 300.0, ObjectModel, 1},
        {"reduced model beyond", "house", 300.5, LodModel, 1},
        {"track piece near", "track", 300.0, ObjectModel, 0},
        {"track piece far", "track", 650.0, LodModel, 0},
        {"track piece hidden past 700 m", "track", 700.5, 0, 0},
        {"wire at 250 m", "wire_r", 250.0, ObjectModel, 1},
        {"wire hidden past 250 m", "wire_r", 250.5, 0, 0},
        {"greenery hidden past 400 m", "v_gr_birch", 400.5, 0, 0},
        {"\"an_p\" alone is ordinary", "an_p", 10.0, ObjectModel, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetUp();
        Object(row.Object, row.Distance);
        DrawWorld(800);
        // Each row expects no draw at all, or exactly one, with the given model and frame. Track
        // pieces are drawn with frame 0.
        auto drawn = FakeCallsOf("DrawModel");
        if (row.Model == 0) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].Args[0], row.Model);
        EXPECT_EQ(drawn[0].Args[1], row.Frame);
    }
}

TEST_F(WorldDrawingTest, FadingGreeneryStopsSwayingAndFades) {
    Object("v_gr_birch", 350.0);
    DrawWorld(800);
    auto colours = FakeCallsOf("Color3D");
    ASSERT_FALSE(colours.empty());
    // Between 300 and 400 m the alpha drops: at 350 m it is 125.
    EXPECT_EQ(colours.back().Args[1], 125);  // (400 - 350) x 2.5
    EXPECT_TRUE(FakeCallsOf("RotateY").size() == 1);  // only the object's own turn
    // SetUp again clears both the object and the recorded calls.
    SetUp();
    Object("v_gr_birch", 250.0);
    DrawWorld(800);
    EXPECT_EQ(FakeCallsOf("RotateY").size(), 2u);  // and the sway, standing still
}

TEST_F(WorldDrawingTest, NearObjectsBindAtOnceAndFarTexturesLoadAFewAPass) {
    std::vector<std::string> settings;
    // The shipped settings are applied before the sample route is loaded, as in the program.
    ASSERT_TRUE(ReadTextLines(std::string(CABSIM_SOURCE_DIR) + "/data/Settings.ini", settings));
    ParseSettingsLines(settings);
    ApplySettings();
    std::string folder = std::string(CABSIM_SOURCE_DIR) + "/data\\routes\\sample";
    LoadTrack(folder);
    LoadRouteObjects(folder);
    LoadSignals(folder);
    // Any file missing from the sample route would make the binding counts below meaningless.
    ASSERT_EQ(MissingFileCount, 0);
    const TrackElement& start = TrackArrays[1][20];
    // Eye 4 m above the start of element 20 of track 1, looking along that element.
    CameraLookAt = {start.X1, start.Y1, start.Z1 + 4, start.X2, start.Y2, start.Z1 + 4};
    CurrentTrackElement = 20;
    // The first pass loads each file into the cache, later ones bind from it.
    for (int pass = 0; pass < 3; ++pass) DrawWorld(800);
    // Objects within 1100 m of the eye must be fully bound. Beyond that every model is bound, but
    // only some textures, because far textures load a few per pass.
    int nearUnbound = 0, farTextures = 0, farModels = 0, far = 0;
    for (int32_t i = 1; i <= WorldObjectCount; ++i) {
        const WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
        double d = std::hypot(object.X - CameraLookAt.EyeX, object.Y - CameraLookAt.EyeY);
        if (d < 1100.0) {
            if (!object.ModelBound || !object.TextureBound) ++nearUnbound;
        } else {
            ++far;
            farTextures += object.TextureBound;
            farModels += object.ModelBound;
        }
    }
    EXPECT_EQ(nearUnbound, 0);
    EXPECT_EQ(farModels, far);
    EXPECT_GT(farTextures, 0);
    EXPECT_LT(farTextures, far);
    // Loading has advanced, and the preloading is not left busy.
    EXPECT_GT(LoadingPercent, 0);
    EXPECT_EQ(PreloadBusy, 0);

    // A weak computer binds nothing far away and shows no loading.
    int16_t percent = LoadingPercent;
    int32_t farObject = 0;
    for (int32_t i = 1; i <= WorldObjectCount && farObject == 0; ++i) {
        const WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
        if (std::hypot(object.X - CameraLookAt.EyeX, object.Y - CameraLookAt.EyeY) > 1100.0) farObject = i;
    }
    ASSERT_GT(farObject, 0);
    // One far object loses its texture, so the weak-computer pass would have something to bind.
    WorldObjects[static_cast<std::size_t>(farObject)].TextureBound = 0;
    WeakComputer = 1;
    DrawWorld(800);
    EXPECT_EQ(LoadingPercent, percent);
    // Neither the loading percentage nor the object's texture changes.
    EXPECT_EQ(WorldObjects[static_cast<std::size_t>(farObject)].TextureBound, 0);
}

// --- The floating origin -----------------------------------------------------------

struct Positions {
    // Flat x, y pairs, in the order StoredPositions adds them.
    std::vector<double> Values;
};

// Every stored world position, in a fixed order: x and y of each.
Positions StoredPositions() {
    Positions p;
    auto add = [&](double x, double y) { p.Values.insert(p.Values.end(), {x, y}); };
    // Three tracks, two elements each, two ends each: the first 24 values.
    for (std::size_t t = 1; t <= 3; ++t)
        for (std::size_t e = 1; e < TrackArrays[t].size(); ++e) {
            add(TrackArrays[t][e].X1, TrackArrays[t][e].Y1);
            add(TrackArrays[t][e].X2, TrackArrays[t][e].Y2);
        }
    // Then the house (values 24..25) and the signal (26..27), followed by the locomotive's track
    // position (28..29) and its drawn position (30..31).
    for (int32_t i = 1; i <= WorldObjectCount; ++i) add(WorldObjects[i].X, WorldObjects[i].Y);
    for (int32_t i = 1; i <= SignalCount; ++i) add(Signals[i].X, Signals[i].Y);
    add(LocoSections[1].PosX, LocoSections[1].PosY);
    add(LocoSections[1].DrawX, LocoSections[1].DrawY);
    for (int32_t k = 1; k <= WagonsAmount; ++k) {
        add(Wagons[k].X, Wagons[k].Y);
        add(Wagons[k].DrawX, Wagons[k].DrawY);
    }
    add(TrafficTrain.Cars[1].X, TrafficTrain.Cars[1].Y);
    add(PartnerTrain.Cars[1].X, PartnerTrain.Cars[1].Y);
    add(ObstacleX, ObstacleY);
    // The kink is added second-to-last, so its pair sits 4 values from the end, before the lamp.
    add(TrackKinkX, TrackKinkY);
    add(LampList[1].X, LampList[1].Y);
    return p;
}

void BuildShiftableWorld(double x, double y) {
    for (std::size_t t = 1; t <= 3; ++t) {
        // Index 0 of each track array is a placeholder; elements start at 1.
        EditTrackArrays()[t].assign(1, TrackElement{});
        for (int e = 0; e < 2; ++e) {
            TrackElement element;
            element.X1 = static_cast<float>(x + 25 * e);
            // Three parallel tracks of two 25 m elements each, with track 2 set 4.1 m to the side.
            element.Y1 = static_cast<float>(y + 4.1 * (t == 2));
            element.X2 = static_cast<float>(x + 25 * (e + 1));
            element.Y2 = element.Y1;
            EditTrackArrays()[t].push_back(element);
        }
    }
    TrackElementCount = 2;
    CurrentTrackElement = 1;
    // A bound house 40 m ahead and 20 m aside, which the pass draws when nothing shifts.
    int32_t house = AddWorldObject("house", x + 40, y - 20, 100, 0, 0);
    WorldObjects[static_cast<std::size_t>(house)].Model = ObjectModel;
    WorldObjects[static_cast<std::size_t>(house)].ModelBound = WorldObjects[static_cast<std::size_t>(house)].TextureBound = 1;
    Signals.push_back(TSvetofor{});
    Signals[1].X = x + 30;
    Signals[1].Y = y - 2.5;
    Signals[1].Model = 7001;
    Signals[1].ModelBound = Signals[1].TextureBound = 1;
    // The eye stands at the start of the track, so the distance that decides the shift is measured
    // from x, y.
    CameraLookAt = {static_cast<float>(x), static_cast<float>(y), 104.0f, static_cast<float>(x + 1),
                    static_cast<float>(y), 104.0f};
    // All signals here belong to route 1.
    SignalCount = Route1SignalCount = 1;
    AddSection(1, 0, 0, 0, 0, 0);
    LocoSections[1].PosX = x + 10;
    LocoSections[1].PosY = y;
    LocoSections[1].DrawX = x + 9.5;  // the frame's smoothing lags behind
    LocoSections[1].DrawY = y;
    WagonsAmount = 2;
    for (int k = 1; k <= 2; ++k) {
        Wagons[k].X = Wagons[k].DrawX = x - 25 * k;
        Wagons[k].Y = Wagons[k].DrawY = y;
    }
    TrafficTrain.Cars[1].X = x + 500;
    TrafficTrain.Cars[1].Y = y;
    PartnerTrain.Cars[1].X = x - 500;
    PartnerTrain.Cars[1].Y = y + 4.1;
    ObstacleX = x + 700;
    ObstacleY = y;
    TrackKinkX = 0.0;  // not set: stays 0
    TrackKinkY = 0.0;
    // A lamp entry with range 40, so the lamp list is shifted too.
    LampList[1] = {static_cast<float>(x + 5), static_cast<float>(y + 5), 111.0f, 40};
}

TEST_F(WorldDrawingTest, TheOriginShiftMovesEveryStoredPositionAlike) {
    struct Row {
        const char* Name;
        double X, Y, SpeedKmh;
        double ShiftX, ShiftY;
    };
    const Row rows[] = {
        {"east of the threshold", 3500, 100, 0, -3000, 0},
        {"west of it", -3200, 100, 0, 3000, 0},
        {"north-east: both axes", 3100, 3050, 0, -3000, -3000},
        {"within the threshold that speed widens", 3500, 100, 40, 0, 0},  // T = 3800
        {"faster than 200 km/h: never", 90000, 100, 200, 0, 0},
    };
    // A shift of -3000 moves a train at 3500 to 500. With 40 km/h the threshold widens to 3800, so
    // 3500 stays. At 200 km/h nothing shifts even at 90000.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetUp();
        BuildShiftableWorld(row.X, row.Y);
        TrainSpeedAbsKmh = row.SpeedKmh;
        Positions before = StoredPositions();
        DrawWorld(800);
        Positions after = StoredPositions();
        ASSERT_EQ(before.Values.size(), after.Values.size());
        // Points at TrackKinkX; it and TrackKinkY are expected to stay 0.
        size_t trackKink = before.Values.size() - 4;  // TrackKinkX, TrackKinkY
        // 24 track values, plus the house, the signal and the locomotive's track position, give
        // 30: the index of the locomotive's drawn x.
        size_t sectionDrawn = 2 * 4 * 3 + 2 + 2 + 2;
        for (size_t i = 0; i < before.Values.size(); ++i) {
            double shift = i % 2 == 0 ? row.ShiftX : row.ShiftY;
            if (i == trackKink || i == trackKink + 1) shift = 0.0;
            double expected = before.Values[i] + shift;
            // The drawn position of the locomotive takes its track position.
            if ((i == sectionDrawn || i == sectionDrawn + 1) && shift != 0.0) expected = before.Values[i - 2] + shift;
            EXPECT_NEAR(after.Values[i], expected, 1e-3) << "position " << i;
        }
        bool shifted = row.ShiftX != 0.0 || row.ShiftY != 0.0;
        // WorldShiftX holds the total shift with the opposite sign: a move of -3000 leaves 3000.
        EXPECT_DOUBLE_EQ(WorldShiftX, -row.ShiftX);
        // The frame that shifts draws no scenery; the signals still are.
        EXPECT_EQ(DrawsOf(ObjectModel).size(), shifted ? 0u : 1u);
        EXPECT_EQ(DrawsOf(7001).size(), 1u);
    }
}

TEST_F(WorldDrawingTest, ATrainTwiceTheThresholdAwayComesBackOneStepAFrame) {
    BuildShiftableWorld(7000, 0);
    DrawWorld(800);
    // One step of 3000 per frame: 7000, then 4000, then 1000, where it stays inside the threshold.
    // The total is 6000.
    EXPECT_NEAR(TrackArrays[1][1].X1, 4000, 1e-3);
    DrawWorld(800);
    EXPECT_NEAR(TrackArrays[1][1].X1, 1000, 1e-3);
    DrawWorld(800);
    EXPECT_NEAR(TrackArrays[1][1].X1, 1000, 1e-3);
    EXPECT_DOUBLE_EQ(WorldShiftX, 6000);
}

TEST_F(WorldDrawingTest, NoTrackNoShiftAndObjectsStillDrawn) {
    // No track elements are loaded, so no shift happens even 100 km out. The house stands at the
    // eye and is drawn.
    Object("house", 100000.0);
    CameraLookAt.EyeX = 100000.0f;
    DrawWorld(800);
    EXPECT_EQ(DrawsOf(ObjectModel).size(), 1u);
    EXPECT_DOUBLE_EQ(WorldShiftX, 0.0);
}

// The objects of the pass are found by their places, which move with the
// world: the frame after a shift draws the scenery where it now stands.
TEST_F(WorldDrawingTest, AfterAShiftTheSceneryIsDrawnWhereItNowStands) {
    BuildShiftableWorld(3500, 100);
    // The house at 3540 is 40 m from the eye and is drawn without a shift.
    TrainSpeedAbsKmh = 40;  // 3800 m: no shift yet
    DrawWorld(800);
    EXPECT_EQ(DrawsOf(ObjectModel).size(), 1u);
    TrainSpeedAbsKmh = 0;
    // At standstill the threshold is back to 3000, so this pass shifts by 3000 and draws no
    // scenery.
    DrawWorld(800);
    EXPECT_DOUBLE_EQ(WorldShiftX, 3000);
    ClearFakeCalls();
    // After the shift the eye is at 500: the house, now at 540, is found where it stands.
    DrawWorld(800);
    EXPECT_EQ(DrawsOf(ObjectModel).size(), 1u);
    // An object added between passes, and the whole scenery read anew.
    Object("house", 520.0, 100.0);
    ClearFakeCalls();
    DrawWorld(800);
    EXPECT_EQ(DrawsOf(ObjectModel).size(), 2u);
    // Scenery read anew: the house at 5000 is 4500 m away and is not drawn; the one at 700 is 200
    // m away and is.
    ResetRouteObjects();
    Object("house", 5000.0, 100.0);
    Object("house", 700.0, 100.0);
    ClearFakeCalls();
    DrawWorld(800);
    EXPECT_EQ(DrawsOf(ObjectModel).size(), 1u);
}

// Objects scattered over a wide square, named and not, landmarks among
// them, seen from eyes here and there, also in the mirror: the pass draws
// exactly the objects nearer than the view and the landmarks up to 2000 m,
// each once and in array order, and the preloading ends at the last far
// object with a name, as a walk over every object would have it. What one
// pass found near the eye serves the next only while it still holds: the eye
// moving on in steps short of the places gathered for it and standing still,
// the view changing where it stands, objects added and moved between passes.
class ScatteredRouteTest : public WorldDrawingTest {
protected:
    // Each object's model is FirstModel plus its slot, so the draws name the objects.
    static constexpr int32_t FirstModel = 20000;

    void SetUp() override {
        WorldDrawingTest::SetUp();
        // Fixed seed 5: 3000 objects over a 12 km square, with names cycling through Names.
        std::mt19937 generator(5);
        std::uniform_real_distribution<double> place(-6000.0, 6000.0);
        for (int k = 0; k < 3000; ++k) {
            const double x = place(generator), y = place(generator);
            Add(Names[k % 5], x, y);
        }
    }

    // An object whose model tells it in the draws; unbound, it has its files
    // still to bind (by its name, which no list of the route holds).
    static void Add(const char* name, double x, double y, bool bound = true) {
        const std::size_t slot = static_cast<std::size_t>(Object(name, x, y));
        WorldObjects[slot].Model = static_cast<uint16_t>(FirstModel + static_cast<int32_t>(slot));
        // With no reduced model, every draw carries the id FirstModel + slot.
        WorldObjects[slot].LodModel = 0;
        WorldObjects[slot].ModelBound = WorldObjects[slot].TextureBound = bound ? 1 : 0;
    }

    struct Eye {
        const char* Name;
        float X, Y;
        int16_t View;
        // Runs before the pass; it may add objects or move them.
        std::function<void()> Before = [] {};  // what changes before the pass
    };

    static void DrawAsAWalkWould(const std::vector<Eye>& eyes) {
        for (const Eye& eye : eyes) {
            SCOPED_TRACE(eye.Name);
            // The change comes first, so the binding state and the expectations both see it.
            eye.Before();
            // Where far objects have files to bind, the preloading's draws
            // decide where it ends.
            bool allBound = true;
            // The percentage check holds only when no object has files left to bind.
            for (int32_t i = 1; i <= WorldObjectCount; ++i)
                allBound = allBound && WorldObjects[static_cast<std::size_t>(i)].ModelBound &&
                           WorldObjects[static_cast<std::size_t>(i)].TextureBound;
            ClearFakeCalls();
            CameraLookAt.EyeX = eye.X;
            CameraLookAt.EyeY = eye.Y;
            DrawWorld(eye.View);
            std::vector<int32_t> drawn, expected;
            for (const FakeCall& call : FakeCallsOf("DrawModel"))
                if (call.Args[0] >= FirstModel) drawn.push_back(static_cast<int32_t>(call.Args[0]) - FirstModel);
            int32_t lastFar = 0;
            std::vector<int32_t> unboundNear;
            for (int32_t i = 1; i <= WorldObjectCount; ++i) {
                const WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
                const double d = std::hypot(object.X - eye.X, object.Y - eye.Y);
                // Drawn if nearer than the view, or a big_tower nearer than 2000 m.
                if (d < eye.View || (d < 2000.0 && object.Name == "big_tower")) expected.push_back(i);
                // The last named object at view + 300 m or beyond. For example, if that is slot
                // 1500 of 3000, the percentage is 50.
                if (d >= eye.View + 300.0 && !object.Name.empty()) lastFar = i;
                // Everything nearer than view + 300 m must be bound after the pass: 1100 m for
                // view 800.
                if (d < eye.View + 300.0 && !(object.ModelBound && object.TextureBound)) unboundNear.push_back(i);
            }
            EXPECT_EQ(drawn, expected);
            EXPECT_EQ(unboundNear, std::vector<int32_t>{});
            if (allBound) {
                EXPECT_EQ(LoadingPercent, std::nearbyint(lastFar * 100.0 / WorldObjectCount));
            }
        }
    }

    // Slots repeat the cycle house, big_tower, unnamed, house, shed.
    static constexpr const char* Names[] = {"house", "big_tower", "", "house", "shed"};
};

TEST_F(ScatteredRouteTest, EyesHereAndThere) {
    // Includes eyes past the square's edge and 34 km away from it, where only some towers or
    // nothing at all may be drawn.
    DrawAsAWalkWould({{"in the middle", 0, 0, 800},
                      {"at a corner", 5500, -5800, 800},
                      {"the mirror", -3000, 2000, 301},
                      {"beyond an edge", 100, 7000, 800},
                      {"far from everything", 40000, 0, 800},
                      {"in the middle again", 0, 0, 800}});
}

TEST_F(ScatteredRouteTest, AnEyeMovingOnInStepsAndStanding) {
    // Houses with their files still to bind and towers, thick all round the
    // ride, coming into the binding reach and the towers' range ahead from
    // step to step.
    std::mt19937 generator(7);
    // Even k adds unbound houses and odd k adds bound towers, all spread over the eye's path and
    // beyond.
    std::uniform_real_distribution<double> along(-4500.0, 2500.0), across(-2500.0, 2500.0);
    for (int k = 0; k < 6000; ++k) {
        const double x = along(generator), y = across(generator);
        if (k % 2 == 0) {
            Add("house", x, y, false);
        } else {
            Add("big_tower", x, y);
        }
    }
    std::vector<Eye> eyes;
    // Steps of 30 m, so that the eye comes to 90 m from where the places
    // near it were gathered, and a stand of a few passes every tenth step.
    for (int step = 0; step < 60; ++step) {
        // Sixty steps of 30 m from x = -1800, with y running through 0..30 in 5 m steps.
        const float x = -1800.0f + 30.0f * static_cast<float>(step), y = 5.0f * static_cast<float>(step % 7);
        eyes.push_back({"a step on", x, y, 800});
        // At steps 5, 15, ..., 55 the eye also stands, looks into the mirror at view 301, then
        // returns to view 800 in the same place.
        if (step % 10 == 5) {
            eyes.push_back({"standing", x, y, 800});
            eyes.push_back({"the mirror where it stands", x, y, 301});
            eyes.push_back({"back to the view where it stands", x, y, 800});
        }
    }
    DrawAsAWalkWould(eyes);
}

TEST_F(ScatteredRouteTest, ObjectsAddedAndMovedWhileTheEyeStands) {
    // The eye stays at (100, 100) with view 800 throughout.
    DrawAsAWalkWould({
        {"standing", 100, 100, 800},
        {"a house added near", 100, 100, 800, [] { Add("house", 400, 100); }},
        {"a tower added beyond the view", 100, 100, 800, [] { Add("big_tower", 100, 1900); }},
        {"the near house moved away",
         100, 100, 800,
         [] {
             // The house added second-to-last sits at (400, 100), 300 m away. Moving it to x =
             // 3000 puts it out of view. The counter tells the pass that a place changed.
             WorldObjects[static_cast<std::size_t>(WorldObjectCount - 1)].X = 3000;
             ++WorldObjectPlaceChanges;
         }},
        {"a far house moved near",
         100, 100, 800,
         [] {
             for (int32_t i = 1; i <= WorldObjectCount; ++i) {
                 WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
                 if (object.Name == "house" && std::hypot(object.X - 100, object.Y - 100) > 3000) {
                     // The first house more than 3000 m away is moved to about 54 m from the eye.
                     object.X = 150;
                     object.Y = 120;
                     break;
                 }
             }
             ++WorldObjectPlaceChanges;
         }},
        {"standing on", 100, 100, 800},
    });
}

// --- Sun and lamps -------------------------------------------------------------------

TEST_F(WorldDrawingTest, TheSunStandsWhereTheHourPutsIt) {
    struct Row {
        const char* Name;
        double Hour;
        SunVariant Variant;
        double X, Y, Z, Strength;  // slot 5
    };
    // 16000 x 25200 / 28800 = 14000.
    const double noonTriangle = 16000.0 * 25200 / 28800;
    const Row rows[] = {
        {"noon: due south", 12, SunVariant::Orbit, 1000, 1300, 250, 9000},
        {"six: due east", 6, SunVariant::Orbit, 1700, 2000, 250, 9000.0 * 3600 / 25200},
        {"five: risen, no strength", 5, SunVariant::Orbit, 1000 + 700 * std::cos(15 * Pi / 180),
         2000 + 700 * std::sin(15 * Pi / 180), 250, 0},
        {"greenery at noon", 12, SunVariant::Triangle, 1000, 3730, 50, noonTriangle},
        {"midnight", 0, SunVariant::Triangle, 1000, 3730, 50, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        ClearFakeCalls();
        GameClockSeconds = row.Hour * 3600;
        // Each call makes three SetLight calls; the first sets light 5. Its arguments 1..3 give
        // the place, 5 the strength and 7 is 20.
        SetObjectLights(1000, 2000, 50, row.Variant);
        auto lights = FakeCallsOf("SetLight");
        ASSERT_EQ(lights.size(), 3u);
        EXPECT_EQ(lights[0].Args[0], 5);
        // At noon the orbit sun is 700 m from (1000, 2000) along -y, and at six along +x. At six
        // the strength is 9000 x 3600 / 25200, about 1285.7. The triangle sun stands 1730 m along
        // +y at height 50.
        EXPECT_NEAR(lights[0].Args[1], row.X, 1e-2);
        EXPECT_NEAR(lights[0].Args[2], row.Y, 1e-2);
        EXPECT_NEAR(lights[0].Args[3], row.Z, 1e-2);
        EXPECT_NEAR(lights[0].Args[5], row.Strength, 1e-2);
        EXPECT_EQ(lights[0].Args[7], 20);
    }
}

// The sun and the headlight are worked out once for all the items of a
// frame: item after item, and whatever changed between two items, the
// lights are those a first item would have got.
TEST_F(WorldDrawingTest, TheLightsFollowTheClockAndTheHeadSectionFromItemToItem) {
    AddSection(1, 0, 0, 0, 0, 0);
    LocoSections[1].DrawX = 900;
    LocoSections[1].DrawY = 2000;
    HeadlightBrightness = 1.0;
    // One item of each sun variant, read as one list of SetLight calls.
    auto lightsAt = [](double x) {
        ClearFakeCalls();
        SetObjectLights(x, 2000, 50, SunVariant::Orbit);
        SetObjectLights(x, 2000, 50, SunVariant::Triangle);
        return FakeCallsOf("SetLight");
    };
    struct Change {
        const char* Name;
        std::function<void()> Apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"the clock", [] { GameClockSeconds += 1; }},
        {"the end of the night", [] { NightEndHour = 8; }},
        {"the start of the night", [] { NightStartHour = 20; }},
        {"the head moves on", [] { LocoSections[1].DrawX += 3; }},
        {"the head moves aside", [] { LocoSections[1].DrawY += 3; }},
        {"the head climbs", [] { LocoSections[1].PosZ += 1; }},
        {"the head turns", [] { LocoSections[1].SectionHeading += 10; }},
        {"the train reverses", [] { LocoReversed = 1; }},
        {"the headlight dims", [] { HeadlightBrightness = 0.5; }},
        {"the headlight goes out", [] { HeadlightBrightness = 0; }},
        {"it comes on again", [] { HeadlightBrightness = 2; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        // A first item at x = 100 fills what is kept for the frame. After the change, an item at
        // 300 is compared with one lit after ResetObjectLights.
        lightsAt(100);
        change.Apply();
        const std::vector<FakeCall> following = lightsAt(300);
        ResetObjectLights();
        const std::vector<FakeCall> first = lightsAt(300);
        ASSERT_EQ(following.size(), first.size());
        for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(following[k].Args, first[k].Args) << "light " << k;
    }
}

// A pass holds the sun and the headlight as they stood at its start: while a
// hold stands, items are lit as they would have been then, whatever changed;
// once it ends, the lights follow again.
TEST_F(WorldDrawingTest, AHeldSunStaysAsItWasWhenTheHoldWasMade) {
    AddSection(1, 0, 0, 0, 0, 0);
    LocoSections[1].DrawX = 900;
    HeadlightBrightness = 1.0;
    auto lightsAt = [](double x) {
        ClearFakeCalls();
        SetObjectLights(x, 2000, 50, SunVariant::Orbit);
        SetObjectLights(x, 2000, 50, SunVariant::Triangle);
        std::vector<std::vector<double>> args;
        for (const FakeCall& call : FakeCallsOf("SetLight")) args.push_back(call.Args);
        return args;
    };
    struct Change {
        const char* Name;
        std::function<void()> Apply;
    };
    const Change changes[] = {
        {"the clock", [] { GameClockSeconds = 13 * 3600; }},
        {"the head moves on", [] { LocoSections[1].DrawX = 950; }},
        {"the headlight goes out", [] { HeadlightBrightness = 0; }},
        {"the lights are switched off", [] { console::lighting = 0; }},
        {"the pantograph arcs", [] { PantographArcing = 1; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        // Lights without a hold, before the change.
        const auto before = lightsAt(300);
        std::vector<std::vector<double>> held;
        {
            // The hold lasts until the end of this block.
            const SunHold hold;
            change.Apply();
            held = lightsAt(300);
        }
        // While the hold stood, the change had no effect.
        EXPECT_EQ(held, before);
        const auto after = lightsAt(300);
        // Once the hold ends, the change shows.
        EXPECT_NE(after, before);
        ResetObjectLights();
        // The changes set absolute values, so applying one again after ResetObjectLights gives the
        // same state for a freshly computed comparison.
        change.Apply();
        EXPECT_EQ(after, lightsAt(300));
        // Back to the start for the next change.
        GameClockSeconds = 12 * 3600;
        LocoSections[1].DrawX = 900;
        HeadlightBrightness = 1.0;
        console::lighting = 1;
        PantographArcing = 0;
    }
}

TEST_F(WorldDrawingTest, AtNightLampsAreCollectedAndObjectsWithNightLooksStayUnlit) {
    NightFlag = 1;
    GameClockSeconds = 23 * 3600;
    // A "light" object with label 60 is collected as a lamp of range 60, at height 111 above its
    // post's 100.
    int32_t lamp = Object("light", 50, 10);
    WorldObjects[static_cast<std::size_t>(lamp)].Label = "60";
    int32_t house = Object("house", 80);
    WorldObjects[static_cast<std::size_t>(house)].NightTexture = NightTexture;
    DrawWorld(800);
    EXPECT_FLOAT_EQ(LampList[1].X, 50.0f);
    EXPECT_FLOAT_EQ(LampList[1].Z, 111.0f);
    EXPECT_EQ(LampList[1].Range, 60);
    // Sun and lamps for the lamp post (3 + 5); nothing for the house, which
    // shows its night picture.
    EXPECT_EQ(FakeCallsOf("SetLight").size(), 8u);
    auto textures = FakeCallsOf("SetTexture");
    // The house's last texture is its night texture.
    EXPECT_EQ(textures.back().Args[0], NightTexture);

    // The mirror's pass leaves the lamps alone.
    LampList = {};
    DrawWorld(MirrorViewDistance);
    EXPECT_EQ(LampList[1].Range, 0);
}

TEST_F(WorldDrawingTest, ANameIsReadWhenTheObjectIsAdded) {
    NightFlag = 1;
    int32_t slot = Object("house", 50);
    // Renamed afterwards, it keeps the rules of the name it came with.
    WorldObjects[static_cast<std::size_t>(slot)].Name = "light";
    DrawWorld(800);
    // Added as a house, the object brings no lamp, even though it is named "light" now.
    EXPECT_EQ(LampList[1].Range, 0);
}

// --- Rules by name -----------------------------------------------------------------

TEST_F(WorldDrawingTest, NamesGiveObjectsTheirRules) {
    struct Row {
        const char* Name;
        ModelRule Model;
        Decoration Decor;
        ObjectLamp Lamp;
        bool Landmark, WhistleZone, Triangle, StreetLamp, Clock, Indicator, Dwarf;
    };
    const Row rows[] = {
        {"house", ModelRule::Default, Decoration::None, ObjectLamp::None, false, false, false, false, false, false, false},
        {"an_p", ModelRule::Default, Decoration::None, ObjectLamp::None, false, false, false, false, false, false, false},
        {"an_p3", ModelRule::Rotor, Decoration::None, ObjectLamp::None, false, false, false, false, false, false, false},
        {"v_track", ModelRule::TrackPiece, Decoration::None, ObjectLamp::None, false, false, true, false, false, false,
         false},
        {"v_gr_birch", ModelRule::FadingGreenery, Decoration::None, ObjectLamp::None, false, false, true, false, false,
         false, false},
        {"xtrac", ModelRule::TrackSide, Decoration::None, ObjectLamp::None, false, false, false, false, false, false,
         false},
        {"road_cross2", ModelRule::LevelCrossing, Decoration::None, ObjectLamp::None, false, true, false, false, false,
         false, false},
        {"big_platform", ModelRule::Default, Decoration::None, ObjectLamp::None, true, true, false, false, false, false,
         false},
        {"light", ModelRule::Default, Decoration::None, ObjectLamp::None, false, false, false, true, false, false,
         false},
        {"lights", ModelRule::Default, Decoration::None, ObjectLamp::None, false, false, false, false, false, false,
         false},
        {"time_el", ModelRule::Default, Decoration::None, ObjectLamp::None, false, false, false, false, true, false,
         false},
        {"sig_ukaz", ModelRule::Default, Decoration::None, ObjectLamp::None, false, false, false, false, false, true,
         false},
        {"signal_line", ModelRule::Default, Decoration::NumberPlates, ObjectLamp::LineSignal, false, false, false,
         false, false, false, false},
        {"sig_povt", ModelRule::Default, Decoration::NumberPlates, ObjectLamp::RepeaterSignal, false, false, false,
         false, false, false, false},
        {"sig_k_p1", ModelRule::Default, Decoration::NumberPlates, ObjectLamp::None, false, false, false, false, false,
         false, true},
        {"track_pole", ModelRule::TrackPiece, Decoration::None, ObjectLamp::None, false, false, false, false, false,
         false, false},
        {"stolbik", ModelRule::Default, Decoration::KilometrePost, ObjectLamp::None, false, false, false, false, false,
         false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Each name must be known to the classifier. Near names part ways: "an_p" versus "an_p3",
        // "light" versus "lights".
        ObjectClass c = ClassifyObjectName(row.Name);
        EXPECT_TRUE(c.Known);
        EXPECT_EQ(c.Model, row.Model);
        EXPECT_EQ(c.Decor, row.Decor);
        EXPECT_EQ(c.Lamp, row.Lamp);
        EXPECT_EQ(c.BigLandmark, row.Landmark);
        EXPECT_EQ(c.WhistleZone, row.WhistleZone);
        EXPECT_EQ(c.TriangleSun, row.Triangle);
        EXPECT_EQ(c.StreetLamp, row.StreetLamp);
        EXPECT_EQ(c.Clock, row.Clock);
        EXPECT_EQ(c.RouteIndicator, row.Indicator);
        EXPECT_EQ(c.DwarfLamp, row.Dwarf);
    }
}

TEST_F(WorldDrawingTest, PostsAndClocksWriteTheirTexts) {
    struct Row {
        const char* Name;
        const char* Object;
        const char* Label;
        std::vector<std::string> Texts;
    };
    // The clock texts are taken from these three strings.
    HourText = "09";
    MinuteText = "05";
    SecondText = "07";
    const Row rows[] = {
        {"kilometre post", "stolbik", "12", {"12", "13"}},
        {"post without digits", "stolbik", "ab", {"ab", "1"}},
        {"picket post", "piket", "4", {"4", "5"}},
        {"white clock with seconds", "time", "W15s", {"09:05:07"}},
        {"plain clock", "time", "", {"09:05"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        ClearFakeCalls();
        // Only the row's object is left, so the texts come from it alone.
        WorldObjects.assign(1, WorldObject{});
        WorldObjectCount = 0;
        int32_t slot = Object(row.Object, 30);
        WorldObjects[static_cast<std::size_t>(slot)].Label = row.Label;
        DrawWorld(800);
        EXPECT_EQ(Texts(), row.Texts);
    }
    // The white clock at scale 1.5.
    ClearFakeCalls();
    // The last row left a plain clock in slot 1; the label "W15s" makes it the white clock with
    // seconds.
    WorldObjects[1].Label = "W15s";
    DrawWorld(800);
    auto scales = FakeCallsOf("Scale3D");
    ASSERT_FALSE(scales.empty());
    // The clock is drawn at scale 1.5.
    EXPECT_FLOAT_EQ(scales.back().Args[0], 1.5f);
}

TEST_F(WorldDrawingTest, ShadowsOnlyByDayNearAndBelowTheEye) {
    struct Row {
        const char* Name;
        double Distance, EyeZ;
        uint8_t Night, Enabled;
        bool Drawn;
    };
    const Row rows[] = {
        {"near, by day", 100, 104, 0, 1, true},     {"at 300 m", 300, 104, 0, 1, false},
        {"by night", 100, 104, 1, 1, false},         {"eye too low", 100, 102.4, 0, 1, false},
        {"shadows switched off", 100, 104, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A shadow is drawn only at 100 m by day, with shadows on and the eye 4 m above the object
        // at height 100. At 102.4 the eye is only 2.4 m above, which is too low.
        SetUp();
        int32_t slot = Object("house", row.Distance);
        WorldObjects[static_cast<std::size_t>(slot)].ShadowModel = 9003;
        CameraLookAt.EyeZ = static_cast<float>(row.EyeZ);
        NightFlag = row.Night;
        ShadowsEnabled = row.Enabled;
        DrawWorld(800);
        EXPECT_EQ(DrawsOf(9003).size(), row.Drawn ? 1u : 0u);
    }
}

// --- Signals -----------------------------------------------------------------------

struct LampDraw {
    // Lens code, taken as texture id minus 8141.
    int32_t Lens = 0;
    // Height from the first Position3D after the lens texture.
    double Z = 0;
    // Alpha of the first white Color3D, if it comes before any glow colour.
    double Alpha = 0;
    uint32_t Glow = 0;
    // Colour and alpha of the last non-white Color3D within the window.
    double GlowAlpha = 0;
};

// The lamps drawn, read from the calls: lens texture, height, lens alpha,
// glow colour and alpha.
std::vector<LampDraw> LampsDrawn() {
    std::vector<LampDraw> lamps;
    std::vector<FakeCall> calls;
    {
        // Calls are copied under the fake engine's lock, then read without it.
        std::lock_guard lock(FakeMutex);
        calls = Fake.Calls;
    }
    // Each lens texture, ids 8142..8146, starts a lamp, and only the next 13 calls are read for
    // it. A lens texture as the very last call starts no lamp.
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i].Name != "SetTexture" || calls[i].Args[0] < 8142 || calls[i].Args[0] > 8146) continue;
        LampDraw lamp;
        lamp.Lens = static_cast<int32_t>(calls[i].Args[0]) - 8141;
        for (size_t j = i + 1; j < calls.size() && j < i + 14; ++j) {
            const FakeCall& c = calls[j];
            if (c.Name == "Position3D" && lamp.Z == 0) lamp.Z = c.Args[2];
            if (c.Name == "Color3D" && c.Args[0] == 0xFFFFFF && lamp.Alpha == 0 && lamp.Glow == 0) lamp.Alpha = c.Args[1];
            if (c.Name == "Color3D" && c.Args[0] != 0xFFFFFF) {
                lamp.Glow = static_cast<uint32_t>(c.Args[0]);
                lamp.GlowAlpha = c.Args[1];
            }
        }
        lamps.push_back(lamp);
    }
    return lamps;
}

void AddSignal(const char* kind, int32_t aspect, double x, const char* marks = "") {
    TSvetofor signal;
    signal.Kind = kind;
    signal.Aspect = aspect;
    signal.Marks = marks;
    signal.X = x;
    // Height 100, the same as the objects'.
    signal.Z = 100;
    signal.ModelBound = signal.TextureBound = 1;
    signal.Model = 7001;
    Signals.push_back(signal);
    // The count leaves out slot 0, and every signal counts as route 1 until a test lowers
    // Route1SignalCount.
    SignalCount = static_cast<int16_t>(Signals.size() - 1);
    Route1SignalCount = SignalCount;
}

TEST_F(WorldDrawingTest, ALampShowsItsLensAndItsGlow) {
    struct Row {
        const char* Name;
        int32_t Code;
        uint32_t Glow;
        double GlowScale;  // per metre of distance, under the root
    };
    const Row rows[] = {
        {"red", LampRed, 0x5555FF, 0.1},
        {"yellow", LampYellow, 0x55DDFF, 0.2},
        {"green", LampGreen, 0x55FF55, 0.2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        ClearFakeCalls();
        // Alpha 255 at distance 120 by day: the lens scale is sqrt(120 / 12) = sqrt 10, and the
        // red glow scale is sqrt(0.1 x 120) = sqrt 12.
        DrawSignalLamp(row.Code, 255, 0.0f, 1.0f, 5.0, 120.0);
        auto textures = FakeCallsOf("SetTexture");
        ASSERT_EQ(textures.size(), 2u);
        EXPECT_EQ(textures[0].Args[0], LensTexture(row.Code));
        EXPECT_EQ(textures[1].Args[0], GlowTexture);
        auto scales = FakeCallsOf("Scale3D");
        ASSERT_EQ(scales.size(), 2u);
        EXPECT_FLOAT_EQ(scales[0].Args[0], std::sqrt(120.0 / 12));
        EXPECT_FLOAT_EQ(scales[1].Args[0], std::sqrt(row.GlowScale * 120.0));
        auto colours = FakeCallsOf("Color3D");
        ASSERT_EQ(colours.size(), 2u);
        EXPECT_EQ(colours[0].Args[1], 255);
        EXPECT_EQ(colours[1].Args[0], row.Glow);
        EXPECT_EQ(colours[1].Args[1], 254);  // the glow never fully opaque
        // The lamp model is drawn twice, once for the lens and once for the glow.
        EXPECT_EQ(DrawsOf(LampModel).size(), 2u);
        auto alphaTests = FakeCallsOf("GlAlphaTest");
        ASSERT_EQ(alphaTests.size(), 2u);
        EXPECT_EQ(alphaTests[0].Args[0], 0);  // off for the glow
        // The alpha test is turned off for the glow and on again after it.
        EXPECT_EQ(alphaTests[1].Args[0], 1);
    }
    // By night lamps grow faster with distance.
    ClearFakeCalls();
    NightFlag = 1;
    DrawSignalLamp(LampRed, 255, 0.0f, 1.0f, 5.0, 90.0);
    // By night the divisor is 9: sqrt(90 / 9), again sqrt 10, at a shorter distance.
    EXPECT_FLOAT_EQ(FakeCallsOf("Scale3D")[0].Args[0], std::sqrt(90.0 / 9));
}

TEST_F(WorldDrawingTest, SignalsShowTheLampsOfTheirAspects) {
    struct Row {
        const char* Name;
        const char* Kind;
        const char* Marks;
        int32_t Aspect;
        std::vector<std::pair<int32_t, double>> Lamps;  // lens, height
    };
    const Row rows[] = {
        {"line red", "ab_line", "", 1, {{LampRed, 4.78}}},
        {"line yellow", "ab_line", "", 2, {{LampYellow, 5.47}}},
        {"line green", "ab_line", "", 3, {{LampGreen, 5.13}}},
        {"marks 4 move green and add yellow", "ab_line", "4", 3, {{LampGreen, 4.78}, {LampYellow, 5.47}}},
        {"station red", "ab_exit", "", 1, {{LampRed, 6.4}}},
        {"station green", "ab_entr", "", 4, {{LampGreen, 5.5}}},
        {"two yellows", "ab_line", "", 20, {{LampYellow, 5.47}, {LampYellow, 5.14}}},
        {"dark", "ab_line", "", 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Each row starts from a clean signal list, so the new signal is always slot 1.
        SetUp();
        AddSignal(row.Kind, row.Aspect, 200.0, row.Marks);
        DrawSignals();
        auto lamps = LampsDrawn();
        ASSERT_EQ(lamps.size(), row.Lamps.size());
        for (size_t k = 0; k < lamps.size(); ++k) {
            EXPECT_EQ(lamps[k].Lens, row.Lamps[k].first);
            EXPECT_NEAR(lamps[k].Z, row.Lamps[k].second, 1e-5);
        }
    }
}

TEST_F(WorldDrawingTest, BlinkingLampsFollowTheCosineOfTheClock) {
    struct Row {
        const char* Name;
        double Clock;
        double Alpha;
    };
    // |cos 3t| x 255 to the nearest integer, halves to even.
    const Row rows[] = {
        {"full", 0.0, 255},
        {"dark", Pi / 6, 0},
        {"half", Pi / 9, 128},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetUp();
        // t = pi / 9 gives |cos(pi / 3)| x 255 = 127.5, rounded to 128. t = pi / 6 gives cos(pi /
        // 2) = 0, so the lamp is dark.
        GameClockSeconds = row.Clock;
        // Aspect 21 shows two yellows; the upper one blinks.
        AddSignal("ab_line", 21, 200.0);
        DrawSignals();
        auto lamps = LampsDrawn();
        ASSERT_EQ(lamps.size(), 2u);
        EXPECT_EQ(lamps[0].Alpha, row.Alpha);  // the upper yellow blinks
        EXPECT_EQ(lamps[0].GlowAlpha, std::min(row.Alpha, 254.0));
        EXPECT_EQ(lamps[1].Alpha, 255);  // the second yellow stays lit
    }
}

TEST_F(WorldDrawingTest, SignalsByDistanceAndTrack) {
    AddSignal("ab_line", 1, 800.0);     // lamps only
    AddSignal("ab_line", 1, 1200.0);    // not at all
    AddSignal("ab_line", 1, 100.0);     // the other track's: mast, no lamp
    // Only the first two signals belong to route 1. The one at 800 m shows its lamps but no mast,
    // the one at 1200 m shows nothing, and the third is drawn as a mast without a lamp.
    Route1SignalCount = 2;
    DrawSignals();
    EXPECT_EQ(LampsDrawn().size(), 1u);
    EXPECT_EQ(DrawsOf(7001).size(), 1u);
}

// --- Consists, sky, mirror ------------------------------------------------------

TEST_F(WorldDrawingTest, TheOwnTrainAndItsSparks) {
    for (int wagons : {4, 5}) {
        SCOPED_TRACE(std::to_string(wagons) + " wagons");
        SetUp();
        AddSection(1, 0, 0, 0, 0, 0);
        WagonsAmount = wagons;
        // Troubles are registered before trouble 60 is set.
        RegisterTroubles();
        SetTroubleState(60, 1);
        // Each wagon gets its own model, so each draw can be counted separately.
        for (int k = 1; k <= wagons; ++k) Wagons[k].Model = static_cast<uint16_t>(6000 + k);
        DrawOwnConsist();
        // The sparks appear only with five wagons.
        EXPECT_EQ(DrawsOf(SparksModel).size(), wagons == 5 ? 1u : 0u);
        for (int k = 1; k <= wagons; ++k) EXPECT_EQ(DrawsOf(6000 + k).size(), 1u);
    }
}

TEST_F(WorldDrawingTest, TheTrafficTrainOnlyWhenNear) {
    TrafficTrain.CarCount = 1;
    TrafficTrain.Cars[1].Model = 6100;
    TrafficTrain.Cars[1].ModelBound = TrafficTrain.Cars[1].TextureBound = 1;
    CurrentTrackElement = 100;
    // With the current element at 100, element 149 is drawn and 150 is not.
    for (int32_t element : {149, 150}) {
        ClearFakeCalls();
        TrafficTrain.Element = element;
        DrawRemovalConsist();
        EXPECT_EQ(DrawsOf(6100).size(), element == 149 ? 1u : 0u) << element;
    }
}

TEST_F(WorldDrawingTest, TheSkyFadesFromOnePictureToTheNextHourByHour) {
    struct Row {
        const char* Name;
        int32_t Hour, Minute;
        std::vector<std::pair<int, int32_t>> Layers;  // texture slot, alpha
    };
    const Row rows[] = {
        {"04:30", 4, 30, {{1, 120}, {32, 120}}}, {"06:00", 6, 0, {{32, 240}}},
        {"08:30", 8, 30, {{32, 120}, {33, 120}}}, {"noon", 12, 0, {{33, 240}}},
        {"21:30", 21, 30, {{34, 240}}},          {"22:30", 22, 30, {{34, 120}, {1, 120}}},
        {"23:00", 23, 0, {{1, 240}}},            {"midnight", 0, 0, {{1, 240}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SkyLayer layers[2];
        // Fills at most two layers and returns how many it filled. On the half hour two pictures
        // share 240 as 120 each, and on the full hour one picture has all 240.
        int count = SkyLayersAt(row.Hour, row.Minute, layers);
        ASSERT_EQ(count, static_cast<int>(row.Layers.size()));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(layers[i].TextureSlot, row.Layers[static_cast<size_t>(i)].first);
            EXPECT_EQ(layers[i].Alpha, row.Layers[static_cast<size_t>(i)].second);
        }
    }
    DrawSky(1, 2, 3);
    // One scaled sky model, and none on a weak computer.
    EXPECT_EQ(FakeCallsOf("Scale3D").size(), 1u);
    ClearFakeCalls();
    WeakComputer = 1;
    DrawSky(1, 2, 3);
    EXPECT_TRUE(FakeCallsOf("Scale3D").empty());
}

TEST_F(WorldDrawingTest, TheMirrorShowsTheTrainBehind) {
    AddSection(1, 0, 0, 0, 0, 0);
    LocoSections[1].DrawX = 100;
    LocoSections[1].DrawY = 50;
    LocoSections[1].PosZ = 100;
    CabHeading = 0;
    CabEyeForward = 8;
    CabEyeHeight = 4;
    WagonsAmount = 2;
    Wagons[1].Model = 6001;
    Wagons[2].Model = 6002;
    // Night and a lamp post nearby show that the mirror pass collects no lamps.
    NightFlag = 1;
    int32_t lamp = Object("light", 100, 60);
    WorldObjects[static_cast<std::size_t>(lamp)].Label = "60";
    MirrorTexture = 77;
    // Everything it draws lies between the start and the end of rendering to texture 77.
    RenderMirrorTexture();
    auto names = FakeCallNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "StartRenderToTexture");
    EXPECT_EQ(names.back(), "EndRenderToTexture");
    EXPECT_EQ(FakeCallsOf("StartRenderToTexture")[0].Args[0], 77);
    auto look = FakeCallsOf("GlLookAt");
    ASSERT_EQ(look.size(), 1u);
    // The eye 8 m along 210 degrees from the cab heading, looking that way.
    double b = 210 * Pi / 180;
    // x = 100 + 8 cos 210, about 93.07, and y = 50 - 4 = 46. The height is PosZ 100 plus the eye
    // height 4, and the eye looks along the same bearing.
    EXPECT_NEAR(look[0].Args[0], 100 + 8 * std::cos(b), 1e-6);
    EXPECT_NEAR(look[0].Args[1], 50 + 8 * std::sin(b), 1e-6);
    EXPECT_NEAR(look[0].Args[2], 104, 1e-6);
    EXPECT_NEAR(look[0].Args[3] - look[0].Args[0], std::cos(b), 1e-6);
    EXPECT_EQ(DrawsOf(6001).size(), 1u);
    EXPECT_EQ(DrawsOf(6002).size(), 1u);
    EXPECT_EQ(LampList[1].Range, 0);  // the mirror takes no lamps
}

// The mirror's world culls as the main view's does, and leaves culling off
// for what the frame draws next.
TEST_F(WorldDrawingTest, TheMirrorLeavesCullingOffBehindIt) {
    AddSection(1, 0, 0, 0, 0, 0);
    // Culling is on in mode 2 before the mirror. The mirror's world culls with that mode, and the
    // last CullFace call, with 0, leaves culling off.
    CullFaceEnabled = 1;
    CullFaceMode = 2;
    MirrorTexture = 77;
    RenderMirrorTexture();
    auto culls = FakeCallsOf("CullFace");
    ASSERT_GE(culls.size(), 2u);
    EXPECT_EQ(culls.front().Args[0], 2);
    EXPECT_EQ(culls.back().Args[0], 0);
}

TEST_F(WorldDrawingTest, DrawModelAtTurnsInTheWorldsOrder) {
    DrawModelAt(5, 6, 1, 1, 2, 3, 10, 20, 30, 1.0f, 200, 0x123456);
    std::vector<std::string> expected = {"BeginObj3D", "Position3D", "RotateX",  "RotateY", "RotateZ",
                                         "SetTexture", "Color3D",    "DrawModel", "EndObj3D"};
    // Placement, then rotations about x, y and z, then texture and colour, then the model. At
    // scale 1.0 no Scale3D is called.
    EXPECT_EQ(FakeCallNames(), expected);
    ClearFakeCalls();
    DrawModelAt(5, 6, 1, 1, 2, 3, 10, 20, 30, 2.0f, 200, 0x123456);
    // Any scale other than 1 adds one Scale3D call.
    EXPECT_EQ(FakeCallsOf("Scale3D").size(), 1u);
}

}  // namespace
