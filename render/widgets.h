// Small 2D building blocks that many screens share: the options (pause) menu,
// the gradient panel frame, text labels and buttons, the uncoupling handle and
// the cab-change icon of the machine-room plan, and the panel value lines.
// Everything draws between Begin2D and End2D on the engine thread, in screen
// pixels from the top left, in MainFont.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Options menu ----------------------------------------------------------------

struct OptionsMenuItem {
    std::string Text;  // at most 100 characters
    // 0 plain command, 1 check box shown empty, 2 check box shown ticked.
    uint8_t Kind = 0;
};

constexpr std::size_t MaxOptionsMenuText = 100;
// The count is a byte: the 256th entry is refused.
constexpr int MaxOptionsMenuItems = 255;

inline std::vector<OptionsMenuItem> OptionsMenu(1);  // [0] stays empty
inline uint8_t OptionsMenuCount = 0;
// The entry under the mouse while the menu is drawn (0 none); the pause-menu
// input acts on it.
inline uint8_t OptionsMenuHover = 0;

// Appends an entry, its text cut to 100 characters. False when the menu is full.
bool AddOptionsMenuItem(const std::string& text, uint8_t kind);

// Draws the menu centred on the screen and sets OptionsMenuHover.
void DrawPopupMenu2D(int16_t alpha);

// Plain widgets -----------------------------------------------------------------

// A vertical gradient box with a black outline and a lighter line along its
// top and bottom edges.
void DrawPanelFrame(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t topColour, uint32_t bottomColour,
                    int32_t alpha);

// A text on a filled box of its own size.
void DrawTextLabel(const std::string& text, int16_t x, int16_t y, double scale, int32_t boxAlpha, int32_t textAlpha,
                   uint32_t boxColour, uint32_t textColour);

// A label that lights up under the mouse; true while the mouse is over it and
// the left button is down.
bool DrawTextButton(const std::string& text, int16_t x, int16_t y, double scale, int32_t boxAlpha, int32_t textAlpha,
                    uint32_t boxColour, uint32_t textColour);

// The uncoupling handle on the machine-room plan. Pulled with the mouse, it
// uncouples the wagons when the coupler is not stretched tight or the
// locomotive is pushing, and then opens wide.
void DrawTriangleHandle(int16_t x, int16_t y, float size);

// The cab-change icon on the machine-room plan (shared texture slot 56). A
// click while standing changes the driving cab and closes the plan.
void DrawToggleIcon(int16_t x, int16_t y);

// Panel value lines ----------------------------------------------------------------

// A line on a 2D panel whose brightness follows a value against a full scale.
// The line reads its value when it is drawn, from one of two sources:
//  - a float with a fixed address for the life of the program (a global or a
//    unit's own variable) given by reference;
//  - a reader called with a key, for values held in tables that grow while
//    vehicles register equipment (a reservoir's pressure by reservoir id),
//    since an address into such a table goes stale when the table grows.
struct PanelValueLine {
    const float* Value = nullptr;
    float (*Read)(int32_t key) = nullptr;
    int32_t Key = 0;
    float FullScale = 0.0f;  // the value at which the line is fully bright
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    uint32_t Colour = 0;
    int32_t Width = 0;
    int16_t Panel = 0;  // the CabView it is shown on
};

inline std::vector<PanelValueLine> PanelValueLines(1);  // [0] stays empty
inline int32_t PanelValueLineCount = 0;

// The value must outlive the line and never move: pass a global float or a
// unit's own float variable, never an element or field of a std::vector (or
// any table that registrations grow) and never a temporary.
void RegisterAnimatedValue(const float& value, uint32_t colour, int16_t x1, float fullScale, int16_t y1, int16_t x2,
                           int16_t y2, int16_t width, int16_t panel);
void RegisterAnimatedValue(const float&& value, uint32_t colour, int16_t x1, float fullScale, int16_t y1, int16_t x2,
                           int16_t y2, int16_t width, int16_t panel) = delete;
// The same for a value looked up by key each time the line is drawn; read
// must be a plain function (a lambda without captures will do).
void RegisterAnimatedValue(float (*read)(int32_t key), int32_t key, uint32_t colour, int16_t x1, float fullScale,
                           int16_t y1, int16_t x2, int16_t y2, int16_t width, int16_t panel);

// The value a line shows now (0 for a line without a source).
float PanelValueLineValue(const PanelValueLine& line);

// Draws the value lines of the open view while the information layer is on
// (ShowInfo = 1); called by the panel drawing.
void DrawPanelValueLines();

void ResetWidgets();
