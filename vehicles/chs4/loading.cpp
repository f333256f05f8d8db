// Loading the ChS4: the order of the whole load, the cab models and
// textures, the sounds and the cab controls; and freeing the models again.
#include "vehicles/chs4/chs4.h"

#include <vector>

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
#include "vehicles/chs4/controls_table.h"
#include "vehicles/chs4/loader.h"

namespace chs4 {
namespace {

struct ModelFile {
    int32_t CabModels::*Handle;
    const char* Name;  // in the locomotive's folder
};

constexpr ModelFile ModelFiles[] = {
    {&CabModels::Walls, "\\cab_chs4_stenki.vkx"},
    {&CabModels::Desk, "\\cab_chs4_pult.vkx"},
    {&CabModels::ControllerHandle, "\\cab_chs_kontroller.vkx"},
    {&CabModels::PressureNeedle, "\\cab_strelka_man.vkx"},
    {&CabModels::PacketSwitch, "\\Cab_chs_paketnik.vkx"},
    {&CabModels::MainSwitchDial, "\\Cab_chs_limb_gv.vkx"},
    {&CabModels::ReverserHandle, "\\Cab_chs_reversivka.vkx"},
    {&CabModels::TapIndicatorNeedle, "\\ukaz_ps.vkx"},
    {&CabModels::AmmeterNeedle, "\\Cab_chs_strelka_amp.vkx"},
    {&CabModels::Lamp, "\\lamp.vkx"},
    {&CabModels::Body, "\\chs4.vkx"},
    {&CabModels::RadioSet, "\\rs.vkx"},
    {&CabModels::RadioBacklight, "\\podsvetka_rs.vkx"},
};

// In the order of LampTexture. The EPT brake lamp's name carries a doubled
// separator, which the file-name resolver folds into one.
constexpr const char* LampTextureFiles[LampTextureCount] = {
    "\\lamp_mv_td.bmp",  "\\lamp_mv_vu.bmp", "\\lamp_mv_reak.bmp", "\\lamp_nasos.bmp",
    "\\lamp_0ps.bmp",    "\\lamp_ps.bmp",    "\\lamp_850.bmp",     "\\lamp_buh.bmp",
    "\\lamp_bb.bmp",     "\\lamp_pesok.bmp", "\\lamp_vspom.bmp",   "\\\\lamp_ept_t.bmp",
    "\\lamp_ept_p.bmp",  "\\lamp_ept_s.bmp", "\\lamp_zemlya.bmp",  "\\podsvetka_rs.bmp",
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
    {18, "Data\\sound\\ventTD.wav", true},            // traction-motor and reactor fans
    {19, "Data\\sound\\ventVU.wav", true},            // rectifier fans
    {20, "Data\\sound\\gvon.wav", false},             // main switch closing
    {21, "Data\\sound\\gvoff.wav", false},            // main switch opening
    {22, "Data\\sound\\chs4\\svistok.wav", true},     // whistle
    {23, "Data\\sound\\PSpshik.wav", false},          // tap-changer air motor
    {24, "Data\\sound\\VspomKompr.wav", true},        // auxiliary compressor
    {25, "Data\\sound\\trans.wav", true},             // transformer hum
    {26, "Data\\sound\\chs4\\kompressor.wav", true},  // compressors
    {27, "Data\\sound\\chs4\\tifon.wav", true},       // horn
    {28, "Data\\sound\\chs4\\ted.wav", true},         // traction motors
    {29, "Data\\sound\\chs4\\tumbler.wav", false},    // control click
};

// The slot whose remembered state says the main switch is open.
constexpr int MainSwitchOpenSound = 21;

// Pictures of the tap changer's air motor, phases 10 to 45.
constexpr const char* TapDrivePictures[] = {
    "data\\chs4\\p157_10.bmp", "data\\chs4\\p157_15.bmp", "data\\chs4\\p157_20.bmp", "data\\chs4\\p157_25.bmp",
    "data\\chs4\\p157_30.bmp", "data\\chs4\\p157_35.bmp", "data\\chs4\\p157_40.bmp", "data\\chs4\\p157_45.bmp",
};

// The main switch: the builder leaves it closed, the loader opens it.
constexpr int32_t MainSwitchElement = 6;

int32_t LoadTexture(const std::string& name) {
    return qb::LoadTextureFromFile((LocoFolder() + name).c_str(), 0, -1);
}

void SetCabConstants() {
    CabEyeLateral = 0.6;
    CabEyeForward = 7.8;
    CabEyeHeight = 3.6;
    WiperEndAngle = 50.0f;
    WiperAngle = 50.0;
    WiperDrawnAngle = 50.0;
    LocoBrakeForceFactor = 12.0f;
}

void AddSchematicSheets() {
    AddSchematicSheet("data\\chs4\\chs4_silov.bmp", "");  // power circuits
    AddSchematicSheet("data\\chs4\\chs4_52Е4.bmp"_cp, "");  // control circuits
}

void LoadControlPictures(const CabControlRow& row) {
    CabControl* control = FindCabControl(row.Id);
    if (!control) return;
    for (int position = 0; position < MaxControlPictures; ++position)
        control->Pictures[static_cast<std::size_t>(position)] = PanelPicture(row.Pictures[position]);
    control->ClickSound = row.Click ? 1 : 0;
}

// A deferred control starts at 0, or one start in twenty at Random(2).
void DrawDeferredStart(int32_t id) {
    int8_t start = DrawnStart(0, StartDraw::TwoDraws);
    if (CabControl* control = FindCabControl(id)) control->Position = start;
}

}  // namespace

std::string LocoFolder() { return "Data\\chs4\\" + GetSetting("LocNum").ValueText; }

void RegisterCabControls(std::span<const CabControlRow> rows) {
    std::vector<int32_t> deferred;
    for (const CabControlRow& row : rows) {
        // The deferred starts take their draws before the reseed.
        if (row.Draw == StartDraw::ReseededRandom2) {
            for (int32_t id : deferred) DrawDeferredStart(id);
            deferred.clear();
        }
        AddCabControl(row.Id, DrawnStart(row.Start, row.Draw), row.Key, row.Max, row.View, row.X, row.Y, row.Scale);
        LoadControlPictures(row);
        if (row.Draw == StartDraw::Deferred) deferred.push_back(row.Id);
    }
    for (int32_t id : deferred) DrawDeferredStart(id);
}

void ResetState() {
    Models = CabModels{};
    BodyTexture = 0;
    DeskTexture = 0;
    InteriorTexture = 0;
    LampTextures.fill(0);
    TapDrivePhase = 15;
    TapDriveSoundPhase = 15;
    TapValvePressureA = 0.0f;
    TapValvePressureB = 0.0f;
    LoadAmmeterReading = 0.0;
    AuxWindingVoltage = 0.0f;
    MainSwitchDialState = 0;
    Drawn = DrawnValues{};
    ForgetPanelPictures();
}

}  // namespace chs4

using namespace chs4;

void chs4_LoadModels() {
    const std::string folder = LocoFolder();
    for (const ModelFile& file : ModelFiles) Models.*file.Handle = qb::LoadModel((folder + file.Name).c_str(), 0, 0);
    AddLocoModel(folder + "\\Cab_chs_pss.vkx");  // the vigilance lamps

    BodyTexture = LoadTexture("\\chs4.bmp");
    int32_t desk = 0;
    qb::LoadTGATexture((folder + "\\cab_pult.tga").c_str(), &desk, 0);
    DeskTexture = desk;
    InteriorTexture = LoadTexture("\\cab_chs4_inside.bmp");
    for (int lamp = 0; lamp < LampTextureCount; ++lamp)
        LampTextures[static_cast<std::size_t>(lamp)] = LoadTexture(LampTextureFiles[lamp]);
}

void chs4_LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
}

void chs4_LoadResources() {
    ForgetPanelPictures();
    chs4_LoadModels();
    chs4_LoadSounds();

    chs4_BuildSchematic();
    SetElementClosed(MainSwitchElement, 0);

    chs4_RegisterAirEquipment();
    chs4_RegisterRelays();
    chs4_RegisterTerminalPoints();
    chs4_RegisterFaultCandidates();

    ControlVoltage = 50.0;
    Randomize();
    SetCabConstants();
    if (WeakComputer == 0) AddSchematicSheets();
    for (const char* picture : TapDrivePictures) AddLocoTexture(picture, -1);

    chs4::RegisterCabControls(CabControlRows);
    RegisterMachineRoom();

    // The main switch starts open: remembering its opening sound as played
    // keeps it from sounding at the start.
    SoundState[MainSwitchOpenSound] = 1.0f;
}

void chs4_FreeResources() {
    for (const ModelFile& file : ModelFiles) qb::FreeModel(Models.*file.Handle);
    qb::FreeTexture(BodyTexture);
    qb::FreeTexture(DeskTexture);
    qb::FreeTexture(InteriorTexture);
}
