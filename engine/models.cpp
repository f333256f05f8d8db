// Models: the id table of loaded OBJ meshes and their drawing.
#include <cstdio>

#include "engine/internal.h"
#include "engine/obj_model.h"
#include "engine/quenbrix.h"
#include "platform/paths.h"

namespace {

constexpr int32_t MaxId = 0xFFFF;
constexpr long MaxModelFileBytes = 64L * 1024 * 1024;

struct Model {
    bool Used = false;
    qbe::ObjMesh Mesh;
};

std::vector<Model> Models(1);  // [0] stays empty
std::vector<int32_t> FreeIds;

bool ReadText(const char* file, std::string& text) {
    if (!file || !*file) return false;
    std::FILE* stream = OpenFile(file, "rb");
    if (!stream) return false;
    bool ok = std::fseek(stream, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(stream) : -1;
    ok = ok && size > 0 && size <= MaxModelFileBytes && std::fseek(stream, 0, SEEK_SET) == 0;
    if (ok) {
        text.resize(std::size_t(size));
        ok = std::fread(text.data(), 1, text.size(), stream) == text.size();
    }
    std::fclose(stream);
    return ok;
}

Model* FindModel(int32_t id) {
    if (id <= 0 || id >= int32_t(Models.size()) || !Models[id].Used) return nullptr;
    return &Models[id];
}

}  // namespace

namespace qbe {

void ReleaseModels() {
    Models.clear();
    Models.emplace_back();
    FreeIds.clear();
}

}  // namespace qbe

extern "C" {

// The two reserved arguments have no meaning in our engine. A model needs no
// GL context to load: it is drawn from memory.
QB_EXPORT int32_t LoadModel(const char* file, int32_t reserved1, int32_t reserved2) {
    (void)reserved1;
    (void)reserved2;
    std::string text;
    if (!ReadText(file, text)) return 0;
    Model model;
    std::string error;
    if (!qbe::ParseObj(text, model.Mesh, error)) return 0;
    model.Used = true;
    if (!FreeIds.empty()) {
        int32_t id = FreeIds.back();
        FreeIds.pop_back();
        Models[id] = std::move(model);
        return id;
    }
    if (int32_t(Models.size()) > MaxId) return 0;
    Models.push_back(std::move(model));
    return int32_t(Models.size()) - 1;
}

QB_EXPORT void FreeModel(int32_t model) {
    Model* found = FindModel(model);
    if (!found) return;
    *found = Model{};
    FreeIds.push_back(model);
}

// A model has one frame, drawn whatever frame is asked for. Smooth shading
// uses the file's normals (or normals averaged over the faces at a vertex);
// flat shading gives every triangle its own.
QB_EXPORT void DrawModel(int32_t model, int32_t frame, int32_t smooth) {
    (void)frame;
    Model* found = FindModel(model);
    if (!qbe::ContextReady || !found) return;
    const qbe::ObjMesh& mesh = found->Mesh;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.Positions.data());
    glNormalPointer(GL_FLOAT, 0, smooth ? mesh.SmoothNormals.data() : mesh.FlatNormals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, mesh.TexCoords.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(mesh.VertexCount()));
    glPopClientAttrib();
}

}  // extern "C"
