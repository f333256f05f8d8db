// Models: the id table of loaded OBJ meshes and their drawing. A model's
// triangles go to the card (a vertex buffer) the first time it is drawn, so
// a frame of thousands of objects does not copy their vertices every time.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/internal.h"
#include "engine/obj_model.h"
#include "engine/quenbrix.h"
#include "platform/paths.h"

namespace {

constexpr int32_t MaxId = 0xFFFF;
constexpr long MaxModelFileBytes = 64L * 1024 * 1024;

// A sphere round every vertex of a model, all its frames together.
struct Bounds {
    bool Known = false;
    float Centre[3] = {0.0f, 0.0f, 0.0f};
    float Radius = 0.0f;
};

struct Model {
    bool Used = false;
    qbe::ObjMesh Mesh;
    GLuint Buffer = 0;  // positions, texture coordinates, smooth and flat normals, one after the other
    Bounds Sphere;
};

// Vertex buffers are core in OpenGL 1.5; a 2.1 context reaches them through
// the loader.
PFNGLGENBUFFERSPROC GenBuffers = nullptr;
PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
PFNGLBINDBUFFERPROC BindBuffer = nullptr;
PFNGLBUFFERDATAPROC BufferData = nullptr;
PFNGLBUFFERSUBDATAPROC BufferSubData = nullptr;
bool BuffersChecked = false;
bool BuffersAvailable = false;

template <typename Proc>
bool LoadProc(Proc& proc, const char* name) {
    proc = reinterpret_cast<Proc>(SDL_GL_GetProcAddress(name));
    return proc != nullptr;
}

bool Buffers() {
    if (!BuffersChecked) {
        BuffersChecked = true;
        bool ok = LoadProc(GenBuffers, "glGenBuffers");
        ok = LoadProc(DeleteBuffers, "glDeleteBuffers") && ok;
        ok = LoadProc(BindBuffer, "glBindBuffer") && ok;
        ok = LoadProc(BufferData, "glBufferData") && ok;
        ok = LoadProc(BufferSubData, "glBufferSubData") && ok;
        BuffersAvailable = ok;
    }
    return BuffersAvailable;
}

std::size_t Bytes(const std::vector<float>& values) { return values.size() * sizeof(float); }

// Puts the model's arrays into one vertex buffer; 0 when there are none.
GLuint MakeBuffer(const qbe::ObjMesh& mesh) {
    if (!Buffers()) return 0;
    GLuint buffer = 0;
    GenBuffers(1, &buffer);
    if (!buffer) return 0;
    BindBuffer(GL_ARRAY_BUFFER, buffer);
    std::size_t total = Bytes(mesh.Positions) + Bytes(mesh.TexCoords) + Bytes(mesh.SmoothNormals) +
                        Bytes(mesh.FlatNormals);
    BufferData(GL_ARRAY_BUFFER, GLsizeiptr(total), nullptr, GL_STATIC_DRAW);
    std::size_t at = 0;
    for (const std::vector<float>* part : {&mesh.Positions, &mesh.TexCoords, &mesh.SmoothNormals, &mesh.FlatNormals}) {
        BufferSubData(GL_ARRAY_BUFFER, GLintptr(at), GLsizeiptr(Bytes(*part)), part->data());
        at += Bytes(*part);
    }
    BindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

void DeleteBuffer(Model& model) {
    if (model.Buffer && BuffersAvailable && qbe::ContextReady) DeleteBuffers(1, &model.Buffer);
    model.Buffer = 0;
}

// The centre of the box round the vertices, and the farthest vertex from it.
Bounds SphereRound(const qbe::ObjMesh& mesh) {
    Bounds bounds;
    bounds.Known = true;
    const std::vector<float>& p = mesh.Positions;
    if (p.size() < 3) return bounds;
    float low[3] = {p[0], p[1], p[2]}, high[3] = {p[0], p[1], p[2]};
    for (std::size_t i = 0; i + 2 < p.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[i + k]);
            high[k] = std::max(high[k], p[i + k]);
        }
    for (int k = 0; k < 3; ++k) bounds.Centre[k] = (low[k] + high[k]) / 2.0f;
    double farthest = 0.0;
    for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
        const double dx = p[i] - bounds.Centre[0], dy = p[i + 1] - bounds.Centre[1], dz = p[i + 2] - bounds.Centre[2];
        farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
    }
    // A hair more, so that rounding never drops a vertex on the sphere.
    bounds.Radius = static_cast<float>(std::sqrt(farthest) * 1.0001 + 1e-4);
    return bounds;
}

// The part of the screen that can still change, in normalised device
// coordinates: the scissor rectangle while one is set (the world seen only
// through a cab's windows), the whole viewport otherwise.
struct ScreenSpan {
    double Low[2] = {-1.0, -1.0}, High[2] = {1.0, 1.0};
};

ScreenSpan DrawableSpan() {
    ScreenSpan span;
    if (!glIsEnabled(GL_SCISSOR_TEST)) return span;
    GLint viewport[4], box[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    if (viewport[2] <= 0 || viewport[3] <= 0) return span;
    for (int axis = 0; axis < 2; ++axis) {
        const double origin = viewport[axis], size = viewport[axis + 2];
        span.Low[axis] = std::max(-1.0, 2.0 * (box[axis] - origin) / size - 1.0);
        span.High[axis] = std::min(1.0, 2.0 * (box[axis] + box[axis + 2] - origin) / size - 1.0);
    }
    return span;
}

// Whether the sphere lies wholly outside one of the six planes that bound
// what the camera sees (its sides drawn in to the scissor rectangle while one
// is set). The planes are taken from projection x modelview, so they stand in
// the model's own space and any scaling is already in them.
bool OutOfView(const Bounds& sphere) {
    GLfloat modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    double m[16];  // column-major, as GL keeps them
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += double(projection[k * 4 + row]) * modelview[column * 4 + k];
            m[column * 4 + row] = sum;
        }
    const auto rowOf = [&](int row, double out[4]) {
        for (int column = 0; column < 4; ++column) out[column] = m[column * 4 + row];
    };
    const ScreenSpan span = DrawableSpan();
    double w[4];
    rowOf(3, w);
    for (int axis = 0; axis < 3; ++axis) {
        double r[4];
        rowOf(axis, r);
        // Inside means low * w <= r <= high * w: depth keeps -1..1.
        const double low = axis < 2 ? span.Low[axis] : -1.0, high = axis < 2 ? span.High[axis] : 1.0;
        for (int side = 0; side < 2; ++side) {
            double plane[4];
            for (int k = 0; k < 4; ++k) plane[k] = side == 0 ? r[k] - low * w[k] : high * w[k] - r[k];
            const double a = plane[0], b = plane[1], c = plane[2], d = plane[3];
            const double length = std::sqrt(a * a + b * b + c * c);
            if (length == 0.0) continue;
            const double distance = (a * sphere.Centre[0] + b * sphere.Centre[1] + c * sphere.Centre[2] + d) / length;
            if (distance < -double(sphere.Radius)) return true;
        }
    }
    return false;
}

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
    for (Model& model : Models) DeleteBuffer(model);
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
    DeleteBuffer(*found);
    *found = Model{};
    FreeIds.push_back(model);
}

// A model draws the part all its frames share and the asked frame's own
// (the nearest frame it has, so a model of one frame shows it for any).
// Smooth shading uses the file's normals (or normals averaged over the faces
// at a vertex); flat shading gives every triangle its own.
QB_EXPORT void DrawModel(int32_t model, int32_t frame, int32_t smooth) {
    Model* found = FindModel(model);
    if (!qbe::ContextReady || !found) return;
    const qbe::ObjMesh& mesh = found->Mesh;
    // A model wholly out of view would be cut away vertex by vertex after
    // all the work of lighting and placing it: a world pass that draws
    // everything round the camera spares the renderer that for all behind it.
    if (!found->Sphere.Known) found->Sphere = SphereRound(mesh);
    if (OutOfView(found->Sphere)) return;
    if (!found->Buffer) found->Buffer = MakeBuffer(mesh);
    // The common part and frame 0 lie next to each other: one draw.
    qbe::VertexRange first = mesh.Common, second;
    if (!mesh.Frames.empty()) {
        const qbe::VertexRange& own = mesh.Frames[mesh.FrameFor(frame)];
        if (own.First == first.First + first.Count)
            first.Count += own.Count;
        else
            second = own;
    }
    const auto drawRanges = [&] {
        for (const qbe::VertexRange& range : {first, second})
            if (range.Count > 0) glDrawArrays(GL_TRIANGLES, GLint(range.First), GLsizei(range.Count));
    };
    // With every colour write off the model only marks how near it is:
    // light, fog and (without the alpha test) texture change nothing there,
    // and left off they spare the renderer their work on every vertex.
    GLboolean writes[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, writes);
    const bool depthOnly = !writes[0] && !writes[1] && !writes[2] && !writes[3];
    // Blended at alpha 0 (a lamp or glow switched off) a model leaves no
    // colour: drawn, it would cost the renderer all its pixels only to mark
    // the depth buffer and hide whatever is drawn behind it later.
    if (!depthOnly && qbe::CurrentColour.A == 0 && glIsEnabled(GL_BLEND)) return;
    if (depthOnly) {
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        if (!glIsEnabled(GL_ALPHA_TEST)) glDisable(GL_TEXTURE_2D);
    } else {
        qbe::ApplyLights();
    }
    // An opaque model looks the same without blending and the alpha test,
    // and a software renderer draws it much quicker so: it can skip the
    // pixels hidden behind what is already drawn before shading them.
    const bool opaque = qbe::ModelTextureOpaque && qbe::CurrentColour.A == 255;
    const bool blend = opaque && glIsEnabled(GL_BLEND), alphaTest = opaque && glIsEnabled(GL_ALPHA_TEST);
    if (blend) glDisable(GL_BLEND);
    if (alphaTest) glDisable(GL_ALPHA_TEST);
    // Nothing else keeps arrays on between draws: switched on here and off
    // again after, they leave the state as they found it, at a fraction of
    // what saving and restoring the whole client state costs per draw.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (found->Buffer) {
        // Offsets into the model's buffer, in the order MakeBuffer wrote them.
        const std::size_t texCoords = Bytes(mesh.Positions);
        const std::size_t smoothNormals = texCoords + Bytes(mesh.TexCoords);
        const std::size_t flatNormals = smoothNormals + Bytes(mesh.SmoothNormals);
        BindBuffer(GL_ARRAY_BUFFER, found->Buffer);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(smooth ? smoothNormals : flatNormals));
        glTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<const void*>(texCoords));
        drawRanges();
        BindBuffer(GL_ARRAY_BUFFER, 0);
    } else {
        glVertexPointer(3, GL_FLOAT, 0, mesh.Positions.data());
        glNormalPointer(GL_FLOAT, 0, smooth ? mesh.SmoothNormals.data() : mesh.FlatNormals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, mesh.TexCoords.data());
        drawRanges();
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (blend) glEnable(GL_BLEND);
    if (alphaTest) glEnable(GL_ALPHA_TEST);
    if (depthOnly) glPopAttrib();
}

}  // extern "C"
