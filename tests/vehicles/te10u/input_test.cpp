// The 2TE10U's keys and the receiver's remote-control text.
#include <gtest/gtest.h>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "links/receiver.h"
#include "state/input_state.h"
#include "tests/vehicles/te10u/te10u_fixture.h"

namespace {

using Te10uInput = Te10uTest;

// W sets the reverser forward on section 1's bogie, and bogies 2 to 4 carry the same direction in
// that same tick. A then raises the notch of both sections by one, with section 2 following in the
// same tick. The ten empty ticks between the key presses leave each press to act on its own.
TEST_F(Te10uInput, ControllerAndReverserSection2Follows) {
    InputTick({keys::W});
    EXPECT_EQ(Bogies[1].Direction, 1);
    for (int b = 2; b <= 4; ++b) EXPECT_EQ(Bogies[static_cast<std::size_t>(b)].Direction, 1) << b;
    for (int k = 0; k < 10; ++k) InputTick({});
    InputTick({keys::A});
    EXPECT_EQ(Notch(1), 1.0f);
    EXPECT_EQ(Notch(2), 1.0f);
    // A notch above 0 holds the reverser.
    for (int k = 0; k < 10; ++k) InputTick({});
    InputTick({keys::S});
    EXPECT_EQ(Bogies[1].Direction, 1);
    // Q repeats faster than A.
    for (int k = 0; k < 20; ++k) InputTick({keys::Q});
    // Twenty held ticks of Q must carry the notch past 3. The exact notch reached is kept only for
    // the message of the next check.
    EXPECT_GT(Notch(1), 3.0f);
    const float reached = Notch(1);
    // Control+D drops both sections to notch 0 in one tick, from whatever notch Q reached.
    InputTick({keys::Control, keys::D});
    EXPECT_EQ(Notch(1), 0.0f) << "from " << reached;
    EXPECT_EQ(Notch(2), 0.0f);
    // Eighty held ticks of Q would pass 15 if nothing bounded the notch, so reaching exactly 15
    // shows the top limit.
    for (int k = 0; k < 80; ++k) InputTick({keys::Q});
    EXPECT_EQ(Notch(1), 15.0f) << "held at the top";
}

// Shift+H sets the headlight to 0.25, and a plain H turns it off. Sanding lasts only while X is
// held: the next tick without keys clears it, but the EPT supply switched on by Shift+V stays on.
TEST_F(Te10uInput, HeadlightEptAndSand) {
    InputTick({keys::Shift, keys::H});
    EXPECT_DOUBLE_EQ(HeadlightLevel, 0.25);
    InputTick({keys::H});
    EXPECT_DOUBLE_EQ(HeadlightLevel, 0.0);
    InputTick({keys::Shift, keys::V});
    EXPECT_EQ(EptPowerOn, 1);
    InputTick({keys::X});
    EXPECT_EQ(LocoSections[1].Sanding, 1);
    InputTick({});
    EXPECT_EQ(LocoSections[1].Sanding, 0);
    EXPECT_EQ(EptPowerOn, 1);
}

TEST_F(Te10uInput, RemoteTextDrivesTheLocomotive) {
    ReceiverReply = "rc_0_1_1_07_2_0_0_1_0_1_0_1_1_1";
    ASSERT_EQ(ReceiverReply.size(), 31u);
    LocoSignalLamp = 4;
    VigilanceAlarm = 0;
    VigilanceLateAck = 1;
    Wheelsets[1].WheelSpeedKmh = 42.5f;
    te10u_HandleInput();
    EXPECT_EQ(Notch(1), 7.0f);
    EXPECT_EQ(Notch(2), 0.0f) << "section 2 follows at the next call";
    EXPECT_EQ(TrainBrakeHandle, 5);
    EXPECT_EQ(LocoBrakeHandle, 0.0f);
    EXPECT_EQ(Te10uDieselState[1], 1.0f);
    EXPECT_EQ(Te10uDieselState[2], 1.0f);
    for (int b = 1; b <= 4; ++b) EXPECT_EQ(Bogies[static_cast<std::size_t>(b)].Direction, 1);
    EXPECT_EQ(VigilanceButton2, 0);
    EXPECT_EQ(HornOn, 1);
    EXPECT_EQ(WhistleOn, 0);
    EXPECT_DOUBLE_EQ(HeadlightLevel, 0.25);
    EXPECT_EQ(LocoSections[1].Sanding, 1);
    EXPECT_EQ(FindCabControl(te10u::SafetyDevice)->Position, 1);
    EXPECT_EQ(Bogies[1].TractionPermission, 1);
    EXPECT_EQ(ReceiverOutgoing, "wq=4_0_1_42") << "42.5 rounds to even";
    Wheelsets[1].WheelSpeedKmh = 43.5f;
    ReceiverReply = "rc_0_1_1_07_2_0_0_1_0_1_1_1_1_1";
    te10u_HandleInput();
    EXPECT_EQ(Notch(2), 7.0f);
    EXPECT_DOUBLE_EQ(HeadlightLevel, 0.7) << "position 25 after 23";
    EXPECT_EQ(ReceiverOutgoing, "wq=4_0_1_44");
}

// Out-of-range fields are limited rather than rejected: a notch of 99 becomes 15, and a direction
// field that asks for neutral leaves the reverser at -1.
TEST_F(Te10uInput, RemoteTextFieldsAreHeldAndBadTextsIgnored) {
    ReceiverReply = "rc_5_1_0_99_x_1_9_9_9_0_0_9_9_9";
    te10u_HandleInput();
    EXPECT_EQ(Notch(1), 15.0f) << "a notch of 99 held at 15";
    EXPECT_EQ(Bogies[1].Direction, -1) << "no neutral from the text";
    EXPECT_EQ(TrainBrakeHandle, 1);
    EXPECT_EQ(LocoBrakeHandle, 4.0f);
    EXPECT_EQ(Te10uStartCounter[1], 5);
    EXPECT_EQ(VigilanceButton2, 1);
    EXPECT_EQ(FindCabControl(te10u::SafetyDevice)->Position, 1);
    EXPECT_EQ(LocoSections[1].Sanding, 1);

    // The first text lacks its last digit and the second starts "k2_" instead of "rc_". Each such
    // text is dropped whole: the notch stays 0 and ReceiverOutgoing keeps its "untouched" marker.
    for (const char* text : {"rc_0_1_1_07_2_0_0_1_0_1_0_1_1_", "k2_0_1_1_07_2_0_0_1_0_1_0_1_1_1"}) {
        ReceiverOutgoing = "untouched";
        Notch(1) = 0;
        ReceiverReply = text;
        te10u_HandleInput();
        EXPECT_EQ(Notch(1), 0.0f) << text;
        EXPECT_EQ(ReceiverOutgoing, "untouched") << text;
    }
}

}  // namespace
