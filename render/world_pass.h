// The world pass: every placed route object drawn around the eye once a
// frame. It binds models and textures near the view (and preloads far
// textures a few a frame), draws near objects at their level of detail under
// the standard light set with the rules their names give them, far "big_"
// landmarks, shadows, and last the signals. It also keeps the world near the
// coordinate origin, where single-precision positions stay exact.
#pragma once

#include <cstdint>

// The main view reaches this far (ViewDistance); the mirror sees less and
// takes no night lamps.
constexpr int16_t MirrorViewDistance = 301;

// 1 while the preloading of far textures has had its turn in this pass.
inline uint8_t PreloadBusy = 0;
// 0..100: how far through the object list the preloading has come.
inline int16_t LoadingPercent = 0;
// 1 while a whistle-zone object is near; the frame clears it once a second.
inline uint8_t WhistleZone = 0;
// 1 while the world pass should draw object shadows (pause-menu entry 8).
inline uint8_t ShadowsEnabled = 1;
// The sum of every origin shift so far (m): a stored position plus this is
// where it lay in the route's own coordinates.
inline double WorldShiftX = 0.0, WorldShiftY = 0.0;

// One world pass with the view distance in metres.
void DrawWorld(int16_t viewDistance);

// Moves the whole world by plus or minus the threshold along each axis on
// which the start of the current element of the driven track lies farther
// than the threshold from the origin: the tracks, the objects, the signals,
// the locomotive, the cars of every train, the night lamps, and the obstacle
// and track-kink points while set.
void ShiftWorldOrigin(float threshold);

// One model at a pose, turned about x, y and z in that order (degrees), scaled
// unless the scale is 1, tinted (0x00BBGGRR) with an alpha of 0..255.
void DrawModelAt(int32_t model, int32_t texture, int32_t frame, float x, float y, float z, float angleX, float angleY,
                 float angleZ, float scale, int32_t alpha, uint32_t colour);

// The world pass, its lights, the object rules and the signal drawing back to
// their start.
void ResetWorldDrawing();
