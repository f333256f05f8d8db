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

void SetSunLight(int32_t slot, double x, double y, double z, uint32_t colour, float strength, float ambient) {
    qb::SetLight(slot, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), colour, strength, 0,
                 ambient);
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

namespace {

// What the sun and the headlight are for every item of a frame: they follow
// only the clock and the head section, so they are worked out once for the
// values they were last worked out for, and each item adds its own position.
struct SunAndHeadlight {
    // The values they are worked out from.
    double Clock = 0.0;
    uint8_t NightEnd = 0, NightStart = 0;
    double Brightness = 0.0;
    double HeadX = 0.0, HeadY = 0.0, HeadZ = 0.0, HeadHeading = 0.0;
    uint8_t Reversed = 0;
    bool HasHead = false;
    bool Valid = false;

    uint32_t Colour = 0;
    // Orbit sun: each slot's offset from the item and its strength (the
    // strengths as the engine takes them).
    double OrbitX[3] = {}, OrbitY[3] = {};
    float OrbitStrength[3] = {};
    float TriangleStrength = 0.0f;
    bool Headlight = false;
    float LampX = 0.0f, LampY = 0.0f, LampZ = 0.0f, LampStrength = 0.0f;
};

SunAndHeadlight Sun;
// While a SunHold stands: Sun as it was then and whether lights may be set.
bool Holding = false;
bool HeldLightsAllowed = false;

// Works the sun and the headlight out anew for the values of now. Apart from
// CurrentSun's test, which runs for every item, so that the test stays small.
[[gnu::noinline]] void WorkOutSun(bool hasHead, const LocoSection* head) {
    Sun = SunAndHeadlight{};
    Sun.Clock = GameClockSeconds;
    Sun.NightEnd = NightEndHour;
    Sun.NightStart = NightStartHour;
    Sun.Brightness = HeadlightBrightness;
    Sun.HasHead = hasHead;
    Sun.Valid = true;
    const double ramp = SunRamp(GameClockSeconds);
    Sun.Colour = SunColour(ramp);
    const double a = SunAzimuth(GameClockSeconds);
    const double angles[3] = {a, a - 90.0, a + 90.0};
    const double strengths[3] = {9000.0 * ramp / 25200.0, 8000.0 * ramp / 25200.0, 8000.0 * ramp / 25200.0};
    for (int k = 0; k < 3; ++k) {
        Sun.OrbitX[k] = OrbitSunDistance * std::cos(angles[k] * DegreesToRadians);
        Sun.OrbitY[k] = OrbitSunDistance * std::sin(angles[k] * DegreesToRadians);
        Sun.OrbitStrength[k] = static_cast<float>(strengths[k]);
    }
    Sun.TriangleStrength = static_cast<float>(16000.0 * ramp / 28800.0);
    if (hasHead) {
        Sun.HeadX = head->DrawX;
        Sun.HeadY = head->DrawY;
        Sun.HeadZ = head->PosZ;
        Sun.HeadHeading = head->SectionHeading;
        Sun.Reversed = LocoReversed;
        const double h = (head->SectionHeading + 180.0 * LocoReversed) * DegreesToRadians;
        Sun.Headlight = true;
        Sun.LampX = static_cast<float>(head->DrawX + 55.0 * std::cos(h));
        Sun.LampY = static_cast<float>(head->DrawY + 55.0 * std::sin(h));
        Sun.LampZ = static_cast<float>(head->PosZ + 10.0);
        Sun.LampStrength = static_cast<float>(100.0 * HeadlightBrightness);
    }
}

const SunAndHeadlight& CurrentSun() {
    const bool hasHead = HeadlightBrightness > 0 && SectionCount >= 1;
    const LocoSection* head = hasHead ? &LocoSections[1] : nullptr;
    // NaN never equals itself, so such a value is simply worked out anew.
    if (!(Sun.Valid && Sun.Clock == GameClockSeconds && Sun.NightEnd == NightEndHour &&
          Sun.NightStart == NightStartHour && Sun.Brightness == HeadlightBrightness && Sun.HasHead == hasHead &&
          (!hasHead || (Sun.HeadX == head->DrawX && Sun.HeadY == head->DrawY && Sun.HeadZ == head->PosZ &&
                        Sun.HeadHeading == head->SectionHeading && Sun.Reversed == LocoReversed))))
        WorkOutSun(hasHead, head);
    return Sun;
}

}  // namespace

SunHold::SunHold() : Outer(!Holding) {
    if (!Outer) return;
    HeldLightsAllowed = LightsAllowed();
    if (HeldLightsAllowed) CurrentSun();
    Holding = true;
}

SunHold::~SunHold() {
    if (Outer) Holding = false;
}

void SetSunAndHeadlight(double x, double y, double z, SunVariant variant) {
    if (Holding ? !HeldLightsAllowed : !LightsAllowed()) return;
    const SunAndHeadlight& sun = Holding ? Sun : CurrentSun();
    if (variant == SunVariant::Orbit) {
        const float ambient[3] = {20.0f, 0.1f, 0.1f};
        for (int k = 0; k < 3; ++k)
            SetSunLight(5 + k, x + sun.OrbitX[k], y + sun.OrbitY[k], z + OrbitSunHeight, sun.Colour,
                        sun.OrbitStrength[k], ambient[k]);
    } else {
        SetSunLight(5, x, y + 1730.0, z, sun.Colour, sun.TriangleStrength, 20.0f);
        SetSunLight(6, x + 1500.0, y - 860.0, z, sun.Colour, sun.TriangleStrength, 20.0f);
        SetSunLight(7, x - 1500.0, y - 860.0, z, sun.Colour, sun.TriangleStrength, 20.0f);
    }
    if (sun.Headlight) qb::SetLight(1, sun.LampX, sun.LampY, sun.LampZ, LampColour, sun.LampStrength, 0, 0.1f);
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
    Sun = SunAndHeadlight{};
    Holding = false;
    LampList = {};
    PantographArcing = 0;
}
