// Loading the ChS4 KVR: the order of the whole load, the sounds, the cab
// models and textures, the cab constants and the cab controls.
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "dynamics/traction_step.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "render/wiper.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs4kvr/chs4kvr.h"
#include "vehicles/chs4kvr/controls_table.h"
#include "vehicles/chs4kvr/loader.h"

namespace chs4kvr {
namespace {

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\chs4\\ezda.wav", true},          // running
    {10, "Data\\sound\\chs4\\perestuk.wav", false},    // rail joints
    {13, "Data\\sound\\chs4\\brake_scr.wav", true},    // brake scrape
    {18, "Data\\sound\\ventTD.wav", true},             // traction-motor fans
    {19, "Data\\sound\\ventVU.wav", true},             // rectifier fans
    {20, "Data\\sound\\gvon.wav", false},              // main switch closing
    {21, "Data\\sound\\gvoff.wav", false},             // main switch opening
    {22, "Data\\sound\\chs4kvr\\svistok.wav", true},   // whistle
    {23, "Data\\sound\\PSpshik.wav", false},           // tap-changer air motor
    {24, "Data\\sound\\VspomKompr.wav", true},         // auxiliary compressor
    {25, "Data\\sound\\trans.wav", true},              // transformer hum
    {26, "Data\\sound\\kompressor.wav", true},         // main compressors
    {27, "Data\\sound\\chs4kvr\\tifon.wav", true},     // typhon
    {28, "Data\\sound\\chs4kvr\\ted.wav", true},       // traction motors
    {29, "Data\\sound\\chs4kvr\\tumbler.wav", false},  // click of the cab controls
};

// The slot whose remembered state says the main switch is open.
constexpr int MainSwitchOpenSound = 21;

// Model slots 1 to 36, in the locomotive's folder; the cab drawing draws
// them by slot.
constexpr const char* ModelFiles[] = {
    "kuzov",        "cab",          "pult",           "okna",          "lights",         "paketnik",
    "reversivka",   "kontroller",   "limb",           "strelka_man",   "ukaz_ps",        "strelka_amp1",
    "strelka_amp2", "lamp_ept_s",   "lamp_ept_p",     "lamp_ept_t",    "lamp_blok850",   "lamp_zemlya",
    "lamp_buhgolc", "lamp_vent_td", "lamp_vent_vu",   "lamp_vent_reak", "lamp_nasos",    "lamp_zamedl_ps",
    "lamp_ps0",     "lamp_ps_prom", "lamp_380",       "lamp_vspom",    "lamp_pesok",     "podsvetka_rs",
    "pss",          "podsvetka",    "nozh_gv",        "kran",          "kontroller_shad", "reversivka_shad",
};

// Texture slots 1 to 5 in the locomotive's folder, then 6 to 13 the tap
// changer's air motor at phases 10 to 45.
constexpr const char* CabTextureFiles[] = {"kuzov.bmp", "cab.bmp", "pult.bmp", "okna.tga", "podsvetka.bmp"};
constexpr const char* TapDrivePictures[] = {
    "data\\chs4kvr\\p157_10.bmp", "data\\chs4kvr\\p157_15.bmp", "data\\chs4kvr\\p157_20.bmp",
    "data\\chs4kvr\\p157_25.bmp", "data\\chs4kvr\\p157_30.bmp", "data\\chs4kvr\\p157_35.bmp",
    "data\\chs4kvr\\p157_40.bmp", "data\\chs4kvr\\p157_45.bmp",
};

// The main switch: the builder leaves it closed, the loader opens it.
constexpr int32_t MainSwitchElement = 6;

void SetEyeAndWiper() {
    CabEyeLateral = 0.6;
    CabEyeForward = 8.0;
    CabEyeHeight = 3.75;
    WiperEndAngle = 47.0f;
    WiperAngle = 47.0;
    WiperDrawnAngle = 47.0;
    LocoBrakeForceFactor = 12.0f;
}

void AddSchematicSheets() {
    AddSchematicSheet("data\\chs4kvr\\chs4_silov.bmp", "");  // power circuit
    AddSchematicSheet("data\\chs4kvr\\chs4_52Е4.bmp"_cp, "");  // control circuits
}

void LoadModelsAndTextures() {
    const std::string folder = LocoFolder() + "\\";
    for (const char* name : ModelFiles) AddLocoModel(folder + name + ".vkx");
    for (const char* name : CabTextureFiles) AddLocoTexture(folder + name, -1);
    for (const char* picture : TapDrivePictures) AddLocoTexture(picture, -1);
}

}  // namespace

std::string LocoFolder() { return "data\\chs4kvr\\" + GetSetting("LocNum").ValueText; }

void ResetState() {
    Chs4KvrLineVoltmeter = 0.0f;
    Chs4KvrTapMotorPhase = 15;
    Chs4KvrTapPuffPhase = 15;
    Chs4KvrAmmeterCurrent = 0.0;
    Chs4KvrTapIndicator = 0.0;
    ForgetPanelPictures();
}

}  // namespace chs4kvr

using namespace chs4kvr;

void chs4kvr_LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
    // The main switch starts open: remembering its opening sound as played
    // keeps it from sounding at the first step.
    SoundState[MainSwitchOpenSound] = 1.0f;
}

void chs4kvr_LoadResources() {
    ForgetPanelPictures();
    chs4kvr_LoadSounds();
    chs4kvr_BuildSchematic();
    SetElementClosed(MainSwitchElement, 0);

    chs4kvr_RegisterPneumatics();
    chs4kvr_RegisterBreakers();
    chs4kvr_RegisterTerminalPoints();
    chs4kvr_RegisterFaultCandidates();

    ControlVoltage = 50.0;
    Randomize();
    SetEyeAndWiper();
    if (WeakComputer == 0) AddSchematicSheets();
    LoadModelsAndTextures();

    RegisterCabControls(CabControlRows);
    RegisterPlanAndViews();
    RegisterMachinesAndDevices();
    RegisterDoorsAndRunningGear();
}

void chs4kvr_FreeResources() {}
