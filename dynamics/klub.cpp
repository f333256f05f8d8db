#include "dynamics/klub.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "dynamics/safety_alsn.h"
#include "dynamics/safety_speed_control.h"
#include "platform/cp1251.h"
#include "route/signals.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/variables.h"

namespace {

constexpr uint8_t StateIdle = 0;
constexpr uint8_t StateDriverData = 10;
constexpr uint8_t StateTrainLength = 13;
constexpr uint8_t StateTrackData = 20;
constexpr uint8_t StateTrackFlag = 21;
constexpr uint8_t StateCommand = 30;
constexpr uint8_t StateWhiteSpeed = 31;

// Brightness steps by a quarter; past full it starts again at the dimmest.
constexpr int16_t BrightnessStep = 64;
constexpr int16_t FullBrightness = 255;
constexpr int16_t DimmestBrightness = 63;

constexpr int FrequencyStep = 25;
constexpr int LowestFrequency = 25;
constexpr int HighestFrequency = 75;

// Standing still, as the keypad judges it by the first wheelset, km/h.
constexpr double StandstillSpeed = 1.0;
// A train running faster than this ends the shown time, km/h.
constexpr double TimeShownSpeed = 2.0;
// Withdrawing the white permission needs the permitted speed below this, km/h.
constexpr int16_t WithdrawWhiteBelow = 20;

bool MouseUp = false;

OverlayButton* Button(int number) {
    if (number < 1 || number > OverlayButtonCount || number >= static_cast<int>(OverlayButtons.size()))
        return nullptr;
    return &OverlayButtons[static_cast<std::size_t>(number)];
}

// True once for a click: the button was pressed and the mouse is up again.
bool Released(int number) {
    OverlayButton* button = Button(number);
    if (!button || button->Pressed != 1 || !MouseUp) return false;
    button->Pressed = 0;
    return true;
}

double FirstWheelsetSpeed() { return RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh; }

bool Standing() { return std::abs(FirstWheelsetSpeed()) < StandstillSpeed; }

bool WhiteSpeedPromptOn() { return KlubWhiteSpeedEntry == 1 || KlubNoCodeMode == 1; }

// The typed value: the input as a decimal integer, 0 when empty or not a number.
int64_t TypedValue() {
    int64_t value = 0;
    const char* first = KlubInput.data();
    const char* last = first + KlubInput.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return 0;
    return value;
}

const std::string& PromptOf(uint8_t state) {
    static const std::string none;
    static const std::string prompts[] = {
        "номер машиниста"_cp, "номер поезда"_cp, "количество осей"_cp, "количество вагонов"_cp,
        "масса поезда"_cp,    "номер пути"_cp,   "признак прав."_cp,   "введите команду"_cp,
        "Скорость на белый"_cp,
    };
    switch (state) {
        case 10: return prompts[0];
        case 11: return prompts[1];
        case 12: return prompts[2];
        case 13: return prompts[3];
        case 14: return prompts[4];
        case 20: return prompts[5];
        case 21: return prompts[6];
        case 30: return prompts[7];
        case 31: return WhiteSpeedPromptOn() ? prompts[8] : none;
        default: return none;
    }
}

void RunCommand(const std::string& command) {
    if (command == "2") {
        // As if the brightness button had been clicked: it steps on the next pass.
        if (OverlayButton* button = Button(KlubButtonBrightness)) button->Pressed = 1;
    } else if (command == "4") {
        KlubTimeShown = 1;
        KlubMessage = std::to_string(Hour) + ":" + std::to_string(Minute) + ":" + std::to_string(Second);
    } else if (command == "45") {
        KlubMessage = "Кабина 1"_cp;
    } else if (command == "46") {
        KlubMessage = "Рестарт 1"_cp;
    } else if (command == "80") {
        KlubPressureShown = 0;
        KlubMessage = "Давление ТМ"_cp;
    } else if (command == "81") {
        KlubPressureShown = 1;
        KlubMessage = "Давление ТЦ"_cp;
    } else if (command == "122") {
        KlubPressureSi = 1;
        KlubMessage = "давление в Паск"_cp;
    } else if (command == "123") {
        KlubPressureSi = 0;
        KlubMessage = "давление в КгС/см"_cp;
    } else if (command == "799") {
        KlubNoCodeMode = 1;
    } else if (command == "800") {
        KlubNoCodeMode = 0;
        KlubWhiteSpeedEntry = 0;
        KlubWhiteSpeed = KlubDefaultWhiteSpeed;
    } else if (command == "809") {
        KlubWhiteSpeedEntry = 1;
    }
}

// Five typed digits can exceed a byte or a 16-bit field; wrapped, track 257
// would read as track 1 and a speed on white of 99999 as a negative one. A
// value is held at the largest its field carries instead.
template <typename Field>
Field HeldWithin(int64_t value) {
    return static_cast<Field>(std::clamp<int64_t>(value, 0, std::numeric_limits<Field>::max()));
}

void Enter() {
    int64_t value = TypedValue();
    switch (KlubEntryState) {
        case StateTrainLength: KlubTrainLength = KlubLengthForWagons(value); break;
        case StateTrackData: KlubTrackNumber = HeldWithin<uint8_t>(value); break;
        case StateTrackFlag: KlubTrackFlag = HeldWithin<uint8_t>(value); break;
        case StateCommand: RunCommand(KlubInput); break;
        case StateWhiteSpeed:
            if (WhiteSpeedPromptOn()) KlubWhiteSpeed = HeldWithin<int16_t>(value);
            break;
        default: break;
    }
    KlubInput.clear();
    ++KlubEntryState;
    bool sequenceEnds = KlubEntryState == 15 || KlubEntryState == 22 || KlubEntryState == 32 ||
                        (KlubEntryState == StateWhiteSpeed && !WhiteSpeedPromptOn());
    // Track number 0 means no track: the flag is not asked for.
    bool noTrack = KlubEntryState == StateTrackFlag && KlubTrackNumber == 0;
    if (noTrack) KlubTrackFlag = 255;
    if (sequenceEnds || noTrack) {
        KlubEntryState = StateIdle;
        KlubLine2.clear();
    }
}

void StartEntry(uint8_t state) {
    KlubEntryState = state;
    KlubInput.clear();
}

}  // namespace

void AddOverlayButton(uint8_t picture, int16_t x, int16_t y, int16_t width, int16_t height) {
    OverlayButton button;
    button.Picture = picture;
    button.X = x;
    button.Y = y;
    button.Width = width;
    button.Height = height;
    OverlayButtons.push_back(button);
    ++OverlayButtonCount;
}

int16_t KlubLengthForWagons(int64_t wagons) {
    int64_t metres = std::clamp<int64_t>(wagons, 0, KlubMaxTrainLength) * KlubMetresPerWagon;
    return static_cast<int16_t>(std::min<int64_t>(metres, KlubMaxTrainLength));
}

void HandleKlubKeypad() {
    MouseUp = qb::IsLeftMouseButtonPressed() == 0;

    if (Released(KlubButtonShunting) && Standing() && LocoSignalLamp != LampRedYellow && LocoSignalLamp != LampRed) {
        ++KlubShuntingMode;
        if (KlubShuntingMode > 1) KlubShuntingMode = 0;
    }
    if (KlubShuntingMode == 1 || KlubNoCodeMode == 1) {
        AlsnTrackCode = AlsnNoCode;
        AlsnWhiteAllowed = 1;
    }

    // Movement on white is given or taken with both vigilance buttons held;
    // the click waits until they are, mouse button released or not.
    OverlayButton* white = Button(KlubButtonWhite);
    if (white && white->Pressed == 1 && VigilanceButton1 != 0 && VigilanceButton2 != 0) {
        if (LocoSignalLamp == LampRed) {
            white->Pressed = 0;
            AlsnWhiteAllowed = 1;
        } else if (LocoSignalLamp == LampRedYellow && PermittedSpeed < WithdrawWhiteBelow && Standing()) {
            white->Pressed = 0;
            AlsnWhiteAllowed = 0;
        }
    }

    if (Released(KlubButtonFrequency)) {
        int frequency = AlsnFrequency + FrequencyStep;
        if (frequency > HighestFrequency || frequency < LowestFrequency) frequency = LowestFrequency;
        AlsnFrequency = static_cast<uint8_t>(frequency);
    }

    if (Released(KlubButtonDriverData)) StartEntry(StateDriverData);
    if (Released(KlubButtonTrackData)) StartEntry(StateTrackData);
    if (Released(KlubButtonCommand)) StartEntry(StateCommand);

    if (Released(KlubButtonBrightness)) {
        KlubBrightness = static_cast<int16_t>(KlubBrightness + BrightnessStep);
        if (KlubBrightness > FullBrightness) KlubBrightness = DimmestBrightness;
    }

    // A message lasts until the next ten-second mark of the clock.
    if (Second % 10 == 0 && KlubTimeShown == 0) KlubMessage.clear();

    KlubLine2 = PromptOf(KlubEntryState);

    if (Released(KlubButtonEnter)) Enter();
    if (Released(KlubButtonClear) && KlubEntryState > StateIdle) KlubInput.clear();
    Released(KlubButtonIdle);

    KlubMapActive = (KlubTrackNumber == 1 || KlubTrackNumber == 2) && KlubTrackFlag == 1 ? 1 : 0;

    if (KlubEntryState == StateIdle && KlubMapActive == 1) {
        KlubLine1 = std::to_string(NextSignalDistance);
        KlubLine2 = NextTargetKind;
        KlubInput = NextSignalName;
    }
    if (KlubEntryState == StateIdle && !KlubMessage.empty()) KlubLine2 = KlubMessage;

    if (TrainSpeedAbsKmh > TimeShownSpeed) KlubTimeShown = 0;

    for (int digit = 0; digit <= 9; ++digit) {
        if (!Released(KlubButtonDigit0 + digit)) continue;
        if (KlubEntryState > StateIdle && KlubInput.size() < KlubInputDigits)
            KlubInput.push_back(static_cast<char>('0' + digit));
    }
}

void ResetKlub() {
    OverlayButtons.assign(1, OverlayButton{});
    OverlayButtonCount = 0;
    KlubEntryState = 0;
    KlubInput.clear();
    KlubLine1.clear();
    KlubLine2.clear();
    KlubMessage.clear();
    KlubTimeShown = 0;
    KlubTrainLength = 0;
    KlubTrackNumber = 0;
    KlubTrackFlag = 255;
    KlubMapActive = 0;
    KlubPressureShown = 0;
    KlubPressureSi = 0;
    KlubNoCodeMode = 0;
    KlubWhiteSpeedEntry = 0;
    KlubWhiteSpeed = KlubDefaultWhiteSpeed;
    KlubBrightness = FullBrightness;
    KlubShuntingMode = 0;
    AlsnFrequency = 0;
}
