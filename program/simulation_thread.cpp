#include "program/simulation_thread.h"

#include <cmath>
#include <mutex>
#include <thread>

#include "circuits/circuit_step.h"
#include "circuits/heating.h"
#include "dynamics/adhesion.h"
#include "dynamics/traction_step.h"
#include "dynamics/wagon_brake_force.h"
#include "platform/random.h"
#include "render/driving_evaluation.h"
#include "route/scenario_progress.h"
#include "route/track.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

std::thread Worker;
std::atomic<bool> StopRequested{false};
// Bumped whenever a slot is requested or the thread is asked to stop; the
// idle thread sleeps on it, so a requested step still starts at once.
std::atomic<uint32_t> StepWake{0};

bool Paused() { return PauseState.load() != 0; }

// Moves the slot from requested to running; false when it was not requested.
bool TakeSlot(std::atomic<uint8_t>& slot) {
    uint8_t requested = 0;
    return slot.compare_exchange_strong(requested, 1);
}

void RunSlot(std::atomic<uint8_t>& slot, void (*step)()) {
    {
        std::lock_guard lock(StateMutex);
        step();
    }
    slot.store(2);
}

void StepOncePerSecondUnlessPaused() {
    if (!Paused()) StepOncePerSecond();
}

// A fault on a device that closes at a click acts from the second its delay
// runs out until the next step here, which gives it a new delay of up to an
// hour: such faults come and go.
void CountDownLocTroubles() {
    ForEachLocTrouble([](LocTrouble& fault) {
        for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
            const MachineRoomDevice& device = MachineRoomDevices[i];
            if (fault.Delay <= 0 && device.ElementId == fault.ElementId && device.ClosesOnClick == 1)
                fault.Delay = static_cast<int16_t>(Random(3600));
        }
        if (fault.Delay > 0) fault.Delay -= 1;
    });
}

void RandomNetworkFault() {
    if (!MultiPlayer || Random(6000) != 13) return;
    int32_t candidate = Random(FaultCandidateCount - 1) + 1;
    if (FaultCandidateCount > 0) {
        const FaultCandidate& fault = FaultCandidates[candidate];
        AddLocTrouble(fault.ElementId, fault.FaultKind, Random(2000));
    }
}

void FollowCatenaryVoltage() {
    if (!IsTrackElement(1, CurrentTrackElement)) return;
    uint8_t code = TrackArrays[1][CurrentTrackElement].Electrification;
    if (code == LastElectrificationCode) return;
    // kV: 27.5 on alternating current, 3.3 on direct current. A voltage set
    // to 0 by a crash or a trouble stays 0 until the next change of code.
    CatenaryVoltage = (code == 1 || code == 25) ? 27.5 : code == 3 ? 3.3 : 0.0;
    LastElectrificationCode = code;
}

void TestWheelSpin() {
    if (TractionStepReady.load() != 1 || WheelsetCount <= 0) return;
    // The multiple units carry their mass on the motor cars.
    int32_t carriers = (LocomotiveType == 3154 || LocomotiveType == 3159) ? WagonsWithCondition : SectionCount;
    for (int32_t k = 1; k <= WheelsetCount; ++k) {
        Wheelset& wheelset = Wheelsets[k];
        double a = CalcAdhesionCoef(Adhesion);
        double u = std::fabs(wheelset.WheelSpeedKmh);
        double limit = (3.0 / (20.0 * u + 50.0) + a - 0.0007 * u) * SectionMass * carriers * 10.0 / WheelsetCount;
        if (limit < 0) limit = 0;
        double demand = std::fabs(wheelset.TractionForce) - wheelset.BrakeForce;
        // The wheelset number is added to the limit: later wheelsets tolerate
        // a little more.
        if (k + limit < demand)
            wheelset.WheelState = 2;
        else if (limit / 5 + k > demand && WagonSkidding != 1)
            wheelset.WheelState = 0;
    }
}

void FollowLineCoordinate() {
    int32_t track = DrivenTrack();
    if (!IsTrackElement(track, CurrentTrackElement)) return;
    const TrackElement& here = TrackArrays[track][CurrentTrackElement];
    LineCoordinate = here.Position;
    if (CurrentTrackElement + 1 < TrackElementCount && IsTrackElement(track, CurrentTrackElement + 1) &&
        SectionCount >= 1) {
        const LocoSection& head = LocoSections[1];
        double along = std::hypot(head.PosX - here.X1, head.PosY - here.Y1);
        LineCoordinate += TrackArrays[track][CurrentTrackElement + 1].Position > here.Position ? along : -along;
    }
}

// A pantograph raised at speed is torn down again.
void DropPantographsRaisedAtSpeed() {
    if (TrainSpeedAbsKmh <= 85) return;
    for (int32_t i = 1; i <= SectionCount; ++i) {
        LocoSection& section = LocoSections[i];
        if (section.PantographCommand1 - section.PantographHeight1 > 0.3 && section.PantographHeight1 < 0.2)
            section.PantographCommand1 = -1.0;
        if (section.PantographCommand2 - section.PantographHeight2 > 0.3 && section.PantographHeight2 < 0.2)
            section.PantographCommand2 = -1.0;
    }
}

}  // namespace

void StepOncePerSecond() {
    BurntElementCount = 0;
    StepElementHeating();
    VehicleStepSlow();
    if (Winter == 1) {
        NightEndHour = 8;
        NightStartHour = 20;
    }
    NightFlag = ((NightStartHour <= Hour && Hour <= 24) || (0 <= Hour && Hour < NightEndHour)) ? 1 : 0;
    CountDownLocTroubles();
    if (!Paused()) StepScenario();
    RandomNetworkFault();
    FollowCatenaryVoltage();
    TestWheelSpin();
    FollowLineCoordinate();
    DropPantographsRaisedAtSpeed();
    if (console::reduktor > 0) {
        ChargingPressure = static_cast<float>(std::fabs(console::reduktor / 10.0));
        console::reduktor = 0;
    }
}

void StepTenTimesPerSecond() {
    if (!Paused()) {
        StepCircuits();
        EvaluateDriving();
        VehicleStepPneumatics();
        UpdateSpeedSounds();
    }
    // The traction physics runs while paused too; the tick rolls the wheels
    // only while it is not in progress.
    if (CircuitsIdle.load() != 0) {
        TractionStepReady.store(0);
        StepTractionPhysics();
        TractionStepReady.store(1);
    }
}

void StepFortyTimesPerSecond() {
    VehicleStepFast();
    SmokeTarget = BurntElementCount > 0 ? 100 : 0;
}

bool RunStepSlots() {
    bool ran = false;
    if (TakeSlot(StepRequestA)) {
        RunSlot(StepRequestA, StepOncePerSecondUnlessPaused);
        ran = true;
    }
    if (TakeSlot(StepRequestB)) {
        RunSlot(StepRequestB, StepTenTimesPerSecond);
        ran = true;
    }
    if (TakeSlot(StepRequestC)) {
        RunSlot(StepRequestC, StepFortyTimesPerSecond);
        ran = true;
    }
    return ran;
}

void RequestStep(std::atomic<uint8_t>& slot) {
    uint8_t done = 2;
    if (!slot.compare_exchange_strong(done, 0)) return;
    StepWake.fetch_add(1);
    StepWake.notify_one();
}

void SimulationThread() {
    while (!StopRequested.load()) {
        uint32_t seen = StepWake.load();
        if (RunStepSlots()) continue;
        if (StopRequested.load()) break;
        StepWake.wait(seen);
    }
}

void StartSimulationThread() {
    if (Worker.joinable()) return;
    StopRequested.store(false);
    Worker = std::thread(SimulationThread);
}

void StopSimulationThread() {
    if (!Worker.joinable()) return;
    StopRequested.store(true);
    StepWake.fetch_add(1);
    StepWake.notify_all();
    Worker.join();
}

bool SimulationThreadRunning() {
    return Worker.joinable();
}

void ResetSimulationThread() {
    StopSimulationThread();
    NightStartHour = 22;
    NightEndHour = 5;
    LastElectrificationCode = 0;
    LineCoordinate = 0.0;
}
