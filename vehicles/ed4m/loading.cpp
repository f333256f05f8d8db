// Loading the ED4m, in the one order that fixes every record number: the
// air equipment, the cab constants, the unit number, the sounds, the cab
// and car models and textures, the consist of motor cars, trailers and the
// tail car, the section with two bogies and four motor wheelsets per motor
// car, and the keyed cab controls.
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
#include "vehicles/ed4m/ed4m.h"

namespace ed4m {
namespace {

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\ed4m\\ezda.wav", true},        // running, played by the common speed sounds
    {10, "Data\\sound\\ed4m\\perestuk.wav", false},  // rail joints
    {13, "Data\\sound\\brake_scr.wav", true},        // brake squeal
    {SoundWhistle, "Data\\sound\\ed4m\\svistok.wav", true},
    {SoundMotors, "Data\\sound\\ed4m\\ted.wav", true},
    {SoundHorn, "Data\\sound\\ed4m\\tifon.wav", true},
    {SoundCompressor, "Data\\sound\\ed4m\\compr.wav", true},
    {SoundDoors, "Data\\sound\\ed4m\\doors.wav", false},
    {SoundSwitchClick, "Data\\sound\\ed4m\\tumbler.wav", false},
};

// LocoModels 1 to 32 in this order; the cab drawing and the consist address
// them by slot.
constexpr const char* ModelFiles[] = {
    "golova.vkx",        // 1 head car body
    "cab.vkx",           // 2 cab shell
    "pult.vkx",          // 3 desk
    "manometers.vkx",    // 4 the second layout's gauge block
    "strelka_man.vkx",   // 5 pressure needle
    "reversivka.vkx",    // 6 reverser handle
    "kontroller.vkx",    // 7 controller handle
    "strelka_amp.vkx",   // 8 voltmeter needle
    "pric.vkx",          // 9 trailer car
    "motor.vkx",         // 10 motor car
    "hvost.vkx",         // 11 tail car
    "lights.vkx",        // 12 headlight beam
    "night_prib.vkx",    // 13 instrument lighting
    "raspisanie.vkx",    // 14 loaded, not drawn
    "lamp_bdit.vkx",     // 15 vigilance lamp
    "lamp_ept_k.vkx",    // 16 EPT on
    "lamp_ept_o.vkx",    // 17 EPT lap
    "lamp_ept_t.vkx",    // 18 EPT brake
    "lamp_sot.vkx",      // 19 head brake cylinder
    "lamp_sot_h.vkx",    // 20 tail brake cylinder
    "lamp_rn.vkx",       // 21 no line voltage
    "lamp_bv.vkx",       // 22 breaker open
    "lamp_lk_t.vkx",     // 23 traction not ready
    "lamp_rb.vkx",       // 24 loaded, not drawn
    "lamp_preob.vkx",    // 25 loaded, not drawn
    "lamp_vspom.vkx",    // 26 loaded, not drawn
    "lamp_dveri.vkx",    // 27 doors closed
    "tumb_proj.vkx",     // 28 headlight switch
    "tumb_dver.vkx",     // 29 door switch
    "knopka_svist.vkx",  // 30 whistle and horn buttons
    "ls_kronstein.vkx",  // 31 KLUB bracket
    "okna.vkx",          // 32 windows
};
constexpr const char* TextureFiles[] = {"golova.tga", "cab.tga", "pult.bmp", "kuzov_vag.tga"};

constexpr int MotorCarModel = 10;
constexpr int TrailerModel = 9;
constexpr int TailCarModel = 11;
constexpr int HeadTexture = 1;
constexpr int CarTexture = 4;

constexpr int16_t CarMass = 40;  // t
constexpr float CarLength = 22.0f;

struct Control {
    int32_t Id;
    int16_t Key;
    int8_t Max;
};
constexpr Control Controls[] = {
    {SafetyDeviceSwitch, 0x4E, 1},  // N
    {HeadlightSwitch, 0x48, 2},     // H
};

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

void LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
}

// Every file from "data\ed4m\" + LocNum + "\"; the setting is read for each.
void LoadModels() {
    auto folder = [] { return "data\\ed4m\\" + GetSetting("LocNum").ValueText.substr(0, 60) + "\\"; };
    for (const char* file : ModelFiles) AddLocoModel(folder() + file);
    for (const char* file : TextureFiles) AddLocoTexture(folder() + file, -1);
}

// More motor cars than the running gear has room for, or than the train has
// cars, would overflow the bogie and wheelset tables and dress cars that are
// not coupled: the count is lowered, and the user told why.
void LimitMotorCars() {
    const int32_t limit = std::max(0, std::min(MaxMotorCars, WagonsAmount));
    if (WagonsWithCondition <= limit) return;
    AddMissingFile("ED4m: WagonsWithCondition=" + std::to_string(WagonsWithCondition) + " motor cars lowered to " +
                   std::to_string(limit));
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
void RegisterRunningGear() {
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
                AddWheelset(0, 0, MotorEd4m, 0, 0, 0, MotorCylinder, bogie, "", 1.0);
        }
    }
}

void RegisterControls() {
    for (const Control& control : Controls) {
        AddCabControl(control.Id, 0, control.Key, control.Max, 0, 0, 0, 1.0f);
        if (CabControl* added = FindCabControl(control.Id)) added->ClickSound = 1;
    }
}

}  // namespace
}  // namespace ed4m

using namespace ed4m;

void ed4m_RegisterPneumatics() {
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

void ed4m_LoadResources() {
    ed4m_RegisterPneumatics();
    SetCabConstants();
    Ed4mLocNum = static_cast<int16_t>(GetSetting("LocNum").ValueInt);
    LocoBrakeForceFactor = 10.0f;
    LoadSounds();
    LoadModels();
    LimitMotorCars();
    DressConsist();
    RegisterRunningGear();
    RegisterControls();
}

// Every resource of the ED4m lives in the shared tables the shell frees.
void ed4m_FreeResources() {}

namespace ed4m {

void ResetState() {
    Ed4mControllerPosition = 0;
    Ed4mMainBreakerOn = 0;
    Ed4mPantographRaised = 0;
    Ed4mCompressorCommand = 0;
    Ed4mPanelLightOn = 0;
    Ed4mLocNum = 0;
    Ed4mPantographVoltage = 0.0;
}

}  // namespace ed4m
