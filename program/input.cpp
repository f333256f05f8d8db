/*
 * Reads the keyboard, mouse, wheel and the LPT panel inputs on each call and turns them into
 * changes to the shared cab, camera, brake-handle, view and pause-menu state. HandleInput runs its
 * steps in a fixed order. It counts the repeat guards down first; each guarded action then sets
 * KeyRepeatDelay again. As a result, at most one guarded action here fires per call, and keys
 * tested earlier win. The vehicle's own input runs only while the game is not paused. The pause
 * menu is handled near the end, so a quit chosen there ends the engine in the same call.
 * ResetInput returns counters, HUD toggles and cab buttons to their rest values.
 */
#include "program/input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "links/network.h"
#include "links/panel.h"
#include "links/receiver.h"
#include "platform/random.h"
#include "program/program.h"
#include "program/trip_recording.h"
#include "render/cameras.h"
#include "render/frame_layers.h"
#include "render/panel_mouse.h"
#include "render/world_pass.h"
#include "render/widgets.h"
#include "route/route_objects.h"
#include "route/saved_game.h"
#include "route/scenario.h"
#include "route/track.h"
#include "route/trouble_objects.h"
#include "route/troubles.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// The trouble a crash reset switches off: a broken-down train ahead.
constexpr int TroubleCleared = 68;
// Route objects the line-obstacle troubles raise into view.
constexpr const char* ObstacleObjectNames[] = {"bad_track", "prep_wagon", "puteez", "kamaz"};

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// The eye and view limits are reached in steps of 0.05 m; a step that lands
// a rounding error short of the limit counts as at it.
constexpr double StepTolerance = 1e-9;
bool Below(double value, double limit) { return value < limit - StepTolerance; }
bool Above(double value, double limit) { return value > limit + StepTolerance; }

// A guarded action: runs only while the common guard is down, then sets it.
bool Guarded(int32_t ticks) {
    if (KeyRepeatDelay != 0) return false;
    KeyRepeatDelay = ticks;
    return true;
}

// The held test comes first, so a key that is not held never takes the guard.
bool KeyGuarded(bool held, int32_t ticks) { return held && Guarded(ticks); }

// Selection 0 means no value (nullptr); 1–6 select x, y, z, a, b, c; larger selections also give
// nullptr.
int32_t* SelectedConsoleValue() {
    int32_t* const values[] = {nullptr, &console::x, &console::y, &console::z, &console::a, &console::b, &console::c};
    return ConsoleEditorSelect < std::size(values) ? values[ConsoleEditorSelect] : nullptr;
}

// Sheets are numbered 1..SchematicSheetCount; page 0 shows no sheet.
SchematicSheet* ShownSheet() {
    if (SchematicPage < 1 || SchematicPage > SchematicSheetCount) return nullptr;
    return &SchematicSheets[SchematicPage];
}

// The marker of a curve element holds its radius; a junction marker or an
// empty one reads as 0.
int32_t MarkerRadius(const std::string& marker) {
    // strtol stops at the first non-digit and labs drops the sign, so "600abc" reads as 600 and
    // "-800" as 800.
    return static_cast<int32_t>(std::labs(std::strtol(marker.c_str(), nullptr, 10)));
}

// Ctrl+Up: the clock runs ten seconds a tick; in a scenario the scheduled
// troubles already passed draw nearer at the same rate.
void AdvanceClock() {
    GameClockSeconds += 10;
    // Outside a scenario only the clock moves.
    if (scenery <= 3) return;
    for (int32_t k = 1; k <= SceneryTroubleCount && k < static_cast<int32_t>(SceneryTroubles.size()); ++k) {
        TSceneryTrouble& trouble = SceneryTroubles[k];
        if (trouble.Done || trouble.Delay <= 0) continue;
        // On Route 2 the train runs towards lower numbers, so elements at or above the current one
        // count as passed. Each pending delay loses 10 per call, down to 0, and the loop also
        // stops at the vector's size.
        bool passed = Route == 2 ? trouble.Element >= CurrentTrackElement : trouble.Element <= CurrentTrackElement;
        if (passed) trouble.Delay = std::max(trouble.Delay - 10, 0);
    }
}

// A fault on a random candidate; with several candidates the last one is
// never drawn.
void InjectFault(bool later) {
    if (FaultCandidateCount < 1) return;
    int32_t k = 1 + Random(FaultCandidateCount - 1);
    const FaultCandidate& candidate = FaultCandidates[k];
    // The delayed variant passes Random(1200) as the delay; Ctrl+Insert passes 0.
    AddLocTrouble(candidate.ElementId, candidate.FaultKind, later ? Random(1200) : 0);
}

// Ctrl+NumPad +/-: the console jump to the next element, four at a time on
// a curve.
void JumpAlongTrack(int32_t direction) {
    // Does nothing on element 0 or on the last element.
    if (CurrentTrackElement <= 0 || CurrentTrackElement >= TrackElementCount) return;
    console::goto_ = CurrentTrackElement + direction * RouteDirection;
    int32_t track = DrivenTrack();
    // With a marker radius of 500 or more the jump is four elements. For example, element 120 with
    // radius 600 jumps to 124 on Route 1 and to 116 on Route 2.
    if (IsTrackElement(track, CurrentTrackElement) &&
        MarkerRadius(TrackArrays[track][CurrentTrackElement].Marker) >= 500)
        console::goto_ = CurrentTrackElement + 4 * direction * RouteDirection;
}

void StepSchematicPage(int32_t step) {
    SchematicPage += step;
    // The page wraps: forward from the last sheet goes to 0, and back from 0 goes to the last
    // sheet. The sheet then shown has its zoom reset to 1.
    if (SchematicPage > SchematicSheetCount) SchematicPage = 0;
    if (SchematicPage < 0) SchematicPage = SchematicSheetCount;
    if (SchematicSheet* sheet = ShownSheet()) sheet->Scale = 1.0f;
}

void HandleWheel(bool ctrl) {
    int32_t wheel = qb::MouseWheelDelta();
    // Only wheel deltas of exactly ±1 are handled; any other value is ignored.
    if (wheel != -1 && wheel != 1) return;
    if (!Guarded(10)) return;
    SchematicSheet* sheet = ShownSheet();
    // Without Ctrl the wheel zooms. The field of view changes in steps of 5 only on page 0, and
    // the sheet scale changes by 0.2; it can shrink only while above 1 but can grow without limit.
    // With Ctrl the wheel moves the eye height by 0.05 within ±0.5 in view 0, or the orbit
    // distance by 10 within 20..60 in views 1 and 2.
    if (!ctrl && wheel == -1) {
        if (FieldOfViewTarget < MaxFieldOfView && SchematicPage == 0) FieldOfViewTarget += 5;
        if (sheet && sheet->Scale > 1.0f) sheet->Scale -= 0.2f;
    } else if (!ctrl && wheel == 1) {
        if (FieldOfViewTarget > MinFieldOfView && SchematicPage == 0) FieldOfViewTarget -= 5;
        if (sheet) sheet->Scale += 0.2f;
    } else if (wheel == -1) {
        if (ViewMode == 0 && Below(CabEyeHeightShift, 0.5)) CabEyeHeightShift += 0.05;
        if ((ViewMode == 1 || ViewMode == 2) && OrbitDistance < 50) OrbitDistance += 10;
    } else {
        if (ViewMode == 0 && Above(CabEyeHeightShift, -0.5)) CabEyeHeightShift -= 0.05;
        if ((ViewMode == 1 || ViewMode == 2) && OrbitDistance > 20) OrbitDistance -= 10;
    }
}

// The field of view eases towards its target; the projection is rebuilt
// only while it moves.
void SmoothFieldOfView() {
    // The 0.1 dead band stops the easing once it is close, so the view can settle up to a tenth
    // away from its target.
    if (std::fabs(FieldOfViewTarget - FieldOfView) <= 0.1) return;
    Approach(FieldOfView, FieldOfViewTarget, 5.0);
    qb::GlResetProjection(FieldOfView, ProjectionAspect(), 0.1, 1500);
}

// Cycles 0, 1, 2, 0; with no wagons view 2 is skipped, going from 1 straight to 0.
void NextViewMode() {
    ViewMode = ViewMode + 1;
    if (ViewMode > 2) ViewMode = 0;
    if (ViewMode == 2 && WagonsAmount == 0) ViewMode = 0;
}

// Scrolls a picture of w x h screen pixels whose top left lies at (x, y),
// with the arrow keys or the mouse at the screen edges, never past its edges.
void ScrollPicture(int16_t& x, int16_t& y, double width, double height, int32_t mx, int32_t my) {
    // Each key step moves 20. For example, a 2000-pixel-wide picture on a 1280-pixel screen stops
    // moving right once x is at or below -710. The mouse at the bottom edge moves only 10 and uses
    // its own limit of ScreenHeight + 10 − height.
    if ((Held(VkLeft) || mx < 10) && x < 0) x = static_cast<int16_t>(x + 20);
    if ((Held(VkRight) || mx > ScreenWidth - 10) && x > ScreenWidth + 10 - width) x = static_cast<int16_t>(x - 20);
    if ((Held(VkUp) || my < 10) && y < 0) y = static_cast<int16_t>(y + 20);
    if (Held(VkDown) && y > ScreenHeight + 20 - height) y = static_cast<int16_t>(y - 20);
    if (my > ScreenHeight - 10 && y > ScreenHeight + 10 - height) y = static_cast<int16_t>(y - 10);
}

// The sheet's size is multiplied by its zoom, so a zoomed sheet scrolls further. A sheet and an
// open cab view can both scroll in the same call.
void Scroll(int32_t mx, int32_t my) {
    if (SchematicPage > 0) {
        if (SchematicSheet* sheet = ShownSheet())
            ScrollPicture(sheet->X, sheet->Y, sheet->Width * sheet->Scale, sheet->Height * sheet->Scale, mx, my);
    }
    if (OpenCabView > 0 && OpenCabView <= CabViewCount) {
        CabView& view = CabViews[OpenCabView];
        ScrollPicture(view.X, view.Y, view.Width, view.Height, mx, my);
    }
}

// F5: the train is put back on the line after a crash: obstacles go, the
// contact line and broken pantographs come back, the brakes recharge.
void ResetAfterCrash() {
    CrashLevel = 0;
    LastWagonDerailed = 0;
    ObstacleX = 0;
    ObstacleY = 0;
    BadTrackElement = 0;
    if (IsTrackElement(1, CurrentTrackElement)) {
        // Voltage is restored from track 1's code at the current element: 1 and 25 give 27.5, 3
        // gives 3.3, and any other code keeps the current value.
        uint8_t code = TrackArrays[1][CurrentTrackElement].Electrification;
        if (code == 1 || code == 25) CatenaryVoltage = 27.5;
        if (code == 3) CatenaryVoltage = 3.3;
    }
    for (int32_t i = 1; i <= WorldObjectCount && i < static_cast<int32_t>(WorldObjects.size()); ++i) {
        WorldObject& object = WorldObjects[i];
        for (const char* name : ObstacleObjectNames)
            if (object.Name == name) object.Z -= 20;
    }
    for (int32_t k = 1; k <= SectionCount; ++k) {
        LocoSection& section = LocoSections[k];
        // Negative pantograph commands are raised to 0 while positive ones are kept. Wear is
        // cleared and the brake pipe, auxiliary reservoir and emergency chamber of every section
        // are set to the charging pressure.
        section.PantographCommand1 = std::max(section.PantographCommand1, 0.0);
        section.PantographCommand2 = std::max(section.PantographCommand2, 0.0);
        section.PantographWearDistance1 = 0;
        section.PantographWearDistance2 = 0;
        section.Brakes.BrakePipe.Pressure = ChargingPressure;
        section.Brakes.AuxReservoir.Pressure = ChargingPressure;
        section.Brakes.EmergencyChamber.Pressure = ChargingPressure;
    }
    // The trouble is switched off only if it is active (state 1).
    if (TroubleState(TroubleCleared) == 1) SetTroubleState(TroubleCleared, 0);
    if (SectionCount >= 1) CabHeading = LocoSections[1].SectionHeading;
}

void HandleFunctionKeys() {
    // The else chain handles at most one of F1, F2 and F9 per call. FKeyRepeatDelay counts down on
    // every call in which none of them fires. F2 cycles the info window through 0, 1, 2, skipping
    // 2 when scenery is 3 or less. Ctrl+F9 is left to the console editor selection.
    if (Held(VkF1) && FKeyRepeatDelay == 0) {
        ShowInfo = ShowInfo == 1 ? 0 : 1;
        FKeyRepeatDelay = 10;
    } else if (Held(VkF2) && FKeyRepeatDelay == 0) {
        InfoWindowMode = static_cast<uint8_t>(InfoWindowMode + 1);
        if (InfoWindowMode > 2) InfoWindowMode = 0;
        if (InfoWindowMode == 2 && scenery <= 3) InfoWindowMode = 0;
        FKeyRepeatDelay = 10;
    } else if (Held(VkF9) && !Held(VkControl) && FKeyRepeatDelay == 0) {
        ShowDebugText = ShowDebugText ? 0 : 1;
        FKeyRepeatDelay = 10;
    } else if (FKeyRepeatDelay > 0) {
        --FKeyRepeatDelay;
    }
}

// Leaning far out of a side window the driver looks back along the train.
void ApplyYawRule() { CameraYaw = CabEyeLateralShift >= 2.5 || CabEyeLateralShift <= -1.3 ? 180 : 0; }

void HandleConsoleEditorKeys(bool shift, bool ctrl) {
    if (SchematicPage != 0) return;
    int32_t* value = SelectedConsoleValue();
    // The Shift and plain variants share the guard, so with Shift held the ±10 branch takes it and
    // the ±1 test then fails in that call. With no value selected, Shift moves the eye forward or
    // back by 0.1, and plain Down recentres the sideways shift and yaw.
    if (shift && !ctrl && KeyGuarded(Held(VkUp), 10)) {
        if (value)
            *value += 10;
        else
            CabEyeForward += 0.1;
    }
    if (KeyGuarded(Held(VkUp), 10) && value) *value += 1;
    if (shift && KeyGuarded(Held(VkDown), 10)) {
        if (value)
            *value -= 10;
        else
            CabEyeForward -= 0.1;
    }
    if (KeyGuarded(Held(VkDown), 10)) {
        if (value) {
            *value -= 1;
        } else {
            CabEyeLateralShift = 0;
            CameraYaw = 0;
        }
    }
}

void LookAndLean(int32_t mx, int32_t my) {
    // Acts only at the outer two pixels of the screen. The left and right edges, within the middle
    // third of the rows, change the lateral shift up to 2.7 or down to -1.5. The top and bottom
    // edges, within the middle third of the columns, pitch by one per call with no limit.
    bool middleRows = ScreenHeight / 3.0 < my && my < 2.0 * ScreenHeight / 3.0;
    bool middleColumns = ScreenWidth / 3.0 < mx && mx < 2.0 * ScreenWidth / 3.0;
    if (mx < 2 && middleRows) {
        if (Below(CabEyeLateralShift, 2.7)) CabEyeLateralShift += 0.05;
        ApplyYawRule();
    }
    if (mx > ScreenWidth - 2 && middleRows && OpenOverlayPicture == 0) {
        if (Above(CabEyeLateralShift, -1.5)) CabEyeLateralShift -= 0.05;
        ApplyYawRule();
    }
    // A left click recentres the eye, pitch, yaw and field of view. It also drops any height shift
    // above 2, such as the walk-around's 2.25, and moves the info window from mode 1 to mode 2.
    if (qb::IsLeftMouseButtonPressed() && OpenOverlayPicture == 0) {
        CabEyeLateralShift = 0;
        CameraPitch = 0;
        CameraYaw = 0;
        CabEyeForwardShift = 0;
        if (CabEyeHeightShift > 2.0) CabEyeHeightShift = 0;
        FieldOfViewTarget = DefaultFieldOfView;
        if (InfoWindowMode == 1) InfoWindowMode = 2;
    }
    if (my < 2 && middleColumns) CameraPitch += 1.0;
    if (my > ScreenHeight - 2 && middleColumns) CameraPitch -= 1.0;
}

// The walk-around view beside the locomotive, opened from the machine-room
// plan at low speed; it ends once the train runs.
void WalkAround() {
    if (KeyGuarded(Held(VkLeft), 2)) CabEyeForwardShift += 0.05;
    if (KeyGuarded(Held(VkRight), 2)) CabEyeForwardShift -= 0.05;
    // The eye is pinned at lateral -2.5 and height 2.25 on every call, while Left and Right step
    // it along the locomotive by 0.05. Above 10 km/h the view closes and every eye shift returns
    // to 0.
    CabEyeLateralShift = -2.5;
    CabEyeHeightShift = 2.25;
    if (TrainSpeedAbsKmh > 10) {
        OpenCabView = 0;
        CabEyeLateralShift = 0;
        CabEyeForwardShift = 0;
        CabEyeHeightShift = 0;
    }
}

void HandleWiper(bool shift) {
    if (!KeyGuarded(Held(VkBackspace), 10)) return;
    // Speeds move in steps of 4 within -8..8. Shift+Backspace moves the speed away from 0 in its
    // current sign, with 0 going to 4. Plain Backspace steps it back towards 0: 8, then 4, then 0.
    if (shift) {
        if (WiperSpeed >= 0) {
            if (WiperSpeed < 8) WiperSpeed += 4;
        } else if (WiperSpeed > -8) {
            WiperSpeed -= 4;
        }
    } else if (WiperSpeed > 0) {
        WiperSpeed -= 4;
    } else if (WiperSpeed < 0) {
        WiperSpeed += 4;
    }
}

void HandleLocoBrakeHandle(bool menuKey) {
    // With the LPT panel active, input 32 alone sets the handle to 0 or 4, and the keys are
    // ignored.
    if (LptPanelActive == 1) {
        LocoBrakeHandle = LptInputs[32] ? 0.0f : 4.0f;
        return;
    }
    // ] and [ step the handle by one within -1..4, taking the guard for 7 calls.
    if (Held(VkCloseBracket) && LocoBrakeHandle < 4.0f) {
        if (Guarded(7)) LocoBrakeHandle += 1.0f;
    } else if (Held(VkOpenBracket) && LocoBrakeHandle > -1.0f) {
        if (Guarded(7)) LocoBrakeHandle -= 1.0f;
    }
    // The release position is held only while the key is.
    if (!Held(VkOpenBracket) && LocoBrakeHandle == -1.0f) LocoBrakeHandle = 0.0f;
    if (menuKey) {
        // With the Apps key held, each listed key jumps to its index, 0..4. If several are held,
        // the last one in the list wins.
        constexpr int32_t keys[] = {'0', VkMinus, VkEquals, VkBackslash, VkBackspace};
        for (int32_t i = 0; i < 5; ++i)
            if (Held(keys[i])) LocoBrakeHandle = static_cast<float>(i);
    }
}

void HandleTrainBrakeHandle(bool menuKey) {
    if (LptPanelActive == 1) {
        // The panel inputs are tested in a fixed priority. With none active the handle rests at 3,
        // which input 39 turns into 4.
        if (LptInputs[17])
            TrainBrakeHandle = 0;
        else if (LptInputs[19])
            TrainBrakeHandle = 1;
        else if (LptInputs[21])
            TrainBrakeHandle = 2;
        else if (LptInputs[23])
            TrainBrakeHandle = 5;
        else if (LptInputs[7])
            TrainBrakeHandle = 6;
        else
            TrainBrakeHandle = 3;
        if (TrainBrakeHandle == 3 && LptInputs[39]) TrainBrakeHandle = 4;
    } else {
        if (Held(VkQuote) && TrainBrakeHandle < 6) {
            if (Guarded(8)) TrainBrakeHandle += 1;
        } else if (Held(VkSemicolon) && TrainBrakeHandle > 0) {
            if (Guarded(8)) TrainBrakeHandle -= 1;
        }
        if (menuKey) {
            // With the Apps key held, keys 1, 2, 3, 4, 7, 8 and 9 select notches 0..6. For
            // example, 7 selects notch 4.
            constexpr int32_t keys[] = {'1', '2', '3', '4', '7', '8', '9'};
            for (int32_t i = 0; i < 7; ++i)
                if (Held(keys[i])) TrainBrakeHandle = i;
        }
    }
    // The valve position is recomputed from the notch on every call, whichever source set it.
    BrakeValvePosition = BrakeValvePositionOfNotch(TrainBrakeHandle);
}

// A check-box entry: shown empty (1) it switches on, ticked (2) off.
void ToggleFromMenu(uint8_t entry, uint8_t& flag) {
    if (entry > OptionsMenuCount) return;
    uint8_t state = OptionsMenu[entry].Kind;
    if (state == 1) flag = 1;
    // Any other kind leaves the flag unchanged; the entry's kind itself is not changed here.
    if (state == 2) flag = 0;
}

void ClickPauseMenu() {
    // Acts on the entry under the mouse. State 2, set by Quit, is turned into QuitEngine at the
    // end of HandleInput.
    uint8_t entry = OptionsMenuHover;
    switch (entry) {
        case MenuOutside:
        case MenuContinue:
            PauseState = 0;
            break;
        case MenuSaveGame:
            // Saving works only for a scenario-level start; otherwise a language text is shown at
            // full opacity.
            if (scenery > 3) {
                SaveGame();
            } else {
                ScreenMessage = LangText[82];
                ScreenMessageAlpha = 255;
                MessageTextScale = 1.0;
            }
            break;
        case MenuQuit:
            PauseState = 2;
            break;
        case MenuLighting:
            // Check-box entries take the shared guard, so a held button toggles at most once per
            // 10 calls.
            if (Guarded(10)) ToggleFromMenu(entry, console::lighting);
            break;
        case MenuCullFace:
            if (Guarded(10)) ToggleFromMenu(entry, CullFaceEnabled);
            break;
        case MenuTrackDebug:
            if (Guarded(10)) ToggleFromMenu(entry, console::ShowTrackDebug);
            break;
        case MenuShadows:
            if (Guarded(10)) ToggleFromMenu(entry, ShadowsEnabled);
            break;
        case MenuSimplified:
            // Switching mode is refused in multiplayer.
            if (MultiPlayer == 0 && entry <= OptionsMenuCount && Guarded(10)) {
                uint8_t state = OptionsMenu[entry].Kind;
                if (state == 1) {
                    Professional = 0;
                } else if (state == 2) {
                    // Leaving the simplified mode puts the locomotive in
                    // running order first.
                    SetLocoReadyState();
                    Professional = 1;
                }
            }
            break;
        default:
            break;
    }
}

void HandlePauseMenu() {
    // Each check reads the state just set. An Escape that opens the pause in this call therefore
    // lets a held Enter quit, or a held button resume or click the menu, in the same call.
    if (KeyGuarded(Held(VkEscape), 10)) PauseState = PauseState.load() == 0 ? 1 : 0;
    if (PauseState.load() == 1 && Held(VkEnter)) PauseState = 2;
    if (PauseState.load() == 1 && qb::IsRightMouseButtonPressed()) PauseState = 0;
    if (PauseState.load() == 1 && qb::IsLeftMouseButtonPressed()) ClickPauseMenu();
}

}  // namespace

void HandleInput() {
    bool ctrl = Held(VkControl);
    bool shift = Held(VkShift);

    // Ctrl+Up is unguarded, so the clock advances on every call while it is held.
    if (ctrl && Held(VkUp)) AdvanceClock();
    LocoEptOffButton = Held(VkSlash) ? 1 : 0;
    // While L is held, the cock's state is 1 with Shift and 0 without.
    if (BrakeValveCockId > 0 && Held(VkL)) {
        if (CabSwitch* cock = FindCabSwitch(BrakeValveCockId)) cock->State = shift ? 1 : 0;
    }
    // Ctrl+F8 enables culling in mode 2, Shift+F8 enables it and keeps the mode, and plain F8
    // disables it and sets mode 1.
    if (Held(VkF8)) {
        if (ctrl) {
            CullFaceEnabled = 1;
            CullFaceMode = 2;
        } else if (shift) {
            CullFaceEnabled = 1;
        } else {
            CullFaceEnabled = 0;
            CullFaceMode = 1;
        }
    }
    // The guards count down before any guarded key is read, so a delay of 10 blocks exactly the
    // next nine calls.
    if (KeyRepeatDelay > 0) --KeyRepeatDelay;
    if (ControllerRepeatDelay > 0) --ControllerRepeatDelay;

    // Ctrl+Insert is tested before plain Insert, so with Ctrl held the immediate fault takes the
    // guard and the delayed one cannot fire in the same call.
    if (KeyGuarded(ctrl && Held(VkInsert), 10)) InjectFault(false);
    if (KeyGuarded(ctrl && Held(VkNumPadPlus), 5)) JumpAlongTrack(+1);
    if (KeyGuarded(ctrl && Held(VkNumPadMinus), 5)) JumpAlongTrack(-1);
    if (KeyGuarded(Held(VkInsert), 10)) InjectFault(true);
    if (KeyGuarded(Held(VkF3), 10)) StepSchematicPage(+1);
    if (KeyGuarded(Held(VkF4), 10)) StepSchematicPage(-1);
    HandleWheel(ctrl);
    SmoothFieldOfView();
    if (KeyGuarded(Held(VkNumPadDivide), 10)) NextViewMode();

    QbPoint mouse = qb::GetMousePos();
    Scroll(mouse.x, mouse.y);

    // Single player only. FKeyRepeatDelay is tested here but not set, so the reset repeats on
    // every call while F5 is held.
    if (Held(VkF5) && FKeyRepeatDelay == 0 && MultiPlayer == 0) ResetAfterCrash();
    if (Held(VkF6)) CabInteriorShown = ctrl ? 0 : 1;
    if (Held(VkF7)) LptPanelActive = 0;
    HandleFunctionKeys();
    if (KeyGuarded(ctrl && Held(VkF9), 10))
        ConsoleEditorSelect = ConsoleEditorSelect >= 6 ? 0 : ConsoleEditorSelect + 1;

    // While ReceiverHoldsVigilance is true, both vigilance buttons are left as they are.
    if (!ReceiverHoldsVigilance()) {
        if (LptPanelActive == 1) {
            VigilanceButton2 = LptInputs[22];
            VigilanceButton1 = LptInputs[33];
        } else {
            VigilanceButton2 = Held(VkZ) ? 1 : 0;
            VigilanceButton1 = Held(VkM) ? 1 : 0;
        }
    }

    HandlePanelMouse();
    HandlePanelObjectMouse();
    if (PauseState.load() == 0) VehicleHandleInput();

    // The arrow keys move the eye sideways only when no cab view or sheet is open, within
    // -11.1..12.2. With the right button held the yaw rule is skipped, which keeps any yaw already
    // set.
    bool lookingAtCab = OpenCabView == 0 && SchematicPage == 0;
    if (lookingAtCab && Below(CabEyeLateralShift, 12.2) && KeyGuarded(Held(VkLeft), 2)) {
        CabEyeLateralShift += 0.05;
        if (!qb::IsRightMouseButtonPressed()) ApplyYawRule();
    }
    if (lookingAtCab && Above(CabEyeLateralShift, -11.1) && KeyGuarded(Held(VkRight), 2)) {
        CabEyeLateralShift -= 0.05;
        if (!qb::IsRightMouseButtonPressed()) ApplyYawRule();
    }
    HandleConsoleEditorKeys(shift, ctrl);
    if (lookingAtCab) LookAndLean(mouse.x, mouse.y);
    if (OpenCabView == -1 && PauseState.load() == 0) WalkAround();
    HandleWiper(shift);

    bool menuKey = Held(VkApps);
    HandleLocoBrakeHandle(menuKey);
    HandleTrainBrakeHandle(menuKey);

    HandlePauseMenu();
    // Each Tab press adds 500 to the journal distance offset and flags a journal line as due.
    if (KeyGuarded(Held(VkTab), 10)) {
        JournalDistanceOffset += 500;
        JournalLineDue = 1;
    }
    if (MultiPlayer != 0 && KeyGuarded(Held(VkF11), 10)) NetConnect();
    // Runs last, so a quit chosen in the pause menu during this call ends the engine at once.
    if (PauseState.load() == 2) qb::QuitEngine();
}

// KeyRepeatDelay and PauseState are not reset, so a guard that is running keeps counting down.
void ResetInput() {
    ControllerRepeatDelay = 0;
    FKeyRepeatDelay = 0;
    ShowDebugText = 0;
    ConsoleEditorSelect = 0;
    CullFaceMode = 1;
    InfoWindowMode = 0;
    WiperSpeed = 0.0f;
    LocoEptOffButton = 0;
    VigilanceButton1 = 0;
    VigilanceButton2 = 0;
}
