/*
 * Tests the HUD by setting the simulation's globals, calling DrawHud and reading back the calls
 * the fake engine recorded: DrawText2D gives the texts, DrawLine2D the grid, bars and pressure
 * levels, DrawRectangle2D the brake cylinders and the hint box. The fixture fills the numbered
 * language texts in CP1251 and adds a section, so each test only sets the values it checks.
 * Expected strings pass through the same conversion, so the comparisons are byte for byte. Two
 * further tests check that FixedText writes numbers exactly as snprintf "%.*f" does.
 */
#include "render/hud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dynamics/train_brakes.h"
#include "links/receiver.h"
#include "platform/cp1251.h"
#include "program/simulation_thread.h"
#include "render/driving_evaluation.h"
#include "state/cab_views.h"
#include "state/language.h"
#include "state/process_state.h"
#include "tests/support/frame_test_support.h"

namespace {

class HudTest : public frame_test::FrameTest {
protected:
    // LangText entries are stored in CP1251 because DrawHud joins them with its numbers into the
    // strings the tests compare.
    void SetUp() override {
        FrameTest::SetUp();
        const std::pair<int, const char*> texts[] = {
            {9, " вагонов"},   {50, " т"},         {85, "Энергия"},     {99, "Зазор"},  {100, "Сопротивление"},
            {101, "Уклон"},    {102, "Тяга"},      {103, "Торможение"}, {104, "Итог"},  {105, "Профиль"},
            {106, "Скорость"}, {107, "Ускорение"}, {108, " км/ч"},      {109, " м/с2"},
        };
        for (const auto& [number, text] : texts) LangText[number] = Cp(text);
        // This gives LocoSections[1]; StatusLineWhenThePanelIsOff calls AddSections again and then
        // uses LocoSections[2].
        AddSections(1);
    }
    static std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

    struct Text {
        double X, Y;
        std::string Value;
        double Colour, Alpha, Scale;
    };
    // The texts keep the order of the recorded DrawText2D calls; argument 0 is not used here.
    static std::vector<Text> Texts() {
        std::vector<Text> texts;
        for (const FakeCall& call : FakeCallsOf("DrawText2D"))
            texts.push_back({call.Args[1], call.Args[2], call.Text, call.Args[3], call.Args[4], call.Args[5]});
        return texts;
    }
    // The static vector keeps the returned pointer valid after return, but the next FindText or
    // Texts refill replaces it, so use the pointer before calling again. Positions must match
    // exactly, with no tolerance.
    static const Text* FindText(double x, double y) {
        static std::vector<Text> texts;
        texts = Texts();
        for (const Text& text : texts)
            if (text.X == x && text.Y == y) return &text;
        return nullptr;
    }
    static std::string TextAt(double x, double y) {
        const Text* text = FindText(x, y);
        return text ? text->Value : "<none>";
    }
    // Lines drawn at a y, as {x1, x2}.
    static std::vector<std::pair<double, double>> LinesAt(double y) {
        // Only lines with both ends at y are kept, and their ends are in drawing order, so a bar
        // drawn leftwards comes out as {768, 718}.
        std::vector<std::pair<double, double>> lines;
        for (const FakeCall& call : FakeCallsOf("DrawLine2D"))
            if (call.Args[1] == y && call.Args[3] == y) lines.push_back({call.Args[0], call.Args[2]});
        return lines;
    }
};

TEST_F(HudTest, InformationPanelTexts) {
    WagonsCoupled = 1;
    CouplerSlack = 0.126f;
    LocoResistanceForce = 3.4;
    WagonsResistanceForce = 20.2;
    LocoGradeForce = -1;
    WagonsGradeForce = -10.5;
    LocoTractionForce = 200;
    LocoBrakeForce = 10;
    WagonsBrakeForce = 40;
    LocoNetForce = 150;
    WagonsNetForce = 2.5;
    LocoSections[1].SectionPitch = 0.0123;
    TrainSpeedAbsKmh = 72.5;
    Acceleration = -0.12345;
    LineCoordinate = 12345.5;
    CurrentTrackElement = 321;
    HourText = "09";
    MinuteText = "05";
    // Slack 0.126 shows as 13, i.e. scaled by 100 and rounded.
    DrawHud();
    // Force rows at x = 3 * (1024 div 4) = 768.
    EXPECT_EQ(TextAt(768, 45), Cp("Зазор= 13"));
    // Loco and wagon values are summed before rounding: 3.4 + 20.2 = 23.6 gives 24, 10 + 40 gives
    // 50 below, and 150 + 2.5 gives 152.5.
    EXPECT_EQ(TextAt(768, 60), Cp("Сопротивление= 24кН"));
    EXPECT_EQ(TextAt(768, 75), Cp("Уклон= -12кН"));  // -11.5 rounds to the even -12
    EXPECT_EQ(TextAt(768, 90), Cp("Тяга= 200кН"));
    EXPECT_EQ(TextAt(768, 105), Cp("Торможение= 50кН"));
    EXPECT_EQ(TextAt(768, 120), Cp("Итог= 152кН"));  // 152.5 rounds to the even 152
    // Pitch 0.0123 is shown times 1000 with one decimal as per mille; acceleration keeps three
    // decimals.
    EXPECT_EQ(TextAt(5, 85), Cp("Профиль= 12.3‰"));
    EXPECT_EQ(TextAt(5, 100), Cp("Скорость= 72 км/ч"));  // 72.5 rounds to the even 72
    EXPECT_EQ(TextAt(5, 115), Cp("Ускорение= -0.123 м/с2"));
    EXPECT_EQ(TextAt(5, 130), "12346 321 09:05");  // 12345.5 rounds to the even 12346

    // The braking row carries its own colour, alpha and half scale, checked here on the drawn
    // call.
    const Text* braking = FindText(768, 105);
    ASSERT_NE(braking, nullptr);
    EXPECT_EQ(braking->Colour, 0x3366FF);
    EXPECT_EQ(braking->Alpha, 196);
    EXPECT_FLOAT_EQ(braking->Scale, 0.5f);
}

TEST_F(HudTest, ForceBarsRunFromTheCentreLine) {
    LocoTractionForce = 200;
    LocoBrakeForce = 50;
    DrawHud();
    // The bars start at x 768 and run one pixel per kN: traction 200 goes right to 968, braking 50
    // goes left to 718.
    EXPECT_EQ(LinesAt(110), (std::vector<std::pair<double, double>>{{768, 968}}));
    EXPECT_EQ(LinesAt(125), (std::vector<std::pair<double, double>>{{768, 718}}));
}

TEST_F(HudTest, LocomotiveAloneShowsOnlyItsOwnForces) {
    // With no wagons coupled, the slack reads 0 and the wagon resistance and brake forces are left
    // out of the sums.
    WagonsCoupled = 0;
    CouplerSlack = 0.3f;
    LocoResistanceForce = 3;
    WagonsResistanceForce = 20;
    LocoBrakeForce = 7;
    WagonsBrakeForce = 40;
    DrawHud();
    EXPECT_EQ(TextAt(768, 45), Cp("Зазор= 0"));
    EXPECT_EQ(TextAt(768, 60), Cp("Сопротивление= 3кН"));
    EXPECT_EQ(TextAt(768, 105), Cp("Торможение= 7кН"));
}

TEST_F(HudTest, PressureGraphWithoutWagonsShowsGridAndAuxiliaryReservoir) {
    WagonsAmount = 0;
    WagonGroupCount = 0;
    LocoSections[1].Brakes.AuxReservoir.Pressure = 5.0f;
    DrawHud();
    std::vector<std::vector<double>> graph;
    // Only lines starting at x 10 are kept. The eight grid lines at y 10 to 80 end at x 20, at
    // colour white and alpha 64.
    for (const FakeCall& call : FakeCallsOf("DrawLine2D"))
        if (call.Args[0] == 10) graph.push_back({call.Args[1], call.Args[2], call.Args[4], call.Args[5]});
    std::vector<std::vector<double>> expected;
    for (int n = 1; n <= 8; ++n) expected.push_back({10.0 * n, 20, 0xFFFFFF, 64});
    // The auxiliary reservoir at 5 atm lies 50 pixels above the zero line.
    expected.push_back({30, 20, 0x00FF00, 128});
    EXPECT_EQ(graph, expected);
    // The status hint may add one rectangle; no cylinder boxes are drawn without wagon groups.
    EXPECT_TRUE(FakeCallsOf("DrawRectangle2D").size() <= 1u);  // only the hint line's box
}

TEST_F(HudTest, PressureGraphAlongTheTrain) {
    WagonsAmount = 10;
    weight = 640;
    // Three entries, because the groups are indexed from 1 and WagonGroupCount is 2.
    WagonGroups.resize(3);
    WagonGroupCount = 2;
    BrakeUnit& loco = LocoSections[1].Brakes;
    loco.BrakePipe.Pressure = 5.0f;
    loco.AuxReservoir.Pressure = 5.0f;
    loco.BrakeCylinder.Pressure = 1.5f;
    WagonGroups[1].BrakePipe.Pressure = 4.85f;
    WagonGroups[1].AuxReservoir.Pressure = 4.9f;
    WagonGroups[1].BrakeCylinder.Pressure = 2.0f;
    WagonGroups[2].BrakePipe.Pressure = 4.6f;
    WagonGroups[2].AuxReservoir.Pressure = 4.7f;
    WagonGroups[2].BrakeCylinder.Pressure = 0.0f;
    Professional = 1;  // no hint box among the rectangles
    DrawHud();

    auto cylinders = FakeCallsOf("DrawRectangle2D");
    ASSERT_EQ(cylinders.size(), 3u);
    // Rectangles rise from the zero line at y 80, 10 px per unit: 1.5 gives height 15 from y 65.
    // The loco column is 10 wide at full alpha; each group column is 20 wide at alpha 128, and
    // group 2 at 0 has height 0.
    EXPECT_EQ(cylinders[0].Args, (std::vector<double>{10, 65, 10, 15, 0x00FFFF, 255, 1}));
    EXPECT_EQ(cylinders[1].Args, (std::vector<double>{20, 60, 20, 20, 0x00FFFF, 128, 1}));
    EXPECT_EQ(cylinders[2].Args, (std::vector<double>{40, 80, 20, 0, 0x00FFFF, 128, 1}));

    // Brake pipe: the locomotive's level, then per group a step down and its level.
    std::vector<std::vector<double>> pipe;
    for (const FakeCall& call : FakeCallsOf("DrawLine2D"))
        if (call.Args[4] == 0x0000FF)
            pipe.push_back({call.Args[0], call.Args[1], call.Args[2], call.Args[3], call.Args[5], call.Args[6]});
    const std::vector<std::vector<double>> expectedPipe = {
        {10, 30, 20, 30, 255, 2}, {20, 30, 20, 32, 196, 1}, {20, 32, 40, 32, 196, 2},  // 80 - 48.5 -> 32
        {40, 32, 40, 34, 196, 1}, {40, 34, 60, 34, 196, 2},
    };
    EXPECT_EQ(pipe, expectedPipe);
    // Group 1's auxiliary reservoir at 4.9 lies at 80 - 49 = 31 across its column x 20 to 40.
    EXPECT_EQ(LinesAt(31), (std::vector<std::pair<double, double>>{{20, 40}}));  // group 1 auxiliary reservoir
    EXPECT_EQ(TextAt(60, 5), Cp("640 т"));
    EXPECT_EQ(TextAt(60, 20), Cp("10 вагонов"));
}

TEST_F(HudTest, StatusLineWhenThePanelIsOff) {
    ShowInfo = 0;
    FramesPerSecond = 58;
    AddSections(1);
    LocoSections[1].EnergyTotal = 100.4f;
    LocoSections[2].EnergyTotal = 22.3f;
    LocoSections[1].EnergyLastStep = 0.01f;
    LocoSections[2].EnergyLastStep = 0.0025f;
    DrawHud();
    // Totals 100.4 + 22.3 = 122.7 round to 123; the last steps 0.01 + 0.0025 show with four
    // decimals.
    EXPECT_EQ(TextAt(2, 2), Cp("FPS=58 Энергия=123 0.0125"));
    EXPECT_TRUE(FakeCallsOf("DrawLine2D").empty());
}

TEST_F(HudTest, NothingButTheHintWhileAPanelIsOpen) {
    ShowInfo = 0;
    OpenCabView = 3;
    // With a cab view open and the panel off, DrawHud writes no text at all, not even the status
    // line.
    DrawHud();
    EXPECT_TRUE(FakeCallsOf("DrawText2D").empty());
}

TEST_F(HudTest, HintLineAtTheBottomRight) {
    struct Case {
        const char* Name;
        int32_t Info;
        int32_t Page;
        uint8_t Pro;
        uint8_t Receiver;
        bool Shown;
    };
    const Case cases[] = {
        {"Beginner", 1, 0, 0, 0, true},      {"SchematicOpen", 1, 2, 0, 0, true},   {"PanelOff", 0, 0, 0, 0, false},
        {"Professional", 1, 0, 1, 0, false}, {"ReceiverDrives", 1, 0, 0, 1, false},
    };
    // The box and the text are shown only when the info panel is on, the driver is not
    // Professional and no receiver is present. An open schematic page does not hide them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowInfo = c.Info;
        SchematicPage = c.Page;
        Professional = c.Pro;
        ReceiverPresent = c.Receiver;
        HintLine = "hint text";
        // Without clearing, the calls recorded by the previous case would count for this one.
        ClearFakeCalls();
        DrawHud();
        // 9 characters at 8 px and scale 0.75 are 54 px wide, 12 px high:
        // the label's box starts that far in from the bottom right corner.
        bool boxed = false;
        for (const FakeCall& box : FakeCallsOf("DrawRectangle2D"))
            boxed |=
                box.Args[0] == 1024 - 54 - 5 && box.Args[1] == 768 - 12 - 1 && box.Args[4] == 0 && box.Args[5] == 100;
        EXPECT_EQ(boxed, c.Shown);
        bool written = false;
        for (const Text& text : Texts())
            written |= text.Value == "hint text" && text.Colour == 0xEEFF9D && text.Alpha == 200;
        EXPECT_EQ(written, c.Shown);
        if (c.Page > 0) {
            // With a schematic page open, the status line is still written at (2, 2).
            EXPECT_EQ(TextAt(2, 2).rfind("FPS=", 0), 0u);
        }
    }
}

}  // namespace

// The HUD's numbers must read as printf writes them, halves, signs, the
// very large and what is no number at all included.
TEST(FixedTextTest, WritesWhatPrintfWrites) {
    // Half values such as 0.5 and 2.5 check ties; -0.0 checks the sign. 2.675 lies just below its
    // binary half, and 1e-7 rounds to zero.
    const double values[] = {0.0,   -0.0,   0.5,     1.5,     2.5,          -2.5,   2.675, 0.125,    1e-7,
                             -1e-7, 123.456, 9.995,  1e22,    -1e300,       1e300,  0.05,  1.0 / 3.0};
    const double specials[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    auto printed = [](double value, int decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return std::string(text);
    };
    // A negative precision is taken by printf as if none were given, i.e. six decimals, so -1
    // checks that FixedText matches that.
    for (int decimals : {-1, 0, 1, 2, 4, 20}) {
        for (double value : values) EXPECT_EQ(FixedText(value, decimals), printed(value, decimals)) << value;
        for (double value : specials) EXPECT_EQ(FixedText(value, decimals), printed(value, decimals)) << value;
    }
}

// The short way for numbers of moderate size must round exactly as printf
// does: ties of the binary value (k + 1/2 at the last decimal, which only
// dyadic fractions reach), the neighbours of a tie one unit in the last
// place away, values just under the bound where the general way takes
// over, tiny and subnormal values, and a spread of ordinary ones.
TEST(FixedTextTest, ShortWayRoundsAsPrintfDoes) {
    auto printed = [](double value, int decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return std::string(text);
    };
    std::vector<double> values = {1e9,      -1e9,    std::nextafter(1e9, 0.0), -std::nextafter(1e9, 0.0),
                                  999999999.5, 0.5,  1.5,  0.25,  0.375,  -0.625,  5e-324,  -5e-324,
                                  2.2250738585072014e-308,  1e-300,  0.0049999999999999999, 0.0050000000000000001};
    // Ties at d decimals are the odd multiples of 2^-(d+1), both ways of
    // even; and their neighbours.
    for (int d = 0; d <= 9; ++d)
        for (double odd : {1.0, 3.0, 5.0, 7.0, 25.0, 12345.0, 98765.0}) {
            // An odd multiple of 2^-(d+1) is exactly halfway at d decimals: for d 2 and odd 3 it
            // is 0.375, and 37.5 hundredths.
            const double tie = std::ldexp(odd, -(d + 1));
            // Each tie is kept with its neighbours one unit in the last place below and above, and
            // with its negative.
            for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9), -tie}) values.push_back(v);
        }
    // The fixed seed makes the 4000 drawn values the same on every run.
    std::mt19937_64 draw(58);
    for (int k = 0; k < 4000; ++k) {
        // Magnitudes run from 1e-12 to 1e8, all under 1e9, which the list above also tests at and
        // just below.
        const double magnitude = std::pow(10.0, std::uniform_int_distribution<int>(-12, 8)(draw));
        values.push_back(std::uniform_real_distribution<double>(-magnitude, magnitude)(draw));
    }
    // ASSERT_EQ stops at the first mismatch instead of reporting thousands of failures.
    for (int decimals = 0; decimals <= 10; ++decimals)
        for (double value : values) ASSERT_EQ(FixedText(value, decimals), printed(value, decimals)) << value;
}
