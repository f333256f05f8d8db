// Loading the ChS4t: the order of the whole load, the lamp pictures, the
// sounds, the cab models and textures, the cab constants and the cab
// controls.
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/traction_step.h"
#include "platform/random.h"
#include "render/schematic_page.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs4t/chs4t.h"
#include "vehicles/chs4t/controls_table.h"
#include "vehicles/chs4t/loader.h"

namespace chs4t {
namespace {

// The cab lamps' pictures, entries 1 to 16 of LampTextures, in the
// locomotive's folder; entry 9 has none.
constexpr const char* LampPictures[] = {
    "lamp_ept_s.bmp",    "lamp_ept_p.bmp", "lamp_ept_t.bmp", "lamp_nasos.bmp",   "lamp_ps0.bmp",   "lamp_ps_prom.bmp",
    "lamp_blok850.bmp",  "lamp_zemlya.bmp", nullptr,         "lamp_380.bmp",     "lamp_vspom.bmp", "lamp_pesok.bmp",
    "lamp_vent1.bmp",    "lamp_vent2.bmp", "lamp_compr1.bmp", "lamp_compr2.bmp",
};

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\chs4\\ezda.wav", true},         // running
    {10, "Data\\sound\\chs4\\perestuk.wav", false},   // rail joints
    {13, "Data\\sound\\chs4\\brake_scr.wav", true},   // brake scrape
    {18, "Data\\sound\\chs4t\\vent.wav", true},       // fans
    {19, "Data\\sound\\chs4t\\ted.wav", true},        // traction motors
    {20, "Data\\sound\\gvon.wav", false},             // main switch closing
    {21, "Data\\sound\\gvoff.wav", false},            // main switch opening
    {22, "Data\\sound\\chs4t\\svistok.wav", true},    // whistle
    {23, "Data\\sound\\PSpshik.wav", false},          // tap drive's air motor
    {24, "Data\\sound\\VspomKompr.wav", true},        // auxiliary compressor
    {25, "Data\\sound\\chs4t\\trans.wav", true},      // transformer hum
    {26, "Data\\sound\\chs4t\\kompressor.wav", true}, // main compressors
    {27, "Data\\sound\\chs4t\\tifon.wav", true},      // typhon
    {28, "Data\\sound\\chs4t\\tumbler.wav", false},   // click of the cab controls
    {29, "Data\\sound\\chs4t\\zhalusi.wav", false},   // louvres
};

// The slot whose remembered state says the main switch is open.
constexpr int MainSwitchOpenSound = 21;

// Model slots 1 to 14, in the locomotive's folder; the cab drawing draws
// them by slot.
constexpr const char* ModelFiles[] = {
    "chs4t.vkx",      "cab_pult.vkx",   "kontr.vkx",       "reversivka.vkx",     "limb.vkx",
    "paketnik.vkx",   "strelka_man.vkx", "ukaz_ps.vkx",    "strelka_amp.vkx",    "lamp_small.vkx",
    "lamp.vkx",       "kontr_reostat.vkx", "night_prib1.vkx", "lights.vkx",
};

// Texture slots 1 and 2 in the locomotive's folder, 3 to 10 the tap drive's
// air motor at phases 10 to 45, 11 the louvres.
constexpr const char* CabTextureFiles[] = {"kuzov.tga", "cab.tga"};
constexpr const char* SharedTextureFiles[] = {
    "data\\chs4t\\p157_10.bmp", "data\\chs4t\\p157_15.bmp", "data\\chs4t\\p157_20.bmp", "data\\chs4t\\p157_25.bmp",
    "data\\chs4t\\p157_30.bmp", "data\\chs4t\\p157_35.bmp", "data\\chs4t\\p157_40.bmp", "data\\chs4t\\p157_45.bmp",
    "data\\chs4t\\zhalusi.bmp",
};

constexpr const char* SheetPictures[] = {
    "data\\chs4t\\sch_chs4t_silov.bmp",  // power circuit, with the tap diagram
    "data\\chs4t\\sch_chs4t_cu.bmp",     // control circuits
    "data\\chs4t\\sch_pum.bmp",          // test panel
};

// The main switch: the builder leaves it closed, the loader opens it.
constexpr int32_t MainSwitchElement = 6;

void LoadLampPictures() {
    for (std::size_t i = 0; i < std::size(LampPictures); ++i)
        if (LampPictures[i])
            LampTextures[i + 1] = qb::LoadTextureFromFile((LocoFolder() + "\\" + LampPictures[i]).c_str(), 0, -1);
}

void LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
    // The main switch starts open: remembering its opening sound as played
    // keeps it from sounding at the first step.
    SoundState[MainSwitchOpenSound] = 1.0f;
}

void SetCabConstants() {
    ControlVoltage = 50.0;
    Randomize();
    CabEyeLateral = 0.65;
    CabEyeForward = 8.05;
    CabEyeHeight = 4.0;
    LocoBrakeForceFactor = 12.0f;
}

void LoadModelsAndTextures() {
    const std::string folder = LocoFolder() + "\\";
    for (const char* name : ModelFiles) AddLocoModel(folder + name);
    for (const char* name : CabTextureFiles) AddLocoTexture(folder + name, -1);
    for (const char* picture : SharedTextureFiles) AddLocoTexture(picture, -1);
}

void RegisterCabControls() {
    chs4_family::RegisterCabControls(CabControlRowsTo330, UnkeyedPictures);
    Randomize();
    chs4_family::RegisterCabControls(CabControlRowsAfter330, UnkeyedPictures);
}

}  // namespace

std::string LocoFolder() { return "data\\chs4t\\" + GetSetting("LocNum").ValueText; }

void ResetState() {
    LineVoltmeter = 0.0f;
    ControlAmmeter = 0.0f;
    TapDrivePhase = TapDriveFirstPhase;
    TapDriveLastPhase = TapDriveFirstPhase;
    LouvresOpen = 0;
    LocoEptCommand = 0;
    PanelMarks = {};
    LampTextures = {};
    chs4_family::ForgetPanelPictures();
}

}  // namespace chs4t

using namespace chs4t;

void chs4t_LoadResources() {
    chs4_family::ForgetPanelPictures();
    LoadLampPictures();
    LoadSounds();
    chs4t_BuildSchematic();
    SetElementClosed(MainSwitchElement, 0);
    chs4t_SetBrakeSwitchesAtTraction();

    RegisterPneumatics();
    chs4t_RegisterRelays();
    chs4t_RegisterTerminalPoints();
    chs4t_RegisterFaultCandidates();

    SetCabConstants();
    if (WeakComputer == 0)
        for (const char* picture : SheetPictures) AddSchematicSheet(picture, "");
    TapDiagramDrawer = chs4t_DrawTapDiagram;
    LoadModelsAndTextures();

    RegisterCabControls();
    RegisterPlanAndViews();
    chs4_family::RegisterCabControls(TapDriveDisconnectorRows, UnkeyedPictures);
    RegisterRunningGear();
}

void chs4t_FreeResources() {}
