// Loading the TEP70, in the one order that fixes every record number and
// the order of the random start draws: the air equipment, the (empty)
// schematic, the cab constants, the sounds, the cab models and textures,
// the running gear, the hand brakes, the machine-room plan and the keyed
// cab controls.
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/diesel_electric/air_set.h"
#include "vehicles/tep70/tep70.h"

namespace tep70 {
namespace {

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\tep70\\ezda.wav", true},  // running, played by the common speed sounds
    {10, "Data\\sound\\perestuk.wav", false},   // rail joints
    {13, "Data\\sound\\brake_scr.wav", true},   // brake squeal
    {SoundMiddle, "Data\\sound\\tep70\\diesel_4.wav", true},
    {19, "Data\\sound\\m62\\diesel2.wav", true},  // loaded, never played
    {SoundCompressor, "Data\\sound\\tep70\\compressor.wav", true},
    {SoundPriming, "Data\\sound\\tep70\\prokachka.wav", false},
    {SoundStart, "Data\\sound\\tep70\\diesel_start.wav", false},
    {SoundStop, "Data\\sound\\tep70\\diesel_end.wav", false},
    {SoundTurbo, "Data\\sound\\tep70\\diesel_turbo.wav", true},
    {SoundWhistle, "Data\\sound\\tep70\\svistok.wav", true},
    {SoundHorn, "Data\\sound\\tep70\\tifon.wav", true},
    {SoundIdle, "Data\\sound\\tep70\\diesel0.wav", true},
    {SoundSwitchClick, "Data\\sound\\tep70\\tumbler.wav", false},
    {29, "Data\\sound\\tep70\\ventil.wav", false},  // the transition valves, sounded by the traction physics
};

// LocoModels 1 to 23 in this order; the cab drawing addresses them by slot.
constexpr const char* ModelFiles[] = {
    "kuzov.vkx",          // 1 body
    "cab.vkx",            // 2 cab shell
    "pult.vkx",           // 3 desk
    "kontroller.vkx",     // 4 controller handle
    "reversivka.vkx",     // 5 reverser handle
    "tumb.vkx",           // 6 loaded, not drawn
    "strelka_black.vkx",  // 7
    "strelka_red.vkx",    // 8
    "pss.vkx",            // 9 vigilance lamp
    "lights.vkx",         // 10 headlight beam
    "okna.vkx",           // 11 windows
    "propusk.vkx",        // 12 late-acknowledge lamp
    "strelka_amp.vkx",    // 13
    "lamp_ept_s.vkx",     // 14
    "lamp_ept_p.vkx",     // 15
    "lamp_ept_t.vkx",     // 16
    "podsvetka.vkx",      // 17 instrument lighting
    "bil_pom_krep.vkx",   // 18 KLUB bracket
    "pss_lamps.vkx",      // 19 vigilance device's lamp block
    "tumbler1.vkx",       // 20 toggle switch
    "strelka_temp.vkx",   // 21
    "strelka_davl.vkx",   // 22
    "lamp_zb.vkx",        // 23 battery-charge lamp
};
constexpr const char* TextureFiles[] = {"kuzov.bmp", "cab.bmp", "pult.bmp", "okna.tga"};

struct Control {
    int32_t Id;
    int16_t Key;
    int8_t Max;  // 0: a button held while its key is
    bool Click;
};
constexpr Control Controls[] = {
    {FuelPumpSwitch, 0x50, 1, true},     // P
    {DieselStartButton, 0x4B, 0, true},  // K
    {WhistleButton, 0x20, 0, false},     // Space
    {HornButton, 0x42, 0, false},        // B
    {CabLightSwitch, 0xDC, 1, true},     // back-slash
    {ExcitationSwitch, 0x55, 1, true},   // U
    {SafetyDeviceSwitch, 0x4E, 1, true}, // N
};

struct HandbrakePlace {
    uint8_t Wheelset;
    int16_t X;
    const char* Released;
    const char* Applied;
};
constexpr HandbrakePlace HandbrakePlaces[] = {
    {1, 125, "data\\vl82\\handbrake1_0.bmp", "data\\vl82\\handbrake1_1.bmp"},
    {6, 1233, "data\\vl82\\handbrake2_0.bmp", "data\\vl82\\handbrake2_1.bmp"},
};

void SetCabConstants() {
    CabLampColour = 0xDDFFFF;
    CabLampX = 1.32f;
    CabLampY = 9.9f;
    CabLampZ = 2.92f;
    CabEyeHeightShift = 0.05;
    CabEyeLateral = 0.75;
    CabEyeForward = 9.0;
    CabEyeHeight = 3.53;
    LocoBrakeForceFactor = 12.0f;
}

void LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
}

// Every file from "data\tep70\" + LocNum + "\"; the setting is read for each.
void LoadCabModels() {
    auto folder = [] { return "data\\tep70\\" + GetSetting("LocNum").ValueText + "\\"; };
    for (const char* file : ModelFiles) AddLocoModel(folder() + file);
    for (const char* file : TextureFiles) AddLocoTexture(folder() + file, -1);
}

void RegisterRunningGear() {
    AddSection(2, 0, 0, 5760000, 0, 0);
    LocoSections[1].FieldStep = 1.0f;  // the transition stage: full field
    AddBogie(148, 347, 3, 1, "", 1.0f);
    AddBogie(950, 347, 3, 1, "", 1.0f);
    Bogies[1].Direction = 0;  // reverser in neutral
    for (uint8_t k = 1; k <= MotorCount; ++k) {
        const bool front = k <= 3;
        AddWheelset(0, 0, MotorTep70, 0, 0, 0, front ? BogieCylinder1 : BogieCylinder2, front ? 1 : 2, "", 1.0);
    }
}

void RegisterHandbrakes() {
    Randomize();
    for (const HandbrakePlace& place : HandbrakePlaces) {
        AddHandbrake(static_cast<int8_t>(-Random(3)), place.Wheelset, place.X, 178, 1.0f, 1);
        if (Handbrake* brake = RecordAt(Handbrakes, HandbrakeCount)) {
            brake->ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Released, 0, -1));
            brake->AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Applied, 0, -1));
        }
    }
}

void RegisterMachineRoomAndControls() {
    MachineRoomCabRect = {53, 109, 126, 167};
    MachineRoomWalkRect = {172, 118, 205, 226};
    AddCabView(0, 0, 0, 0, 0, "data\\tep70\\machinnoe.bmp", "");
    for (const Control& control : Controls) {
        AddCabControl(control.Id, 0, control.Key, control.Max, 0, 0, 0, 1.0f);
        if (CabControl* added = FindCabControl(control.Id)) added->ClickSound = control.Click ? 1 : 0;
    }
}

}  // namespace
}  // namespace tep70

using namespace tep70;

void tep70_RegisterPneumatics() {
    diesel_electric::RegisterAirSet({1348, 294, 38, 294, 0.14});
    // Gauge 5 the load ammeter; 6 the diesel's state, which the oil-pressure
    // needles follow.
    AddGauge(FloatSource::Global(Tep70LoadCurrent), 0, 0, 0, 0, 0.0f, 2.0f);
    AddGauge(FloatSource::Global(Tep70DieselState), 0, 0, 0, 0, 0.0f, 2.0f);
}

void tep70_LoadResources() {
    tep70_RegisterPneumatics();
    tep70_BuildSchematic();
    SetCabConstants();
    LoadSounds();
    LoadCabModels();
    RegisterRunningGear();
    RegisterHandbrakes();
    RegisterMachineRoomAndControls();
}

// Every resource of the TEP70 lives in the shared tables the shell frees.
void tep70_FreeResources() {}

namespace tep70 {

void ResetState() {
    Tep70DieselState = 0.0f;
    Tep70FuelPrime = 0.0f;
    Tep70SmoothedNotch = 0.0f;
    Tep70CompressorOn = 0;
    Tep70LoadCurrent = 0.0f;
}

}  // namespace tep70
