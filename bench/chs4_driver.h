// A driver for the ChS4 in the benchmarks: from the running order the
// locomotive is left in, the cocks and switches the panel keys would set,
// the main switch closed by its handle, the reverser forward, then the tap
// changer notched up while the ammeter allows and the train is below
// 100 km/h. Called with the state locked before every process tick.
#pragma once

#include <algorithm>

#include "bench/headless_engine.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"

namespace bench {

inline void DriveChs4(int tick) {
    const double seconds = tick / 40.0;
    HeldKeys.clear();
    LeftButtonHeld = false;
    if (tick == 0) {
        // What the keys L, N, R, C, O and F and the train brake handle do.
        if (CabSwitch* valveCock = FindCabSwitch(9721)) valveCock->State = 1;
        for (int32_t control : {1505, 420, 418, 402, 414})
            if (CabControl* c = FindCabControl(control)) c->Position = 1;
        TrainBrakeHandle = 1;
    }
    if (seconds < 0.2) HeldKeys = {VkShift, 'P'};  // control switch on
    if (seconds >= 5.0 && seconds < 8.0) {
        // The main-switch handle held in its closing position.
        if (CabControl* handle = FindCabControl(368)) handle->Position = 2;
        LeftButtonHeld = true;
    }
    if (seconds >= 9.0 && seconds < 9.2) HeldKeys = {'W'};  // reverser forward
    if (seconds >= 10.0 && SectionCount >= 1 && WheelsetCount >= 6) {
        float current = std::max(Wheelsets[1].ArmatureCurrent, Wheelsets[6].ArmatureCurrent);
        if (LocoSections[1].TapPosition < 32.0f && current < 1100.0f && TrainSpeedAbsKmh < 100.0) HeldKeys = {'Q'};
        if (TrainSpeedAbsKmh > 110.0) HeldKeys = {'D'};
    }
}

}  // namespace bench
