/*
 * Loads engine models and textures into 1-based slot tables and registers schematic pages with
 * their hover labels. Every model and texture Add call first takes a slot through AddSlot, which
 * grows the table and its count together, so slot n always matches count n even when a file fails
 * and its id stays 0. ResetResources puts each table back to its lone empty slot 0 before a new
 * load, and FreeResTextures releases the shared textures at the end.
 */
#include "state/resources.h"

#include <cstring>
#include <limits>

#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// Appends a slot holding 0 and gives it to be filled; nullptr when the
// count's type is full, which the missing-file list then reports.
template <typename Count>
uint16_t* AddSlot(std::vector<uint16_t>& slots, Count& count, const char* what) {
    // The limit is the count's own type: 32767 shared or vehicle models and 65535 vehicle
    // textures, since those counts are int16 and uint16.
    if (count >= std::numeric_limits<Count>::max()) {
        AddMissingFile("Too many " + std::string(what) + ": only the first " +
                       std::to_string(std::numeric_limits<Count>::max()) + " are loaded");
        return nullptr;
    }
    ++count;
    // Pushing 0 before any load keeps the slot even when loading fails. The returned pointer is
    // used at once, before another push_back can move the vector.
    slots.push_back(0);
    return &slots.back();
}

}  // namespace

void AddResModel(const std::string& file) {
    uint16_t* slot = AddSlot(ResModels, ResModelCount, "shared models");
    if (!slot) return;
    // The readability check comes first so an unreadable name is reported; an empty name fails it
    // too, but only a non-empty one makes a message.
    if (FileIsReadable(file))
        *slot = static_cast<uint16_t>(qb::LoadModel(file.c_str(), 0, 0));
    else if (!file.empty())
        AddMissingFile("Res model file not found " + file);
}

void AddResTexture(const std::string& file, int32_t transparentColour) {
    uint16_t* slot = AddSlot(ResTextures, ResTextureCount, "shared textures");
    if (slot && !file.empty()) *slot = static_cast<uint16_t>(LoadTextureAuto(file, 0, transparentColour));
}

void AddLocoModel(const std::string& file) {
    uint16_t* slot = AddSlot(LocoModels, LocoModelCount, "vehicle models");
    if (slot && !file.empty()) *slot = static_cast<uint16_t>(qb::LoadModel(file.c_str(), 0, 0));
}

void AddLocoTexture(const std::string& file, int32_t transparentColour) {
    uint16_t* slot = AddSlot(LocoTextures, LocoTextureCount, "vehicle textures");
    if (slot && !file.empty()) *slot = static_cast<uint16_t>(LoadTextureAuto(file, 0, transparentColour));
}

void FreeResTextures() {
    for (int32_t i = 1; i <= ResTextureCount; ++i) qb::FreeTexture(ResTextures[i]);
}

int32_t LoadTextureAuto(const std::string& file, int32_t option, int32_t transparentColour) {
    // For "wagon.tga" the character three from the end is 't', so it goes to the TGA loader, which
    // writes its id through a pointer; only the low 16 bits are kept, the width of a slot.
    if (file.size() >= 3 && file[file.size() - 3] == 't') {
        int32_t id = 0;
        qb::LoadTGATexture(file.c_str(), &id, 0);
        return id & 0xFFFF;
    }
    return qb::LoadTextureFromFile(file.c_str(), option, transparentColour);
}

TextureSize GetTextureSize(int32_t texture) {
    // Id 0 gives 0 x 0 without asking the engine.
    if (texture == 0) return {};
    // The zeroed 24-byte record keeps 0 for any bytes the engine does not fill; width is copied
    // from bytes 4 to 7 and height from 8 to 11, so their alignment does not matter.
    unsigned char record[24] = {};
    qb::GetTextureInfo(texture, record);
    TextureSize size;
    std::memcpy(&size.Width, record + 4, 4);
    std::memcpy(&size.Height, record + 8, 4);
    return size;
}

void AddSchematicSheet(const std::string& pictureFile, const std::string& title) {
    // At the int32 limit a sheet is dropped without a message, unlike a label.
    if (SchematicSheetCount >= std::numeric_limits<int32_t>::max()) return;
    ++SchematicSheetCount;
    // The sheet is appended before its picture is chosen, so with count n the new sheet sits at n
    // and the previous one at n - 1.
    SchematicSheet& sheet = SchematicSheets.emplace_back();
    // A sheet is large and many are never opened: its pixels are read when
    // its page is first shown, its size at once.
    if (!pictureFile.empty()) {
        const int32_t picture = qb::LoadTextureFromFile(pictureFile.c_str(), QbPixelsWhenFirstDrawn, -1);
        sheet.Picture = static_cast<uint16_t>(picture);
    } else if (SchematicSheetCount > 1) {
        sheet.Picture = SchematicSheets[SchematicSheetCount - 1].Picture;
    }
    // The size is read for a shared picture too, so a sheet reusing the previous picture also gets
    // its size.
    TextureSize size = GetTextureSize(sheet.Picture);
    sheet.Width = static_cast<int16_t>(size.Width);
    sheet.Height = static_cast<int16_t>(size.Height);
    sheet.Title = title.substr(0, SchematicTextLength);
    sheet.Scale = 1.0f;
}

void AddSchematicLabel(uint8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& text) {
    if (SchematicLabelCount >= std::numeric_limits<int16_t>::max()) {
        AddMissingFile("Too many schematic labels: only the first 32767 are registered");
        return;
    }
    ++SchematicLabelCount;
    SchematicLabels.push_back({page, x1, y1, x2, y2, text.substr(0, SchematicTextLength)});
}

void ResetResources() {
    // Each table goes back to its single empty slot 0 with a count of 0, the state every Add
    // procedure builds on.
    ResModels.assign(1, 0);
    ResModelCount = 0;
    ResTextures.assign(1, 0);
    ResTextureCount = 0;
    LocoModels.assign(1, 0);
    LocoModelCount = 0;
    LocoTextures.assign(1, 0);
    LocoTextureCount = 0;
    SchematicSheets.assign(1, SchematicSheet());
    SchematicSheetCount = 0;
    SchematicLabels.assign(1, SchematicLabel());
    SchematicLabelCount = 0;
}
