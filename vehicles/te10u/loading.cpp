// Loading the 2TE10U, in the one order that fixes every record number and
// the order of the random start draws: the air equipment, the two start
// pages, the cab constants, the pages' sheets, the sounds, the cab models,
// two sections with their running gear, the hand brakes, the machine-room
// plan and the keyed cab controls; then the temperatures and, with the
// receiver's window open, the locomotive made ready for remote driving.
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/diesel.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "links/receiver.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/diesel_electric/air_set.h"
#include "vehicles/te10u/logic.h"
#include "vehicles/te10u/te10u.h"

namespace te10u {
namespace {

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

// Slot 31 lies beyond the slots the sound layer keeps: its load is refused
// with a message and nothing plays it.
constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\tep70\\ezda.wav", true},  // running, played by the common speed sounds
    {10, "Data\\sound\\perestuk.wav", false},   // rail joints
    {13, "Data\\sound\\2te10u\\brake_scr.wav", true},
    {18, "Data\\sound\\2te10u\\pos\\diesel0.wav", true},
    {19, "Data\\sound\\2te10u\\pos\\diesel3.wav", true},
    {SoundCompressor, "Data\\sound\\2te10u\\compr.wav", true},
    {SoundCranking, "Data\\sound\\2te10u\\topl_nasos_start.wav", false},
    {22, "Data\\sound\\2te10u\\pos\\diesel6.wav", true},
    {SoundStop, "Data\\sound\\2te10u\\stop.wav", false},
    {24, "Data\\sound\\2te10u\\pos\\diesel9.wav", true},
    {SoundWhistle, "Data\\sound\\2te10u\\svistok.wav", true},
    {SoundHorn, "Data\\sound\\2te10u\\tifon.wav", true},
    {27, "Data\\sound\\2te10u\\pos\\diesel12.wav", true},
    {28, "Data\\sound\\2te10u\\pos\\diesel15.wav", true},
    {SoundClick, "Data\\sound\\2te10u\\tumbler.wav", false},
    {SoundMotors, "Data\\sound\\motor.wav", true},
    {31, "Data\\sound\\2te10u\\ventil.wav", false},
};

// LocoModels 1 to 19 in this order; the cab drawing addresses them by slot.
constexpr const char* ModelFiles[] = {
    "cab.vkx",            // cab interior
    "2te10u_a.vkx",       // body of section 1
    "kontroller.vkx",     // controller handle
    "reversivka.vkx",     // reverser handle
    "tumbler.vkx",        // toggle switch
    "strelka_man_b.vkx",  // black pressure needle
    "strelka_man_r.vkx",  // red pressure needle
    "pss.vkx",            // alarm lamp glow
    "propusk.vkx",        // vigilance lamp
    "lights.vkx",         // headlight glow
    "okna.vkx",           // windows
    "pult.vkx",           // desk
    "knopka.vkx",         // push button
    "lamp_ept_s.vkx",     // EPT lamps: supply, release, brake
    "lamp_ept_p.vkx",
    "lamp_ept_t.vkx",
    "strelka_amp1.vkx",   // electrical meter needle
    "strelka_temp.vkx",   // temperature needle
    "strelka_masl.vkx",   // oil-pressure needle
};
constexpr const char* TextureFiles[] = {"cab.bmp", "kuzov.bmp", "okna.tga", "pult.bmp"};
constexpr const char* Section2Body = "2te10u_b.vkx";

struct Control {
    int32_t Id;
    int16_t Key;
    int8_t Max;  // 0: a button held while its key is
    bool Click;
};
constexpr Control Controls[] = {
    {FuelPump1, 0x4F, 1, true},              // O
    {StartButton1, 0x4A, 0, false},          // J
    {FuelPump2, 0x50, 1, true},              // P
    {StartButton2, 0x4B, 0, false},          // K
    {WhistleButton, 0x20, 0, false},         // Space
    {HornButton, 0x42, 0, false},            // B
    {CabLightSwitch, 0xDC, 1, true},         // back-slash
    {FieldWeakeningSwitch, 0x54, 1, true},   // T
    {TractionSwitch, 0x55, 1, true},         // U
    {SafetyDevice, 0x4E, 1, true},           // N
};

struct BogiePlace {
    int16_t X, Y;
    uint8_t Section;
};
constexpr BogiePlace BogiePlaces[] = {{125, 405, 1}, {884, 405, 1}, {133, 882, 2}, {893, 883, 2}};

struct HandbrakePlace {
    uint8_t Wheelset;
    int16_t X, Y;
    const char* Released;
    const char* Applied;
};
constexpr HandbrakePlace HandbrakePlaces[] = {
    {1, 160, 186, "data\\chs4t\\handbrake1_0.bmp", "data\\chs4t\\handbrake1_1.bmp"},
    {12, 1091, 619, "data\\chs4t\\handbrake2_0.bmp", "data\\chs4t\\handbrake2_1.bmp"},
};

// The handbrake pictures' transparent colour.
constexpr int32_t PictureKey = 0xFF0000;
// The diesels' temperatures at load: warm from the depot.
constexpr float DepotTemperature = 60.0f;

std::string Folder() { return "data\\2te10u\\" + GetSetting("LocNum").ValueText + "\\"; }

void SetCabConstants() {
    CabLampColour = 0xDDFFFF;
    CabLampX = 1.15f;
    CabLampY = 7.25f;
    CabLampZ = 3.37f;
    CabEyeLateral = 0.675;
    CabEyeForward = 6.41;
    CabEyeHeight = 3.85;
    LocoBrakeForceFactor = 10.0f;
}

void LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
}

// The setting is read again for every file.
void LoadCabModels() {
    for (const char* file : ModelFiles) AddLocoModel(Folder() + file);
    for (const char* file : TextureFiles) AddLocoTexture(Folder() + file, -1);
}

void RegisterRunningGear() {
    // Section 1's battery feeds element 1, the start pages' common supply.
    AddSection(2, CommonSupply, 0, 5760000, 0, 0);
    AddSection(2, 0, 0, 5760000, 0, 0);
    if (LocoSection* second = RecordAt(LocoSections, 2)) {
        second->BodyModel = static_cast<int32_t>(qb::LoadModel((Folder() + Section2Body).c_str(), 0, 0));
        second->BodyTexture = LocoTextures.size() > 2 ? LocoTextures[2] : 0;
    }
    for (const BogiePlace& place : BogiePlaces) AddBogie(place.X, place.Y, 3, place.Section, "", 1.0f);
    Bogies[1].Direction = 0;  // reverser in neutral
    Bogies[1].TractionPermission = 1;
    for (int k = 1; k <= 2 * MotorsPerSection; ++k) {
        const int inSection = (k - 1) % MotorsPerSection;
        const int32_t cylinder = inSection < 3 ? BogieCylinder1 : BogieCylinder2;
        AddWheelset(0, 0, MotorTe10u, 0, 0, 0, cylinder, static_cast<uint8_t>((k - 1) / 3 + 1), "", 1.0);
    }
}

void RegisterHandbrakes() {
    Randomize();
    for (const HandbrakePlace& place : HandbrakePlaces) {
        AddHandbrake(static_cast<int8_t>(-Random(3)), place.Wheelset, place.X, place.Y, 1.0f, 1);
        if (Handbrake* brake = RecordAt(Handbrakes, HandbrakeCount)) {
            brake->ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Released, 0, PictureKey));
            brake->AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Applied, 0, PictureKey));
        }
    }
}

void RegisterMachineRoomAndControls() {
    MachineRoomCabRect = {80, 112, 175, 173};
    MachineRoomWalkRect = {366, 136, 401, 244};
    AddCabView(0, 0, 0, 0, 0, "data\\2te10u\\machinnoe.bmp", "");
    for (const Control& control : Controls) {
        AddCabControl(control.Id, 0, control.Key, control.Max, 0, 0, 0, 1.0f);
        if (control.Click)
            if (CabControl* added = FindCabControl(control.Id)) added->ClickSound = 1;
    }
}

void SetTemperatures(float value) {
    for (int s = 1; s <= 2; ++s) {
        Te10uWaterTemperature[s] = value;
        Te10uOilTemperature[s] = value;
    }
}

// Remote driving: the receiver sets the brakes and the reverser, so the
// hand brakes come off and the rear end cock and the brake valve's cut-out
// cock open.
void PrepareForReceiver() {
    for (int32_t k = 1; k <= 2; ++k)
        if (Handbrake* brake = RecordAt(Handbrakes, k)) brake->Applied = 0;
    for (int32_t k = 1; k <= 2; ++k)
        if (CabSwitch* cock = RecordAt(CabSwitches, k)) cock->State = 1;
}

}  // namespace
}  // namespace te10u

using namespace te10u;

void te10u_RegisterPneumatics() {
    diesel_electric::RegisterAirSet({1227, 793, 46, 362, 0.15});
    // Gauges 5 to 8, after the air set's four: the needles of the cab; the
    // oil pressures follow slowly.
    AddGauge(FloatSource([] { return RecordOrEmpty(Bogies, 1).SupplyVoltage; }), 1, 0, 0, 0, 0.5f, 15.0f);
    AddGauge(FloatSource::Global(Te10uMotorCurrent[1]), 1, 0, 0, 0, 0.5f, 15.0f);
    AddGauge(FloatSource::Global(Te10uOilPressure[1]), 1, 0, 0, 0, 0.0f, 1.0f);
    AddGauge(FloatSource::Global(Te10uOilPressure[2]), 1, 0, 0, 0, 0.0f, 1.0f);
}

void te10u_LoadResources() {
    te10u_RegisterPneumatics();
    te10u_RegisterCommonSupply();
    te10u_BuildSchematic();
    te10u_BuildSchematic2();
    SetCabConstants();
    if (WeakComputer == 0) {
        AddSchematicSheet("data\\2te10u\\sch_pusk_dis.bmp", "1 секция"_cp);
        AddSchematicSheet("", "2 секция"_cp);
    }
    LoadSounds();
    LoadCabModels();
    RegisterRunningGear();
    RegisterHandbrakes();
    RegisterMachineRoomAndControls();
    LocoSections[1].FieldStep = 1.0f;
    LocoSections[2].FieldStep = 1.0f;
    if (NoAir == 1) {
        for (int32_t r = 1; r <= ReservoirCount; ++r)
            if (Reservoir* reservoir = RecordAt(Reservoirs, r)) reservoir->Pressure = 0.0f;
        SetTemperatures(AmbientTemperature);
    } else {
        SetTemperatures(DepotTemperature);
    }
    if (ReceiverWindowOpen()) PrepareForReceiver();
}

// Every resource of the 2TE10U lives in the shared tables the shell frees.
void te10u_FreeResources() {}

// A driver who finds the locomotive in running order finds the front end
// cock closed and the hand brakes off; the diesels stay for them to start.
void te10u_SetReadyState() {
    if (CabSwitch* cock = FindCabSwitch(FrontEndCock)) cock->State = 0;
    for (int32_t k = 1; k <= HandbrakeCount; ++k)
        if (Handbrake* brake = RecordAt(Handbrakes, k)) brake->Applied = 0;
}

void te10u::ResetState() {
    for (Te10uPair* pair : {&Te10uDieselState, &Te10uDieselRpm, &Te10uPowerLimit, &Te10uCurrentLimit,
                            &Te10uVoltageLimit, &Te10uMotorCurrent, &Te10uDieselLoad, &Te10uCompressorPower,
                            &Te10uOilPressure, &Te10uWaterTemperature, &Te10uOilTemperature})
        pair->fill(0.0f);
    Te10uStartCounter.fill(0);
    Te10uCompressorOn = 0;
}
