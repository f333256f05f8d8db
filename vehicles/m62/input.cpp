// The M62's own controls, every process tick while the game runs: the
// exhaust smoke, the headlight, the reverser and the controller from the
// keyboard; or, with the driving desk on, the reverser, the diesel, the six
// motor switches and the notch from the desk, and its two blinking lamps.
// The keyed cab controls (fuel pump, start, whistle, horn, cab light,
// traction, safety device, field weakening) are moved by the shell.
#include <cmath>

#include "links/panel.h"
#include "render/exhaust_smoke.h"
#include "route/signals.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/m62/logic.h"
#include "vehicles/m62/m62.h"

namespace m62 {
namespace {

constexpr int32_t KeyA = 0x41, KeyD = 0x44, KeyE = 0x45, KeyH = 0x48, KeyQ = 0x51, KeyS = 0x53, KeyW = 0x57;
constexpr int32_t StepDelay = 10;  // ticks between notch or reverser steps
constexpr double HeadlightOn = 0.25;

// The desk's lamps.
constexpr int32_t AlsnLamp = 4;
constexpr int32_t SpeedLamp = 5;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }
bool Input(int n) { return LptInputs[static_cast<std::size_t>(n)] == 1; }

void SetDirection(int8_t direction) {
    for (int32_t k = 1; k <= 2; ++k)
        if (Bogie* bogie = RecordAt(Bogies, k)) bogie->Direction = direction;
}

void ReadKeyboard(LocoSection& section, Bogie& front) {
    const bool shift = Held(VkShift);
    if (Held(KeyH)) HeadlightLevel = shift ? HeadlightOn : 0.0;
    float& n = section.TapPosition;
    // The reverser turns only with the controller at 0.
    if (Held(KeyW) && KeyRepeatDelay == 0 && n == 0.0f) {
        KeyRepeatDelay = StepDelay;
        if (front.Direction < 1) ++front.Direction;
    }
    if (Held(KeyS) && KeyRepeatDelay == 0 && n == 0.0f) {
        KeyRepeatDelay = StepDelay;
        if (front.Direction > -1) --front.Direction;
    }
    if (Bogie* rear = RecordAt(Bogies, 2)) rear->Direction = front.Direction;
    // A and D step four times a second; Q and E every tick they are held.
    if ((Held(KeyA) && KeyRepeatDelay == 0) || Held(KeyQ)) {
        KeyRepeatDelay = StepDelay;
        if (n < TopNotch) n += 1.0f;
    }
    if ((Held(KeyD) && KeyRepeatDelay == 0) || Held(KeyE)) {
        KeyRepeatDelay = StepDelay;
        if (n > 0.0f) n -= 1.0f;
    }
}

// The controller's code on inputs 17, 20, 16 and 22 (1 = closed) gives the
// notch from 2 to 15; any other code leaves notch 1.
float DeskNotch() {
    struct Row {
        uint8_t In17, In20, In16, In22;
        float Notch;
    };
    constexpr Row Rows[] = {
        {1, 1, 0, 0, 2},  {1, 0, 0, 0, 3},  {0, 1, 1, 0, 4},  {0, 0, 1, 0, 5},  {1, 1, 1, 0, 6},
        {1, 0, 1, 0, 7},  {0, 1, 0, 1, 8},  {0, 0, 0, 1, 9},  {1, 1, 0, 1, 10}, {1, 0, 0, 1, 11},
        {0, 1, 1, 1, 12}, {0, 0, 1, 1, 13}, {1, 1, 1, 1, 14}, {1, 0, 1, 1, 15},
    };
    for (const Row& row : Rows)
        if (Input(17) == (row.In17 == 1) && Input(20) == (row.In20 == 1) && Input(16) == (row.In16 == 1) &&
            Input(22) == (row.In22 == 1))
            return row.Notch;
    return 1.0f;
}

// The cab-signal lamp blinks in a cycle of 21 calls with a pulse by the
// track code: the shorter the pulse, the more restrictive the code.
void BlinkAlsnLamp() {
    M62AlsnLampTimer += 0.1;
    if (M62AlsnLampTimer > 2.0) M62AlsnLampTimer = 0.0;
    const double t = M62AlsnLampTimer;
    bool on = false;
    if (AlsnTrackCode == 1) on = t >= 0.0 && t < 0.25;
    if (AlsnTrackCode == 2) on = t >= 0.0 && t < 0.4;
    if (AlsnTrackCode == 3) on = t >= 0.0 && t <= 0.7;
    SetPanelLamp(AlsnLamp, on ? 1 : 0);
}

// The speed lamp's pulse grows with the speed, drawn towards 25 km/h around
// it, and by 4 units under traction.
void BlinkSpeedLamp(float n) {
    M62SpeedLampTimer += 0.1;
    if (M62SpeedLampTimer > 4.0) M62SpeedLampTimer = 0.0;
    const double speed = std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh);
    double v = speed >= 3.0 ? speed : 0.0;
    if (v < 25.0) v += (25.0 - v) * 6.0 / 25.0;
    if (v > 25.0) v -= (v - 25.0) * 19.0 / 95.0;
    if (n > 0.0f) v += 4.0;
    const bool on = speed > 3.0 && M62SpeedLampTimer >= 0.0 && M62SpeedLampTimer <= 0.03333 * v;
    SetPanelLamp(SpeedLamp, on ? 1 : 0);
}

void ReadDesk(LocoSection& section) {
    if (Input(2)) SetDirection(1);
    if (Input(6)) SetDirection(-1);
    // The desk has a run switch for the diesel and no start sequence.
    M62DieselState = Input(18) ? 1.0f : 0.0f;
    float& n = section.TapPosition;
    n = 0.0f;
    if (M62DieselState == 1.0f) {
        // A closed motor input disconnects its motor.
        constexpr int MotorInputs[MotorCount] = {0, 1, 3, 4, 5, 19};
        bool anyConnected = false;
        for (int32_t k = 1; k <= MotorCount; ++k) {
            const int32_t connected = Input(MotorInputs[k - 1]) ? 0 : 1;
            if (Wheelset* wheelset = RecordAt(Wheelsets, k)) wheelset->MotorElement = connected;
            anyConnected = anyConnected || connected == 1;
        }
        if (anyConnected) n = DeskNotch();
    }
    BlinkAlsnLamp();
    BlinkSpeedLamp(n);
}

}  // namespace
}  // namespace m62

using namespace m62;

void m62_HandleInput() {
    LocoSection* section = Section();
    Bogie* front = RecordAt(Bogies, 1);
    if (!section || !front) return;
    UpdateExhaustSmoke(1, M62DieselState, section->TapPosition);
    if (LptPanelActive == 0) ReadKeyboard(*section, *front);
    if (LptPanelActive == 1) ReadDesk(*section);
}
