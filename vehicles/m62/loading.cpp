// Loading the M62, in the one order that fixes every record number and the
// order of the random start draws: the air equipment, the schematic place
// holder, the cab constants, the schematic page, the sounds, the cab models,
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
#include "vehicles/m62/m62.h"

namespace m62 {
namespace {

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\ezda.wav", true},              // running, played by the common speed sounds
    {10, "Data\\sound\\perestuk.wav", false},        // rail joints
    {13, "Data\\sound\\m62\\brake_scr.wav", true},   // brake squeal
    {SoundDiesel1, "Data\\sound\\m62\\diesel1.wav", true},
    {SoundDiesel2, "Data\\sound\\m62\\diesel2.wav", true},
    {SoundCompressor, "Data\\sound\\m62\\compressor.wav", true},
    {SoundFuelPump, "Data\\sound\\m62\\topl_nasos.wav", true},
    {SoundStart, "Data\\sound\\m62\\diesel_beg.wav", false},
    {SoundStop, "Data\\sound\\m62\\diesel_end.wav", false},
    {SoundDiesel3, "Data\\sound\\m62\\diesel3.wav", true},
    {SoundWhistle, "Data\\sound\\m62\\svistok.wav", true},
    {SoundHorn, "Data\\sound\\m62\\tifon.wav", true},
    {SoundIdle, "Data\\sound\\m62\\diesel0.wav", true},
};

// LocoModels 1 to 9 in this order; the cab drawing addresses them by slot.
constexpr const char* ModelFiles[] = {
    "cab_pult.vkx",          // desk
    "kuzov.vkx",             // body
    "kontroller.vkx",        // controller handle
    "reversivka.vkx",        // reverser handle
    "tumb.vkx",              // toggle switch
    "strelka_black.vkx",     // black needle
    "strelka_red.vkx",       // red needle
    "pss.vkx",               // signal lamp
    "lights.vkx",            // headlight glow
};
constexpr const char* TextureFiles[] = {"cab_pult.tga", "kuzov.tga"};

struct Control {
    int32_t Id;
    int16_t Key;
    int8_t Max;  // 0: a button held while its key is
};
constexpr Control Controls[] = {
    {FuelPump, 0x50, 1},        // P
    {StartButton, 0x4B, 0},     // K
    {WhistleButton, 0x20, 0},   // Space
    {HornButton, 0x42, 0},      // B
    {CabLightSwitch, 0xDC, 1},  // back-slash
    {TractionSwitch, 0x55, 1},  // U
    {SafetyDevice, 0x4E, 1},    // N
    {FieldWeakeningSwitch, 0x54, 1},  // T
};

struct Axle {
    int16_t X;
    int32_t Cylinder;
    uint8_t Bogie;
    const char* Picture;
};
constexpr Axle Axles[] = {
    {209, BogieCylinder1, 1, "data\\loc\\kolpara_tepl.bmp"}, {415, BogieCylinder1, 1, ""},
    {613, BogieCylinder1, 1, ""},  {1011, BogieCylinder2, 2, ""},
    {1216, BogieCylinder2, 2, ""}, {1416, BogieCylinder2, 2, ""},
};

struct HandbrakePlace {
    uint8_t Wheelset;
    int16_t X;
    const char* Released;
    const char* Applied;
};
constexpr HandbrakePlace HandbrakePlaces[] = {
    {1, 181, "data\\vl82\\handbrake1_0.bmp", "data\\vl82\\handbrake1_1.bmp"},
    {6, 1411, "data\\vl82\\handbrake2_0.bmp", "data\\vl82\\handbrake2_1.bmp"},
};

void SetCabConstants() {
    CabLampColour = 0xDDFFFF;
    CabLampX = 0.48f;
    CabLampY = 7.8f;
    CabLampZ = 2.95f;
    CabEyeHeightShift = 0.05;
    CabEyeLateral = 0.675;
    CabEyeForward = 6.71;
    CabEyeHeight = 3.35;
    LocoBrakeForceFactor = 12.0f;
}

void LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
}

// Every file from "data\m62\" + LocNum + "\"; the setting is read for each.
void LoadCabModels() {
    auto folder = [] { return "data\\m62\\" + GetSetting("LocNum").ValueText + "\\"; };
    for (const char* file : ModelFiles) AddLocoModel(folder() + file);
    for (const char* file : TextureFiles) AddLocoTexture(folder() + file, -1);
}

void RegisterRunningGear() {
    AddSection(2, 0, 0, 5760000, 0, 0);
    LocoSections[1].FieldStep = 1.0f;
    AddBogie(148, 347, 3, 1, "data\\m62\\tel.bmp", 1.0f);
    AddBogie(950, 347, 3, 1, "", 1.0f);
    Bogies[1].Direction = 0;  // reverser in neutral
    for (const Axle& axle : Axles)
        AddWheelset(axle.X, 411, MotorM62, 0, 0, 0, axle.Cylinder, axle.Bogie, axle.Picture, 0.8);
}

void RegisterHandbrakes() {
    Randomize();
    for (const HandbrakePlace& place : HandbrakePlaces) {
        AddHandbrake(static_cast<int8_t>(-Random(3)), place.Wheelset, place.X, 233, 1.0f, 1);
        if (Handbrake* brake = RecordAt(Handbrakes, HandbrakeCount)) {
            brake->ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Released, 0, -1));
            brake->AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Applied, 0, -1));
        }
    }
}

void RegisterMachineRoomAndControls() {
    MachineRoomCabRect = {97, 163, 205, 208};
    MachineRoomWalkRect = {224, 164, 273, 308};
    AddCabView(0, 0, 0, 0, 0, "data\\m62\\machinnoe.bmp", "");
    for (const Control& control : Controls) AddCabControl(control.Id, 0, control.Key, control.Max, 0, 0, 0, 1.0f);
}

}  // namespace
}  // namespace m62

using namespace m62;

void m62_RegisterPneumatics() {
    diesel_electric::RegisterAirSet({1555, 376, 64, 376, 0.15});
}

void m62_LoadResources() {
    m62_RegisterPneumatics();
    m62_BuildSchematic();
    SetCabConstants();
    if (WeakComputer == 0) AddSchematicSheet("data\\m62\\sch_m62.bmp", "");
    LoadSounds();
    LoadCabModels();
    RegisterRunningGear();
    RegisterHandbrakes();
    RegisterMachineRoomAndControls();
}

// Every resource of the M62 lives in the shared tables the shell frees.
void m62_FreeResources() {}

namespace m62 {

void ResetState() {
    M62DieselState = 0.0f;
    M62DieselRpm = 0.0f;
    M62PowerLimit = 0.0f;
    M62CurrentLimit = 0.0f;
    M62VoltageLimit = 0.0f;
    M62MotorCurrent = 0.0f;
    M62FuelPrime = 0.0f;
    M62CompressorOn = 0;
    M62AlsnLampTimer = 0.0;
    M62SpeedLampTimer = 0.0;
}

}  // namespace m62
