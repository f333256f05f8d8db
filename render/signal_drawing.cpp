/*
 * Draws every route signal within range of the camera and provides the lamp primitive that
 * coloured lamps go through. DrawSignals places and rotates each signal, and draws the mast,
 * plates and route indicator only inside MastRange. HoldStationSignal may then force a station
 * signal's aspect to stop, and aspect lamps light only for signals in the driven track's index
 * range. DrawSignalLamp draws a lens model and a glow, both scaled by the square root of the
 * distance. Trouble states 58, 59 and 66 change which lamps show.
 */
#include "render/signal_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/rounding.h"
#include "render/cameras.h"
#include "render/object_lights.h"
#include "render/object_rules.h"
#include "render/shared_slots.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr uint32_t AllBits = 0xFFFFFFFFu;

// Trouble numbers read through TroubleState, where a state of 1 counts as active.
constexpr int TroubleExitSignal = 58;
constexpr int TroubleAbnormalSignal = 59;
constexpr int TroubleInvitation = 66;
// The traffic train waiting this few elements before a station signal may
// be let out by trouble 58.
constexpr int32_t WaitingTrainElements = 10;

// The five lens textures lie in consecutive slots starting at RedLensTextureSlot, one per lamp
// code.
struct LampLook {
    int TextureSlot;
    uint32_t Glow;  // 0x00BBGGRR
};

// Slot 0 tells DrawSignalLamp to leave the current texture in place.
LampLook LookOf(int32_t code) {
    switch (code) {
        case LampRed: return {RedLensTextureSlot, 0x5555FF};
        case LampYellow: return {RedLensTextureSlot + 1, 0x55DDFF};
        case LampGreen: return {RedLensTextureSlot + 2, 0x55FF55};
        case LampWhite: return {RedLensTextureSlot + 3, 0xFFFFFF};
        case LampBlue: return {RedLensTextureSlot + 4, 0xFF5555};
        default: return {0, 0xFFFFFF};
    }
}

// Character n (counted from 1) of a signal's kind, 0 beyond it.
char KindChar(const std::string& kind, std::size_t n) { return kind.size() >= n ? kind[n - 1] : '\0'; }

// Entry, exit and route signals stand at stations.
bool IsStationSignal(const TSvetofor& signal) {
    // A kind shorter than four characters reads 0 here and is not a station signal.
    char fourth = KindChar(signal.Kind, 4);
    return fourth == 'e' || fourth == 'r';
}

bool IsEntrySignal(const TSvetofor& signal) { return KindChar(signal.Kind, 5) == 'n'; }

// Lamp heights above the signal's origin (m).
struct LampHeights {
    // The mark "4" swaps the red and green heights of non-station signals.
    double Red, Yellow, Green, SecondYellow, Invitation;
};

LampHeights HeightsOf(const TSvetofor& signal) {
    if (IsStationSignal(signal)) return {6.4, 6.7, 5.5, 5.14, 4.4};
    if (signal.Marks == "4") return {5.13, 5.47, 4.78, 5.14, 0.0};
    return {4.78, 5.47, 5.13, 5.14, 0.0};
}

// |cos 3t| of the game clock: a lamp blinking about once a second.
int32_t BlinkAlpha() { return RoundInt(std::fabs(std::cos(3.0 * GameClockSeconds)) * 255.0); }

// Track 1's signals come first, so with 30 on track 1, signal 31 belongs to track 2.
int32_t SignalTrack(int32_t index) { return index <= Route1SignalCount ? 1 : 2; }

// Returns 0 for elements outside the array or off the track, so such a signal counts as unshifted.
float LateralShiftAt(int32_t track, int32_t element) {
    if (element < 1 || element > TrackElementCount || !IsTrackElement(track, element)) return 0.0f;
    return TrackArrays[track][element].LateralShift;
}

// Binds the texture and the model once each; the result only says whether a model exists.
bool BindSignalResources(WorldObject& object) {
    if (!object.TextureBound) BindObjectResources(object, BindTextures);
    if (!object.ModelBound) BindObjectResources(object, BindModel);
    return object.Model != 0;
}

// Plates start at a fixed point on the mast, and DrawNumberPlate is called once per name
// character, in order.
void DrawNumberPlates(const TSvetofor& signal) {
    if (signal.SignalName.empty() || !BindSignalPlate()) return;
    qb::BeginObj3D();
    qb::Position3D(-0.06f, 0.06f, 3.25f);
    for (char character : signal.SignalName) DrawNumberPlate(character, false, false);
    qb::EndObj3D();
}

// The route indicator of a signal with a route mark; it lights only while the
// signal is open and its track runs straight on.
void DrawRouteIndicator(const TSvetofor& signal, int32_t track, double d) {
    // The marks empty, "4", "Y" and "I" have no indicator.
    const std::string& marks = signal.Marks;
    if (marks.empty() || marks == "4" || marks == "Y" || marks == "I") return;
    qb::BeginObj3D();
    if (IsEntrySignal(signal)) qb::Position3D(0.0f, 0.0f, -0.6f);
    BindSignalResources(RouteIndicatorObject);
    qb::SetTexture(RouteIndicatorObject.Texture);
    qb::DrawModel(RouteIndicatorObject.Model, 0, 0);
    qb::DeactiveLight(-1);
    // The mark becomes 3D text only when DrawRouteIndicatorLamps drew no lamp bar for it. Because
    // of the && short-circuit, nothing lights at stop or on shifted track.
    if (signal.Aspect > 1 && LateralShiftAt(track, signal.Element) == 0.0f && !DrawRouteIndicatorLamps(marks, d)) {
        qb::Scale3D(0.75f);
        qb::Position3D(-0.35f, 0.0f, 5.3f);
        qb::RotateX(-90.0f);
        qb::SetTexture(0);
        qb::Color3D(0x88FFFF, 255, 0, 0.0f);
        qb::Write3D(Font3D, marks.c_str());
    }
    qb::EndObj3D();
}

// A station signal on shifted track shows stop, unless trouble 58 lets out
// the traffic train waiting just before it.
void HoldStationSignal(TSvetofor& signal, int32_t track) {
    // Non-station signals and unshifted track keep the aspect the route gave them.
    if (!IsStationSignal(signal) || LateralShiftAt(track, signal.Element) == 0.0f) return;
    signal.Aspect = 1;
    if (TroubleState(TroubleExitSignal) != 1 || TrafficTrain.CarCount == 0) return;
    // The gap is positive when, on track 1, the train's element is lower than the signal's, and
    // higher on track 2. Example: a signal at 120 and a train at 113 on track 1 give gap 7, so the
    // signal opens to aspect 3.
    int32_t gap = DrivenTrack() == 1 ? signal.Element - TrafficTrain.Element : TrafficTrain.Element - signal.Element;
    if (gap > 0 && gap < WaitingTrainElements) signal.Aspect = 3;
}

void DrawAspectLamps(const TSvetofor& signal, double d) {
    LampHeights h = HeightsOf(signal);
    auto lamp = [&](int32_t code, double z, int32_t alpha = 255) { DrawSignalLamp(code, alpha, 0.0f, 1.0f, z, d); };
    // An abnormal signal lights red and green together and returns, which also suppresses the
    // invitation lamp.
    if (TroubleState(TroubleAbnormalSignal) == 1) {
        lamp(LampRed, h.Red);
        lamp(LampGreen, h.Green);
        return;
    }
    // The blinking white lamp at 4.4 m shows on entry signals in addition to the aspect.
    if (TroubleState(TroubleInvitation) == 1 && IsEntrySignal(signal)) lamp(LampWhite, 4.4, BlinkAlpha());
    // Aspect 3 adds yellow on signals marked "4". Aspect 20 shows two yellows, 21 the same with
    // the upper one blinking, and 22 one blinking yellow. Any other value shows no lamp.
    switch (signal.Aspect) {
        case 1: lamp(LampRed, h.Red); break;
        case 2: lamp(LampYellow, h.Yellow); break;
        case 3:
            lamp(LampGreen, h.Green);
            if (signal.Marks == "4") lamp(LampYellow, h.Yellow);
            break;
        case 4: lamp(LampGreen, h.Green); break;
        case 20:
            lamp(LampYellow, h.Yellow);
            lamp(LampYellow, h.SecondYellow);
            break;
        case 21:
            lamp(LampYellow, h.Yellow, BlinkAlpha());
            lamp(LampYellow, h.SecondYellow);
            break;
        case 22: lamp(LampYellow, h.Yellow, BlinkAlpha()); break;
        default: break;
    }
}

}  // namespace

// Negative distances clamp to 0. The lens scale is sqrt(d/9) by night and sqrt(d/12) by day, times
// size; for example, 108 m by day gives 3. The glow uses sqrt(0.1 d) for red and sqrt(0.2 d) for
// other codes.
void DrawSignalLamp(int32_t code, int32_t alpha, float x, float size, double z, double distance) {
    LampLook look = LookOf(code);
    qb::BeginObj3D();
    if (look.TextureSlot != 0) qb::SetTexture(SharedTexture(look.TextureSlot));
    qb::Position3D(x, 0.0f, static_cast<float>(z));
    // Lamps grow with distance so they stay visible, more so by night.
    double d = std::max(distance, 0.0);
    qb::Scale3D(static_cast<float>(std::sqrt(d / (NightFlag == 1 ? 9.0 : 12.0)) * size));
    qb::Color3D(0xFFFFFF, alpha, 0, 0.0f);
    int32_t model = SharedModel(SignalLampModelSlot);
    qb::DrawModel(model, 0, 1);
    qb::Scale3D(static_cast<float>(std::sqrt((code == LampRed ? 0.1 : 0.2) * d) * size));
    // The glow's offset grows with the code, for example 0.03 for green.
    qb::Position3D(0.0f, static_cast<float>(0.01 + code / 100.0), 0.0f);
    qb::GlAlphaTest(0, 0.5f);
    qb::Color3D(look.Glow, std::min(alpha, 254), 0, 0.0f);
    qb::SetTexture(SharedTexture(LampGlowTextureSlot));
    qb::DrawModel(model, 0, 1);
    qb::GlAlphaTest(1, 0.5f);
    qb::EndObj3D();
}

// Each bar is a row of yellow lamps of size 0.35, spaced 0.1 m apart. "|" has seven lamps going
// down from 4.48 m. "\" and "/" each have five on mirrored diagonals, and "-" has five across at
// 4.18 m.
bool DrawRouteIndicatorLamps(const std::string& marks, double d) {
    if (marks == "|") {
        for (int k = 0; k <= 6; ++k) DrawSignalLamp(LampYellow, 255, 0.0f, 0.35f, 4.48 - 0.1 * k, d);
    } else if (marks == "\\") {
        for (int k = 0; k <= 4; ++k)
            DrawSignalLamp(LampYellow, 255, static_cast<float>(-0.2 + 0.1 * k), 0.35f, 4.38 - 0.1 * k, d);
    } else if (marks == "/") {
        for (int k = 0; k <= 4; ++k)
            DrawSignalLamp(LampYellow, 255, static_cast<float>(0.2 - 0.1 * k), 0.35f, 4.38 - 0.1 * k, d);
    } else if (marks == "-") {
        for (int k = 0; k <= 4; ++k) DrawSignalLamp(LampYellow, 255, static_cast<float>(-0.2 + 0.1 * k), 0.35f, 4.18, d);
    } else {
        return false;
    }
    return true;
}

void DrawSignals() {
    // Bounded by the vector size, so a larger SignalCount stops at the table's end; route1 is also
    // clamped to count.
    int32_t count = std::min<int32_t>(SignalCount, static_cast<int32_t>(Signals.size()) - 1);
    int32_t route1 = std::min<int32_t>(Route1SignalCount, count);
    // firstDriven to lastDriven is the index range of the driven track's signals.
    int32_t firstDriven = DrivenTrack() == 1 ? 1 : route1 + 1;
    int32_t lastDriven = DrivenTrack() == 1 ? route1 : count;
    const CameraPoints& eye = CameraLookAt;
    for (int32_t i = 1; i <= count; ++i) {
        TSvetofor& signal = Signals[i];
        // Distance is measured in the horizontal plane only.
        double d = std::hypot(signal.X - eye.EyeX, signal.Y - eye.EyeY);
        if (d >= SignalRange) continue;
        int32_t track = SignalTrack(i);
        qb::BeginObj3D();
        SetTrainLights();
        qb::Position3D(static_cast<float>(signal.X), static_cast<float>(signal.Y), static_cast<float>(signal.Z));
        qb::RotateZ(static_cast<float>(signal.AngleZ));
        qb::RotateX(static_cast<float>(signal.AngleX));
        qb::RotateY(static_cast<float>(signal.AngleY));
        if (d < MastRange) {
            qb::Color3D(AllBits, 254, 0, 0.0f);
            BindSignalResources(signal);
            qb::SetTexture(signal.Texture);
            qb::DrawModel(signal.Model, 0, 1);
            DrawNumberPlates(signal);
            DrawRouteIndicator(signal, track, d);
        }
        qb::DeactiveLight(-1);
        if (CullFaceEnabled == 1) qb::CullFace(CullFaceMode);
        // Runs every frame before the lamps on each signal in range. This means a station signal
        // on shifted track is reset to stop, or opened for the waiting train, before its lamps are
        // drawn.
        HoldStationSignal(signal, track);
        if (i >= firstDriven && i <= lastDriven) DrawAspectLamps(signal, d);
        qb::EndObj3D();
    }
}
