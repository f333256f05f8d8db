// Models (".vkx") are Wavefront OBJ text: "v", "vt", "vn" and "f" lines, faces
// as triangles or polygons (split into a fan). A model may have frames (a
// switch in each of its positions): an object line "o frame" begins the next
// frame, the first such line frame 0; the faces before it are drawn in every
// frame. Other lines ("o" with other names, "g", "s", "usemtl", "mtllib",
// comments) are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qbe {

// A run of vertices in the mesh's arrays.
struct VertexRange {
    std::size_t First = 0;
    std::size_t Count = 0;
};

// Triangles ready to draw: three vertices each, every array parallel. The
// part every frame shows comes first, then each frame's own part in order.
struct ObjMesh {
    std::vector<float> Positions;      // x, y, z
    std::vector<float> TexCoords;      // s, t with t = 0 at the picture's top row
    std::vector<float> FlatNormals;    // the face's own normal at each corner
    std::vector<float> SmoothNormals;  // the file's normals, else averaged over the faces at a vertex
    VertexRange Common;                // drawn in every frame
    std::vector<VertexRange> Frames;   // each frame's own; none for a model of one frame
    std::size_t VertexCount() const { return Positions.size() / 3; }
    std::size_t FrameCount() const { return Frames.empty() ? 1 : Frames.size(); }
    // The frame a number asks for: beyond the last frame the last, below the
    // first the first, so that a model of one frame shows it for any number.
    std::size_t FrameFor(int64_t frame) const;
};

// Limits that keep a hostile file from eating the machine.
constexpr std::size_t MaxObjVertices = 1'000'000;
constexpr std::size_t MaxObjTriangles = 1'000'000;
constexpr std::size_t MaxObjFaceCorners = 256;
constexpr std::size_t MaxObjFrames = 1024;

// Parses OBJ text. False, with a reason, for anything malformed: a number
// that does not read, an index out of range, a face of fewer than three
// corners, a NUL byte, a limit exceeded, or no face at all (in any frame).
bool ParseObj(std::string_view text, ObjMesh& mesh, std::string& error);

}  // namespace qbe
