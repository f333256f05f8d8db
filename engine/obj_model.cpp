/*
 * Turns OBJ text into flat triangle arrays ready to draw, one vertex per triangle corner. ParseObj
 * reads the file line by line, gathering positions, normals and texture coordinates and fanning
 * each face into triangles, while each "o frame" line starts a new part, so the common part comes
 * first and the frames follow in file order. Once the file is read, every index is checked. Each
 * part is then written out with flat normals and with smooth normals, taken from the file only
 * when every corner names one and averaged over the part's faces otherwise. FrameFor then picks
 * which frame's range to draw.
 */
#include "engine/obj_model.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace qbe {
namespace {

using Vec3 = std::array<float, 3>;

// One face corner's indices, already made 0-based by ReadIndex but not yet checked against the
// lists, since a face may name vertices listed later.
struct Corner {
    int64_t Position = -1;  // 0-based; -1 absent
    int64_t TexCoord = -1;
    int64_t Normal = -1;
};

// A newline is not here because lines are already cut at '\n'; '\r' is, so files with CRLF line
// ends split the same way.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits a line into its words, at most `limit` of them (more is an error).
bool SplitWords(std::string_view line, std::vector<std::string_view>& words, std::size_t limit) {
    words.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSpace(line[at])) ++at;
        if (at >= line.size()) break;
        std::size_t start = at;
        while (at < line.size() && !IsSpace(line[at])) ++at;
        // The check comes before the push, so a line of exactly `limit` words passes and one more
        // word fails it.
        if (words.size() == limit) return false;
        words.push_back(line.substr(start, at - start));
    }
    return true;
}

bool ReadFloat(std::string_view word, float& value) {
    // std::from_chars takes no leading '+', so one is stripped here.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be read and the value must be finite, so "1.5x" fails, and so does
    // "inf", which from_chars would read.
    return status == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// One index of a face corner: 1-based, or negative counting back from the
// last one read. Gives the 0-based index, or -1 for an empty field.
bool ReadIndex(std::string_view word, std::size_t countSoFar, int64_t& index) {
    if (word.empty()) {
        index = -1;
        return true;
    }
    int64_t n = 0;
    auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), n);
    // OBJ indices start at 1, so 0 is no index at all.
    if (status != std::errc() || end != word.data() + word.size() || n == 0) return false;
    if (n < 0) {
        // Relative to what was read before this face: with 5 positions so far, -1 gives 4 (the
        // last one read) and -6 gives -1, which fails.
        index = int64_t(countSoFar) + n;
        return index >= 0;
    }
    // A positive index is not bounded here; the check against the full lists comes after the whole
    // file is read.
    index = n - 1;
    return true;
}

bool ReadCorner(std::string_view word, std::size_t positions, std::size_t texCoords, std::size_t normals,
                Corner& corner) {
    std::string_view parts[3];
    int count = 0;
    std::size_t start = 0;
    // Running to word.size() closes the last field: "1//3" gives "1", "" and "3", and "1" alone
    // leaves parts 1 and 2 empty, so they read as absent; a fourth field fails.
    for (std::size_t i = 0; i <= word.size(); ++i) {
        if (i == word.size() || word[i] == '/') {
            if (count == 3) return false;
            parts[count++] = word.substr(start, i - start);
            start = i + 1;
        }
    }
    // A corner may lack its texture coordinate or normal, but never its position.
    if (parts[0].empty()) return false;
    return ReadIndex(parts[0], positions, corner.Position) && ReadIndex(parts[1], texCoords, corner.TexCoord) &&
           ReadIndex(parts[2], normals, corner.Normal);
}

Vec3 Subtract(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec3 Normalised(const Vec3& v) {
    float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A triangle of no area, or one whose length overflows, gets +Z rather than a division that
    // would give NaN.
    if (!(length > 1e-20f) || !std::isfinite(length)) return {0.0f, 0.0f, 1.0f};
    return {v[0] / length, v[1] / length, v[2] / length};
}

void Append(std::vector<float>& to, const Vec3& v) {
    to.insert(to.end(), v.begin(), v.end());
}

// "o frame", with anything after it (a number for the reader).
bool BeginsFrame(const std::vector<std::string_view>& words) {
    return words.size() >= 2 && words[0] == "o" && words[1] == "frame";
}

}  // namespace

std::size_t ObjMesh::FrameFor(int64_t frame) const {
    // Out-of-range frames take the nearest one: with 3 frames, frame 7 gives 2, and frame -1 gives
    // 0.
    if (Frames.empty() || frame <= 0) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(frame), Frames.size() - 1);
}

bool ParseObj(std::string_view text, ObjMesh& mesh, std::string& error) {
    mesh = ObjMesh{};
    // A NUL byte cannot be in text, so a binary file is refused before parsing.
    if (text.find('\0') != std::string_view::npos) {
        error = "binary data in a text model";
        return false;
    }
    std::vector<Vec3> positions, normals;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<Corner> corners;  // three per triangle
    // Where each part starts among the corners: [0] the common part, then
    // one per frame.
    std::vector<std::size_t> partStarts = {0};
    std::vector<std::string_view> words;
    std::vector<Corner> face;
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line may have no '\n'; `at` then moves past the end and the loop stops.
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        if (!SplitWords(line, words, 2 + MaxObjFaceCorners)) return fail("too many values");
        // Only a first word that starts with '#' makes the line a comment; keywords the branches
        // below do not know, such as "g" or "usemtl", are skipped the same way.
        if (words.empty() || words[0].front() == '#') continue;
        std::string_view keyword = words[0];
        if (BeginsFrame(words)) {
            // partStarts also holds the common part, so this allows at most MaxObjFrames frames.
            if (partStarts.size() > MaxObjFrames) return fail("too many frames");
            // A frame begins at the current corner count; two frame lines in a row give an empty
            // frame.
            partStarts.push_back(corners.size());
        } else if (keyword == "v" || keyword == "vn") {
            // Some writers add a vertex colour after x, y, z: it is skipped.
            if (words.size() < 4 || (keyword == "vn" && words.size() != 4) || words.size() > 8) {
                return fail("a vertex needs three numbers");
            }
            Vec3 v;
            for (int i = 0; i < 3; ++i) {
                if (!ReadFloat(words[1 + i], v[i])) return fail("not a number");
            }
            for (std::size_t i = 4; i < words.size(); ++i) {
                float ignored;
                if (!ReadFloat(words[i], ignored)) return fail("not a number");
            }
            std::vector<Vec3>& list = keyword == "v" ? positions : normals;
            if (list.size() >= MaxObjVertices) return fail("too many vertices");
            list.push_back(v);
        } else if (keyword == "vt") {
            // A third value (w) is read and checked, then dropped: only u and v are kept.
            if (words.size() < 2 || words.size() > 4) return fail("a texture coordinate needs one to three numbers");
            std::array<float, 3> t{0.0f, 0.0f, 0.0f};
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (!ReadFloat(words[i], t[i - 1])) return fail("not a number");
            }
            if (texCoords.size() >= MaxObjVertices) return fail("too many texture coordinates");
            texCoords.push_back({t[0], t[1]});
        } else if (keyword == "f") {
            if (words.size() < 4) return fail("a face needs three corners");
            face.clear();
            for (std::size_t i = 1; i < words.size(); ++i) {
                Corner corner;
                if (!ReadCorner(words[i], positions.size(), texCoords.size(), normals.size(), corner)) {
                    return fail("bad face corner");
                }
                face.push_back(corner);
            }
            // A face of k corners becomes k - 2 triangles, checked before any of them is added.
            if (corners.size() / 3 + face.size() - 2 > MaxObjTriangles) return fail("too many faces");
            // A fan round the first corner: a pentagon 0..4 gives (0,1,2), (0,2,3) and (0,3,4).
            for (std::size_t i = 1; i + 1 < face.size(); ++i) {
                corners.push_back(face[0]);
                corners.push_back(face[i]);
                corners.push_back(face[i + 1]);
            }
        }
    }
    if (corners.empty()) {
        error = "no faces";
        return false;
    }
    // Every index is checked once all of the file is read (a face may name a
    // vertex listed after it).
    bool allNormals = true;
    for (const Corner& c : corners) {
        // Absent texture coordinates and normals (-1) pass; a missing position cannot, as
        // ReadCorner requires one.
        if (c.Position < 0 || c.Position >= int64_t(positions.size()) || c.TexCoord >= int64_t(texCoords.size()) ||
            c.Normal >= int64_t(normals.size())) {
            error = "a face names a vertex that does not exist";
            return false;
        }
        // One corner without a normal makes every part use averaged normals instead.
        allNormals = allNormals && c.Normal >= 0;
    }

    // Each corner becomes a vertex of its own: three floats for positions and normals, two for
    // texture coordinates.
    mesh.Positions.reserve(corners.size() * 3);
    mesh.TexCoords.reserve(corners.size() * 2);
    mesh.FlatNormals.reserve(corners.size() * 3);
    mesh.SmoothNormals.reserve(corners.size() * 3);
    // Normals are averaged over the faces of one part only: a switch's
    // frames share the vertices of its pivot, not the way it is lit.
    std::vector<Vec3> averaged(allNormals ? 0 : positions.size(), Vec3{0.0f, 0.0f, 0.0f});
    // An end marker, so the last part's end is found like every other part's.
    partStarts.push_back(corners.size());
    for (std::size_t part = 0; part + 1 < partStarts.size(); ++part) {
        const std::size_t begin = partStarts[part], end = partStarts[part + 1];
        if (!allNormals) {
            for (std::size_t i = begin; i < end; i += 3) {
                // Unnormalised: bigger faces weigh more in the average.
                const Vec3& a = positions[corners[i].Position];
                Vec3 n = Cross(Subtract(positions[corners[i + 1].Position], a),
                               Subtract(positions[corners[i + 2].Position], a));
                for (int k = 0; k < 3; ++k) {
                    // Sums go by position index, so every face at a shared position adds to that
                    // position's normal.
                    Vec3& sum = averaged[corners[i + k].Position];
                    for (int j = 0; j < 3; ++j) sum[j] += n[j];
                }
            }
        }
        for (std::size_t i = begin; i < end; i += 3) {
            const Vec3& a = positions[corners[i].Position];
            // Its direction follows the corner order by the right-hand rule, so counter-clockwise
            // corners face the viewer.
            Vec3 flat = Normalised(Cross(Subtract(positions[corners[i + 1].Position], a),
                                         Subtract(positions[corners[i + 2].Position], a)));
            for (int k = 0; k < 3; ++k) {
                const Corner& c = corners[i + k];
                Append(mesh.Positions, positions[c.Position]);
                // OBJ counts t from the picture's bottom row; our textures start at the top.
                std::array<float, 2> t = c.TexCoord >= 0 ? texCoords[c.TexCoord] : std::array<float, 2>{0.0f, 0.0f};
                mesh.TexCoords.push_back(t[0]);
                // Flipped so that v = 0 in the file becomes the bottom row: 0.25 becomes 0.75.
                mesh.TexCoords.push_back(1.0f - t[1]);
                Append(mesh.FlatNormals, flat);
                // Normalised is also applied to file normals, which need not be unit length.
                Append(mesh.SmoothNormals, Normalised(allNormals ? normals[c.Normal] : averaged[c.Position]));
            }
        }
        if (!allNormals) {
            // Only the positions this part touched are cleared, so the next part starts its sums
            // from zero.
            for (std::size_t i = begin; i < end; ++i) averaged[corners[i].Position] = Vec3{0.0f, 0.0f, 0.0f};
        }
        // Ranges count vertices, one per corner, so they are the First and Count that DrawModel
        // passes to glDrawArrays.
        const VertexRange range{begin, end - begin};
        if (part == 0)
            mesh.Common = range;
        else
            mesh.Frames.push_back(range);
    }
    return true;
}

}  // namespace qbe
