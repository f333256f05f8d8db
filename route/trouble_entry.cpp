#include "route/trouble_entry.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "route/scenario.h"
#include "route/signals.h"
#include "route/trouble_objects.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/dispatch.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// Windows virtual-key codes of the entry keys.
constexpr int32_t VkPageUp = 0x21;
constexpr int32_t VkPageDown = 0x22;
constexpr int32_t VkEnd = 0x23;
constexpr int32_t VkHome = 0x24;
constexpr int32_t VkDelete = 0x2E;
constexpr int32_t VkNumPad0 = 0x60;  // to 0x69 for 9

constexpr uint8_t DigitDebounceTicks = 10;
// Longer texts gain nothing: anything past ten digits no longer reads as a
// 32-bit number.
constexpr std::size_t MaxDigits = 32;

constexpr int TroubleVoltageDown = 5, TroubleVoltageUp = 6;
constexpr int TroubleCrossingCar = 7;
constexpr int TroubleSlowPipeLeak = 26, TroubleFastPipeLeak = 27, TroubleBrakesReleased = 28;
constexpr int TroubleRearCockClosed = 31;
constexpr int TroubleFogThicker = 33, TroubleFogThinner = 34;
constexpr int TroubleRadioMessage = 54;
constexpr int TroubleTrainSparks = 60;
constexpr int TroubleRainLess = 61, TroubleRainMore = 62;
constexpr int TroubleBurnPantograph1 = 63, TroubleBurnPantograph2 = 64;

// The troubles the signal logic reads: station route, the four overrides of
// every signal, and the closed entry, exit and route signals.
constexpr int SignalTroubles[] = {1, 16, 17, 18, 19, 57, 58, 76};

constexpr int RadioSoundSlot = 9;
constexpr int16_t RadioMessageTicks = 220;

constexpr double CrossingCarStep = 0.1;  // m per tick
constexpr double CrossingRoadStart = -50.0, CrossingRoadEnd = 50.0;

constexpr uint32_t DayFogColour = 0xFFFFDD;
constexpr uint32_t NightFogColour = 0x333333;

constexpr double BurnThroughDistance = 2000.0;  // m run with the pantograph at the wire

// A trouble number typed alone that switches its exclusive group's other
// members off; 72 and 73 switch their whole group off, themselves included.
struct ExclusiveGroup {
    const char* Text;
    std::initializer_list<int> Off;
};
const ExclusiveGroup ExclusiveGroups[] = {
    {"16", {17, 18, 19}},         {"17", {16, 18, 19}}, {"18", {16, 17, 19}}, {"19", {16, 17, 18}},
    {"72", {16, 17, 18, 19, 72}}, {"21", {22, 23, 24}}, {"22", {21, 23, 24}}, {"23", {21, 22, 24}},
    {"24", {21, 22, 23}},         {"73", {21, 22, 23, 24, 73}},
};

// What the signals were last computed from, to see a change in the next tick.
struct SignalInputs {
    std::array<int16_t, std::size(SignalTroubles)> States{};
    int32_t BadElement = 0;
    bool operator==(const SignalInputs&) const = default;
};
SignalInputs LastSignalInputs;

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// The number a digit text reads as; -1 past 32 bits.
int64_t ReadDigits(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max()) return -1;
    }
    return value;
}

// A keypad digit held and not taken within its last ten ticks.
bool TakeDigit(int digit) {
    if (!Held(VkNumPad0 + digit) || DigitDebounce[digit] != 0) return false;
    DigitDebounce[digit] = DigitDebounceTicks;
    return true;
}

void AppendDigits(std::string& text) {
    for (int digit = 0; digit <= 9; ++digit) {
        if (!TakeDigit(digit)) continue;
        if (text.size() < MaxDigits) text += static_cast<char>('0' + digit);
    }
}

void SwitchOff(int number) { SetTroubleState(number, 0); }

// One effect that acts once: the trouble is back off at once.
bool Fired(int number) {
    if (TroubleState(number) != 1) return false;
    SwitchOff(number);
    return true;
}

void EnterTroubleNumber() {
    if (Held(VkControl) && MultiPlayer == 0) {
        AppendDigits(TroubleNumberInput);
        if (ReadDigits(TroubleNumberInput) > 0) TroubleEntryLamp = 1;
        return;
    }
    if (TroubleNumberInput.empty()) return;
    const int64_t number = ReadDigits(TroubleNumberInput);
    if (number >= 1 && number <= TroubleCount) {
        const int trouble = static_cast<int>(number);
        int16_t state = static_cast<int16_t>(TroubleState(trouble) + 1);
        SetTroubleState(trouble, state > 1 ? int16_t{0} : state);
    }
    for (const ExclusiveGroup& group : ExclusiveGroups) {
        if (TroubleNumberInput != group.Text) continue;
        for (int other : group.Off) SwitchOff(other);
    }
    TroubleNumberInput.clear();
    TroubleEntryLamp = 0;
}

BrakeUnit* WagonGroup(int32_t number) {
    const int32_t count = std::min<int32_t>(WagonGroupCount, static_cast<int32_t>(WagonGroups.size()) - 1);
    return number >= 1 && number <= count ? &WagonGroups[number] : nullptr;
}

void Vent(Reservoir& reservoir, float step) { reservoir.Pressure = std::max(0.0f, reservoir.Pressure - step); }

// Leaks and released brakes of the wagon groups; a train without wagons has
// no group to touch.
void ApplyBrakeTroubles() {
    BrakeUnit* last = WagonGroup(WagonGroupCount);
    if (TroubleState(TroubleSlowPipeLeak) == 1 && last && last->BrakePipe.Pressure > 0) Vent(last->BrakePipe, 0.005f);
    if (TroubleState(TroubleFastPipeLeak) == 1 && last && last->BrakePipe.Pressure > 0) {
        // The middle group; a train of one group leaks from that one.
        if (BrakeUnit* middle = WagonGroup(std::max(1, WagonGroupCount / 2))) Vent(middle->BrakePipe, 0.05f);
    }
    if (TroubleState(TroubleBrakesReleased) == 1) {
        for (int32_t k = 1; WagonGroup(k); ++k) WagonGroup(k)->BrakeCylinder.Pressure = 0.0f;
    }
}

void StepCatenaryVoltage() {
    if (Fired(TroubleVoltageDown)) {
        if (CatenaryVoltage > 10)
            CatenaryVoltage -= 1.0;
        else if (CatenaryVoltage > 0)
            CatenaryVoltage = std::max(0.0, CatenaryVoltage - 0.3);
    }
    if (Fired(TroubleVoltageUp)) CatenaryVoltage += CatenaryVoltage > 10 ? 1.0 : 0.3;
}

// The car at level crossings drives across the road over and over; the
// trouble stops it on the crossing.
void MoveCrossingCar() {
    if (TroubleState(TroubleCrossingCar) == 1) {
        if (CrossingCarX > 0) CrossingCarX = std::max(0.0, CrossingCarX - CrossingCarStep);
        if (CrossingCarX < 0) CrossingCarX = std::min(0.0, CrossingCarX + CrossingCarStep);
        return;
    }
    CrossingCarX += CrossingCarStep;
    if (CrossingCarX >= CrossingRoadEnd) CrossingCarX = CrossingRoadStart;
}

void CloseRearEndCock() {
    if (!Fired(TroubleRearCockClosed) || RearEndCockId <= 0) return;
    if (CabSwitch* cock = FindCabSwitch(RearEndCockId)) cock->State = 0;
}

void StepWeather() {
    if (Fired(TroubleFogThicker)) {
        double& f = FogTargetDistance;
        f = f == 30 ? 100 : f == 100 ? 250 : f == 250 ? 500 : f == 500 ? 1000 : 4500;
    }
    if (Fired(TroubleFogThinner)) {
        double& f = FogTargetDistance;
        if (f > 1000)
            f = 1000;
        else if (f == 1000)
            f = 500;
        else if (f == 500)
            f = 250;
        else if (f == 250)
            f = 100;
        else if (f == 100)
            f = 30;
    }
    if (Fired(TroubleRainLess)) {
        RainTarget = static_cast<int16_t>(std::max(0, RainTarget - 80));
        FogTargetDistance = 4500;
    }
    if (Fired(TroubleRainMore)) {
        if (RainTarget < 240) RainTarget = static_cast<int16_t>(RainTarget + 80);
        FogTargetDistance = 2000;
    }
}

// The radio call: its beep sounds, the message waits while it plays and is
// shown again about five seconds later.
void StepRadioMessage() {
    int16_t state = TroubleState(TroubleRadioMessage);
    if (state == 1) {
        if (!ScreenMessage.empty()) ScreenMessageAlpha = 0;
        PlaySoundOnce(RadioSoundSlot, 1.0f);
    }
    if (state <= 0) return;
    ++state;
    if (state >= RadioMessageTicks) {
        if (!ScreenMessage.empty()) ScreenMessageAlpha = 255;
        state = 0;
    }
    SetTroubleState(TroubleRadioMessage, state);
}

void ApplyTroubleEffects() {
    StepCatenaryVoltage();
    MoveCrossingCar();
    CloseRearEndCock();
    StepWeather();
    ApplyBrakeTroubles();
    StepRadioMessage();
    if (TrainSpeedAbsKmh < 1) SwitchOff(TroubleTrainSparks);
}

void EnterLocTrouble() {
    const bool pageUp = Held(VkPageUp), home = Held(VkHome), end = Held(VkEnd), pageDown = Held(VkPageDown);
    if (pageUp || home || end || pageDown) {
        if (pageUp) LocTroubleKindInput = 1;
        if (home) LocTroubleKindInput = 10;
        if (end) LocTroubleKindInput = 2;
        if (pageDown) LocTroubleKindInput = 3;
        AppendDigits(LocTroubleNumberInput);
        return;
    }
    const int64_t id = ReadDigits(LocTroubleNumberInput);
    if (!LocTroubleNumberInput.empty() && LocTroubleKindInput > 0 && id >= 0) {
        const uint8_t kind = LocTroubleKindInput == 10 ? uint8_t{FaultContactOpen} : LocTroubleKindInput;
        AddLocTrouble(static_cast<int32_t>(id), kind, 0);
    }
    LocTroubleKindInput = 0;
    LocTroubleNumberInput.clear();
}

void HandleRepairKeys() {
    if (KeyRepeatDelay != 0 || !Held(VkDelete)) return;
    if (Held(VkControl)) {
        SetLocoReadyState();
        KeyRepeatDelay = 50;
    } else if (MultiPlayer == 0 && ScenarioNoRepair == 0) {
        ClearLocTroubles();
        KeyRepeatDelay = 10;
    }
}

uint32_t StepChannel(uint32_t colour, uint32_t target, int shift) {
    uint32_t value = (colour >> shift) & 0xFF;
    const uint32_t goal = (target >> shift) & 0xFF;
    if (value < goal) ++value;
    if (value > goal) --value;
    return value << shift;
}

// Each channel steps one level towards the target's, so the colour reaches
// it rather than carrying from one channel into the next.
void FollowFog() {
    Approach(FogDistance, FogTargetDistance, 1.0);
    const uint32_t target = NightFlag == 1 ? NightFogColour : DayFogColour;
    FogColor = StepChannel(FogColor, target, 16) | StepChannel(FogColor, target, 8) | StepChannel(FogColor, target, 0);
}

// A raised pantograph of a burning-through trouble wears on the wire with
// the distance run and breaks after 2 km.
void WearPantograph(LocoSection& section, int pantograph) {
    const bool first = pantograph == 1;
    const double height = first ? section.PantographHeight1 : section.PantographHeight2;
    if (height <= 0.9) return;
    float& wear = first ? section.PantographWearDistance1 : section.PantographWearDistance2;
    wear += static_cast<float>(TrainSpeedAbsMs / TicksPerSecond);
    if (wear > BurnThroughDistance) (first ? section.PantographCommand1 : section.PantographCommand2) = -1.0;
}

void BurnPantographs() {
    const int32_t sections = std::min<int32_t>(SectionCount, static_cast<int32_t>(LocoSections.size()) - 1);
    if (sections < 1) return;
    if (TroubleState(TroubleBurnPantograph1) == 1) WearPantograph(LocoSections[1], 1);
    if (TroubleState(TroubleBurnPantograph2) == 1) {
        if (sections == 1)
            WearPantograph(LocoSections[1], 2);
        else
            WearPantograph(LocoSections[sections], 1);
    }
}

SignalInputs CurrentSignalInputs() {
    SignalInputs inputs;
    for (std::size_t i = 0; i < std::size(SignalTroubles); ++i) inputs.States[i] = TroubleState(SignalTroubles[i]);
    inputs.BadElement = BadTrackElement;
    return inputs;
}

// The signals answer a switched trouble or a new obstacle at once rather
// than at the next five-second update. In network mode the server sets them.
void UpdateSignalsOnChange() {
    const SignalInputs inputs = CurrentSignalInputs();
    if (inputs == LastSignalInputs) return;
    LastSignalInputs = inputs;
    if (MultiPlayer == 0) UpdateSignalAspects();
}

}  // namespace

void HandleTroubleEntry() {
    EnterTroubleNumber();
    ApplyTroubleEffects();
    EnterLocTrouble();
    for (uint8_t& counter : DigitDebounce)
        if (counter > 0) --counter;
    HandleRepairKeys();
    FollowFog();
    BurnPantographs();
    UpdateSignalsOnChange();
}

void ResetTroubleEntry() {
    TroubleNumberInput.clear();
    LocTroubleNumberInput.clear();
    LocTroubleKindInput = 0;
    DigitDebounce = {};
    TroubleEntryLamp = 0;
    CrossingCarX = CrossingRoadStart;
    FogColor = DayFogColour;
    LastSignalInputs = SignalInputs();
}
