// The asset painter: draws the pictures the asset scripts describe. Python
// has no text rasteriser in its standard library, and the panels, schematic
// sheets and switch pictures need readable Cyrillic labels, so the scripts
// write a small drawing list and this program paints it with FreeType and
// DejaVu Sans, the same face the engine draws its text with.
//
// Usage: painter LIST_FILE   (or "-" for standard input)
//
// One command a line; numbers are integers; colours are R G B (0-255);
// coordinates are pixels, origin at the top left, y down. Text is UTF-8 and
// runs to the end of the line.
//   canvas W H R G B                 start a new picture filled with a colour
//   fill X Y W H R G B               filled rectangle
//   rect X Y W H T R G B             rectangle outline, T pixels thick
//   line X1 Y1 X2 Y2 T R G B         line, T pixels thick
//   disc CX CY RADIUS R G B          filled circle
//   circle CX CY RADIUS T R G B      circle outline
//   text X Y SIZE R G B ALIGN TEXT   ALIGN l, c or r: X is the left end, the
//                                    middle or the right end; Y the top
//   bold X Y SIZE R G B ALIGN TEXT   the same in the bold face
//   save PATH                        write the picture as a 24-bit BMP, or
//                                    a TGA when PATH ends in ".tga"
//                                    (folders are created as needed)
// Lines starting with # and empty lines are skipped. A bad line stops the
// program with its number and a non-zero status, so a build notices.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* RegularFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int MaxSide = 8192;

struct Colour {
    int R = 0, G = 0, B = 0;
};

struct Canvas {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;  // RGB, top row first

    void Blend(int x, int y, Colour c, double cover) {
        if (x < 0 || y < 0 || x >= Width || y >= Height || cover <= 0) return;
        cover = std::min(cover, 1.0);
        uint8_t* p = &Pixels[(static_cast<size_t>(y) * Width + x) * 3];
        const int rgb[3] = {c.R, c.G, c.B};
        for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(p[i] + (rgb[i] - p[i]) * cover));
    }

    void Fill(int x, int y, int w, int h, Colour c) {
        for (int yy = std::max(0, y); yy < std::min(Height, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(Width, x + w); ++xx) Blend(xx, yy, c, 1.0);
    }

    // A thick segment: every pixel whose centre lies within half the
    // thickness of the segment, with a one-pixel soft edge.
    void Line(double x1, double y1, double x2, double y2, double thickness, Colour c) {
        double half = std::max(thickness, 1.0) / 2.0;
        int left = static_cast<int>(std::floor(std::min(x1, x2) - half - 1));
        int right = static_cast<int>(std::ceil(std::max(x1, x2) + half + 1));
        int top = static_cast<int>(std::floor(std::min(y1, y2) - half - 1));
        int bottom = static_cast<int>(std::ceil(std::max(y1, y2) + half + 1));
        double dx = x2 - x1, dy = y2 - y1;
        double length2 = dx * dx + dy * dy;
        for (int y = std::max(0, top); y <= std::min(Height - 1, bottom); ++y)
            for (int x = std::max(0, left); x <= std::min(Width - 1, right); ++x) {
                double px = x + 0.5 - x1, py = y + 0.5 - y1;
                double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
                double ex = px - t * dx, ey = py - t * dy;
                double distance = std::sqrt(ex * ex + ey * ey);
                Blend(x, y, c, half + 0.5 - distance);
            }
    }

    void Disc(double cx, double cy, double radius, Colour c) {
        for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
            for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
                double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                Blend(x, y, c, radius + 0.5 - distance);
            }
    }

    void Circle(double cx, double cy, double radius, double thickness, Colour c) {
        double half = std::max(thickness, 1.0) / 2.0;
        for (int y = static_cast<int>(cy - radius - half - 1); y <= static_cast<int>(cy + radius + half + 1); ++y)
            for (int x = static_cast<int>(cx - radius - half - 1); x <= static_cast<int>(cx + radius + half + 1); ++x) {
                double distance = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius);
                Blend(x, y, c, half + 0.5 - distance);
            }
    }
};

// UTF-8 to code points; a broken sequence becomes '?'.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
        char32_t code = extra <= 0 ? byte : byte & (0x3F >> extra);
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : U'?');
        i += ok ? extra + 1 : 1;
    }
    return out;
}

class TextPainter {
public:
    TextPainter() = default;
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    ~TextPainter() {
        if (bold_) FT_Done_Face(bold_);
        if (regular_) FT_Done_Face(regular_);
        if (library_) FT_Done_FreeType(library_);
    }

    bool Open() {
        if (FT_Init_FreeType(&library_)) return false;
        return !FT_New_Face(library_, RegularFace, 0, &regular_) && !FT_New_Face(library_, BoldFace, 0, &bold_);
    }

    // Draws one line of text; the top of the text box is y, its height the
    // pixel size.
    void Draw(Canvas& canvas, int x, int y, int size, Colour c, char align, const std::string& text, bool useBold) {
        FT_Face face = useBold ? bold_ : regular_;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::clamp(size, 4, 400)));
        std::vector<char32_t> codes = DecodeUtf8(text);
        int width = 0;
        for (char32_t code : codes) {
            if (FT_Load_Char(face, code, FT_LOAD_DEFAULT)) continue;
            width += static_cast<int>(face->glyph->advance.x >> 6);
        }
        int penX = align == 'c' ? x - width / 2 : align == 'r' ? x - width : x;
        int baseline = y + static_cast<int>(face->size->metrics.ascender >> 6);
        for (char32_t code : codes) {
            if (FT_Load_Char(face, code, FT_LOAD_RENDER)) continue;
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            int left = penX + face->glyph->bitmap_left;
            int top = baseline - face->glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row)
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    uint8_t cover = bitmap.buffer[row * bitmap.pitch + column];
                    canvas.Blend(left + static_cast<int>(column), top + static_cast<int>(row), c, cover / 255.0);
                }
            penX += static_cast<int>(face->glyph->advance.x >> 6);
        }
    }

private:
    FT_Library library_ = nullptr;
    FT_Face regular_ = nullptr;
    FT_Face bold_ = nullptr;
};

void Put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool SaveBmp(const Canvas& canvas, const std::string& path) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    uint32_t rowBytes = (canvas.Width * 3 + 3) & ~3u;
    uint32_t dataSize = rowBytes * canvas.Height;
    out.put('B').put('M');
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, canvas.Width);
    Put32(out, canvas.Height);
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    std::vector<char> row(rowBytes, 0);
    for (int y = canvas.Height - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.Width; ++x) {
            const uint8_t* p = &canvas.Pixels[(static_cast<size_t>(y) * canvas.Width + x) * 3];
            row[x * 3 + 0] = static_cast<char>(p[2]);
            row[x * 3 + 1] = static_cast<char>(p[1]);
            row[x * 3 + 2] = static_cast<char>(p[0]);
        }
        out.write(row.data(), rowBytes);
    }
    return static_cast<bool>(out);
}

// An uncompressed 24-bit TGA, bottom row first, for the names ending ".tga"
// (the program loads those through its TGA loader).
bool SaveTga(const Canvas& canvas, const std::string& path) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const char header[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    out.write(header, sizeof header);
    Put16(out, static_cast<uint16_t>(canvas.Width));
    Put16(out, static_cast<uint16_t>(canvas.Height));
    out.put(24).put(0);
    std::vector<char> row(static_cast<size_t>(canvas.Width) * 3);
    for (int y = canvas.Height - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.Width; ++x) {
            const uint8_t* p = &canvas.Pixels[(static_cast<size_t>(y) * canvas.Width + x) * 3];
            row[x * 3 + 0] = static_cast<char>(p[2]);
            row[x * 3 + 1] = static_cast<char>(p[1]);
            row[x * 3 + 2] = static_cast<char>(p[0]);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return static_cast<bool>(out);
}

bool EndsWithTga(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return tail == ".tga";
}

bool ReadColour(std::istringstream& in, Colour& c) { return static_cast<bool>(in >> c.R >> c.G >> c.B); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: painter LIST_FILE|-\n";
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (std::string(argv[1]) != "-") {
        file.open(argv[1]);
        if (!file) {
            std::cerr << "painter: cannot open " << argv[1] << "\n";
            return 2;
        }
        in = &file;
    }
    TextPainter text;
    if (!text.Open()) {
        std::cerr << "painter: cannot open the DejaVu Sans faces\n";
        return 2;
    }
    Canvas canvas;
    std::string line;
    int number = 0;
    auto fail = [&](const char* why) {
        std::cerr << "painter: line " << number << ": " << why << ": " << line << "\n";
        return 1;
    };
    while (std::getline(*in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command != "canvas" && command != "save" && canvas.Width == 0) return fail("no canvas yet");
        Colour c;
        if (command == "canvas") {
            int w = 0, h = 0;
            if (!(words >> w >> h) || !ReadColour(words, c)) return fail("bad numbers");
            if (w < 1 || h < 1 || w > MaxSide || h > MaxSide) return fail("bad size");
            canvas.Width = w;
            canvas.Height = h;
            canvas.Pixels.assign(static_cast<size_t>(w) * h * 3, 0);
            canvas.Fill(0, 0, w, h, c);
        } else if (command == "fill") {
            int x, y, w, h;
            if (!(words >> x >> y >> w >> h) || !ReadColour(words, c)) return fail("bad numbers");
            canvas.Fill(x, y, w, h, c);
        } else if (command == "rect") {
            int x, y, w, h, t;
            if (!(words >> x >> y >> w >> h >> t) || !ReadColour(words, c)) return fail("bad numbers");
            canvas.Fill(x, y, w, t, c);
            canvas.Fill(x, y + h - t, w, t, c);
            canvas.Fill(x, y, t, h, c);
            canvas.Fill(x + w - t, y, t, h, c);
        } else if (command == "line") {
            double x1, y1, x2, y2, t;
            if (!(words >> x1 >> y1 >> x2 >> y2 >> t) || !ReadColour(words, c)) return fail("bad numbers");
            canvas.Line(x1, y1, x2, y2, t, c);
        } else if (command == "disc") {
            double cx, cy, r;
            if (!(words >> cx >> cy >> r) || !ReadColour(words, c)) return fail("bad numbers");
            canvas.Disc(cx, cy, r, c);
        } else if (command == "circle") {
            double cx, cy, r, t;
            if (!(words >> cx >> cy >> r >> t) || !ReadColour(words, c)) return fail("bad numbers");
            canvas.Circle(cx, cy, r, t, c);
        } else if (command == "text" || command == "bold") {
            int x, y, size;
            std::string align;
            if (!(words >> x >> y >> size) || !ReadColour(words, c) || !(words >> align)) return fail("bad numbers");
            if (align != "l" && align != "c" && align != "r") return fail("align must be l, c or r");
            std::string rest;
            std::getline(words, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            text.Draw(canvas, x, y, size, c, align[0], rest, command == "bold");
        } else if (command == "save") {
            std::string path;
            std::getline(words, path);
            if (!path.empty() && path[0] == ' ') path.erase(0, 1);
            if (path.empty() || canvas.Width == 0) return fail("nothing to save or no path");
            bool saved = EndsWithTga(path) ? SaveTga(canvas, path) : SaveBmp(canvas, path);
            if (!saved) return fail("cannot write");
        } else {
            return fail("unknown command");
        }
    }
    return 0;
}
