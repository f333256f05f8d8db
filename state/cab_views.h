// The 2D pictures laid over the 3D cab, as the vehicle loaders add them: the
// cab views (the machine-room plan and the panels that open from it), which
// one is open, and the overlay pictures that slide in from the right screen
// edge when the mouse comes near (the safety-device keypad). The input and
// the circuits read which view is open; render/ draws them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CabView {
    uint16_t Texture = 0;
    std::string Caption;  // at most 50 characters, shown beside the pointer over the click area
    // The view whose picture holds this view's click area: 0 for the plan
    // itself, 255 for a bottom panel shown alone without the plan beneath.
    uint8_t Parent = 0;
    // Click area on the parent's picture, relative to its drawn top-left corner.
    int16_t AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;
    int16_t X = 0, Y = 0;  // screen position while shown, kept by the panel code
    int16_t Width = 0, Height = 0;
};

constexpr std::size_t MaxCabViewCaption = 50;

// View 1 is the machine-room plan; [0] stays empty.
inline std::vector<CabView> CabViews(1);
inline int32_t CabViewCount = 0;
// The open view: 0 none (3D cab only), -1 the walk-around view beside the
// locomotive, otherwise a number into CabViews.
inline int32_t OpenCabView = 0;

// A hot rectangle on the machine-room plan, relative to the plan's origin.
struct PlanRect {
    int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
// Set by each vehicle's loader: a click in the first returns to the cab, a
// click in the second walks out beside the locomotive.
inline PlanRect MachineRoomCabRect;
inline PlanRect MachineRoomWalkRect;

struct OverlayPicture {
    uint16_t Texture = 0;
    uint8_t Kind = 0;  // 1 = slides in from the right edge (the only kind drawn)
    int16_t Y = 0;
    int16_t Width = 0, Height = 0;
    // Pixels of the picture visible at the right screen edge.
    double ShownWidth = 20.0;
};

// The count is a byte: the 256th picture is refused.
constexpr int MaxOverlayPictures = 255;
constexpr double OverlayRestingWidth = 20.0;

inline std::vector<OverlayPicture> OverlayPictures(1);  // [0] stays empty
inline uint8_t OverlayPictureCount = 0;
// The picture under the mouse in the current frame (0 none); its buttons are live.
inline uint8_t OpenOverlayPicture = 0;

// Adds a view. An empty picture file reuses the previous view's picture (the
// first view keeps none); a picture that fails to load leaves texture 0 and
// size 0 x 0 and goes to the missing-file list.
void AddCabView(uint8_t parent, int16_t areaX1, int16_t areaY1, int16_t areaX2, int16_t areaY2,
                const std::string& pictureFile, const std::string& caption);

// Adds an overlay picture at the given top edge, resting 20 pixels in from the
// right edge. False when the table is full.
bool AddOverlayTexture(int16_t y, uint8_t kind, const std::string& pictureFile);

// Width and height of an engine texture; 0 x 0 for none.
void ReadTextureSize(int32_t texture, int16_t& width, int16_t& height);

void ResetCabViews();
