// The VL80t driven by the receiver program: a "d9" reply is taken by one
// call and applied to the contacts, main switch and tap changer from the
// next; the brake handle averages the last 61 digits; the answer carries
// the lamp, vigilance, speed, gauges and lamp elements. Bad replies change
// nothing; every digit is taken as it stands.
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "tests/vehicles/vl80t/vl80t_fixture.h"

namespace {

using vl80t::ReceiverAcceptedText;

// "d9" and the 24 fields at the odd offsets 3 to 49, each after a "_".
std::string Reply(const std::string& digits) {
    std::string text = "d9";
    for (char digit : digits) {
        text += '_';
        text += digit;
    }
    return text;
}
// The reply of the issue: pantograph, compressor, fans, traction, main
// switch on and held, the tap running up.
const std::string Driving = "d9_0_0_1_1_0_0_0_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_0_0";

class Vl80tReceiver : public Vl80tTest {
protected:
    void SetUp() override {
        Vl80tTest::SetUp();
        LoadReady();
        ReceiverPresent = 1;
    }
    void TearDown() override {
        ReceiverPresent = 0;
        Vl80tTest::TearDown();
    }
    static void Send(const std::string& reply) {
        ReceiverReply = reply;
        ReceiverReplyKind = reply.substr(0, 2);
    }
    static void Call(int times = 1) {
        for (int k = 0; k < times; ++k) vl80t_ExchangeWithReceiver();
    }
};

TEST_F(Vl80tReceiver, TheFirstCallAcceptsTheNextOnesApply) {
    ASSERT_EQ(Driving.size(), 50u);
    FindCabSwitch(BrakeValveCockId)->State = 0;
    for (int32_t id : {11, 124134, 41, 42}) Element(id).Closed = 0;
    Send(Driving);
    Call();
    EXPECT_EQ(ReceiverAcceptedText, Driving);
    EXPECT_EQ(CabSwitchById(BrakeValveCockId).State, 1);
    EXPECT_EQ(Position(22315), 1);
    EXPECT_EQ(Position(1505), 1);
    for (int b = 1; b <= 4; ++b) EXPECT_EQ(Bogies[static_cast<std::size_t>(b)].Direction, 1) << b;
    EXPECT_EQ(ReceiverOutgoing.rfind("wq=", 0), 0u);
    EXPECT_FALSE(Closed(11)) << "contacts only from the next call";
    EXPECT_FLOAT_EQ(Sec(1).TapPosition, 0.0f);

    Call();
    for (int32_t id : {11, 124134, 124156, 127134, 127156, 127234, 127256, 130278, 51178, 490112, 51278, 54178, 500278,
                       54278, 41, 42, 125134, 119234, 231801, 231802})
        EXPECT_TRUE(Closed(id)) << id;
    EXPECT_EQ(Element(124134).ClickLevel, 0);
    EXPECT_FLOAT_EQ(Sec(1).TapPosition, 0.0375f);
    Call(39);
    EXPECT_NEAR(Sec(1).TapPosition, 1.5f, 1e-4) << "1.5 after 40 calls";
    EXPECT_EQ(Sec(2).TapPosition, Sec(1).TapPosition);
}

TEST_F(Vl80tReceiver, ShortAndForeignRepliesChangeNothing) {
    struct Case {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"49 characters", Driving.substr(0, 49)},
        {"kind k2", "k2" + Driving.substr(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReceiverAcceptedText.clear();
        ReceiverOutgoing = "before";
        SetControl(22315, 0);
        Send(c.Text);
        Call(3);
        EXPECT_EQ(ReceiverAcceptedText, "");
        EXPECT_EQ(ReceiverOutgoing, "before");
        EXPECT_EQ(Position(22315), 0);
    }
    // Block 1 stops as soon as the reply is of another kind.
    Send(Driving);
    Call(2);
    const float tap = Sec(1).TapPosition;
    Send("k2" + Driving.substr(2));
    Call(5);
    EXPECT_EQ(Sec(1).TapPosition, tap);
}

TEST_F(Vl80tReceiver, ZerosOpenTheMainSwitchesAndTurnTheBogiesBack) {
    Send(Driving);
    Call(70);
    ASSERT_TRUE(Closed(41));
    Send(Reply(std::string(24, '6')));
    Call(70);
    ASSERT_EQ(TrainBrakeHandle, 6);
    Send("d9" + std::string(48, '0'));
    Call(2);
    EXPECT_FALSE(Closed(41));
    EXPECT_FALSE(Closed(42));
    for (int b = 1; b <= 4; ++b) EXPECT_EQ(Bogies[static_cast<std::size_t>(b)].Direction, -1) << b;
    Call(61);
    EXPECT_EQ(TrainBrakeHandle, 0) << "the handle averages down";
    // The hold wins over the on command.
    Send(Driving);
    Call(2);
    ASSERT_TRUE(Closed(41));
    std::string dropped = Driving;
    dropped[19] = '0';
    Send(dropped);
    Call(2);
    EXPECT_FALSE(Closed(41));
}

TEST_F(Vl80tReceiver, TheBrakeHandleAveragesTheLast61Digits) {
    std::string six = "d9" + std::string(48, '0');
    six[49] = '6';
    Send(six);
    struct Step {
        int Calls;
        int32_t Handle;
    } steps[] = {{5, 0}, {15, 2}, {25, 2}, {54, 5}, {55, 6}, {61, 6}, {200, 6}};
    int done = 0;
    for (const Step& s : steps) {
        Call(s.Calls - done);
        done = s.Calls;
        EXPECT_EQ(TrainBrakeHandle, s.Handle) << "after " << s.Calls << " calls";
    }
}

// A digit held steady is the handle as it stands, past the valve's notches
// too; the valve takes a handle off its notches as no position, which does
// nothing.
TEST_F(Vl80tReceiver, TheBrakeHandleTakesEveryDigitAsItStands) {
    struct Case {
        char Digit;
        int32_t Handle, Valve;
    };
    const Case cases[] = {{'6', 6, ValveEmergency}, {'7', 7, 0}, {'9', 9, 0}, {'0', 0, ValveReleaseAndCharge},
                          {'x', 0, ValveReleaseAndCharge}, {'8', 8, 0}};
    for (const Case& c : cases) {
        std::string reply = "d9" + std::string(48, '0');
        reply[49] = c.Digit;
        Send(reply);
        Call(61);
        EXPECT_EQ(TrainBrakeHandle, c.Handle) << c.Digit;
        EXPECT_EQ(BrakeValvePositionOfNotch(TrainBrakeHandle), c.Valve) << c.Digit;
    }
}

TEST_F(Vl80tReceiver, TheTapStaysWithinItsTravel) {
    Send(Driving);
    Call();
    Sec(1).TapPosition = 37.99f;
    Call(3);
    EXPECT_EQ(Sec(1).TapPosition, 38.0f) << "not 38.0275, where the notch would fall to 0";
    EXPECT_EQ(Sec(2).TapPosition, 38.0f);
    std::string down = Driving;
    down[23] = '0';
    Send(down);
    Call();
    Sec(1).TapPosition = 0.01f;
    Call(3);
    EXPECT_EQ(Sec(1).TapPosition, 0.0f);
}

TEST_F(Vl80tReceiver, TheAnswerCarriesNineteenValues) {
    LocoSignalLamp = 3;
    VigilanceAlarm = 0;
    VigilanceLateAck = 0;
    Wheelsets[1].WheelSpeedKmh = 45.3f;
    const double shown[] = {5.0, 5.0, 8.996, 0.0, 320, 318, 25000, 1191};
    for (int g = 1; g <= 8; ++g) Gauges[static_cast<std::size_t>(g)].ShownValue = shown[g - 1];
    ClearMarks();
    const int32_t lamps[] = {30101, 30201, 30601, 311001, 30901, 313001, 31901};
    const uint8_t marks[] = {1, 0, 0, 1, 0, 0, 1};
    for (int k = 0; k < 7; ++k) Element(lamps[k]).ReturnMark = marks[k];
    EXPECT_EQ(vl80t::ReceiverAnswer(), "wq=3_0_0_45_320_318_25000_1191_5.00_5.00_9.00_0.00_1_0_0_1_0_0_1");
    VigilanceLateAck = 2;
    Wheelsets[1].WheelSpeedKmh = -2.5f;
    Element(30201).ReturnMark = 2;
    EXPECT_EQ(vl80t::ReceiverAnswer(), "wq=3_0_0_-2_320_318_25000_1191_5.00_5.00_9.00_0.00_1_2_0_1_0_0_1")
        << "late acknowledgement only when 1; halves to even";
}

}  // namespace
