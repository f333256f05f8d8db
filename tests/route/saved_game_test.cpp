// The saved game: what the file holds, a save-load-save round trip that
// differs only where loading itself changes a value, and files cut short or
// damaged, which are refused with a message. The tests run in a folder of
// their own with a small scenario in routes\fix\scenaries.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/safety.h"
#include "platform/cp1251.h"
#include "program/reset.h"
#include "render/driving_evaluation.h"
#include "route/saved_game.h"
#include "route/scenario.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/route/route_test_support.h"
#include "tests/support/fake_engine.h"

namespace fs = std::filesystem;

namespace {

// This relative path resolves inside the per-test folder that SetUp makes the working folder.
const fs::path SavedFile = "routes/fix/scenaries/saved.sc1";

// Reading in binary keeps the CRLF line ends that the tests split on and compare byte by byte.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// Splits text whose every line ends in CRLF, as the saved game and the scenario written here are.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        // A folder per process id keeps runs apart. It is removed first, so files left by an
        // earlier run do not count.
        folder_ = fs::temp_directory_path() / ("saved_game_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "routes/fix/scenaries");
        fs::current_path(folder_);
        std::string scenario;
        // Written with CRLF line ends, this is the small scenario: three timetable stops, four
        // troubles, one removal and one oncoming train.
        for (const char* line : {"*\t8\t*\t*\t*\t*\t*\t*\t*\t*\t*\t*\t9\t0", "9\t5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",
                                 "[timetable]", "20\tA\t0\t9.05", "60\tB\t9.10\t9.11", "110\tC\t9.20\t0",
                                 "[troubles]", "30\t57\t1\t100\t", "40\t9\t1\t0\t", "50\t33\t1\t40\t",
                                 "60\t12\t1\t7\t", "[removal traffic]", "100\t60\tloco\t18",
                                 "[oncoming traffic]", "0\t9\t30\t72\t1500\ter9\t21"})
            scenario += std::string(line) + "\r\n";
        WriteFile("routes/fix/scenaries/trip.sc", scenario);
        Build();
    }
    void TearDown() override {
        ResetAllState();
        fs::current_path(home_);
        fs::remove_all(folder_);
    }

    // What the initialisation has built by the time the game is loaded.
    static void Build() {
        ResetAllState();
        InstallFakeEngine();
        RegisterTroubles();
        // Entry 84 is the prefix of the message SaveGame shows on screen.
        LangText[84] = "Игра сохранена:"_cp;
        RoutePath = "fix";
        Route = 1;
        RouteDirection = 1;
        WagonsAmount = 8;
        UseTrackLines(StraightTrackLines(200, 25.0), StraightTrackLines(200, 25.0, 4.0));
        AddLocomotiveSection(2000.0, 0.0);
        CurrentTrackElement = 81;
        // Cab controls 11 to 14 get the highest positions 3, 5, 3 and 1.
        for (auto [id, max] : {std::pair{11, 3}, {12, 5}, {13, 3}, {14, 1}})
            AddCabControl(id, 0, 0, static_cast<int8_t>(max), 0, 0, 0, 1.0f);
    }

    // A scenario trip under way, saved.
    static std::string PlayAndSave() {
        SceneryName = "trip.sc";
        EXPECT_TRUE(LoadScenario("trip.sc"));
        Hour = 10;
        Minute = 5;
        Second = 30;
        CurrentTrackElement = 70;
        NextStop = 2;
        TrafficTrain.Element = 90;
        OncomingTrafficIndex = 1;
        Odometer = 15234.5;
        LocoBrakeHandle = 2.0f;
        TrainSpeedKmh = -12.75;
        DriverScore = 87;
        // CabControls[2] is control 12 and CabControls[4] is control 14.
        CabControls[2].Position = 3;
        CabControls[4].Position = 1;
        int32_t delays[] = {100, 0, 40, 7};
        // The delays follow the order of the scenario's four trouble lines.
        for (int i = 1; i <= 4; ++i) SceneryTroubles[i].Delay = delays[i - 1];
        SaveGame();
        return ReadFile(SavedFile);
    }

    static bool Load() {
        // The ".sc1" name is what makes LoadSavedGame read the save instead of a scenario.
        SceneryName = "saved.sc1";
        return LoadSavedGame();
    }

    fs::path home_;
    fs::path folder_;
};

}  // namespace

TEST_F(SavedGameTest, TheFileHoldsTheTripLineByLine) {
    PauseState = 1;
    std::vector<std::string> lines = Lines(PlayAndSave());
    const std::vector<std::string> expected = {
        "trip.sc", "10\t5\t30", "70", "2", "90", "1\t15234.50", "2", "-12.75", "87",
        "11,13,", "12,3,14,1,", "100", "0", "40", "7",
    };
    EXPECT_EQ(lines, expected);
    // The message joins entry 84 with the save's path relative to the working folder, using
    // backslashes.
    EXPECT_EQ(ScreenMessage, "Игра сохранена: fix\\scenaries\\saved.sc1"_cp);
    EXPECT_EQ(ScreenMessageAlpha, 227);
    EXPECT_EQ(PauseState.load(), 0);
    // The pause is cleared and no ".new" file is left beside the save.
    EXPECT_FALSE(fs::exists("routes/fix/scenaries/saved.sc1.new"));
}

TEST_F(SavedGameTest, SaveLoadSaveDiffersOnlyWhereLoadingChangesAValue) {
    const std::string first = PlayAndSave();
    Build();
    ASSERT_TRUE(Load());
    EXPECT_EQ(MissingFileCount, 0) << MissingFiles[1];
    EXPECT_EQ(SceneryName, "trip.sc");
    // 10 * 3600 + 5 * 60 + 30 = 36330 seconds.
    EXPECT_EQ(GameClockSeconds, 10 * 3600 + 5 * 60 + 30);
    EXPECT_EQ(NextStop, 2);
    EXPECT_EQ(TimetableCount, 3);
    EXPECT_EQ(TroubleState(58), 0);  // the exit signal is open
    EXPECT_EQ(EpkTimer, 20.0);
    EXPECT_EQ(AlsnCode, 3);
    EXPECT_EQ(LocoSections[1].PantographHeight1, 1.0);
    // The train 10 m on from the start of its element.
    EXPECT_DOUBLE_EQ(LocoSections[1].PosX, 69 * 25.0 + 10.0);
    // The first traffic car stands at the start of element 90, 89 * 25 = 2225.
    EXPECT_EQ(TrafficTrain.Cars[1].X, 89 * 25.0);
    // The speed whole km/h towards zero, for the process tick to take over.
    EXPECT_EQ(console::speed, -12);
    TrainSpeedKmh = console::speed;
    SaveGame();
    std::vector<std::string> before = Lines(first), after = Lines(ReadFile(SavedFile));
    ASSERT_EQ(before.size(), after.size());
    // What loading changes: the speed is kept in whole km/h, and the fog or
    // rain trouble that is entry 3 of the list comes 3 s later. The 10 m
    // move keeps the train in its 25 m element.
    before[7] = "-12.00";
    before[13] = "43";
    EXPECT_EQ(after, before);
    EXPECT_EQ(after[2], "70");
    EXPECT_EQ(after[14], "7");  // trouble 12 keeps its delay
}

TEST_F(SavedGameTest, SpeedsAreCutTowardsZero) {
    const std::string text = PlayAndSave();
    // Cutting toward zero takes -12.75 to -12, 0.60 to 0 and 99.99 to 99.
    for (auto [saved, expected] : {std::pair{"-12.75", -12}, {"0.60", 0}, {"99.99", 99}}) {
        SCOPED_TRACE(saved);
        std::vector<std::string> lines = Lines(text);
        lines[7] = saved;
        std::string changed;
        for (const std::string& line : lines) changed += line + "\r\n";
        Build();
        WriteFile(SavedFile, changed);
        ASSERT_TRUE(Load());
        EXPECT_EQ(console::speed, expected);
    }
}

// A receiver program sets the locomotive brake handle beyond the keys'
// reach (a digit up to 9, or a tenth of its field); such a trip loads again.
TEST_F(SavedGameTest, ABrakeHandleSetByAReceiverLoadsAsSaved) {
    // Values outside the keys' range still round-trip through save and load unchanged.
    for (float handle : {-1.0f, 4.0f, 9.0f, 125.0f}) {
        SCOPED_TRACE(handle);
        Build();
        PlayAndSave();
        LocoBrakeHandle = handle;
        SaveGame();
        Build();
        LocoBrakeHandle = 0.0f;
        ASSERT_TRUE(Load());
        EXPECT_EQ(LocoBrakeHandle, handle);
    }
}

TEST_F(SavedGameTest, AFileCutShortIsRefusedUnlessOnlyTroubleLinesAreMissing) {
    const std::string text = PlayAndSave();
    std::size_t eleventhLineEnd = 0;
    // Finds the offset just past the eleventh newline, the end of the control-pairs line.
    for (int k = 0; k < 11; ++k) eleventhLineEnd = text.find('\n', eleventhLineEnd) + 1;
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        Build();
        WriteFile(SavedFile, text.substr(0, cut));
        bool atLineEnd = cut > 0 && text[cut - 1] == '\n';
        // A cut is accepted only on a line end with the first eleven lines whole, so only trouble
        // delay lines may be missing. A cut at 0 is refused.
        bool accepted = atLineEnd && cut >= eleventhLineEnd;
        EXPECT_EQ(Load(), accepted);
        // The saved clock appears only when the file is accepted.
        EXPECT_EQ(GameClockSeconds == 10 * 3600 + 5 * 60 + 30, accepted);
        if (!accepted) {
            ASSERT_EQ(MissingFileCount, 1);
            EXPECT_NE(MissingFiles[1].find("сохранённая игра не загружена"_cp), std::string::npos);
        }
    }
}

TEST_F(SavedGameTest, DamagedValuesAreRefusedWithTheirLine) {
    struct Case {
        const char* Name;
        int Line;  // 1-based
        const char* Text;
        // Only the cases marked true make the route known; those start the scenario from its
        // beginning.
        bool ScenarioStarts;  // refused once the route is known: the scenario runs from its start
    };
    const Case cases[] = {
        {"ScenarioOutsideTheFolder", 1, "..\\..\\x.sc", false},
        {"HourOutOfRange", 2, "25\t5\t30", false},
        {"ClockNotNumbers", 2, "10:05:30", false},
        {"ElementNotANumber", 3, "7x", false},
        {"BrakeHandleNotANumber", 7, "4x", false},
        {"SpeedBeyondTheConsole", 8, "1e9", false},
        {"ControlListBroken", 10, "11,,13,", false},
        {"PairsIncomplete", 11, "12,3,14,", false},
        {"DelayNotANumber", 13, "abc", false},
        {"ElementOffTheTrack", 3, "5000", true},
        {"NoSuchStop", 4, "9", true},
        {"NoSuchOncomingTrain", 6, "5\t0.00", true},
        {"NoSuchControl", 10, "99,", true},
        {"PositionOutOfReach", 11, "14,2,", true},
    };
    const std::string text = PlayAndSave();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> lines = Lines(text);
        lines[c.Line - 1] = c.Text;
        std::string damaged;
        for (const std::string& line : lines) damaged += line + "\r\n";
        Build();
        // Hour is set to 7 so that any change from a refused load shows.
        Hour = 7;
        WriteFile(SavedFile, damaged);
        EXPECT_EQ(Load(), c.ScenarioStarts);
        // A started scenario sets hour 9 and its four troubles, while an early refusal leaves hour
        // 7 and no troubles.
        EXPECT_EQ(Hour, c.ScenarioStarts ? 9 : 7);  // the scenario's start, or nothing at all
        EXPECT_EQ(SceneryTroubleCount, c.ScenarioStarts ? 4 : 0);
        ASSERT_GE(MissingFileCount, 1);
        const std::string named = "Ошибка в файле routes\\fix\\scenaries\\saved.sc1, строка "_cp +
                                  std::to_string(c.Line) + ": "_cp;
        // rfind at 0 checks that the last message starts with the file and line prefix.
        EXPECT_EQ(MissingFiles[MissingFileCount].rfind(named, 0), 0u) << MissingFiles[MissingFileCount];
    }
}

TEST_F(SavedGameTest, AMissingFileIsReportedAndNothingLoads) {
    EXPECT_FALSE(Load());
    // Both calls fail, yet the list holds a single message.
    EXPECT_FALSE(PrepareSavedGame());
    ASSERT_EQ(MissingFileCount, 1);
    EXPECT_EQ(MissingFiles[1], "Не найден файл routes\\fix\\scenaries\\saved.sc1"_cp);
}

TEST_F(SavedGameTest, BeforeTheTrainIsBuiltItsScenarioSetsTheSettings) {
    PlayAndSave();
    ResetAllState();
    RoutePath = "fix";
    Route = 1;
    WagonsAmount = 12;
    SceneryName = "saved.sc1";
    // Preparation reads the scenario named in the save and applies its settings, replacing the 12
    // wagons with the scenario's 8 and its starting hour 9.
    EXPECT_TRUE(PrepareSavedGame());
    EXPECT_EQ(WagonsAmount, 8);
    EXPECT_EQ(Hour, 9);
}
