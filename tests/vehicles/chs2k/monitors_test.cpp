// The ChS2K's two monitors on the fake engine: places on the 512 x 384 grid
// scaled to the screen, the KLUB's fields with and without its map, the
// current rows by position and their limit, the next station's rule, and
// monitor 2's three numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dynamics/klub.h"
#include "dynamics/safety_speed_control.h"
#include "platform/cp1251.h"
#include "route/station_table.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "tests/vehicles/chs2k/chs2k_fixture.h"

namespace {

struct Text {
    double X, Y, Scale;
    uint32_t Colour;
    std::string Value;
};

class Chs2kMonitors : public Chs2kTest {
protected:
    void SetUp() override {
        Chs2kTest::SetUp();
        ScreenWidth = 512;
        ScreenHeight = 384;
        Bogies[1].Direction = 1;
    }
    static std::vector<Text> Monitor1Texts() {
        Fake.Calls.clear();
        chs2k_RenderDisplays();
        std::vector<Text> texts;
        for (const FakeCall& call : FakeCallsOf("DrawText2D"))
            texts.push_back({call.Args[1], call.Args[2], call.Args[5], static_cast<uint32_t>(call.Args[3]),
                             call.Text});
        return texts;
    }
    // The text drawn at a grid place, or "(none)".
    static std::string TextAt(double x, double y) {
        for (const Text& text : Monitor1Texts())
            if (text.X == x && text.Y == y) return text.Value;
        return "(none)";
    }
    // The bars by their left end and top.
    static std::vector<std::pair<double, double>> Bars() {
        std::vector<std::pair<double, double>> bars;
        for (const FakeCall& call : FakeCallsOf("DrawRectangle2D")) bars.emplace_back(call.Args[0], call.Args[1]);
        return bars;
    }
    static void SetStops(const std::vector<std::pair<int32_t, std::string>>& stops) {
        Timetable.assign(1, TimetableStop{});
        for (const auto& [element, name] : stops) {
            TimetableStop stop;
            stop.Element = element;
            stop.Name = name;
            Timetable.push_back(stop);
        }
        TimetableCount = static_cast<int32_t>(stops.size());
    }
};

// Every place and scale is the grid's, times ScreenWidth / 512 and
// ScreenHeight / 384, rounded to a pixel.
TEST_F(Chs2kMonitors, PlacesScaleWithTheScreen) {
    ScreenWidth = 1280;
    ScreenHeight = 1024;
    HourText = "09";
    MinuteText = "05";
    const std::vector<Text> texts = Monitor1Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].Value, "09:05");
    EXPECT_EQ(texts[0].X, std::nearbyint(47 * 2.5));
    EXPECT_EQ(texts[0].Y, std::nearbyint(31 * 1024.0 / 384.0));
    EXPECT_NEAR(texts[0].Scale, 1.49 * 1024.0 / 384.0, 1e-5);
    EXPECT_EQ(texts[0].Colour, 0xEFFFF5u);
    // The background covers the whole screen.
    const std::vector<FakeCall> background = FakeCallsOf("DrawTexture2D_Simple");
    ASSERT_EQ(background.size(), 1u);
    EXPECT_EQ(background[0].Args[0], LocoTextures[6]);
    EXPECT_EQ(background[0].Args[3], 1280.0);
    EXPECT_EQ(background[0].Args[4], 1024.0);
    EXPECT_EQ(FakeCallsOf("StartRenderToTexture")[0].Args[0], Chs2kMonitor1Texture);
    // The setpoint's bar: 400 A x 0.485 grid units wide, 9 high.
    const std::vector<FakeCall> bars = FakeCallsOf("DrawRectangle2D");
    ASSERT_FALSE(bars.empty());
    const FakeCall& setpoint = bars.back();
    EXPECT_EQ(setpoint.Args[0], std::nearbyint(63 * 2.5));
    EXPECT_EQ(setpoint.Args[1], std::nearbyint(342 * 1024.0 / 384.0));
    EXPECT_EQ(setpoint.Args[2], std::nearbyint(400 * 0.485 * 2.5));
    EXPECT_EQ(setpoint.Args[3], std::nearbyint(9 * 1024.0 / 384.0));
}

// With the KLUB's map: "ЭК", the speeds, the coordinate and line 1; without
// it the code's frequency and none of those. Line 2 and the entry stay.
TEST_F(Chs2kMonitors, KlubFieldsWithAndWithoutTheMap) {
    PermittedSpeed = 80;
    TargetSpeed = 40;
    LineCoordinate = 12345.0;
    KlubLine1 = "L1";
    KlubLine2 = "L2";
    KlubInput = "K";
    AlsnFrequency = 50;
    KlubMapActive = 1;
    EXPECT_EQ(TextAt(458, 56), "ЭК"_cp);
    EXPECT_EQ(TextAt(64, 107), "80");
    EXPECT_EQ(TextAt(254, 106), "40");
    EXPECT_EQ(TextAt(60, 174), "12.345");
    EXPECT_EQ(TextAt(160, 106), "L1");
    // The permitted speed is black on its light field.
    for (const Text& text : Monitor1Texts()) {
        if (text.Value == "80") {
            EXPECT_EQ(text.Colour, 0u);
        }
    }
    KlubMapActive = 0;
    EXPECT_EQ(TextAt(458, 56), "50");
    for (auto [x, y] : {std::pair{64, 107}, {254, 106}, {60, 174}, {160, 106}}) EXPECT_EQ(TextAt(x, y), "(none)");
    EXPECT_EQ(TextAt(226, 144), "L2");
    EXPECT_EQ(TextAt(250, 173), "K");
}

TEST_F(Chs2kMonitors, DirectionModeAndPosition) {
    EXPECT_EQ(TextAt(130, 210), "ВПЕРЕД"_cp);
    Bogies[1].Direction = -1;
    EXPECT_EQ(TextAt(130, 210), "НАЗАД"_cp);
    Bogies[1].Direction = 0;
    EXPECT_EQ(TextAt(130, 210), "(none)");
    EXPECT_EQ(TextAt(466, 208), "П"_cp);
    KlubShuntingMode = 1;
    EXPECT_EQ(TextAt(466, 208), "М"_cp);
    Position() = 33.75f;
    Section().FieldStep = 2.0f;
    EXPECT_EQ(TextAt(335, 209), "34");
    EXPECT_EQ(TextAt(335, 238), "2");
}

// The rows by grouping: at 20 only row 2; at 21 rows 1 and 2 with their
// numbers; at 35 three bars but the numbers of rows 2 and 3 only. Row 4 is
// the setpoint. From 800 A the bars go, the numbers stay.
TEST_F(Chs2kMonitors, CurrentRowsByPositionAndTheirLimit) {
    Current() = 500.0f;
    struct Case {
        float Position;
        std::vector<double> BarRows;
        std::vector<double> NumberRows;
    };
    const Case cases[] = {{20.0f, {298, 342}, {294, 340}},
                          {21.0f, {275, 298, 342}, {274, 294, 340}},
                          {35.0f, {275, 298, 320, 342}, {294, 315, 340}},
                          {46.0f, {275, 298, 320, 342}, {294, 315, 340}}};
    for (const Case& c : cases) {
        Position() = c.Position;
        std::vector<double> numbers;
        for (const Text& text : Monitor1Texts())
            if (text.X == 465) numbers.push_back(text.Y);
        std::vector<double> rows;
        for (const auto& [x, y] : Bars()) {
            EXPECT_EQ(x, 63);
            rows.push_back(y);
        }
        EXPECT_EQ(rows, c.BarRows) << c.Position;
        EXPECT_EQ(numbers, c.NumberRows) << c.Position;
    }
    Position() = 40.0f;
    Current() = 800.0f;
    Monitor1Texts();
    EXPECT_EQ(Bars(), (std::vector<std::pair<double, double>>{{63, 342}}));
    EXPECT_EQ(TextAt(465, 294), "800");
    Chs2kCurrentSetpoint = 850.0f;
    Monitor1Texts();
    EXPECT_TRUE(Bars().empty());
    EXPECT_EQ(TextAt(465, 340), "850");
}

// The next station: the later of two near stops; stop 1 when none is near;
// cut to 7 characters; nothing without the map or without a timetable.
TEST_F(Chs2kMonitors, NextStationRule) {
    KlubMapActive = 1;
    CurrentTrackElement = 1000;
    struct Case {
        const char* Name;
        std::vector<std::pair<int32_t, std::string>> Stops;
        std::string Shown;
    };
    const Case cases[] = {
        {"two near, the later wins", {{200, "Far"}, {960, "Near1"}, {1040, "Near2"}, {3000, "Later"}}, "Near2"},
        {"none near: stop 1", {{200, "First"}, {3000, "Later"}}, "First"},
        {"49 elements away is near", {{200, "First"}, {951, "Edge"}}, "Edge"},
        {"50 is not", {{200, "First"}, {950, "Edge"}}, "First"},
        {"a long name", {{1000, "Twelve chars"}}, "Twelve "},
        {"an empty timetable", {}, ""},
    };
    for (const Case& c : cases) {
        SetStops(c.Stops);
        EXPECT_EQ(chs2k::NextStationName(), c.Shown) << c.Name;
        EXPECT_EQ(TextAt(149, 57), c.Shown) << c.Name;
    }
    // A count beyond the stops the table holds reads none that is missing.
    SetStops({{200, "First"}});
    TimetableCount = 5;
    EXPECT_EQ(chs2k::NextStationName(), "First");
    Timetable.assign(1, TimetableStop{});
    EXPECT_EQ(chs2k::NextStationName(), "");
    SetStops({{1000, "Here"}});
    KlubMapActive = 0;
    EXPECT_EQ(chs2k::NextStationName(), "");
}

// Monitor 2: brake pipe, equalising reservoir and line voltage with two
// decimals at Y 317, scale 1.6, into its own texture.
TEST_F(Chs2kMonitors, MonitorTwoShowsThreeNumbers) {
    ScreenWidth = 1024;
    ScreenHeight = 768;
    Gauges[2].ShownValue = 4.8;
    Gauges[1].ShownValue = 5.0;
    Gauges[5].ShownValue = 3.05;
    Fake.Calls.clear();
    chs2k_RenderDisplays2();
    EXPECT_EQ(FakeCallsOf("StartRenderToTexture")[0].Args[0], Chs2kMonitor2Texture);
    EXPECT_EQ(FakeCallsOf("DrawTexture2D_Simple")[0].Args[0], LocoTextures[7]);
    const std::vector<FakeCall> texts = FakeCallsOf("DrawText2D");
    ASSERT_EQ(texts.size(), 3u);
    const double xs[] = {470, 682, 880};
    const char* values[] = {"4.80", "5.00", "3.05"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(texts[static_cast<std::size_t>(k)].Text, values[k]);
        EXPECT_EQ(texts[static_cast<std::size_t>(k)].Args[1], xs[k]);
        EXPECT_EQ(texts[static_cast<std::size_t>(k)].Args[2], 634);
        EXPECT_NEAR(texts[static_cast<std::size_t>(k)].Args[5], 3.2, 1e-5);
    }
    EXPECT_EQ(FakeCallNames().back(), "EndRenderToTexture");
}

}  // namespace
