// Loading a multiple unit, in the one order that fixes every record number:
// the air equipment, the cab constants, the unit number where the unit keeps
// one, the sounds, the cab and car models and textures, the consist of motor
// cars, trailers and the tail car, the section with two bogies and four
// motor wheelsets per motor car, and the keyed cab controls.
#include <algorithm>
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/car_placement.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "render/wiper.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/emu/emu.h"

namespace emu {
namespace {

constexpr int MotorCarModel = 10;
constexpr int TrailerModel = 9;
constexpr int TailCarModel = 11;
constexpr int HeadTexture = 1;
constexpr int CarTexture = 4;

constexpr int16_t CarMass = 40;  // t
constexpr float CarLength = 22.0f;

void SetCabConstants() {
    // The cab lamp under the ceiling over the driver.
    CabLampColour = 0xDDFFFF;
    CabLampX = 0.6f;
    CabLampY = 9.6f;
    CabLampZ = 3.6f;
    CabEyeLateral = 0.85;
    CabEyeForward = 9.0;
    CabEyeHeight = 3.2;
    WiperEndAngle = 35.0f;
    WiperAngle = 35.0;
    WiperDrawnAngle = 35.0;
}

void LoadSounds(const Profile& unit) {
    for (const SoundFile& sound : unit.Sounds) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
}

// Every file from the unit's folder + LocNum + "\"; the setting is read for
// each.
void LoadModels(const Profile& unit) {
    auto folder = [&unit] { return unit.Folder + GetSetting("LocNum").ValueText.substr(0, 60) + "\\"; };
    for (const char* file : unit.Models) AddLocoModel(folder() + file);
    for (const char* file : unit.Textures) AddLocoTexture(folder() + file, -1);
}

// More motor cars than the running gear has room for, or than the train has
// cars, would overflow the bogie and wheelset tables and dress cars that are
// not coupled: the count is lowered, and the user told why.
void LimitMotorCars(const Profile& unit) {
    const int32_t limit = std::max(0, std::min(MaxMotorCars, WagonsAmount));
    if (WagonsWithCondition <= limit) return;
    AddMissingFile(std::string(unit.Name) + ": WagonsWithCondition=" + std::to_string(WagonsWithCondition) +
                   " motor cars lowered to " + std::to_string(limit));
    WagonsWithCondition = limit;
}

uint16_t SlotOf(const std::vector<uint16_t>& slots, int slot) {
    return slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)] : 0;
}

// Motor cars first, trailers behind them and the tail car last, which wins
// over both.
void DressConsist() {
    WagonMass = CarMass;
    weight = WagonsAmount * CarMass;
    const int32_t cars = std::min(WagonsAmount, MaxWagons);
    for (int32_t k = 1; k <= cars; ++k) {
        Wagon& car = Wagons[static_cast<std::size_t>(k)];
        const bool motor = k <= WagonsWithCondition;
        const bool tail = k == cars;
        car.Model = SlotOf(LocoModels, tail ? TailCarModel : motor ? MotorCarModel : TrailerModel);
        car.Texture = SlotOf(LocoTextures, tail ? HeadTexture : CarTexture);
        car.NightTexture = 0;
    }
    WagonLength = CarLength;
}

// Bogie 1 and wheelsets 1 to 4 belong to motor car 1 and stand for the unit
// in the steps and in the outside view; the head car has none.
void RegisterRunningGear(const Profile& unit) {
    AddSection(2, 0, 0, 5760000, 0, 0);
    for (int32_t car = 1; car <= WagonsWithCondition; ++car) {
        for (int half = 0; half < 2; ++half) {
            AddBogie(0, 0, 2, 1, "", 1.0f);
            // The first bogie of each car starts in neutral; the first 10 Hz
            // step copies bogie 1 to every other.
            if (half == 0) {
                if (Bogie* bogie = RecordAt(Bogies, BogieCount)) bogie->Direction = 0;
            }
            const auto bogie = static_cast<uint8_t>(BogieCount);
            for (int axle = 0; axle < 2; ++axle)
                AddWheelset(0, 0, unit.MotorType, 0, 0, 0, MotorCylinder, bogie, "", 1.0);
        }
    }
}

void RegisterControls(const Profile& unit) {
    for (const Control& control : unit.Controls) {
        AddCabControl(control.Id, 0, control.Key, control.Max, 0, 0, 0, 1.0f);
        if (CabControl* added = FindCabControl(control.Id)) added->ClickSound = unit.Clicks ? 1 : 0;
    }
}

}  // namespace

void RegisterPneumatics() {
    AddReservoir(EqualisingReservoir, 20.0f, 5.0f);
    AddReservoir(MotorCylinder, 40.0f, 0.0f);
    AddReservoir(MainReservoir, 1800.0f, 6.0f);

    RegisterCabSwitch(UnusedSwitch, 0, 0, 0, 0, 0, 1.0, 1);
    RegisterCabSwitch(BrakeValveCock, 0, 0, 1, 0, 0, 1.0, 1);
    BrakeValveCockId = BrakeValveCock;
    RegisterCabSwitch(FrontEndCock, 0, 0, 0, 0, 0, 1.0, 1);
    FrontEndCockId = FrontEndCock;

    // Gauges 1 to 4: brake pipe, main reservoir, brake cylinder, equalising
    // reservoir, which the cab drawing finds by number.
    AddGauge(SectionBrakePipePressure(1), 2, 0, 0, 0, 0.5f, 15.0f);
    for (int32_t reservoir : {MainReservoir, MotorCylinder, EqualisingReservoir})
        AddGauge(ReservoirPressure(reservoir), 2, 0, 0, 0, 0.5f, 15.0f);
}

void LoadResources(const Profile& unit) {
    RegisterPneumatics();
    SetCabConstants();
    if (unit.LocNum) *unit.LocNum = static_cast<int16_t>(GetSetting("LocNum").ValueInt);
    LocoBrakeForceFactor = 10.0f;
    LoadSounds(unit);
    LoadModels(unit);
    LimitMotorCars(unit);
    DressConsist();
    RegisterRunningGear(unit);
    RegisterControls(unit);
}

}  // namespace emu
