#include "dynamics/safety_alsn.h"

#include <cmath>

#include "dynamics/safety_epk.h"

namespace {

// The lamp goes dark for the last second before a change.
constexpr double DarkBeforeChange = 1.0;

// The VL cabs check at a fixed interval, whatever the code.
constexpr int32_t Vl8xPeriod = 200;

uint8_t HeldTimesPower(uint8_t held, int32_t power) {
    return static_cast<uint8_t>(held * power);
}

int16_t LampTimesPower(int16_t lamp, int32_t power) {
    return static_cast<int16_t>(lamp * power);
}

// The code change of the three vigilance variants, and the white permission:
// both vigilance buttons on a red lamp let a code-less signal show white.
void ChangeCode(int32_t trackCode, uint8_t button2, uint8_t button1, int16_t& lamp) {
    if (trackCode == AlsnCode) {
        AlsnCodeChangeDelay = AlsnFullChangeDelay;
    } else {
        if (AlsnCodeChangeDelay <= AlsnChangeWarning) EpkHeld = 0;
        if (AlsnCodeChangeDelay > 0.0) {
            AlsnCodeChangeDelay -= AlsnChangeDelayStep;
        } else {
            // Only a green code holds the EPK again by itself; any other
            // change has to be acknowledged.
            if (trackCode == AlsnGreen) EpkHeld = 1;
            AlsnCodeChangeDelay = AlsnFullChangeDelay;
            TakeWhitePermission(trackCode);
            AlsnCode = trackCode;
            lamp = LampDark;
        }
    }
    if (button1 == 1 && button2 == 1 && lamp == LampRed) AlsnWhiteAllowed = 1;
}

int16_t ShownLamp() {
    return AlsnCodeChangeDelay < DarkBeforeChange ? LampDark : CabSignalLampOf(AlsnCode);
}

// A check that is due sounds the alarm and runs the reaction time down.
bool RunDueCheck(int16_t& alarm) {
    if (VigilancePeriodTimer > 0) return false;
    alarm = 1;
    if (VigilanceReactionTimer > 0) --VigilanceReactionTimer;
    return true;
}

// Arming at standstill with the reverser in neutral; moving with it in
// neutral lets the EPK go.
bool ArmInNeutral(bool neutral, float speed, int32_t power, int16_t& alarm) {
    if (!neutral) return false;
    if (speed < 3.0f) {
        EpkHeld = static_cast<uint8_t>(power);
        VigilancePeriodTimer = VigilanceArmedPeriod;
        alarm = 0;
        return true;
    }
    EpkHeld = 0;
    return false;
}

// Too fast for the lamp: above the cab's red-yellow limit (60 km/h, 50 on
// the VL cabs) on red-yellow, above 20 on red.
bool TooFastForLamp(int16_t lamp, float speed, float redYellowLimit) {
    return (lamp == LampRedYellow && speed > redYellowLimit) || (lamp == LampRed && speed > 20.0f);
}

void CountDownPeriod(float speed) {
    // On green above 20 km/h no check falls due.
    if (!(AlsnCode == AlsnGreen && std::fabs(speed) > 20.0f)) --VigilancePeriodTimer;
}

void SwitchedOff(int16_t& alarm, int16_t& lamp) {
    EpkHeld = 0;
    alarm = 0;
    VigilanceReactionTimer = VigilanceReactionSteps;
    lamp = LampDark;
}

}  // namespace

int16_t CabSignalLampOf(int32_t code) {
    switch (code) {
        case AlsnGreen: return LampGreen;
        case AlsnYellow: return LampYellow;
        case AlsnRedYellow: return LampRedYellow;
        case AlsnNoCode: return AlsnWhiteAllowed == 0 ? LampRed : LampWhite;
        default: return LampWhite;
    }
}

int32_t VigilancePeriodOf(int32_t code, int32_t current) {
    switch (code) {
        case AlsnGreen:
        case AlsnNoCode: return 900;
        case AlsnYellow: return 400;
        case AlsnRedYellow: return 200;
        default: return current;
    }
}

void TakeWhitePermission(int32_t newCode) {
    // Dropping from red-yellow to no code means the train is at a stop signal.
    if (newCode == AlsnNoCode && AlsnCode == AlsnRedYellow) AlsnWhiteAllowed = 0;
    if (newCode >= AlsnRedYellow && newCode <= AlsnGreen) AlsnWhiteAllowed = 1;
}

void StepAlsnVigilance(uint8_t active, int32_t power, int32_t trackCode, float speed, uint8_t reverser,
                       uint8_t button2, uint8_t button1, int16_t& alarm, int16_t& lateAck, int16_t& lamp,
                       Reservoir& brakePipe, const Reservoir& reference, uint8_t vent, uint8_t follow) {
    ChangeCode(trackCode, button2, button1, lamp);
    if (active == 1) {
        const bool neutral = reverser == 1;
        if (ArmInNeutral(neutral, speed, power, alarm)) {
            lateAck = 0;
            AlsnMovedFlag = 0;
        }
        if (speed > 2.0f || button1 == 1) AlsnMovedFlag = 1;
        lamp = ShownLamp();

        if (button1 == 1 || button2 == 1) {
            EpkHeld = 1;
            if (VigilanceReactionTimer > 0) {
                // An acknowledgement of a due check in time clears the
                // record of an earlier late one.
                if (VigilancePeriodTimer <= 0) lateAck = 0;
                VigilanceReactionTimer = VigilanceReactionSteps;
            } else if (lateAck == 1 || AlsnCode == AlsnRedYellow) {
                // A second late acknowledgement, or any on red-yellow, is refused.
                EpkHeld = 0;
            } else {
                lateAck = 1;
                VigilanceReactionTimer = VigilanceReactionSteps;
            }
            VigilancePeriodTimer = VigilancePeriodOf(AlsnCode, VigilancePeriodTimer);
            alarm = 0;
        }

        if (!RunDueCheck(alarm)) CountDownPeriod(speed);
        // Leaving under red-yellow after arming needs button 1.
        if (AlsnMovedFlag == 0 && !neutral && lamp == LampRedYellow) EpkHeld = 0;
        if (TooFastForLamp(lamp, speed, 60.0f)) EpkHeld = 0;
        if (VigilanceReactionTimer <= 0) EpkHeld = 0;
    } else {
        SwitchedOff(alarm, lamp);
        lateAck = 0;
    }
    EpkHeld = HeldTimesPower(EpkHeld, power);
    StepEpk(active, EpkHeld, brakePipe, reference, follow, vent);
    lamp = LampTimesPower(lamp, power);
}

void StepAlsnVigilanceEs5k(uint8_t active, int32_t power, int32_t trackCode, float speed, uint8_t reverser,
                           uint8_t button2, uint8_t button1, int16_t& alarm, int16_t& lamp, Reservoir& brakePipe,
                           const Reservoir& reference, uint8_t vent, uint8_t follow) {
    ChangeCode(trackCode, button2, button1, lamp);
    if (active == 1) {
        ArmInNeutral(reverser == 1, speed, power, alarm);
        lamp = ShownLamp();

        if (button1 == 1 || button2 == 1) {
            EpkHeld = 1;
            if (VigilanceReactionTimer > 0) {
                VigilanceReactionTimer = VigilanceReactionSteps;
            } else if (AlsnCode == AlsnRedYellow) {
                EpkHeld = 0;
            } else if (button1 == 1) {
                // After the reaction time only button 1 restarts the checks.
                VigilanceReactionTimer = VigilanceReactionSteps;
            }
            VigilancePeriodTimer = VigilancePeriodOf(AlsnCode, VigilancePeriodTimer);
            alarm = 0;
        }

        if (!RunDueCheck(alarm)) CountDownPeriod(speed);
        if (TooFastForLamp(lamp, speed, 60.0f)) EpkHeld = 0;
        if (VigilanceReactionTimer <= 0) EpkHeld = 0;
    } else {
        SwitchedOff(alarm, lamp);
    }
    EpkHeld = HeldTimesPower(EpkHeld, power);
    StepEpk(active, EpkHeld, brakePipe, reference, follow, vent);
    lamp = LampTimesPower(lamp, power);
}

void StepAlsnVigilanceVl8x(uint8_t active, int32_t power, int32_t trackCode, float speed, int32_t handle,
                           uint8_t button2, uint8_t button1, int16_t& alarm, int16_t& departure, int16_t& lamp,
                           Reservoir& brakePipe, const Reservoir& reference, const CabSwitch& ventCock,
                           const CabSwitch& followCock) {
    ChangeCode(trackCode, button2, button1, lamp);
    if (active == 1) {
        // Moving off needs the handle or button 1; rolling away without
        // either releases the EPK until one of them is pressed.
        if (handle == 0 && speed > 5.0f && departure == 0) departure = 1;
        if (handle == 0 && speed < 5.0f) departure = 0;
        if (handle > 0 && departure == 1) EpkHeld = 1;
        if (button1 == 1 || handle > 0) departure = 2;
        lamp = ShownLamp();

        if (button1 == 1 || button2 == 1) {
            EpkHeld = 1;
            VigilanceReactionTimer = VigilanceReactionSteps;
            VigilancePeriodTimer = Vl8xPeriod;
            alarm = 0;
        }

        // The interval runs only without a permissive code, and twice as fast
        // on yellow above 50 km/h.
        if (!RunDueCheck(alarm) && (trackCode == AlsnNoCode || trackCode == AlsnRedYellow) && speed > 5.0f) {
            --VigilancePeriodTimer;
        }
        if (lamp == LampYellow && speed > 50.0f) --VigilancePeriodTimer;

        if (TooFastForLamp(lamp, speed, 50.0f)) EpkHeld = 0;
        if (VigilanceReactionTimer <= 0 && speed > 5.0f) EpkHeld = 0;
    } else {
        SwitchedOff(alarm, lamp);
        departure = 0;
    }
    EpkHeld = departure == 1 ? 0 : HeldTimesPower(EpkHeld, power);
    StepEpk(active, EpkHeld, brakePipe, reference, followCock.State == 1 ? 1 : 0, ventCock.State == 1 ? 1 : 0);
    lamp = LampTimesPower(lamp, power);
}

void ResetAlsn() {
    AlsnCode = AlsnNoCode;
    AlsnCodeChangeDelay = 6.0;
    AlsnWhiteAllowed = 0;
    LocoSignalLamp = LampDark;
    VigilancePeriodTimer = 0;
    VigilanceReactionTimer = VigilanceReactionSteps;
    VigilanceAlarm = 0;
    VigilanceLateAck = 0;
    AlsnMovedFlag = 1;
}
