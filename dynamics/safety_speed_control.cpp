#include "dynamics/safety_speed_control.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dynamics/klub.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "platform/rounding.h"
#include "route/signals.h"
#include "route/track.h"
#include "sound/sound.h"
#include "state/id_index.h"
#include "state/process_state.h"
#include "state/registries.h"

namespace {

// The speeds the lamps allow, km/h.
constexpr int16_t SpeedOnGreenOrYellow = 160;
constexpr int16_t SpeedOnRedYellow = 60;
constexpr int16_t SpeedOnRed = 20;
constexpr int16_t SpeedShunting = 60;
// Under a white lamp the permitted speed comes down by 1 km/h per this
// distance until it reaches the white speed entered on the keypad.
constexpr double WhiteDescentDistance = 40.0;  // m

// The look-ahead for lower limits, in track elements.
constexpr int32_t ScanElements = 50;
// Approaching a signal: a yellow lamp asks for 60 km/h at the signal, a
// red-yellow lamp for a stop just past it.
constexpr int16_t SpeedAtYellowSignal = 60;
constexpr int16_t SpeedAtRedYellowSignal = 1;
constexpr int32_t RedYellowOverrun = 20;  // m
constexpr int32_t SignalCloserThanTarget = 25;  // m
// The braking curve allows 1 km/h above the target per 10 m before it.
constexpr double CurveMetresPerKmh = 10.0;

constexpr int BeepSlot = 6;
constexpr double BeepGain = 0.7;

// The cab receiver hears the code only on the carrier the line uses: 50 Hz
// where the supply code of the element is below 10, 25 Hz where it is above.
// The initialisation picks the carrier by the same rule, from track 1
// whatever the route, so this reads track 1 too. With the route map the
// device knows the code anyway.
void CheckCarrier() {
    if (KlubMapActive != 0) return;
    if (!IsTrackElement(1, CurrentTrackElement)) return;
    const uint8_t supply = TrackArrays[1][static_cast<std::size_t>(CurrentTrackElement)].Electrification;
    if ((supply < 10 && AlsnFrequency != 50) || (supply > 10 && AlsnFrequency != 25)) AlsnTrackCode = 0;
}

void ChangeCode() {
    if (AlsnTrackCode == AlsnCode) {
        AlsnCodeChangeDelay = AlsnFullChangeDelay;
        return;
    }
    // The warning before a change is a vigilance check falling due.
    if (AlsnCodeChangeDelay <= AlsnChangeWarning) VigilancePeriodTimer = 0;
    if (AlsnCodeChangeDelay > 0.0) {
        AlsnCodeChangeDelay -= AlsnChangeDelayStep;
        return;
    }
    const int32_t code = AlsnTrackCode;
    AlsnCodeChangeDelay = AlsnFullChangeDelay;
    VigilancePeriodTimer = 900;
    VigilanceAlarm = 0;
    if (EpkHeld == 1) VigilanceReactionTimer = VigilanceReactionSteps;
    // A more restrictive code has to be acknowledged; with the route map a
    // yellow does not, since the device already brakes towards the signal.
    if (code < AlsnCode || code == AlsnRedYellow) EpkHeld = KlubMapActive == 1 && code == AlsnYellow ? 1 : 0;
    TakeWhitePermission(code);
    AlsnCode = code;
}

void SetPermittedSpeedByLamp() {
    switch (LocoSignalLamp) {
        case LampGreen:
        case LampYellow: PermittedSpeed = SpeedOnGreenOrYellow; break;
        case LampRedYellow: PermittedSpeed = SpeedOnRedYellow; break;
        case LampRed: PermittedSpeed = SpeedOnRed; break;
        case LampWhite:
            if (PermittedSpeed > KlubWhiteSpeed) {
                if (std::fabs(Odometer - WhiteSpeedOdometerMark) > WhiteDescentDistance) {
                    --PermittedSpeed;
                    WhiteSpeedOdometerMark = static_cast<float>(Odometer);
                }
            } else {
                PermittedSpeed = KlubWhiteSpeed;
            }
            if (KlubShuntingMode == 1) PermittedSpeed = SpeedShunting;
            break;
        case LampDark: PermittedSpeed = 0; break;
        default: break;
    }
}

// A track limit below the permitted speed brings it down, except under a
// white lamp, which has its own descent.
void LowerToLimit(int16_t limit) {
    if (limit > 0 && limit < PermittedSpeed && LocoSignalLamp != LampWhite) PermittedSpeed = limit;
}

// The first limit ahead that differs from the one under the locomotive,
// while that one is what is permitted.
void FindTarget(const std::vector<TrackElement>& elements, int32_t track, int16_t currentLimit) {
    TargetSpeed = currentLimit;
    TargetPosition = 0;
    TargetDistance = 0.0f;
    const int32_t count = std::min(TrackElementCount, static_cast<int32_t>(elements.size()) - 1);
    const int32_t step = RouteDirection < 0 ? -1 : 1;
    double x = 0.0, y = 0.0, z = 0.0;
    LocomotiveTrackPoint(x, y, z);
    for (int32_t e = CurrentTrackElement;
         std::abs(e - CurrentTrackElement) < ScanElements && e > 0 && e < count && TargetSpeed == PermittedSpeed;
         e += step) {
        const TrackElement& element = elements[static_cast<std::size_t>(e)];
        if (element.SpeedLimit == TargetSpeed || element.SpeedLimit <= 0) continue;
        TargetSpeed = element.SpeedLimit;
        TargetPosition = element.Position;
        // The element's near end: its start on track 1, its end on track 2,
        // which is driven the other way.
        const double endX = track == 1 ? element.X1 : element.X2;
        const double endY = track == 1 ? element.Y1 : element.Y2;
        TargetDistance = static_cast<float>(std::hypot(x - endX, y - endY));
    }
}

void TargetNextSignal() {
    if (!(NextSignalDistance - SignalCloserThanTarget <= TargetDistance || TargetDistance == 0.0f)) return;
    if (LocoSignalLamp == LampYellow) {
        TargetSpeed = SpeedAtYellowSignal;
        TargetDistance = static_cast<float>(NextSignalDistance);
    } else if (LocoSignalLamp == LampRedYellow) {
        TargetSpeed = SpeedAtRedYellowSignal;
        TargetDistance = static_cast<float>(NextSignalDistance + RedYellowOverrun);
    }
}

void ApplyBrakingCurve(int16_t currentLimit) {
    if (!(currentLimit > TargetSpeed && (currentLimit - TargetSpeed) * CurveMetresPerKmh > TargetDistance)) return;
    const int32_t curve = TargetSpeed + RoundInt(TargetDistance / CurveMetresPerKmh);
    if (PermittedSpeed > curve) PermittedSpeed = static_cast<int16_t>(curve);
    // Creeping up to a red-yellow signal stays possible.
    if (PermittedSpeed < 20 && LocoSignalLamp == LampRedYellow && AlsnWhiteAllowed == 0) PermittedSpeed = 20;
}

// A restriction holds until the whole train has left it: the limit under the
// tail counts as well.
void ApplyTailLimit(const std::vector<TrackElement>& elements, int32_t track) {
    const LocoSection& section = RecordOrEmpty(LocoSections, 1);
    double x = section.DrawX, y = section.DrawY, z = section.PosZ;
    double pitch = section.SectionPitch, heading = section.SectionHeading;
    int32_t element = CurrentTrackElement;
    MoveAlongTrack(x, y, z, track, element, pitch, heading, -static_cast<double>(KlubTrainLength) * RouteDirection);
    if (element > 0) LowerToLimit(RecordOrEmpty(elements, element).SpeedLimit);
}

void ApplyTrackMap() {
    const int32_t track = DrivenTrack();
    const std::vector<TrackElement>& elements = TrackArrays[static_cast<std::size_t>(track)];
    const int16_t currentLimit = RecordOrEmpty(elements, CurrentTrackElement).SpeedLimit;
    LowerToLimit(currentLimit);
    FindTarget(elements, track, currentLimit);
    TargetNextSignal();
    ApplyBrakingCurve(currentLimit);
    ApplyTailLimit(elements, track);
}

void SetBeep(bool on) {
    SetSoundOnOff(on ? 1 : 0, BeepSlot, BeepGain);
}

}  // namespace

void StepAlsnSpeedControl(uint8_t active, int32_t power, int8_t reverser, float speed, uint8_t button2,
                          uint8_t button1, Reservoir& brakePipe, const Reservoir& reference, uint8_t vent,
                          uint8_t follow) {
    CheckCarrier();
    ChangeCode();
    const double absSpeed = std::fabs(speed);
    if (active == 1) {
        LocoSignalLamp = CabSignalLampOf(AlsnCode);

        if (button2 == 1 && VigilanceReactionTimer > 0) {
            EpkHeld = 1;
            VigilanceReactionTimer = VigilanceReactionSteps;
        } else if (button1 == 1) {
            // After the reaction time only button 1 restarts the checks.
            VigilanceReactionTimer = VigilanceReactionSteps;
            EpkHeld = 1;
        }
        if (button1 == 1 || button2 == 1) {
            VigilancePeriodTimer = VigilancePeriodOf(AlsnCode, VigilancePeriodTimer);
            VigilanceAlarm = 0;
        }

        if (VigilancePeriodTimer <= 0) {
            VigilanceAlarm = 1;
            if (VigilanceReactionTimer > 0) --VigilanceReactionTimer;
        } else if (AlsnCode != AlsnGreen && absSpeed > 1.0) {
            // On green no check falls due: the device watches the speed.
            --VigilancePeriodTimer;
        }

        SetPermittedSpeedByLamp();
        if (KlubMapActive == 1) {
            ApplyTrackMap();
        } else {
            TargetSpeed = 0;
        }

        // Beep within 2 km/h of the permitted speed, and for the first second
        // of a vigilance check.
        bool beep = PermittedSpeed < absSpeed + 2.0;
        if (VigilanceAlarm == 1 && VigilanceReactionTimer > 70) beep = true;
        if (VigilanceAlarm == 1 && VigilanceReactionTimer < 70) beep = false;
        SetBeep(beep);

        if (VigilanceReactionTimer <= 0) EpkHeld = 0;

        if (absSpeed > PermittedSpeed) {
            OverspeedLatch = 1;
            EpkHeld = 0;
        }
        if (absSpeed < PermittedSpeed && OverspeedLatch == 1) {
            OverspeedLatch = 0;
            EpkHeld = 1;
        }

        if (reverser == 0 && absSpeed < 2.0) {
            EpkHeld = static_cast<uint8_t>(power);
            VigilancePeriodTimer = VigilanceArmedPeriod;
            VigilanceAlarm = 0;
            VigilanceLateAck = 0;
        } else if ((reverser == 1 && speed < -2.0f) || (reverser == -1 && speed > 2.0f) ||
                   (reverser == 0 && absSpeed > 2.0)) {
            // Rolling against the reverser, or in neutral.
            EpkHeld = 0;
        }
    } else {
        EpkHeld = 0;
        VigilanceAlarm = 0;
        VigilanceReactionTimer = VigilanceReactionSteps;
        LocoSignalLamp = LampDark;
        SetBeep(false);
        PermittedSpeed = 0;
    }
    EpkHeld = static_cast<uint8_t>(EpkHeld * power);
    StepEpk(active, EpkHeld, brakePipe, reference, follow, vent);
    LocoSignalLamp = static_cast<int16_t>(LocoSignalLamp * power);
}

void ResetSpeedControl() {
    PermittedSpeed = 0;
    TargetSpeed = 0;
    TargetPosition = 0;
    TargetDistance = 0.0f;
    OverspeedLatch = 0;
    WhiteSpeedOdometerMark = 0.0f;
}
