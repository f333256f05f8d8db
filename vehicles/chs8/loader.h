// What the ChS8's loading files share: the steps of the loader that tests
// run on their own, and the panel pictures loaded once each.
#pragma once

#include <cstdint>
#include <string>

namespace chs8 {

// The folder of this locomotive's own models and textures:
// "data\\chs8\\" + LocNum.
std::string LocoFolder();

// Pictures of controls and devices show red as transparent, unless opaque.
constexpr int32_t PanelPictureKey = 0xFF0000;

// The texture of a panel picture, loaded at its first use; 0 for none.
uint16_t PanelPicture(const char* file, bool opaque = false);
void ForgetPanelPictures();

// The cab controls (52) and the machine-room devices (73), in this order
// after a reseed of the generator (panel_controls.cpp).
void RegisterCabControls();
void RegisterDevices();

}  // namespace chs8
