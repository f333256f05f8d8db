/*
 * Draws one frame from the shared simulation state. PlaceLocomotive sets where the head section is
 * drawn, and RefreshTextures re-renders the display and mirror textures on a tick schedule. Draw3D
 * then sets the camera, draws the cab occluders and sky, flushes, draws the world, consists and
 * exterior, lays weather and night shade over them and draws the cab last. Draw2D follows with the
 * 2D layers in a fixed order. OnEngineDraw holds StateMutex for the whole frame, and
 * SetSectionLights lights each exterior section from the head section's position.
 */
#include "render/frame.h"

#include <cmath>
#include <mutex>

#include "dynamics/cab_rocking.h"
#include "dynamics/car_placement.h"
#include "platform/rounding.h"
#include "render/cameras.h"
#include "render/consists.h"
#include "render/debug_lines.h"
#include "render/frame_layers.h"
#include "render/hud.h"
#include "render/mirror.h"
#include "render/object_lights.h"
#include "render/overlay_pictures.h"
#include "render/panels.h"
#include "render/schematic_page.h"
#include "render/trouble_entry_lamp.h"
#include "render/widgets.h"
#include "render/world_pass.h"
#include "route/track.h"
#include "route/trouble_entry.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesToRadians = Pi / 180.0;
// Colour of the headlight and the night lamps, as a packed 24-bit value.
constexpr uint32_t LampColour = 0xCCEEFF;

// Slots of the shared textures laid over the whole screen.
constexpr int RainTextureSlot = 21;
constexpr int NightShadeSlot = 8;

// Types whose exterior is drawn per locomotive section; the first four need
// the alpha test off for their transparent parts.
enum class ExteriorKind { None, Once, PerSectionNoAlpha, PerSection };

// Maps the driven locomotive type to how its exterior is drawn. An unlisted type gets None:
// DrawExterior still places and lights every section for it but draws nothing on them.
ExteriorKind ExteriorKindOf(int32_t type) {
    switch (type) {
        case 3154:
        case 3159:
            return ExteriorKind::Once;
        case 812:
        case 822:
        case 21014:
        case 23152:
            return ExteriorKind::PerSectionNoAlpha;
        case 882:
        case 880:
            return ExteriorKind::PerSection;
        default:
            return ExteriorKind::None;
    }
}

// Sections count from 1. With no sections this returns a static default section, so callers can
// read and write it without checking SectionCount; writes then land in that placeholder.
LocoSection& HeadSection() {
    static LocoSection noSection;
    return SectionCount >= 1 ? LocoSections[1] : noSection;
}

// Null when CurrentTrackElement is not a valid element of the driven track, so callers must check
// before reading Marker.
const TrackElement* CurrentElement() {
    int32_t track = DrivenTrack();
    if (!IsTrackElement(track, CurrentTrackElement)) return nullptr;
    return &TrackArrays[track][CurrentTrackElement];
}

void PlaceLocomotive() {
    LocoSection& head = HeadSection();
    const TrackElement* element = CurrentElement();
    // rfind with position 0 can only match at the start, so this tests for a "b" prefix; on such
    // an element the bezier gives the drawn position and all cars are re-placed.
    if (element && element->Marker.rfind("b", 0) == 0) {
        CalcTrackBezier(CurrentTrackElement, head.DrawX, head.DrawY, head.SectionHeading, head.PosX, head.PosY);
        PlaceTrainCars(1);
    } else if (ViewMode == 0 && LocoReversed == 0 && CabEyeLateralShift > -1.0 && CabEyeLateralShift < 2.2) {
        // The drawn position follows the track with a lag, so the cab does
        // not jerk when the tick moves the train in steps.
        Approach(head.DrawX, head.PosX, 10.0);
        Approach(head.DrawY, head.PosY, 10.0);
    } else {
        // Outside the plain cab view, driven backwards, or with the eye shifted out of its range,
        // there is no lag: the drawn and simulated positions agree exactly.
        head.DrawX = head.PosX;
        head.DrawY = head.PosY;
        PlaceTrainCars(1);
    }
}

// Re-renders dynamic textures on a schedule rather than every frame. The vehicle's displays are
// redrawn on ticks divisible by 3 while CircuitsIdle is set and the computer is not marked weak.
// The mirror is redrawn on every second tick while the eye looks aside in the cab view (cars
// placed first), and also on tick 1 of every fourth second.
void RefreshTextures() {
    if (TickInSecond % 3 == 0 && CircuitsIdle.load() != 0 && WeakComputer == 0) VehicleRenderDisplays();
    if (MirrorTexture > 0) {
        bool lookingAside = CabEyeLateralShift < -0.05 || CameraYaw > 1.0;
        if (lookingAside && ViewMode == 0 && TickInSecond % 2 == 0) {
            PlaceTrainCars(0);
            RenderMirrorTexture();
        }
        if (TickInSecond == 1 && Second % 4 == 0) RenderMirrorTexture();
    }
}

// Stores the view's camera in CameraLookAt, which Draw3D then reads for the sky, and loads it with
// z as up.
void SetCamera() {
    CameraLookAt = CameraForView();
    const CameraPoints& c = CameraLookAt;
    qb::GlLookAt(c.EyeX, c.EyeY, c.EyeZ, c.TargetX, c.TargetY, c.TargetZ, 0, 0, 1);
}

// Places one section at its drawn x, y and z, turned to its heading and pitch, with its own
// lights. ExteriorSection tells VehicleDrawExterior which section it is drawing.
void DrawExteriorOfSection(int32_t k, ExteriorKind kind) {
    const LocoSection& section = LocoSections[k];
    qb::BeginObj3D();
    SetSectionLights();
    qb::Position3D(static_cast<float>(section.DrawX), static_cast<float>(section.DrawY),
                   static_cast<float>(section.PosZ));
    // Section 1 takes CabHeading instead of its own heading. Heading 0 turns by 90 degrees and
    // heading 90 by 0; the pitch is in radians and is converted to degrees.
    qb::RotateZ(static_cast<float>(90.0 - (k == 1 ? CabHeading : section.SectionHeading)));
    qb::RotateX(static_cast<float>(-section.SectionPitch * 180.0 / Pi));
    if (kind == ExteriorKind::PerSectionNoAlpha) qb::GlAlphaTest(0, 0.5f);
    if (kind == ExteriorKind::PerSectionNoAlpha || kind == ExteriorKind::PerSection) {
        ExteriorSection = k;
        VehicleDrawExterior();
    }
    qb::DeactiveLight(-1);
    qb::EndObj3D();
}

// With the eye inside the cab nothing is drawn here and only the alpha test is switched off.
// Otherwise the own consist is drawn, a type drawn Once gets one exterior call with section 0, and
// every section 1..SectionCount is then placed and lit.
void DrawExterior() {
    if (EyeInsideCab()) {
        qb::GlAlphaTest(0, 0.5f);
        return;
    }
    DrawOwnConsist();
    ExteriorKind kind = ExteriorKindOf(LocomotiveType);
    if (kind == ExteriorKind::Once) {
        ExteriorSection = 0;
        VehicleDrawExterior();
    }
    for (int32_t k = 1; k <= SectionCount; ++k) DrawExteriorOfSection(k, kind);
}

// A slot past the loaded textures falls back to texture 0 instead of reading out of range.
void DrawScreenPicture(int slot, float y, float height, int32_t alpha, uint32_t tint) {
    int32_t texture = slot < static_cast<int>(ResTextures.size()) ? ResTextures[slot] : 0;
    qb::DrawTexture2D(texture, 0, y, ScreenWidth, height, 0, alpha, tint, 0, 0, 0);
}

// Rain falls one screen height a second, snow one in four seconds.
void DrawWeather() {
    // Two copies of the texture, one screen height apart, are shifted down together. For example,
    // with ScreenHeight 600 and 30 ticks a second, tick 15 gives shift 300: one copy spans
    // 300..900 and the other -300..300.
    if (RainIntensity > 1) {
        qb::Begin2D();
        int32_t shift = Winter == 1 ? RoundInt(ScreenHeight * AnimationPhase / TicksPerSecond)
                                    : RoundInt(TickInSecond * ScreenHeight / TicksPerSecond);
        // At night the rain is halved: NightFlag 1 divides the intensity by 2, so 200 becomes 100.
        int32_t alpha = RainIntensity / (NightFlag + 1);
        DrawScreenPicture(RainTextureSlot, static_cast<float>(shift), ScreenHeight, alpha, 0xFFFFFF);
        DrawScreenPicture(RainTextureSlot, static_cast<float>(shift - ScreenHeight), ScreenHeight, alpha, 0xFFFFFF);
        qb::End2D();
    }
    if (NightFlag == 1) {
        qb::Begin2D();
        DrawScreenPicture(NightShadeSlot, 0, 2.0f * ScreenHeight, 48, 0x000000);
        qb::End2D();
    }
}

void Draw3D() {
    qb::BeginObj3D();
    if (CrashLevel == 0) ApplyCabSway();
    SetCamera();
    // From the driver's seat the cab's walls hide most of the sky and the
    // world: drawn (or only marked in the depth buffer) first, they spare the
    // renderer the hidden pixels, and the world is cut to the rectangle round
    // the windows until the cab itself is drawn at the end.
    if (EyeInsideCab() && !CabHiddenFromEye()) VehicleDrawCabOccluders();
    // The sky is centred on the eye that SetCamera just stored.
    DrawSky(CameraLookAt.EyeX, CameraLookAt.EyeY, CameraLookAt.EyeZ);
    // A software renderer draws each part handed over on its own threads
    // while the program works out the next: the cab's walls and the sky
    // while the world is placed, the world while the cab is.
    qb::GlFlush();

    qb::BeginObj3D();
    // The world pass draws with the alpha test at 0.5 and blending on. Face culling, if enabled,
    // is turned off again right after the world, so the consists and the exterior are drawn with
    // both faces.
    qb::GlAlphaTest(1, 0.5f);
    qb::GlBlend(1);
    if (CullFaceEnabled) qb::CullFace(CullFaceMode);
    if (CabInteriorShown == 0) ApplyCabRocking(LocomotiveType, 1, Odometer, TrainSpeedAbsMs);
    DrawWorld(ViewDistance);
    if (CullFaceEnabled) qb::CullFace(0);
    DrawRemovalConsist();
    DrawExterior();
    // Driven backwards, the train lies ahead of the cab and shows in the cab view.
    if (LocoReversed == 1) DrawOwnConsist();
    qb::EndObj3D();

    DrawWeather();
    qb::GlLiftLimit();
    qb::GlFlush();
    qb::GlAlphaTest(0, 0.5f);
    if (!CabHiddenFromEye()) {
        qb::BeginObj3D();
        VehicleDrawCab();
        qb::EndObj3D();
    }
    // Closes the BeginObj3D opened before the sky; the two inner pairs nest inside it.
    qb::EndObj3D();
}

// Each layer goes over the ones before it. The HUD shows only with debug text off and the debug
// lines only with it on. The pause menu shows only while paused, and the overlay pictures and
// buttons only with no cab view open.
void Draw2D() {
    qb::Begin2D();
    if (ShowDebugText == 0) DrawHud();
    DrawConsoleEditorLabel();
    DrawInfoWindow();
    DrawPanels();
    VehicleDrawOverlay();
    DrawPanelEffects();
    DrawCabSmoke();
    DrawSchematicPage();
    if (ShowDebugText != 0) DrawDebugLines();
    qb::DrawConsole();
    DrawScreenMessageAndScore();
    DrawTroubleEntryLamp();
    if (PauseState.load() == 1) {
        RefreshPauseMenuEntries();
        DrawPopupMenu2D(static_cast<int16_t>(PauseMenuAlpha()));
    }
    if (OpenCabView == 0) {
        DrawOverlayPictures();
        DrawOverlayButtons();
    }
    DrawLoadingProgress();
    DrawMousePointer();
    DrawNetworkLines();
    qb::End2D();
}

}  // namespace

// Uses the same two conditions DrawWeather tests before drawing rain and the night shade.
bool WeatherOverWorld() { return RainIntensity > 1 || NightFlag == 1; }

// Returns at once unless lighting is on and the pantograph is not arcing. Three sun lights sit 700
// units from the head section and 200 above it: the main one on the sun's azimuth and two fill
// lights 90 degrees to either side.
void SetSectionLights() {
    if (console::lighting != 1 || PantographArcing != 0) return;
    const LocoSection& head = HeadSection();
    double ramp = SunRamp(GameClockSeconds);
    double azimuth = SunAzimuth(GameClockSeconds);
    uint32_t colour = SunColour(ramp);
    auto sunLight = [&](int32_t slot, double angle, double strength, float extra) {
        qb::SetLight(slot, static_cast<float>(head.PosX + 700 * std::cos(angle * DegreesToRadians)),
                     static_cast<float>(head.PosY + 700 * std::sin(angle * DegreesToRadians)),
                     static_cast<float>(head.PosZ + 200), colour, static_cast<float>(strength), 0, extra);
    };
    // Strength grows linearly with the ramp. At a ramp of 25200 the main sun gets 9000 and each
    // fill light 8000; at 12600 they get 4500 and 4000.
    sunLight(5, azimuth, 9000.0 * ramp / 25200.0, 20.0f);
    sunLight(6, azimuth - 90, 8000.0 * ramp / 25200.0, 0.1f);
    sunLight(7, azimuth + 90, 8000.0 * ramp / 25200.0, 0.1f);
    if (HeadlightBrightness > 0) {
        // Driven backwards (LocoReversed 1), the headlight is turned 180 degrees and placed 55
        // units behind the section's heading instead of ahead.
        double heading = (head.SectionHeading + 180.0 * LocoReversed) * DegreesToRadians;
        qb::SetLight(1, static_cast<float>(head.PosX + 55 * std::cos(heading)),
                     static_cast<float>(head.PosY + 55 * std::sin(heading)), static_cast<float>(head.PosZ + 10),
                     LampColour, static_cast<float>(100.0 * HeadlightBrightness), 0, 0.1f);
    }
    if (NightFlag == 1) {
        for (int k = 1; k <= LampCount; ++k)
            qb::SetLight(k + 1, LampList[k].X, LampList[k].Y, LampList[k].Z, LampColour, 100.0f, 0, 0.1f);
    }
}

// Fog is set before any 3D pass. PlaceLocomotive runs before Draw3D because it writes the head's
// drawn position, which DrawExteriorOfSection reads.
void DrawFrame() {
    qb::SetFog(FogColor, 0, static_cast<float>(FogDistance));
    PlaceLocomotive();
    RefreshTextures();
    if (TickInSecond == 1) WhistleZone = 0;
    Draw3D();
    Draw2D();
}

void OnEngineDraw() {
    // Holds StateMutex across both passes, so no other holder of the mutex can change the state
    // between the 3D and 2D parts of a frame.
    std::lock_guard lock(StateMutex);
    DrawFrame();
}

void RefreshPauseMenuEntries() {
    // Each row pairs a menu entry with the kind its check box shows: 1 plus the switch, so 0 gives
    // 1 and 1 gives 2. Simplified is the inverse of Professional.
    const uint8_t states[][2] = {
        {MenuLighting, static_cast<uint8_t>(1 + console::lighting)},
        {MenuCullFace, static_cast<uint8_t>(1 + CullFaceEnabled)},
        {MenuTrackDebug, static_cast<uint8_t>(1 + console::ShowTrackDebug)},
        {MenuSimplified, static_cast<uint8_t>(2 - Professional)},
        {MenuShadows, static_cast<uint8_t>(1 + ShadowsEnabled)},
    };
    // Entries numbered above OptionsMenuCount are skipped.
    for (const auto& [entry, state] : states)
        if (entry <= OptionsMenuCount) OptionsMenu[entry].Kind = state;
}

// Alpha runs from 0 to 160 in steps of 16. KeyRepeatDelay 10 or more gives 0, 4 gives 96, and 0 or
// below gives 160.
int32_t PauseMenuAlpha() { return std::clamp(10 - KeyRepeatDelay, 0, 10) * 16; }
