#include "render/driving_evaluation.h"

#include <cmath>

#include "circuits/heating.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "render/world_pass.h"
#include "route/track.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"

namespace {

constexpr int16_t FreshScoreLineAlpha = 255;
constexpr int16_t ScoreLineFadeStep = 5;

// Wheel states of a wheelset.
constexpr uint8_t WheelSlipping = 2;

// The brake handle's emergency notch: a driver braking this hard is not also
// blamed for the safety devices.
constexpr int32_t EmergencyNotch = 6;
// Timing-chamber pressures of the EPK: braking once it is this low, over once
// it has refilled to the second.
constexpr double EpkBrakingPressure = 0.5;
constexpr double EpkRefilledPressure = 1.5;
constexpr int32_t CabSmokeLimit = 90;

bool AnyWheelSlipping() {
    for (int32_t i = 1; i <= WheelsetCount && i < static_cast<int32_t>(Wheelsets.size()); ++i)
        if (Wheelsets[i].WheelState == WheelSlipping) return true;
    return false;
}

int16_t LimitOfElement(int32_t element) {
    int32_t track = DrivenTrack();
    return IsTrackElement(track, element) ? TrackArrays[track][element].SpeedLimit : 0;
}

bool AboveLimit(double speed, int32_t element) {
    int16_t limit = LimitOfElement(element);
    return limit > 0 && speed > limit + 2;
}

bool Overspeed() {
    if (AnyWheelSlipping()) return false;
    double speed = std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh);
    return AboveLimit(speed, CurrentTrackElement) || AboveLimit(speed, TailTrackElement);
}

bool CoupledTrain() { return WagonsAmount > 0 && WagonsCoupled == 1; }

bool SafetyDevicesOff() {
    const CabControl* control = FindCabControl(SafetyDeviceSwitchId);
    return control && control->Position == 0 && TrainSpeedAbsKmh > 1 && TrainBrakeHandle < EmergencyNotch;
}

bool EpkBraking() { return EpkTimer <= EpkBrakingPressure && TrainSpeedAbsKmh > 1 && TrainBrakeHandle < EmergencyNotch; }

bool RearEndCockShut() {
    return WagonsCoupled == 1 && WagonsAmount > 0 && RearEndCockId > 0 && TrainSpeedAbsKmh > 5 &&
           CabSwitchById(RearEndCockId).State == 0;
}

struct ScoreRule {
    bool (*Condition)();
    int32_t Points;
    const char* Prefix;
    int32_t Text;
    bool (*Release)();
};

// In table order; a rule's flag is ScoreRuleArmed[its index].
constexpr ScoreRule ScoreRules[ScoreRuleCount] = {
    {AnyWheelSlipping, -1, "-1 ", 135, [] { return !AnyWheelSlipping(); }},
    {Overspeed, -2, "-2 ", 136, [] { return !Overspeed(); }},
    {[] { return Acceleration > 1.0 && CoupledTrain(); }, -1, "-1 ", 137, [] { return Acceleration < 0.2; }},
    {[] { return Acceleration < -1.1 && CoupledTrain(); }, -1, "-1 ", 138, [] { return Acceleration > -0.2; }},
    {SafetyDevicesOff, -1, "-1 ", 140, [] { return !SafetyDevicesOff(); }},
    {EpkBraking, -1, "-1 ", 141, [] { return EpkTimer > EpkRefilledPressure; }},
    {RearEndCockShut, -1, "-1 ", 143, [] { return !RearEndCockShut(); }},
    {[] { return SmokeLevel > CabSmokeLimit; }, -1, "-1 ", 145, [] { return SmokeLevel < CabSmokeLimit; }},
    {[] { return WhistleOn == 1 && WhistleZone != 0; }, +1, "+1 ", 139, [] { return WhistleZone == 0; }},
};

// Hint inputs of one step.
struct HintState {
    double Speed;       // km/h
    int32_t Handle;     // train brake notch
    int16_t Signal;     // cab-signal lamp
    int16_t Limit;      // km/h at the head, 0 none
    double Pipe;        // atm, section 1's brake pipe
    double Threshold;   // atm the pipe must be below for the brake to act
    int32_t YellowSpeed;
};

bool RedYellowAtSpeed(const HintState& s) { return s.Signal == LampRedYellow && s.Speed > 1; }
bool TooFastAtYellow(const HintState& s) { return s.Signal == LampYellow && s.Speed > s.YellowSpeed; }

// The braking advice of a restrictive signal or a speed too high, from the
// first of four texts: brake, lap, braking under way, take power off.
void SetBrakingAdvice(const HintState& s, int32_t firstText, const std::string& reduceKey, float traction) {
    HintLine.clear();
    if (s.Handle < 5 && s.Pipe > s.Threshold)
        HintLine = LangText[firstText];
    else if (s.Handle > 3 && s.Pipe < s.Threshold)
        HintLine = LangText[firstText + 1];
    if (s.Handle == 3 && s.Pipe < s.Threshold) HintLine = LangText[firstText + 2];
    if (traction > 0) HintLine = LangText[firstText + 3] + ", " + reduceKey;
}

}  // namespace

void EvaluateDriving() {
    if (ScoreLineAlpha > 0) {
        ScoreLineAlpha = static_cast<int16_t>(ScoreLineAlpha - ScoreLineFadeStep);
        if (ScoreLineAlpha < 0) ScoreLineAlpha = 0;
    }
    for (int k = 0; k < ScoreRuleCount; ++k) {
        const ScoreRule& rule = ScoreRules[k];
        if (ScoreRuleArmed[k] == 0 && rule.Condition()) {
            ScoreRuleArmed[k] = 1;
            DriverScore += rule.Points;
            ScoreLine = rule.Prefix + LangText[rule.Text];
            ScoreLineAlpha = FreshScoreLineAlpha;
        }
        if (rule.Release()) ScoreRuleArmed[k] = 0;
    }
}

void WriteHintFromRows(std::span<const HintRow> rows) {
    static constexpr HintRow AllInOrder = {nullptr, 160, ""};
    const HintRow* winner = &AllInOrder;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->Holds()) {
            winner = &*row;
            break;
        }
    }
    // Written in place, so the line keeps its buffer from step to step.
    HintLine.assign(LangText[static_cast<std::size_t>(winner->Text)]);
    HintLine.append(winner->Key);
}

void BuildHintLine(int32_t yellowSpeed, const std::string& reduceKey, int8_t supplyKv, float traction) {
    HintState s{};
    s.Speed = TrainSpeedAbsKmh;
    s.Handle = TrainBrakeHandle;
    s.Signal = LocoSignalLamp;
    s.Limit = LimitOfElement(CurrentTrackElement);
    s.Pipe = SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0;
    // The pipe must be 0.6 atm below the charging pressure for the brake to
    // act, 0.2 atm with the electro-pneumatic brake on.
    s.Threshold = ChargingPressure - 0.6 + 0.4 * EptPowerOn;
    s.YellowSpeed = yellowSpeed;

    if (NightFlag == 1 && HeadlightLevel == 0 && s.Signal > 0) HintLine = LangText[198] + " Shift+H";
    bool signalOverrides = RedYellowAtSpeed(s) || TooFastAtYellow(s);
    if (s.Handle > 1 && !signalOverrides) HintLine = LangText[165];
    if (s.Handle < 1 && !signalOverrides) HintLine = LangText[166];
    if (s.Limit > 0 && s.Speed >= s.Limit) HintLine = LangText[148] + reduceKey;
    if (RedYellowAtSpeed(s)) SetBrakingAdvice(s, 149, reduceKey, traction);
    if (TooFastAtYellow(s) || (s.Limit > 0 && s.Speed > s.Limit + 5)) SetBrakingAdvice(s, 153, reduceKey, traction);

    // A vehicle for one kind of supply under the other (a nominal 10 to 19
    // kV names neither).
    bool wrongSupply = (supplyKv >= 20 && CatenaryVoltage < 10) || (supplyKv < 10 && CatenaryVoltage >= 20);
    if (supplyKv > 0 && wrongSupply) HintLine = LangText[157];

    const CabControl* safety = FindCabControl(SafetyDeviceSwitchId);
    bool safetyOn = safety && safety->Position == 1;
    if (safetyOn && (VigilanceAlarm == 1 || EpkHeld == 0)) HintLine = LangText[158];
    if (safetyOn && EpkTimer < EpkRefilledPressure) HintLine = LangText[159];
    if (CrashLevel == 1) HintLine = LangText[146];
    if (LastWagonDerailed != 0) HintLine = LangText[147];
}

void ResetDrivingEvaluation() {
    DriverScore = 0;
    ScoreLine.clear();
    ScoreLineAlpha = 0;
    ScoreRuleArmed = {};
    HintLine.clear();
}
