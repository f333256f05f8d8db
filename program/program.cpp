#include "program/program.h"

#include <clocale>
#include <cstdlib>

#include "platform/random.h"
#include "program/engine_binding.h"
#include "render/frame.h"
#include "state/settings.h"
#include "state/variables.h"

bool PrepareProgram() {
    // Numbers are read and written with "." whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    TicksPerSecond = 40.0;
    Hour = 10;
    Minute = 0;
    Second = 0;
    FieldOfViewTarget = 60.0;
    FieldOfView = 60.0;
    if (!LoadSettings()) return false;
    Randomize();
    if (GetSetting("IsWriteStrip").ValueInt == 1) IsWriteStrip = 1;
    return true;
}

std::string ChooseEngineLibrary() {
    return WeakComputer ? "Quenbrix_comp.so" : "Quenbrix.so";
}

void RunEngine() {
    qb::PleaseNoLogo();
    qb::SetViewAngle(60.0f);
    qb::SetCutingPlanes(0.1f, 1500.0f);
    // 25 ms: the engine's interval must agree with TicksPerSecond = 40.
    qb::SetGameProcessInterval(25);
    qb::RegProcedure(0, OnEngineDraw);
    qb::RegProcedure(1, OnEngineProcess);
    qb::RegProcedure(2, OnEngineInit);
    qb::RegProcedure(3, OnEngineFree);
    int32_t fullscreen = FullScreen == 1 ? 1 : 0;
    int32_t vsync = GetSetting("Vsync").ValueInt != 0 ? 1 : 0;
    qb::SetEngineInitParametrs(ScreenWidth, ScreenHeight, ScreenDepth, ScreenFrequency, fullscreen, vsync, 0, 1);
    qb::StartEngine();
}

void ProgramMain() {
    if (!PrepareProgram()) std::exit(1);
    EngineLibraryName = ChooseEngineLibrary();
    if (!LoadEngine(EngineLibraryName)) std::exit(0);
    BindDirectGlProcedures();
    RunEngine();
    // The free callback has cleaned up; nothing may run after the loop.
    FreeEngine(true);
    std::abort();  // not reached
}
