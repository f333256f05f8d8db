/*
 * Tests reading route object maps and object lists, binding object models and textures through the
 * fake engine, moving shadowed objects last, reading traffic lists, and placing objects beside the
 * track. Every test starts from reset global state with the fake engine installed, Route 1 and the
 * "objects" fixture folder. The tests then read the 1-based global arrays (WorldObjects, ObjRefs,
 * MissingFiles) and the calls the fake engine recorded. Binding is checked over two calls on the
 * same object: the first loads the files into the cache and the second binds them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>

#include "platform/cp1251.h"
#include "program/reset.h"
#include "route/route_objects.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/route/route_test_support.h"
#include "tests/support/fake_engine.h"

namespace {

class RouteObjectsTest : public ::testing::Test {
protected:
    // State is reset before the fake engine is installed, so no earlier test's objects, messages
    // or engine calls carry over.
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        Route = 1;
        folder = RouteFixture("objects");
    }
    // A path as an object list in the fixture folder names it.
    std::string InFolder(const std::string& name) const { return folder + "\\" + name; }
    // Collects the text argument of each recorded call to the named engine procedure, in call
    // order, so a test can compare the exact sequence of loaded paths.
    static std::vector<std::string> LoadedFiles(const char* procedure) {
        std::vector<std::string> files;
        for (const FakeCall& call : FakeCallsOf(procedure)) files.push_back(call.Text);
        return files;
    }
    std::string folder;
};

// WorldObjects is 1-based, so slot 0 is skipped; the names come back in the array's current order,
// after any reordering done by loading.
std::vector<std::string> ObjectNames() {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= WorldObjectCount; ++i) names.push_back(WorldObjects[i].Name);
    return names;
}

}  // namespace

TEST_F(RouteObjectsTest, ReadsTheMapPutsSignalsLastAndFlagsTheTrack) {
    // Both tracks have eight 100 m elements along +x; track 2 lies at y = 4, so only track 1's
    // flags are expected to change.
    UseTrackLines(StraightTrackLines(8, 100), StraightTrackLines(8, 100, 4));
    LoadRouteObjects(folder);
    // MissingFiles is 1-based, so slot 1 holds the first message, and it is printed if the count
    // is not zero.
    EXPECT_EQ(MissingFileCount, 0) << MissingFiles[1];
    // Each signal object is swapped with the first later non-signal one.
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"tree", "platform_low", "road_cross", "a_very_long_object_n",
                                                       "znak_probaT", "ZNAK_PROBAT", "sig_line_a", "sig_b"}));
    const WorldObject& tree = WorldObjects[1];
    EXPECT_EQ(tree.X, 10);
    EXPECT_EQ(tree.Y, 20);
    EXPECT_EQ(tree.AngleZ, 45);
    EXPECT_EQ(tree.Label, "x");
    EXPECT_EQ(WorldObjects[2].Label, "P1abc");
    // The fourth name shows that map names are cut to 20 characters.
    const WorldObject& odd = WorldObjects[4];
    EXPECT_EQ(odd.Z, 3);
    EXPECT_EQ(odd.AngleX, 4);
    EXPECT_EQ(odd.AngleY, 5);
    EXPECT_EQ(odd.AngleZ, 6);
    EXPECT_EQ(WorldObjects[6].Label, "");  // the map's last object has no label line
    EXPECT_EQ(WorldObjects[7].Label, "12");
    // The fixture's object list is read in the same call, giving one entry.
    EXPECT_EQ(ObjRefCount, 1);

    // Element starts at x = 0, 100, ... 700 on y = 0. The platform (250, 60)
    // lies within 100 m of the starts 200 and 300; the crossing (520, 40)
    // within 50 m of 500; the sign (100, 55) is 55 m off the line, and the
    // upper-case name does not count.
    for (int e = 1; e <= 8; ++e) {
        const TrackElement& element = TrackArrays[1][e];
        // Element e starts at x = (e - 1) * 100, so the platform's neighbours 200 and 300 are
        // elements 3 and 4, and the crossing's neighbour 500 is element 6.
        EXPECT_EQ(element.NearPlatform, e == 3 || e == 4) << "element " << e;
        EXPECT_EQ(element.NearLevelCrossing, e == 6) << "element " << e;
        EXPECT_EQ(element.NearBrakeTestSign, 0) << "element " << e;
        // Track 2 runs 4 m to the side, yet no element of it is flagged by these objects.
        EXPECT_EQ(TrackArrays[2][e].NearPlatform, 0) << "other track, element " << e;
    }
}

TEST_F(RouteObjectsTest, BrokenMapLinesStopTheMapButNotTheRest) {
    struct Row {
        const char* what;
        std::string line;
    } rows[] = {
        {"letters for a number", "house,1,2,three,0,0,0"},
        {"missing angles", "house,1,2,3"},
        {"huge number", "house,1e300,2,3,0,0,0"},
        {"empty name line", ""},
        {"garbage", "\xff\xfe\x01,,;;"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetAllState();
        std::vector<std::string> lines = {"tree,1,2,3,0,0,0", "L", row.line, "L", "tree,5,5,5,0,0,0", "L"};
        // The parse returns false for every row, whether the cause is a bad number, too few
        // fields, an overflowing value, an empty name or stray bytes.
        EXPECT_FALSE(ParseRouteMapLines(lines, "route1.map"));
        EXPECT_EQ(WorldObjectCount, 1);
        ASSERT_EQ(MissingFileCount, 1);
        EXPECT_EQ(MissingFiles[1], "Ошибка в файле route1.map, строка 3"_cp);
    }
    // A missing map is reported and the list is still read.
    ResetAllState();
    // The "six" fixture has neither file. Both are reported, the map first, which shows a missing
    // map does not stop the object list from being read.
    LoadRouteObjects(RouteFixture("six"));
    EXPECT_EQ(MissingFiles[1], "Не найден файл "_cp + RouteFixture("six") + "\\route1.map");
    EXPECT_EQ(MissingFiles[2], "Не найден файл "_cp + RouteFixture("six") + "\\objects.ref");
}

TEST_F(RouteObjectsTest, ObjectListMarkersAndDuplicates) {
    // MipMapping is 0 here, so the "[mipmap]" marker below leaves entries without mipmaps.
    ParseSettingsLines({"MipMapping=0"});
    std::vector<std::string> lines = {
        "; comment",
        "",
        "[smooth]",
        "tree\tmodels\\a.vkx\ttextures\\t.bmp\ttextures\\n.bmp",
        "[mipmap]",
        "[not_smooth]",
        "house\tmodels\\b.vkx\ttextures\\t.bmp",
        "[optional]",
        "[anything]",
        "tree\tmodels\\b.vkx\ttextures\\u.bmp\t",
        "twenty_characters_xyz\tm.vkx\tt.bmp",
        "twenty_characters_xy\tm.vkx\tt.bmp",
    };
    // The comment line and the empty line are skipped, and unknown markers such as "[optional]"
    // add nothing. The five entries are tree, house, the second tree, and the 21- and 20-character
    // names.
    ParseObjectRefLines(lines, "routes\\r\\");
    ASSERT_EQ(ObjRefCount, 5);
    EXPECT_EQ(ObjRefs[1].Name, "tree");
    // Relative paths are joined to the prefix as given, because the prefix already ends in a
    // backslash.
    EXPECT_EQ(ObjRefs[1].ModelPath, "routes\\r\\models\\a.vkx");
    EXPECT_EQ(ObjRefs[1].NightTexturePath, "routes\\r\\textures\\n.bmp");
    // "[smooth]" sets Smooth for the entries after it until "[not_smooth]" clears it.
    EXPECT_EQ(ObjRefs[1].Smooth, 1);
    EXPECT_EQ(ObjRefs[2].Smooth, 0);
    EXPECT_EQ(ObjRefs[2].Mipmap, 0);  // "[mipmap]" does nothing while MipMapping is 0
    EXPECT_EQ(ObjRefs[2].NightTexturePath, "");
    // A trailing tab leaves the night-texture field empty, and an empty field gives an empty path.
    EXPECT_EQ(ObjRefs[3].NightTexturePath, "");
    // The 21-character name is stored cut to 20, so it equals the entry that follows it.
    EXPECT_EQ(ObjRefs[4].Name, "twenty_characters_xy");
    // One message per earlier equal entry, cut to 52 characters in all.
    ASSERT_EQ(MissingFileCount, 2);
    EXPECT_EQ(MissingFiles[1], " В REF-файлах повторяется запись tree"_cp);
    // The duplicate message for the 20-character name is cut so the whole string is 52 characters
    // long, dropping the name's last character.
    EXPECT_EQ(MissingFiles[2], " В REF-файлах повторяется запись twenty_characters_x"_cp);
    EXPECT_EQ(MissingFiles[2].size(), 52u);

    ResetAllState();
    ParseSettingsLines({"MipMapping=1"});
    ParseObjectRefLines({"[mipmap]", "a\tm.vkx\tt.bmp", "[not_mipmap]", "b\tm.vkx\tt.bmp"}, "f");
    EXPECT_EQ(ObjRefs[1].Mipmap, 1);
    EXPECT_EQ(ObjRefs[2].Mipmap, 0);
    // With the prefix "f", which has no trailing backslash, a backslash is put between it and the
    // relative path.
    EXPECT_EQ(ObjRefs[1].ModelPath, "f\\m.vkx");
}

TEST_F(RouteObjectsTest, LaterDuplicateEntryIsTheOneUsed) {
    // Both entries share the name "tree". Binding loads b.vkx, so the later entry wins the lookup.
    ParseObjectRefLines({"tree\tmodels\\a.vkx\ttextures\\t.bmp", "tree\tmodels\\b.vkx\ttextures\\u.bmp"}, folder);
    int32_t slot = AddWorldObject("tree", 0, 0, 0, 0, 0);
    BindObjectResources(WorldObjects[slot], BindModel);
    EXPECT_EQ(LoadedFiles("LoadModel"), (std::vector<std::string>{InFolder("models\\b.vkx")}));
}

TEST_F(RouteObjectsTest, ModelBindsOnTheSecondCallWithShadowAndLod) {
    ParseObjectRefLines({"house\tmodels\\a.vkx\ttextures\\t.bmp"}, folder);
    int32_t first = AddWorldObject("house", 0, 0, 0, 0, 0);
    // The first call only loads files into the cache, so ModelBound is still 0 afterwards.
    BindObjectResources(WorldObjects[first], BindModel);
    EXPECT_EQ(WorldObjects[first].ModelBound, 0);
    // Besides the model, the variants named with "_shad2", "_shad5" and "_lod3" before the
    // extension are loaded, in that order.
    EXPECT_EQ(LoadedFiles("LoadModel"),
              (std::vector<std::string>{InFolder("models\\a.vkx"), InFolder("models\\a_shad2.vkx"),
                                        InFolder("models\\a_shad5.vkx"), InFolder("models\\a_lod3.vkx")}));
    // Model, shadow 2, shadow 5, LOD were given ids 1 to 4.
    BindObjectResources(WorldObjects[first], BindModel);
    const WorldObject& house = WorldObjects[first];
    EXPECT_EQ(house.ModelBound, 1);
    EXPECT_EQ(house.Model, 1);
    // Both shadow files exist, and the "_shad5" model (id 3) is the one bound, with its number 5
    // kept in ShadowNumber.
    EXPECT_EQ(house.ShadowModel, 3);
    EXPECT_EQ(house.ShadowNumber, 5);
    EXPECT_EQ(house.LodModel, 4);
    // A model bind leaves the texture side of the object untouched.
    EXPECT_EQ(house.TextureBound, 0);

    // Another object of the kind shares the cache entry.
    int32_t second = AddWorldObject("house", 9, 9, 0, 0, 0);
    BindObjectResources(WorldObjects[second], BindModel);
    EXPECT_EQ(WorldObjects[second].Model, 1);
    // The second object reuses the cached entry, so the load count stays at four.
    EXPECT_EQ(FakeCallsOf("LoadModel").size(), 4u);
    EXPECT_EQ(ModelTextureCount, 1);
    EXPECT_EQ(MissingFileCount, 0);
}

TEST_F(RouteObjectsTest, ObjectsWithAShadowGoBehindTheOthers) {
    for (const char* name : {"a", "b", "c", "d"}) AddWorldObject(name, 0, 0, 0, 0, 0);
    WorldObjects[1].ShadowModel = 5;
    WorldObjects[3].ShadowModel = 6;
    // Unshadowed b and d keep their order at the front, and the shadowed a and c end up last in
    // reverse order.
    MoveShadowedObjectsLast();
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST_F(RouteObjectsTest, BindingProblemsAreReportedOnce) {
    ParseObjectRefLines({"ghost\tmodels\\none.vkx\ttextures\\none.bmp", "broken\tmodels\\b.vkx\ttextures\\t.bmp",
                         "dark\tmodels\\b.vkx\ttextures\\u.bmp\ttextures\\no_night.bmp"},
                        folder);
    // The fake engine refuses this file, which stands for a model the engine cannot read.
    Fake.FailingFiles.insert(InFolder("models\\b.vkx"));
    struct Row {
        const char* what;
        const char* name;
        int32_t kind;
        std::string message;  // empty: none
    } rows[] = {
        {"no list entry", "unknown", BindModel, "Не найдена запись в Ref-файле unknown"_cp},
        {"no entry, clock object", "time_el", BindModel, ""},
        {"no entry, no name", "", BindTextures, ""},
        {"missing model", "ghost", BindModel, "не найден файл модели "_cp + InFolder("models\\none.vkx")},
        {"missing texture", "ghost", BindTextures, "не найден файл текстуры "_cp + InFolder("textures\\none.bmp")},
        {"engine refuses the model", "broken", BindModel, "Ошибка в файле "_cp + InFolder("models\\b.vkx")},
        {"missing night texture", "dark", BindTextures,
         "не найден файл ночной текстуры "_cp + InFolder("textures\\no_night.bmp")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Resets the message list to its empty slot 0, so each row is counted on its own.
        MissingFiles.assign(1, std::string());
        MissingFileCount = 0;
        int32_t slot = AddWorldObject(row.name, 0, 0, 0, 0, 0);
        // Binding twice checks that a failure is reported once and not retried, not that the
        // object binds on the second call.
        BindObjectResources(WorldObjects[slot], row.kind);
        BindObjectResources(WorldObjects[slot], row.kind);
        if (row.message.empty()) {
            EXPECT_EQ(MissingFileCount, 0);
        } else {
            ASSERT_EQ(MissingFileCount, 1);
            EXPECT_EQ(MissingFiles[1], row.message);
        }
        // Bound or given up: the object is not tried again.
        EXPECT_EQ(row.kind == BindModel ? WorldObjects[slot].ModelBound : WorldObjects[slot].TextureBound, 1);
    }
    // In the last row, "dark", the day texture u.bmp still binds as texture id 1 while the missing
    // night texture leaves 0.
    EXPECT_EQ(WorldObjects[WorldObjectCount].Texture, 1);
    EXPECT_EQ(WorldObjects[WorldObjectCount].NightTexture, 0);
}

TEST_F(RouteObjectsTest, TexturesAreCachedByPathAndMipmapAndTakeTheirSnowVariant) {
    ParseSettingsLines({"MipMapping=1"});
    ParseObjectRefLines({"[mipmap]", "near\tmodels\\a.vkx\ttextures\\t.bmp\ttextures\\n.bmp", "[not_mipmap]",
                         "far\tmodels\\a.vkx\ttextures\\t.bmp", "other\tmodels\\a.vkx\ttextures\\t.bmp"},
                        folder);
    int32_t near = AddWorldObject("near", 0, 0, 0, 0, 0);
    int32_t far = AddWorldObject("far", 0, 0, 0, 0, 0);
    int32_t other = AddWorldObject("other", 0, 0, 0, 0, 0);
    // The first pass loads the files and the second binds them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t slot : {near, far, other}) BindObjectResources(WorldObjects[slot], BindTextures);
    }
    // One file with and without mipmaps: two cache entries, two loads.
    EXPECT_EQ(LoadedFiles("LoadTextureFromFile"),
              (std::vector<std::string>{InFolder("textures\\t.bmp"), InFolder("textures\\n.bmp"),
                                        InFolder("textures\\t.bmp")}));
    std::vector<FakeCall> mipmaps = FakeCallsOf("TextureMipMapping");
    ASSERT_EQ(mipmaps.size(), 2u);
    // The two mipmap settings, 1 then 0, match the two day-texture loads in the order the objects
    // were bound.
    EXPECT_EQ(mipmaps[0].Args[0], 1);
    EXPECT_EQ(mipmaps[1].Args[0], 0);
    EXPECT_EQ(WorldObjects[near].Texture, 1);
    EXPECT_EQ(WorldObjects[near].NightTexture, 2);
    EXPECT_EQ(WorldObjects[far].Texture, 3);
    EXPECT_EQ(WorldObjects[other].Texture, 3);

    // In winter the snow variant is taken when it exists.
    ResetAllState();
    InstallFakeEngine();
    // In winter a "_snow" file named beside the texture is loaded instead when it exists. u.bmp
    // has none, so the plain file is used.
    Winter = 1;
    ParseObjectRefLines({"snowy\tmodels\\a.vkx\ttextures\\t.bmp", "bare\tmodels\\a.vkx\ttextures\\u.bmp"}, folder);
    for (const char* name : {"snowy", "bare"}) {
        int32_t slot = AddWorldObject(name, 0, 0, 0, 0, 0);
        BindObjectResources(WorldObjects[slot], BindTextures);
    }
    EXPECT_EQ(LoadedFiles("LoadTextureFromFile"),
              (std::vector<std::string>{InFolder("textures\\t_snow.bmp"), InFolder("textures\\u.bmp")}));
    EXPECT_EQ(MissingFileCount, 0);
}

TEST_F(RouteObjectsTest, TrafficListsAreFoundWithoutRegardToCaseInNameOrder) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // Traffic lists are found relative to the working folder, so the test moves into the fixture
    // and moves back before checking the results.
    ASSERT_EQ(chdir(RouteFixture("traffic_root").c_str()), 0);
    LoadTrafficObjectRefs();
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_EQ(ObjRefCount, 3);
    EXPECT_EQ(ObjRefs[1].Name, "coach_a");
    EXPECT_EQ(ObjRefs[2].Name, "coach_b");
    EXPECT_EQ(ObjRefs[3].Name, "coach_c");
    // Model paths stay relative to the working folder, under data\traffic.
    EXPECT_EQ(ObjRefs[2].ModelPath, "data\\traffic\\b.vkx");
    EXPECT_EQ(MissingFileCount, 0);
}

TEST_F(RouteObjectsTest, ObjectsArePlacedBesideTheTrack) {
    UseTrackLines(StraightTrackLines(6, 100), StraightTrackLines(6, 100, 4));
    struct Row {
        const char* what;
        int route;
        double distance, lateral, height;
        double x, y, z, angleZ;
        int32_t element;
    } rows[] = {
        // Heading 0 on track 1: the right side is -y.
        {"ahead on track 1", 1, 100, 3, 1, 150, -3, 1, 90, 2},
        // Track 2 is driven towards -x: the right side is +y.
        {"ahead on track 2", 2, -20, 3, 0, 30, 7, 0, -90, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Route = row.route;
        CurrentTrackElement = 1;
        ResetRegistries();
        // The section's y puts it on the row's track, 0 for track 1 or 4 for track 2.
        AddLocomotiveSection(50, row.route == 1 ? 0 : 4);
        PlaceObjectAhead("board", row.distance, row.lateral, row.height);
        const WorldObject& board = WorldObjects[WorldObjectCount];
        EXPECT_NEAR(board.X, row.x, 1e-9);
        EXPECT_NEAR(board.Y, row.y, 1e-9);
        EXPECT_NEAR(board.Z, row.z, 1e-9);
        EXPECT_NEAR(board.AngleZ, row.angleZ, 1e-9);
        EXPECT_EQ(board.AngleX, 0);
        EXPECT_EQ(PlacedObjectElement, row.element);
        EXPECT_NEAR(PlacedObjectX, row.x, 1e-9);
    }
    Route = 1;
    struct ElementRow {
        int32_t element;
        double x;
    } elementRows[] = {{3, 201}, {99, 501}, {-5, 1}, {INT32_MIN, 1}};
    for (const ElementRow& row : elementRows) {
        PlaceObjectAtElement("limit", row.element, 2);
        EXPECT_NEAR(WorldObjects[WorldObjectCount].X, row.x, 1e-9) << row.element;
        // The lateral offset of 2 on track 1 puts each object at y = -2, on the right side.
        EXPECT_NEAR(WorldObjects[WorldObjectCount].Y, -2, 1e-9) << row.element;
    }
}
