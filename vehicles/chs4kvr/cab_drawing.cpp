// The KVR drawn: its cab (shell, desk, windows) and, from outside, its body
// and pantographs; on the high-voltage chamber's view the tap drive's air
// motor at its phase with the tap position.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "dynamics/cab_rocking.h"
#include "render/cab_views.h"
#include "render/cameras.h"
#include "render/object_lights.h"
#include "render/vehicle_drawing.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs4kvr/chs4kvr.h"

namespace chs4kvr {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

// The desk frame's origin in the section's frame (m): the family's cab
// shell, desk and windows are modelled in it.
constexpr float DeskOrigin[3] = {0.55f, 7.8f, 3.45f};

// Model and texture slots of the loader.
constexpr int ModelBody = 1, ModelCab = 2, ModelDesk = 3, ModelWindows = 4;
constexpr int TextureBody = 1, TextureCab = 2, TextureDesk = 3, TextureWindows = 4;
constexpr int TexturePhase10 = 6;  // 6 to 13: the air motor at phase 10 to 45

constexpr int32_t HighVoltageView = 9;

int32_t Model(int slot) { return slot < static_cast<int>(LocoModels.size()) ? LocoModels[slot] : 0; }
int32_t Texture(int slot) { return slot < static_cast<int>(LocoTextures.size()) ? LocoTextures[slot] : 0; }

void DrawModelWith(int model, int texture) {
    qb::SetTexture(Texture(texture));
    qb::Color3D(White, 255, 0, 0.0f);
    qb::DrawModel(Model(model), 0, 1);
}

bool EyeOutside() { return CabEyeLateralShift > 2.0 || CabEyeLateralShift < -0.8 || ViewMode > 0; }

void DrawPantographsFromOutside(const LocoSection& head) {
    if (!EyeOutside()) return;
    DrawPantographTp(0.0f, 5.03f, 4.52f, 0.0f, static_cast<float>(head.PantographHeight1 * 1.1), 1.0f);
    DrawPantographTp(0.0f, -5.03f, 4.52f, 0.0f, static_cast<float>(head.PantographHeight2 * 1.1), 1.0f);
}

std::string DecimalText(double value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void DrawTapDrive() {
    const int picture = std::clamp((Chs4KvrTapMotorPhase - 10) / 5, 0, 7);
    int16_t width = 0, height = 0;
    ReadTextureSize(Texture(TexturePhase10), width, height);
    qb::DrawTexture2D(Texture(TexturePhase10 + picture), 50.0f, 578.0f, width, height, 0.0f, 255, White, 0, 0, 0);
    qb::DrawText2D(MainFont, 140.0f, 635.0f, DecimalText(RecordOrEmpty(LocoSections, 1).TapPosition).c_str(), Black,
                   255, 0.75f);
}

}  // namespace
}  // namespace chs4kvr

using namespace chs4kvr;

void chs4kvr_DrawCab() {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    qb::BeginObj3D();
    qb::Position3D(static_cast<float>(head.DrawX), static_cast<float>(head.DrawY), static_cast<float>(head.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - CabHeading));
    qb::RotateX(static_cast<float>(-CabPitch * 180.0 / Pi));
    ApplyCabRocking(LocomotiveType, 0, Odometer, TrainSpeedAbsMs);
    qb::Position3D(0.0f, 0.0f, 0.3f);
    SetCabLighting(CabLampColour, 0, CabLampX, CabLampY, CabLampZ, static_cast<float>(CabLampLevel));
    if (EyeOutside()) DrawModelWith(ModelBody, TextureBody);
    DrawPantographsFromOutside(head);
    qb::Position3D(DeskOrigin[0], DeskOrigin[1], DeskOrigin[2]);
    qb::RotateZ(-90.0f);
    DrawModelWith(ModelCab, TextureCab);
    DrawModelWith(ModelDesk, TextureDesk);
    DrawModelWith(ModelWindows, TextureWindows);
    qb::EndObj3D();
}

void chs4kvr_DrawOverlay() {
    if (OpenCabView == HighVoltageView) DrawTapDrive();
}
