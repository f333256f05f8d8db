// The KLUB keypad driven by scripted clicks: each click presses a button the
// way the frame's 2D pass does and releases the mouse before the keypad's
// pass, so the button acts on release.
#include "dynamics/klub.h"

#include <gtest/gtest.h>

#include <string>

#include "dynamics/safety_alsn.h"
#include "dynamics/safety_speed_control.h"
#include "platform/cp1251.h"
#include "program/reset.h"
#include "route/signals.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

// Each test starts from a reset state with the fake engine in place. One overlay button is
// registered per keypad place, so the helpers can index OverlayButtons by the keypad's button
// numbers.
class KlubKeypadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        for (const KlubButtonPlace& place : KlubKeypadButtons)
            AddOverlayButton(1, place.X, place.Y, place.Width, place.Height);
        // The shunting test writes Wheelsets[1].WheelSpeedKmh, so one wheelset has to be
        // registered.
        AddWheelset(0, 0, 0, 0, 0, 0, 0, 1, "", 1.0);
        // The timed-message test shows messages being cleared at those marks, so starting on one
        // could wipe a message before it is checked.
        Second = 5;  // clear of the ten-second marks
        // White is one of the lamps on which shunting is allowed, so the default state lets a
        // shunting click take effect.
        LocoSignalLamp = LampWhite;
    }
    // The keypad and ALSN values are process globals, so they are cleared again here and do not
    // leak into later suites.
    void TearDown() override { ResetAllState(); }

    // One click: pressed, released, one keypad pass.
    static void Click(int button) {
        // The fake mouse is up before the pass, so the pass sees a press that is already released
        // and acts on it, clearing Pressed as ButtonsActOnReleaseOnly checks.
        OverlayButtons[static_cast<std::size_t>(button)].Pressed = 1;
        Fake.LeftButton = false;
        HandleKlubKeypad();
    }
    // Each character is mapped to KlubButtonDigit0 plus its offset from '0', so only the digits 0
    // to 9 name keypad buttons.
    static void Type(const std::string& digits) {
        for (char d : digits) Click(KlubButtonDigit0 + (d - '0'));
    }
    // With an empty string this is a bare Enter, which the length test uses to skip the prompts
    // before the wagon count.
    static void Enter(const std::string& digits) {
        Type(digits);
        Click(KlubButtonEnter);
    }
    // A pass with no click lets the keypad redraw its lines; a prompt is checked only after such a
    // pass.
    static void Pass() { HandleKlubKeypad(); }
};

}  // namespace

// The sequence runs through states 10 to 14, one per prompt. The typed digits build up in
// KlubInput until Enter clears them, and the fifth Enter returns the keypad to idle. The 12 wagons
// give a length of 12 × 24 = 288.
TEST_F(KlubKeypadTest, DriverDataWalksItsPromptsAndStoresTheTrainLength) {
    Click(KlubButtonDriverData);
    struct Step {
        const char* typed;
        int stateBefore;
        const char* prompt;
    } steps[] = {
        {"1234", 10, "номер машиниста"}, {"2001", 11, "номер поезда"}, {"48", 12, "количество осей"},
        {"12", 13, "количество вагонов"}, {"800", 14, "масса поезда"},
    };
    for (const Step& s : steps) {
        Pass();
        EXPECT_EQ(KlubEntryState, s.stateBefore) << s.prompt;
        EXPECT_EQ(KlubLine2, Utf8ToCp1251(s.prompt)) << s.prompt;
        Type(s.typed);
        EXPECT_EQ(KlubInput, s.typed) << s.prompt;
        Click(KlubButtonEnter);
        EXPECT_TRUE(KlubInput.empty()) << s.prompt;
    }
    EXPECT_EQ(KlubEntryState, 0);
    EXPECT_TRUE(KlubLine2.empty());
    EXPECT_EQ(KlubTrainLength, 12 * 24);
    // Only the wagon count is kept.
    EXPECT_EQ(KlubTrackNumber, 0);
}

// The length is 24 per wagon (60 × 24 = 1440) and is held to the int16 range: 1365 × 24 = 32760
// fits, 1366 × 24 = 32784 stops at 32767, and 99999 is also held rather than wrapped.
TEST_F(KlubKeypadTest, TrainLengthIsHeldWithinItsField) {
    struct Case {
        const char* name;
        const char* wagons;
        int16_t length;
    } cases[] = {
        {"a long train", "60", 1440},
        {"the longest that fits", "1365", 32760},
        {"one more wagon stops at the limit", "1366", 32767},
        {"five digits would wrap to a negative length", "99999", 32767},
        {"empty input", "", 0},
    };
    // Three empty entries skip the driver, train and axle prompts, so the fourth entry is taken as
    // the wagon count. Each case starts a new sequence, so the pending mass prompt never gets an
    // answer.
    for (const Case& c : cases) {
        Click(KlubButtonDriverData);
        Enter("");
        Enter("");
        Enter("");
        Enter(c.wagons);
        EXPECT_EQ(KlubTrainLength, c.length) << c.name;
        EXPECT_GE(KlubTrainLength, 0) << c.name << ": the tail point never moves ahead of the train";
    }
}

// Track data asks for the track number and then the flag, and both are held to 255. A wrap to
// track 1 would have turned the map on.
TEST_F(KlubKeypadTest, LargeEntriesAreHeldWithinTheirFieldsRatherThanWrap) {
    // Track 257 would wrap to track 1 and turn the route map on.
    Click(KlubButtonTrackData);
    Enter("257");
    Enter("1");
    EXPECT_EQ(KlubTrackNumber, 255);
    EXPECT_EQ(KlubMapActive, 0);
    // A flag of 257 would wrap to 1.
    Click(KlubButtonTrackData);
    Enter("1");
    Enter("257");
    EXPECT_EQ(KlubTrackFlag, 255);
    EXPECT_EQ(KlubMapActive, 0);
    // A speed on white of 99999 would wrap to a negative one.
    Click(KlubButtonCommand);
    Enter("809");
    Enter("99999");
    EXPECT_EQ(KlubWhiteSpeed, 32767);
}

// The next-signal globals are set first because the idle display reads them once the map is on.
TEST_F(KlubKeypadTest, TrackDataSwitchesTheRouteMapAndTheIdleDisplayShowsTheSignalAhead) {
    NextSignalDistance = 1250;
    NextTargetKind = "ПРОХ"_cp;
    NextSignalName = "Ч2";
    Click(KlubButtonTrackData);
    Pass();
    EXPECT_EQ(KlubLine2, "номер пути"_cp);
    Enter("1");
    Pass();
    // The track sequence uses states 20 and 21, as InputKeepsFiveDigitsAndClears also shows for
    // state 20.
    EXPECT_EQ(KlubEntryState, 21);
    EXPECT_EQ(KlubLine2, "признак прав."_cp);
    Enter("1");
    EXPECT_EQ(KlubEntryState, 0);
    EXPECT_EQ(KlubMapActive, 1);
    Pass();
    EXPECT_EQ(KlubLine1, "1250");
    EXPECT_EQ(KlubLine2, "ПРОХ"_cp);
    EXPECT_EQ(KlubInput, "Ч2");

    // Track 0 ends the sequence at once and forgets the flag.
    Click(KlubButtonTrackData);
    // Track 0 skips the flag prompt, and the flag is reset to 255 rather than kept.
    Enter("0");
    EXPECT_EQ(KlubEntryState, 0);
    EXPECT_EQ(KlubTrackNumber, 0);
    EXPECT_EQ(KlubTrackFlag, 255);
    EXPECT_EQ(KlubMapActive, 0);

    // A wrong flag keeps the map off.
    Click(KlubButtonTrackData);
    // Track 2 with flag 0 is accepted and stored, but the map stays off; only track 1 with flag 1
    // turned it on above.
    Enter("2");
    Enter("0");
    EXPECT_EQ(KlubTrackFlag, 0);
    EXPECT_EQ(KlubMapActive, 0);
}

// Each command gives a message or leaves the old one, and returns to idle. The time is shown as
// hour:minute:second without padding, so 9, 5 and 7 give "9:5:7". Commands 80/81 set
// KlubPressureShown to 0/1, and 122/123 set KlubPressureSi to 1/0.
TEST_F(KlubKeypadTest, CommandsSetTheirValuesAndMessages) {
    Hour = 9;
    Minute = 5;
    Second = 7;
    struct Case {
        const char* command;
        const char* message;  // nullptr: left as it was
    } cases[] = {
        {"45", "Кабина 1"},   {"46", "Рестарт 1"},         {"80", "Давление ТМ"},     {"81", "Давление ТЦ"},
        {"122", "давление в Паск"}, {"123", "давление в КгС/см"}, {"4", "9:5:7"}, {"77", nullptr},
    };
    for (const Case& c : cases) {
        // Presetting the message shows that command 77 leaves it untouched.
        KlubMessage = "before";
        Click(KlubButtonCommand);
        Pass();
        EXPECT_EQ(KlubLine2, "введите команду"_cp) << c.command;
        Enter(c.command);
        EXPECT_EQ(KlubEntryState, 0) << c.command;
        EXPECT_EQ(KlubMessage, c.message ? Utf8ToCp1251(c.message) : "before") << c.command;
        if (c.message) {
            EXPECT_EQ(KlubLine2, KlubMessage) << c.command << ": idle shows the message";
        }
        const std::string command = c.command;
        if (command == "80" || command == "81") {
            EXPECT_EQ(KlubPressureShown, command == "81" ? 1 : 0);
        }
        if (command == "122" || command == "123") {
            EXPECT_EQ(KlubPressureSi, command == "122" ? 1 : 0);
        }
    }
}

// Command 799 turns on no-code mode. On the next pass the track code is dropped, white is allowed
// and the speed prompt (state 31) opens. After that every command ends at the prompt until 800
// turns the mode off and puts the white speed back to 40.
TEST_F(KlubKeypadTest, NoCodeModeAsksForTheSpeedOnWhiteUntilCommand800) {
    AlsnTrackCode = AlsnGreen;
    Click(KlubButtonCommand);
    Enter("799");
    EXPECT_EQ(KlubNoCodeMode, 1);
    Pass();
    EXPECT_EQ(KlubEntryState, 31);
    EXPECT_EQ(KlubLine2, "Скорость на белый"_cp);
    EXPECT_EQ(AlsnTrackCode, AlsnNoCode) << "the track code is dropped";
    EXPECT_EQ(AlsnWhiteAllowed, 1);
    Enter("25");
    EXPECT_EQ(KlubWhiteSpeed, 25);
    EXPECT_EQ(KlubEntryState, 0);

    // Every command is now followed by the prompt.
    Click(KlubButtonCommand);
    Enter("45");
    EXPECT_EQ(KlubEntryState, 31);
    Enter("30");
    EXPECT_EQ(KlubWhiteSpeed, 30);

    Click(KlubButtonCommand);
    Enter("800");
    EXPECT_EQ(KlubEntryState, 0) << "no prompt once both modes are off";
    EXPECT_EQ(KlubNoCodeMode, 0);
    EXPECT_EQ(KlubWhiteSpeed, 40);

    // 809 asks for the prompt without dropping the code.
    Click(KlubButtonCommand);
    // Command 809 opens the same prompt, but here the track code survives the pass.
    Enter("809");
    EXPECT_EQ(KlubEntryState, 31);
    AlsnTrackCode = AlsnYellow;
    Pass();
    EXPECT_EQ(AlsnTrackCode, AlsnYellow);
}

// The time message stays at the ten-second mark while the train stands. Once it is moving at 3
// km/h, the next mark (20) clears it. An ordinary message lasts only to the next mark: set at 21,
// gone at 30.
TEST_F(KlubKeypadTest, TheTimeStaysUntilTheTrainMoves) {
    Click(KlubButtonCommand);
    Enter("4");
    const std::string time = KlubMessage;
    Second = 10;
    Pass();
    EXPECT_EQ(KlubMessage, time) << "kept at the ten-second mark while standing";
    TrainSpeedAbsKmh = 3.0;
    Pass();
    Second = 20;
    Pass();
    EXPECT_TRUE(KlubMessage.empty()) << "cleared at the next mark once moving";

    Click(KlubButtonCommand);
    Enter("45");
    Second = 21;
    Pass();
    EXPECT_FALSE(KlubMessage.empty());
    Second = 30;
    Pass();
    EXPECT_TRUE(KlubMessage.empty()) << "a message lasts to the next ten-second mark";
}

// Brightness steps by 64 through 63, 127, 191 and 255, then back to 63. Command 2 only queues a
// brightness click, so the change lands on the pass after the Enter. The frequency cycles 25, 50,
// 75, 25.
TEST_F(KlubKeypadTest, BrightnessAndFrequencyStepAround) {
    int16_t brightness[5];
    for (int16_t& b : brightness) {
        Click(KlubButtonBrightness);
        b = KlubBrightness;
    }
    EXPECT_EQ(std::vector<int16_t>(brightness, brightness + 5), (std::vector<int16_t>{63, 127, 191, 255, 63}));

    // Command 2 clicks the brightness button for the next pass.
    Click(KlubButtonCommand);
    Enter("2");
    EXPECT_EQ(KlubBrightness, 63);
    Pass();
    EXPECT_EQ(KlubBrightness, 127);

    AlsnFrequency = 25;
    uint8_t frequencies[3];
    for (uint8_t& f : frequencies) {
        Click(KlubButtonFrequency);
        f = AlsnFrequency;
    }
    EXPECT_EQ(std::vector<uint8_t>(frequencies, frequencies + 3), (std::vector<uint8_t>{50, 75, 25}));
}

TEST_F(KlubKeypadTest, ButtonsActOnReleaseOnly) {
    // While the mouse is held, the pressed button does nothing; brightness stays at its reset
    // value of 255.
    OverlayButtons[KlubButtonBrightness].Pressed = 1;
    Fake.LeftButton = true;
    Pass();
    EXPECT_EQ(KlubBrightness, 255) << "still held";
    Fake.LeftButton = false;
    Pass();
    EXPECT_EQ(KlubBrightness, 63);
    EXPECT_EQ(OverlayButtons[KlubButtonBrightness].Pressed, 0);
    Pass();
    EXPECT_EQ(KlubBrightness, 63) << "one click, one step";
}

// Shunting is entered only at standstill (0.5 km/h counts, 5 and −2 do not) on white or green. A
// refused click is still used up. Once shunting is on, a pass drops the track code. A second click
// leaves it, and any preset other than 0 also goes to 0.
TEST_F(KlubKeypadTest, ShuntingModeOnlyAtStandstillOnAPermissiveLamp) {
    struct Case {
        const char* name;
        float wheelSpeed;
        int16_t lamp;
        uint8_t after;
    } cases[] = {
        {"standing on white", 0.5f, LampWhite, 1},
        {"moving", 5.0f, LampWhite, 0},
        {"backing", -2.0f, LampWhite, 0},
        {"red", 0.0f, LampRed, 0},
        {"red-yellow", 0.0f, LampRedYellow, 0},
        {"green", 0.0f, LampGreen, 1},
    };
    for (const Case& c : cases) {
        KlubShuntingMode = 0;
        Wheelsets[1].WheelSpeedKmh = c.wheelSpeed;
        LocoSignalLamp = c.lamp;
        Click(KlubButtonShunting);
        EXPECT_EQ(KlubShuntingMode, c.after) << c.name;
        EXPECT_EQ(OverlayButtons[KlubButtonShunting].Pressed, 0) << c.name << ": the click is used up";
    }
    Wheelsets[1].WheelSpeedKmh = 0;
    LocoSignalLamp = LampWhite;
    KlubShuntingMode = 1;
    AlsnTrackCode = AlsnGreen;
    Pass();
    EXPECT_EQ(AlsnTrackCode, AlsnNoCode) << "shunting drops the track code";
    Click(KlubButtonShunting);
    EXPECT_EQ(KlubShuntingMode, 0);
    // A mode preset beyond 1 (the expert start draws 0 to 4) wraps to 0.
    KlubShuntingMode = 3;
    Click(KlubButtonShunting);
    EXPECT_EQ(KlubShuntingMode, 0);
}

// The white button stays pressed and waits until both vigilance buttons are down. It then acts
// even with the mouse held. On red-yellow a permitted 25 km/h keeps the white allowance, and 15
// withdraws it.
TEST_F(KlubKeypadTest, MovementOnWhiteNeedsBothVigilanceButtons) {
    LocoSignalLamp = LampRed;
    AlsnWhiteAllowed = 0;
    OverlayButtons[KlubButtonWhite].Pressed = 1;
    Fake.LeftButton = true;
    Pass();
    EXPECT_EQ(AlsnWhiteAllowed, 0);
    EXPECT_EQ(OverlayButtons[KlubButtonWhite].Pressed, 1) << "waits for the vigilance buttons";
    VigilanceButton1 = 1;
    VigilanceButton2 = 1;
    Pass();
    EXPECT_EQ(AlsnWhiteAllowed, 1) << "acts with the mouse still down";
    EXPECT_EQ(OverlayButtons[KlubButtonWhite].Pressed, 0);

    // Withdrawn on red-yellow at standstill under 20 km/h permitted.
    LocoSignalLamp = LampRedYellow;
    PermittedSpeed = 25;
    OverlayButtons[KlubButtonWhite].Pressed = 1;
    Pass();
    EXPECT_EQ(AlsnWhiteAllowed, 1);
    PermittedSpeed = 15;
    Pass();
    EXPECT_EQ(AlsnWhiteAllowed, 0);
}

// Idle ignores digits. Input is cut at five digits ("123456" keeps "12345"). Clear empties it, and
// starting a new sequence empties it too.
TEST_F(KlubKeypadTest, InputKeepsFiveDigitsAndClears) {
    Type("7");
    EXPECT_TRUE(KlubInput.empty()) << "idle takes no digits";
    Click(KlubButtonCommand);
    Type("123456");
    EXPECT_EQ(KlubInput, "12345");
    Click(KlubButtonClear);
    EXPECT_TRUE(KlubInput.empty());
    Type("9");
    Click(KlubButtonTrackData);
    EXPECT_TRUE(KlubInput.empty()) << "a new sequence starts empty";
    EXPECT_EQ(KlubEntryState, 20);
}

// From idle each Enter steps the state by one through nine states that show no prompt. The tenth
// reaches state 10, the driver prompt of the driver-data sequence.
TEST_F(KlubKeypadTest, EnterFromIdlePassesThroughSilentStates) {
    for (int k = 1; k <= 9; ++k) {
        Click(KlubButtonEnter);
        EXPECT_EQ(KlubEntryState, k);
        Pass();
        EXPECT_TRUE(KlubLine2.empty()) << k;
    }
    Click(KlubButtonEnter);
    Pass();
    EXPECT_EQ(KlubEntryState, 10);
    EXPECT_EQ(KlubLine2, "номер машиниста"_cp);
}
