// The ChS4t's own desk, every process tick while the game runs. The
// controller, reverser, main-switch handle, the tap drive's crank and the
// driving desk are the family's (vehicles/chs4_family/input.cpp), with the
// ChS4t's click; here are what only the ChS4t has: the fan switch 414 that
// springs back from 0, the rheostat-controller handle 324 on the comma and
// period keys, and the earth relays' reset button that opens their latches
// for as long as it is held.
#include "state/input_state.h"
#include "state/quenbrix_header.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t {
namespace {

using namespace chs4_family;

constexpr int32_t KeyF = 0x46, KeyComma = 0xBC, KeyPeriod = 0xBE;

constexpr int32_t FanSwitch = 414;
constexpr int32_t RheostatHandle = 324;
constexpr int32_t EarthResetButton = 860;

constexpr int SoundClick = 28;
constexpr uint8_t HandleDebounce = 8;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// The fan switch's 0 is held only by the hand, on the key or the mouse.
void SpringFanSwitch() {
    CabControl* fans = FindCabControl(FanSwitch);
    if (fans && fans->Position == 0 && !Held(KeyF) && qb::IsLeftMouseButtonPressed() == 0) fans->Position = 1;
}

// The comma steps the handle back, the period on; its 2 is held only while
// the period is.
void MoveRheostatHandle() {
    CabControl* handle = FindCabControl(RheostatHandle);
    if (!handle) return;
    if (Held(KeyComma) && handle->Debounce == 0 && handle->Position > 0) {
        --handle->Position;
        handle->Debounce = HandleDebounce;
    } else if (Held(KeyPeriod) && handle->Debounce == 0 && handle->Position < 2) {
        ++handle->Position;
        handle->Debounce = HandleDebounce;
    }
    if (!Held(KeyPeriod) && handle->Position == 2) handle->Position = 1;
}

}  // namespace
}  // namespace chs4t

using namespace chs4t;

void chs4t_HandleInput() {
    SpringFanSwitch();
    chs4_family::HandleInput(TapDrivePhase, SoundClick);
    MoveRheostatHandle();
    if (chs4_family::PositionOf(EarthResetButton) == 1) {
        chs4_family::SetClosed(860212, false);
        chs4_family::SetClosed(861212, false);
    }
}
