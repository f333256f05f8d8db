/*
 * Runs the real engine library inside the test process and reads back what it draws.
 * LoadRealEngine binds a library once and remembers its name. RunEngine keeps the test's callbacks
 * in shared state, registers four fixed forwarding functions, passes the frame count through the
 * environment and blocks in StartEngine, then empties the callbacks. ReadPixel and LookAlongY act
 * on the current GL context, so they are called from inside the callbacks.
 */
#include "tests/engine/harness.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "program/engine_binding.h"

namespace {

// The callbacks of the run in progress; each On function below forwards to its member and skips it
// when empty.
EngineCallbacks Current;

void OnInit() {
    if (Current.Init) Current.Init();
}
void OnProcess() {
    if (Current.Process) Current.Process();
}
void OnDraw() {
    if (Current.Draw) Current.Draw();
}
void OnFree() {
    if (Current.Free) Current.Free();
}

std::string BoundLibrary;

}  // namespace

bool LoadRealEngine(const std::string& library) {
    // A library already bound under this name is not loaded again; on failure the name bound
    // before stays.
    if (BoundLibrary == library) return true;
    if (!LoadEngine(library)) return false;
    BoundLibrary = library;
    return true;
}

void RunEngine(const EngineCallbacks& callbacks, int frames, int width, int height) {
    if (BoundLibrary.empty() && !LoadRealEngine()) return;
    Current = callbacks;
    ::setenv("QUENBRIX_FRAMES", std::to_string(frames).c_str(), 1);
    qb::SetGameProcessInterval(25);
    qb::SetViewAngle(60.0f);
    qb::SetCutingPlanes(0.1f, 1500.0f);
    qb::RegProcedure(0, OnDraw);
    qb::RegProcedure(1, OnProcess);
    qb::RegProcedure(2, OnInit);
    qb::RegProcedure(3, OnFree);
    qb::SetEngineInitParametrs(width, height, 32, 60, 0, 0, 0, 1);
    qb::StartEngine();
    ::unsetenv("QUENBRIX_FRAMES");
    // Emptied so that a forwarder called after the run reaches no callback of a finished test.
    Current = EngineCallbacks{};
}

Pixel ReadPixel(int x, int y) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    unsigned char rgba[4] = {0, 0, 0, 0};
    // GL counts rows from the bottom: in a 240-high viewport y = 0 reads row 239.
    glReadPixels(x, viewport[3] - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

std::string EngineFixture(const std::string& name) {
    return std::string(CABSIM_SOURCE_DIR) + "/tests\\fixtures\\engine\\" + name;
}

void LookAlongY(double distance) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, -distance, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
}

// LeakSanitizer takes suppressions from the program itself. Only third-party
// libraries belong here, never our own code: SDL's video start-up connects to
// the session bus, and libdbus keeps a buffer of that connection until the
// process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
