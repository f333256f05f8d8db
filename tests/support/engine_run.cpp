/*
 * Starts the real engine for one test run. It binds the GL procedures, limits the frame count
 * through an environment variable and sets the view only when a far plane is given. It fills each
 * of the four callback slots with the test's procedure or a no-op, then blocks in StartEngine
 * until the engine quits.
 */
#include "tests/support/engine_run.h"

#include <cstdlib>
#include <string>

#include "program/engine_binding.h"
#include "state/quenbrix_header.h"

namespace {

void Nothing() {}

}  // namespace

void RunEngine(const EngineRun& run) {
    BindDirectGlProcedures();
    // The engine quits by itself after this many frames.
    ::setenv("QUENBRIX_FRAMES", std::to_string(run.Frames).c_str(), 1);
    qb::PleaseNoLogo();
    if (run.FarPlane > 0.0f) {
        qb::SetViewAngle(run.ViewAngle);
        qb::SetCutingPlanes(run.NearPlane, run.FarPlane);
    }
    qb::SetGameProcessInterval(25);
    // Slots 0 to 3 are draw, process, init and free; the no-op fills any slot the test leaves
    // empty.
    qb::RegProcedure(0, run.Draw ? run.Draw : Nothing);
    qb::RegProcedure(1, run.Process ? run.Process : Nothing);
    qb::RegProcedure(2, run.Init ? run.Init : Nothing);
    qb::RegProcedure(3, run.Free ? run.Free : Nothing);
    qb::SetEngineInitParametrs(run.Width, run.Height, run.Depth, run.Frequency, 0, 0, 0, 1);
    qb::StartEngine();
    ::unsetenv("QUENBRIX_FRAMES");
}
