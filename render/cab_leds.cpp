// The LED indicators of the cab, dot by dot through the signal-lamp drawing.
#include "render/signal_drawing.h"
#include "render/vehicle_drawing.h"
#include "state/quenbrix_header.h"

namespace {

constexpr float DotSize = 0.015f;
// The signal-lamp drawing sizes a lamp for the eye's distance; at 12 m a lamp
// shows at its own size by day, which suits a dot in front of the driver.
constexpr double DotDistance = 12.0;

void DrawDot(int32_t code, float x, float z) { DrawSignalLamp(code, 255, x, DotSize, z, DotDistance); }

// Rows 1 to 20 of the column, top to bottom.
int32_t RowColour(int row) {
    if (row <= 4) return LampGreen;
    if (row <= 10) return LampYellow;
    if (row <= 16) return LampRed;
    return LampWhite;
}

}  // namespace

void DrawLedColumn(uint8_t level, float x, float y, float z, float heading, float tilt, float s) {
    if (level < 1 || level > 5) return;
    const int firstRow = 17 - 4 * (level - 1);
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateZ(heading);
    qb::RotateX(tilt);
    qb::DeactiveLight(-1);
    for (int row = firstRow; row < firstRow + 4; ++row) {
        const float height = -0.005f * static_cast<float>(row) * s;
        for (int dot = 0; dot < 3; ++dot) DrawDot(RowColour(row), 0.005f * static_cast<float>(dot) * s, height);
        qb::GlAlphaTest(0, 0.5f);
    }
    qb::EndObj3D();
}

void DrawLedSixDots(float x, float y, float z, float heading, float tilt, float s) {
    // A triangle pointing down: three dots, two under them, one at the tip.
    constexpr float Dots[][2] = {{0.0f, 0.0f},     {0.005f, 0.0f},     {0.01f, 0.0f},
                                 {0.0075f, -0.005f}, {0.0025f, -0.005f}, {0.005f, -0.01f}};
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    qb::RotateZ(heading);
    qb::RotateX(tilt);
    qb::DeactiveLight(-1);
    for (const auto& [dx, dz] : Dots) DrawDot(LampYellow, dx * s, dz * s);
    qb::EndObj3D();
}
