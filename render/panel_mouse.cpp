#include "render/panel_mouse.h"

#include <cmath>
#include <cstdlib>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "links/receiver.h"
#include "render/panels.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"

namespace {

// Ticks a click that acts keeps the next one away.
constexpr int32_t ClickGuard = 10;
constexpr uint8_t StandAloneParent = 255;
// The walk-around view opens only at a near standstill.
constexpr double WalkAroundSpeedLimit = 10.0;
// An eye raised above this is the walk-around view's; a right click drops it.
constexpr double RaisedEyeHeight = 2.0;

// The right-button drag: where it started, in half pixels, and the view
// angles at that moment.
struct MouseLook {
    bool Dragging = false;
    double StartX = 0.0, StartY = 0.0;
    double Yaw = 0.0, Pitch = 0.0;
};
MouseLook Look;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }
bool LeftDown() { return qb::IsLeftMouseButtonPressed() != 0; }
QbPoint Mouse() { return qb::GetMousePos(); }
// A left-button group acts only when, at its start, the button is down and
// no click of this tick (or of the last few) has acted yet.
bool GroupMayAct() { return LeftDown() && KeyRepeatDelay == 0; }
void Acted() { KeyRepeatDelay = ClickGuard; }

bool ViewExists(int32_t view) { return view >= 1 && view <= CabViewCount; }

// The view a click outside a view (or a right click) returns to.
int32_t ParentOf(int32_t view) {
    uint8_t parent = CabViews[view].Parent;
    return parent == StandAloneParent ? 0 : parent;
}

// Touching the left screen edge in its lower third slides the bottom panels
// up from the bottom left corner.
void OpenBottomPanels() {
    QbPoint mouse = Mouse();
    if (!(mouse.x < 2 && mouse.y > (2 * ScreenHeight) / 3)) return;
    for (int32_t v = 1; v <= CabViewCount; ++v) {
        CabView& view = CabViews[v];
        if (view.Parent != StandAloneParent) continue;
        view.Y = static_cast<int16_t>(ScreenHeight - view.Height);
        OpenCabView = v;
    }
}

// A valve opens while it is held; a Ctrl-click latches it until a plain
// click is let go.
void HandleAirValves() {
    if (OpenCabView <= 0) return;
    QbPoint mouse = Mouse();
    bool left = LeftDown();
    ScreenPoint origin = ViewOrigin(OpenCabView);
    for (int32_t i = 1; i <= AirValveCount; ++i) {
        AirValve& valve = AirValves[i];
        if (left && valve.View == OpenCabView && ValveRect(valve, origin).Contains(mouse)) {
            valve.ManualFlag = Held(VkControl) ? 2 : 1;
            Acted();
        } else if (valve.ManualFlag < 2) {
            valve.ManualFlag = 0;
        }
    }
}

// The burnt devices' rectangles lie on the plan's origin.
void PutOutFires() {
    if (!GroupMayAct()) return;
    QbPoint mouse = Mouse();
    ScreenPoint plan = ViewOrigin(1);
    int32_t mx = mouse.x - plan.X;
    int32_t my = mouse.y - plan.Y;
    for (int32_t i = 1; i <= HeatedElementCount; ++i) {
        HeatedElement& heated = HeatedElements[i];
        if (heated.HeatState != 1 || heated.View != OpenCabView) continue;
        if (heated.X1 < mx && mx < heated.X2 && heated.Y1 < my && my < heated.Y2) {
            heated.HeatState = 2;
            Acted();
        }
    }
}

// A cock drawn on the open view over a panel's place is turned by a click
// on it, not passed by for the panel: else a cock inside a panel's place on
// the plan could never be turned.
bool OverCabSwitch(const QbPoint& mouse) {
    const ScreenPoint origin = ViewOrigin(OpenCabView);
    for (int32_t i = 1; i <= CabSwitchCount; ++i) {
        const CabSwitch& cabSwitch = CabSwitches[i];
        if (cabSwitch.View == OpenCabView &&
            MouseOverCabSwitch(mouse, origin.X + cabSwitch.X, origin.Y + cabSwitch.Y, CabSwitchHalfSize(cabSwitch.Scale)))
            return true;
    }
    return false;
}

void OpenViews() {
    if (!GroupMayAct()) return;
    QbPoint mouse = Mouse();
    if (OpenCabView >= 1 && OverCabSwitch(mouse)) return;
    // Each view is tested against the view open at that moment, so a click
    // may open a child of the view it has just opened.
    for (int32_t v = 1; v <= CabViewCount; ++v) {
        if (CabViews[v].Parent != OpenCabView) continue;
        if (!ClickArea(v, ViewOrigin(OpenCabView)).Contains(mouse)) continue;
        OpenCabView = v;
        Acted();
    }
    if (OpenCabView != 1) return;
    ScreenPoint plan = ViewOrigin(1);
    if (PlanArea(MachineRoomCabRect, plan).Contains(mouse)) {
        OpenCabView = 0;
        Acted();
    } else if (PlanArea(MachineRoomWalkRect, plan).Contains(mouse) && TrainSpeedAbsKmh < WalkAroundSpeedLimit) {
        OpenCabView = -1;
        Acted();
    }
}

// A shut door closes its interlock contact, an open one opens it at once.
void HandleDoors() {
    if (!GroupMayAct()) return;
    QbPoint mouse = Mouse();
    ScreenPoint origin = ViewOrigin(OpenCabView);
    for (int32_t i = 1; i <= DoorCount; ++i) {
        Door& door = Doors[i];
        if (door.View != OpenCabView || !DoorRect(door, origin).Contains(mouse)) continue;
        Acted();
        door.State = door.State == 1 ? 0 : 1;
        if (door.ElementId > 0) SetElementClosed(door.ElementId, door.State);
    }
}

bool HandleJumperButtons(const QbPoint& mouse) {
    if (OpenCabView <= 0 || !ViewExists(OpenCabView) || OpenViewStandsAlone()) return false;
    TextureSize addButton = GetTextureSize(SharedPicture(SlotAddJumper));
    TextureSize deleteButton = GetTextureSize(SharedPicture(SlotDeleteJumper));
    bool acted = false;
    if (mouse.x > 0 && mouse.x < addButton.Width && mouse.y > 0 && mouse.y < addButton.Height) {
        Acted();
        // A click arms the tool, a second one puts it down again.
        JumperToolState = JumperToolState + 1 > JumperToolArmed ? JumperToolIdle : JumperToolState + 1;
        acted = true;
    }
    if (mouse.x > addButton.Width && mouse.x < addButton.Width + deleteButton.Width && mouse.y > 0 &&
        mouse.y < deleteButton.Height) {
        Acted();
        JumperToolState = JumperToolDelete;
        acted = true;
    }
    return acted;
}

void StepPanelControls(const QbPoint& mouse, ScreenPoint origin) {
    if (CabViewCount < 1) return;
    for (int32_t i = 1; i <= CabControlCount; ++i) {
        CabControl& control = CabControls[i];
        if (control.View != OpenCabView || ControlPicture(control) == 0) continue;
        if (!ControlRect(control, origin).Contains(mouse)) continue;
        Acted();
        ControlClickPending = control.ClickSound;
        int position = control.Position + 1;
        control.Position = static_cast<int8_t>(position > std::abs(control.MaxPosition) ? 0 : position);
    }
}

void ToggleHandbrakes(const QbPoint& mouse, ScreenPoint origin) {
    for (int32_t i = 1; i <= HandbrakeCount; ++i) {
        Handbrake& handbrake = Handbrakes[i];
        if (handbrake.View != OpenCabView || !HandbrakeRect(handbrake, origin).Contains(mouse)) continue;
        Acted();
        handbrake.Applied = handbrake.Applied ? 0 : 1;
    }
}

// Both positions: 0 -> 1 -> 2 -> 0; one of them: to it and back. A device
// left free (-1) by a ready state comes to 0 at its next click.
int8_t NextDevicePosition(const MachineRoomDevice& device) {
    if (device.Position < 0) return 0;
    if (device.HasPosition1 && device.HasPosition2) return static_cast<int8_t>((device.Position + 1) % 3);
    if (device.HasPosition1) return device.Position == 0 ? 1 : 0;
    if (device.HasPosition2) return device.Position == 0 ? 2 : 0;
    return device.Position;
}

void SwitchDevices(const QbPoint& mouse, ScreenPoint origin) {
    if (JumperToolState != JumperToolIdle) return;
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
        MachineRoomDevice& device = MachineRoomDevices[i];
        if (device.View != OpenCabView) continue;
        if (!DeviceRect(device, DevicePictureIndex(device), origin).Contains(mouse)) continue;
        Acted();
        if (device.ClosesOnClick == 1) SetElementClosed(device.ElementId, 1);
        device.Position = NextDevicePosition(device);
        // The circuit step puts the position on the element.
        if (CircuitElement* element = FindCircuitElement(device.ElementId))
            element->Silent = device.HasPosition1 ? 1 : 0;
    }
}

// Jumper buttons, panel controls, hand brakes and devices act as one group.
void HandlePanelItems() {
    if (!GroupMayAct()) return;
    QbPoint mouse = Mouse();
    ScreenPoint origin = ViewOrigin(OpenCabView);
    HandleJumperButtons(mouse);
    StepPanelControls(mouse, origin);
    ToggleHandbrakes(mouse, origin);
    SwitchDevices(mouse, origin);
}

// A click beside, above or below the open view goes back to its parent.
void LeaveView() {
    if (OpenCabView <= 0 || !ViewExists(OpenCabView) || !GroupMayAct()) return;
    QbPoint mouse = Mouse();
    const CabView& view = CabViews[OpenCabView];
    if (mouse.x > view.Width || mouse.y < view.Y || mouse.y > view.Y + view.Height) {
        Acted();
        OpenCabView = ParentOf(OpenCabView);
    }
}

void RightClick() {
    if (OpenCabView <= 0) {
        CabEyeForwardShift = 0;
        if (CabEyeHeightShift > RaisedEyeHeight) CabEyeHeightShift = 0;
        if (OpenCabView == -1) CabEyeLateralShift = 0;
        if (CabViewCount >= 1) OpenCabView = 1;
    } else if (ViewExists(OpenCabView)) {
        OpenCabView = ParentOf(OpenCabView);
    } else {
        OpenCabView = 0;
    }
    SchematicPage = 0;
}

// Dragging with the right button turns the view half a degree per pixel; a
// right click without moving steps out of the open view (or opens the plan
// from the cab).
void HandleRightButton() {
    QbPoint mouse = Mouse();
    double halfX = mouse.x / 2.0;
    double halfY = mouse.y / 2.0;
    if (qb::IsRightMouseButtonPressed()) {
        if (!Look.Dragging) {
            Look = {true, halfX, halfY, CameraYaw, CameraPitch};
        } else if (PauseState.load() == 0) {
            CameraYaw = Look.Yaw + halfX - Look.StartX;
            CameraPitch = Look.Pitch + Look.StartY - halfY;
        }
        return;
    }
    if (!Look.Dragging) return;
    Look.Dragging = false;
    if (std::fabs(halfX - Look.StartX) < 0.5 && std::fabs(halfY - Look.StartY) < 0.5) RightClick();
}

void HandleJumpers() {
    if (OpenCabView <= 0) return;
    QbPoint mouse = Mouse();
    bool left = LeftDown();
    if (left && JumperToolState == JumperToolArmed) {
        int32_t terminal = TerminalUnderMouse(mouse);
        if (terminal > 0) {
            // With all 30 jumpers laid, a press on a terminal starts nothing
            // and puts the tool down.
            JumperToolState = AddJumper(terminal, 0, static_cast<int8_t>(OpenCabView)) > 0 ? JumperToolDrawing
                                                                                           : JumperToolIdle;
        }
    } else if (!left && JumperToolState == JumperToolDrawing) {
        int32_t terminal = TerminalUnderMouse(mouse);
        if (terminal > 0 && JumperCount >= 1)
            Jumpers[static_cast<std::size_t>(JumperCount)].TerminalB = terminal;
        else
            RemoveNewestJumper();
        JumperToolState = JumperToolIdle;
    } else if (JumperToolState == JumperToolDelete) {
        // The first request shows the newest jumper's view; the next one
        // removes it.
        if (JumperCount >= 1) {
            int32_t view = Jumpers[static_cast<std::size_t>(JumperCount)].View;
            if (view != OpenCabView) {
                if (view > 0) OpenCabView = view;
            } else {
                RemoveNewestJumper();
            }
        }
        JumperToolState = JumperToolIdle;
    }
}

// Push buttons on the open view follow the left button while the pointer
// is on them.
void FollowPushButtonOnPanel(CabControl& control, const QbPoint& mouse, ScreenPoint origin) {
    if (CabViewCount < 1 || control.View != OpenCabView || control.MaxPosition != 0 || ReceiverPresent != 0) return;
    if (!ControlRect(control, origin).Contains(mouse)) return;
    control.Position = LeftDown() ? 1 : 0;
}

// Shift and the key step up, the key alone steps down; a positive maximum
// stops at the ends, a negative one cycles.
void StepControlByKey(CabControl& control, bool shift, bool ctrl) {
    if (control.KeyCode <= 0 || control.MaxPosition == 0 || control.Debounce != 0 || ctrl) return;
    if (!Held(control.KeyCode)) return;
    int top = std::abs(control.MaxPosition);
    int position = control.Position;
    control.Debounce = CabClickDelayTicks;
    if (shift) {
        ++position;
        if (position > top)
            position = control.MaxPosition > 0 ? top : 0;
        else
            ControlClickPending = control.ClickSound;
    } else {
        --position;
        if (position < 0)
            position = control.MaxPosition > 0 ? 0 : top;
        else
            ControlClickPending = control.ClickSound;
    }
    control.Position = static_cast<int8_t>(position);
}

// A push button with a key is pressed by the key or by the pointer on it.
void FollowPushButtonWithKey(CabControl& control, const QbPoint& mouse, ScreenPoint origin) {
    if (control.KeyCode <= 0 || control.MaxPosition != 0 || ReceiverPresent != 0) return;
    bool clicked = LeftDown() && CabViewCount >= 1 && control.View == OpenCabView &&
                   ControlRect(control, origin).Contains(mouse);
    control.Position = Held(control.KeyCode) || clicked ? 1 : 0;
}

}  // namespace

void HandlePanelMouse() {
    OpenBottomPanels();
    HandleAirValves();
    PutOutFires();
    OpenViews();
    HandleDoors();
    HandlePanelItems();
    LeaveView();
    HandleRightButton();
    HandleJumpers();
    HandleCabSwitchMouse();
}

void HandlePanelObjectMouse() {
    QbPoint mouse = Mouse();
    ScreenPoint origin = ViewOrigin(OpenCabView);
    bool shift = Held(VkShift);
    bool ctrl = Held(VkControl);
    for (int32_t i = 1; i <= CabControlCount; ++i) {
        CabControl& control = CabControls[i];
        FollowPushButtonOnPanel(control, mouse, origin);
        StepControlByKey(control, shift, ctrl);
        FollowPushButtonWithKey(control, mouse, origin);
        if (control.Debounce > 0) --control.Debounce;
    }
}

void ResetPanelMouse() {
    Look = {};
}
