/*
 * Tests the trip recording the program writes while driving. CreateTripRecording opens a file
 * under strips named after the journal clock. Each WriteJournal call may add a semicolon-separated
 * line, and CloseTripRecording appends the totals and closes the file. A fixed clock replaces the
 * real one through JournalClock, so file names and headers match on every run. The tests also
 * cover the vehicle name lookup, the switch-off when the file cannot be made, and the error log
 * written from the missing-file list. Expected bytes are in code page 1251 with CR LF line ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/safety.h"
#include "platform/cp1251.h"
#include "program/program.h"
#include "program/reset.h"
#include "program/trip_recording.h"
#include "render/driving_evaluation.h"
#include "route/troubles.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/program/helpers/main_road.h"
#include "tests/support/fake_engine.h"

namespace fs = std::filesystem;

namespace {

// std::tm counts years from 1900 and months from 0, so this is 14.12.2025 05:34:07, the stamp seen
// in the header and in the file name.
std::tm FixedClock() {
    std::tm when{};
    when.tm_mday = 14;
    when.tm_mon = 11;
    when.tm_year = 125;
    when.tm_hour = 5;
    when.tm_min = 34;
    when.tm_sec = 7;
    return when;
}

// Binary mode keeps the CR LF line ends and the code page 1251 bytes exactly as written, so they
// can be compared byte for byte.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Each test runs in a folder of its own, where the program writes its files.
class TripRecordingTest : public ::testing::Test {
protected:
    // The folder name carries the process id so two runs at once do not share it. Removing it
    // first clears anything an interrupted run left behind. The working directory moves there
    // because the files are read back by relative paths such as strips/... and errors.log.
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        home_ = fs::current_path();
        folder_ = fs::temp_directory_path() / ("trip_recording_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
        // Installed in every SetUp, so the recording is always strips/14.12.2025_05.34.07.dat.
        JournalClock = FixedClock;
    }
    // The working directory goes back before the folder is removed, because until then the folder
    // is still the current one.
    void TearDown() override {
        ResetAllState();
        fs::current_path(home_);
        fs::remove_all(folder_);
    }

    // A ChS4 with twelve coaches at element 5 of route 1 of "sample".
    static void SetUpRun() {
        // The texts the header and footer print; the byte-for-byte expectation shows each of them,
        // such as wagons, axles, track1, free run, closed and Jumpers:.
        LangText[9] = "wagons";
        LangText[25] = "m,";
        LangText[26] = "Машинист:"_cp;
        LangText[41] = "track1";
        LangText[42] = "track2";
        LangText[51] = "axles";
        LangText[52] = "free run";
        LangText[85] = "Energy:";
        LangText[87] = "Faults: ";
        LangText[88] = "open";
        LangText[89] = "closed";
        LangText[90] = "earthed";
        LangText[91] = "leak";
        LangText[92] = "Jumpers:";
        LangText[195] = "Score:";
        student = "Иванов"_cp;
        LocomotiveType = 523;
        WagonsAmount = 12;
        weight = 720;
        SectionMass = 123;
        RoutePath = "sample";
        Route = 1;
        StartMeter = 5;
        CurrentTrackElement = 5;
        // Fifty straight elements with a limit of 80, the value that ends every journal line in
        // the expected output.
        MakeStraightTrack(50, 100.0f, 80);
        AddSection(1, 0, 0, 0, 0, 0);
        AddWheelset(0, 0, 1, 0, 0, 0, 0, 1, "", 1.0);
        // Turns recording on; a create that fails clears it again, as a later test checks.
        IsWriteStrip = 1;
    }

    fs::path home_;
    fs::path folder_;
};

}  // namespace

TEST_F(TripRecordingTest, AScriptedRunIsRecordedByteForByte) {
    SetUpRun();
    CreateTripRecording();
    ASSERT_NE(StripFile, nullptr);

    WriteJournal();  // only the speed limit differs from the empty last line
    // 12.4 km/h is written as 12, the odometer 123.456 as 123.46 and the clock 36000.4 as 36000,
    // giving the second journal line.
    Wheelsets[1].WheelSpeedKmh = 12.4f;
    Odometer = 123.456;
    GameClockSeconds = 36000.4;
    WriteJournal();
    Wheelsets[1].WheelSpeedKmh = 12.9f;  // within a wheel-diameter step of 12
    WriteJournal();
    // The pipe pressure change is what writes the third line, and that line carries the earlier
    // 12.9 km/h as 13.
    LocoSections[1].Brakes.BrakePipe.Pressure = 4.93f;
    WriteJournal();
    JournalLineDue = 1;  // the Tab key
    // The offset is added to the odometer: 123.46 plus 500 gives the 623.46 of the fourth line.
    JournalDistanceOffset = 500;
    WriteJournal();
    // The score text and the changed EPK, lamp and Perestuk values make the fifth line, followed
    // by the score text on a line of its own.
    ScoreLine = "+1 good";
    DriverScore = 1;
    EpkHeld = 1;
    LocoSignalLamp = 5;
    Perestuk = 1;
    CurrentTrackElement = 6;
    WriteJournal();
    WriteJournal();  // the score line only once

    // In the footer, energy 12.5 is printed as 12 and the score as 1. Only the fault already
    // acting on 4051 is listed; 4060, with its count of 5 still running, is left out.
    LocoSections[1].EnergyTotal = 12.5f;
    AddLocTrouble(4051, FaultContactClosed, 0);
    AddLocTrouble(4060, FaultContactOpen, 5);  // still counting down
    TerminalPoints.push_back({0, 0, 4051, 5, 6});
    TerminalPoints.push_back({0, 0, 4052, 5, 6});
    TerminalPoints.push_back({0, 0, 4052, 5, 6});
    TerminalPointCount = 3;
    // Jumpers refer to terminal points by index. The first joins points 1 and 2 and is written
    // 4051x4052. The second joins points 2 and 3, which both sit on 4052, and is not written.
    Jumpers[1] = {1, 2, 6};
    Jumpers[2] = {2, 3, 6};  // both ends on one element
    JumperCount = 2;
    CloseTripRecording();
    EXPECT_EQ(StripFile, nullptr);

    // The header holds date and time, driver, vehicle name, wagon line, route and track, and start
    // line. Then come one line per written journal entry, the score line and the footer, whose
    // last line has no CR LF.
    std::string expected = "14.12.2025 05.34.07\r\n"
                           "Машинист: Иванов\r\n"_cp +
                           "CHS4\r\n"
                           "12 wagons 843,48 axles\r\n"
                           "sample,track1\r\n"
                           "1400 m,free run\r\n"
                           "0.00;0;0;0;0;0.00;0;80;\r\n"
                           "123.46;12;0;0;36000;0.00;0;80;\r\n"
                           "123.46;13;0;0;36000;4.93;0;80;\r\n"
                           "623.46;13;0;0;36000;4.93;0;80;\r\n"
                           "623.46;13;1;5;36000;4.93;1;80;\r\n"
                           "s=1500 +1 good\r\n"
                           "Energy: 12 \r\n"
                           "Score: 1\r\n"
                           "Faults: closed 4051;Jumpers: 4051x4052;";
    EXPECT_EQ(ReadBytes("strips/14.12.2025_05.34.07.dat"), expected);
}

TEST_F(TripRecordingTest, DuringMinuteTwentyNineEveryCallWritesALine) {
    SetUpRun();
    CreateTripRecording();
    // In minute 29 the journal writes on every call, so two identical lines follow each other
    // where an unchanged second call would otherwise add nothing.
    Minute = 29;
    WriteJournal();
    WriteJournal();
    CloseTripRecording();
    std::string text = ReadBytes("strips/14.12.2025_05.34.07.dat");
    EXPECT_NE(text.find("0.00;0;0;0;0;0.00;0;80;\r\n0.00;0;0;0;0;0.00;0;80;\r\n"), std::string::npos);
}

TEST_F(TripRecordingTest, VehicleNamesByTypeCode) {
    // Type codes map to fixed names; a code with no name, such as 999, gives a row of underscores.
    EXPECT_EQ(JournalVehicleName(524), "CHS4 KVR");
    EXPECT_EQ(JournalVehicleName(23152), "2ES5K");
    EXPECT_EQ(JournalVehicleName(31714), "EP1M");
    EXPECT_EQ(JournalVehicleName(999), "_______");
}

TEST_F(TripRecordingTest, ARecordingThatCannotBeCreatedSwitchesItselfOff) {
    SetUpRun();
    { std::ofstream blocker("strips"); }  // a file where the folder should be
    CreateTripRecording();
    EXPECT_EQ(StripFile, nullptr);
    // The failed create switches recording off and reports the path with backslashes. The write
    // and close that follow then run with no file open.
    EXPECT_EQ(IsWriteStrip, 0);
    ASSERT_EQ(MissingFileCount, 1);
    EXPECT_EQ(MissingFiles[1], "Cannot create the trip recording strips\\14.12.2025_05.34.07.dat");
    WriteJournal();
    CloseTripRecording();
}

TEST_F(TripRecordingTest, ErrorLogListsTheMissingFilesInCodePage1251WithCrLf) {
    // The log holds one line per missing file, in the order added. After ResetVariables empties
    // the list, the log is written again with nothing in it, so the file is replaced rather than
    // added to.
    AddMissingFile("не найден файл модели Data\\loc\\x.vkx"_cp);
    AddMissingFile("Res model file not found Data\\loc\\y.vkx");
    WriteErrorLog();
    EXPECT_EQ(ReadBytes("errors.log"),
              "не найден файл модели Data\\loc\\x.vkx\r\n"_cp + "Res model file not found Data\\loc\\y.vkx\r\n");
    ResetVariables();
    WriteErrorLog();
    EXPECT_EQ(ReadBytes("errors.log"), "");
}

TEST_F(TripRecordingTest, ShutdownWithoutRecordingWritesOnlyTheErrorLog) {
    AddMissingFile("Res model file not found a.vkx");
    // Shutdown with recording off must not create the strips folder, yet it still writes
    // errors.log from the missing-file list.
    OnEngineFree();
    EXPECT_FALSE(fs::exists("strips"));
    EXPECT_EQ(ReadBytes("errors.log"), "Res model file not found a.vkx\r\n");
}
