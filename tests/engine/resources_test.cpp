/*
 * Checks how the engine reads outside files and hands out ids. The OBJ reader and the picture
 * header check are called directly on fixture bytes and made-up text; the remaining tests load the
 * real engine and call its procedures from init or draw callbacks, with files written into
 * per-test scratch folders that are removed afterwards. They cover texture info records, malformed
 * files loading as id 0, id reuse after free, pictures read only when first drawn, id 0 as a
 * no-op, font fallback, and the halving library run in a separate process.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/obj_model.h"
#include "engine/picture_header.h"
#include "platform/cp1251.h"
#include "state/quenbrix_header.h"
#include "tests/engine/harness.h"

namespace {

std::string ReadFixture(const std::string& name) {
    // A file that cannot be opened gives an empty string, which the parser cases then refuse.
    std::ifstream in(std::string(CABSIM_SOURCE_DIR) + "/tests/fixtures/engine/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Made-up files are written into a scratch folder under tests/, one per test
// (tests run in parallel).
class ScratchFiles {
public:
    // The folder is relative to the working folder; the destructor removes it with everything
    // written into it.
    explicit ScratchFiles(std::string folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
    }
    ~ScratchFiles() { std::filesystem::remove_all(folder_); }
    // Writes the bytes and gives the program-style name of the file.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
        // Written through a slash path, but named back with a backslash, as the program writes its
        // names, so the engine has to resolve it.
        return folder_ + "\\" + name;
    }

private:
    std::string folder_;
};

// A 24-bit BMP of width x height, its left half red and its right half blue.
std::string RedBlueBmp(int32_t width, int32_t height) {
    // Each BMP row is padded to a multiple of 4 bytes: width 200 gives 600, width 1030 gives 3090
    // rounded up to 3092.
    const int32_t rowBytes = (width * 3 + 3) / 4 * 4;
    // 54 bytes of headers: 14 for the file header and 40 for the info header, whose size is stored
    // at byte 14.
    std::string bytes(54 + std::size_t(rowBytes) * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    auto put32 = [&](std::size_t at, int32_t v) { std::memcpy(&bytes[at], &v, 4); };
    put32(2, int32_t(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    // One plane at byte 26 and 24 bits a pixel at byte 28; the pixel data starts at the offset 54
    // stored at byte 10.
    bytes[28] = 24;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            char* p = &bytes[54 + std::size_t(y) * rowBytes + std::size_t(x) * 3];
            // The split is by column only, so the bottom-up row order of a positive height does
            // not matter; for width 1030, columns 0 to 514 are red.
            p[x < width / 2 ? 2 : 0] = char(255);  // stored blue, green, red
        }
    }
    return bytes;
}

std::string WithLittle32(std::string bytes, std::size_t at, int32_t value) {
    // Byte by byte, least significant first, as the file formats store it.
    const auto bits = static_cast<uint32_t>(value);
    // at() throws past the end instead of writing beyond the string. A negative value wraps
    // through uint32_t: -2 becomes bytes FE FF FF FF.
    for (std::size_t k = 0; k < 4; ++k) bytes.at(at + k) = static_cast<char>((bits >> (8 * k)) & 0xFFu);
    return bytes;
}

void RunInEngine(const std::function<void()>& init) {
    // One frame, with only the init callback.
    RunEngine({init, nullptr, nullptr, nullptr}, 1);
}

}  // namespace

TEST(ObjModel, ReadsTrianglesPolygonsAndItsOwnNormals) {
    qbe::ObjMesh mesh;
    std::string error;
    ASSERT_TRUE(qbe::ParseObj(ReadFixture("square.vkx"), mesh, error)) << error;
    // One quad: a fan of two triangles.
    EXPECT_EQ(mesh.VertexCount(), 6u);
    // The file's normal points at -y.
    EXPECT_FLOAT_EQ(mesh.SmoothNormals[1], -1.0f);
    // OBJ counts t from the bottom; ours from the top row.
    EXPECT_FLOAT_EQ(mesh.TexCoords[1], 1.0f);
    // Negative indices count back from the last vertex, so -3 -2 -1 name the three vertices just
    // read.
    ASSERT_TRUE(qbe::ParseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", mesh, error)) << error;
    // FlatNormals[2] is the z part of the first corner's normal.
    EXPECT_FLOAT_EQ(mesh.FlatNormals[2], 1.0f) << "counter-clockwise seen from +z faces +z";
}

// The faces before the first "o frame" line are drawn in every frame; each
// frame has its own faces after its line. Normals are averaged within a
// frame: a pivot shared by two frames is not lit as a blend of both.
TEST(ObjModel, FramesFollowTheirObjectLinesAndKeepTheirOwnNormals) {
    qbe::ObjMesh mesh;
    std::string error;
    ASSERT_TRUE(qbe::ParseObj(ReadFixture("frames.vkx"), mesh, error)) << error;
    EXPECT_EQ(mesh.FrameCount(), 2u);
    EXPECT_EQ(mesh.Common.First, 0u);
    EXPECT_EQ(mesh.Common.Count, 6u);
    ASSERT_EQ(mesh.Frames.size(), 2u);
    EXPECT_EQ(mesh.Frames[0].First, 6u);
    EXPECT_EQ(mesh.Frames[0].Count, 6u);
    EXPECT_EQ(mesh.Frames[1].First, 12u);
    EXPECT_EQ(mesh.Frames[1].Count, 6u);
    // 18 = 6 common vertices + 6 for each of the two frames.
    EXPECT_EQ(mesh.VertexCount(), 18u);

    // A lever about the pivot (0 0 0): lying along x (facing +z) in frame 0,
    // standing up (facing -y) in frame 1.
    const char* lever =
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 0 1\nv 1 0 1\n"
        "o frame 0\nf 1 2 3\no frame 1\nf 1 2 5 4\n";
    ASSERT_TRUE(qbe::ParseObj(lever, mesh, error)) << error;
    EXPECT_EQ(mesh.Common.Count, 0u);
    ASSERT_EQ(mesh.Frames.size(), 2u);
    const std::size_t pivotInFrame0 = mesh.Frames[0].First, pivotInFrame1 = mesh.Frames[1].First;
    // The pivot is the first corner in each frame, so index * 3 + 2 is the z part of its normal
    // there and index * 3 + 1 its y part.
    EXPECT_FLOAT_EQ(mesh.SmoothNormals[pivotInFrame0 * 3 + 2], 1.0f);
    EXPECT_FLOAT_EQ(mesh.SmoothNormals[pivotInFrame1 * 3 + 1], -1.0f);
}

// Any frame number shows a frame: beyond the last the last, below the first
// the first; a model without frames shows its one part for any number.
TEST(ObjModel, EveryFrameNumberFindsAFrame) {
    qbe::ObjMesh framed, plain;
    std::string error;
    ASSERT_TRUE(qbe::ParseObj(ReadFixture("frames.vkx"), framed, error)) << error;
    ASSERT_TRUE(qbe::ParseObj(ReadFixture("square.vkx"), plain, error)) << error;
    const struct {
        const char* Name;
        int64_t Asked;
        std::size_t Framed;
    } cases[] = {{"first", 0, 0}, {"second", 1, 1}, {"past the last", 7, 1}, {"below the first", -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(framed.FrameFor(c.Asked), c.Framed) << c.Name;
        EXPECT_EQ(plain.FrameFor(c.Asked), 0u) << c.Name;
    }
    EXPECT_EQ(plain.FrameCount(), 1u);
    // A model without frames keeps all its vertices in the common part.
    EXPECT_EQ(plain.Common.Count, plain.VertexCount());
}

TEST(ObjModel, MalformedTextIsRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no faces", "v 0 0 0\nv 1 0 0\nv 0 1 0\n"},
        {"index past the end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n"},
        {"index zero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n"},
        {"relative index before the start", "v 0 0 0\nv 1 0 0\nf -3 -2 -1\n"},
        {"huge index", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 999999999999\n"},
        {"index too big for any integer", "v 0 0 0\nf 1 1 99999999999999999999999\n"},
        {"two-corner face", "v 0 0 0\nv 1 0 0\nf 1 2\n"},
        {"texture index out of range", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/2 3/3\n"},
        {"normal index out of range", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//5 2//5 3//5\n"},
        {"word for a number", "v 0 zero 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"vertex cut short", "v 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"not a finite number", "v 0 0 nan\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"overflowing number", "v 0 0 1e999\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"four slashes", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1/1/1 2 3\n"},
        {"binary garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0v 1 2 3\nf 1 1 1\n", 26)},
        {"truncated in a face", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2"},
        {"too many corners", "v 0 0 0\nf" + [] {
             std::string corners;
             // 300 corners on one face line, beyond what the reader accepts.
             for (int i = 0; i < 300; ++i) corners += " 1";
             return corners;
         }() + "\n"},
        {"frames without a face", "v 0 0 0\nv 1 0 0\nv 0 1 0\no frame 0\no frame 1\n"},
        {"too many frames", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n" + [] {
             std::string frames;
             // 1100 frame lines after a valid face, beyond the number of frames the reader
             // accepts.
             for (int i = 0; i < 1100; ++i) frames += "o frame\n";
             return frames;
         }()},
    };
    for (const Case& c : cases) {
        qbe::ObjMesh mesh;
        std::string error;
        // Each case must fail and also leave a reason; a fresh mesh per case keeps one case's
        // output out of the next.
        EXPECT_FALSE(qbe::ParseObj(c.text, mesh, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(PictureHeader, SizesAreReadBeforeDecoding) {
    std::string png = ReadFixture("picture64x32.png");
    std::string bmp = ReadFixture("keyed.bmp");
    std::string tga(18, '\0');
    // Image type 2 at byte 2; bytes 12 to 15 hold width and height as little-endian 16-bit values,
    // so all 0xFF gives 65535 by 65535.
    tga[2] = 2;
    tga[12] = char(0xFF);
    tga[13] = char(0xFF);
    tga[14] = char(0xFF);
    tga[15] = char(0xFF);
    struct Case {
        const char* name;
        std::string bytes;
        const char* file;
        qbe::PictureFormat format;
        int32_t width, height;
        bool acceptable;
    } cases[] = {
        {"png", png, "a.png", qbe::PictureFormat::Png, 64, 32, true},
        {"bmp", bmp, "a.bmp", qbe::PictureFormat::Bmp, 2, 2, true},
        {"bmp claiming 100000 x 100000", WithLittle32(WithLittle32(bmp, 18, 100000), 22, 100000), "a.bmp",
         qbe::PictureFormat::Bmp, 100000, 100000, false},
        {"bmp of negative width", WithLittle32(bmp, 18, -2), "a.bmp", qbe::PictureFormat::Bmp, -2, 2, false},
        {"tga 65535 x 65535", tga, "A.TGA", qbe::PictureFormat::Tga, 65535, 65535, false},
        {"tga bytes under another name", tga, "a.dat", qbe::PictureFormat::Unknown, 0, 0, false},
        {"png cut in its header", png.substr(0, 20), "a.png", qbe::PictureFormat::Unknown, 0, 0, false},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8), "a.jpg",
         qbe::PictureFormat::Unknown, 0, 0, false},
        {"garbage", "garbage bytes here", "a.png", qbe::PictureFormat::Unknown, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The format is picked by the file name's extension, in any case: the same TGA bytes give
        // Tga as A.TGA and Unknown as a.dat.
        auto header = qbe::ReadPictureHeader(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), c.file);
        EXPECT_EQ(header.Format, c.format) << c.name;
        // Width and height are checked only when the format was recognised.
        if (c.format != qbe::PictureFormat::Unknown) {
            EXPECT_EQ(header.Width, c.width) << c.name;
            EXPECT_EQ(header.Height, c.height) << c.name;
        }
        EXPECT_EQ(qbe::PictureHeaderAcceptable(header), c.acceptable) << c.name;
    }
}

class EngineResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadRealEngine()); }
};

TEST_F(EngineResourcesTest, TextureInfoGivesWidthAtByte4AndHeightAtByte8) {
    unsigned char record[24], unknown[24], zero[24];
    // Filled with 0xAA so a zero read back was written by GetTextureInfo, not left over.
    std::memset(record, 0xAA, sizeof record);
    std::memset(unknown, 0xAA, sizeof unknown);
    std::memset(zero, 0xAA, sizeof zero);
    int32_t id = 0;
    RunInEngine([&] {
        // Written the program's way: backslashes, another case.
        id = qb::LoadTextureFromFile("FIXTURES\\Engine\\Picture64x32.PNG", 0, -1);
        qb::GetTextureInfo(id, record);
        qb::GetTextureInfo(0, zero);
        // id + 100 is an id nothing was loaded under.
        qb::GetTextureInfo(id + 100, unknown);
    });
    ASSERT_NE(id, 0);
    int32_t width, height;
    // Width and height are 4-byte integers at bytes 4 and 8 of the 24-byte record.
    std::memcpy(&width, record + 4, 4);
    std::memcpy(&height, record + 8, 4);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    for (unsigned char* blank : {zero, unknown}) {
        std::memcpy(&width, blank + 4, 4);
        std::memcpy(&height, blank + 8, 4);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
}

TEST_F(EngineResourcesTest, MalformedFilesLoadAsZero) {
    ScratchFiles scratch("scratch_engine_malformed");
    std::string png = ReadFixture("picture64x32.png");
    std::string bmp = ReadFixture("keyed.bmp");
    std::string obj = ReadFixture("square.vkx");
    std::string garbage;
    // Deterministic bytes from a fixed formula, so every run loads the same garbage.
    for (int i = 0; i < 4096; ++i) garbage += char((i * 7919 + 13) & 0xFF);
    std::string hugeTga(18, '\0');
    hugeTga[2] = 2;
    hugeTga[12] = hugeTga[13] = hugeTga[14] = hugeTga[15] = char(0xFF);
    // Byte 16 sets 32 bits a pixel, so the only thing wrong is the claimed size.
    hugeTga[16] = 32;
    struct Case {
        const char* name;
        std::string file;
        bool model;
    } cases[] = {
        {"missing picture", "scratch_engine_malformed\\absent.bmp", false},
        {"empty picture", scratch.Write("empty.png", ""), false},
        {"png cut in half", scratch.Write("half.png", png.substr(0, png.size() / 2)), false},
        {"png cut in its header", scratch.Write("header.png", png.substr(0, 30)), false},
        {"bmp without its pixels", scratch.Write("short.bmp", bmp.substr(0, 54)), false},
        {"bmp claiming 100000 x 100000", scratch.Write("huge.bmp", WithLittle32(WithLittle32(bmp, 18, 100000), 22, 100000)),
         false},
        {"tga claiming 65535 x 65535", scratch.Write("huge.tga", hugeTga), false},
        {"garbage named png", scratch.Write("garbage.png", garbage), false},
        {"garbage named jpg", scratch.Write("garbage.jpg", "\xFF\xD8\xFF" + garbage), false},
        {"missing model", "scratch_engine_malformed\\absent.vkx", true},
        {"empty model", scratch.Write("empty.vkx", ""), true},
        {"garbage model", scratch.Write("garbage.vkx", garbage), true},
        {"model cut short", scratch.Write("cut.vkx", obj.substr(0, obj.size() - 12)), true},
        {"model with a huge index", scratch.Write("index.vkx", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 2147483647\n"), true},
    };
    std::vector<int32_t> ids;
    RunInEngine([&] {
        for (const Case& c : cases) {
            // Models and pictures go through their own loaders; every entry has to give 0.
            ids.push_back(c.model ? qb::LoadModel(c.file.c_str(), 0, 0)
                                  : qb::LoadTextureFromFile(c.file.c_str(), 0, -1));
        }
    });
    ASSERT_EQ(ids.size(), std::size(cases));
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], 0) << cases[i].name;
}

TEST_F(EngineResourcesTest, IdsAreSixteenBitAndComeBackAfterFree) {
    int32_t first = 0, second = 0, again = 0, modelFirst = 0, modelAgain = 0, tgaOut = -1, tgaId = 0;
    RunInEngine([&] {
        first = qb::LoadTextureFromFile(EngineFixture("keyed.bmp").c_str(), 0, -1);
        // The same file loaded twice gets two different ids.
        second = qb::LoadTextureFromFile(EngineFixture("keyed.bmp").c_str(), 0, -1);
        qb::FreeTexture(first);
        // The id freed just before is handed out again.
        again = qb::LoadTextureFromFile(EngineFixture("keyed.bmp").c_str(), 0, -1);
        modelFirst = qb::LoadModel(EngineFixture("square.vkx").c_str(), 0, 0);
        qb::FreeModel(modelFirst);
        modelAgain = qb::LoadModel(EngineFixture("square.vkx").c_str(), 0, 0);
        // LoadTGATexture is given a PNG; the id it returns is also written through its out
        // parameter.
        tgaId = qb::LoadTGATexture(EngineFixture("picture64x32.png").c_str(), &tgaOut, 0);
    });
    EXPECT_GT(first, 0);
    EXPECT_LE(second, 0xFFFF);
    EXPECT_NE(first, second);
    EXPECT_EQ(again, first);
    EXPECT_GT(modelFirst, 0);
    EXPECT_EQ(modelAgain, modelFirst);
    EXPECT_NE(tgaId, 0);
    EXPECT_EQ(tgaOut, tgaId);
}

// A picture whose pixels wait for its first drawing gives its size at once
// and is drawn exactly as one read at once: whole, made smaller (its
// mipmaps) and with a colour keyed out. One whose file has gone by then is
// drawn as no picture, and its id comes back when it is freed.
TEST_F(EngineResourcesTest, APictureReadWhenFirstDrawnIsDrawnAsOneReadAtOnce) {
    ScratchFiles scratch("scratch_engine_waiting");
    struct Pair {
        const char* name;
        std::string file;
        int32_t key;
        int x, y, w, h;  // where each is drawn: read at once at x, waiting at x + 160
        int32_t atOnce = 0, waiting = 0;
        // The waiting size starts at -1, so a GetTextureInfo that wrote nothing would fail the
        // comparison.
        int32_t sizeAtOnce[2] = {0, 0}, sizeWaiting[2] = {-1, -1};
    } pairs[] = {
        {"png, its own alpha", scratch.Write("own.png", ReadFixture("picture64x32.png")), -1, 0, 0, 128, 64},
        {"bmp made smaller", scratch.Write("wide.bmp", RedBlueBmp(200, 100)), -1, 0, 70, 40, 20},
        {"bmp keyed", scratch.Write("keyed.bmp", ReadFixture("keyed.bmp")), 0xFF00FF, 0, 100, 40, 40},
    };
    const std::string goneFile = scratch.Write("gone.bmp", ReadFixture("keyed.bmp"));
    int32_t gone = 0, goneSize[2] = {0, 0}, afterFree = 0;
    std::vector<unsigned char> frame;
    GLint viewport[4] = {0, 0, 0, 0};
    auto sizeOf = [](int32_t id, int32_t* size) {
        unsigned char record[24] = {};
        qb::GetTextureInfo(id, record);
        std::memcpy(&size[0], record + 4, 4);
        std::memcpy(&size[1], record + 8, 4);
    };
    RunEngine({[&] {
                   for (Pair& pair : pairs) {
                       pair.atOnce = qb::LoadTextureFromFile(pair.file.c_str(), 0, pair.key);
                       pair.waiting = qb::LoadTextureFromFile(pair.file.c_str(), QbPixelsWhenFirstDrawn, pair.key);
                       sizeOf(pair.atOnce, pair.sizeAtOnce);
                       sizeOf(pair.waiting, pair.sizeWaiting);
                   }
                   gone = qb::LoadTextureFromFile(goneFile.c_str(), QbPixelsWhenFirstDrawn, -1);
                   sizeOf(gone, goneSize);
                   // Removed after loading but before the first draw, by a slash path to the same
                   // scratch file.
                   std::filesystem::remove("scratch_engine_waiting/gone.bmp");
               },
               nullptr,
               [&] {
                   qb::Begin2D();
                   // A grey background over the whole 320 x 240 view; the pixel at (300, 230) is
                   // left uncovered and serves as the background sample.
                   qb::DrawRectangle2D(0, 0, 320, 240, 0x808080, 255, 1);
                   for (const Pair& pair : pairs) {
                       for (int side = 0; side < 2; ++side) {
                           // The copy read at once is drawn at x and the waiting copy at x + 160,
                           // so the two can be compared pixel for pixel.
                           qb::DrawTexture2D(side ? pair.waiting : pair.atOnce, float(pair.x + side * 160),
                                             float(pair.y), float(pair.w), float(pair.h), 0.0f, 255, 0xFFFFFF, 0, 0,
                                             0);
                       }
                   }
                   qb::DrawTexture2D(gone, 0, 160, 64, 64, 0.0f, 255, 0xFFFFFF, 0, 0, 0);
                   qb::End2D();
                   glGetIntegerv(GL_VIEWPORT, viewport);
                   frame.resize(std::size_t(viewport[2]) * viewport[3] * 4);
                   // The whole frame is read while it is still current, before the frame ends.
                   glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
                   qb::FreeTexture(gone);
                   // Loaded right after freeing gone, so it must receive gone's id.
                   afterFree = qb::LoadTextureFromFile(pairs[0].file.c_str(), QbPixelsWhenFirstDrawn, -1);
               },
               nullptr},
              1);
    ASSERT_EQ(frame.size(), std::size_t(viewport[2]) * viewport[3] * 4);
    auto at = [&](int x, int y) {
        // GL rows count from the bottom, so y is flipped as in ReadPixel.
        const std::size_t i = (std::size_t(viewport[3] - 1 - y) * viewport[2] + x) * 4;
        return std::array<int, 3>{frame[i], frame[i + 1], frame[i + 2]};
    };
    for (const Pair& pair : pairs) {
        ASSERT_NE(pair.atOnce, 0) << pair.name;
        ASSERT_NE(pair.waiting, 0) << pair.name;
        EXPECT_EQ(pair.sizeWaiting[0], pair.sizeAtOnce[0]) << pair.name;
        EXPECT_EQ(pair.sizeWaiting[1], pair.sizeAtOnce[1]) << pair.name;
        int differing = 0;
        for (int y = pair.y; y < pair.y + pair.h; ++y) {
            // A true comparison adds 1, so differing counts the pixels where the two copies
            // disagree.
            for (int x = pair.x; x < pair.x + pair.w; ++x) differing += at(x, y) != at(x + 160, y);
        }
        EXPECT_EQ(differing, 0) << pair.name;
        // The centre has to differ from the background, or two empty areas would compare as equal.
        EXPECT_NE(at(pair.x + pair.w / 2, pair.y + pair.h / 2), at(300, 230)) << pair.name << " was not drawn";
    }
    ASSERT_NE(gone, 0);
    // The size comes from the header read at load, while the file was still there: keyed.bmp is 2
    // by 2.
    EXPECT_EQ(goneSize[0], 2);
    EXPECT_EQ(goneSize[1], 2);
    int drawnOverTheBackground = 0;
    for (int y = 160; y < 224; ++y) {
        // Any pixel of gone's 64 x 64 area that differs from the background counts as drawn.
        for (int x = 0; x < 64; ++x) drawnOverTheBackground += at(x, y) != at(300, 230);
    }
    EXPECT_EQ(drawnOverTheBackground, 0);
    EXPECT_EQ(afterFree, gone);
}

TEST_F(EngineResourcesTest, EveryProcedureTakesIdZeroAndDoesNothing) {
    Pixel before, after;
    int32_t width = -1, height = -1;
    RunEngine({nullptr, nullptr,
               [&] {
                   qb::Begin2D();
                   // A green square to check that the id-0 calls below leave it as it was.
                   qb::DrawRectangle2D(0, 0, 50, 50, 0x00FF00, 255, 1);
                   before = ReadPixel(10, 10);
                   qb::DrawTexture2D(0, 0, 0, 50, 50, 0.0f, 255, 0xFFFFFF, 0, 0, 0);
                   qb::DrawTexture2D_Simple(0, 0, 0, 50, 50, 0, 0);
                   qb::DrawText2D(0, 0, 0, "text", 0x0000FF, 255, 1.0f);
                   width = qb::GetTextWidth(0, "text", 1.0f);
                   height = qb::GetTextHeight(0, "text", 1.0f);
                   qb::End2D();
                   qb::SetTexture(0);
                   qb::DrawModel(0, 0, 1);
                   qb::Write3D(0, "text");
                   qb::StartRenderToTexture(0);
                   qb::EndRenderToTexture();
                   qb::FreeTexture(0);
                   qb::FreeModel(0);
                   qb::Begin2D();
                   // Read inside a new 2D pass, the same way as before.
                   after = ReadPixel(10, 10);
                   qb::End2D();
               },
               nullptr},
              1);
    EXPECT_EQ(before.G, 255);
    EXPECT_EQ(after.G, 255);
    EXPECT_EQ(after.R, 0);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(EngineResourcesTest, AFontFileIsUsedAndAnythingElseFallsBackToDejaVuSans) {
    int32_t sans = 0, mono = 0, notAFont = 0, absent = 0;
    int32_t widthSans = 0, widthMono = 0, widthNotAFont = 0, widthAbsent = 0;
    // Narrow and wide letters together, so proportional and monospaced fonts give different
    // widths; the Cyrillic part is converted by the _cp literal.
    const std::string text = "iiiiWWWW " + "Ширина"_cp;
    RunInEngine([&] {
        sans = qb::CreateFont3D("Arial");
        mono = qb::LoadFontFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
        notAFont = qb::LoadFontFromFile(EngineFixture("square.vkx").c_str());
        // A name in the program's style that points at no file.
        absent = qb::LoadFontFromFile("data\\font.wpz");
        widthSans = qb::GetTextWidth(sans, text.c_str(), 1.0f);
        widthMono = qb::GetTextWidth(mono, text.c_str(), 1.0f);
        widthNotAFont = qb::GetTextWidth(notAFont, text.c_str(), 1.0f);
        widthAbsent = qb::GetTextWidth(absent, text.c_str(), 1.0f);
    });
    for (int32_t id : {sans, mono, notAFont, absent}) EXPECT_GT(id, 0);
    EXPECT_GT(widthSans, 0);
    EXPECT_NE(widthMono, widthSans) << "the monospaced file was used";
    // A file that is not a font and a missing file both measure the same as the font made from the
    // name Arial.
    EXPECT_EQ(widthNotAFont, widthSans);
    EXPECT_EQ(widthAbsent, widthSans);
}

namespace {

// Runs Quenbrix_comp.so on the picture; 0 when its info and drawing are right.
int CheckCheaperEngine(const std::string& file) {
    // 2 when the library cannot be loaded, 1 when the result is wrong, 0 when right.
    if (!LoadRealEngine("Quenbrix_comp.so")) return 2;
    int32_t id = 0, width = 0;
    GLint widthOnCard = 0;
    Pixel left, right;
    RunEngine({[&] {
                   unsigned char record[24] = {};
                   id = qb::LoadTextureFromFile(file.c_str(), 0, -1);
                   qb::GetTextureInfo(id, record);
                   std::memcpy(&width, record + 4, 4);
               },
               nullptr,
               [&] {
                   qb::Begin2D();
                   qb::DrawTexture2D(id, 0, 0, 320, 40, 0.0f, 255, 0xFFFFFF, 0, 0, 0);
                   // Read right after the draw, while the picture's texture is still bound.
                   glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &widthOnCard);
                   qb::End2D();
                   left = ReadPixel(40, 20);
                   right = ReadPixel(280, 20);
               },
               nullptr},
              1);
    // 1030 halves to 515 and then to 257, the first width not above 512, while the info record
    // still gives 1030. The picture is stretched to 320 wide, so x = 40 falls in the red half and
    // x = 280 in the blue half.
    bool ok = id != 0 && width == 1030 && widthOnCard == 257 && left.R > 200 && left.B < 50 && right.B > 200 && right.R < 50;
    return ok ? 0 : 1;
}

}  // namespace

TEST(CheaperEngine, HalvesABigPictureButReportsItsFileSize) {
    // Quenbrix_comp.so halves a picture until no side is above 512 pixels
    // (1030 wide: 257 on the card); the program still lays the picture out
    // by the size of its file. In a fresh process, so that the other tests
    // keep the full library bound.
    ScratchFiles scratch("scratch_engine_comp");
    const std::string file = scratch.Write("wide.bmp", RedBlueBmp(1030, 8));
    // The threadsafe style runs the test binary again for the child process, so binding
    // Quenbrix_comp.so there leaves this process's binding unchanged.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(CheckCheaperEngine(file)), ::testing::ExitedWithCode(0), "");
}
