/*
 * Tests the program's start-up against the fake engine, using shipped and fixture routes linked
 * into a scratch folder. It covers which models and textures fill the shared resource slots for
 * each vehicle and train, which console values are registered, how the train is made up, which
 * vehicle numbers get each safety-device fitting, where the start element lands, and how a refused
 * track, an unknown type code, scenario headers and saved games are handled. It also checks the
 * order of vehicle load, thread start and shutdown. Most tests call Init, which applies the
 * shipped settings plus the test's own lines, runs OnEngineInit and then stops the simulation
 * thread, so the checks read state that no step is changing. What the engine was asked, in order,
 * is read from Fake.Calls and FakeCallsOf.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/klub.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "program/init.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/simulation_thread.h"
#include "program/trip_recording.h"
#include "render/cameras.h"
#include "render/wiper.h"
#include "route/route_objects.h"
#include "route/scenario.h"
#include "route/signals.h"
#include "route/station_table.h"
#include "route/track.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/program/helpers/main_road.h"
#include "tests/support/fake_engine.h"

namespace fs = std::filesystem;

namespace {

// CABSIM_SOURCE_DIR is the root of the source tree, and the shipped routes and fixtures are linked
// in from there.
const fs::path Source = CABSIM_SOURCE_DIR;

// What the vehicle saw when its roles ran.
bool SupplyAndReturnAtLoad = false;
// It starts as true, so if the SetReady role never runs, the EXPECT_FALSE in the load-order test
// fails instead of passing silently.
bool ThreadRunningAtReadyState = true;
int ElementsAtLoad = 0;

// Only SetReady and Load are given, and the remaining role entries are left empty.
const VehicleRoles ObservingVehicle = {
    "observing",
    [] { ThreadRunningAtReadyState = SimulationThreadRunning(); },
    [] {
        ++Counts.Load;
        // Load records what is already built when the vehicle loads, then adds one section so the
        // start placement has a section to move back from the start element.
        ElementsAtLoad = SchematicElementCount;
        SupplyAndReturnAtLoad = CircuitElementIndex.Contains(100) && CircuitElementIndex.Contains(999);
        AddSection(1, 0, 0, 100, 0, 0);
    },
};

// The initialisation runs in a folder of its own that sees the shipped
// routes and the tiny fixture route.
class InitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        ResetRoleCounts();
        home_ = fs::current_path();
        folder_ = fs::temp_directory_path() / ("init_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "routes");
        // Only routes are linked in. The vehicle and common Data files are absent, so loading them
        // adds entries to MissingFiles without stopping the start-up.
        fs::create_directory_symlink(Source / "data/routes/sample", folder_ / "routes/sample");
        fs::create_directory_symlink(Source / "data/routes/sample_dc", folder_ / "routes/sample_dc");
        fs::create_directory_symlink(Source / "tests/fixtures/program/routes/tiny", folder_ / "routes/tiny");
        fs::create_directory_symlink(Source / "tests/fixtures/program/routes/refused", folder_ / "routes/refused");
        fs::current_path(folder_);
    }
    void TearDown() override {
        // The counting type is unregistered so that a vehicle unit one test installed is not seen
        // by the next test.
        ResetAllState();
        SetVehicleUnitForTests(CountingType, nullptr);
        fs::current_path(home_);
        fs::remove_all(folder_);
    }

    // The shipped settings with some lines of the test's own after them
    // (the last occurrence of a key wins).
    static void Settle(const std::vector<std::string>& extra) {
        std::vector<std::string> lines = {"LocomotiveType=523", "LocNum=001", "Route=1", "RoutePath=sample",
                                          "Lang=Russian.lng", "StartMeter=5", "WagonsAmount=12",
                                          "WagsName=pass1", "TMPressure=5.0", "Mirrors=1"};
        lines.insert(lines.end(), extra.begin(), extra.end());
        ParseSettingsLines(lines);
        ApplySettings();
    }

    static void Init(const std::vector<std::string>& extra) {
        Settle(extra);
        OnEngineInit();
        // The thread is stopped at once so the test reads state that no step is writing. The
        // load-order and shutdown tests call OnEngineInit themselves when they need to see the
        // thread running.
        StopSimulationThread();
    }

    fs::path home_;
    fs::path folder_;
};

using Slots = std::vector<std::string>;

// The shared model slots of a ChS4 number 001 with coaches "pass1".
const Slots ChS4Models = {
    "routes\\sample\\models\\sky.vkx", "Data\\chs4\\001\\_skor.vkx", "Data\\loc\\strelka_skor.vkx",
    "Data\\loc\\strelka_skor_time.vkx", "Data\\loc\\pisec1.vkx", "Data\\loc\\pisec2.vkx",
    "Data\\loc\\skor_privod1.vkx", "Data\\loc\\skor_privod2.vkx", "Data\\loc\\ls.vkx", "Data\\loc\\ls_b.vkx",
    "Data\\loc\\ls_k.vkx", "Data\\loc\\ls_kzh.vkx", "Data\\loc\\ls_zh.vkx", "Data\\loc\\ls_z.vkx",
    "Data\\loc\\raz_kran.vkx", "Data\\chs4\\001\\_254pod.vkx", "Data\\chs4\\001\\_254ruk.vkx",
    "Data\\chs4\\001\\_395pod.vkx", "Data\\chs4\\001\\_epk.vkx", "Data\\loc\\tp_podstavka.vkx",
    "Data\\loc\\tp_ski.vkx", "Data\\loc\\tp_lever1bot.vkx", "Data\\loc\\tp_lever1top.vkx",
    "Data\\loc\\tp_lever2bot.vkx", "Data\\loc\\tp_lever2top.vkx", "Data\\loc\\kolpara_el.vkx",
    "Data\\loc\\kolodka.vkx", "Data\\loc\\l13u_podstavka.vkx", "Data\\loc\\l13u_ski.vkx",
    "Data\\loc\\l13u_lever1bot.vkx", "Data\\loc\\l13u_lever1top.vkx", "Data\\loc\\l13u_lever2bot.vkx",
    "Data\\loc\\l13u_lever2top.vkx", "Data\\chs4\\001\\_395ruk.vkx", "Data\\loc\\rb.vkx",
    "Data\\pass_wags\\pass1\\plac_wagon.vkx", "Data\\pass_wags\\pass1\\cup_wagon.vkx", "",
    "Data\\global\\siglight\\siglight.vkx", "Data\\global\\dvornik.vkx", "Data\\global\\drop_on_glass.vkx",
    "Data\\global\\car0.vkx", "Data\\loc\\mirror.vkx", "Data\\loc\\mirror_korp.vkx", "", "",
    "Data\\global\\flashing.vkx",
};

// File is the name expected in the engine call. Key is compared only for LoadTextureFromFile
// calls, as their second argument. An empty File marks a slot the engine is not asked to fill.
struct TextureSlot {
    std::string File;
    int32_t Key;
};
using TextureSlots = std::vector<TextureSlot>;

// The entries are in slot order, with slot 1 first. Empty entries are unloaded slots, and the
// comparison skips them.
const TextureSlots ChS4Textures = {
    {"routes\\sample\\textures\\sky_night.bmp", -1}, {"data\\loc\\kran.jpg", 0}, {"Data\\loc\\azv1a.bmp", -1},
    {"Data\\loc\\azv1b.bmp", -1}, {"Data\\loc\\add_jumper.bmp", 0xFF}, {"Data\\loc\\del_jumper.bmp", 0xFF},
    {"Data\\loc\\smoke.bmp", -1}, {"Data\\loc\\dark.tga", -1}, {"Data\\loc\\ventil0.bmp", 0xFF0000},
    {"Data\\loc\\ventil1.bmp", 0xFF0000}, {"Data\\loc\\manometr.bmp", 0xFF0000},
    {"Data\\loc\\manometr_str.bmp", 0xFF0000}, {"Data\\loc\\ognegas.bmp", -1},
    {"Data\\loc\\kolodka.bmp", 0xFF0000}, {"Data\\loc\\azv2a.bmp", -1}, {"Data\\loc\\azv2b.bmp", -1},
    {"Data\\loc\\azv2c.bmp", -1}, {"Data\\loc\\fire1.tga", -1}, {"Data\\loc\\fire2.tga", -1},
    {"Data\\loc\\fire3.tga", -1}, {"Data\\rain.tga", -1}, {"", -1}, {"Data\\loc\\azv3a.bmp", -1},
    {"Data\\loc\\azv3b.bmp", -1}, {"Data\\chs4\\001\\_skor.bmp", -1}, {"Data\\loc\\klub_bil.bmp", -1},
    {"Data\\loc\\ls.bmp", -1}, {"Data\\chs4\\001\\_254_395.bmp", -1}, {"Data\\chs4\\001\\_epk.bmp", -1},
    {"Data\\loc\\2sls1.bmp", -1}, {"Data\\loc\\kolpara_el.bmp", -1},
    {"routes\\sample\\textures\\sky_sunrise.bmp", -1}, {"routes\\sample\\textures\\sky_day.bmp", -1},
    {"routes\\sample\\textures\\sky_sunset.bmp", -1}, {"Data\\loc\\rb.bmp", -1},
    {"Data\\pass_wags\\pass1\\plac_wagon.bmp", -1}, {"Data\\pass_wags\\pass1\\cup_wagon.bmp", -1},
    {"Data\\pass_wags\\pass1\\plac_wagon_night.bmp", -1}, {"Data\\pass_wags\\pass1\\cup_wagon_night.bmp", -1},
    {"Data\\loc\\ventil2.bmp", 0xFF0000}, {"", -1}, {"data\\global\\siglight\\redlight.bmp", -1},
    {"data\\global\\siglight\\yellowlight.bmp", -1}, {"data\\global\\siglight\\greenlight.bmp", -1},
    {"data\\global\\siglight\\whitelight.bmp", -1}, {"data\\global\\siglight\\bluelight.bmp", -1},
    {"data\\global\\drop_on_glass.tga", -1}, {"", -1}, {"data\\global\\car0.tga", -1}, {"data\\paper.bmp", -1},
    {"data\\global\\loc_light.tga", -1}, {"data\\global\\siglight\\flare.tga", -1}, {"", -1},
    {"data\\global\\siglight\\flare2.tga", -1}, {"", -1}, {"data\\change_cab.bmp", -1}, {"", -1},
};

// A slot list with some slots (1-based) changed, and every "Data\chs4\001"
// replaced by another vehicle folder.
template <typename List, typename Entry>
List Changed(List list, const std::string& folder, const std::map<int, Entry>& changes) {
    // The lambda returns a reference into the entry itself, either the string of a Slots list or
    // the File member of a texture list, so the swap edits the copy that Changed returns.
    for (auto& entry : list) {
        std::string& file = [&]() -> std::string& {
            if constexpr (std::is_same_v<List, Slots>) return entry;
            else return entry.File;
        }();
        std::size_t at = file.find("Data\\chs4\\001");
        // The literal Data\chs4\001 is 13 characters, so exactly that folder is swapped: for
        // example, Data\chs4\001\_skor.vkx becomes Data\chs4kvr\7\_skor.vkx.
        if (at != std::string::npos) file.replace(at, 13, folder);
    }
    // Slot numbers are 1-based, so slot 2 is list[1]. The changes are applied after the folder
    // swap, so a replacement keeps its path as written.
    for (const auto& [slot, value] : changes) list[slot - 1] = value;
    return list;
}

}  // namespace

TEST_F(InitTest, SharedSlotsFollowTheVehicleItsSafetyDevicesAndTheTrain) {
    // Type 524 number 7 moves its own files to Data\chs4kvr\7, and model slots 2, 3 and 9 to 14
    // take other files.
    const Slots klubModels = Changed<Slots, std::string>(
        ChS4Models, "Data\\chs4kvr\\7",
        {{2, "Data\\loc\\klub_bil_v.vkx"}, {3, "Data\\loc\\klub_bil_v_pss.vkx"}, {9, "Data\\loc\\klub_ls.vkx"},
         {10, "Data\\loc\\klub_ls_b.vkx"}, {11, "Data\\loc\\klub_ls_k.vkx"}, {12, "Data\\loc\\klub_ls_kzh.vkx"},
         {13, "Data\\loc\\klub_ls_zh.vkx"}, {14, "Data\\loc\\klub_ls_z.vkx"}});
    // Texture slot 25 is emptied, so that vehicle texture is not requested.
    const TextureSlots klubTextures =
        Changed<TextureSlots, TextureSlot>(ChS4Textures, "Data\\chs4kvr\\7", {{25, {"", -1}}});
    // The folder is unchanged. The freight train puts one wagon model in slot 36 and empties 37,
    // and its texture puts one wagon texture in slot 36 and empties 37 to 39.
    const Slots freightModels =
        Changed<Slots, std::string>(ChS4Models, "Data\\chs4\\001", {{36, "Data\\freight_wags\\hopper\\wag.vkx"}, {37, ""}});
    const TextureSlots freightTextures = Changed<TextureSlots, TextureSlot>(
        ChS4Textures, "Data\\chs4\\001",
        {{36, {"Data\\freight_wags\\hopper\\wag.tga", -1}}, {37, {"", -1}}, {38, {"", -1}}, {39, {"", -1}}});
    // With the second fitting, model slots 2, 3 and 9 to 14 are empty, and slots 16 and 17 take
    // the vehicle's own _013 models.
    const Slots klub2Models = Changed<Slots, std::string>(
        ChS4Models, "Data\\2es5k\\60",
        {{2, ""}, {3, ""}, {9, ""}, {10, ""}, {11, ""}, {12, ""}, {13, ""}, {14, ""},
         {16, "Data\\2es5k\\60\\_013pod.vkx"}, {17, "Data\\2es5k\\60\\_013ruk.vkx"}});
    const TextureSlots klub2Textures = Changed<TextureSlots, TextureSlot>(
        ChS4Textures, "Data\\2es5k\\60", {{25, {"", -1}}, {48, {"Data\\2es5k\\60\\_013.bmp", -1}}});

    struct Row {
        const char* name;
        std::vector<std::string> settings;
        const Slots& models;
        const TextureSlots& textures;
    };
    const Row rows[] = {
        {"ChS4 without KLUB", {}, ChS4Models, ChS4Textures},
        {"ChS4 KVR 7 with KLUB", {"LocomotiveType=524", "LocNum=7"}, klubModels, klubTextures},
        {"ChS4 with a freight train", {"Freight=1", "FreightWeight=3000", "WagsName=hopper"}, freightModels,
         freightTextures},
        {"2ES5K 60 with the second KLUB", {"LocomotiveType=23152", "LocNum=60"}, klub2Models, klub2Textures},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAllState();
        InstallFakeEngine();
        // Every model of the row is there (the sky comes with the route), so
        // each slot with a file is loaded and holds an engine id.
        for (const std::string& file : row.models) {
            // Sky models come with the linked route, and empty slots have no file, so only the
            // remaining slots get a file created here.
            if (file.empty() || file.rfind("routes\\", 0) == 0) continue;
            fs::path path;
            std::size_t start = 0;
            // Splits the Windows-style name on backslashes: Data\loc\ls.vkx makes the folders
            // Data/loc and a file ls.vkx that holds one newline.
            for (std::size_t end; (end = file.find('\\', start)) != std::string::npos; start = end + 1)
                path /= file.substr(start, end - start);
            fs::create_directories(path);
            std::ofstream(path / file.substr(start)).put('\n');
        }
        Init(row.settings);
        // The slot counts stay the same for every row, whatever the vehicle or the train.
        ASSERT_EQ(ResModelCount, 47);
        ASSERT_EQ(ResTextureCount, 57);

        // Drawing addresses the model slots by number: each slot holds the
        // model of its own file, in slot order, and a slot without a file
        // holds none. (The shared models are loaded before the shared
        // textures; the vehicle's own models come later.)
        std::vector<std::string> asked;
        for (const FakeCall& call : Fake.Calls) {
            // Collecting stops at the first texture load, because the vehicle's own models are
            // loaded after the shared textures and would otherwise join the list.
            if (call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture") break;
            if (call.Name == "LoadModel") asked.push_back(call.Text);
        }
        std::vector<std::string> expected;
        for (const std::string& file : row.models)
            if (!file.empty()) expected.push_back(file);
        EXPECT_EQ(asked, expected);
        // Engine ids must rise slot by slot, so two slots swapped with each other would show up
        // even if the same set of files was loaded.
        uint16_t previous = 0;
        for (std::size_t slot = 1; slot <= row.models.size(); ++slot) {
            SCOPED_TRACE("model slot " + std::to_string(slot));
            if (row.models[slot - 1].empty()) {
                // ResModels is indexed from 1, like the slot numbers.
                EXPECT_EQ(ResModels[slot], 0);
            } else {
                EXPECT_GT(ResModels[slot], previous);
                previous = ResModels[slot];
            }
        }

        // Textures are asked of the engine in slot order, with their keys.
        std::vector<FakeCall> loads;
        for (const FakeCall& call : Fake.Calls)
            if (call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture") loads.push_back(call);
        std::size_t next = 0;
        for (const TextureSlot& slot : row.textures) {
            if (slot.File.empty()) continue;
            // This is an assertion so that a short list of loads ends the row instead of reading
            // past the end of loads.
            ASSERT_LT(next, loads.size());
            EXPECT_EQ(loads[next].Text, slot.File);
            // Only LoadTextureFromFile carries a key, so a TGA load is checked by its file name
            // alone.
            if (loads[next].Name == "LoadTextureFromFile") {
                EXPECT_EQ(loads[next].Args[1], slot.Key) << slot.File;
            }
            ++next;
        }
    }
}

TEST_F(InitTest, ConsoleValuesWithTheirNamesKindsAndRanges) {
    Init({});
    struct Value {
        const char* name;
        int32_t kind;
        double max, min;
    };
    // Order matters: the i-th RegisterCommandValue call is compared with the i-th row, with Text
    // against the name and Args[1] to Args[3] against kind, max and min.
    const Value values[] = {
        {"elem", QbInt32, 9900000, 0},     {"speed", QbInt16, 2000, -2000}, {"hour", QbInt16, 24, 1},
        {"goto", QbInt32, 10000, 0},       {"d", QbUInt8, 1, 0},            {"lighting", QbUInt8, 1, 0},
        {"reduktor", QbUInt8, 100, 0},     {"x", QbInt32, 100000, -100000}, {"y", QbInt32, 100000, -100000},
        {"z", QbInt32, 100000, -100000},   {"a", QbInt32, 100000, -100000}, {"b", QbInt32, 100000, -100000},
        {"c", QbInt32, 100000, -100000},   {"track", QbUInt8, 1, 0},        {"weight", QbInt32, 20000, 0},
        {"btrack", QbInt16, 20000, 0},     {"bshift", QbInt16, 2000, -2000},
    };
    std::vector<FakeCall> registered = FakeCallsOf("RegisterCommandValue");
    ASSERT_EQ(registered.size(), std::size(values));
    for (std::size_t i = 0; i < registered.size(); ++i) {
        EXPECT_EQ(registered[i].Text, values[i].name);
        EXPECT_EQ(registered[i].Args[1], values[i].kind) << values[i].name;
        EXPECT_EQ(registered[i].Args[2], values[i].max) << values[i].name;
        EXPECT_EQ(registered[i].Args[3], values[i].min) << values[i].name;
    }
    std::vector<FakeCall> commands = FakeCallsOf("RegisterCommandProcedure");
    // Exactly one command procedure is registered.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Text, "quit");
}

TEST_F(InitTest, ATrainWithoutWagons) {
    Init({"WagonsAmount=0"});
    // With no wagons the weight is 0, while WagonMass stays 60 and the coupler slack and wagon
    // length keep their values.
    EXPECT_EQ(WagonMass, 60);
    EXPECT_EQ(weight, 0);
    EXPECT_EQ(WagonGroupCount, 0);
    EXPECT_FLOAT_EQ(CouplerSlackMax, 0.05f);
    EXPECT_FLOAT_EQ(WagonLength, 25.0f);
}

TEST_F(InitTest, TrainMakeUp) {
    struct Row {
        const char* name;
        std::vector<std::string> settings;
        int32_t weight;
        int16_t wagonMass;
        float wagonLength;
        int32_t wagons;
        int32_t motorCars;
    };
    // Here 12 coaches of 60 give 720, and a freight weight is taken as given. Freight weight 0
    // over 4 wagons expects WagonMass 1, type 3154 with one wagon becomes 3 wagons with one motor
    // car, and 150 wagons are held at 100, weighing 6000.
    const Row rows[] = {
        {"coaches", {}, 720, 60, 25.0f, 12, 0},
        {"freight", {"Freight=1", "FreightWeight=3000", "WagonsAmount=50"}, 3000, 60, 14.0f, 50, 0},
        {"light freight", {"Freight=1", "FreightWeight=0", "WagonsAmount=4"}, 0, 1, 14.0f, 4, 0},
        {"multiple unit", {"LocomotiveType=3154", "WagonsAmount=1"}, 60, 60, 25.0f, 3, 1},
        {"too many wagons", {"WagonsAmount=150"}, 6000, 60, 25.0f, 100, 0},
    };
    for (const Row& row : rows) {
        ResetAllState();
        Settle(row.settings);
        // SetTrainMakeUp runs on its own, without OnEngineInit, after Settle has applied the row's
        // settings.
        SetTrainMakeUp();
        EXPECT_EQ(weight, row.weight) << row.name;
        EXPECT_EQ(WagonMass, row.wagonMass) << row.name;
        EXPECT_EQ(WagonLength, row.wagonLength) << row.name;
        EXPECT_EQ(WagonsAmount, row.wagons) << row.name;
        EXPECT_EQ(WagonsWithCondition, row.motorCars) << row.name;
    }
}

TEST_F(InitTest, KlubFittingByVehicleNumber) {
    struct Row {
        int32_t type, number;
        uint8_t klub, klub2;
    };
    // Each row lists the type, the number, the first fitting and the second fitting. Neighbouring
    // numbers such as 56 and 57, or 71 and 72, of type 23152 fall on different sides of what each
    // fitting gets.
    const Row rows[] = {
        {621, 161, 0, 0},  {621, 160, 1, 0}, {524, 7, 1, 0},    {524, 8, 0, 0},   {812, 33, 1, 0},
        {812, 73, 0, 0},   {880, 1155, 1, 0}, {3159, 0, 1, 0},  {822, 135, 1, 0}, {822, 111, 0, 0},
        {2070, 576, 1, 0}, {2070, 54, 0, 0}, {23152, 56, 1, 0}, {23152, 57, 0, 1}, {23152, 71, 0, 1},
        {23152, 72, 1, 0}, {523, 7, 0, 0},   {343, 1, 1, 0},    {31714, 9, 1, 0},
    };
    for (const Row& row : rows) {
        KlubFitting fitting = KlubFittingFor(row.type, row.number);
        EXPECT_EQ(fitting.Klub, row.klub) << row.type << " " << row.number;
        EXPECT_EQ(fitting.Klub2, row.klub2) << row.type << " " << row.number;
    }
}

TEST_F(InitTest, TheStartElementIsHeldOnTheTrack) {
    struct Row {
        const char* setting;
        int32_t element;  // 0: the last element
    };
    // StartMeter=0 gives element 1, 5 gives element 5, and a meter beyond the end is held at the
    // last element, which the row writes as 0.
    const Row rows[] = {{"StartMeter=0", 1}, {"StartMeter=5", 5}, {"StartMeter=999999", 0}};
    for (const Row& row : rows) {
        ResetAllState();
        InstallFakeEngine();
        // A type without a unit has no section to move back from the start.
        Init({row.setting, "LocomotiveType=999"});
        ASSERT_GT(TrackElementCount, 5);
        EXPECT_EQ(CurrentTrackElement, row.element == 0 ? TrackElementCount : row.element) << row.setting;
    }
}

TEST_F(InitTest, ARefusedTrackIsReportedAloneWithoutItsSignalsAndObjects) {
    // The signal files of the route are fine; without the track they would
    // each report every line, and the scenery would be placed by no track.
    Init({"RoutePath=refused"});
    EXPECT_EQ(TrackElementCount, 0);
    EXPECT_EQ(SignalCount, 0);
    EXPECT_EQ(WorldObjectCount, 0);
    std::vector<std::string> routeMessages;
    // MissingFiles runs from 1 to MissingFileCount. Only messages that name the refused route are
    // kept, except the one for the sky model.
    for (int32_t i = 1; i <= MissingFileCount; ++i) {
        const std::string& message = MissingFiles[i];
        // The sky model is a shared slot of its own, loaded before the track.
        if (message.find("refused") != std::string::npos && message.find("sky.vkx") == std::string::npos)
            routeMessages.push_back(message);
    }
    // The expected single message is in code page 1251, as the list holds it, and it names both
    // track files.
    EXPECT_EQ(routeMessages, std::vector<std::string>{"Разное число элементов в файлах "_cp +
                                                      "routes\\refused\\route1.trk и "_cp +
                                                      "routes\\refused\\route2.trk"});
}

// The sample route's direct-current twin (made by the build) loads exactly
// as the sample route does, adding no problem of its own to the list (this
// folder has the routes but no vehicle or common files), and the
// once-per-second step puts 3.3 kV on its line.
TEST_F(InitTest, TheDirectCurrentTwinOfTheSampleRouteLoadsAt3300Volts) {
    ASSERT_TRUE(fs::exists(Source / "data/routes/sample_dc/route1.trk")) << "the build makes it";
    // Index 0 collects the sample route and index 1 its twin, so the two runs are compared at the
    // end.
    std::vector<std::string> problems[2];
    int32_t elements[2] = {0, 0};
    const char* routes[2] = {"sample", "sample_dc"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(routes[k]);
        ResetAllState();
        InstallFakeEngine();
        SetVehicleUnitForTests(CountingType, &ObservingVehicle);
        Init({std::string("RoutePath=") + routes[k], "LocomotiveType=4100"});
        for (int32_t i = 1; i <= MissingFileCount; ++i) {
            std::string problem = MissingFiles[static_cast<std::size_t>(i)];
            // The route folder's own name may stand in a message.
            for (std::size_t at; (at = problem.find("sample_dc")) != std::string::npos;) problem.replace(at, 9, "sample");
            problems[k].push_back(problem);
        }
        elements[k] = TrackElementCount;
        // The voltage is put on the line by the once-per-second step, so one step is run before
        // reading it: 27.5 on the sample route and 3.3 on its twin.
        StepOncePerSecond();
        EXPECT_DOUBLE_EQ(CatenaryVoltage, k == 0 ? 27.5 : 3.3);
    }
    // More than 500 elements shows the twin is a full route, so the equal counts are not a match
    // between two empty tracks.
    EXPECT_GT(elements[1], 500);
    EXPECT_EQ(elements[1], elements[0]);
    EXPECT_EQ(problems[1], problems[0]);
}

TEST_F(InitTest, AlsnFrequencyIsTakenAtTheStartElement) {
    Init({"RoutePath=tiny", "StartMeter=5"});
    EXPECT_EQ(TrackElementCount, 8);
    EXPECT_EQ(AlsnFrequency, 50);  // element 5 is under 3 kV, element 1 under 25 kV
    ResetAllState();
    InstallFakeEngine();
    Init({"RoutePath=tiny", "StartMeter=1"});
    // Starting on element 1 gives 25.
    EXPECT_EQ(AlsnFrequency, 25);
}

TEST_F(InitTest, TheVehicleLoadsOnceAfterSupplyAndReturnAndTheThreadStartsLast) {
    SetVehicleUnitForTests(CountingType, &ObservingVehicle);
    Settle({"LocomotiveType=4100"});
    OnEngineInit();
    EXPECT_TRUE(SimulationThreadRunning());
    StopSimulationThread();
    EXPECT_EQ(Counts.Load, 1);
    EXPECT_TRUE(SupplyAndReturnAtLoad);
    // Two schematic elements, with supply and return already indexed, show that the circuit is set
    // up before the vehicle's Load runs.
    EXPECT_EQ(ElementsAtLoad, 2);
    // False here shows that SetReady ran while the thread had not yet started.
    EXPECT_FALSE(ThreadRunningAtReadyState);
    // The section the vehicle registered stands 10 m before element 5.
    EXPECT_EQ(CurrentTrackElement, 4);
    EXPECT_NEAR(LocoSections[1].BatteryCharge, 99.7, 1e-4);
}

TEST_F(InitTest, ShutdownJoinsTheThreadBeforeTheVehicleFreesItsResources) {
    // It is static so that the captureless lambda stored in the role table can write to it.
    static bool threadRunningAtFree = true;
    static const VehicleRoles freeing = {
        "freeing", nullptr, nullptr, [] { threadRunningAtFree = SimulationThreadRunning(); },
    };
    SetVehicleUnitForTests(CountingType, &freeing);
    Settle({"LocomotiveType=4100"});
    OnEngineInit();
    ASSERT_TRUE(SimulationThreadRunning());
    OnEngineFree();
    EXPECT_FALSE(threadRunningAtFree);
    EXPECT_NE(StepRequestA.load(), 0);  // none is requested any more
    // Shutdown writes errors.log into the scratch folder.
    EXPECT_TRUE(fs::exists("errors.log"));
}

TEST_F(InitTest, WithoutAScreenSizeTheProjectionKeepsFourToThree) {
    Settle({"ScreenWidth=0", "ScreenHeight=0"});
    EXPECT_EQ(ScreenWidth, 0);
    EXPECT_EQ(ScreenHeight, 0);
    // With width and height 0, the aspect falls back to 1024/768, and a real 1280 by 1024 screen
    // gives 1.25.
    EXPECT_DOUBLE_EQ(ProjectionAspect(), 1024.0 / 768.0);
    Settle({"ScreenWidth=1280", "ScreenHeight=1024"});
    EXPECT_DOUBLE_EQ(ProjectionAspect(), 1.25);
}

TEST_F(InitTest, ADropOnThePivotHasAngleZero) {
    // MakeRainDrops takes these draws in order. The first drop is expected at distance 0 with
    // angle 0 and size 3, and the second at the angle whose cosine is 400 over the hypotenuse of
    // 400 and 100, about 14.04 degrees.
    ScriptRandomDraws({500, 0, 1, 900, 100, 0});
    MakeRainDrops();
    EXPECT_EQ(RainDrops[1].Distance, 0.0f);
    EXPECT_EQ(RainDrops[1].Angle, 0.0f);
    EXPECT_EQ(RainDrops[1].Size, 3.0f);
    EXPECT_NEAR(RainDrops[2].Angle, std::acos(400.0 / std::hypot(400.0, 100.0)) * 180.0 / std::numbers::pi, 1e-4);
    // Every drop is checked for a NaN angle, not only the two traced above.
    for (int k = 1; k <= RainDropCount; ++k) ASSERT_FALSE(std::isnan(RainDrops[k].Angle)) << k;
}

TEST_F(InitTest, ATypeCodeThatNamesNoVehicleIsReportedOnce) {
    // The prefix is converted to code page 1251 because MissingFiles holds text in that code page.
    const std::string prefix = "Неизвестный тип локомотива, поезд без кабины: LocomotiveType="_cp;
    struct Row {
        const char* setting;
        const char* named;  // nullptr: no message
    } rows[] = {
        {"LocomotiveType=999", "999"},
        {"LocomotiveType=0", "0"},
        {"LocomotiveType=chs4", "chs4"},
        {"LocomotiveType=", "0"},
        {"LocomotiveType=70000", "70000"},
        {"LocomotiveType=523", nullptr},    // the ChS4 has its row, built or not
        {"LocomotiveType=31714", nullptr},  // so has the EP1M
    };
    // Each type code runs from a clean state. A non-numeric value appears in the message as
    // written, while an empty one is reported as 0.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        ResetAllState();
        InstallFakeEngine();
        Init({row.setting});
        std::vector<std::string> unknown;
        for (int32_t i = 1; i <= MissingFileCount; ++i)
            if (MissingFiles[i].rfind(prefix, 0) == 0) unknown.push_back(MissingFiles[i]);
        if (row.named == nullptr) {
            // When this fails, the first unexpected message is printed in UTF-8 so it can be read.
            EXPECT_TRUE(unknown.empty()) << Cp1251ToUtf8(unknown.empty() ? "" : unknown[0]);
        } else {
            EXPECT_EQ(unknown, std::vector<std::string>{prefix + row.named});
        }
    }
    // The line reaches errors.log with the rest of the list.
    ResetAllState();
    InstallFakeEngine();
    Init({"LocomotiveType=999"});
    // WriteErrorLog is called directly, and the search below expects the line to end in CR LF in
    // the file.
    WriteErrorLog();
    std::ifstream log("errors.log", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(prefix + "999\r\n"), std::string::npos);
}

// The settings name another vehicle, train, start and clock; the scenario's
// header wins, and everything is built from its values.
TEST_F(InitTest, AScenarioHeaderShapesTheTrainBeforeItIsBuiltAndPlacesIt) {
    SetVehicleUnitForTests(CountingType, &ObservingVehicle);
    Init({"RoutePath=tiny", "LocomotiveType=523", "WagonsAmount=12", "StartMeter=2", "Hour=7", "scenery=4",
          "SceneryName=start.sc"});
    // The header replaces the settings' type 523 with the counting type, whose Load runs once, and
    // replaces 12 wagons with 3, giving a weight of 180.
    EXPECT_EQ(LocomotiveType, CountingType);
    EXPECT_EQ(Counts.Load, 1);
    EXPECT_EQ(WagonsAmount, 3);
    EXPECT_EQ(weight, 3 * 60);
    EXPECT_FLOAT_EQ(CouplerSlackMax, 0.05f * 4);
    // 10 m before element 6, then back and forth along the track.
    EXPECT_EQ(CurrentTrackElement, 5);
    EXPECT_DOUBLE_EQ(LocoSections[1].PosX, 480.0);
    // The clock reads 9:15 from the header, not the Hour=7 of the settings.
    EXPECT_EQ(GameClockSeconds, 9 * 3600 + 15 * 60);
    ASSERT_EQ(TimetableCount, 2);
    EXPECT_EQ(NextStop, 1);
    EXPECT_EQ(InfoWindowMode, 1);
}

TEST_F(InitTest, ASavedGameResumesOnTheTrainItsScenarioBuilds) {
    SetVehicleUnitForTests(CountingType, &ObservingVehicle);
    Init({"RoutePath=tiny", "LocomotiveType=523", "WagonsAmount=12", "scenery=4", "SceneryName=saved_good.sc1"});
    EXPECT_EQ(LocomotiveType, CountingType);
    EXPECT_EQ(WagonsAmount, 3);
    // SceneryName becomes the scenario the saved game names, which rebuilds the train, while the
    // clock, the element, the position and the speed are resumed.
    EXPECT_EQ(SceneryName, "start.sc");
    EXPECT_EQ(GameClockSeconds, 9 * 3600 + 40 * 60);
    EXPECT_EQ(CurrentTrackElement, 4);
    EXPECT_DOUBLE_EQ(LocoSections[1].PosX, 310.0);
    EXPECT_EQ(console::speed, 36);
    EXPECT_EQ(TimetableCount, 2);
}

TEST_F(InitTest, ARefusedSavedGameLeavesFreeDrivingOnTheStationTable) {
    SetVehicleUnitForTests(CountingType, &ObservingVehicle);
    Init({"RoutePath=tiny", "LocomotiveType=4100", "WagonsAmount=12", "Hour=7", "scenery=4",
          "SceneryName=saved_broken.sc1"});
    // The refused save leaves the settings' 12 wagons and hour 7, and the timetable falls back to
    // the station table.
    EXPECT_EQ(WagonsAmount, 12);
    EXPECT_EQ(GameClockSeconds, 7 * 3600);
    ASSERT_EQ(TimetableCount, 2);
    EXPECT_EQ(Timetable[1].Name, "Первая"_cp);
    bool named = false;
    for (int32_t i = 1; i <= MissingFileCount; ++i)
        named = named || MissingFiles[i] == "Ошибка в файле routes\\tiny\\scenaries\\saved_broken.sc1, строка 2: "
                                           "значение не прочитано или вне пределов; сохранённая игра не загружена"_cp;
    EXPECT_TRUE(named);
}
