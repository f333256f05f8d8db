// The debug lines (F9) on the fake engine: their texts and places for a
// scripted state, and the frame showing them over the picture instead of the
// HUD.
#include "render/debug_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dynamics/motor_models.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "render/frame.h"
#include "render/world_pass.h"
#include "route/scenario.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/frame_test_support.h"

namespace {

using frame_test::FrameTest;

// One DrawText2D call reduced to its text, position and alpha.
struct Line {
    std::string Text;
    double X, Y, Alpha;
};

// Collects every DrawText2D call the fake engine saw, checking that each is drawn white at scale
// 0.675. Argument 1 is x, argument 2 is y and argument 4 is alpha.
std::vector<Line> Lines() {
    std::vector<Line> lines;
    for (const FakeCall& call : FakeCallsOf("DrawText2D")) {
        EXPECT_EQ(call.Args[3], 0xFFFFFF) << call.Text;
        EXPECT_FLOAT_EQ(static_cast<float>(call.Args[5]), 0.675f) << call.Text;
        lines.push_back({call.Text, call.Args[1], call.Args[2], call.Args[4]});
    }
    return lines;
}

// Finds the line drawn in the left column, x = 5, at the given y, or null when none sits there;
// lines at x = 400 are never returned.
const Line* At(const std::vector<Line>& lines, double y) {
    for (const Line& line : lines)
        if (line.Y == y && line.X == 5) return &line;
    return nullptr;
}

class DebugLinesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Clock, traffic speed, element and whistle zone feed the first line, where 12.5 m/s
        // appears as 45 km/h.
        ScreenHeight = 768;
        Hour = 7;
        Minute = 4;
        Second = 9;
        TrafficTrain.Speed = 12.5;  // 45 km/h
        TrafficTrain.Element = 812;
        WhistleZone = 1;
        // The four voltages make EngineDataLine with two decimals each, so 0.126 shows as 0.13.
        Ud = 1234.5f;
        Udy = 10.0f;
        Udrt = 2.25f;
        Udr = 0.126f;
        DuplicateElementId = 3301;
        CurrentTrackElement = 2;
        Perestuk = 3;
        AddSections(1);
        // Position and heading are rounded in the my-track line: 12.346 becomes 12.35, -7.5
        // becomes -7.50 and 89.96 becomes 90.0.
        LocoSections[1].PosX = 12.346;
        LocoSections[1].PosY = -7.5;
        LocoSections[1].SectionHeading = 89.96;
        // Registers the trouble list, so that SetTroubleState and the all-troubles test have
        // entries to set.
        RegisterTroubles();
    }
};

}  // namespace

TEST_F(DebugLinesTest, LinesForAScriptedState) {
    // With wagons present, the head brake line comes from the first loco section and the tail line
    // from wagon group 1, at y 20 and 35.
    WagonsAmount = 10;
    WagonGroups.push_back(BrakeUnit{});
    WagonGroupCount = 1;
    WagonGroups[1].BrakePipe.Pressure = 4.25f;
    WagonGroups[1].BrakeCylinder.Pressure = 1.5f;
    WagonGroups[1].State = 5;
    LocoSections[1].Brakes.BrakePipe.Pressure = 5.0f;
    LocoSections[1].Brakes.State = 0;
    // The trouble line starts with the typed number 12 and then lists the troubles whose state is
    // set. Loc trouble 9020, still waiting out its delay of 100, is left out of the loc list.
    SetTroubleState(7, 1);
    SetTroubleState(43, 2);
    TroubleNumberInput = "12";
    AddLocTrouble(8010, 0, 0);
    AddLocTrouble(9020, 1, 100);  // not acting yet
    DrawDebugLines();
    auto lines = Lines();

    ASSERT_NE(At(lines, 5), nullptr);
    EXPECT_EQ(At(lines, 5)->Text, "Time 7:4:9 Removal Traffic V=45 track=812 whistle=1");
    ASSERT_NE(At(lines, 20), nullptr);
    EXPECT_EQ(At(lines, 20)->Text,
              "Данные ВР головы: ТМ=5.00 ЗР=0.00 РК=0.00 РКгр=0.00 ЗК=0.00 ТЦ=0.00 КДР=0.00 Порш=0"_cp);
    ASSERT_NE(At(lines, 35), nullptr);
    EXPECT_EQ(At(lines, 35)->Text,
              "Данные ВР хвоста: ТМ=4.25 ЗР=0.00 РК=0.00 РКгр=0.00 ЗК=0.00 ТЦ=1.50 КДР=0.00 Порш=5"_cp);
    // EngineDataLine is a global filled while drawing, and the line at y 50 ends with it.
    EXPECT_EQ(EngineDataLine, "Udy=10.00 Udrt=2.25 Udr=0.13 Ud=1234.50");
    ASSERT_NE(At(lines, 50), nullptr);
    EXPECT_EQ(At(lines, 50)->Text,
              "Repeats elem № 3301 exceeded a maximum elem № 0 Engine data "_cp + EngineDataLine);
    ASSERT_NE(At(lines, 65), nullptr);
    EXPECT_EQ(At(lines, 65)->Text.rfind("My track=2 Perestuk=3 Electrification=", 0), 0u);
    EXPECT_NE(At(lines, 65)->Text.find(" x=12.35 y=-7.50 Af=90.0"), std::string::npos);
    ASSERT_NE(At(lines, 80), nullptr);
    EXPECT_EQ(At(lines, 80)->Text, "Troubles:12 7, 43,  Loc.troubles: 8010, ");
    // Every line of this scripted state is drawn at alpha 227.
    for (const Line& line : lines) EXPECT_EQ(line.Alpha, 227) << line.Text;
}

TEST_F(DebugLinesTest, WithoutWagonsTheBrakeLinesAreMissingAndTheRestStays) {
    // Without wagons the two brake lines are skipped, but the other rows keep their y places,
    // leaving a gap from 5 to 50.
    WagonsAmount = 0;
    DrawDebugLines();
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Y, 5);
    EXPECT_EQ(lines[1].Y, 50);
    EXPECT_EQ(lines[2].Y, 65);
    EXPECT_EQ(lines[3].Y, 80);
}

TEST_F(DebugLinesTest, TroubleListStopsNearTwoHundredFiftyCharacters) {
    for (int k = 1; k <= TroubleCount; ++k) SetTroubleState(k, 1);
    DrawDebugLines();
    auto lines = Lines();
    const Line* troubles = At(lines, 80);
    ASSERT_NE(troubles, nullptr);
    // "Troubles: " then "k, " until the text has reached 250 characters: the
    // number that crosses the limit is still added.
    std::string expected = "Troubles: ";
    for (int k = 1; expected.size() < 250; ++k) expected += std::to_string(k) + ", ";
    expected += " Loc.troubles: ";
    EXPECT_EQ(troubles->Text, expected);
    // The list stops by length alone, so it is enough that the built string has reached 250
    // characters.
    EXPECT_GE(expected.size(), 250u);
}

TEST_F(DebugLinesTest, OncomingTrainsAndScheduledTroubles) {
    for (int k = 1; k <= 2; ++k) {
        TSceneryTraffic train;
        train.Element = static_cast<int16_t>(100 * k);
        train.Speed = k == 1 ? 15.6f : 20.0f;
        train.StartTime = 3600;
        train.Elapsed = 30;
        OncomingTraffic.push_back(train);
    }
    // Index 1 makes the first oncoming train the current one: it is drawn at alpha 227 and the
    // other at 128.
    OncomingTrafficCount = 2;
    OncomingTrafficIndex = 1;
    // Element 777 is printed as track in the oncoming line. Traf path 468 matches 15.6 times the
    // 30 elapsed, and my path is the odometer 1234.4 without decimals.
    PartnerTrain.Element = 777;
    Odometer = 1234.4;
    SetTroubleState(43, 1);
    // Sixty scheduled troubles: the first is marked done and the second has a text. They are
    // enough to fill the first column and spill into the second.
    for (int k = 1; k <= 60; ++k) {
        TSceneryTrouble t;
        t.Element = static_cast<int16_t>(k);
        t.TroubleNumber = 21;
        t.Value = 255;
        t.Delay = 5;
        t.Done = k == 1;
        t.Text = k == 2 ? "Snow" : "x";
        SceneryTroubles.push_back(t);
    }
    SceneryTroubleCount = 60;
    DrawDebugLines();
    auto lines = Lines();

    ASSERT_NE(At(lines, 95), nullptr);
    EXPECT_EQ(At(lines, 95)->Text, "OnComing traffic=1 track=777 traf path=468 my path=1234");
    ASSERT_NE(At(lines, 110), nullptr);
    EXPECT_EQ(At(lines, 110)->Text, "п.100 V=16.00"_cp);
    EXPECT_EQ(At(lines, 110)->Alpha, 227) << "the current train";
    EXPECT_EQ(At(lines, 125)->Text, "п.200 V=20.00"_cp);
    EXPECT_EQ(At(lines, 125)->Alpha, 128);

    // Scheduled troubles from y0 = 2 * 15 + 110 = 140.
    const Line* first = At(lines, 155);
    ASSERT_NE(first, nullptr);
    // The done trouble is dimmed to alpha 128. The second trouble's text, Snow, appears only as
    // its first two characters.
    EXPECT_EQ(first->Text, "tr=1 № 21 status=-1 delay=5"_cp);
    EXPECT_EQ(first->Alpha, 128) << "done";
    EXPECT_EQ(At(lines, 170)->Text, "tr=2 № 21 status=-1 delay=5 text=Sn"_cp);
    // 140 + 15 k stays below 753 up to k = 40; the rest go to x = 400.
    ASSERT_NE(At(lines, 140 + 15 * 40), nullptr);
    EXPECT_EQ(At(lines, 140 + 15 * 41), nullptr);
    int secondColumn = 0;
    for (const Line& line : lines)
        if (line.X == 400) {
            ++secondColumn;
            if (line.Text.rfind("tr=41 ", 0) == 0) {
                // For k = 41 this is 280 + 615 - 753 = 142, so the second column starts near the
                // top again.
                EXPECT_EQ(line.Y, 2 * 140 + 15 * 41 - 753);
            }
        }
    // Troubles 41 to 60 make the twenty lines at x = 400.
    EXPECT_EQ(secondColumn, 20);
}

TEST_F(DebugLinesTest, F9ShowsTheLinesOverThePictureInsteadOfTheHud) {
    // F9 is on, with an info window mode and a timetable stop that would otherwise draw their own
    // text.
    ShowDebugText = 1;
    InfoWindowMode = 2;
    AddTimetableStop(10, "Alpha", 0.3, 0.31);
    DrawFrame();
    std::vector<std::string> texts;
    for (const FakeCall& call : FakeCallsOf("DrawText2D")) texts.push_back(call.Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].rfind("Time 7:4:9", 0), 0u) << "no HUD before the lines";
    for (const std::string& text : texts) {
        EXPECT_NE(text, "Alpha") << "no timetable under the lines";
        EXPECT_NE(text.rfind("FPS=", 0), 0u);
    }
}
