// The engine interface, listed once.
//
// Both sides of the boundary expand this list: the engine library defines and
// exports every procedure with C linkage, and the program declares one pointer
// per procedure in its table (state/quenbrix_header.h), filled by name lookup
// in the loaded library. Keeping a single list means the two can never
// disagree on a signature.
//
// QB_PROC(return type, name, parameter list, argument list)
#pragma once

#include <cstdint>

extern "C" {

// One program callback: 0 draw, 1 process, 2 init, 3 free.
typedef void (*QbCallback)(void);

// A command procedure of the console.
typedef void (*QbCommandProc)(void);

// GetMousePos returns this by value across the C boundary, so both sides must agree on its layout.
// It is two 32-bit signed integers, x then y, eight bytes in all. Changing a field's type or order
// changes what the program reads from every call.
struct QbPoint {
    // Signed, so the field can hold values left of or above the origin as negative numbers.
    int32_t x;
    int32_t y;
};

// This is the element type DrawPolygon2D reads through its const pointer. Unlike QbPoint it holds
// floats, so a corner may fall between whole pixels. The pointer carries no length; the extent
// comes only from the int32_t argument beside it, so the array must stay valid for the length of
// the call.
struct QbPoint2D {
    // A plain float with no padding around it, so an array of these is a packed run of x, y pairs,
    // eight bytes per point.
    float x;
    float y;
};

// Width and kind of a variable registered as a console value.
enum QbValueKind : int32_t {
    // The underlying type is int32_t, the same as RegisterCommandValue's kind parameter, so a kind
    // passes through unchanged. For the signed integer kinds and QbDouble the value equals the
    // variable's size in bytes: QbInt8 is 1, QbInt16 is 2, QbInt32 is 4 and QbDouble is 8.
    QbInt8 = 1,
    QbInt16 = 2,
    QbInt32 = 4,
    // QbFloat is 5 although a float takes 4 bytes, which keeps it apart from QbInt32. Code that
    // takes the width from the value must therefore treat this kind separately.
    QbFloat = 5,
    QbDouble = 8,
    // The unsigned kinds add 10 to their width: QbUInt8 is 11 (1 byte) and QbUInt16 is 12 (2
    // bytes). The list holds no unsigned 32-bit kind and no 64-bit integer kind, so any other
    // number passed as kind matches none of these values.
    QbUInt8 = 11,
    QbUInt16 = 12,
};

// Flags of LoadTextureFromFile (0: the picture is read at once).
enum QbTextureFlag : int32_t {
    // Only the picture's size is read now, its pixels when it is first
    // drawn: a picture that may never be shown costs the start nothing.
    QbPixelsWhenFirstDrawn = 1,
};

}  // extern "C"

// Each entry takes four parts: the return type, the name, the parameter list with types, and the
// same parameters by name only, both lists parenthesised. The name-only list must name the
// parameters in the same order, so an expansion can forward a call as name args; for (void) it is
// (). A signature edited here changes every expansion at once, such as QB_DECLARE in quenbrix.h.
#define QB_PROCS(QB_PROC)                                                                                          \
    /* Control and frame loop */                                                                                   \
    QB_PROC(uint8_t, DLL_ver, (void), ())                                                                          \
    QB_PROC(void, PleaseNoLogo, (void), ())                                                                        \
    QB_PROC(void, SetViewAngle, (float degrees), (degrees))                                                        \
    QB_PROC(void, SetCutingPlanes, (float nearPlane, float farPlane), (nearPlane, farPlane))                       \
    QB_PROC(void, SetGameProcessInterval, (int32_t milliseconds), (milliseconds))                                  \
    QB_PROC(void, SetEngineInitParametrs,                                                                          \
            (int32_t width, int32_t height, int32_t depth, int32_t frequency, int32_t fullscreen, int32_t vsync,   \
             int32_t reserved1, int32_t reserved2),                                                                \
            (width, height, depth, frequency, fullscreen, vsync, reserved1, reserved2))                            \
    QB_PROC(void, RegProcedure, (int32_t slot, QbCallback procedure), (slot, procedure))                           \
    QB_PROC(void, StartEngine, (void), ())                                                                         \
    QB_PROC(void, QuitEngine, (void), ())                                                                          \
    QB_PROC(int32_t, GetFPS, (void), ())                                                                           \
    QB_PROC(void, TextureCompression, (int32_t on), (on))                                                          \
    QB_PROC(void, TextureMipMapping, (int32_t on), (on))                                                           \
    /* Console */                                                                                                  \
    QB_PROC(void, CreateConsole, (int32_t font, float scale, int32_t flags), (font, scale, flags))                 \
    QB_PROC(void, RegisterCommandProcedure, (const char* name, QbCommandProc procedure), (name, procedure))        \
    QB_PROC(void, RegisterCommandValue,                                                                            \
            (const char* name, void* variable, int32_t kind, double maxValue, double minValue),                    \
            (name, variable, kind, maxValue, minValue))                                                            \
    QB_PROC(void, AddStringToConsole, (const char* text), (text))                                                  \
    QB_PROC(void, ProcessConsole, (void), ())                                                                      \
    QB_PROC(void, DrawConsole, (void), ())                                                                         \
    /* 2D drawing, between Begin2D and End2D; pixels from the top left, y down */                                  \
    QB_PROC(void, Begin2D, (void), ())                                                                             \
    QB_PROC(void, End2D, (void), ())                                                                               \
    QB_PROC(void, DrawLine2D,                                                                                      \
            (float x1, float y1, float x2, float y2, uint32_t colour, int32_t alpha, float width, int32_t flag),   \
            (x1, y1, x2, y2, colour, alpha, width, flag))                                                          \
    QB_PROC(void, DrawRectangle2D,                                                                                 \
            (float x, float y, float w, float h, uint32_t colour, int32_t alpha, int32_t filled),                  \
            (x, y, w, h, colour, alpha, filled))                                                                   \
    QB_PROC(void, DrawRectangle2D_Fill_VertexColor,                                                                \
            (float x, float y, float w, float h, uint32_t colour1, uint32_t colour2, uint32_t colour3,             \
             uint32_t colour4, int32_t alpha1, int32_t alpha2, int32_t alpha3, int32_t alpha4),                    \
            (x, y, w, h, colour1, colour2, colour3, colour4, alpha1, alpha2, alpha3, alpha4))                      \
    QB_PROC(void, DrawCircle2D, (float cx, float cy, float radius, uint32_t colour, int32_t alpha),                \
            (cx, cy, radius, colour, alpha))                                                                       \
    QB_PROC(void, DrawCircle2D_Fill, (float cx, float cy, float radius, uint32_t colour, int32_t alpha),           \
            (cx, cy, radius, colour, alpha))                                                                       \
    QB_PROC(void, DrawPolygon2D, (const QbPoint2D* points, int32_t lastIndex, uint32_t colour, int32_t alpha),     \
            (points, lastIndex, colour, alpha))                                                                    \
    QB_PROC(void, DrawTexture2D,                                                                                   \
            (int32_t texture, float x, float y, float w, float h, float angle, int32_t alpha, uint32_t tint,       \
             int32_t reserved1, int32_t reserved2, int32_t reserved3),                                             \
            (texture, x, y, w, h, angle, alpha, tint, reserved1, reserved2, reserved3))                            \
    QB_PROC(void, DrawTexture2D_Simple,                                                                            \
            (int32_t texture, float x, float y, float w, float h, int32_t reserved, int32_t flip),                 \
            (texture, x, y, w, h, reserved, flip))                                                                 \
    QB_PROC(void, DrawText2D,                                                                                      \
            (int32_t font, float x, float y, const char* text, uint32_t colour, int32_t alpha, float scale),       \
            (font, x, y, text, colour, alpha, scale))                                                              \
    QB_PROC(int32_t, GetTextWidth, (int32_t font, const char* text, float scale), (font, text, scale))             \
    QB_PROC(int32_t, GetTextHeight, (int32_t font, const char* text, float scale), (font, text, scale))            \
    /* Resources: ids are 16-bit, 0 means failure */                                                               \
    QB_PROC(int32_t, LoadFontFromFile, (const char* file), (file))                                                 \
    QB_PROC(int32_t, CreateFont3D, (const char* faceName), (faceName))                                             \
    QB_PROC(int32_t, LoadTextureFromFile, (const char* file, int32_t flags, int32_t transparentColour),            \
            (file, flags, transparentColour))                                                                      \
    QB_PROC(int32_t, LoadTGATexture, (const char* file, int32_t* idOut, int32_t flags), (file, idOut, flags))      \
    QB_PROC(void, FreeTexture, (int32_t texture), (texture))                                                       \
    QB_PROC(void, GetTextureInfo, (int32_t texture, void* record24), (texture, record24))                          \
    QB_PROC(int32_t, CreateTextureToRenderIn, (int32_t width, int32_t height), (width, height))                    \
    QB_PROC(void, StartRenderToTexture, (int32_t texture), (texture))                                              \
    QB_PROC(void, EndRenderToTexture, (void), ())                                                                  \
    QB_PROC(void, SetTexture, (int32_t texture), (texture))                                                        \
    QB_PROC(int32_t, LoadModel, (const char* file, int32_t reserved1, int32_t reserved2),                          \
            (file, reserved1, reserved2))                                                                          \
    QB_PROC(void, FreeModel, (int32_t model), (model))                                                             \
    /* 3D drawing: metres, z up, degrees, on the current modelview */                                              \
    QB_PROC(void, BeginObj3D, (void), ())                                                                          \
    QB_PROC(void, EndObj3D, (void), ())                                                                            \
    QB_PROC(void, Position3D, (float x, float y, float z), (x, y, z))                                              \
    QB_PROC(void, RotateX, (float degrees), (degrees))                                                             \
    QB_PROC(void, RotateY, (float degrees), (degrees))                                                             \
    QB_PROC(void, RotateZ, (float degrees), (degrees))                                                             \
    QB_PROC(void, Scale3D, (float scale), (scale))                                                                 \
    QB_PROC(void, Color3D, (uint32_t colour, int32_t alpha, int32_t flag, float reserved),                         \
            (colour, alpha, flag, reserved))                                                                       \
    QB_PROC(void, CullFace, (int32_t mode), (mode))                                                                \
    QB_PROC(void, DrawModel, (int32_t model, int32_t frame, int32_t smooth), (model, frame, smooth))               \
    QB_PROC(void, DrawSphere, (float radius), (radius))                                                            \
    QB_PROC(void, DrawCube, (float sizeX, float sizeY, float sizeZ), (sizeX, sizeY, sizeZ))                        \
    QB_PROC(void, DrawLine, (float x1, float y1, float z1, float x2, float y2, float z2),                          \
            (x1, y1, z1, x2, y2, z2))                                                                              \
    QB_PROC(void, DrawSprite_BillBoard,                                                                            \
            (float w, float h, int32_t reserved1, int32_t reserved2, int32_t reserved3),                           \
            (w, h, reserved1, reserved2, reserved3))                                                               \
    QB_PROC(void, Write3D, (int32_t font, const char* text), (font, text))                                            \
    QB_PROC(void, SetLight,                                                                                        \
            (int32_t slot, float x, float y, float z, uint32_t colour, float strength, int32_t flag, float extra), \
            (slot, x, y, z, colour, strength, flag, extra))                                                        \
    QB_PROC(void, DeactiveLight, (int32_t slot), (slot))                                                           \
    QB_PROC(void, SetFog, (uint32_t colour, int32_t mode, float distance), (colour, mode, distance))               \
    /* Input: safe to call from any thread */                                                                      \
    QB_PROC(uint8_t, IsKeyPressed, (int32_t virtualKey), (virtualKey))                                             \
    QB_PROC(uint8_t, IsLeftMouseButtonPressed, (void), ())                                                         \
    QB_PROC(uint8_t, IsRightMouseButtonPressed, (void), ())                                                        \
    QB_PROC(QbPoint, GetMousePos, (void), ())                                                                      \
    QB_PROC(int32_t, MouseWheelDelta, (void), ())
