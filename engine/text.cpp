// Text through FreeType. Every font the program asks for is a TrueType or
// OpenType face; DejaVu Sans stands behind all of them, so Cyrillic shows
// whatever file the program names. Texts arrive in code page 1251: one byte a
// character, so a font's glyphs at one size are the 224 printable bytes,
// rendered once into one picture.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/internal.h"
#include "engine/quenbrix.h"
#include "platform/cp1251.h"
#include "platform/paths.h"

namespace {

constexpr const char* DefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Glyph size in pixels at text scale 1.0.
constexpr int BaseTextPixels = 20;
// Bigger text is drawn from glyphs of this size, stretched.
constexpr int MaxGlyphPixels = 128;
// Glyph size behind Write3D; one unit in 3D is this many glyph pixels.
constexpr int Text3DPixels = 64;
// Sizes kept per font before the least recently used is dropped.
constexpr std::size_t MaxGlyphSets = 12;
constexpr int32_t MaxId = 0xFFFF;

struct Glyph {
    float Advance = 0;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    float S0 = 0, T0 = 0, S1 = 0, T1 = 0;
};

struct GlyphSet {
    int Pixels = 0;
    float Ascent = 0;
    float LineHeight = 0;
    Glyph Glyphs[256];
    std::vector<uint8_t> Atlas;
    int AtlasWidth = 0, AtlasHeight = 0;
    GLuint Texture = 0;
    uint64_t LastUse = 0;
};

struct Font {
    FT_Face Face = nullptr;
    std::vector<std::unique_ptr<GlyphSet>> Sets;
};

FT_Library Library = nullptr;
std::vector<Font> Fonts(1);  // [0] stays empty
uint64_t UseCounter = 0;

bool IsFontFile(const std::string& path) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return false;
    unsigned char magic[4] = {0, 0, 0, 0};
    bool read = std::fread(magic, 1, 4, stream) == 4;
    std::fclose(stream);
    if (!read) return false;
    static const unsigned char Signatures[][4] = {
        {0x00, 0x01, 0x00, 0x00}, {'O', 'T', 'T', 'O'}, {'t', 'r', 'u', 'e'}, {'t', 't', 'c', 'f'}};
    for (const auto& signature : Signatures) {
        if (std::memcmp(magic, signature, 4) == 0) return true;
    }
    return false;
}

FT_Face OpenFace(const std::string& path) {
    if (!Library && FT_Init_FreeType(&Library) != 0) {
        Library = nullptr;
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(Library, path.c_str(), 0, &face) != 0) return nullptr;
    if (!face->charmap || !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

int32_t AddFont(FT_Face face) {
    if (!face) return 0;
    if (int32_t(Fonts.size()) > MaxId) {
        FT_Done_Face(face);
        return 0;
    }
    Fonts.push_back(Font{face, {}});
    return int32_t(Fonts.size()) - 1;
}

Font* FindFont(int32_t id) {
    if (id <= 0 || id >= int32_t(Fonts.size()) || !Fonts[id].Face) return nullptr;
    return &Fonts[id];
}

// Renders the printable bytes at one size into rows of one alpha picture.
std::unique_ptr<GlyphSet> BuildGlyphSet(FT_Face face, int pixels) {
    auto set = std::make_unique<GlyphSet>();
    set->Pixels = pixels;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) return nullptr;
    set->Ascent = float(face->size->metrics.ascender) / 64.0f;
    set->LineHeight = float(face->size->metrics.ascender - face->size->metrics.descender) / 64.0f;

    struct Bitmap {
        std::vector<uint8_t> Pixels;
        int Width = 0, Height = 0;
    };
    std::vector<Bitmap> bitmaps(256);
    int area = 0;
    for (int byte = 0x20; byte < 256; ++byte) {
        if (FT_Load_Char(face, Cp1251ToCodePoint(static_cast<unsigned char>(byte)), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph& glyph = set->Glyphs[byte];
        glyph.Advance = float(slot->advance.x) / 64.0f;
        glyph.Left = slot->bitmap_left;
        glyph.Top = slot->bitmap_top;
        Bitmap& bitmap = bitmaps[byte];
        bitmap.Width = int(slot->bitmap.width);
        bitmap.Height = int(slot->bitmap.rows);
        bitmap.Pixels.resize(std::size_t(bitmap.Width) * bitmap.Height);
        for (int row = 0; row < bitmap.Height; ++row) {
            std::memcpy(&bitmap.Pixels[std::size_t(row) * bitmap.Width], slot->bitmap.buffer + row * slot->bitmap.pitch,
                        std::size_t(bitmap.Width));
        }
        area += (bitmap.Width + 1) * (bitmap.Height + 1);
    }
    // Rows of glyphs with a pixel of space between, in a picture wide enough
    // to come out about square.
    const int width = std::max(64, int(std::sqrt(double(area)) * 1.2) + pixels);
    int x = 1, y = 1, rowHeight = 0;
    for (int byte = 0x20; byte < 256; ++byte) {
        Bitmap& bitmap = bitmaps[byte];
        if (x + bitmap.Width + 1 > width) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        set->Glyphs[byte].Width = bitmap.Width;
        set->Glyphs[byte].Height = bitmap.Height;
        set->Glyphs[byte].S0 = float(x);
        set->Glyphs[byte].T0 = float(y);
        x += bitmap.Width + 1;
        rowHeight = std::max(rowHeight, bitmap.Height);
    }
    set->AtlasWidth = width;
    set->AtlasHeight = y + rowHeight + 1;
    set->Atlas.assign(std::size_t(set->AtlasWidth) * set->AtlasHeight, 0);
    for (int byte = 0x20; byte < 256; ++byte) {
        Bitmap& bitmap = bitmaps[byte];
        Glyph& glyph = set->Glyphs[byte];
        for (int row = 0; row < bitmap.Height; ++row) {
            std::memcpy(&set->Atlas[std::size_t(glyph.T0 + row) * set->AtlasWidth + std::size_t(glyph.S0)],
                        &bitmap.Pixels[std::size_t(row) * bitmap.Width], std::size_t(bitmap.Width));
        }
        glyph.S1 = (glyph.S0 + bitmap.Width) / float(set->AtlasWidth);
        glyph.T1 = (glyph.T0 + bitmap.Height) / float(set->AtlasHeight);
        glyph.S0 /= float(set->AtlasWidth);
        glyph.T0 /= float(set->AtlasHeight);
    }
    return set;
}

void DeleteSetTexture(GlyphSet& set) {
    if (set.Texture && qbe::ContextReady) glDeleteTextures(1, &set.Texture);
    set.Texture = 0;
}

GlyphSet* FindGlyphSet(Font& font, int pixels) {
    pixels = std::clamp(pixels, 1, MaxGlyphPixels);
    GlyphSet* found = nullptr;
    for (auto& set : font.Sets) {
        if (set->Pixels == pixels) found = set.get();
    }
    if (!found) {
        auto built = BuildGlyphSet(font.Face, pixels);
        if (!built) return nullptr;
        if (font.Sets.size() >= MaxGlyphSets) {
            auto oldest = std::min_element(font.Sets.begin(), font.Sets.end(),
                                           [](const auto& a, const auto& b) { return a->LastUse < b->LastUse; });
            DeleteSetTexture(**oldest);
            font.Sets.erase(oldest);
        }
        font.Sets.push_back(std::move(built));
        found = font.Sets.back().get();
    }
    found->LastUse = ++UseCounter;
    return found;
}

bool UploadGlyphSet(GlyphSet& set) {
    if (set.Texture) return true;
    if (!qbe::ContextReady) return false;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &set.Texture);
    glBindTexture(GL_TEXTURE_2D, set.Texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, set.AtlasWidth, set.AtlasHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 set.Atlas.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return true;
}

// Glyph pixels for a text scale, and how much the glyphs are stretched.
struct Sizing {
    int Pixels = 0;
    float Stretch = 1.0f;
};

Sizing SizingForScale(float scale) {
    float wanted = BaseTextPixels * scale;
    if (!(wanted >= 0.5f) || !std::isfinite(wanted)) return {};
    int pixels = std::min(int(std::lround(wanted)), MaxGlyphPixels);
    return {pixels, wanted / float(pixels)};
}

// Widest line and number of lines of a text, in glyph pixels.
void Measure(const GlyphSet& set, const char* text, float& width, int& lines) {
    width = 0;
    lines = 1;
    float line = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        if (*c == '\n') {
            width = std::max(width, line);
            line = 0;
            ++lines;
        } else {
            line += set.Glyphs[*c].Advance;
        }
    }
    width = std::max(width, line);
}

// Emits the glyph quads of a text with its top left at (x, y), y down, each
// glyph pixel `stretch` units big.
void EmitText(const GlyphSet& set, const char* text, float x, float y, float stretch) {
    float penX = x;
    float baseline = y + set.Ascent * stretch;
    glBegin(GL_QUADS);
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        if (*c == '\n') {
            penX = x;
            baseline += set.LineHeight * stretch;
            continue;
        }
        const Glyph& g = set.Glyphs[*c];
        if (g.Width > 0 && g.Height > 0) {
            float left = penX + float(g.Left) * stretch, top = baseline - float(g.Top) * stretch;
            float right = left + float(g.Width) * stretch, bottom = top + float(g.Height) * stretch;
            glTexCoord2f(g.S0, g.T0);
            glVertex2f(left, top);
            glTexCoord2f(g.S0, g.T1);
            glVertex2f(left, bottom);
            glTexCoord2f(g.S1, g.T1);
            glVertex2f(right, bottom);
            glTexCoord2f(g.S1, g.T0);
            glVertex2f(right, top);
        }
        penX += g.Advance * stretch;
    }
    glEnd();
}

void DrawWithGlyphs(GlyphSet& set, const char* text, float x, float y, float stretch) {
    if (!UploadGlyphSet(set)) return;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, set.Texture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    EmitText(set, text, x, y, stretch);
    glPopAttrib();
}

}  // namespace

namespace qbe {

void DrawTextAt(int32_t font, float x, float y, const char* text, float scale) {
    Font* found = FindFont(font);
    Sizing sizing = SizingForScale(scale);
    if (!ContextReady || !found || !text || sizing.Pixels == 0) return;
    GlyphSet* set = FindGlyphSet(*found, sizing.Pixels);
    if (!set) return;
    // Whole pixels keep unstretched glyphs crisp.
    DrawWithGlyphs(*set, text, std::round(x), std::round(y), sizing.Stretch);
}

void DrawText3D(int32_t font, const char* text) {
    Font* found = FindFont(font);
    if (!ContextReady || !found || !text) return;
    GlyphSet* set = FindGlyphSet(*found, Text3DPixels);
    if (!set) return;
    // Lines go down -y, so the text reads from +z with its glyphs upright
    // along +y; both sides show, whatever culling is in force.
    glPushMatrix();
    glScalef(1.0f, -1.0f, 1.0f);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    DrawWithGlyphs(*set, text, 0.0f, 0.0f, 1.0f / Text3DPixels);
    glPopAttrib();
    glPopMatrix();
}

void ReleaseFonts() {
    for (Font& font : Fonts) {
        for (auto& set : font.Sets) DeleteSetTexture(*set);
        if (font.Face) FT_Done_Face(font.Face);
    }
    Fonts.clear();
    Fonts.emplace_back();
    if (Library) FT_Done_FreeType(Library);
    Library = nullptr;
}

}  // namespace qbe

extern "C" {

QB_EXPORT int32_t LoadFontFromFile(const char* file) {
    FT_Face face = nullptr;
    if (file && *file) {
        std::string path = ResolvePath(file);
        if (IsFontFile(path)) face = OpenFace(path);
    }
    if (!face) face = OpenFace(DefaultFontFile);
    return AddFont(face);
}

// Any face name gives DejaVu Sans.
QB_EXPORT int32_t CreateFont3D(const char* faceName) {
    (void)faceName;
    return AddFont(OpenFace(DefaultFontFile));
}

// The text's top left at (x, y); scale 1.0 draws glyphs of 20 pixels.
QB_EXPORT void DrawText2D(int32_t font, float x, float y, const char* text, uint32_t colour, int32_t alpha,
                          float scale) {
    if (!qbe::ContextReady) return;
    qbe::SetColour(colour, alpha);
    qbe::DrawTextAt(font, x, y, text, scale);
}

QB_EXPORT int32_t GetTextWidth(int32_t font, const char* text, float scale) {
    Font* found = FindFont(font);
    Sizing sizing = SizingForScale(scale);
    if (!found || !text || sizing.Pixels == 0) return 0;
    GlyphSet* set = FindGlyphSet(*found, sizing.Pixels);
    if (!set) return 0;
    float width = 0;
    int lines = 0;
    Measure(*set, text, width, lines);
    return int32_t(std::lround(width * sizing.Stretch));
}

// The height of the text's lines (a line is the font's ascent plus descent).
QB_EXPORT int32_t GetTextHeight(int32_t font, const char* text, float scale) {
    Font* found = FindFont(font);
    Sizing sizing = SizingForScale(scale);
    if (!found || sizing.Pixels == 0) return 0;
    GlyphSet* set = FindGlyphSet(*found, sizing.Pixels);
    if (!set) return 0;
    float width = 0;
    int lines = 1;
    if (text) Measure(*set, text, width, lines);
    return int32_t(std::lround(set->LineHeight * lines * sizing.Stretch));
}

// Text in the current 3D frame and colour, unlit: its top left at the origin,
// running along +x with its glyphs upright along +y and its lines going down
// -y, a glyph of one unit; it reads from +z and shows from both sides.
QB_EXPORT void Write3D(int32_t font, const char* text) {
    qbe::DrawText3D(font, text);
}

}  // extern "C"
