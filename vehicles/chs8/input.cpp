// The ChS8's own controls, every process tick while the game runs: the
// reverser and the controller (neither has a key or a picture of its own),
// the Ctrl controls, the rheostatic-brake handle, the spring returns of the
// two tap-drive packet switches, both tap changers turned by hand in the
// high-voltage chambers, the driving desk on the parallel port and the
// receiver program's "rc" commands. The panel code has already stepped the
// controls that have keys of their own and counted every debounce down.
#include <algorithm>
#include <string>

#include "dynamics/brake_valves.h"
#include "links/panel.h"
#include "links/receiver.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/logic.h"
#include "vehicles/shared/set_and_hold_controller.h"

namespace chs8 {
namespace {

using set_and_hold_controller::ControllerReset;
using set_and_hold_controller::ControllerFastReset;
using set_and_hold_controller::LastWeakening;

constexpr int32_t KeyA = 0x41, KeyD = 0x44, KeyW = 0x57, KeyS = 0x53, KeyF = 0x46;
constexpr int32_t Key5 = 0x35;
constexpr int32_t KeyComma = 188, KeyPeriod = 190;

// The tap-drive packet switches spring back from 0 to 1 when let go.
constexpr int32_t TapDriveSwitch1 = 4141, TapDriveSwitch2 = 4151;
// Set while Ctrl and A, or Ctrl and D, are held.
constexpr int32_t CtrlASwitch = 3441, CtrlDSwitch = 3461;

constexpr uint8_t HandleDebounce = 8;

// The tap-drive shafts on the high-voltage chambers' views (15 section 1,
// 16 section 2), in window pixels: the lower and the upper half.
constexpr int32_t ShaftTop = 544, ShaftBottom = 624;
constexpr int32_t ShaftLeft = 101, ShaftMiddle = 144, ShaftRight = 187;
constexpr int32_t ShaftRepeat = 10;
constexpr float TapStep = 0.25f;
// Turning by hand stops at the last tap position: beyond it the bogie
// voltage the traction takes from the position is not defined.
constexpr float HandDriveTop = 32.0f;

// A receiver command is at least this long; shorter texts are ignored.
constexpr std::size_t CommandLength = 50;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }
bool PanelMode() { return LptPanelActive == 1; }
bool Input(int n) { return LptInputs[static_cast<std::size_t>(n)] == 1; }
int8_t InputBit(int n) { return Input(n) ? 1 : 0; }

void SpringBack() {
    if (!Held(Key5) && PositionOf(TapDriveSwitch1) == 0) SetPosition(TapDriveSwitch1, 1);
    if (!Held(KeyF) && PositionOf(TapDriveSwitch2) == 0) SetPosition(TapDriveSwitch2, 1);
}

void MoveReverser(CabControl& reverser) {
    if (PanelMode()) {
        reverser.Position = Input(3) ? ReverserForward : Input(6) ? ReverserBackward : ReverserNeutral;
        return;
    }
    if (reverser.Debounce != 0 || PositionOf(Controller) != 0 || ReturnOf(Reverser) != 1) return;
    if (Held(KeyW)) {
        if (reverser.Position > ReverserForward) {
            --reverser.Position;
            reverser.Debounce = HandleDebounce;
        }
    } else if (Held(KeyS)) {
        if (reverser.Position < ReverserBackward) {
            ++reverser.Position;
            reverser.Debounce = HandleDebounce;
        }
    }
}

// The desk's controller: the field-weakening steps by inputs 35, 30 and 15,
// else the notching positions by inputs 0, 2 and 4; other combinations
// leave it.
void ReadDeskController(CabControl& controller) {
    struct Row {
        uint8_t A, B, C;
        int8_t Position;
    };
    constexpr Row Weakening[] = {{1, 0, 0, 5}, {0, 1, 0, 6}, {0, 0, 1, 7}, {1, 0, 1, 8}, {0, 1, 1, 9}};
    constexpr Row Notching[] = {{0, 1, 1, 0}, {1, 1, 0, 1}, {1, 1, 1, 2}, {0, 0, 0, -1}, {0, 0, 1, -2}};
    for (const Row& row : Weakening)
        if (InputBit(35) == row.A && InputBit(30) == row.B && InputBit(15) == row.C) {
            controller.Position = row.Position;
            return;
        }
    for (const Row& row : Notching)
        if (InputBit(0) == row.A && InputBit(2) == row.B && InputBit(4) == row.C) {
            controller.Position = row.Position;
            return;
        }
}

// Comma and period step the rheostatic-brake handle; its last position is
// held only while period is down.
void MoveRheostaticHandle(CabControl& handle) {
    if (Held(KeyComma) && handle.Debounce == 0 && handle.Position > 0) {
        --handle.Position;
        handle.Debounce = HandleDebounce;
    } else if (Held(KeyPeriod) && handle.Debounce == 0 && handle.Position < 2) {
        ++handle.Position;
        handle.Debounce = HandleDebounce;
    }
    if (!Held(KeyPeriod) && handle.Position == 2) handle.Position = 1;
}

// A tap changer turned by its shaft: a quarter position a click, its air
// motor a quarter turn with it.
void TurnShaft(int32_t sectionNumber, int32_t& phase, int32_t x) {
    LocoSection* section = Section(sectionNumber);
    if (!section || KeyRepeatDelay != 0) return;
    if (x > ShaftLeft && x < ShaftMiddle) {
        KeyRepeatDelay = ShaftRepeat;
        section->TapPosition -= TapStep;
        phase -= 5;
        if (phase < 10) phase = 45;
    } else if (x > ShaftMiddle && x < ShaftRight) {
        KeyRepeatDelay = ShaftRepeat;
        if (section->TapPosition >= HandDriveTop) return;
        section->TapPosition += TapStep;
        phase += 5;
        if (phase > 45) phase = 10;
    }
}

void HandleShafts() {
    if (qb::IsLeftMouseButtonPressed() == 0) return;
    QbPoint mouse = qb::GetMousePos();
    if (mouse.y <= ShaftTop || mouse.y >= ShaftBottom) return;
    if (OpenCabView == 15) TurnShaft(1, Chs8TapMotorPhase1, mouse.x);
    if (OpenCabView == 16) TurnShaft(2, Chs8TapMotorPhase2, mouse.x);
}

void ReadDeskSwitches() {
    struct Row {
        int32_t Control;
        int Input;
        int8_t Weight;
    };
    constexpr Row direct[] = {{3691, 1, 1},  {3681, 5, 1},  {4571, 8, 1},  {5361, 10, 1}, {8192, 14, 1},
                              {3961, 18, 1}, {1505, 20, 1}, {4561, 24, 3}, {3971, 28, 1}, {5401, 35, 1},
                              {8321, 37, 1}};
    for (const Row& row : direct) SetPosition(row.Control, static_cast<int8_t>(InputBit(row.Input) * row.Weight));
    if (Input(26)) SetPosition(6081, 1);
    if (Input(25)) SetPosition(6081, 2);
    auto threeWay = [](int32_t control, int8_t start, int first, int8_t firstPosition, int second,
                       int8_t secondPosition) {
        int8_t position = start;
        if (Input(first)) position = firstPosition;
        if (Input(second)) position = secondPosition;
        SetPosition(control, position);
    };
    threeWay(4181, 0, 16, 1, 12, 2);
    threeWay(4191, 0, 27, 1, 29, 2);
    threeWay(3471, 1, 30, 0, 38, 2);
}

// The digit of a receiver command at a position, 0 for anything else.
int8_t CommandDigit(const std::string& text, std::size_t position) {
    if (position >= text.size()) return 0;
    char c = text[position];
    return c >= '0' && c <= '9' ? static_cast<int8_t>(c - '0') : 0;
}

// A control set from a command, held within the positions it has: 0 to
// its maximum, or to the size of its cycle for a negative maximum, or 0 to 1
// for a push button.
void SetCommanded(int32_t controlId, int32_t value) {
    CabControl* control = FindCabControl(controlId);
    if (!control) return;
    int32_t top = control->MaxPosition == 0 ? 1 : std::abs(static_cast<int32_t>(control->MaxPosition));
    control->Position = static_cast<int8_t>(std::clamp(value, 0, top));
}

void ApplyReceiverCommand(const std::string& text) {
    if (text.size() < CommandLength || text.compare(0, 2, "rc") != 0) return;
    struct Field {
        std::size_t Position;
        int32_t Control;
    };
    constexpr Field plain[] = {{3, 3681},  {5, 3961},  {7, 3971},  {9, 4181},  {11, 4191}, {15, 8192}, {17, 8321},
                               {19, 3691}, {27, 6081}, {37, 3241}, {39, 3191}, {47, 4561}, {49, 5361}};
    for (const Field& field : plain) SetCommanded(field.Control, CommandDigit(text, field.Position));
    VigilanceButton2 = CommandDigit(text, 21);
    VigilanceButton1 = CommandDigit(text, 23);
    switch (text[25]) {
        case '0': SetPosition(3471, 1); break;
        case '1': SetPosition(3471, 0); break;
        case '2': SetPosition(3471, 2); break;
        default: break;
    }
    // Control 3311 counts from -1 in the command; "0" holds it at 0.
    SetCommanded(3311, CommandDigit(text, 29) - 1);
    // The receiver sends the reverser as 0 neutral, 1 forward, 2 back.
    int32_t reverser = CommandDigit(text, 31);
    if (reverser == 0)
        reverser = ReverserNeutral;
    else if (reverser == 1)
        reverser = ReverserForward;
    SetCommanded(Reverser, reverser);
    // The controller: 3 and 4 stand for the reset positions -1 and -2.
    int32_t controller = CommandDigit(text, 33);
    if (controller == 3) controller = ControllerReset;
    if (controller == 4) controller = ControllerFastReset;
    if (CabControl* control = FindCabControl(Controller))
        control->Position = static_cast<int8_t>(std::clamp<int32_t>(controller, ControllerFastReset, LastWeakening));
    TrainBrakeHandle = text[41] == '1' ? 3 : text[41] == '2' ? 5 : 1;
    LocoBrakeHandle = text[43] == '1' ? 4.0f : 0.0f;
    if (LocoSection* section = Section(1)) section->Sanding = static_cast<uint8_t>(CommandDigit(text, 45));
}

}  // namespace
}  // namespace chs8

using namespace chs8;

void chs8_HandleInput() {
    if (ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundClick, 1.0f);
    }
    SpringBack();
    if (CabControl* reverser = FindCabControl(Reverser)) MoveReverser(*reverser);
    if (CabControl* controller = FindCabControl(Controller)) {
        if (PanelMode()) {
            ReadDeskController(*controller);
        } else {
            set_and_hold_controller::MoveByKeys(*controller, Reverser);
            bool ctrl = Held(VkControl);
            SetPosition(CtrlASwitch, ctrl && Held(KeyA) ? 1 : 0);
            SetPosition(CtrlDSwitch, ctrl && Held(KeyD) ? 1 : 0);
        }
    }
    if (CabControl* handle = FindCabControl(RheostaticHandle)) MoveRheostaticHandle(*handle);
    HandleShafts();
    if (PanelMode()) ReadDeskSwitches();
    ApplyReceiverCommand(ReceiverReply);
}
