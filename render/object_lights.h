// The standard light set of every drawn item: the time-of-day sun in slots
// 5, 6 and 7, the locomotive's headlight in slot 1 and, by night, up to five
// trackside lamps in slots 2 to 6, all placed near the item before it is
// drawn and switched off (DeactiveLight(-1)) after it.
#pragma once

#include <array>
#include <cstdint>

// The night lamps the world pass collects from objects named "light".
struct LampPlace {
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
    int16_t Range = 0;  // m
};
constexpr int LampCount = 5;
inline std::array<LampPlace, LampCount + 1> LampList{};  // [0] unused

// 1 while a raised pantograph arcs at the contact wire: no lights are set.
inline uint8_t PantographArcing = 0;

// The time-of-day sun: seconds of daylight the sun's strength follows (0 by
// night; it rises until 14:00 and falls towards the start of night), its
// azimuth in degrees (counter-clockwise from +x) and its colour (0x00BBGGRR).
double SunRamp(double clockSeconds);
double SunAzimuth(double clockSeconds);
uint32_t SunColour(double ramp);

// The orbit sun and its two fill lights stand 700 m away at the sun's
// azimuth; the triangle sun ("v_" greenery) is three lights standing round
// the item, so leaves look lit from every side.
enum class SunVariant : uint8_t { Orbit, Triangle };

// The sun and the headlight for an item at (x, y, z); nothing while the
// lights are switched off or the pantograph arcs.
void SetSunAndHeadlight(double x, double y, double z, SunVariant variant);
// By night, the five trackside lamps at their ranges.
void SetNightLamps();
// The whole set: the sun and headlight, then the night lamps.
void SetObjectLights(double x, double y, double z, SunVariant variant);
// The set for the consists and signals: the orbit sun at section 1's point
// on the track.
void SetTrainLights();

// Holds the sun and the headlight, and whether lights may be set, as they
// stand when it is made, for the items drawn until it goes out of scope: for
// a run of items during which nothing they follow can change (the world
// pass: nothing it calls sets the clock, the night's hours, the head section,
// the headlight, the lighting switch or the pantograph's arcing), so that
// they are not looked up again item by item. Holds may nest; the outermost
// one holds.
class SunHold {
public:
    SunHold();
    ~SunHold();
    SunHold(const SunHold&) = delete;
    SunHold& operator=(const SunHold&) = delete;

private:
    bool Outer = false;
};

// Also lets go of a hold.
void ResetObjectLights();
