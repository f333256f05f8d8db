// The KLUB displays drawn on the fake engine for a scripted state: which
// texts, dots and lamps they draw, where and how, in both layouts.
#include "render/klub_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dynamics/klub.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/safety_speed_control.h"
#include "platform/cp1251.h"
#include "program/reset.h"
#include "route/signals.h"
#include "route/station_table.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

// One written text with the frame it was written in.
struct Written {
    // Only the last Write3D's string is kept, compared byte for byte, so names in Cyrillic must be
    // looked up in their CP1251 form.
    std::string Text;
    double X = 0, Y = 0, Z = 0;  // the item's place: the last Position3D before it
    // Each frame field keeps its last value until a later call replaces it, so a text written with
    // no Scale3D of its own reports the scale of an earlier item.
    double Scale = 0;
    // Taken from Color3D's first two arguments: the colour number, then the alpha, where 255 is
    // fully opaque.
    double Colour = 0, Alpha = 0;
    // The font handle Write3D was given, compared below against the 901 and 902 set in SetUp.
    double Font = 0;
};

// Replays the fake engine's call log in order, carrying the latest position, scale and colour
// forward, and snapshots them at each Write3D; calls with other names are passed over.
std::vector<Written> WrittenTexts() {
    std::vector<Written> texts;
    Written current;
    for (const FakeCall& call : Fake.Calls) {
        if (call.Name == "Position3D") {
            current.X = call.Args[0];
            current.Y = call.Args[1];
            current.Z = call.Args[2];
        } else if (call.Name == "Scale3D") {
            current.Scale = call.Args[0];
        } else if (call.Name == "Color3D") {
            current.Colour = call.Args[0];
            current.Alpha = call.Args[1];
        } else if (call.Name == "Write3D") {
            current.Text = call.Text;
            current.Font = call.Args[0];
            texts.push_back(current);
        }
    }
    return texts;
}

// Returns the first match by draw order, or nullptr when none matches; the pointer is only valid
// while the vector passed in is alive.
const Written* FindText(const std::vector<Written>& texts, const std::string& text) {
    for (const Written& w : texts)
        if (w.Text == text) return &w;
    return nullptr;
}

int CountText(const std::vector<Written>& texts, const std::string& text) {
    int n = 0;
    // Each exact match adds one, because the bool becomes 0 or 1.
    for (const Written& w : texts) n += w.Text == text;
    return n;
}

std::vector<double> DrawnModels() {
    std::vector<double> models;
    // Collects the model handle of each DrawModel call in draw order, so with the handles from
    // SetUp, 8013 means shared slot 13.
    for (const FakeCall& call : FakeCallsOf("DrawModel")) models.push_back(call.Args[0]);
    return models;
}

class KlubDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // State is reset before the fake is installed, so no earlier test's globals or calls carry
        // into this one.
        ResetAllState();
        InstallFakeEngine();
        // Distinct handles, so a text's Font shows which of the two fonts drew it.
        MainFont = 901;
        Font3D = 902;
        // Shared slot k holds model 8000 + k and texture 8100 + k.
        ResModels.assign(48, 0);
        // Slot 0 stays 0 and slots 1 to 47 get 8001 to 8047, so a drawn handle names its slot:
        // 8013 is slot 13.
        ResModelCount = 47;
        for (int slot = 1; slot <= 47; ++slot)
            ResModels[static_cast<std::size_t>(slot)] = static_cast<uint16_t>(8000 + slot);
        // The same pattern for textures, 8101 to 8157, so ResTextures[26] is 8126.
        ResTextures.assign(58, 0);
        ResTextureCount = 57;
        for (int slot = 1; slot <= 57; ++slot)
            ResTextures[static_cast<std::size_t>(slot)] = static_cast<uint16_t>(8100 + slot);
        AddSection(1, 0, 0, 0, 0, 0);
        AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
        // Section 1 and wheelset 1 are the ones just added, since the registries count from 1.
        LocoSections[1].Brakes.BrakePipe.Pressure = 5.0f;
        LocoSections[1].Brakes.BrakeCylinder.Pressure = 3.8f;
        // Drawn as the three-digit "057".
        Wheelsets[1].WheelSpeedKmh = 57.4f;
        PermittedSpeed = 80;
        TargetSpeed = 40;
        // With a nonzero position and a target below the permitted 80, a yellow target dot is
        // drawn next to the red permitted one.
        TargetPosition = 12000;
        LocoSignalLamp = LampYellow;
        AlsnFrequency = 50;
        Hour = 9;
        Minute = 5;
        Second = 7;
        Acceleration = 0.34;
        // Drops calls made while setting up, so each test sees only the calls of its own draw.
        ClearFakeCalls();
    }
    void TearDown() override { ResetAllState(); }

    // The arguments after the marker are the device position, its heading, and the main reservoir
    // pressure, which is written as "8.6". Text positions checked below are the display's own
    // local ones.
    static void DrawFirst(uint8_t active = 1, uint8_t powered = 1, uint8_t marker = 0) {
        DrawKlubDisplay(active, powered, marker, 1.0f, 2.0f, 3.0f, 90.0f, 8.6f);
    }
    // Same as DrawFirst plus a pitch of -20, which shows up as the device's RotateX.
    static void DrawSecond(uint8_t active = 1, uint8_t powered = 1, uint8_t marker = 0) {
        DrawKlubDisplayV2(active, powered, marker, 1.0f, 2.0f, 3.0f, -20.0f, 90.0f, 8.6f);
    }
};

}  // namespace

TEST(KlubDialScale, MapsSpeedsToDialAngles) {
    struct Case {
        const char* name;
        double speed;
        double first, second;
    } cases[] = {
        {"standstill", 0, 0, 0},
        {"45 km/h", 45, 54, 88.65},
        {"95 km/h", 95, 129, 178.6},
        {"145 km/h", 145, 174, 275.5},
        {"30 km/h", 30, 36, 58.5},
        {"120 km/h", 120, 151.5, 225.6},
        {"backwards reads as forwards", -45, 54, 88.65},
        {"2.5 is half a step: to the even 0", 2.5, 0, 0},
        {"7.5 is one and a half steps: to the even 10", 7.5, 12, 19.5},
        {"12.5 is two and a half steps: to the even 10", 12.5, 12, 19.5},
        {"47.5 goes to 50", 47.5, 61.5, 98.5},
        {"142.5 goes to 140", 142.5, 169.5, 266},
        {"just under a half step rounds down", 47.4, 54, 88.65},
    };
    for (const Case& c : cases) {
        // The 1e-9 tolerance demands the exact angles, not approximations.
        EXPECT_NEAR(KlubDialScale(c.speed), c.first, 1e-9) << c.name;
        EXPECT_NEAR(KlubDialScaleV2(c.speed), c.second, 1e-9) << c.name;
    }
}

TEST(KlubDisplayTexts, PressuresAndAcceleration) {
    // A plain TEST with no fixture, so it resets the globals itself.
    ResetAllState();
    EXPECT_EQ(KlubPressureText(5.0), "5.0");
    EXPECT_EQ(KlubPressureText(3.84), "3.8");
    // In SI mode the value is divided by ten and given two decimals, so 5.0 reads "0.50". It is
    // cleared again before the acceleration cases.
    KlubPressureSi = 1;
    EXPECT_EQ(KlubPressureText(5.0), "0.50");
    KlubPressureSi = 0;
    struct Case {
        double acceleration;
        const char* first;
        const char* second;
    } cases[] = {
        {0.08, "0.0", "0.1"}, {-0.08, "0.0", "-0.1"}, {0.34, "0.3", "0.3"}, {-0.46, "-0.5", "-0.5"}, {0.0, "0.0", "0.0"},
    };
    for (const Case& c : cases) {
        // With false, ±0.08 reads "0.0" with no sign. With true, it reads "0.1" or "-0.1". Zero
        // reads "0.0" either way.
        EXPECT_EQ(KlubAccelerationText(c.acceleration, false), c.first) << c.acceleration;
        EXPECT_EQ(KlubAccelerationText(c.acceleration, true), c.second) << c.acceleration;
    }
}

TEST_F(KlubDisplayTest, FirstLayoutShowsSpeedTargetSignalAndPressures) {
    DrawFirst();
    auto texts = WrittenTexts();

    const Written* speed = FindText(texts, "057");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->Font, 902) << "the speed is in the 3D font";
    EXPECT_NEAR(speed->Z, 0.237, 1e-6);
    EXPECT_NEAR(speed->Scale, 0.02, 1e-6);
    // The comment on the dots below calls 0x3333FF red and 0x33FFFF yellow, so the red byte is the
    // lowest.
    EXPECT_EQ(speed->Colour, 0x33FF33);

    const Written* permitted = FindText(texts, "080");
    ASSERT_NE(permitted, nullptr);
    EXPECT_EQ(permitted->Colour, 0x3333FF);
    EXPECT_NEAR(permitted->Z, 0.213, 1e-6);

    // Dots: the permitted speed (red) and the target (yellow) on the outer
    // dial, 0 to 55 km/h (12 dots) on the inner one.
    std::vector<Written> dots;
    for (const Written& w : texts)
        if (w.Text == ".") dots.push_back(w);
    // There are two outer dots, permitted and target, then twelve inner ones for 0, 5, …, 55 km/h.
    ASSERT_EQ(dots.size(), 14u);
    // Each dot is moved back by where the "." puts its mark in the glyph.
    const double in = 0.19 * 0.035, down = 0.86 * 0.035;
    // The angle runs clockwise from 252°. KlubDialScale(80) is 54 + 35 × 1.5 = 106.5, so the dot
    // sits at 145.5° on the outer ellipse, which has half-axes 0.0549 and 0.045 about (-0.005,
    // 0.23).
    double a80 = (252 - KlubDialScale(80)) * M_PI / 180;
    EXPECT_NEAR(dots[0].X, -0.005 + 0.0549 * std::cos(a80) - in, 1e-6);
    EXPECT_NEAR(dots[0].Z, 0.23 + 0.045 * std::sin(a80) + down, 1e-6);
    EXPECT_EQ(dots[0].Colour, 0x3333FF);
    double a40 = (252 - KlubDialScale(40)) * M_PI / 180;
    EXPECT_NEAR(dots[1].X, -0.005 + 0.0549 * std::cos(a40) - in, 1e-6);
    EXPECT_EQ(dots[1].Colour, 0x33FFFF);
    double a55 = (252 - KlubDialScale(55)) * M_PI / 180;
    // The last dot is the inner dial's 55 km/h, so the inner dots follow the outer ones in rising
    // speed, on a smaller ellipse with half-axes 0.0486 and 0.037.
    EXPECT_NEAR(dots[13].X, -0.005 + 0.0486 * std::cos(a55) - in, 1e-6);
    EXPECT_NEAR(dots[13].Z, 0.23 + 0.037 * std::sin(a55) + down, 1e-6);

    // The yellow lamp (model slot 13) with the KLUB picture, then its glow
    // (the shared lamp glow, model slot 39).
    EXPECT_EQ(DrawnModels(), (std::vector<double>{8013, 8039}));
    auto textures = FakeCallsOf("SetTexture");
    bool klubPicture = false;
    // Only checks that texture slot 26 is set at some point during the draw.
    for (const FakeCall& t : textures) klubPicture |= t.Args[0] == ResTextures[26];
    EXPECT_TRUE(klubPicture);

    // The info block: pipe pressure, main reservoir, frequency, track, acceleration.
    for (const char* text : {"5.0", "8.6", "50", "0", "0.3", "09:05:07", "П"}) EXPECT_NE(FindText(texts, Utf8ToCp1251(text)), nullptr) << text;
    // The "oo" mark needs IsWriteStrip, which is 0 here.
    EXPECT_EQ(FindText(texts, "oo"), nullptr) << "no recording";
    for (const Written& w : texts) EXPECT_EQ(w.Alpha, 255) << w.Text;
}

// SI mode with the cylinder pressure shown turns 3.8 into "0.38" and the reservoir's 8.6 into
// "0.86". Brightness 127 becomes the alpha of every text.
TEST_F(KlubDisplayTest, KeypadValuesChangeWhatIsShown) {
    KlubPressureShown = 1;
    KlubPressureSi = 1;
    KlubTrackNumber = 2;
    KlubTrackFlag = 1;  // the map turns on in the keypad's pass
    KlubShuntingMode = 1;
    KlubBrightness = 127;
    IsWriteStrip = 1;
    LineCoordinate = 123456.0;
    CurrentTrackElement = 400;
    AddTimetableStop(100, "Far Station", 0, 0);
    AddTimetableStop(380, "Nearby Junction", 0, 0);
    // With the current element at 400, the stop shown is the one at 430, not the one behind at 380
    // nor the distant ones at 100 and 900.
    AddTimetableStop(430, "Next Halt", 0, 0);
    AddTimetableStop(900, "Later", 0, 0);
    DrawFirst();
    auto texts = WrittenTexts();
    EXPECT_EQ(KlubMapActive, 1);
    for (const char* text : {"0.38", "0.86", "ЭК", "2ПР", "123.456", "М", "oo"})
        EXPECT_NE(FindText(texts, Utf8ToCp1251(text)), nullptr) << text;
    const Written* station = FindText(texts, "Next Hal");
    ASSERT_NE(station, nullptr) << "the last near stop, cut to 8 characters";
    EXPECT_EQ(station->Colour, 0x00BBFF);
    const Written* letter = FindText(texts, "М"_cp);
    EXPECT_NEAR(letter->Z, 0.323, 1e-6);
    const Written* mark = FindText(texts, "oo");
    EXPECT_NEAR(mark->X, 0.021 + 0.046, 1e-6);
    EXPECT_NEAR(mark->Z, 0.301 - 0.005, 1e-6);
    for (const Written& w : texts) EXPECT_EQ(w.Alpha, 127) << w.Text;
}

TEST_F(KlubDisplayTest, TopRowTextsShrinkRatherThanRunIntoTheirNeighbour) {
    KlubTrackNumber = 1;
    KlubTrackFlag = 1;
    LineCoordinate = 123456.0;
    CurrentTrackElement = 400;
    AddTimetableStop(410, "Сосновка"_cp, 0, 0);
    struct Case {
        const char* name;
        int32_t pixelsPerChar;  // at 2D scale 1.0, that is per 20 glyph pixels
        double stationScale, coordinateScale;
    } cases[] = {
        {"narrow glyphs keep the layout's scale", 8, 0.011, 0.011},
        // 8 characters of one unit each in 0.045 m before the clock; 7 in
        // 0.044 m before the station.
        {"wide glyphs end before the next item", 20, (0.021 + 0.026 - 0.002) / 8, (-0.026 + 0.072 - 0.002) / 7},
    };
    for (const Case& c : cases) {
        // At 20 pixels per character one glyph is one scale unit wide. The scale then becomes the
        // free space divided by the character count, for example 0.045 / 8 = 0.005625 for
        // "Сосновка".
        Fake.TextWidthPerChar = c.pixelsPerChar;
        ClearFakeCalls();
        DrawFirst();
        auto texts = WrittenTexts();
        const Written* station = FindText(texts, "Сосновка"_cp);
        const Written* coordinate = FindText(texts, "123.456");
        ASSERT_NE(station, nullptr) << c.name;
        ASSERT_NE(coordinate, nullptr) << c.name;
        EXPECT_NEAR(station->Scale, c.stationScale, 1e-6) << c.name;
        // Only the scale changes; the station keeps its left edge at -0.026.
        EXPECT_NEAR(station->X, -0.026, 1e-6) << c.name;
        EXPECT_NEAR(coordinate->Scale, c.coordinateScale, 1e-6) << c.name;
    }
}

TEST_F(KlubDisplayTest, SpeedBlinksNearThePermittedSpeed) {
    // Negative speed reads forwards, as "007".
    Wheelsets[1].WheelSpeedKmh = -7.4f;
    PermittedSpeed = 10;
    struct Case {
        const char* name;
        double clock;
        int16_t permitted;
        bool shown;
    } cases[] = {
        {"cos 1", 0.0, 10, true},
        {"cos 0", M_PI / 8, 10, false},
        {"cos 0.6", std::acos(0.6) / 4, 10, true},
        {"cos 0.4", std::acos(0.4) / 4, 10, false},
        {"well below the permitted speed", M_PI / 8, 20, true},
    };
    for (const Case& c : cases) {
        // The text is shown while cos(4·clock) is at least somewhere between 0.4 and 0.6. At π/8
        // it is cos(π/2) = 0 and the speed is hidden, unless the permitted speed is well above the
        // speed.
        GameClockSeconds = c.clock;
        PermittedSpeed = c.permitted;
        ClearFakeCalls();
        DrawFirst();
        EXPECT_EQ(FindText(WrittenTexts(), "007") != nullptr, c.shown) << c.name;
    }
}

TEST_F(KlubDisplayTest, WithoutPowerOnlyTheKeypadWorks) {
    DrawFirst(1, 0);
    EXPECT_TRUE(WrittenTexts().empty());
    EXPECT_TRUE(DrawnModels().empty());
    // Unpowered, the draw only checks the mouse and sets up and closes the device frame.
    EXPECT_EQ(FakeCallNames(), (std::vector<std::string>{"IsLeftMouseButtonPressed", "BeginObj3D", "Position3D",
                                                         "RotateZ", "EndObj3D"}));
}

TEST_F(KlubDisplayTest, SwitchedOffShowsNoPermittedSpeedLampOrDots) {
    LocoSignalLamp = LampGreen;
    // Not active: even a green lamp draws no model, and only the 12 inner dots remain.
    DrawFirst(0);
    auto texts = WrittenTexts();
    EXPECT_EQ(FindText(texts, "080"), nullptr);
    EXPECT_EQ(CountText(texts, "."), 12) << "only the speed dots";
    EXPECT_TRUE(DrawnModels().empty());

    ClearFakeCalls();
    LocoSignalLamp = LampDark;
    DrawFirst(1);
    EXPECT_TRUE(DrawnModels().empty()) << "a dark lamp draws no model";
}

TEST_F(KlubDisplayTest, TargetDotOnlyForARealLowerTargetAhead) {
    struct Case {
        const char* name;
        int16_t target;
        int32_t position;
        int dots;
    } cases[] = {
        {"lower target ahead", 40, 12000, 14},
        {"target not lower", 80, 12000, 13},
        {"target of 5", 5, 12000, 13},
        {"a signal target has no position", 40, 0, 13},
    };
    for (const Case& c : cases) {
        TargetSpeed = c.target;
        TargetPosition = c.position;
        ClearFakeCalls();
        DrawFirst();
        // 13 is the permitted dot plus the 12 inner ones. A target equal to the permitted speed, a
        // target of 5, or a position of 0 adds no target dot.
        EXPECT_EQ(CountText(WrittenTexts(), "."), c.dots) << c.name;
    }
}

TEST_F(KlubDisplayTest, VigilanceLampBlinksWhileTheEpkIsHeld) {
    VigilanceAlarm = 1;
    GameClockSeconds = M_PI / 12;  // cos(4t) = 0.5, sin(4t) = 0.866
    // Returns the alpha of the last Color3D before slot 3's DrawModel, or -1 if that lamp is never
    // drawn.
    auto lampAlpha = [] {
        double alpha = -1;
        double lastAlpha = 0;
        for (const FakeCall& call : Fake.Calls) {
            if (call.Name == "Color3D") lastAlpha = call.Args[1];
            if (call.Name == "DrawModel" && call.Args[0] == ResModels[3]) alpha = lastAlpha;
        }
        return alpha;
    };
    EpkHeld = 0;
    DrawFirst();
    EXPECT_EQ(lampAlpha(), 255);
    EpkHeld = 1;
    ClearFakeCalls();
    DrawFirst();
    // 255 × cos(4t) = 127.5 gives 128 in the first layout; the second uses the sine: 255 × 0.866
    // gives 221.
    EXPECT_EQ(lampAlpha(), 128);
    ClearFakeCalls();
    DrawSecond();
    EXPECT_EQ(lampAlpha(), 221);
}

TEST_F(KlubDisplayTest, TextLinesShareOneOriginInTheFirstLayoutAndStepInTheSecond) {
    KlubLine1 = "1250";
    KlubLine2 = "ПРОХ"_cp;
    KlubEntryState = 0;
    KlubTrackNumber = 1;
    KlubTrackFlag = 1;
    NextSignalDistance = 1250;
    NextTargetKind = "ПРОХ"_cp;
    NextSignalName = "Ч2"_cp;
    DrawFirst();
    auto texts = WrittenTexts();
    const Written* line1 = FindText(texts, "1250");
    ASSERT_NE(line1, nullptr);
    EXPECT_NEAR(line1->Z, 0.143, 1e-6);
    // The first layout writes each line from one origin, padding it with leading spaces to reach
    // its column.
    EXPECT_NE(FindText(texts, std::string(11, ' ') + "ПРОХ"_cp), nullptr);
    EXPECT_NE(FindText(texts, std::string(52, ' ') + "Ч2"_cp), nullptr);

    ClearFakeCalls();
    DrawSecond();
    texts = WrittenTexts();
    const Written* second = FindText(texts, "ПРОХ"_cp);
    ASSERT_NE(second, nullptr);
    // The second layout writes lines without padding, moving the origin instead; 3.1 and 10.1 are
    // in units scaled by the text's scale of 0.01.
    EXPECT_NEAR(second->X, 3.1, 1e-6) << "moved in scaled units";
    const Written* input = FindText(texts, "Ч2"_cp);
    ASSERT_NE(input, nullptr);
    EXPECT_NEAR(input->X, 10.1, 1e-6);
    EXPECT_NEAR(FindText(texts, "1250")->Scale, 0.01, 1e-6);
}

TEST_F(KlubDisplayTest, SecondLayoutPlacesItsItemsAndTurnsByPitch) {
    Acceleration = -0.3;
    DrawSecond(1, 1, 255);
    // A copy, so the indices below refer to this draw's calls.
    auto calls = Fake.Calls;
    // The device frame: place, pitch, heading.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[1].Name, "BeginObj3D");
    EXPECT_EQ(calls[2].Name, "Position3D");
    EXPECT_EQ(calls[3].Name, "RotateX");
    // The pitch passed to DrawKlubDisplayV2 is used unchanged.
    EXPECT_EQ(calls[3].Args[0], -20.0);
    EXPECT_EQ(calls[4].Name, "RotateZ");

    auto texts = WrittenTexts();
    const Written* speed = FindText(texts, "057");
    ASSERT_NE(speed, nullptr);
    EXPECT_NEAR(speed->Z, 0.151, 1e-6);
    // The marker byte 255 is the backward direction: one step down.
    bool markerDot = false;
    for (const Written& w : texts)
        markerDot |= w.Text == "." && std::fabs(w.Z - (0.105 - 0.003 + 0.86 * 0.035)) < 1e-6 &&
                     std::fabs(w.X - (-0.014 - 0.19 * 0.035)) < 1e-6;
    EXPECT_TRUE(markerDot);
    // Braking moves the acceleration nearer.
    const Written* acceleration = FindText(texts, "-0.3");
    ASSERT_NE(acceleration, nullptr);
    // The braking value sits at 0.021.
    EXPECT_NEAR(acceleration->X, 0.021, 1e-6);
    EXPECT_EQ(DrawnModels(), (std::vector<double>{8013, 8039}));
}
