#include <mutex>

#include "links/network.h"
#include "links/panel.h"
#include "program/program.h"
#include "program/simulation_thread.h"
#include "program/trip_recording.h"
#include "sound/sound.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"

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
