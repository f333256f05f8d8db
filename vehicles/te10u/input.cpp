// The 2TE10U's own keys, every process tick while the game runs: the
// exhaust smoke of both sections, the switch click, the headlight, the
// reverser, the controller (section 2 follows section 1's notch), EPT and
// sand; and a remote-control text from the receiver, answered with the
// cab's status. The keyed cab controls (fuel pumps, start buttons, whistle,
// horn, cab light, field weakening, traction, safety device) are moved by
// the shell.
#include <cmath>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "links/receiver.h"
#include "render/exhaust_smoke.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

namespace te10u {
namespace {

constexpr int32_t KeyA = 0x41, KeyD = 0x44, KeyE = 0x45, KeyH = 0x48, KeyQ = 0x51, KeyS = 0x53, KeyV = 0x56,
                  KeyW = 0x57, KeyX = 0x58;
constexpr int32_t StepDelay = 10;  // ticks between notch or reverser steps
// Q and E step again once the delay has run down below this.
constexpr int32_t FastRepeatBelow = 7;
constexpr double HeadlightOn = 0.25;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// A handle moved by a key clicks, but only while the 10 Hz circuit step is
// not running, which reads the request.
void Click() {
    if (CircuitsIdle.load() == 1) ControlClickPending = 1;
}

// The reverser turns only with the controller at 0. The delay is taken
// even when the reverser is already at its end.
void Reverser(float n, Bogie& front) {
    if (n != 0.0f || KeyRepeatDelay != 0) return;
    if (Held(KeyW)) {
        KeyRepeatDelay = StepDelay;
        if (front.Direction < 1) {
            ++front.Direction;
            Click();
        }
    }
    if (Held(KeyS)) {
        KeyRepeatDelay = StepDelay;
        if (front.Direction > -1) {
            --front.Direction;
            Click();
        }
    }
}

void Controller(float& n) {
    if ((Held(KeyA) && KeyRepeatDelay == 0) || (Held(KeyQ) && KeyRepeatDelay < FastRepeatBelow)) {
        KeyRepeatDelay = StepDelay;
        if (n < TopNotch) {
            n += 1.0f;
            Click();
        }
    }
    if ((Held(KeyD) && KeyRepeatDelay == 0) || (Held(KeyE) && KeyRepeatDelay < FastRepeatBelow)) {
        KeyRepeatDelay = StepDelay;
        if (n > 0.0f) {
            n -= 1.0f;
            Click();
        }
    }
    // Ctrl+D throws the controller back to zero at once.
    if (Held(VkControl) && Held(KeyD)) {
        if (n != 0.0f) ControlClickPending = 1;
        n = 0.0f;
    }
}

}  // namespace
}  // namespace te10u

using namespace te10u;

namespace te10u {

int RemoteDigit(const std::string& text, std::size_t position) {
    const char c = position <= text.size() ? text[position - 1] : '0';
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

bool ApplyRemoteText(const std::string& text) {
    if (text.size() < RemoteTextLength || text.compare(0, 2, "rc") != 0) return false;
    auto digit = [&text](std::size_t position) { return RemoteDigit(text, position); };
    auto is = [&text](std::size_t position, char c) { return text[position - 1] == c; };
    auto upTo = [](int value, int max) { return value > max ? max : value; };
    // One digit each: the counters never reach the firing count, and a
    // diesel state above 1 would be no state at all.
    for (int s = 1; s <= 2; ++s) {
        Te10uStartCounter[s] = static_cast<int16_t>(digit(4));
        Te10uDieselState[s] = static_cast<float>(upTo(digit(6), 1));
    }
    for (int b = 1; b <= 4; ++b)
        if (Bogie* bogie = RecordAt(Bogies, b)) bogie->Direction = static_cast<int8_t>(is(8, '1') ? 1 : -1);
    if (LocoSection* first = Section(1))
        first->TapPosition = static_cast<float>(upTo(digit(10) * 10 + digit(11), static_cast<int>(TopNotch)));
    TrainBrakeHandle = is(13, '1') ? 3 : is(13, '2') ? 5 : 1;
    LocoBrakeHandle = is(15, '1') ? 4.0f : 0.0f;
    VigilanceButton2 = upTo(digit(17), 1);
    HornOn = static_cast<uint8_t>(upTo(digit(19), 1));
    WhistleOn = static_cast<uint8_t>(upTo(digit(21), 1));
    HeadlightLevel = 0.0;
    if (is(23, '1')) HeadlightLevel = 0.25;
    if (is(25, '1')) HeadlightLevel = 0.7;
    if (LocoSection* first = Section(1)) first->Sanding = static_cast<uint8_t>(upTo(digit(27), 1));
    if (CabControl* safety = FindCabControl(SafetyDevice))
        safety->Position = static_cast<int8_t>(upTo(digit(29), safety->MaxPosition));
    if (Bogie* front = RecordAt(Bogies, 1)) front->TractionPermission = static_cast<uint8_t>(upTo(digit(31), 1));
    return true;
}

std::string StatusAnswer() {
    // Halves to even, as the receiver reads the speed.
    const long speed = std::lrint(static_cast<double>(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh));
    return "wq=" + std::to_string(LocoSignalLamp) + "_" + std::to_string(VigilanceAlarm) + "_" +
           std::to_string(VigilanceLateAck) + "_" + std::to_string(speed);
}

}  // namespace te10u

void te10u_HandleInput() {
    LocoSection* first = Section(1);
    LocoSection* second = Section(2);
    Bogie* front = RecordAt(Bogies, 1);
    if (!first || !second || !front) return;
    UpdateExhaustSmoke(1, Te10uDieselState[1], first->TapPosition);
    UpdateExhaustSmoke(2, Te10uDieselState[2], second->TapPosition);
    if (ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundClick, 1.0f);
    }
    const bool shift = Held(VkShift);
    if (Held(KeyH)) HeadlightLevel = shift ? HeadlightOn : 0.0;
    Reverser(first->TapPosition, *front);
    for (int b = 2; b <= 4; ++b)
        if (Bogie* bogie = RecordAt(Bogies, b)) bogie->Direction = front->Direction;
    Controller(first->TapPosition);
    second->TapPosition = first->TapPosition;
    if (Held(KeyV)) EptPowerOn = shift ? 1 : 0;
    first->Sanding = Held(KeyX) ? 1 : 0;
    if (ApplyRemoteText(ReceiverReply)) ReceiverOutgoing = StatusAnswer();
}
