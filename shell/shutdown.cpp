#include <mutex>

#include "links/network.h"
#include "links/panel.h"
#include "shell/dispatch.h"
#include "shell/process_state.h"
#include "shell/program.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "shell/simulation_thread.h"
#include "shell/trip_recording.h"
#include "shell/variables.h"
#include "sound/sound.h"

// Runs once when the engine quits, while its GL context still exists.
void OnEngineFree() {
    // No further step starts; the one running now finishes and the thread
    // ends before anything it uses is released.
    StepRequestA.store(1);
    StepRequestB.store(1);
    StepRequestC.store(1);
    StopSimulationThread();

    std::lock_guard lock(StateMutex);
    if (IsWriteStrip) CloseTripRecording();
    WriteErrorLog();
    if (MultiPlayer) NetLogout();
    FreeSound();
    if (LptPanelActive == 1) FreePanel();
    VehicleFreeResources();
    FreeResTextures();
}
