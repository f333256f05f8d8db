// Where the KVR's cab drawing turns the parts of its desk whose places are
// its own: the handles, the indicator discs, the cocks and the packet
// switches. tools/chs4kvr_models.py builds the desk under them from the
// same rows. Metres in the section's frame (x across to the driver's
// right, y forward, z up); the desk top rises away from the driver by
// 8 degrees, z = DeskTopZ0 + DeskTopSlope x (y - DeskTopY0).
#pragma once

#include <cstdint>

namespace chs4kvr {

inline constexpr float DeskTopY0 = 8.3f;
inline constexpr float DeskTopZ0 = 2.95f;
inline constexpr float DeskTopSlope = 0.1405f;

struct PartPlace {
    const char* Name;
    float X, Y, Z;
};

enum PartIndex : int {
    ControllerPart = 0,  // its pivot at its upper height, 4.3 cm over the desk top
    ReverserPart,        // 3 cm over the desk top
    MainSwitchDiscPart,  // lying on the desk top
    HeatingDiscPart,     // standing upright on its block at the panel's foot
    Cock9781Part,
    Cock9721Part,
    Cock9811Part,
};

inline constexpr PartPlace PartPlaces[] = {
    {"controller", 0.32f, 8.80f, 3.0632f},
    {"reverser", 0.17f, 8.84f, 3.0559f},
    {"main switch disc", 0.47f, 8.86f, 3.0287f},
    {"heating disc", 0.56f, 8.899f, 3.075f},
    {"cock 9781", 0.98f, 8.235f, 2.55f},
    {"cock 9721", 1.10f, 8.235f, 2.55f},
    {"cock 9811", 1.30f, 8.235f, 2.55f},
};

// The packet switches, three rows across the desk from the middle towards
// the left, each pivot 1 cm over the desk top; each turns DegreesPerPosition
// a position from its own zero.
struct PacketSwitchRow {
    int32_t Control;
    float X, Y, Z;
    float DegreesPerPosition;
    int8_t Zero;
};

inline constexpr PacketSwitchRow PacketSwitchRows[] = {
    {368, 0.009f, 8.88f, 3.0415f, 45.0f, 0},   {396, -0.081f, 8.88f, 3.0415f, 45.0f, 0},
    {420, -0.171f, 8.88f, 3.0415f, 45.0f, 0},  {8192, -0.261f, 8.88f, 3.0415f, 45.0f, 0},
    {456, 0.009f, 8.78f, 3.0274f, 45.0f, 1},   {402, -0.081f, 8.78f, 3.0274f, 45.0f, 0},
    {418, -0.171f, 8.78f, 3.0274f, 45.0f, 0},  {414, -0.261f, 8.78f, 3.0274f, 45.0f, 0},
    {611, 0.009f, 8.68f, 3.0234f, 45.0f, 2},   {608, -0.081f, 8.68f, 3.0234f, 45.0f, 0},
    {331, -0.351f, 8.68f, 3.0234f, 90.0f, 0},
};

}  // namespace chs4kvr
