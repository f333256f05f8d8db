// The VL80t's side of the receiver program's exchange. A "d9" reply of at
// least 50 characters carries one digit at each odd offset from 3 to 49: the
// buttons, handles, switches and bogie direction are taken when the reply is
// accepted, the contacts, main switch and tap changer from the next call on;
// the "wq=" answer carries the lamp, vigilance, speed, gauges and seven
// lamp elements.
#include <algorithm>
#include <cstdio>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "links/receiver.h"
#include "platform/rounding.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t {
namespace {

constexpr std::size_t AcceptedLength = 50;
constexpr std::size_t ReplyLongerThan = 10;
constexpr int32_t PantographContact1 = 11;
constexpr int32_t MainSwitches[] = {41, 42};
// The tap changer moves a little slower up than down under the receiver.
constexpr float ReceiverTapUp = 0.0375f;
constexpr float ReceiverTapDown = 0.04f;

// Closed on every call, whatever the reply says.
constexpr int32_t AlwaysClosedSilent[] = {125134, 119134, 125234, 119234};
constexpr int32_t PhaseSplitters[] = {231801, 231802};

// The fan contactor groups (offsets 29 to 35) and the traction groups
// (offsets 37 to 43), in the order the reply names them.
struct Group4 {
    std::size_t Offset;
    int32_t Ids[4];
};
constexpr Group4 FanGroups[] = {
    {29, {127134, 127156, 127234, 127256}},
    {31, {128134, 128156, 128234, 128256}},
    {33, {129156, 129178, 129256, 129278}},
    {35, {130156, 130178, 130256, 130278}},
};
struct Group6 {
    std::size_t Offset;
    int32_t Ids[6];
};
constexpr Group6 TractionGroups[] = {
    {37, {51178, 490112, 490212, 490156, 490256, 51278}},
    {39, {52178, 490134, 490234, 490178, 490278, 52278}},
    {41, {53178, 500112, 500212, 500156, 500256, 53278}},
    {43, {54178, 500134, 500234, 500178, 500278, 54278}},
};
// Lamp elements whose return marks end the answer.
constexpr int32_t AnswerLamps[] = {30101, 30201, 30601, 311001, 30901, 313001, 31901};

// A field: the character at that offset as a decimal digit, anything else 0.
int Digit(const std::string& text, std::size_t offset) {
    if (offset >= text.size()) return 0;
    const char c = text[offset];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

void StoreClosed(int32_t id, uint8_t closed, bool silence = false) {
    if (CircuitElement* element = FindCircuitElement(id)) {
        element->Closed = closed;
        if (silence) element->ClickLevel = 0;
    }
}
uint8_t ClosedByte(int32_t id) { return CircuitElementById(id).Closed; }

void ApplyAccepted(const std::string& text) {
    WhistleOn = static_cast<uint8_t>(Digit(text, 11));
    HornOn = static_cast<uint8_t>(Digit(text, 13));
    const int hold = Digit(text, 19), direction = Digit(text, 23), run = Digit(text, 25);
    StoreClosed(PantographContact1, static_cast<uint8_t>(Digit(text, 21)));
    for (int32_t id : AlwaysClosedSilent) StoreClosed(id, 1, true);
    for (int32_t id : PhaseSplitters) StoreClosed(id, 1);

    StoreClosed(124134, static_cast<uint8_t>(Digit(text, 27)), true);
    StoreClosed(124156, ClosedByte(124134), true);
    for (const Group4& g : FanGroups) {
        StoreClosed(g.Ids[0], static_cast<uint8_t>(Digit(text, g.Offset)), true);
        StoreClosed(g.Ids[1], ClosedByte(g.Ids[0]));
        StoreClosed(g.Ids[2], ClosedByte(g.Ids[0]), true);
        StoreClosed(g.Ids[3], ClosedByte(g.Ids[2]));
    }
    for (const Group6& g : TractionGroups) {
        StoreClosed(g.Ids[0], static_cast<uint8_t>(Digit(text, g.Offset)), true);
        for (int k = 1; k <= 4; ++k) StoreClosed(g.Ids[k], ClosedByte(g.Ids[0]));
        StoreClosed(g.Ids[5], ClosedByte(g.Ids[0]), true);
    }

    // The hold wins over the on command.
    if (Digit(text, 45) == 1) Vl80tReceiverMainSwitch = 1;
    if (hold == 0) Vl80tReceiverMainSwitch = 0;
    for (int32_t id : MainSwitches) StoreClosed(id, static_cast<uint8_t>(Vl80tReceiverMainSwitch));

    LocoSection* first = Section(1);
    if (!first) return;
    if (run == 1) {
        if (direction == 1 && first->TapPosition < TapTop) first->TapPosition += ReceiverTapUp;
        if (direction != 1 && first->TapPosition > 0.0f) first->TapPosition -= ReceiverTapDown;
        // The tests come before the step, which could carry the tap a little
        // past either end, where the traction notch would fall to 0.
        first->TapPosition = std::clamp(first->TapPosition, 0.0f, TapTop);
    }
    if (LocoSection* second = Section(2)) second->TapPosition = first->TapPosition;
}

// The ring of the last 61 brake-handle digits, averaged over 60 so that a
// steady digit gives itself. A handle past the valve's notches (7 to 9) is
// taken by the valve as no position.
void SampleTrainBrakeHandle(int digit) {
    Vl80tBrakeHandleSamples[Vl80tBrakeHandleSampleIndex] = digit;
    Vl80tBrakeHandleSampleIndex = (Vl80tBrakeHandleSampleIndex + 1) % BrakeHandleSampleCount;
    int32_t sum = 0;
    for (int32_t sample : Vl80tBrakeHandleSamples) sum += sample;
    TrainBrakeHandle = RoundInt(sum / 60.0);
}

void AcceptReply() {
    ReceiverAcceptedText = ReceiverReply;
    const std::string& text = ReceiverAcceptedText;
    if (CabSwitch* cock = FindCabSwitch(BrakeValveCockId)) cock->State = 1;
    VigilanceButton2 = Digit(text, 3);
    LocoBrakeHandle = static_cast<float>(Digit(text, 5));
    SetPosition(ThreePositionSwitch, static_cast<int8_t>(Digit(text, 7)));
    const int direction = Digit(text, 9);
    SetBogieDirections(static_cast<int8_t>(direction == 0 ? -1 : direction));
    if (LocoSection* first = Section(1)) first->Sanding = static_cast<uint8_t>(Digit(text, 15));
    SetPosition(SafetyDeviceSwitch, static_cast<int8_t>(Digit(text, 17)));
    VigilanceButton1 = Digit(text, 47);
    SampleTrainBrakeHandle(Digit(text, 49));
    ReceiverOutgoing = ReceiverAnswer();
}

void Put(std::string& out, long long value) {
    out += '_';
    out += std::to_string(value);
}
void PutTwoDecimals(std::string& out, double value) {
    char text[48];
    std::snprintf(text, sizeof text, "_%.2f", value);
    out += text;
}

}  // namespace

std::string ReceiverAnswer() {
    std::string out = "wq=" + std::to_string(LocoSignalLamp);
    Put(out, VigilanceAlarm);
    Put(out, VigilanceLateAck == 1 ? 1 : 0);
    Put(out, RoundInt(WheelsetOf(1).WheelSpeedKmh));
    for (int32_t gauge : {5, 6, 7, 8}) Put(out, RoundInt(ShownValueOf(gauge)));
    for (int32_t gauge : {1, 2, 3, 4}) PutTwoDecimals(out, ShownValueOf(gauge));
    for (int32_t lamp : AnswerLamps) Put(out, ReturnOf(lamp));
    return out;
}

}  // namespace vl80t

using namespace vl80t;

void vl80t_ExchangeWithReceiver() {
    if (ReceiverAcceptedText.size() >= AcceptedLength && ReceiverReply.size() > ReplyLongerThan &&
        ReceiverReply.compare(0, 2, "d9") == 0)
        ApplyAccepted(ReceiverAcceptedText);
    if (ReceiverReply.size() >= AcceptedLength && ReceiverReplyKind == "d9") AcceptReply();
}
