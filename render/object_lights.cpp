#include "render/object_lights.h"

#include <cmath>

#include "platform/rounding.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/variables.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesToRadians = Pi / 180.0;
constexpr uint32_t LampColour = 0xCCEEFF;
// The sun climbs until 14:00 and sets from there towards the start of night.
constexpr double SunHighNoon = 50400.0;
constexpr double OrbitSunDistance = 700.0;  // m
constexpr double OrbitSunHeight = 200.0;    // m

bool LightsAllowed() { return console::lighting == 1 && PantographArcing == 0; }

void SetSunLight(int32_t slot, double x, double y, double z, uint32_t colour, double strength, float ambient) {
    qb::SetLight(slot, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), colour,
                 static_cast<float>(strength), 0, ambient);
}

}  // namespace

double SunRamp(double clock) {
    double nightEnd = NightEndHour * 3600.0;
    double nightStart = NightStartHour * 3600.0;
    if (nightEnd < clock && clock < SunHighNoon) return clock - nightEnd;
    if (SunHighNoon <= clock && clock < nightStart) return nightStart - clock;
    return 0.0;
}

double SunAzimuth(double clock) { return 90.0 - clock * 15.0 / 3600.0; }

uint32_t SunColour(double ramp) {
    uint32_t blue = static_cast<uint32_t>(115 + RoundInt(115.0 * ramp / 28800.0));
    return (blue << 16) | (0xE6u << 8) | 0xFFu;
}

void SetSunAndHeadlight(double x, double y, double z, SunVariant variant) {
    if (!LightsAllowed()) return;
    double ramp = SunRamp(GameClockSeconds);
    uint32_t colour = SunColour(ramp);
    if (variant == SunVariant::Orbit) {
        double a = SunAzimuth(GameClockSeconds);
        auto orbit = [&](int32_t slot, double angle, double strength, float ambient) {
            SetSunLight(slot, x + OrbitSunDistance * std::cos(angle * DegreesToRadians),
                        y + OrbitSunDistance * std::sin(angle * DegreesToRadians), z + OrbitSunHeight, colour,
                        strength, ambient);
        };
        orbit(5, a, 9000.0 * ramp / 25200.0, 20.0f);
        orbit(6, a - 90.0, 8000.0 * ramp / 25200.0, 0.1f);
        orbit(7, a + 90.0, 8000.0 * ramp / 25200.0, 0.1f);
    } else {
        double strength = 16000.0 * ramp / 28800.0;
        SetSunLight(5, x, y + 1730.0, z, colour, strength, 20.0f);
        SetSunLight(6, x + 1500.0, y - 860.0, z, colour, strength, 20.0f);
        SetSunLight(7, x - 1500.0, y - 860.0, z, colour, strength, 20.0f);
    }
    if (HeadlightBrightness > 0 && SectionCount >= 1) {
        const LocoSection& head = LocoSections[1];
        double h = (head.SectionHeading + 180.0 * LocoReversed) * DegreesToRadians;
        qb::SetLight(1, static_cast<float>(head.DrawX + 55.0 * std::cos(h)),
                     static_cast<float>(head.DrawY + 55.0 * std::sin(h)), static_cast<float>(head.PosZ + 10.0),
                     LampColour, static_cast<float>(100.0 * HeadlightBrightness), 0, 0.1f);
    }
}

void SetNightLamps() {
    if (!LightsAllowed() || NightFlag != 1) return;
    for (int k = 1; k <= LampCount; ++k) {
        const LampPlace& lamp = LampList[k];
        qb::SetLight(k + 1, lamp.X, lamp.Y, lamp.Z, LampColour, static_cast<float>(lamp.Range), 0, 0.1f);
    }
}

void SetObjectLights(double x, double y, double z, SunVariant variant) {
    SetSunAndHeadlight(x, y, z, variant);
    SetNightLamps();
}

void SetTrainLights() {
    double x = 0.0, y = 0.0, z = 0.0;
    if (SectionCount >= 1) {
        const LocoSection& head = LocoSections[1];
        x = head.PosX;
        y = head.PosY;
        z = head.PosZ;
    }
    SetObjectLights(x, y, z, SunVariant::Orbit);
}

void ResetObjectLights() {
    LampList = {};
    PantographArcing = 0;
}
