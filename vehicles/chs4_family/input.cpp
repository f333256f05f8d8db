// The own controls of a locomotive of the ChS4 family (the ChS4 and the
// ChS4 KVR share their desk), every process tick while the game runs: the
// driver's controller and the reverser (neither has a key or a picture of
// its own), the main-switch handle with its spring, the tap changer's two
// manual buttons, the tap changer turned by hand in the high-voltage chamber,
// the earth relays' reset, and the driving desk on the parallel port (the
// KVR's with a typhon input of its own). The panel code has already stepped
// the controls that have keys of their own and counted every control's
// debounce down.
#include "dynamics/air_motor.h"
#include "links/panel.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/shared/set_and_hold_controller.h"

namespace chs4_family {
namespace {

using set_and_hold_controller::FirstWeakening;

constexpr int32_t KeyA = 0x41, KeyD = 0x44, KeyP = 0x50, KeyW = 0x57, KeyS = 0x53;

constexpr int32_t ManualSetButton = 344;    // "Кнопка маневр.набора ПС"
constexpr int32_t ManualResetButton = 346;  // "Кнопка маневр.сброса ПС"
constexpr int32_t EarthResetButton = 860;
constexpr int32_t Typhon = 538;
constexpr int32_t AirMotorCock = 996;
// The reverser drum's latch magnet: the drum turns only while it holds.
constexpr int32_t ReverserLatch = 3403;
// Closed while the controller weakens the field; it blocks sanding then.
constexpr int32_t FieldWeakeningInterlock = 340134;

// Ticks between steps of the main-switch handle and the reverser, and of the
// tap changer turned by hand.
constexpr uint8_t HandleDebounce = 8;
constexpr int32_t HandDriveRepeat = 10;

// The main-switch handle: off, on, and closing (springs back to on).
constexpr int8_t HandleClosing = 2;

// Where the tap changer's hand crank is on the high-voltage chamber's view,
// in window pixels: the down and the up half.
constexpr int32_t HandDriveView = 9;
constexpr int32_t CrankTop = 577, CrankBottom = 657;
constexpr int32_t CrankLeft = 50, CrankMiddle = 93, CrankRight = 136;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }
bool PanelMode() { return LptPanelActive == 1; }
bool Input(int n) { return LptInputs[static_cast<std::size_t>(n)] == 1; }

void SetFromPanel(int32_t control, int8_t position) { SetPosition(control, position); }

// Sanding, whistle, the typhon where the desk has one, headlight and the
// auxiliary-compressor selector.
void ReadDeskSwitches(bool typhonOnDesk) {
    SetFromPanel(458, Input(8) ? 1 : 0);
    SetFromPanel(536, Input(10) ? 1 : 0);
    if (typhonOnDesk) SetFromPanel(Typhon, Input(35) ? 1 : 0);
    int8_t headlight = 0;
    if (Input(26)) headlight = 1;
    if (Input(25)) headlight = 2;
    SetFromPanel(608, headlight);
    SetFromPanel(456, Input(24) ? 0 : 1);
}

// The desk's controller: the field-weakening steps by inputs 35, 30 and 15,
// else the tap-changer positions by inputs 0, 2 and 4; other combinations
// leave it.
void ReadDeskController(CabControl& controller) {
    struct Row {
        uint8_t In35, In30, In15;
        int8_t Position;
    };
    constexpr Row Weakening[] = {{1, 0, 0, 5}, {0, 1, 0, 6}, {0, 0, 1, 7}, {1, 0, 1, 8}, {0, 1, 1, 9}};
    for (const Row& row : Weakening) {
        if (Input(35) == (row.In35 == 1) && Input(30) == (row.In30 == 1) && Input(15) == (row.In15 == 1)) {
            controller.Position = row.Position;
            return;
        }
    }
    struct TapRow {
        uint8_t In0, In2, In4;
        int8_t Position;
    };
    constexpr TapRow Taps[] = {{0, 1, 1, 0}, {1, 1, 0, 1}, {1, 1, 1, 2}, {0, 0, 0, -1}, {0, 0, 1, -2}};
    for (const TapRow& row : Taps) {
        if (Input(0) == (row.In0 == 1) && Input(2) == (row.In2 == 1) && Input(4) == (row.In4 == 1)) {
            controller.Position = row.Position;
            return;
        }
    }
}

void MoveMainSwitchHandle(CabControl& handle) {
    if (PanelMode()) {
        handle.Position = 0;
        if (Input(5)) handle.Position = 1;
        if (Input(1)) handle.Position = HandleClosing;
        return;
    }
    bool p = Held(KeyP);
    if (p && Held(VkShift) && handle.Debounce == 0) {
        handle.Debounce = HandleDebounce;
        if (handle.Position < HandleClosing) {
            ControlClickPending = 1;
            ++handle.Position;
        }
    } else if (p && handle.Debounce == 0) {
        handle.Debounce = HandleDebounce;
        if (handle.Position > 0) {
            ControlClickPending = 1;
            --handle.Position;
        }
    }
    // The closing position is held only by the hand, on the key or the mouse.
    if (handle.Debounce == 0 && handle.Position == HandleClosing && !p && qb::IsLeftMouseButtonPressed() == 0)
        handle.Position = 1;
}

void MoveReverser(CabControl& reverser) {
    if (PanelMode()) {
        reverser.Position = Input(3) ? ReverserForward : Input(6) ? ReverserBackward : ReverserNeutral;
        return;
    }
    if (reverser.Debounce != 0 || ReturnOf(ReverserLatch) != 1 || PositionOf(Controller) != 0) return;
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

void ReadDeskPacketSwitches() {
    SetFromPanel(396, Input(18) ? 1 : 0);
    SetFromPanel(402, Input(28) ? 1 : 0);
    auto threeWay = [](int32_t control, int automatic, int manual) {
        int8_t position = 0;
        if (Input(automatic)) position = 1;
        if (Input(manual)) position = 2;
        SetFromPanel(control, position);
    };
    threeWay(420, 16, 12);
    threeWay(418, 27, 29);
    int8_t fans = Input(11) ? 1 : 0;
    if (Input(9)) fans = 2;
    if (Input(13)) fans = 6;
    SetFromPanel(414, fans);
    SetFromPanel(1505, Input(20) ? 1 : 0);
    SetFromPanel(8192, Input(14) ? 1 : 0);
    int8_t emergencySet = 0;
    if (Input(34) && !Input(36)) emergencySet = 1;
    if (Input(34) && Input(36)) emergencySet = 2;
    if (!Input(34) && Input(36)) emergencySet = 3;
    SetFromPanel(331, emergencySet);
}

// The tap changer turned by its crank with the air motor's cock shut: a
// quarter position a click, kept within the changer's range.
void TurnByHand(int32_t x, int32_t& tapPhase) {
    if (OpenCabView != HandDriveView || ControllerRepeatDelay != 0 || StateOf(AirMotorCock) != 0) return;
    LocoSection* section = Section(1);
    if (!section) return;
    int direction = 0;
    if (x > CrankLeft && x < CrankMiddle) direction = -1;
    if (x > CrankMiddle && x < CrankRight) direction = 1;
    if (direction == 0) return;
    ControllerRepeatDelay = HandDriveRepeat;
    float next = section->TapPosition + direction * air_motor::PositionStep;
    if (next < TapFirst || next > TapLast) return;
    section->TapPosition = next;
    tapPhase = air_motor::NextPhase(tapPhase, direction);
}

void HandleMouse(int32_t& tapPhase) {
    if (qb::IsLeftMouseButtonPressed() == 0) return;
    QbPoint mouse = qb::GetMousePos();
    if (mouse.y > CrankTop && mouse.y < CrankBottom) TurnByHand(mouse.x, tapPhase);
    if (PositionOf(EarthResetButton) == 1) {
        SetClosed(860212, false);
        SetClosed(861212, false);
    }
}

}  // namespace

void HandleInput(int32_t& tapPhase, int clickSlot, bool typhonOnDesk) {
    if (ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(clickSlot, 1.0f);
    }
    if (PanelMode()) ReadDeskSwitches(typhonOnDesk);

    if (CabControl* controller = FindCabControl(Controller)) {
        if (PanelMode())
            ReadDeskController(*controller);
        else
            set_and_hold_controller::MoveByKeys(*controller, Reverser);
    }
    SetClosed(FieldWeakeningInterlock, PositionOf(Controller) >= FirstWeakening);

    bool ctrl = Held(VkControl);
    SetPosition(ManualSetButton, ctrl && Held(KeyA) ? 1 : 0);
    SetPosition(ManualResetButton, ctrl && Held(KeyD) ? 1 : 0);

    if (CabControl* handle = FindCabControl(MainSwitchHandle)) MoveMainSwitchHandle(*handle);
    if (CabControl* reverser = FindCabControl(Reverser)) MoveReverser(*reverser);
    if (PanelMode()) ReadDeskPacketSwitches();
    HandleMouse(tapPhase);
}

}  // namespace chs4_family
