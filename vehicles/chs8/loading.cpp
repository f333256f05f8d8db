// Loading the ChS8: the order of the whole load, the models and textures, the
// sounds, the two sections with their running gear, the plan's views,
// machines, doors and heated elements, the schematic sheets and the overload
// settings.
#include <string>
#include <string_view>

#include "circuits/circuit_model.h"
#include "dynamics/traction_step.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "render/wiper.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/loader.h"
#include "vehicles/chs8/running_gear_table.h"

namespace chs8 {
namespace {

// Model slots 1 to 41: the first nine named "data\chs8\...", the rest
// "Data\chs8\..." (the files lie in the same folder either way). Slot 19
// loads the vigilance lamps' model a second time.
constexpr const char* ModelFiles[] = {
    "kuzov_a.vkx",       "kuzov_b.vkx",        "cab.vkx",          "pult.vkx",          "lights.vkx",
    "roof.vkx",          "okna.vkx",           "pss_lamps.vkx",    "pss.vkx",           "kontroller.vkx",
    "reversivka.vkx",    "lamp_ept_s.vkx",     "limb.vkx",         "paketnik.vkx",      "strelka_man.vkx",
    "lamp_ept_p.vkx",    "lamp_ept_t.vkx",     "strelka_amp.vkx",  "pss.vkx",           "propusk.vkx",
    "podsvetka.vkx",     "reostat_kontr.vkx",  "lamp_sign.vkx",    "lamp_otpusk.vkx",   "lamp_vspom.vkx",
    "lamp_blok850.vkx",  "lamp_nasos.vkx",     "lamp_compr.vkx",   "lamp_vent_tr.vkx",  "lamp_vent_2.vkx",
    "lamp_vent_1.vkx",   "lamp_zem_sil.vkx",   "lamp_zem_vspom.vkx", "lamp_380.vkx",    "raz_kran.vkx",
    "pit_kran.vkx",      "bil_pom_krep.vkx",   "gv.vkx",           "roof_b.vkx",        "kontroller_shad.vkx",
    "reversivka_shad.vkx",
};
constexpr int ModelsUnderLowerCaseData = 9;

// Texture slots 1 to 19; those without a folder lie in the LocNum folder.
// Slots 11 to 18 are the tap drive's air-motor phases 10 to 45.
constexpr const char* TextureFiles[] = {
    "kuzov.bmp",           "inside.bmp",          "cab.bmp",             "pult.bmp",
    "lamp_blok850.bmp",    "roof.bmp",            "okna.tga",            "lamp_compr.bmp",
    "lamp_zem_sil.bmp",    "lamp_zem_vp.bmp",     "data\\chs8\\p157_10.bmp", "data\\chs8\\p157_15.bmp",
    "data\\chs8\\p157_20.bmp", "data\\chs8\\p157_25.bmp", "data\\chs8\\p157_30.bmp", "data\\chs8\\p157_35.bmp",
    "data\\chs8\\p157_40.bmp", "data\\chs8\\p157_45.bmp", "lamp_380.bmp",
};

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\chs4\\ezda.wav", true},          // running
    {10, "Data\\sound\\chs4\\perestuk.wav", false},    // rail joints
    {13, "Data\\sound\\chs4\\brake_scr.wav", true},    // brake scrape
    {18, "Data\\sound\\chs8\\vent_pusk.wav", false},   // fans starting
    {19, "Data\\sound\\chs8\\vent.wav", true},         // fans
    {20, "Data\\sound\\chs8\\gvon.wav", false},        // main breaker closing
    {21, "Data\\sound\\chs8\\gvoff.wav", false},       // main breaker opening
    {22, "Data\\sound\\chs8\\tumbler.wav", false},     // the click of every control
    {23, nullptr, true},                               // the converter: one of two recordings
    {24, "Data\\sound\\chs8\\VspomKompr.wav", true},   // auxiliary compressor
    {25, "Data\\sound\\chs8\\trans.wav", true},        // transformer hum
    {26, "Data\\sound\\chs8\\PSpshik.wav", false},     // tap-drive air motor
    {27, "Data\\sound\\chs8\\compressor.wav", true},   // compressors
    {28, "Data\\sound\\chs8\\ted.wav", true},          // traction motors
    {29, "Data\\sound\\chs8\\svistok.wav", true},      // whistle
    {30, "Data\\sound\\chs8\\tifon.wav", true},        // horn
};
constexpr const char* ConverterSounds[] = {"Data\\sound\\chs8\\unipuls1.wav", "Data\\sound\\chs8\\unipuls2.wav"};

// The two sections: battery, charger, pantograph and its cylinder, where the
// pantograph is drawn on the plan, and the body model.
struct SectionRow {
    int32_t Battery, Charger, Pantograph, PantographValve;
    int16_t PictureX, PictureY;
    int BodyModelSlot;
};
constexpr SectionRow Sections[] = {
    {8021, 8211, 11, 39801, 315, 82, 1},
    {8022, 8061, 12, 39802, 644, 463, 2},
};
constexpr int32_t BatteryCapacity = 5760000;
constexpr int16_t MotorChs8 = 207;

// The overload relays of the two sections are set at 1100 A plus a spread
// of up to 499 A, drawn at each load.
constexpr int16_t OverloadSettingBase = 1100;
constexpr int32_t OverloadSettingSpread = 500;

constexpr const char* SheetPictures[] = {
    "data\\chs8\\sch_ab_osv.bmp", "data\\chs8\\sch_gv_380.bmp",   "data\\chs8\\sch_revers.bmp",
    "data\\chs8\\sch_blok850.bmp", "data\\chs8\\sch_nabor.bmp",   "data\\chs8\\sch_vspommash.bmp",
    "data\\chs8\\sch_silov.bmp",
};

std::string InLocoFolder(const char* file) {
    std::string_view name(file);
    if (name.find('\\') != std::string_view::npos) return std::string(name);
    return LocoFolder() + "\\" + std::string(name);
}

void SetCabConstants() {
    CabEyeLateral = 0.6;
    CabEyeForward = 6.3;
    CabEyeHeight = 3.75;
    WiperEndAngle = 45.0f;
    WiperAngle = 45.0;
    WiperDrawnAngle = 45.0;
    LocoBrakeForceFactor = 12.0f;
}

void RegisterSections() {
    for (std::size_t s = 0; s < std::size(Sections); ++s) {
        const SectionRow& row = Sections[s];
        AddSection(2, row.Battery, row.Charger, BatteryCapacity, 0, 0);
        LocoSection& section = LocoSections[static_cast<std::size_t>(SectionCount)];
        section.PantographElement1 = row.Pantograph;
        section.BodyModel = LocoModels[static_cast<std::size_t>(row.BodyModelSlot)];
        section.BodyTexture = LocoTextures[1];
        section.PantographReservoir1 = row.PantographValve;
        section.PantographPicX1 = row.PictureX;
        section.PantographPicY1 = row.PictureY;
        section.PantographPicScale1 = 1.6f;
        // The tap changer stands a quarter past zero.
        section.TapPosition = 0.25f;
        // A smaller working chamber: the distributor's own reservoir, second in the unit.
        section.Brakes.AuxReservoir.Volume = 57.0f;
        section.Brakes.BrakeCylinder.Volume = 19.0f;
    }
}

void RegisterRunningGear() {
    AddBogie(93, 304, 2, 1, "data\\chs8\\bogie1.bmp", 1.0f);
    AddBogie(605, 304, 2, 1, "", 1.0f);
    AddBogie(104, 684, 2, 2, "", 1.0f);
    AddBogie(617, 684, 2, 2, "", 1.0f);
    for (const WheelsetRow& row : WheelsetRows)
        AddWheelset(row.X, row.Y, MotorChs8, row.CurrentLimit, row.Motor, row.Overcurrent, row.BrakeCylinder,
                    row.Bogie, row.Picture, 0.65);
    // Each hand brake starts applied one time in three.
    struct HandbrakeRow {
        uint8_t Wheelset;
        int16_t X, Y;
        const char *Released, *Applied;
    };
    constexpr HandbrakeRow handbrakes[] = {
        {1, 92, 238, "data\\chs8\\handbrake1_0.bmp", "data\\chs8\\handbrake1_1.bmp"},
        {8, 905, 617, "data\\chs8\\handbrake2_0.bmp", "data\\chs8\\handbrake2_1.bmp"},
    };
    for (const HandbrakeRow& row : handbrakes) {
        AddHandbrake(static_cast<int8_t>(-Random(3)), row.Wheelset, row.X, row.Y, 1.0f, 1);
        Handbrake& handbrake = Handbrakes[static_cast<std::size_t>(HandbrakeCount)];
        handbrake.ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(row.Released, 0, -1));
        handbrake.AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(row.Applied, 0, -1));
    }
}

void RegisterViews() {
    for (const CabViewRow& row : CabViewRows) {
        std::string picture = row.InLocoFolder ? LocoFolder() + row.Picture : std::string(row.Picture);
        AddCabView(row.Parent, row.X1, row.Y1, row.X2, row.Y2, picture, row.Caption);
    }
}

void RegisterMachines() {
    for (const AuxMachineRow& row : AuxMachineRows) {
        FlagSource mark = row.Mark == MachineMark::Supply ? SupplyMarkOf(row.Element) : ReturnMarkOf(row.Element);
        AddAuxMachine(mark, row.X, row.Y, row.View, row.Stem, row.Scale, 255);
    }
}

void RegisterDoors() {
    for (const DoorRow& row : DoorRows) {
        int8_t start = row.Start;
        if (row.Draw == StartDraw::Random20) start = static_cast<int8_t>(std::min(Random(20), 1));
        AddDoor(static_cast<uint8_t>(start), row.View, row.X1, row.Y1, row.X2, row.Y2, row.Element, row.Side);
        Door& door = Doors[static_cast<std::size_t>(DoorCount)];
        switch (row.Load) {
            case DoorPicture::Auto: door.Picture = static_cast<uint16_t>(LoadTextureAuto(row.Picture, 0, -1)); break;
            case DoorPicture::RedKey:
                door.Picture = static_cast<uint16_t>(qb::LoadTextureFromFile(row.Picture, 0, PanelPictureKey));
                break;
            case DoorPicture::Previous: door.Picture = Doors[static_cast<std::size_t>(DoorCount) - 1].Picture; break;
        }
    }
}

void AddSchematicSheets() {
    for (int page = 1; page <= 6; ++page) AddSchematicSheet(SheetPictures[page - 1], "");
    AddSchematicSheet(SheetPictures[6], "1 секция"_cp);
    // Section 2's power circuit is drawn over section 1's picture.
    AddSchematicSheet("", "2 секция"_cp);
}

void RegisterHeatedElements() {
    for (const HeatedRow& row : HeatedRows) {
        FlagSource cooling = row.CooledBy != 0 ? SupplyMarkOf(row.CooledBy) : FlagSource();
        AddHeatedElement(1, row.X1, row.Y1, row.X2, row.Y2, row.Rise, row.Fall, row.Element, cooling);
    }
}

}  // namespace

std::string LocoFolder() { return "data\\chs8\\" + GetSetting("LocNum").ValueText; }

}  // namespace chs8

using namespace chs8;

void chs8_LoadModels() {
    const std::string folder = LocoFolder();
    for (std::size_t i = 0; i < std::size(ModelFiles); ++i) {
        const char* data = i < ModelsUnderLowerCaseData ? "data\\chs8\\" : "Data\\chs8\\";
        AddLocoModel(data + GetSetting("LocNum").ValueText + "\\" + ModelFiles[i]);
    }
    for (const char* texture : TextureFiles) AddLocoTexture(InLocoFolder(texture), -1);
}

void chs8_LoadSounds() {
    for (const SoundFile& sound : SoundFiles) {
        const char* file = sound.File;
        if (!file) {
            Randomize();
            file = ConverterSounds[Random(2)];
        }
        LoadSoundSlot(file, sound.Slot, sound.Looping);
    }
}

void chs8_LoadResources() {
    ForgetPanelPictures();
    chs8_LoadModels();
    chs8_BuildSchematic();
    chs8_RegisterBreakers();
    chs8_RegisterTerminalPoints();
    chs8_RegisterFaultCandidates();
    chs8_RegisterPneumatics();
    chs8_LoadSounds();

    SetCabConstants();
    RegisterSections();
    Randomize();
    RegisterRunningGear();

    MachineRoomCabRect = {36, 141, 120, 196};
    MachineRoomWalkRect = {151, 162, 183, 276};
    RegisterViews();
    RegisterMachines();
    RegisterDoors();
    if (WeakComputer == 0) AddSchematicSheets();

    Randomize();
    RegisterCabControls();
    RegisterDevices();

    Randomize();
    Chs8OverloadSetting1 = static_cast<int16_t>(OverloadSettingBase + Random(OverloadSettingSpread));
    Chs8OverloadSetting2 = static_cast<int16_t>(OverloadSettingBase + Random(OverloadSettingSpread));
    RegisterHeatedElements();
}
