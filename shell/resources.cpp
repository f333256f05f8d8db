/*
 * Picks the loader by the file name's third character from the end. Names shorter than three
 * characters take the general loader, and the TGA id is cut to 16 bits.
 */
#include "shell/resources.h"

#include "shell/quenbrix_header.h"

int32_t LoadTextureAuto(const std::string& file, int32_t option, int32_t transparentColour) {
    if (file.size() >= 3 && file[file.size() - 3] == 't') {
        int32_t id = 0;
        qb::LoadTGATexture(file.c_str(), &id, 0);
        return id & 0xFFFF;
    }
    return qb::LoadTextureFromFile(file.c_str(), option, transparentColour);
}
