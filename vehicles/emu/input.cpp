// The unit's own keys, every process tick while the game runs: the switch
// click and the headlight, the level keys (EPT, pantographs, breaker,
// doors, whistle, horn, instrument lighting) and the stepped keys of the
// reverser and the controller. The keyed cab controls (safety devices, the
// headlight switch where there is one) are moved by the shell.
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/emu/emu.h"
#include "vehicles/emu/logic.h"

namespace emu {
namespace {

constexpr int32_t KeyA = 0x41, KeyB = 0x42, KeyD = 0x44, KeyH = 0x48, KeyO = 0x4F, KeyP = 0x50, KeyS = 0x53,
                  KeyT = 0x54, KeyV = 0x56, KeyW = 0x57, KeyY = 0x59, KeySpace = 0x20, KeyBackslash = 0xDC;
constexpr int32_t StepDelay = 10;  // ticks between reverser or controller steps
constexpr double HeadlightPerPosition = 0.25;
constexpr int8_t TopBrake = -5;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// A unit without a headlight switch sets the headlight by Shift+H and H.
void Headlight(const Profile& unit, bool shift) {
    if (unit.HeadlightSwitchFitted)
        HeadlightLevel = PositionOf(HeadlightSwitch) * HeadlightPerPosition;
    else if (Held(KeyH))
        HeadlightLevel = shift ? HeadlightPerPosition : 0.0;
}

// A door switch: the door sound only when the doors change.
void Doors(bool shift, int32_t key, uint8_t& closed) {
    if (!Held(key)) return;
    const uint8_t to = shift ? 0 : 1;
    if (closed != to) PlaySoundOnce(SoundDoors, 1.0f);
    closed = to;
}

void LevelKeys(const State& s, bool shift) {
    if (Held(KeyV)) EptPowerOn = shift ? 1 : 0;
    if (Held(KeyO)) s.PantographRaised = shift ? 1 : 0;
    // The breaker closes only with the controller at 0.
    if (Held(KeyP)) s.MainBreakerOn = shift && s.ControllerPosition == 0 ? 1 : 0;
    Doors(shift, KeyT, DoorsClosedSide1);
    Doors(shift, KeyY, DoorsClosedSide2);
    WhistleOn = Held(KeySpace) ? 1 : 0;
    SetSoundOnOff(WhistleOn, SoundWhistle, 1.0);
    HornOn = Held(KeyB) ? 1 : 0;
    SetSoundOnOff(HornOn, SoundHorn, 1.0);
    if (Held(KeyBackslash)) s.PanelLightOn = shift ? 1 : 0;
}

// One step of a handle by key: taken only when its guard holds; the delay
// is taken then even when the handle is at its end.
void Step(bool clicks, int32_t key, bool guard, int8_t& value, int8_t by, int8_t limit) {
    if (KeyRepeatDelay != 0 || !Held(key) || !guard) return;
    KeyRepeatDelay = StepDelay;
    if (value == limit) return;
    value = static_cast<int8_t>(value + by);
    if (clicks) ControlClickPending = 1;
}

// The 10 Hz steps read the reverser and the controller several times: they
// move only while no 10 Hz step runs.
void SteppedKeys(const Profile& unit, Bogie& front) {
    if (StepRequestB.load() == 1) return;
    int8_t& controller = unit.Unit.ControllerPosition;
    Step(unit.Clicks, KeyW, controller == 0, front.Direction, 1, 1);
    Step(unit.Clicks, KeyS, controller == 0, front.Direction, -1, -1);
    Step(unit.Clicks, KeyA, front.Direction != 0, controller, 1, TopTraction(unit));
    Step(unit.Clicks, KeyD, front.Direction != 0, controller, -1, TopBrake);
}

}  // namespace

void HandleInput(const Profile& unit) {
    const bool shift = Held(VkShift);
    if (unit.Clicks && ControlClickPending != 0) {
        ControlClickPending = 0;
        PlaySoundOnce(SoundSwitchClick, 1.0f);
    }
    Headlight(unit, shift);
    LevelKeys(unit.Unit, shift);
    if (Bogie* front = RecordAt(Bogies, 1)) SteppedKeys(unit, *front);
}

}  // namespace emu
