// The parts of the ChS7's two sections that the consist drawing does not
// draw, each in its section's own frame: the front section's wheelsets,
// and on the rear section, which sways on its coupling, its roof,
// pantograph 2 and wheelsets. The rear body itself is the consist's.
#include <cmath>

#include "render/vehicle_drawing.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/logic.h"

using namespace chs7;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr float WheelsetZ = 0.925f;
constexpr float FrontWheelsets[] = {5.437f, 2.227f, -2.493f, -5.703f};
constexpr float RearWheelsets[] = {-5.437f, -2.227f, 2.493f, 5.703f};
constexpr float Pantograph2Y = -4.189f, Pantograph2Z = 5.018f;
constexpr float PantographRaise = 0.9f;
constexpr int RoofTexture = 2;
constexpr int RearRoofModel = 23;

int32_t Slot(const std::vector<uint16_t>& slots, int k) {
    return k < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(k)] : 0;
}

void DrawWheelsets(const float (&ys)[4], int first) {
    for (int w = 0; w < 4; ++w) DrawWheelset(static_cast<uint8_t>(first + w), 0.0f, ys[w], WheelsetZ, 0.0f);
}

}  // namespace

namespace chs7 {

// Degrees about y: rocking with the distance run, up to a degree at 90 m/s.
double RearSectionSway(double odometer, double speedMs) {
    return std::fabs(std::cos(1.2 * Pi * odometer / 90.0)) * std::cos(1.2 * Pi * odometer / 12.0) * speedMs / 90.0;
}

}  // namespace chs7

void chs7_DrawExterior() {
    if (ExteriorSection == 1) {
        DrawWheelsets(FrontWheelsets, 1);
        return;
    }
    if (ExteriorSection != 2) return;
    const LocoSection* rear = Section(2);
    if (!rear) return;
    qb::RotateY(static_cast<float>(RearSectionSway(Odometer, TrainSpeedAbsMs)));
    qb::RotateX(static_cast<float>(-rear->SectionPitch * 180.0 / Pi));
    qb::SetTexture(Slot(LocoTextures, RoofTexture));
    qb::Color3D(0xFFFFFF, 255, 0, 0.0f);
    qb::DrawModel(Slot(LocoModels, RearRoofModel), 0, 1);
    DrawPantographTp(0.0f, Pantograph2Y, Pantograph2Z, 0.0f, static_cast<float>(PantographRaise * ShownValueOf(Pantograph2Gauge)),
                     1.0f);
    DrawWheelsets(RearWheelsets, 5);
}
