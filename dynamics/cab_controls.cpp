#include "dynamics/cab_controls.h"

#include <string>

#include "dynamics/brake_neighbours.h"
#include "platform/rounding.h"
#include "state/cab_views.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/variables.h"

namespace {

// The shared cock picture, "data\loc\kran.jpg", loaded into texture slot 2.
constexpr int SwitchPictureSlot = 2;

// Where the open view is drawn. With no view open (or the walk-around view)
// this is the screen's corner, so logical switches of view 0 are hit-tested
// around their own x, y from there.
void OpenViewOrigin(int32_t& x, int32_t& y) {
    x = 0;
    y = 0;
    if (OpenCabView >= 1 && OpenCabView < static_cast<int32_t>(CabViews.size())) {
        x = CabViews[OpenCabView].X;
        y = CabViews[OpenCabView].Y;
    }
}

int8_t SwitchStateById(int32_t id) { return CabSwitchById(id).State; }

// The brakes read switch states through their own hook; it is in place as
// soon as this unit is linked in.
void InstallSwitchStateHook() { CabSwitchStateHook = SwitchStateById; }
const bool SwitchStateHookInstalled = (InstallSwitchStateHook(), true);

}  // namespace

int32_t CabSwitchPicture() {
    return SwitchPictureSlot < static_cast<int>(ResTextures.size()) ? ResTextures[SwitchPictureSlot] : 0;
}

bool MouseOverCabSwitch(const QbPoint& mouse, int32_t centreX, int32_t centreY, const SwitchHalfSize& half) {
    return mouse.x >= centreX - half.Width && mouse.x <= centreX + half.Width && mouse.y >= centreY - half.Height &&
           mouse.y <= centreY + half.Height;
}

void AddCabControl(int32_t id, int8_t position, int16_t keyCode, int8_t maxPosition, uint8_t view, int16_t x,
                   int16_t y, float scale) {
    if (CabControlCount >= MaxCabControls) {
        AddMissingFile("Too many cab controls: control " + std::to_string(id) + " is not registered");
        return;
    }
    ++CabControlCount;
    CabControl& control = CabControls.emplace_back();
    CabControlIndex.Set(id, CabControlCount);
    control.Id = id;
    control.KeyCode = keyCode;
    control.MaxPosition = maxPosition;
    control.View = view;
    control.X = x;
    control.Y = y;
    control.Scale = scale;
    control.Position = (maxPosition > 0 && position > maxPosition) ? maxPosition : position;
    control.Debounce = 0;
}

void RegisterCabSwitch(int32_t id, int16_t x, int16_t y, int8_t state, uint8_t pictureKind, uint8_t view,
                       double scale, uint8_t maxState) {
    ++CabSwitchCount;
    CabSwitch& cabSwitch = CabSwitches.emplace_back();
    CabSwitchIndex.Set(id, CabSwitchCount);
    cabSwitch.Id = id;
    cabSwitch.X = x;
    cabSwitch.Y = y;
    cabSwitch.PictureKind = pictureKind;
    cabSwitch.View = view;
    cabSwitch.Scale = static_cast<float>(scale);
    cabSwitch.MaxState = maxState;
    // Loaders pass a random draw (or its negative) as the state, so only 0
    // and 1 are starting states; a third state is reached only by clicking.
    if (state > 1 || state == -1)
        cabSwitch.State = 1;
    else if (state < 0)
        cabSwitch.State = 0;
    else
        cabSwitch.State = state;
}

const CabControl& CabControlById(int32_t id) {
    return ById(CabControls, CabControlIndex, id);
}

CabControl* FindCabControl(int32_t id) {
    return FindById(CabControls, CabControlIndex, id);
}

const CabSwitch& CabSwitchById(int32_t id) {
    return ById(CabSwitches, CabSwitchIndex, id);
}

CabSwitch* FindCabSwitch(int32_t id) {
    return FindById(CabSwitches, CabSwitchIndex, id);
}

SwitchHalfSize CabSwitchHalfSize(float scale) {
    TextureSize picture = GetTextureSize(CabSwitchPicture());
    return {RoundInt(picture.Width * static_cast<double>(scale) / 2),
            RoundInt(picture.Height * static_cast<double>(scale) / 2)};
}

double CabSwitchAngle(const CabSwitch& cabSwitch) {
    double state = cabSwitch.State;
    double kind = cabSwitch.PictureKind;
    return -90.0 * (1 - state) * (1 - kind) - 90.0 * kind * state;
}

void HandleCabSwitchMouse() {
    int32_t originX = 0, originY = 0;
    OpenViewOrigin(originX, originY);
    QbPoint mouse = qb::GetMousePos();
    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        CabSwitch& cabSwitch = CabSwitches[i];
        if (cabSwitch.View != OpenCabView) continue;
        if (!MouseOverCabSwitch(mouse, originX + cabSwitch.X, originY + cabSwitch.Y, CabSwitchHalfSize(cabSwitch.Scale)))
            continue;
        // The delay makes one press step only the first switch under the
        // pointer, and a held button step it again every 10 ticks.
        if (CabSwitchClickDelay == 0 && qb::IsLeftMouseButtonPressed()) {
            CabSwitchClickDelay = CabClickDelayTicks;
            int state = cabSwitch.State + 1;
            cabSwitch.State = static_cast<int8_t>(state > cabSwitch.MaxState ? 0 : state);
        }
    }
    if (CabSwitchClickDelay > 0) --CabSwitchClickDelay;
}

void ResetCabControls() {
    CabControls.assign(1, CabControl());
    CabControlCount = 0;
    CabControlIndex.Clear();
    CabSwitches.assign(1, CabSwitch());
    CabSwitchCount = 0;
    CabSwitchIndex.Clear();
    CabSwitchClickDelay = 0;
    ControlClickPending = 0;
    InstallSwitchStateHook();
    (void)SwitchStateHookInstalled;
}
