// The ChS8 drawn: the cab of section 1 (its shell, desk and windows, and its
// body, roof and pantograph when the eye is outside), the running gear and
// section 2's roof and pantograph from outside, and on the high-voltage
// chambers' views the air motor of each tap drive at its phase.
#include <cmath>

#include "dynamics/cab_rocking.h"
#include "render/cab_views.h"
#include "render/object_lights.h"
#include "render/cameras.h"
#include "render/vehicle_drawing.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/logic.h"

namespace chs8 {
namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr double Pi = 3.14159265358979323846;

// Model and texture slots of the loader.
constexpr int ModelBody1 = 1, ModelCab = 3, ModelDesk = 4, ModelRoof = 6, ModelWindows = 7, ModelRoof2 = 39;
constexpr int TextureBody = 1, TextureCab = 3, TextureDesk = 4, TextureRoof = 6, TextureWindows = 7;
constexpr int TexturePhase10 = 11;  // 11 to 18: the air motor at phase 10 to 45

// The pantographs stand over each section's roof at this place.
constexpr float PantographY = -3.0f, PantographZ = 4.46f;
constexpr float WheelsetZ = 0.925f;
constexpr float Section1Wheelsets[] = {5.421f, 2.441f, -2.549f, -5.529f};
constexpr float Section2Wheelsets[] = {5.423f, 2.443f, -2.547f, -5.527f};

int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }

void DrawModelWith(int model, int texture) {
    qb::SetTexture(Texture(texture));
    qb::Color3D(White, 255, 0, 0.0f);
    qb::DrawModel(Model(model), 0, 1);
}

// Seen from beside the cab or from the orbit.
bool EyeOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

void DrawPantograph(const LocoSection& section) {
    DrawPantographTp(0.0f, PantographY, PantographZ, 0.0f, static_cast<float>(section.PantographHeight1 * 1.15), 1.0f);
}

// The air motor of a tap drive over its shaft, whose halves (window
// pixels, as the input reads the mouse) turn it by hand.
void DrawTapDrive(int32_t phase) {
    int index = (phase - 10) / 5;
    if (index < 0 || index > 7) return;
    qb::DrawTexture2D(Texture(TexturePhase10 + index), 101.0f, 544.0f, 86.0f, 80.0f, 0.0f, 255, White, 0, 0, 0);
}

}  // namespace
}  // namespace chs8

using namespace chs8;

void chs8_DrawCab() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    if (EyeOutside()) {
        DrawModelWith(ModelBody1, TextureBody);
        DrawModelWith(ModelRoof, TextureRoof);
        DrawPantograph(head);
    }
    DrawModelWith(ModelCab, TextureCab);
    DrawModelWith(ModelDesk, TextureDesk);
    DrawModelWith(ModelWindows, TextureWindows);
    qb::EndObj3D();
}

void chs8_DrawExterior() {
    const int32_t k = ExteriorSection;
    const float* ys = k == 2 ? Section2Wheelsets : Section1Wheelsets;
    for (int w = 0; w < 4; ++w) DrawWheelset(static_cast<uint8_t>((k == 2 ? 4 : 0) + w + 1), 0.0f, ys[w], WheelsetZ, 0.0f);
    if (k != 2) return;
    DrawModelWith(ModelRoof2, TextureRoof);
    DrawPantograph(RecordOrEmpty(LocoSections, 2));
}

void chs8_DrawOverlay() {
    if (OpenCabView == 15) DrawTapDrive(Chs8TapMotorPhase1);
    if (OpenCabView == 16) DrawTapDrive(Chs8TapMotorPhase2);
}
