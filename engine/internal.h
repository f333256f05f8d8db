// State and helpers shared by the engine's own files. Nothing here is
// exported; the program sees only the procedures of quenbrix.h.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qbe {

// The 2D area the program draws in, in its own pixels. The window may be
// larger (full screen): the picture is stretched onto it.
inline int ScreenWidth = 1024;
inline int ScreenHeight = 768;
// The window's drawable size in real pixels.
inline int DrawableWidth = 1024;
inline int DrawableHeight = 768;
// The window's size in the units of mouse events.
inline int WindowWidth = 1024;
inline int WindowHeight = 768;

// True while the window and its GL context exist (init to free callback).
inline bool ContextReady = false;

// Render-to-texture state: the target texture id, 0 when drawing to the window.
inline int32_t RenderTarget = 0;

inline uint8_t ClampByte(int32_t value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// The colour things are drawn in, kept here as well as in GL so that the
// nested 3D frames can put it back.
struct Colour {
    uint8_t R = 255, G = 255, B = 255, A = 255;
};
inline Colour CurrentColour;
inline void ApplyColour() {
    glColor4ub(CurrentColour.R, CurrentColour.G, CurrentColour.B, CurrentColour.A);
}

// Colours arrive as 0x00BBGGRR with a separate alpha of 0..255.
inline void SetColour(uint32_t colour, int32_t alpha) {
    CurrentColour = {uint8_t(colour & 0xFF), uint8_t((colour >> 8) & 0xFF), uint8_t((colour >> 16) & 0xFF),
                     ClampByte(alpha)};
    ApplyColour();
}

// Every frame starts in opaque white with no nested 3D frame open.
void ResetColourStack();

// A render texture is stored like a loaded picture (its top row first), so the
// same texture coordinates serve both on models and in 2D: drawing into one
// turns the picture upside down in clip space. Multiplies the projection in
// force with that turn when a render texture is the target.
void ApplyTargetFlip();

// Points the viewport at the window or at the current render texture.
void RestoreViewport();

// Input (input.cpp): events from the window's queue, the per-tick wheel.
void HandleInputEvent(const SDL_Event& event);
void ClearInput();
void BeginInputTick();

// Console (console.cpp): toggling and typing arrive as events; commands run
// only inside ProcessConsole, in the process tick. While it is open the keys
// belong to it, so the program sees none held (read from any thread).
void HandleConsoleEvent(const SDL_Event& event);
bool ConsoleTakesKeys();
void ReleaseConsole();

// Texture table (textures.cpp).
// A picture loaded to be read when first drawn, with how it is to be read.
struct WaitingPicture {
    std::string File;
    int64_t KeyColour = -1;
    bool MipMapping = false;
    bool Compression = false;
};
struct Texture {
    GLuint Name = 0;
    // Set while the picture's pixels wait to be read (Name is 0 until then).
    std::shared_ptr<WaitingPicture> Waiting;
    // Set when they would not read by then: the id stays taken, drawn as no
    // picture, until it is freed.
    bool Unreadable = false;
    int32_t Width = 0;   // the picture's size as loaded
    int32_t Height = 0;
    bool Repeat = true;  // current wrap mode of the GL texture
    bool Opaque = false;  // every pixel has full alpha
    GLuint Framebuffer = 0;
    GLuint DepthBuffer = 0;
};
// The texture with this id to draw with, its pixels read if they still
// wait; nullptr for 0, unknown ids and pictures that would not read.
Texture* FindTexture(int32_t id);
// The texture with this id as it stands, waiting or not.
Texture* FindTextureRecord(int32_t id);
// Takes a new id for the texture; 0 when the table is full.
int32_t AddTexture(const Texture& texture);
void ReleaseTextures();
// Binds the texture for drawing: clamped at the edges in 2D, repeating on models.
void BindTexture(Texture& texture, bool repeat);
// True while what SetTexture chose for models has no transparent pixel (or
// no texture is on): such a model drawn in an opaque colour needs neither
// blending nor the alpha test.
inline bool ModelTextureOpaque = true;

// Render targets (render_target.cpp).
bool LoadFramebufferProcs();
void DeleteFramebuffer(Texture& texture);

// Models, fonts, lights (their files).
void ReleaseModels();
void ReleaseFonts();
void ResetLights();
// Brings GL's lights in line with what the program last asked for; called
// before anything lit is drawn.
void ApplyLights();

// Text drawing used by the console and Write3D (text.cpp). Draws CP1251 text
// with its top left at (x, y) in the current 2D frame; the pixel size of the
// glyphs is the font's base size times scale.
void DrawTextAt(int32_t font, float x, float y, const char* text, float scale);
// Draws CP1251 text in the current 3D frame, one unit per line of text.
void DrawText3D(int32_t font, const char* text);

// 2D (draw2d.cpp).
inline bool In2D = false;

}  // namespace qbe
