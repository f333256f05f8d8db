// The window, the GL context and the frame loop.
//
// The loop runs the program's process callback at a fixed interval (25 ms for
// this program) and draws once per pass. When drawing is slower than the
// interval the process ticks catch up, but only a few per frame: a slow
// machine then runs the simulation slower instead of falling further behind
// with every frame.
#include <GL/glu.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <cstring>

#include "engine/internal.h"
#include "engine/quenbrix.h"

namespace {

QbCallback Callbacks[4] = {nullptr, nullptr, nullptr, nullptr};
enum CallbackSlot { DrawSlot = 0, ProcessSlot = 1, InitSlot = 2, FreeSlot = 3 };

int32_t RequestedWidth = 0;
int32_t RequestedHeight = 0;
bool FullScreen = false;
bool Vsync = false;
float ViewAngle = 60.0f;
float NearPlane = 0.1f;
float FarPlane = 1500.0f;
int32_t IntervalMs = 25;

// At most this many process ticks run between two frames.
constexpr int MaxCatchUpTicks = 5;

std::atomic<bool> QuitRequested{false};
std::atomic<int32_t> FramesPerSecond{0};
bool Running = false;

SDL_Window* Window = nullptr;
SDL_GLContext Context = nullptr;

void Call(CallbackSlot slot) {
    if (Callbacks[slot]) Callbacks[slot]();
}

// QUENBRIX_FRAMES=N: quit by ourselves after N frames (0 or absent: never).
long FrameLimitFromEnvironment() {
    const char* text = std::getenv("QUENBRIX_FRAMES");
    if (!text || !*text) return 0;
    char* end = nullptr;
    long frames = std::strtol(text, &end, 10);
    return (end && *end == '\0' && frames > 0) ? frames : 0;
}

void SetProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(ViewAngle, double(qbe::ScreenWidth) / qbe::ScreenHeight, NearPlane, FarPlane);
    qbe::ApplyTargetFlip();
    glMatrixMode(GL_MODELVIEW);
}

void TakeWindowSize() {
    SDL_GL_GetDrawableSize(Window, &qbe::DrawableWidth, &qbe::DrawableHeight);
    SDL_GetWindowSize(Window, &qbe::WindowWidth, &qbe::WindowHeight);
}

// A software renderer allocates and frees large blocks every frame (the
// scene it bins, the textures it fills). Taken from the heap and kept there,
// they are not handed back to the system and faulted in again page by page,
// which on some machines costs more than the drawing.
void KeepLargeBlocks() {
    static bool done = false;
    if (done) return;
    done = true;
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

void SetUpGlState() {
    TakeWindowSize();
    qbe::RestoreViewport();
    SetProjection();
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Scale3D scales normals too; lighting needs them unit length again.
    glEnable(GL_NORMALIZE);
    // Color3D tints lit models as well as unlit ones.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glColor4ub(255, 255, 255, 255);
}

bool HeadlessDriverAsked() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && *driver;
}

bool OpenWindow() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Quenbrix: no display to open the window on (%s).\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drawing nowhere; a simulator nobody
    // can see would run until killed, so that takes an explicit request.
    if (!HeadlessDriverAsked() && SDL_GetCurrentVideoDriver() &&
        (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0 ||
         std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") == 0)) {
        std::fprintf(stderr, "Quenbrix: no display to open the window on (none reachable through DISPLAY).\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Window = SDL_CreateWindow("Cab simulator", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, qbe::ScreenWidth,
                              qbe::ScreenHeight, flags);
    if (Window) Context = SDL_GL_CreateContext(Window);
    if (!Window || !Context) {
        std::fprintf(stderr, "Quenbrix: cannot open a window with OpenGL 2.1 (%s).\n", SDL_GetError());
        if (Window) SDL_DestroyWindow(Window);
        Window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(Window, Context);
    SDL_GL_SetSwapInterval(Vsync ? 1 : 0);
    qbe::LoadFramebufferProcs();
    qbe::ContextReady = true;
    SetUpGlState();
    return true;
}

void CloseWindow() {
    if (qbe::In2D) End2D();
    if (qbe::RenderTarget) EndRenderToTexture();
    qbe::ReleaseConsole();
    qbe::ReleaseFonts();
    qbe::ReleaseModels();
    qbe::ReleaseTextures();
    qbe::ResetLights();
    qbe::ContextReady = false;
    SDL_GL_DeleteContext(Context);
    SDL_DestroyWindow(Window);
    Context = nullptr;
    Window = nullptr;
    // SDL's video stays up until the process ends: quitting it unloads the GL
    // driver, which leaves some of its memory behind on every start.
}

void PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) QuitEngine();
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) QuitEngine();
            // Keys held while the window loses focus would never see their release.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) qbe::ClearInput();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                TakeWindowSize();
                qbe::RestoreViewport();
            }
        }
        qbe::HandleInputEvent(event);
        qbe::HandleConsoleEvent(event);
    }
}

void DrawFrame() {
    qbe::RestoreViewport();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    qbe::ResetColourStack();
    Call(DrawSlot);
    // A pass left open by the program must not leak into the next frame.
    if (qbe::In2D) End2D();
    if (qbe::RenderTarget) EndRenderToTexture();
    SDL_GL_SwapWindow(Window);
}

void RunLoop() {
    const long frameLimit = FrameLimitFromEnvironment();
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double interval = IntervalMs > 0 ? IntervalMs : 25;
    Uint64 last = SDL_GetPerformanceCounter();
    // The first tick runs before the first frame, so the program never draws
    // a state its process tick has not seen.
    double lag = interval;
    long frames = 0;
    int framesThisSecond = 0;
    Uint64 secondStart = last;
    while (!QuitRequested) {
        PumpEvents();
        if (QuitRequested) break;
        Uint64 now = SDL_GetPerformanceCounter();
        lag += double(now - last) * 1000.0 / frequency;
        last = now;
        lag = std::min(lag, interval * MaxCatchUpTicks);
        while (lag >= interval && !QuitRequested) {
            qbe::BeginInputTick();
            Call(ProcessSlot);
            lag -= interval;
        }
        if (QuitRequested) break;
        DrawFrame();
        ++frames;
        ++framesThisSecond;
        if (double(now - secondStart) >= frequency) {
            FramesPerSecond = framesThisSecond;
            framesThisSecond = 0;
            secondStart = now;
        }
        if (frameLimit > 0 && frames >= frameLimit) QuitEngine();
    }
}

}  // namespace

namespace qbe {

void RestoreViewport() {
    if (RenderTarget) {
        if (Texture* target = FindTexture(RenderTarget)) {
            glViewport(0, 0, target->Width, target->Height);
            return;
        }
    }
    glViewport(0, 0, DrawableWidth, DrawableHeight);
}

void ApplyTargetFlip() {
    if (!RenderTarget) return;
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(1.0f, -1.0f, 1.0f);
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace qbe

extern "C" {

QB_EXPORT uint8_t DLL_ver(void) {
    return 2;
}

// There is no logo to skip.
QB_EXPORT void PleaseNoLogo(void) {}

QB_EXPORT void SetViewAngle(float degrees) {
    if (degrees > 0.0f && degrees < 180.0f) ViewAngle = degrees;
    if (qbe::ContextReady) SetProjection();
}

QB_EXPORT void SetCutingPlanes(float nearPlane, float farPlane) {
    if (nearPlane > 0.0f && farPlane > nearPlane) {
        NearPlane = nearPlane;
        FarPlane = farPlane;
    }
    if (qbe::ContextReady) SetProjection();
}

QB_EXPORT void SetGameProcessInterval(int32_t milliseconds) {
    if (milliseconds > 0) IntervalMs = milliseconds;
}

QB_EXPORT void SetEngineInitParametrs(int32_t width, int32_t height, int32_t depth, int32_t frequency,
                                      int32_t fullscreen, int32_t vsync, int32_t reserved1, int32_t reserved2) {
    // Colour depth and refresh rate are the desktop's; the reserved values mean nothing here.
    (void)depth;
    (void)frequency;
    (void)reserved1;
    (void)reserved2;
    RequestedWidth = width;
    RequestedHeight = height;
    FullScreen = fullscreen == 1;
    Vsync = vsync != 0;
}

QB_EXPORT void RegProcedure(int32_t slot, QbCallback procedure) {
    if (slot >= 0 && slot < 4) Callbacks[slot] = procedure;
}

QB_EXPORT void StartEngine(void) {
    if (Running) return;
    KeepLargeBlocks();
    bool sizeGiven = RequestedWidth > 0 && RequestedHeight > 0 && RequestedWidth <= 16384 && RequestedHeight <= 16384;
    qbe::ScreenWidth = sizeGiven ? RequestedWidth : 1024;
    qbe::ScreenHeight = sizeGiven ? RequestedHeight : 768;
    QuitRequested = false;
    FramesPerSecond = 0;
    qbe::ClearInput();
    if (!OpenWindow()) return;
    Running = true;
    Call(InitSlot);
    RunLoop();
    Call(FreeSlot);
    CloseWindow();
    qbe::ClearInput();
    Running = false;
}

QB_EXPORT void QuitEngine(void) {
    QuitRequested = true;
}

QB_EXPORT int32_t GetFPS(void) {
    return FramesPerSecond;
}

}  // extern "C"
