/*
 * Builds the cab-view and overlay-picture lists. Each new entry loads its picture, reads the
 * texture's width and height, and is appended after the empty record 0 that ResetCabViews puts
 * back. AddCabView expects CabViews to hold at least that record, because an empty picture file
 * copies the texture of the last entry. A picture that fails to load is reported to the
 * missing-file list and leaves texture 0, which reads as size 0 by 0.
 */
#include "state/cab_views.h"

#include <cstring>

#include "state/quenbrix_header.h"
#include "state/variables.h"

namespace {

// Loads a view or overlay picture; a failure is reported and gives 0.
uint16_t LoadPicture(const std::string& file, const char* what) {
    int32_t id = qb::LoadTextureFromFile(file.c_str(), 0, -1);
    if (id == 0) AddMissingFile(std::string(what) + file);
    return static_cast<uint16_t>(id);
}

}  // namespace

// Width and height are taken from bytes 4 to 7 and 8 to 11 of the info record; texture 0 gives 0
// by 0 without asking.
void ReadTextureSize(int32_t texture, int16_t& width, int16_t& height) {
    width = 0;
    height = 0;
    if (texture == 0) return;
    unsigned char record[24] = {};
    qb::GetTextureInfo(texture, record);
    int32_t w = 0, h = 0;
    std::memcpy(&w, record + 4, 4);
    std::memcpy(&h, record + 8, 4);
    width = static_cast<int16_t>(w);
    height = static_cast<int16_t>(h);
}

void AddCabView(uint8_t parent, int16_t areaX1, int16_t areaY1, int16_t areaX2, int16_t areaY2,
                const std::string& pictureFile, const std::string& caption) {
    CabView view;
    view.Parent = parent;
    view.AreaX1 = areaX1;
    view.AreaY1 = areaY1;
    view.AreaX2 = areaX2;
    view.AreaY2 = areaY2;
    // Captions longer than MaxCabViewCaption are cut, not refused.
    view.Caption = caption.substr(0, MaxCabViewCaption);
    if (!pictureFile.empty())
        view.Texture = LoadPicture(pictureFile, "Cab view picture not found ");
    else
        view.Texture = CabViews.back().Texture;  // the empty record 0 gives the first view none
    ReadTextureSize(view.Texture, view.Width, view.Height);
    CabViews.push_back(std::move(view));
    // The count leaves out record 0, so after one AddCabView the count is 1 and CabViews holds 2
    // entries.
    ++CabViewCount;
}

bool AddOverlayTexture(int16_t y, uint8_t kind, const std::string& pictureFile) {
    // Beyond the limit the picture is reported and skipped, and false tells the caller nothing was
    // added.
    if (OverlayPictureCount >= MaxOverlayPictures) {
        AddMissingFile("Too many overlay pictures, skipped " + pictureFile);
        return false;
    }
    OverlayPicture picture;
    picture.Y = y;
    picture.Kind = kind;
    if (!pictureFile.empty()) picture.Texture = LoadPicture(pictureFile, "Overlay picture not found ");
    ReadTextureSize(picture.Texture, picture.Width, picture.Height);
    // Each overlay starts at the resting width, whatever the size of its picture.
    picture.ShownWidth = OverlayRestingWidth;
    OverlayPictures.push_back(picture);
    ++OverlayPictureCount;
    return true;
}

void ResetCabViews() {
    // Record 0 is put back as an empty entry at each reset, and the counts and open indexes return
    // to 0.
    CabViews.assign(1, CabView());
    CabViewCount = 0;
    OpenCabView = 0;
    MachineRoomCabRect = {};
    MachineRoomWalkRect = {};
    OverlayPictures.assign(1, OverlayPicture());
    OverlayPictureCount = 0;
    OpenOverlayPicture = 0;
}
