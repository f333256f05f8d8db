// The 2ES5K's exchange with the receiver program: the "k2" reply's fields
// into handles, controls, the reverser, the controller and the setpoint,
// the controls held to their positions; short and malformed replies; the "wq="
// answer; the controller's decay while the receiver sends nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "links/receiver.h"
#include "state/input_state.h"
#include "state/variables.h"
#include "tests/vehicles/es5k/es5k_fixture.h"
#include "vehicles/es5k/logic.h"

namespace {

// Fixture whose Reply sets the reply text and its two-character kind, then runs one exchange, as
// the receiver's turn would. With builds a k2 reply of underscore-separated fields.
class Es5kReceiver : public Es5kTest {
protected:
    static void Reply(const std::string& text) {
        ReceiverReply = text;
        // The kind is the first two characters: "k2" for a k2 reply, "d9" for the other kind
        // tested below.
        ReceiverReplyKind = text.substr(0, 2);
        es5k_ExchangeWithReceiver();
    }
    // A reply with every field 0 but those given (1-based).
    static std::string With(std::initializer_list<std::pair<int, std::string>> fields, int count = 32) {
        // Thirty-two values are always made, so a count below 32 cuts the reply short. With the
        // count at 20, a value set for field 21 is never sent.
        std::vector<std::string> values(32, "0");
        for (const auto& [n, v] : fields) values[static_cast<std::size_t>(n - 1)] = v;
        std::string text = "k2=";
        // No underscore goes before the first value. For example, {{6, "1"}} gives
        // k2=0_0_0_0_0_1_0 and so on.
        for (int i = 0; i < count; ++i) text += (i ? "_" : "") + values[static_cast<std::size_t>(i)];
        return text;
    }
};

constexpr int32_t KeyedControls[] = {1505,   192021, 192015, 195812, 195912, 192912, 19201, 19203, 19205, 19207,
                                     19208,  192012, 192014, 192017, 192019, 192312, 193112, 195412, 195612,
                                     31112,  32112};

TEST_F(Es5kReceiver, AFullReplySetsEveryTarget) {
    // Field 2 is read in tenths, so 25 gives 2.5. Field 6 set to 2 reads as backward (-1). A limit
    // of 600 puts the controller at 16, as 750 puts it at 20 below. Field 5 at 1 presses vigilance
    // button 1.
    Reply("k2=3_25_1_0_1_2_1_0_0_0_0_1_0_1_0_1_1_1_1_0_600_0_1_1_1_1_1_0_0_80_0_0");
    EXPECT_EQ(TrainBrakeHandle, 3);
    EXPECT_FLOAT_EQ(LocoBrakeHandle, 2.5f);
    const std::set<int32_t> on = {1505, 192021, 19201, 19205, 19208, 192012, 192014, 192017, 193112, 195412, 195612,
                                  31112, 32112};
    for (int32_t id : KeyedControls) EXPECT_EQ(Control(id).Position, on.count(id) ? 1 : 0) << id;
    EXPECT_EQ(VigilanceButton1, 1);
    EXPECT_EQ(VigilanceButton2, 0);
    EXPECT_EQ(Es5kReverser, -1);
    EXPECT_FLOAT_EQ(Es5kCurrentLimit, 600.0f);
    EXPECT_FLOAT_EQ(Es5kControllerPosition, 16.0f);
    EXPECT_EQ(Es5kSpeedSetpoint, 80);
}

TEST_F(Es5kReceiver, FieldsByCase) {
    struct Case {
        const char* Name;
        std::string Text;
        float Limit, Position;
        int16_t Reverser;
    };
    // Only reverser 2 is turned into another value (-1). 70000 keeps its low 16 bits: 70000 -
    // 65536 = 4464. A field is read up to its first non-digit, so 750x5 reads 750.
    const Case cases[] = {
        {"limit 1 draws the controller at 4", With({{21, "1"}}), 1.0f, 4.0f, 0},
        {"limit -1 at -4", With({{21, "-1"}}), -1.0f, -4.0f, 0},
        {"reverser 1", With({{6, "1"}}), 0.0f, 0.0f, 1},
        {"reverser 2 reads backward", With({{6, "2"}}), 0.0f, 0.0f, -1},
        {"reverser 7 as it stands", With({{6, "7"}}), 0.0f, 0.0f, 7},
        {"reverser -3 as it stands", With({{6, "-3"}}), 0.0f, 0.0f, -3},
        {"reverser 70000 by its low 16 bits", With({{6, "70000"}}), 0.0f, 0.0f, 4464},
        {"a field 1x reads 1", With({{6, "1x"}, {21, "750x5"}}), 750.0f, 20.0f, 1},
        {"20 fields: the rest read 0", With({{6, "1"}, {21, "600"}}, 20), 0.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        // The reverser is cleared before each reply so that a reply which leaves it alone shows 0.
        Es5kReverser = 0;
        Reply(c.Text);
        EXPECT_FLOAT_EQ(Es5kCurrentLimit, c.Limit) << c.Name;
        EXPECT_FLOAT_EQ(Es5kControllerPosition, c.Position) << c.Name;
        EXPECT_EQ(Es5kReverser, c.Reverser) << c.Name;
    }
}

// The handles take their fields as they stand: a train brake handle off the
// valve's notches, which the valve takes as no position, and a locomotive
// handle beyond its travel. The controls are held to their positions.
TEST_F(Es5kReceiver, HandlesTakeTheirFieldsAsTheyStand) {
    struct Case {
        const char* Name;
        std::string Train, Loco;
        int32_t TrainHandle, Valve;
        float LocoHandle;
    };
    // The train handle value is kept as sent. Only notch 6 maps to a valve position (emergency);
    // the other values give valve position 0. The locomotive field is read in tenths unclamped, so
    // 70 gives 7 and 2.5 gives 0.25.
    const Case cases[] = {
        {"in their ranges", "6", "40", 6, ValveEmergency, 4.0f},
        {"past the notches and the travel", "9", "70", 9, 0, 7.0f},
        {"below them", "-3", "-90", -3, 0, -9.0f},
        {"a large train handle", "123456", "2.5", 123456, 0, 0.25f},
    };
    for (const Case& c : cases) {
        Reply(With({{1, c.Train}, {2, c.Loco}}));
        EXPECT_EQ(TrainBrakeHandle, c.TrainHandle) << c.Name;
        EXPECT_EQ(BrakeValvePositionOfNotch(TrainBrakeHandle), c.Valve) << c.Name;
        EXPECT_FLOAT_EQ(LocoBrakeHandle, c.LocoHandle) << c.Name;
    }
    // Field 3 at 300 is held to the maximum of 1505, which is 1. Field 10 at -5 is held to 0 on
    // push button 195912. Field 7 at 5 is held to 2 on the headlight.
    Reply(With({{3, "300"}, {10, "-5"}, {7, "5"}}));
    EXPECT_EQ(Control(1505).Position, 1) << "a control with maximum 1";
    EXPECT_EQ(Control(195912).Position, 0) << "a push button below 0";
    EXPECT_EQ(Control(192021).Position, 2) << "the headlight's maximum is 2";
    Reply(With({{10, "1"}}));
    EXPECT_EQ(Control(195912).Position, 1) << "a push button takes 1";
}

// Without the equals sign, the fields are counted from the start. So "k2" is field 1 and reads 0,
// 25 stays field 2, and the sixth field sets the reverser to 1.
TEST_F(Es5kReceiver, ReplyWithoutEqualsReadsFromItsFirstCharacter) {
    TrainBrakeHandle = 4;
    Reply("k2_25_1_0_1_1_1");
    EXPECT_EQ(TrainBrakeHandle, 0) << "field 1 begins with the kind";
    EXPECT_FLOAT_EQ(LocoBrakeHandle, 2.5f);
    EXPECT_EQ(Es5kReverser, 1);
}

// No reply is read here. The controller starts at 375: after the first exchange the limit is 375
// and the position 375 / 37.5 = 10. After the second, the position is 10 / 37.5.
TEST_F(Es5kReceiver, ShortOrOtherRepliesAreNotReadButTheControllerDecays) {
    ReceiverOutgoing = "before";
    TrainBrakeHandle = 4;
    Es5kControllerPosition = 375.0f;
    Reply("k2=1_2_3");  // ten characters or fewer
    EXPECT_EQ(TrainBrakeHandle, 4);
    EXPECT_EQ(ReceiverOutgoing, "before");
    EXPECT_FLOAT_EQ(Es5kCurrentLimit, 375.0f);
    EXPECT_FLOAT_EQ(Es5kControllerPosition, 10.0f);
    Reply("d9=1_2_3_4_5_6_7_8_9");
    EXPECT_EQ(TrainBrakeHandle, 4);
    EXPECT_FLOAT_EQ(Es5kControllerPosition, 10.0f / 37.5f);
}

TEST_F(Es5kReceiver, AnswerCarriesTheThirtyNineValues) {
    // Lamps 812101 and 812201 dark; section-1 wheelset 1 at 512 A and -4 A.
    Wheelsets[1].ArmatureCurrent = 512.0f;
    Wheelsets[1].FieldCurrent = -4.0f;
    Wheelsets[1].WheelSpeedKmh = -60.4f;
    Es5kLineVoltage = 25.2;
    Hour = 9;
    Minute = 5;
    VigilanceAlarm = 0;
    LocoSignalLamp = 5;
    SetSupply(15271, 1);
    SetSupply(151101, 1);
    Air(2).Pressure = 5.0f;
    Air(1).Pressure = 5.0f;
    Air(8).Pressure = 9.0f;
    Air(91).Pressure = 0.0f;
    SetSupply(31106, 1);
    LocoSections[1].FieldStep = 2.0f;
    Es5kAutoRegulation = 1;
    Bogies[1].Direction = 1;
    Bogies[1].ElectricBrake = 0;
    Bogies[1].SupplyVoltage = 1234.0f;
    Es5kMsudPage = 1;
    // In the expected answer, value 6 is the speed: wheel speed -60.4 shows as 60. Line voltage
    // 25.2 shows as 25. The clock is the hour followed by the minute in two digits (905). The four
    // pressures have two decimals.
    Reply(With({}));
    // The reply itself set nothing the answer reads.
    EXPECT_EQ(ReceiverOutgoing,
              "wq=0_0_512_-4_25_60_905_0_5_1_1_5.00_5.00_9.00_0.00_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_1_0_0_2_1_1_1_1234_1");
    // Not composed while a circuit step runs.
    CircuitsIdle = 0;
    Hour = 15;
    Reply(With({}));
    CircuitsIdle = 1;
    EXPECT_NE(ReceiverOutgoing.find("_905_"), std::string::npos);
}

TEST_F(Es5kReceiver, ClockOfTheAnswer) {
    struct Case {
        int32_t Hour, Minute;
        const char* Text;
    };
    // The hour is not padded but the minute always has two digits, so 0:05 gives "005".
    // Thirty-eight underscores separate 39 values.
    const Case cases[] = {{15, 7, "_1507_"}, {9, 30, "_930_"}, {0, 5, "_005_"}};
    for (const Case& c : cases) {
        Hour = c.Hour;
        Minute = c.Minute;
        const std::string answer = es5k::ReceiverAnswer();
        EXPECT_NE(answer.find(c.Text), std::string::npos) << answer;
        EXPECT_EQ(std::count(answer.begin(), answer.end(), '_'), 38) << answer;
    }
}

// The receiver's turn comes last in the input, only while it is there: its
// reply overrides a key of the same tick.
TEST_F(Es5kReceiver, InputHandsOverWhileTheReceiverIsPresent) {
    // S is held while the receiver is present. The reply's reverser, limit and setpoint still win
    // over the key.
    ReceiverReply = With({{6, "1"}, {21, "600"}, {30, "80"}});
    ReceiverReplyKind = "k2";
    HoldKeys({keys::S});
    ReceiverPresent = 1;
    es5k_HandleInput();
    EXPECT_EQ(Es5kReverser, 1);
    EXPECT_FLOAT_EQ(Es5kCurrentLimit, 600.0f);
    EXPECT_EQ(Es5kSpeedSetpoint, 80);
    // On the second call, with the receiver gone and the reply emptied, the held S alone acts.
    ReceiverPresent = 0;
    ReceiverReply.clear();
    KeyRepeatDelay = 0;
    es5k_HandleInput();
    EXPECT_EQ(Es5kReverser, 0);
    EXPECT_FLOAT_EQ(Es5kCurrentLimit, 450.0f) << "controller 16: (16 - 4) x 37.5 from the key step";
}

}  // namespace
