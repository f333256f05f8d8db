// Placeholder engine without a window: runs init, then process and draw for
// QUENBRIX_FRAMES frames, then free.
#include <cstdlib>

#include "engine/quenbrix.h"

namespace {
// Four callback slots filled by RegProcedure. StartEngine calls slot 2 once, then slot 1 and slot
// 0 in each frame, then slot 3 once, which matches the init, process, draw and free order in the
// header. An empty slot is skipped.
QbCallback Callbacks[4] = {nullptr, nullptr, nullptr, nullptr};
// Set only by QuitEngine and never cleared. A second StartEngine after a quit still calls slots 2
// and 3 but runs no frames.
bool Quit = false;
}  // namespace

extern "C" {

// A fixed value that does not depend on any state or setting.
QB_EXPORT uint8_t DLL_ver(void) {
    return 2;
}

QB_EXPORT void PleaseNoLogo(void) {
    
}

// The settings functions here store nothing, so no later call can observe what they were given.
QB_EXPORT void SetViewAngle(float degrees) {
    (void)degrees;
    
}

QB_EXPORT void SetCutingPlanes(float nearPlane, float farPlane) {
    (void)nearPlane;
    (void)farPlane;
    
}

QB_EXPORT void SetGameProcessInterval(int32_t milliseconds) {
    (void)milliseconds;
    
}

QB_EXPORT void SetEngineInitParametrs(int32_t width, int32_t height, int32_t depth, int32_t frequency, int32_t fullscreen, int32_t vsync, int32_t reserved1, int32_t reserved2) {
    (void)width;
    (void)height;
    (void)depth;
    (void)frequency;
    (void)fullscreen;
    (void)vsync;
    (void)reserved1;
    (void)reserved2;
    
}

// A slot outside 0 to 3 is ignored without any signal. Registering nullptr empties a slot, and
// registering again replaces the earlier procedure.
QB_EXPORT void RegProcedure(int32_t slot, QbCallback procedure) {
    if (slot >= 0 && slot < 4) Callbacks[slot] = procedure;
}

// Runs synchronously and returns only after slot 3 has run. With QUENBRIX_FRAMES unset, the call
// order is 2, 1, 0, 3. With it set to "3", the order is 2, then 1, 0 three times, then 3.
QB_EXPORT void StartEngine(void) {
    if (Callbacks[2]) Callbacks[2]();
    // Read anew on every StartEngine call, so the frame count can change between runs.
    const char* frames = std::getenv("QUENBRIX_FRAMES");
    // atoi yields 0 for text that is not a number, such as "abc". That value, or any negative
    // number, runs no frames at all, though slots 2 and 3 are still called.
    int limit = frames ? std::atoi(frames) : 1;
    // Quit is tested before each frame. A QuitEngine call made inside slot 1 still lets slot 0 run
    // for that frame, and the loop ends before the next frame.
    for (int i = 0; i < limit && !Quit; ++i) {
        if (Callbacks[1]) Callbacks[1]();
        if (Callbacks[0]) Callbacks[0]();
    }
    if (Callbacks[3]) Callbacks[3]();
}

// Only raises the flag. Nothing is interrupted, and the effect waits for the next frame check in
// StartEngine.
QB_EXPORT void QuitEngine(void) {
    Quit = true;
}

// Always 0, since no frames are timed.
QB_EXPORT int32_t GetFPS(void) {
    return int32_t{};
}

QB_EXPORT void TextureCompression(int32_t on) {
    (void)on;
    
}

QB_EXPORT void TextureMipMapping(int32_t on) {
    (void)on;
    
}

QB_EXPORT void CreateConsole(int32_t font, float scale, int32_t flags) {
    (void)font;
    (void)scale;
    (void)flags;
    
}

QB_EXPORT void RegisterCommandProcedure(const char* name, QbCommandProc procedure) {
    (void)name;
    (void)procedure;
    
}

QB_EXPORT void RegisterCommandValue(const char* name, void* variable, int32_t kind, double maxValue, double minValue) {
    (void)name;
    (void)variable;
    (void)kind;
    (void)maxValue;
    (void)minValue;
    
}

QB_EXPORT void AddStringToConsole(const char* text) {
    (void)text;
    
}

QB_EXPORT void ProcessConsole(void) {
    
}

QB_EXPORT void DrawConsole(void) {
    
}

// Keeps no 2D state, so unbalanced or nested Begin2D and End2D calls are accepted.
QB_EXPORT void Begin2D(void) {
    
}

QB_EXPORT void End2D(void) {
    
}

QB_EXPORT void DrawLine2D(float x1, float y1, float x2, float y2, uint32_t colour, int32_t alpha, float width, int32_t flag) {
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
    (void)colour;
    (void)alpha;
    (void)width;
    (void)flag;
    
}

QB_EXPORT void DrawRectangle2D(float x, float y, float w, float h, uint32_t colour, int32_t alpha, int32_t filled) {
    (void)x;
    (void)y;
    (void)w;
    (void)h;
    (void)colour;
    (void)alpha;
    (void)filled;
    
}

QB_EXPORT void DrawRectangle2D_Fill_VertexColor(float x, float y, float w, float h, uint32_t colour1, uint32_t colour2, uint32_t colour3, uint32_t colour4, int32_t alpha1, int32_t alpha2, int32_t alpha3, int32_t alpha4) {
    (void)x;
    (void)y;
    (void)w;
    (void)h;
    (void)colour1;
    (void)colour2;
    (void)colour3;
    (void)colour4;
    (void)alpha1;
    (void)alpha2;
    (void)alpha3;
    (void)alpha4;
    
}

QB_EXPORT void DrawCircle2D(float cx, float cy, float radius, uint32_t colour, int32_t alpha) {
    (void)cx;
    (void)cy;
    (void)radius;
    (void)colour;
    (void)alpha;
    
}

QB_EXPORT void DrawCircle2D_Fill(float cx, float cy, float radius, uint32_t colour, int32_t alpha) {
    (void)cx;
    (void)cy;
    (void)radius;
    (void)colour;
    (void)alpha;
    
}

QB_EXPORT void DrawPolygon2D(const QbPoint2D* points, int32_t lastIndex, uint32_t colour, int32_t alpha) {
    (void)points;
    (void)lastIndex;
    (void)colour;
    (void)alpha;
    
}

QB_EXPORT void DrawTexture2D(int32_t texture, float x, float y, float w, float h, float angle, int32_t alpha, uint32_t tint, int32_t reserved1, int32_t reserved2, int32_t reserved3) {
    (void)texture;
    (void)x;
    (void)y;
    (void)w;
    (void)h;
    (void)angle;
    (void)alpha;
    (void)tint;
    (void)reserved1;
    (void)reserved2;
    (void)reserved3;
    
}

QB_EXPORT void DrawTexture2D_Simple(int32_t texture, float x, float y, float w, float h, int32_t reserved, int32_t flip) {
    (void)texture;
    (void)x;
    (void)y;
    (void)w;
    (void)h;
    (void)reserved;
    (void)flip;
    
}

QB_EXPORT void DrawText2D(int32_t font, float x, float y, const char* text, uint32_t colour, int32_t alpha, float scale) {
    (void)font;
    (void)x;
    (void)y;
    (void)text;
    (void)colour;
    (void)alpha;
    (void)scale;
    
}

// Text measures are 0 for any font, text and scale, so layout that divides by them must guard
// against zero.
QB_EXPORT int32_t GetTextWidth(int32_t font, const char* text, float scale) {
    (void)font;
    (void)text;
    (void)scale;
    return int32_t{};
}

QB_EXPORT int32_t GetTextHeight(int32_t font, const char* text, float scale) {
    (void)font;
    (void)text;
    (void)scale;
    return int32_t{};
}

// Returns 0, the id the other engine files use to mean that nothing was loaded, so callers see
// every load fail.
QB_EXPORT int32_t LoadFontFromFile(const char* file) {
    (void)file;
    return int32_t{};
}

QB_EXPORT int32_t CreateFont3D(const char* faceName) {
    (void)faceName;
    return int32_t{};
}

QB_EXPORT int32_t LoadTextureFromFile(const char* file, int32_t flags, int32_t transparentColour) {
    (void)file;
    (void)flags;
    (void)transparentColour;
    return int32_t{};
}

// idOut is never written, so the caller's variable keeps whatever it held before.
QB_EXPORT int32_t LoadTGATexture(const char* file, int32_t* idOut, int32_t flags) {
    (void)file;
    (void)idOut;
    (void)flags;
    return int32_t{};
}

QB_EXPORT void FreeTexture(int32_t texture) {
    (void)texture;
    
}

// The 24-byte record is left as the caller passed it, not zero-filled.
QB_EXPORT void GetTextureInfo(int32_t texture, void* record24) {
    (void)texture;
    (void)record24;
    
}

// Returns 0, so any later StartRenderToTexture call receives id 0. That call does nothing here
// either.
QB_EXPORT int32_t CreateTextureToRenderIn(int32_t width, int32_t height) {
    (void)width;
    (void)height;
    return int32_t{};
}

QB_EXPORT void StartRenderToTexture(int32_t texture) {
    (void)texture;
    
}

QB_EXPORT void EndRenderToTexture(void) {
    
}

QB_EXPORT void SetTexture(int32_t texture) {
    (void)texture;
    
}

// Returns 0 for every file, so each later DrawModel or FreeModel call receives id 0.
QB_EXPORT int32_t LoadModel(const char* file, int32_t reserved1, int32_t reserved2) {
    (void)file;
    (void)reserved1;
    (void)reserved2;
    return int32_t{};
}

QB_EXPORT void FreeModel(int32_t model) {
    (void)model;
    
}

QB_EXPORT void BeginObj3D(void) {
    
}

QB_EXPORT void EndObj3D(void) {
    
}

QB_EXPORT void Position3D(float x, float y, float z) {
    (void)x;
    (void)y;
    (void)z;
    
}

QB_EXPORT void RotateX(float degrees) {
    (void)degrees;
    
}

QB_EXPORT void RotateY(float degrees) {
    (void)degrees;
    
}

QB_EXPORT void RotateZ(float degrees) {
    (void)degrees;
    
}

QB_EXPORT void Scale3D(float scale) {
    (void)scale;
    
}

QB_EXPORT void Color3D(uint32_t colour, int32_t alpha, int32_t flag, float reserved) {
    (void)colour;
    (void)alpha;
    (void)flag;
    (void)reserved;
    
}

QB_EXPORT void CullFace(int32_t mode) {
    (void)mode;
    
}

QB_EXPORT void DrawModel(int32_t model, int32_t frame, int32_t smooth) {
    (void)model;
    (void)frame;
    (void)smooth;
    
}

QB_EXPORT void DrawSphere(float radius) {
    (void)radius;
    
}

QB_EXPORT void DrawCube(float sizeX, float sizeY, float sizeZ) {
    (void)sizeX;
    (void)sizeY;
    (void)sizeZ;
    
}

QB_EXPORT void DrawLine(float x1, float y1, float z1, float x2, float y2, float z2) {
    (void)x1;
    (void)y1;
    (void)z1;
    (void)x2;
    (void)y2;
    (void)z2;
    
}

QB_EXPORT void DrawSprite_BillBoard(float w, float h, int32_t reserved1, int32_t reserved2, int32_t reserved3) {
    (void)w;
    (void)h;
    (void)reserved1;
    (void)reserved2;
    (void)reserved3;
    
}

QB_EXPORT void Write3D(int32_t font, const char* text) {
    (void)font;
    (void)text;
    
}

QB_EXPORT void SetLight(int32_t slot, float x, float y, float z, uint32_t colour, float strength, int32_t flag, float extra) {
    (void)slot;
    (void)x;
    (void)y;
    (void)z;
    (void)colour;
    (void)strength;
    (void)flag;
    (void)extra;
    
}

QB_EXPORT void DeactiveLight(int32_t slot) {
    (void)slot;
    
}

QB_EXPORT void SetFog(uint32_t colour, int32_t mode, float distance) {
    (void)colour;
    (void)mode;
    (void)distance;
    
}

// No input is read, so every key reports as not pressed.
QB_EXPORT uint8_t IsKeyPressed(int32_t virtualKey) {
    (void)virtualKey;
    return uint8_t{};
}

QB_EXPORT uint8_t IsLeftMouseButtonPressed(void) {
    return uint8_t{};
}

QB_EXPORT uint8_t IsRightMouseButtonPressed(void) {
    return uint8_t{};
}

// A value-initialized QbPoint, the same on every call.
QB_EXPORT QbPoint GetMousePos(void) {
    return QbPoint{};
}

// No wheel motion is ever reported.
QB_EXPORT int32_t MouseWheelDelta(void) {
    return int32_t{};
}

}
