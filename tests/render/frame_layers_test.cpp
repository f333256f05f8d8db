// The frame's own 2D layers on the fake engine: their order in the frame and
// their texts for a scripted state, the briefing and timetable windows, the
// overlay keypad's buttons, the loading screen and the pointer.
#include "render/frame_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuits/heating.h"
#include "dynamics/klub.h"
#include "links/message_log.h"
#include "links/network.h"
#include "platform/cp1251.h"
#include "render/driving_evaluation.h"
#include "render/frame.h"
#include "render/widgets.h"
#include "render/world_pass.h"
#include "route/scenario.h"
#include "route/station_table.h"
#include "route/track.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/frame_test_support.h"

namespace {

using frame_test::FrameTest;

// One DrawText2D call as the fake recorded it: the text plus arguments 1 to 5 read as x, y,
// colour, alpha and scale. Argument 0 is not kept.
struct Text2D {
    std::string Text;
    double X, Y, Colour, Alpha, Scale;
};

// Gathers every recorded DrawText2D call in call order. The tests compare positions in this list,
// so its order is the drawing order.
std::vector<Text2D> Texts() {
    std::vector<Text2D> texts;
    for (const FakeCall& call : FakeCallsOf("DrawText2D"))
        texts.push_back({call.Text, call.Args[1], call.Args[2], call.Args[3], call.Args[4], call.Args[5]});
    return texts;
}

// Only the strings of Texts(), so whole sequences can be compared with one EXPECT_EQ.
std::vector<std::string> TextStrings() {
    std::vector<std::string> strings;
    for (const Text2D& t : Texts()) strings.push_back(t.Text);
    return strings;
}

// Returns the first text equal to the given string, or nullptr when none matches. The pointer
// points into the given vector, so callers keep that vector in a named variable for as long as
// they use the pointer.
const Text2D* FindText(const std::vector<Text2D>& texts, const std::string& text) {
    for (const Text2D& t : texts)
        if (t.Text == text) return &t;
    return nullptr;
}

// Fraction of a day.
double At(int hour, int minute) { return (hour * 60 + minute) / 1440.0; }

// Every case starts on a 1024x768 screen with loading at 100. Positions derived from the screen,
// such as mid-height 384 or the right edge, are therefore fixed numbers. Cases that need the
// loading layer lower the percent themselves.
class FrameLayersTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ScreenWidth = 1024;
        ScreenHeight = 768;
        LoadingPercent = 100;
    }
};

}  // namespace

// Sets the state of every layer so they all draw in one frame, then checks which texts come out,
// their order, a few of their positions and alphas, and where the pointer falls among the drawing
// calls.
TEST_F(FrameLayersTest, LayersDrawInTheirOrderWithTheirTexts) {
    ShowInfo = 0;
    InfoWindowMode = 2;
    // The same scenery value is used by the briefing case, where a briefing-mode window with no
    // lines switches to the timetable.
    scenery = 5;
    AddTimetableStop(10, "Alpha", At(8, 0), At(8, 2));
    AddTimetableStop(20, "Beta", At(8, 30), At(8, 31));
    NextStop = 2;
    ConsoleEditorSelect = 2;
    console::y = -7;
    ScreenMessage = "Go";
    ScreenMessageAlpha = 100;
    DriverScore = 42;
    ScoreLine = "+1 ok";
    ScoreLineAlpha = 90;
    LoadingPercent = 10;
    AddMissingFile("first problem");
    AddMissingFile("second problem");
    MultiPlayer = 1;
    // Gives the prefix of the network line, so the train number 2001 reads "Train 2001".
    LangText[127] = "Train ";
    NetLogin.TrainNumber = 2001;
    // These fields come out as "2002 880 345 30 12.50": the zero field is not shown, the float
    // moves to the end and is printed with two decimals.
    PartnerMessage = {2002, 880, 0, 345, 12.5f, 30};
    AddLogMessage("connected");
    VersionLabel = "v9";
    Fake.MouseX = 500;
    Fake.MouseY = 400;
    CursorAlpha = 250;
    DrawFrame();

    // After the HUD's status line: the editor label, the timetable, the
    // message, the score, loading with the newest problem first, the network
    // lines, the log and the version, in that order.
    std::vector<std::string> expected = {"ConY=-7", "Alpha", "1", "8.00", "8.02", "Beta", "1", "8.30", "8.31",
                                         "Go", "42", "+1 ok", "Loading 10%", "second problem", "first problem",
                                         "Train 2001", "2002 880 345 30 12.50"};
    // The HUD's status line starts with "FPS=" and its digits vary, so only its prefix is checked
    // (rfind at 0 is a starts-with test) and then it is dropped.
    std::vector<std::string> texts = TextStrings();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].rfind("FPS=", 0), 0u) << "the HUD comes first";
    texts.erase(texts.begin());
    // Two more texts than expected must remain: the log line holding "connected" and the version,
    // which is drawn last.
    ASSERT_GE(texts.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_NE(texts[expected.size()].find("connected"), std::string::npos);
    EXPECT_EQ(texts.back(), "v9");

    auto all = Texts();
    // NextStop is 2, so the second stop, Beta, is drawn at alpha 200 and the others at 100.
    EXPECT_EQ(FindText(all, "Beta")->Alpha, 200) << "the next stop stands out";
    EXPECT_EQ(FindText(all, "Alpha")->Alpha, 100);
    // Half the 768-pixel screen height.
    EXPECT_EQ(FindText(all, "Go")->Y, 384) << "at mid screen";
    // The score "42" is two characters at 8 pixels and scale 0.75, which is 12 pixels,
    // right-aligned with a 2-pixel margin: 1024 - 12 - 2 = 1010.
    EXPECT_EQ(FindText(all, "42")->X, 1024 - 2 * 8 * 0.75 - 2);
    EXPECT_EQ(FindText(all, "+1 ok")->Colour, 0x33FF33);
    // 108 is the loading-line alpha at 10 percent. The loading cases below give the same value.
    EXPECT_EQ(FindText(all, "second problem")->Alpha, 108);
    // 724 is 300 pixels in from the right edge of the 1024-pixel screen.
    EXPECT_EQ(FindText(all, "Train 2001")->X, 724);

    // The editor label is a text label at the mouse; the pointer comes after
    // the loading texts and before the network lines.
    std::vector<std::string> names = FakeCallNames();
    // Index of the first call with that name, or -1 when there is none. A check of >= 0 therefore
    // means the call happened.
    auto position = [&](const std::string& name) {
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == name) return static_cast<long>(k);
        return -1L;
    };
    EXPECT_GE(position("DrawRectangle2D"), 0) << "the editor label's box";
    // The editor label's outline comes before the timetable's filled background, which matches
    // "ConY=-7" being the first text.
    EXPECT_LT(position("DrawRectangle2D"), position("DrawRectangle2D_Fill_VertexColor"));
    long pointer = position("DrawPolygon2D");
    ASSERT_GE(pointer, 0);
    long loading = -1, network = -1;
    // Keeps the index of the last call carrying each text, to place the pointer polygon between
    // the loading lines and the network line.
    for (std::size_t k = 0; k < Fake.Calls.size(); ++k) {
        if (Fake.Calls[k].Text == "first problem") loading = static_cast<long>(k);
        if (Fake.Calls[k].Text == "Train 2001") network = static_cast<long>(k);
    }
    EXPECT_LT(loading, pointer);
    EXPECT_LT(pointer, network);
    auto boxes = FakeCallsOf("DrawRectangle2D");
    ASSERT_FALSE(boxes.empty());
    // The label box starts at the mouse position set above (500, 400).
    EXPECT_EQ(boxes[0].Args[0], 500);
    EXPECT_EQ(boxes[0].Args[1], 400);
}

// In briefing mode, a frame that finds no briefing lines switches to mode 2 and draws nothing. The
// timetable appears only from the next call. With lines present, the mode stays 1 and a paper
// window is drawn.
TEST_F(FrameLayersTest, BriefingWindowOrItsTimetableFromTheNextFrame) {
    InfoWindowMode = 1;
    scenery = 5;
    AddTimetableStop(10, "Alpha", At(8, 0), 0);
    DrawInfoWindow();
    EXPECT_EQ(InfoWindowMode, 2);
    EXPECT_TRUE(FakeCallsOf("DrawText2D").empty()) << "nothing more in the frame that finds it empty";
    DrawInfoWindow();
    EXPECT_EQ(TextStrings().front(), "Alpha");

    ClearFakeCalls();
    InfoWindowMode = 1;
    BriefingLines.push_back("Leave on time");
    BriefingLines.push_back("Brake test at km 3");
    BriefingLineCount = 2;
    RestrictionLines.push_back("km 5: 40");
    RestrictionLineCount = 1;
    LangText[120] = "Click to close";
    DrawInfoWindow();
    EXPECT_EQ(InfoWindowMode, 1);
    auto paper = FakeCallsOf("DrawTexture2D");
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_EQ(paper[0].Args[0], ResTextures[50]);
    // The widest line is "Brake test at km 3", 18 characters: 18 * 8 * 0.75 + 5 = 113 pixels wide.
    EXPECT_EQ(paper[0].Args[3], 18 * 8 * 0.75 + 5) << "the widest line";
    // Four rows at 20 pixels plus 10: two briefing lines, one restriction and the close prompt.
    EXPECT_EQ(paper[0].Args[4], 4 * 20 + 10);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].Y, 20);
    // The restriction line is the third text. It is drawn at x 3 and one 20-pixel row below the
    // second briefing line.
    EXPECT_EQ(texts[2].X, 3);
    EXPECT_EQ(texts[2].Y, 40);
    EXPECT_EQ(texts[3].Text, "Click to close");
    EXPECT_EQ(texts[3].Colour, 0x0000DD);
}

// The timetable with the info line on. Deviations are actual minus scheduled departure in
// hours.minutes form. For example, 8:09 against 8:05 gives "+0.04".
TEST_F(FrameLayersTest, TimetableColumnsAndDeviations) {
    InfoWindowMode = 2;
    ShowInfo = 1;
    AddTimetableStop(10, "Ab", At(8, 0), At(8, 5));
    AddTimetableStop(20, "Long station", At(9, 0), At(9, 5));
    AddTimetableStop(30, "C", At(10, 0), At(10, 5));
    // Stops are numbered from 1 in Timetable.
    Timetable[1].ActualDeparture = At(8, 9);   // 4 minutes late
    Timetable[2].ActualDeparture = At(9, 2);   // 3 minutes early
    Timetable[3].ActualDeparture = At(10, 5);  // on time
    // The first frame widens the columns row by row; from the next they stand.
    DrawInfoWindow();
    ClearFakeCalls();
    DrawInfoWindow();
    // The widest name, "Long station", has 12 characters: 12 * 8 * 7 / 10 = 67 in integer
    // division, plus 10 gives 77.
    const int32_t columnX = 12 * 8 * 7 / 10 + 10;
    EXPECT_EQ(TimetableColumnX, columnX) << "the widest name";
    auto texts = Texts();
    const Text2D* late = FindText(texts, "+0.04");
    ASSERT_NE(late, nullptr);
    // Late departures are drawn in 0x0000FF and early ones in 0x00EEFF. The deviation column sits
    // 200 pixels right of the name column.
    EXPECT_EQ(late->Colour, 0x0000FF);
    EXPECT_EQ(late->X, columnX + 200);
    // With ShowInfo on, the table starts at 130 and this row at 16 below it.
    EXPECT_EQ(late->Y, 16 + 130) << "below the HUD";
    const Text2D* early = FindText(texts, "-0.03");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->Colour, 0x00EEFF);
    int deviations = 0;
    // Counts texts in the deviation column. The 10:05 departure was on time, so only two
    // deviations show.
    for (const Text2D& t : texts) deviations += t.X == columnX + 200;
    EXPECT_EQ(deviations, 2) << "no deviation for an on-time departure";
    // One filled background is drawn per frame behind the whole table.
    auto background = FakeCallsOf("DrawRectangle2D_Fill_VertexColor");
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(background[0].Args[1], 150);
    EXPECT_EQ(background[0].Args[3], 62);

    // Narrower names later never move the columns back.
    Timetable[2].Name = "X";
    ClearFakeCalls();
    DrawInfoWindow();
    EXPECT_EQ(TimetableColumnX, columnX);

    // The debug lines hide the timetable.
    ShowDebugText = 1;
    ClearFakeCalls();
    DrawInfoWindow();
    EXPECT_TRUE(FakeCallsOf("DrawText2D").empty());
}

// At alpha 255 the message is not drawn, but its scale still returns to 0.75. At alpha 200 it is
// drawn at the scale set before the call.
TEST_F(FrameLayersTest, ScreenMessageWaitsForItsFadeAndResetsItsScale) {
    ScreenMessage = "Saved";
    MessageTextScale = 1.0;
    ScreenMessageAlpha = 255;
    DrawScreenMessageAndScore();
    EXPECT_EQ(FindText(Texts(), "Saved"), nullptr);
    EXPECT_EQ(MessageTextScale, 0.75);
    ScreenMessageAlpha = 200;
    MessageTextScale = 1.0;
    ShowInfo = 1;
    AddTimetableStop(10, "A", 0, 0);
    // One stop plus twenty more makes 21 rows.
    for (int k = 0; k < 20; ++k) AddTimetableStop(10, "B", 0, 0);
    ClearFakeCalls();
    DrawScreenMessageAndScore();
    const auto texts = Texts();
    const Text2D* message = FindText(texts, "Saved");
    ASSERT_NE(message, nullptr);
    // The message sits below the table: 150 plus a 5-pixel gap plus 21 rows of 20 gives 575.
    EXPECT_EQ(message->Y, 150 + 5 + 20 * 21) << "below a long timetable";
    EXPECT_EQ(message->Scale, 1.0);
}

// Registers the keypad picture's buttons from KlubKeypadButtons and opens the picture. The x of
// 684 in the comment below equals 1024 less the shown width of 340.
TEST_F(FrameLayersTest, KeypadButtonsLightUnderTheMouseAndArePressed) {
    AddOverlayTexture(576, 1, "klub_buttons.bmp");
    OverlayPictures[1].Width = 340;
    OverlayPictures[1].Height = 136;
    OverlayPictures[1].ShownWidth = 340;
    for (const KlubButtonPlace& place : KlubKeypadButtons)
        AddOverlayButton(1, place.X, place.Y, place.Width, place.Height);
    OpenOverlayPicture = 1;
    // Button 8 (Enter) lies at 146..171 x 6..31 of the picture, drawn at x 684.
    Fake.MouseX = 684 + 150;
    Fake.MouseY = 576 + 10;
    DrawOverlayButtons();
    auto boxes = FakeCallsOf("DrawRectangle2D");
    ASSERT_EQ(boxes.size(), 1u) << "an outline only while the button is up";
    EXPECT_EQ(boxes[0].Args[0], 684 + 146);
    // Argument 6 is 0 for the outline drawn on hover and 1 for the filled box drawn while pressed.
    EXPECT_EQ(boxes[0].Args[6], 0);
    EXPECT_EQ(OverlayButtons[8].Pressed, 0);

    Fake.LeftButton = true;
    ClearFakeCalls();
    DrawOverlayButtons();
    boxes = FakeCallsOf("DrawRectangle2D");
    ASSERT_EQ(boxes.size(), 2u);
    // Pressed adds a filled cyan box first, and only button 8 of 1..20 is marked pressed.
    EXPECT_EQ(boxes[0].Args[4], 0x00FFFF);
    EXPECT_EQ(boxes[0].Args[6], 1);
    EXPECT_EQ(OverlayButtons[8].Pressed, 1);
    for (int k = 1; k <= 20; ++k) {
        if (k != 8) {
            EXPECT_EQ(OverlayButtons[k].Pressed, 0) << k;
        }
    }

    // On the edge of a button is outside it.
    Fake.MouseX = 684 + 146;
    ClearFakeCalls();
    DrawOverlayButtons();
    EXPECT_TRUE(FakeCallsOf("DrawRectangle2D").empty());

    // Buttons of another picture stay dead.
    OpenOverlayPicture = 0;
    Fake.MouseX = 684 + 150;
    ClearFakeCalls();
    DrawOverlayButtons();
    EXPECT_TRUE(FakeCallsOf("DrawRectangle2D").empty());
}

// Twenty problems are listed newest first, with alpha 128 - 2 * percent: 128 at 0, 108 at 10, 28
// at 50 and 0 at 64, where the lines vanish. The "Loading" text stays at three quarters of the
// screen height, and the list is capped at 16 lines or fewer on short screens.
TEST_F(FrameLayersTest, LoadingScreenListsTheNewestProblemsWhileItFades) {
    for (int k = 1; k <= 20; ++k) AddMissingFile("problem " + std::to_string(k));
    struct Case {
        const char* name;
        int16_t percent;
        int16_t height;
        int lines;
        int alpha;
    } cases[] = {
        {"at the start sixteen lines", 0, 1024, 16, 128},
        {"half way", 50, 1024, 16, 28},
        {"gone from 64 %", 64, 1024, 0, 0},
        {"the lines stop above the bottom edge", 10, 768, 11, 108},
        {"a short screen has room for fewer", 10, 480, 6, 108},
    };
    for (const Case& c : cases) {
        LoadingPercent = c.percent;
        ScreenHeight = c.height;
        ClearFakeCalls();
        DrawLoadingProgress();
        auto texts = Texts();
        ASSERT_EQ(static_cast<int>(texts.size()), 1 + c.lines) << c.name;
        EXPECT_EQ(texts[0].Text, "Loading " + std::to_string(c.percent) + "%") << c.name;
        // For example, 3 * 768 / 4 = 576.
        EXPECT_EQ(texts[0].Y, 3 * c.height / 4) << c.name;
        if (c.lines > 0) {
            EXPECT_EQ(texts[1].Text, "problem 20") << c.name;
            EXPECT_EQ(texts[1].Alpha, c.alpha) << c.name;
        }
        // Each line lies on a dark backing as faint as itself, so it reads
        // over a light gauge face.
        auto backings = FakeCallsOf("DrawRectangle2D");
        ASSERT_EQ(backings.size(), texts.size()) << c.name;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            EXPECT_EQ(backings[k].Args[1], texts[k].Y) << c.name;
            EXPECT_EQ(backings[k].Args[4], 0x000000) << c.name;
            EXPECT_EQ(backings[k].Args[5], texts[k].Alpha) << c.name;
            EXPECT_EQ(backings[k].Args[6], 1) << c.name;
        }
    }
    // At 99 percent no loading text is drawn at all.
    LoadingPercent = 99;
    ClearFakeCalls();
    DrawLoadingProgress();
    EXPECT_TRUE(FakeCallsOf("DrawText2D").empty());
}

// Loading the uneven fixture route records at least one problem, and the first problem line holds
// the phrase. The _cp literal from the cp1251 header turns the source phrase into the form the
// problem text is compared in.
TEST_F(FrameLayersTest, LoadingScreenListsABrokenRoutesProblems) {
    LoadingPercent = 0;
    LoadTrack(std::string(CABSIM_SOURCE_DIR) + "/tests/fixtures/route/uneven");
    ASSERT_GE(MissingFileCount, 1);
    DrawLoadingProgress();
    auto texts = Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_NE(texts[1].Text.find("Разное число элементов"_cp), std::string::npos);
}

// The pointer is a triangle with its tip at the mouse. Near the middle third of an edge it turns
// to point out of the screen: left and right for y 256..511, and top and bottom for x around the
// middle. Elsewhere, including the corner and y 100 on the left edge, it keeps its plain shape:
// (x, y), (x+10, y+10), (x, y+10).
TEST_F(FrameLayersTest, PointerPointsOutOfTheScreenAtTheMiddleOfEachEdge) {
    struct Case {
        const char* name;
        int x, y;
        std::array<CursorPoint, 3> triangle;
    } cases[] = {
        {"plain", 500, 400, {{{500, 400}, {510, 410}, {500, 410}}}},
        {"left edge", 1, 400, {{{1, 400}, {11, 390}, {11, 410}}}},
        {"right edge", 1023, 400, {{{1023, 400}, {1013, 390}, {1013, 410}}}},
        {"top edge", 500, 0, {{{500, 0}, {510, 10}, {490, 10}}}},
        {"bottom edge", 500, 767, {{{500, 767}, {510, 757}, {490, 757}}}},
        {"corner: not in a middle third", 0, 0, {{{0, 0}, {10, 10}, {0, 10}}}},
        {"left edge outside its band", 1, 100, {{{1, 100}, {11, 110}, {1, 110}}}},
    };
    CursorAlpha = 120;
    for (const Case& c : cases) {
        Fake.MouseX = c.x;
        Fake.MouseY = c.y;
        ClearFakeCalls();
        DrawMousePointer();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(CursorTriangle[k].X, c.triangle[k].X) << c.name << " point " << k;
            EXPECT_EQ(CursorTriangle[k].Y, c.triangle[k].Y) << c.name << " point " << k;
        }
        auto polygon = FakeCallsOf("DrawPolygon2D");
        ASSERT_EQ(polygon.size(), 1u);
        // Each case draws one filled polygon at the given alpha of 120 plus three outline lines.
        EXPECT_EQ(polygon[0].Args[1], 2);
        EXPECT_EQ(polygon[0].Args[3], 120);
        EXPECT_EQ(FakeCallsOf("DrawLine2D").size(), 3u);
    }
}

// Cab view 1 is offset by (-40, 5). The heated element's fire picture spans the element's width of
// 30 (100..130) and stands on its bottom edge: 240 - 30 = 210. Its heat, printed with two
// decimals, moves with the view: 100 - 40 = 60 and 200 + 5 = 205.
TEST_F(FrameLayersTest, PanelEffectsFireHeatAndTorch) {
    AddCabView(0, 0, 0, 0, 0, "plan.bmp", "plan");
    AddCabView(1, 10, 10, 50, 50, "panel.bmp", "panel");
    AddCabView(255, 0, 0, 0, 0, "bottom.bmp", "bottom");
    CabViews[1].X = -40;
    CabViews[1].Y = 5;
    AddHeatedElement(1, 100, 200, 130, 240, 1, 1, 0, FlagSource());
    HeatedElements[1].HeatState = 1;
    HeatedElements[1].Heat = 87.126f;
    OpenCabView = 1;
    SmokeLevel = 40;
    TickInSecond = 15;  // the third fire picture
    ShowInfo = 1;
    DrawPanelEffects();
    auto pictures = FakeCallsOf("DrawTexture2D");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Args[0], ResTextures[20]);
    EXPECT_EQ(pictures[0].Args[1], 100);
    EXPECT_EQ(pictures[0].Args[2], 240 - 30);
    EXPECT_EQ(pictures[0].Args[3], 30);
    EXPECT_EQ(pictures[0].Args[6], 130);
    const auto texts = Texts();
    const Text2D* heat = FindText(texts, "87.13");
    ASSERT_NE(heat, nullptr);
    EXPECT_EQ(heat->X, 60);
    EXPECT_EQ(heat->Y, 205);

    // At night with the machine-room light on, only view 2 draws the torch texture. It is 2048
    // pixels wide, centred on the mouse x (300 - 1024), at alpha 175.
    NightFlag = 1;
    MachineRoomLightOn = 1;
    Fake.MouseX = 300;
    Fake.MouseY = 200;
    struct Case {
        int32_t view;
        bool torch;
    } cases[] = {{1, false}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        OpenCabView = c.view;
        ClearFakeCalls();
        DrawPanelEffects();
        bool torch = false;
        for (const FakeCall& p : FakeCallsOf("DrawTexture2D"))
            if (p.Args[0] == ResTextures[8]) {
                torch = true;
                EXPECT_EQ(p.Args[1], 300 - 1024);
                EXPECT_EQ(p.Args[3], 2048);
                EXPECT_EQ(p.Args[6], 175);
            }
        EXPECT_EQ(torch, c.torch) << c.view;
    }
}

// Smoke level 10 draws nothing. At 60, two copies are drawn a screen height apart (y -192 and
// 576), so the screen stays covered while they scroll, with alpha equal to the smoke level.
TEST_F(FrameLayersTest, CabSmokeRisesOverTheScreen) {
    SmokeLevel = 10;
    DrawCabSmoke();
    EXPECT_TRUE(FakeCallsOf("DrawTexture2D").empty());
    SmokeLevel = 60;
    TickInSecond = 10;
    DrawCabSmoke();
    auto smoke = FakeCallsOf("DrawTexture2D");
    ASSERT_EQ(smoke.size(), 2u);
    EXPECT_EQ(smoke[0].Args[0], ResTextures[7]);
    EXPECT_EQ(smoke[0].Args[2], -192);
    EXPECT_EQ(smoke[1].Args[2], 768 - 192);
    EXPECT_EQ(smoke[1].Args[6], 60);
}
