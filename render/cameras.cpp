/*
 * Computes the camera's eye and target for three modes. ViewMode 1 orbits the head section, 2
 * orbits the last wagon, and any other value puts the eye in the driver's seat. It also holds the
 * cab visibility tests, the cab's pitch under acceleration and the projection aspect.
 */
#include "render/cameras.h"

#include <algorithm>
#include <cmath>

#include "dynamics/car_placement.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

double CosDeg(double degrees) { return std::cos(degrees * DegreesToRadians); }
double SinDeg(double degrees) { return std::sin(degrees * DegreesToRadians); }

// The outside camera sits on a sphere of radius OrbitDistance around the
// centre, lifted 3.5 m; the target one metre further in along the radius.
CameraPoints OrbitAround(double x, double y, double z) {
    // Yaw sets the direction in x and y, and pitch plus 45 degrees sets the lift. For example,
    // with yaw 0, pitch 0 and distance 20, the eye is at x+20 and z+17.64, and the target is at
    // x+19 and z+16.93.
    auto orbitPoint = [&](double distance, float& px, float& py, float& pz) {
        px = static_cast<float>(x + distance * CosDeg(CameraYaw));
        py = static_cast<float>(y + distance * SinDeg(CameraYaw));
        pz = static_cast<float>(z + 3.5 + distance * SinDeg(CameraPitch + 45.0));
    };
    CameraPoints camera;
    orbitPoint(OrbitDistance, camera.EyeX, camera.EyeY, camera.EyeZ);
    orbitPoint(OrbitDistance - 1.0, camera.TargetX, camera.TargetY, camera.TargetZ);
    return camera;
}

CameraPoints FromDriversSeat(const LocoSection& head) {
    double heading = CabHeading;
    // CabPitch goes to std::cos and std::sin directly, so it is in radians, while the heading is
    // in degrees. Pitch shortens the forward offset and raises the eye.
    double forward = std::cos(CabPitch) * CabEyeForward + CabEyeForwardShift;
    double lateral = CabEyeLateral - CabEyeLateralShift;
    CameraPoints camera;
    // A positive lateral value moves the eye toward -Y when the heading is 0.
    double eyeX = head.DrawX + forward * CosDeg(heading) + lateral * SinDeg(heading);
    double eyeY = head.DrawY + forward * SinDeg(heading) - lateral * CosDeg(heading);
    double eyeZ = head.PosZ + std::sin(CabPitch) * CabEyeForward + CabEyeHeight - CabEyeHeightShift;
    camera.EyeX = static_cast<float>(eyeX);
    camera.EyeY = static_cast<float>(eyeY);
    camera.EyeZ = static_cast<float>(eyeZ);
    // The target lies one unit from the eye. Yaw turns it against the heading, and pitch tilts it
    // up.
    camera.TargetX = static_cast<float>(eyeX + CosDeg(heading - CameraYaw) * CosDeg(CameraPitch));
    camera.TargetY = static_cast<float>(eyeY + SinDeg(heading - CameraYaw) * CosDeg(CameraPitch));
    camera.TargetZ = static_cast<float>(eyeZ + SinDeg(CameraPitch));
    return camera;
}

}  // namespace

// This range, (-1, 2.2), is narrower than CabHiddenFromEye's (-1.3, 2.5).
bool EyeInsideCab() { return ViewMode == 0 && CabEyeLateralShift > -1.0 && CabEyeLateralShift < 2.2; }

bool CabHiddenFromEye() {
    return CabInteriorShown == 0 && ViewMode == 0 && CabEyeLateralShift > -1.3 && CabEyeLateralShift < 2.5;
}

CameraPoints CameraForView() {
    static const LocoSection noSection;
    // With no sections, a default section stands at the head.
    const LocoSection& head = SectionCount >= 1 ? LocoSections[1] : noSection;
    if (ViewMode == 1) return OrbitAround(head.DrawX, head.DrawY, head.PosZ);
    if (ViewMode == 2) {
        // WagonsAmount is clamped into the wagon table's index range.
        int32_t last = std::clamp<int32_t>(WagonsAmount, 0, static_cast<int32_t>(Wagons.size()) - 1);
        const Wagon& tail = Wagons[last];
        return OrbitAround(tail.X, tail.Y, tail.Z);
    }
    return FromDriversSeat(head);
}

void ApplyCabSway() {
    double a = Acceleration;
    double slack = CouplerSlack;
    double slackMax = CouplerSlackMax;
    // A slack coupler lets the cab pitch harder: the train behind has not
    // taken up the pull (or the push) yet.
    double factor = 1.0;
    // For example, while accelerating with a slack limit of 0.2 and a slack of 0.1, the factor is
    // 2. While braking, the factor uses the slack left before the limit instead.
    if (a > 0 && slack > 0.01)
        factor = slackMax / slack;
    else if (a < 0 && slack < slackMax - 0.01)
        factor = slackMax / (slackMax - slack);
    // The factor is capped at 2. At a = 1 and factor 1, the sway is sqrt(10) × 8.5 / 15 ≈ 1.79.
    factor = std::min(factor, 2.0);
    double sway = std::sqrt(10.0 * std::fabs(a)) * 8.5 * factor / 15.0;
    CabAccelPitchTarget = a > 0 ? sway : -sway;
    // This turns by the current CabAccelPitch; the call itself only sets the target.
    qb::RotateX(static_cast<float>(CabAccelPitch));
}

void ResetCameras() {
    CameraLookAt = {};
    CabAccelPitchTarget = 0.0;
    CabInteriorShown = 1;
}

double ProjectionAspect() {
    // Falls back to 4:3 while the screen size is unset or zero.
    if (ScreenWidth <= 0 || ScreenHeight <= 0) return 1024.0 / 768.0;
    return static_cast<double>(ScreenWidth) / ScreenHeight;
}
