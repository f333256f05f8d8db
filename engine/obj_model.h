// Models (".vkx") are Wavefront OBJ text: "v", "vt", "vn" and "f" lines, faces
// as triangles or polygons (split into a fan), one frame. Other lines ("o",
// "g", "s", "usemtl", "mtllib", comments) are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qbe {

// Triangles ready to draw: three vertices each, every array parallel.
struct ObjMesh {
    std::vector<float> Positions;      // x, y, z
    std::vector<float> TexCoords;      // s, t with t = 0 at the picture's top row
    std::vector<float> FlatNormals;    // the face's own normal at each corner
    std::vector<float> SmoothNormals;  // the file's normals, else averaged over the faces at a vertex
    std::size_t VertexCount() const { return Positions.size() / 3; }
};

// Limits that keep a hostile file from eating the machine.
constexpr std::size_t MaxObjVertices = 1'000'000;
constexpr std::size_t MaxObjTriangles = 1'000'000;
constexpr std::size_t MaxObjFaceCorners = 256;

// Parses OBJ text. False, with a reason, for anything malformed: a number
// that does not read, an index out of range, a face of fewer than three
// corners, a NUL byte, a limit exceeded, or no face at all.
bool ParseObj(std::string_view text, ObjMesh& mesh, std::string& error);

}  // namespace qbe
