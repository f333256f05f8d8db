// Render-to-texture through framebuffer objects. A render texture is an
// ordinary texture id with a framebuffer and a depth buffer of its own.
#include "engine/internal.h"
#include "engine/quenbrix.h"

namespace {

// Framebuffer objects are core in OpenGL 3.0 and an extension before; a 2.1
// context reaches them through the loader under either name.
PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
bool FramebuffersAvailable = false;

template <typename Proc>
bool LoadProc(Proc& proc, const char* name) {
    proc = reinterpret_cast<Proc>(SDL_GL_GetProcAddress(name));
    if (!proc) proc = reinterpret_cast<Proc>(SDL_GL_GetProcAddress((std::string(name) + "EXT").c_str()));
    return proc != nullptr;
}

constexpr int32_t MaxRenderSide = 4096;

GLfloat SavedProjection[16];

void ClearTarget() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

namespace qbe {

bool LoadFramebufferProcs() {
    bool ok = LoadProc(GenFramebuffers, "glGenFramebuffers");
    ok = LoadProc(DeleteFramebuffers, "glDeleteFramebuffers") && ok;
    ok = LoadProc(BindFramebuffer, "glBindFramebuffer") && ok;
    ok = LoadProc(FramebufferTexture2D, "glFramebufferTexture2D") && ok;
    ok = LoadProc(GenRenderbuffers, "glGenRenderbuffers") && ok;
    ok = LoadProc(DeleteRenderbuffers, "glDeleteRenderbuffers") && ok;
    ok = LoadProc(BindRenderbuffer, "glBindRenderbuffer") && ok;
    ok = LoadProc(RenderbufferStorage, "glRenderbufferStorage") && ok;
    ok = LoadProc(FramebufferRenderbuffer, "glFramebufferRenderbuffer") && ok;
    ok = LoadProc(CheckFramebufferStatus, "glCheckFramebufferStatus") && ok;
    FramebuffersAvailable = ok;
    return ok;
}

void DeleteFramebuffer(Texture& texture) {
    if (!FramebuffersAvailable) return;
    if (texture.Framebuffer) DeleteFramebuffers(1, &texture.Framebuffer);
    if (texture.DepthBuffer) DeleteRenderbuffers(1, &texture.DepthBuffer);
    texture.Framebuffer = 0;
    texture.DepthBuffer = 0;
}

}  // namespace qbe

extern "C" {

QB_EXPORT int32_t CreateTextureToRenderIn(int32_t width, int32_t height) {
    if (!qbe::ContextReady || !FramebuffersAvailable) return 0;
    if (width < 1 || height < 1 || width > MaxRenderSide || height > MaxRenderSide) return 0;
    GLint previousTexture = 0, previousFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);

    qbe::Texture texture;
    texture.Width = width;
    texture.Height = height;
    glGenTextures(1, &texture.Name);
    glBindTexture(GL_TEXTURE_2D, texture.Name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GenRenderbuffers(1, &texture.DepthBuffer);
    BindRenderbuffer(GL_RENDERBUFFER, texture.DepthBuffer);
    RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    GenFramebuffers(1, &texture.Framebuffer);
    BindFramebuffer(GL_FRAMEBUFFER, texture.Framebuffer);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name, 0);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, texture.DepthBuffer);
    bool complete = CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A fresh render texture is black until something is drawn into it.
    if (complete) {
        glViewport(0, 0, width, height);
        ClearTarget();
    }
    BindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    qbe::RestoreViewport();

    int32_t id = complete ? qbe::AddTexture(texture) : 0;
    if (!id) {
        qbe::DeleteFramebuffer(texture);
        glDeleteTextures(1, &texture.Name);
    }
    return id;
}

// Everything drawn until EndRenderToTexture goes into the texture, which is
// cleared to black first. The 3D pass keeps the projection in force; a 2D pass
// stretches the program's whole screen area over the texture.
QB_EXPORT void StartRenderToTexture(int32_t texture) {
    qbe::Texture* found = qbe::FindTexture(texture);
    if (!qbe::ContextReady || !found || !found->Framebuffer) return;
    if (qbe::RenderTarget) EndRenderToTexture();
    qbe::RenderTarget = texture;
    BindFramebuffer(GL_FRAMEBUFFER, found->Framebuffer);
    qbe::RestoreViewport();
    ClearTarget();
    glGetFloatv(GL_PROJECTION_MATRIX, SavedProjection);
    qbe::ApplyTargetFlip();
    // The flip turns the winding of every triangle round.
    glFrontFace(GL_CW);
}

QB_EXPORT void EndRenderToTexture(void) {
    if (!qbe::RenderTarget) return;
    qbe::RenderTarget = 0;
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    qbe::RestoreViewport();
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(SavedProjection);
    glMatrixMode(GL_MODELVIEW);
    glFrontFace(GL_CCW);
}

}  // extern "C"
