// The procedures our engine library exports, with C linkage and the names the
// program looks up. The list itself, with every signature, is in
// quenbrix_procs.h; this header only turns it into declarations.
//
// Ids of textures, models and fonts fit in 16 bits; 0 means failure and every
// procedure accepts 0 and does nothing with it. Colours are 0x00BBGGRR with a
// separate alpha of 0..255. 2D coordinates are screen pixels from the top left
// with y down, also inside a render-to-texture pass. 3D coordinates are metres
// with z up and angles in degrees.
//
// What the procedures mean in our engine, where the list leaves it open:
//
// Window and loop. StartEngine opens a window of the size given to
// SetEngineInitParametrs (1024 x 768 when a side is 0) with an OpenGL 2.1
// context, calls init once, then runs the process callback every
// SetGameProcessInterval milliseconds (the first tick before the first frame;
// after a slow frame at most five ticks catch up) and the draw callback once
// a frame, until QuitEngine, the window's close button, or QUENBRIX_FRAMES=N
// in the environment (N frames); then calls free while the context still
// exists and returns. Without a display it prints why and returns at once.
//
// Input. IsKeyPressed takes Windows virtual-key codes mapped from the key's
// place on the keyboard; both Shift keys are 0x10, both Ctrl 0x11, both Alt
// 0x12, the keypad keeps its own codes whatever NumLock says, and codes 1, 2
// and 4 are the left, right and middle mouse buttons. MouseWheelDelta gives
// -1, 0 or +1 (+1 rolled away from the user) of the latest process tick, from
// its start until the next tick starts: each tick takes one notch of those
// rolled since. Every input procedure may be called from any thread.
//
// 2D and text. Begin2D switches off depth, lighting, fog, culling and the
// alpha test and blends by alpha; End2D puts all of it back. DrawLine2D's
// flag and DrawTexture2D's last three arguments mean nothing here;
// DrawTexture2D turns the picture by `angle` degrees clockwise about its
// centre. DrawText2D places the text's top left at (x, y); scale 1.0 draws
// glyphs of 20 pixels, and GetTextWidth/GetTextHeight give the pixels that
// drawing takes (the height counts whole lines). Texts are code page 1251.
// Every font is a TrueType/OpenType face: the file LoadFontFromFile names
// when it is one, else DejaVu Sans; CreateFont3D always gives DejaVu Sans.
// Write3D draws the text in the current 3D frame and colour, unlit: its top
// left at the origin, along +x with glyphs upright along +y and lines going
// down -y, a glyph one unit high, reading from +z and shown from both sides
// (RotateX(-90) stands it upright, reading from -y).
//
// Textures. BMP, TGA, JPEG and PNG up to 8192 pixels a side. The transparent
// colour of LoadTextureFromFile (-1: none) becomes fully transparent (JPEG
// within 16 levels a channel); a picture's own alpha is kept. GetTextureInfo
// fills its 24 bytes with the id at 0, width at 4, height at 8 and 32 bits
// per pixel at 12 (all 0 for an unknown id); the size is the file's, also in
// Quenbrix_comp.so, which keeps no mipmaps and halves pictures to at most 512
// pixels a side. TextureMipMapping and TextureCompression act on later loads.
//
// Render textures are stored upright like loaded pictures, so both are drawn
// the right way up on models and by DrawTexture2D_Simple (its flip argument
// changes nothing). StartRenderToTexture clears the texture to black; a 3D
// pass inside keeps the projection in force, a 2D pass stretches the
// program's whole screen area over the texture.
//
// Models (".vkx") are Wavefront OBJ text. A model may have frames, each begun
// by a line "o frame" (the faces before the first are in every frame):
// DrawModel shows the frame asked for, the last one for any number beyond
// it and the first for any below, so a model without frames shows its one
// for any number. smooth 1 uses the file's normals (or averages them over
// the faces at a vertex of one frame), 0 gives each triangle its own. A malformed file loads
// as 0. BeginObj3D/EndObj3D push and pop the modelview and the colour of
// Color3D; every frame starts in opaque white. RotateX, RotateY and RotateZ
// turn clockwise seen from the positive end of their axis, so a model whose
// front is +y (x to its right, z up) faces the heading h, counted
// counter-clockwise from +x, after RotateZ(90 - h), and climbs a grade of
// pitch p after RotateX(-p). Color3D's last two arguments mean nothing here. CullFace: 0 both sides drawn, 1 back faces
// hidden, 2 front faces hidden. DrawCube draws a box of the given full sizes
// centred on the origin; DrawSprite_BillBoard a w x h picture centred on the
// origin facing the camera, unlit.
//
// Lights. SetLight places a point light at (x, y, z) through the current
// modelview (after the camera: a place in the world). `strength` is its reach
// in metres: its light falls to half at that distance (intensity 1 / (1 +
// d / strength)); 0 or less leaves the slot dark, yet what is drawn is lit
// (by the faint light of the surroundings only). `flag` 1 makes it a
// directional light from the direction of (x, y, z), reaching everywhere; 0
// a point light. The last argument is the share of the light's colour, in
// percent, that it adds as ambient light to everything it lights (20 for the
// program's sun keeps its shaded sides visible; 0.1 for a lamp adds next to
// nothing). Lighting is on while any slot is; DeactiveLight(-1) switches all
// off, and unlit models show their texture and colour as they are.
//
// Fog. SetFog(colour, mode, distance) thickens with the square of the
// distance and hides all but 2 % of a thing `distance` metres away; a
// distance of 0 or less switches it off. The mode means nothing here.
//
// Console. CreateConsole(font, scale, flags) makes the key left of "1" (the
// grave/tilde key, whatever the layout) open and close it; it covers the top
// half of the screen when DrawConsole is called. While it is open, typed text
// collects in its input line and Enter runs it in the next ProcessConsole:
// "name" calls a command or shows a value, "name number" sets a value when
// the number is of its kind (whole for integer kinds) and within its min..max
// (clipped to what the kind holds), writing exactly the variable's width.
// Everything is answered with a line; unknown names with "Unknown command".
// While the console is open IsKeyPressed sees no key held, so typing does not
// drive the cab; the mouse stays the program's.
#pragma once

#include "quenbrix_procs.h"

#if defined(QB_BUILDING_ENGINE)
#define QB_EXPORT __attribute__((visibility("default")))
#else
#define QB_EXPORT
#endif

extern "C" {
#define QB_DECLARE(ret, name, params, args) QB_EXPORT ret name params;
QB_PROCS(QB_DECLARE)
#undef QB_DECLARE
}
