#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/cp1251.h"
#include "program/reset.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/trouble_objects.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/route/route_test_support.h"

namespace {

// The fixture: two straight tracks of 30 elements of 100 m; track 1's
// signals stand at elements 5, 9 (entry), 13, 17 (exit), 21 (a pre-signal
// named "2") and 25; track 2's at 26, 22, 18 (exit), 14, 10 (entry) and 6
// (kind beginning with "p").
class SignalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Load(1);
    }
    static void Load(int route) {
        ResetAllState();
        RegisterTroubles();
        Route = route;
        RouteDirection = route == 1 ? 1 : -1;
        LoadTrack(RouteFixture("signals"));
        LoadSignals(RouteFixture("signals"));
        ASSERT_EQ(MissingFileCount, 0) << MissingFiles[1];
        CurrentTrackElement = 29;  // beyond every block
    }
    static std::vector<int32_t> Aspects(int first, int last) {
        std::vector<int32_t> aspects;
        for (int i = first; i <= last; ++i) aspects.push_back(Signals[i].Aspect);
        return aspects;
    }
    static std::vector<int32_t> LampCodes(int first, int last) {
        std::vector<int32_t> codes;
        for (int i = first; i <= last; ++i) codes.push_back(Signals[i].LampCode);
        return codes;
    }
    static std::vector<int32_t> Block(int signal) {
        return std::vector<int32_t>(Signals[signal].BlockElements.begin() + 1, Signals[signal].BlockElements.end());
    }
};

using Codes = std::vector<int32_t>;

}  // namespace

TEST_F(SignalsTest, SignalsArePlacedBesideTheTrackWithTheirBlocks) {
    ASSERT_EQ(SignalCount, 12);
    ASSERT_EQ(Route1SignalCount, 6);
    // The walk steps 5 m from element 1 and records each element it stands
    // on once, as the element number minus one.
    EXPECT_EQ(Block(1), (Codes{0, 1, 2, 3}));
    EXPECT_EQ(Block(2), (Codes{4, 5, 6, 7}));
    EXPECT_EQ(Block(6), (Codes{20, 21, 22, 23}));
    // Track 2 walks back from element 30 by 10 m.
    EXPECT_EQ(Block(7), (Codes{29, 28, 27, 26}));
    EXPECT_EQ(Block(12), (Codes{9, 8, 7, 6}));

    struct Row {
        const char* what;
        int signal;
        double x, y, angleZ;
        const char* model;
        std::string name;
    } rows[] = {
        {"line signal, 2.5 m right of +x", 1, 405, -2.5, 90, "signal_line", "11"},
        {"entry signal", 2, 805, -2.5, 90, "signal_enter", "Н"_cp},
        {"exit signal", 4, 1605, -2.5, 90, "signal_exit", "Н1"_cp},
        {"line signal named 2 is a pre-signal", 5, 2005, -2.5, 90, "signal_pred", "2"},
        {"track 2, right of -x", 7, 2590, 6.5, -450, "signal_line", "18"},
        {"track 2 entry", 11, 990, 6.5, -450, "signal_enter", "Ч"_cp},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const TSvetofor& signal = Signals[row.signal];
        EXPECT_NEAR(signal.X, row.x, 1e-9);
        EXPECT_NEAR(signal.Y, row.y, 1e-9);
        EXPECT_EQ(signal.AngleZ, row.angleZ);
        EXPECT_EQ(signal.Name, row.model);
        EXPECT_EQ(signal.SignalName, row.name);
        EXPECT_EQ(signal.Aspect, 1);
        EXPECT_EQ(signal.LampCode, 1);
    }
    EXPECT_EQ(Signals[6].Marks, "extra");
    EXPECT_EQ(Signals[2].Kind, "ab_entr");
    EXPECT_EQ(Signals[9].Element, 18);
    EXPECT_EQ(TrackArrays[1][9].HasSignal, 1);
    EXPECT_EQ(TrackArrays[1][10].HasSignal, 0);
    EXPECT_EQ(TrackArrays[2][18].HasSignal, 1);
    EXPECT_EQ(RouteIndicatorObject.Name, "sig_ukaz");
    EXPECT_EQ(SignalPlateObject.Name, "plate");
}

TEST_F(SignalsTest, AnElementCrossedWithinOneStepIsNotRecorded) {
    // A 2 m element between a 97 m and a 100 m one: the 5 m step from 95 m
    // jumps over it.
    ResetAllState();
    std::vector<std::string> lines = {"0,0,0,97,0,0,-1,2,,25,0,", "97,0,0,99,0,0,1,3,,25,0,",
                                      "99,0,0,199,0,0,2,4,,25,0,", "199,0,0,299,0,0,3,-2,,25,0,"};
    UseTrackLines(lines, lines);
    ParseSignalLines({"4\tab_line\t1"}, "svetofor1.dat", 1);
    EXPECT_EQ(Block(1), (Codes{0, 2}));
}

TEST_F(SignalsTest, FreeLineStepsTheAspectsBackFromTheLastSignal) {
    UpdateSignalAspects();
    EXPECT_EQ(Aspects(1, 6), (Codes{4, 4, 4, 3, 2, 1}));
    EXPECT_EQ(LampCodes(1, 6), (Codes{3, 3, 3, 3, 2, 1}));
    // The other direction keeps what it was loaded with.
    EXPECT_EQ(Aspects(7, 12), (Codes{1, 1, 1, 1, 1, 1}));
}

TEST_F(SignalsTest, AnOccupiedBlockClosesTheSignalBeforeIt) {
    struct Row {
        const char* what;
        int32_t traffic, obstacle;
        float shiftOfPreviousElement;
        Codes aspects, lampCodes;
    } rows[] = {
        // Element 15 lies in the block of signal 4 (elements 13 to 16).
        {"traffic train in the block", 15, 0, 0.0f, {3, 2, 1, 3, 2, 1}, {3, 2, 1, 0, 2, 1}},
        {"obstacle of a trouble", 0, 15, 0.0f, {3, 2, 1, 3, 2, 1}, {3, 2, 1, 0, 2, 1}},
        {"traffic train on a siding", 15, 0, 3.0f, {4, 4, 4, 3, 2, 1}, {3, 3, 3, 3, 2, 1}},
        {"traffic train just beside the main line", 15, 0, -2.9f, {3, 2, 1, 3, 2, 1}, {3, 2, 1, 0, 2, 1}},
        {"traffic train in the last block", 23, 0, 0.0f, {4, 4, 3, 2, 1, 1}, {3, 3, 3, 2, 1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Load(1);
        TrafficTrain.Element = row.traffic;
        BadTrackElement = row.obstacle;
        // The siding test looks at the element before the train's.
        EditTrackArrays()[1][14].LateralShift = row.shiftOfPreviousElement;
        UpdateSignalAspects();
        EXPECT_EQ(Aspects(1, 6), row.aspects);
        EXPECT_EQ(LampCodes(1, 6), row.lampCodes);
        // Once the block is free the aspects rise again at the next update.
        TrafficTrain.Element = 0;
        BadTrackElement = 0;
        UpdateSignalAspects();
        EXPECT_EQ(Aspects(1, 6), (Codes{4, 4, 4, 3, 2, 1}));
    }
}

TEST_F(SignalsTest, TroublesAndMarksChangeTheAspects) {
    struct Row {
        const char* what;
        std::vector<std::pair<int, int32_t>> troubles;  // number, state
        const char* entryMarks;
        Codes aspects, lampCodes;
    } rows[] = {
        {"all red", {{17, 1}}, "", {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
        {"all dark wins over all red", {{16, 1}, {17, 1}}, "", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"all green", {{19, 1}}, "", {3, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3}},
        {"handled trouble is not on", {{17, 2}}, "", {4, 4, 4, 3, 2, 1}, {3, 3, 3, 3, 2, 1}},
        // Station route: the exit closes with lamp code 0, the entry with a
        // free block ahead shows 21.
        {"station route", {{1, 1}}, "", {22, 21, 2, 1, 2, 1}, {3, 2, 2, 0, 2, 1}},
        {"inverted entry, trouble off", {}, "I", {22, 21, 4, 3, 2, 1}, {3, 2, 3, 3, 2, 1}},
        {"inverted entry, trouble on", {{1, 1}}, "I", {4, 3, 2, 1, 2, 1}, {3, 3, 2, 0, 2, 1}},
        // The signal after a closed one is inactive and keeps its old lamp code.
        {"entry closed", {{57, 1}}, "", {2, 1, 4, 3, 2, 1}, {2, 1, 1, 3, 2, 1}},
        {"exit closed", {{58, 1}}, "", {4, 3, 2, 1, 2, 1}, {3, 3, 2, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Load(1);
        for (auto [number, state] : row.troubles) Troubles[number].State = static_cast<int16_t>(state);
        Signals[2].Marks = row.entryMarks;
        UpdateSignalAspects();
        EXPECT_EQ(Aspects(1, 6), row.aspects);
        EXPECT_EQ(LampCodes(1, 6), row.lampCodes);
    }
}

TEST_F(SignalsTest, AJunctionInTheBlockAheadGivesDivergingAspects) {
    // Element 11 lies in the block of signal 3 (elements 9 to 12).
    EditTrackArrays()[1][11].Marker = "b";
    UpdateSignalAspects();
    EXPECT_EQ(Signals[2].Marks, "Y");
    EXPECT_EQ(Aspects(1, 6), (Codes{22, 21, 4, 3, 2, 1}));
    EXPECT_EQ(LampCodes(1, 6), (Codes{3, 2, 3, 3, 2, 1}));
    // A shifted junction belongs to a branch track: no mark.
    Load(1);
    EditTrackArrays()[1][11].Marker = "b";
    EditTrackArrays()[1][11].LateralShift = 4.0f;
    UpdateSignalAspects();
    EXPECT_EQ(Signals[2].Marks, "");
}

TEST_F(SignalsTest, TheLocomotiveHoldsTheSignalBehindIt) {
    CurrentTrackElement = 15;  // in the block of signal 4
    UpdateSignalAspects();
    EXPECT_EQ(Aspects(1, 6), (Codes{3, 2, 1, 3, 2, 1}));
    EXPECT_EQ(LampCodes(1, 6), (Codes{3, 2, 3, 3, 2, 1}));  // its lamp code stays
    // The rail-joint sound resets on the second element of a block.
    Perestuk = 0;
    CurrentTrackElement = 9;  // the second value of signal 3's block (8, 9, 10, 11)
    UpdateSignalAspects();
    EXPECT_EQ(Perestuk, 2);
}

TEST_F(SignalsTest, TrackTwoRunsItsOwnSignals) {
    Load(2);
    TrafficTrain.Element = 17;  // in the block of signal 10 (elements 18 to 15)
    Signals[8].Kind = "p_line";   // a kind beginning with "p" gives no lamp code
    UpdateSignalAspects();
    EXPECT_EQ(Aspects(7, 12), (Codes{3, 2, 1, 3, 2, 1}));
    // Signal 10 holds the occupied block's lamp code at 0; the last signal
    // shows 1 whatever its kind.
    EXPECT_EQ(LampCodes(7, 12), (Codes{3, 0, 1, 0, 2, 1}));
    EXPECT_EQ(Aspects(1, 6), (Codes{1, 1, 1, 1, 1, 1}));
}

TEST_F(SignalsTest, SignalAheadOfTheLocomotive) {
    UpdateSignalAspects();
    CurrentTrackElement = 15;
    AddLocomotiveSection(1450, 0);
    FindSignalAhead();
    EXPECT_EQ(AlsnTrackCode, 3);
    EXPECT_EQ(NextSignalLampCode, 3);
    EXPECT_EQ(NextTargetKind, "СВЕТОФОР"_cp);
    EXPECT_EQ(NextSignalName, "Н1"_cp);
    EXPECT_EQ(NextSignalDistance, 155);  // to (1605, -2.5)
    // Off every block: only the cab code changes.
    CurrentTrackElement = 29;
    FindSignalAhead();
    EXPECT_EQ(AlsnTrackCode, 0);
    EXPECT_EQ(NextSignalDistance, 155);
    EXPECT_EQ(NextSignalName, "Н1"_cp);
}

TEST_F(SignalsTest, NetworkModeDerivesLampCodesFromTheServersAspects) {
    int32_t aspects[] = {22, 20, 4, 3, 2, 7};
    for (int i = 1; i <= 6; ++i) Signals[i].Aspect = aspects[i - 1];
    Signals[4].Active = 0;  // not looked at in network mode
    Signals[3].Kind = "p_line";
    Signals[4].RouteIndicator = "2";
    CurrentTrackElement = 15;
    AlsnTrackCode = 9;
    UpdateSignalAhead();
    EXPECT_EQ(Aspects(1, 6), (Codes{22, 20, 4, 3, 2, 1}));
    EXPECT_EQ(LampCodes(1, 6), (Codes{3, 2, 0, 3, 2, 1}));
    EXPECT_EQ(AlsnTrackCode, 3);
    EXPECT_EQ(NextSignalLampCode, 3);  // the aspect
    EXPECT_EQ(NextSignalRouteIndicator, "2");
    // Off every block the cab code is not cleared.
    CurrentTrackElement = 29;
    UpdateSignalAhead();
    EXPECT_EQ(AlsnTrackCode, 3);
}

TEST_F(SignalsTest, MalformedSignalLinesAreSkippedWithTheirLine) {
    ResetAllState();
    UseTrackLines(StraightTrackLines(10, 100), StraightTrackLines(10, 100, 4));
    std::vector<std::string> lines = {
        "abc\tab_line\t1",      // 1: not a number
        "0\tab_line\t1",        // 2: no element 0
        "11\tab_line\t1",       // 3: beyond the track
        "99999999999\tab_line",  // 4: beyond any number
        "\t\t\t",               // 5: empty element
        "\xff\xfe\x01",         // 6: garbage
        "4",                    // 7: only an element: a signal without kind or name
        "-7\tab_line\t3",       // 8: negative
        "; 3\tab_line",         // comment
        "",                     // empty
        "6\tab",                // 11: short kind
    };
    ParseSignalLines(lines, "svetofor1.dat", 1);
    EXPECT_EQ(SignalCount, 2);
    EXPECT_EQ(Signals[1].Element, 4);
    EXPECT_EQ(Signals[1].Name, "");
    EXPECT_EQ(Signals[2].Name, "");
    std::vector<std::string> expected;
    for (int line : {1, 2, 3, 4, 5, 6, 8}) {
        expected.push_back("Ошибка в файле svetofor1.dat, строка "_cp + std::to_string(line));
    }
    EXPECT_EQ(MissingFileMessages(), expected);
}

TEST_F(SignalsTest, ABrokenChainStopsTheWalkWithoutHanging) {
    struct Row {
        const char* what;
        int brokenElement;
        std::string brokenLine;
    } rows[] = {
        {"the chain ends early", 3, "200,0,0,300,0,0,2,-2,,25,0,"},
        {"the chain loops back", 4, "300,0,0,400,0,0,3,2,,25,0,"},
        {"zero-length element that leads to itself", 3, "200,0,0,200,0,0,2,3,,25,0,"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetAllState();
        std::vector<std::string> lines = StraightTrackLines(10, 100);
        lines[row.brokenElement - 1] = row.brokenLine;
        UseTrackLines(lines, lines);
        ParseSignalLines({"2\tab_line\t11", "8\tab_line\t13", "9\tab_line\t15"}, "svetofor1.dat", 1);
        EXPECT_EQ(SignalCount, 3);
        ASSERT_GE(MissingFileCount, 1);
        EXPECT_EQ(MissingFiles[1], "Ошибка в файле svetofor1.dat, строка 2: путь до светофора прерван"_cp);
    }
}

TEST_F(SignalsTest, AStepThatOnlyClimbsToTheTrackIsProgress) {
    // The walk starts at the origin at height 0; the track lies 100 m up. The
    // second step ends exactly at element 1's end, where the walk takes the
    // element's height and nothing else changes: a legal step, not a break.
    ResetAllState();
    std::vector<std::string> lines;
    for (int i = 1; i <= 1200; ++i) {
        lines.push_back(std::to_string((i - 1) * 10) + ",0,100," + std::to_string(i * 10) + ",0,100," +
                        (i == 1 ? "-1" : std::to_string(i - 1)) + "," + (i == 1200 ? "-2" : std::to_string(i + 1)) +
                        ",,25,0,");
    }
    UseTrackLines(lines, lines);
    ParseSignalLines({"1100\tab_line\t1"}, "svetofor1.dat", 1);
    EXPECT_EQ(MissingFileMessages(), std::vector<std::string>{});
    ASSERT_EQ(SignalCount, 1);
    // The block holds its first 499 elements and, last, the one before the signal.
    ASSERT_EQ(Signals[1].BlockCount, MaxBlockElements);
    EXPECT_EQ(Signals[1].BlockElements[MaxBlockElements], 1098);
    EXPECT_NEAR(Signals[1].X, 10995.0, 1e-6);
    EXPECT_NEAR(Signals[1].Z, 100.0, 1e-6);
}

TEST_F(SignalsTest, TablesRefuseRecordsBeyondTheirCapacity) {
    ResetAllState();
    UseTrackLines(StraightTrackLines(700, 10), StraightTrackLines(700, 10, 4));
    std::vector<std::string> lines;
    for (int i = 1; i <= 501; ++i) lines.push_back(std::to_string(i + 1) + "\tab_line\t" + std::to_string(i));
    ParseSignalLines(lines, "svetofor1.dat", 1);
    EXPECT_EQ(SignalCount, MaxSignals);
    EXPECT_EQ(MissingFileMessages(),
              (std::vector<std::string>{"Больше 500 светофоров, остальные пропущены: svetofor1.dat"_cp}));
    ParseSignalLines({"5\tab_line\t1"}, "svetofor2.dat", 2);
    EXPECT_EQ(SignalCount, MaxSignals);

    // A block longer than 500 elements keeps overwriting its last entry.
    ResetAllState();
    UseTrackLines(StraightTrackLines(700, 10), StraightTrackLines(700, 10, 4));
    ParseSignalLines({"650\tab_line\t1"}, "svetofor1.dat", 1);
    ASSERT_EQ(Signals[1].BlockCount, MaxBlockElements);
    EXPECT_EQ(Signals[1].BlockElements[499], 498);
    EXPECT_EQ(Signals[1].BlockElements[500], 648);
}

TEST_F(SignalsTest, MissingSignalFilesAreReported) {
    ResetAllState();
    LoadTrack(RouteFixture("six"));
    LoadSignals(RouteFixture("six"));
    EXPECT_EQ(SignalCount, 0);
    EXPECT_EQ(MissingFileMessages(),
              (std::vector<std::string>{"Не найден файл "_cp + RouteFixture("six") + "\\svetofor1.dat",
                                        "Не найден файл "_cp + RouteFixture("six") + "\\svetofor2.dat"}));
    // With no signals nothing is updated.
    UpdateSignalAspects();
    UpdateSignalAhead();
    FindSignalAhead();
    EXPECT_EQ(AlsnTrackCode, 0);
}
