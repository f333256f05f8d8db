#include "render/wiper.h"

#include <cmath>

#include "platform/random.h"
#include "platform/rounding.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr uint8_t NewDropAlpha = 200;
// A second drop landing on a large one keeps it fresh, just short of new.
constexpr uint8_t RefreshedDropAlpha = 195;
constexpr float LargeDropSize = 5.0f;
// The blade wipes the drops it has passed within the last 10 degrees.
constexpr double WipedSector = 10.0;
// Units across the glass; the pivot sits in the middle.
constexpr float PivotX = 500.0f;
// The drawn blade follows the logical one at this rate per second.
constexpr double BladeFollowRate = 7.0;
// Below this frame rate the drops are not drawn.
constexpr int32_t MinFramesForDrops = 20;
constexpr uint32_t BladeColour = 0x111111;
constexpr uint32_t DropColour = 0xFFFFFF;

void TurnWiperAtItsEnds() {
    if (WiperSpeed == 0) return;
    WiperAngle += WiperSpeed;
    if (WiperAngle > 180.0 - WiperEndAngle && WiperSpeed > 0) WiperSpeed = -WiperSpeed;
    if (WiperAngle < WiperEndAngle && WiperSpeed < 0) WiperSpeed = -WiperSpeed;
}

bool JustWiped(const RainDrop& drop) {
    if (drop.Distance * DropScale >= WiperLength) return false;
    if (drop.Angle <= WiperEndAngle || drop.Angle >= 180.0f - WiperEndAngle) return false;
    double blade = WiperDrawnAngle;
    if (WiperSpeed > 0) return blade - WipedSector < drop.Angle && drop.Angle < blade;
    if (WiperSpeed < 0) return blade < drop.Angle && drop.Angle < blade + WipedSector;
    return false;
}

void WipeAndFade() {
    for (int k = 1; k <= RainDropCount; ++k) {
        RainDrop& drop = RainDrops[k];
        if (JustWiped(drop)) drop.Alpha = 0;
        // While it rains the fresh drops stay; once it stops they all fade.
        bool fades = RainTarget == 0 ? drop.Alpha > 0 : drop.Alpha >= 1 && drop.Alpha < NewDropAlpha;
        if (fades) --drop.Alpha;
    }
}

void LandNewDrops() {
    int32_t draws = RoundInt(RainTarget / 60.0) + 1;
    for (int32_t n = 0; n < draws; ++n) {
        // The last drop is never picked.
        RainDrop& drop = RainDrops[1 + Random(RainDropCount - 1)];
        if (drop.Alpha == 0) {
            drop.Alpha = NewDropAlpha;
            drop.Size = static_cast<float>(1 + Random(4));
        } else if (drop.Size >= LargeDropSize) {
            drop.Alpha = RefreshedDropAlpha;
        } else {
            drop.Size = LargeDropSize;
        }
    }
}

int32_t SharedTexture(int slot) { return slot < static_cast<int>(ResTextures.size()) ? ResTextures[slot] : 0; }
int32_t SharedModel(int slot) { return slot < static_cast<int>(ResModels.size()) ? ResModels[slot] : 0; }

void FollowBlade() {
    double behind = WiperAngle - WiperDrawnAngle;
    if (std::fabs(behind) <= 0) return;
    WiperDrawnAngle += behind * BladeFollowRate / TicksPerSecond;
    if (std::fabs(WiperAngle - WiperDrawnAngle) > std::fabs(behind)) WiperDrawnAngle = WiperAngle;
}

void DrawDrops() {
    // The blade turned by an angle points where the drops of that angle lie,
    // so a drop goes where the drawn blade passes.
    qb::Position3D(-PivotX * DropScale, 0, 0);
    qb::SetTexture(SharedTexture(WiperTextureSlot));
    int32_t model = SharedModel(RainDropModelSlot);
    for (int k = 1; k <= RainDropCount; ++k) {
        const RainDrop& drop = RainDrops[k];
        if (drop.Alpha == 0) continue;
        qb::BeginObj3D();
        qb::Color3D(DropColour, drop.Alpha, 0, 0);
        qb::Position3D(drop.X * DropScale, 0, drop.Y * DropScale);
        qb::Scale3D(drop.Size * DropScale * PivotX);
        qb::DrawModel(model, 0, 1);
        qb::EndObj3D();
    }
}

}  // namespace

void UpdateWiperAndRain() {
    TurnWiperAtItsEnds();
    if (RainIntensity <= 0) return;
    WipeAndFade();
    LandNewDrops();
}

void DrawWiperAndDrops(uint8_t flip, float x, float y, float z, float glassScale, float wiperScale, float tilt,
                       float turn) {
    if (WeakComputer) return;
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    if (flip != 0) qb::RotateY(180);
    qb::RotateZ(turn);
    qb::RotateX(tilt);
    DropScale = glassScale / 1000.0f;
    WiperLength = wiperScale;
    // Both windows' calls advance the drawn blade, so in a two-window cab it
    // follows at twice the rate.
    FollowBlade();

    qb::BeginObj3D();
    qb::RotateY(static_cast<float>(WiperDrawnAngle));
    qb::Color3D(BladeColour, 255, 0, 0);
    qb::SetTexture(SharedTexture(WiperTextureSlot));
    qb::Scale3D(wiperScale);
    qb::DrawModel(SharedModel(WiperBladeModelSlot), 0, 1);
    qb::EndObj3D();

    if (RainIntensity > 0 && FramesPerSecond > MinFramesForDrops) DrawDrops();
    qb::EndObj3D();
}

void ResetWiper() {
    RainDrops = {};
    WiperEndAngle = 0.0f;
    WiperAngle = 0.0;
    WiperDrawnAngle = 0.0;
    DropScale = 0.0f;
    WiperLength = 0.0f;
}
