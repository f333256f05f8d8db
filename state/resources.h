// Models and textures loaded into numbered slots, texture loading by file
// type, and the schematic sheets with their hover labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Slot tables: engine ids numbered from 1, slot 0 never used. A missing file
// keeps its slot with id 0, so later code can address slots by number.
inline std::vector<uint16_t> ResModels(1);     // shared models
inline int16_t ResModelCount = 0;
inline std::vector<uint16_t> ResTextures(1);   // shared textures
inline int32_t ResTextureCount = 0;
inline std::vector<uint16_t> LocoModels(1);    // the driven vehicle's models
inline int16_t LocoModelCount = 0;
inline std::vector<uint16_t> LocoTextures(1);  // the driven vehicle's textures
inline uint16_t LocoTextureCount = 0;

// A shared model; a file that cannot be read leaves the slot at 0 and says so
// in the missing-file list (an empty name says nothing).
void AddResModel(const std::string& file);
// A shared texture; colour 0x00BBGGRR is transparent, -1 for none. A texture
// that fails to load holds 0, without a message.
void AddResTexture(const std::string& file, int32_t transparentColour);
// The driven vehicle's model and texture slots; failures hold 0 silently.
void AddLocoModel(const std::string& file);
void AddLocoTexture(const std::string& file, int32_t transparentColour);
// Releases every shared texture slot at shutdown.
void FreeResTextures();

// Loads a texture by its file type: names whose third character from the end
// is a lowercase "t" (".tga") keep their own alpha; others take the
// transparent colour (or -1 for none). Gives the engine id, 0 on failure.
int32_t LoadTextureAuto(const std::string& file, int32_t option, int32_t transparentColour);

struct TextureSize {
    int32_t Width = 0;
    int32_t Height = 0;
};
// The size of a loaded texture in pixels; 0 x 0 for id 0.
TextureSize GetTextureSize(int32_t texture);

// Schematic pages and their hover labels, registered by the vehicles'
// schematic builders and drawn by the schematic view.
constexpr std::size_t SchematicTextLength = 25;

struct SchematicSheet {
    uint16_t Picture = 0;
    int16_t X = 0, Y = 0;            // screen position of the top left, moved by panning
    int16_t Width = 0, Height = 0;   // px at scale 1
    std::string Title;               // at most 25 characters
    float Scale = 0.0f;              // changed by zooming
};

struct SchematicLabel {
    uint8_t Page = 0;
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // sheet pixels at scale 1, x1, y1 the top left
    std::string Text;                         // at most 25 characters
};

inline std::vector<SchematicSheet> SchematicSheets(1);
inline int32_t SchematicSheetCount = 0;
inline std::vector<SchematicLabel> SchematicLabels(1);
inline int16_t SchematicLabelCount = 0;

// An empty picture name takes the previous sheet's picture.
void AddSchematicSheet(const std::string& pictureFile, const std::string& title);
void AddSchematicLabel(uint8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& text);

void ResetResources();
