// One frame (OnEngineDraw): the car placement, the display and mirror
// textures, the camera, the sky, the world and the consists under the
// program's own lights, the weather and night over the picture, the 3D cab,
// and then every 2D layer in a fixed order.
#pragma once

#include <cstdint>

#include "render/object_lights.h"

// The frame's body, without the state mutex (OnEngineDraw takes it).
void DrawFrame();

// The sun, its two fill lights, the headlight and the night lamps, placed
// for a section of the driven locomotive.
void SetSectionLights();

// Whether rain or the night's shade go over the world this frame. They never
// go over the cab, so a cab drawn before the world (to hide it) only marks
// the depth buffer while they do, and is drawn for real after them.
bool WeatherOverWorld();

// The engine's draw callback: the frame under the state mutex.
void OnEngineDraw();

// The check boxes of the pause menu show the present switches; the frame
// calls it each frame while the menu is open.
void RefreshPauseMenuEntries();
// The menu fades in over the ten guarded ticks after Esc.
int32_t PauseMenuAlpha();
