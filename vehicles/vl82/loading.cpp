// Loading the VL82m in its fixed order: the equipment variant, the
// schematic, breakers, terminals, air and faults, the cab constants, the
// sounds, the models and textures, both sections with their running gear,
// the plan's views, the sheets, the machines, the cab controls and the
// devices.
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "dynamics/traction_step.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/vl82/equipment_table.h"
#include "vehicles/vl82/logic.h"
#include "vehicles/vl82/vl82.h"

namespace vl82 {
namespace {

// One sound to load: LoadSoundSlot receives File, Slot and Looping in that order. In the table
// below Looping is false only for slots 10, 25, 26 and 27.
struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};
// Slots 7, 10 and 13 take the place of the common running, rail-joint and
// brake sounds.
constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\vl82\\ezda.wav", true},     {10, "Data\\sound\\perestuk.wav", false},
    {13, "Data\\sound\\brake_scr.wav", true},     {18, "Data\\sound\\vl82\\compr.wav", true},
    {19, "Data\\sound\\vl82\\vent.wav", true},    {20, "Data\\sound\\vl82\\vspom.wav", true},
    {21, "Data\\sound\\vl82\\svistok.wav", true}, {22, "Data\\sound\\vl82\\tifon.wav", true},
    {23, "Data\\sound\\vl82\\trans.wav", true},   {24, "Data\\sound\\vl82\\motor.wav", true},
    {25, "Data\\sound\\vl82\\gvoff.wav", false},  {26, "Data\\sound\\vl82\\gvon.wav", false},
    {27, "Data\\sound\\vl82\\tumbler.wav", false},
};

// Model slots 1 to 15 and texture slots 1 to 3, in the locomotive's folder;
// the cab drawing draws them by slot.
constexpr const char* ModelFiles[] = {
    "cab.vkx",         "kontroller.vkx", "reversivka.vkx", "pult.vkx",   "meters_light.vkx",
    "ept.vkx",         "strelka_man.vkx", "tumbler.vkx",   "kontr_op.vkx", "strelka_amp.vkx",
    "_395ept.vkx",     "lamp.vkx",       "lights_proj.vkx", "tumbler2.vkx", "strelka_amp2.vkx",
};
// Each is added with Opaque after all fifteen models, so none of the three takes a colour key.
constexpr const char* TextureFiles[] = {"cab.tga", "pult.bmp", "ept.bmp"};

// Every section gets this capacity in its AddSection call.
constexpr int32_t BatteryCapacity = 5760000;
// Passed with MotorVl82 to every wheelset alike.
constexpr int16_t MotorValue = 700;
// Becomes each section's TapPosition once all sections exist; the hint line passes section 1's
// TapPosition to BuildHintLine.
constexpr float StartingResistance = 20.0f;
constexpr int32_t WheelPictureKey = 0xFF0000;
// The colour key of every picture PanelPicture loads as keyed; unkeyed ones get Opaque instead.
constexpr int32_t KeyedPictureKey = 0xFF0000;
// Passed wherever a picture is loaded with no colour key: the loco textures, the body texture, the
// handbrake pictures and unkeyed panel pictures.
constexpr int32_t Opaque = -1;

// Battery and Charger go to AddSection; Body names a model in the locomotive's folder; the
// pantograph element, its reservoir and its picture place are stored on the new section.
struct SectionRow {
    int32_t Battery, Charger;
    const char* Body;
    int32_t Pantograph, PantographReservoir;
    int16_t PictureX, PictureY;
};
// Section 1 is registered first. Its pantograph picture lies in the plan's top half, section 2's
// in the bottom half. Pantographs 11 and 12 are the ids the hint line tests with IsClosed.
constexpr SectionRow Sections[] = {
    {15011, 142101, "vl82a.vkx", 11, 24501, 237, 99},
    {15012, 142102, "vl82b.vkx", 12, 24502, 716, 483},
};
constexpr float PantographPictureScale = 1.75f;
// Both are written into each section's brake unit, after AddSection has created the section.
constexpr float BrakeCylinderVolume = 23.0f;
// The working chamber is the distributor's own reservoir, second in the unit.
constexpr float WorkingChamberVolume = 78.0f;

struct BogieRow {
    int16_t X, Y;
    uint8_t Section;
};
// Two bogies per section, at y 283 for section 1 and 667 for section 2; the Bogie values 1 to 4 in
// WheelsetRows follow this order.
constexpr BogieRow BogieRows[] = {{174, 283, 1}, {584, 283, 1}, {191, 667, 2}, {601, 667, 2}};

// Section 2 faces the other way: its wheelsets run from motor 4 to motor 1.
struct WheelsetRow {
    int16_t X, Y;
    int32_t Motor, Second;
    uint8_t Bogie;
};
// Registered in this order, so wheelset 1 stands first in section 1 and wheelset 8 last in section
// 2; the handbrake rows name these two. The two wheelsets of each bogie share one Second value.
constexpr WheelsetRow WheelsetRows[] = {
    {218, 319, 14101, -1817111, 1}, {382, 319, 14201, -1817111, 1}, {628, 319, 14301, -1817211, 2},
    {792, 319, 14401, -1817211, 2}, {233, 703, 14402, -1817221, 3}, {397, 703, 14302, -1817221, 3},
    {643, 703, 14202, -1817121, 4}, {806, 703, 14102, -1817121, 4},
};

struct HandbrakeRow {
    uint8_t Wheelset;
    int16_t X, Y;
    const char* Released;
    const char* Applied;
};
// One handbrake per section, on wheelsets 1 and 8, each with its own released and applied picture.
constexpr HandbrakeRow HandbrakeRows[] = {
    {1, 170, 206, "data\\vl82\\handbrake1_0.bmp", "data\\vl82\\handbrake1_1.bmp"},
    {8, 829, 591, "data\\vl82\\handbrake2_0.bmp", "data\\vl82\\handbrake2_1.bmp"},
};

// A panel picture loaded once per load, keyed or opaque: the section-2 twin
// of a control or device shows the texture of the one before it.
std::map<std::pair<std::string, bool>, uint16_t> LoadedPanelPictures;

// Returns 0 for a null or empty name without loading anything. Otherwise the file and the keyed
// flag together form the cache key, so one file asked for both keyed and unkeyed is loaded twice.
// For example, 22712 loads tumb0.bmp unkeyed, and the nine later tumbler rows find that id in the
// map. The id is narrowed to uint16_t before it is cached.
uint16_t PanelPicture(const char* file, bool keyed) {
    if (!file || !*file) return 0;
    auto key = std::make_pair(std::string(file), keyed);
    auto known = LoadedPanelPictures.find(key);
    if (known != LoadedPanelPictures.end()) return known->second;
    auto id = static_cast<uint16_t>(qb::LoadTextureFromFile(file, 0, keyed ? KeyedPictureKey : Opaque));
    LoadedPanelPictures.emplace(key, id);
    return id;
}

// Sets the same values for every locomotive number: the lamp colour, the eye's place in the cab
// and the locomotive brake force factor.
void SetCabConstants() {
    CabLampColour = 0xDDFFFF;
    CabEyeLateral = 0.77;
    CabEyeForward = 5.9;
    CabEyeHeight = 3.45;
    LocoBrakeForceFactor = 14.0f;
}

// Models and textures are added in table order, which gives them their slots; reordering either
// table changes what the cab drawing finds at a slot.
void LoadModelsAndTextures() {
    const std::string folder = LocoFolder();
    for (const char* file : ModelFiles) AddLocoModel(folder + "\\" + file);
    for (const char* file : TextureFiles) AddLocoTexture(folder + "\\" + file, Opaque);
}

// After each AddSection call the code reads LocoSections at SectionCount, so it relies on that
// call having just raised SectionCount to the new section's index. kuzov.tga is loaded only when
// that index is 1, and the same texture id then goes to section 2 as well, while each body model
// is loaded separately.
void RegisterSections() {
    const std::string folder = LocoFolder();
    int32_t bodyTexture = 0;
    for (const SectionRow& row : Sections) {
        AddSection(2, row.Battery, row.Charger, BatteryCapacity, 0, 0);
        LocoSection& section = LocoSections[static_cast<std::size_t>(SectionCount)];
        section.BodyModel = qb::LoadModel((folder + "\\" + row.Body).c_str(), 0, 0);
        if (SectionCount == 1) bodyTexture = LoadTextureAuto(folder + "\\kuzov.tga", 0, Opaque);
        section.BodyTexture = bodyTexture;
        section.PantographElement1 = row.Pantograph;
        section.PantographReservoir1 = row.PantographReservoir;
        section.PantographPicX1 = row.PictureX;
        section.PantographPicY1 = row.PictureY;
        section.PantographPicScale1 = PantographPictureScale;
        section.Brakes.BrakeCylinder.Volume = BrakeCylinderVolume;
        section.Brakes.AuxReservoir.Volume = WorkingChamberVolume;
    }
    // Runs after the loop so that the starting resistance reaches every counted section, using the
    // same 1-based indexes as the loop above.
    for (int32_t s = 1; s <= SectionCount; ++s) LocoSections[static_cast<std::size_t>(s)].TapPosition = StartingResistance;
}

// Only the first bogie and the first wheelset get a picture file; the rest get an empty name. Each
// handbrake is read back at index HandbrakeCount right after AddHandbrake, then given its two
// pictures.
void RegisterRunningGear() {
    bool first = true;
    for (const BogieRow& row : BogieRows) {
        AddBogie(row.X, row.Y, 2, row.Section, first ? "data\\vl82\\bogie.bmp" : "", 1.0f);
        first = false;
    }
    first = true;
    for (const WheelsetRow& row : WheelsetRows) {
        AddWheelset(row.X, row.Y, MotorVl82, MotorValue, row.Motor, row.Second, LocoBrakeCylinder, row.Bogie,
                    first ? "data\\chs8\\koleso.bmp" : "", 0.5);
        first = false;
    }
    for (const HandbrakeRow& row : HandbrakeRows) {
        AddHandbrake(0, row.Wheelset, row.X, row.Y, 1.0f, 1);
        Handbrake& handbrake = Handbrakes[static_cast<std::size_t>(HandbrakeCount)];
        handbrake.ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(row.Released, 0, Opaque));
        handbrake.AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(row.Applied, 0, Opaque));
    }
}

// The two machine-room rectangles are set before any view. Each view is then added in table order,
// with its UTF-8 caption converted to CP1251.
void RegisterViews() {
    MachineRoomCabRect = {110, 144, 176, 180};
    MachineRoomWalkRect = {197, 147, 221, 243};
    for (const ViewRow& row : ViewRows)
        AddCabView(row.Parent, row.X1, row.Y1, row.X2, row.Y2, row.Picture, Utf8ToCp1251(row.Caption));
}

// Two picture sheets, each followed by a sheet with no file, captioned section 1 and section 2;
// loading skips all four when WeakComputer is nonzero.
void AddSchematicSheets() {
    AddSchematicSheet("data\\vl82\\sch_silov.bmp", "1 секция"_cp);
    AddSchematicSheet("", "2 секция"_cp);
    AddSchematicSheet("data\\vl82\\sch_cu.bmp", "1 секция"_cp);
    AddSchematicSheet("", "2 секция"_cp);
}

void RegisterMachines() {
    for (const AuxMachineRow& row : AuxMachineRows) {
        FlagSource mark = row.Mark == MachineMark::Supply ? SupplyMarkOf(row.Element) : ReturnMarkOf(row.Element);
        AddAuxMachine(mark, row.X, row.Y, row.View, row.Stem, row.Scale, 255);
    }
}

// Keyed controls come first and keep their own start. The electro-pneumatic brake control is
// skipped unless LocoEquipmentVariant is 1, so this must run after the variant is set. A control
// that FindCabControl cannot find gets no ClickSound and, for panel rows, no pictures.
void RegisterCabControls() {
    for (const KeyedControlRow& row : KeyedControlRows) {
        if (row.Id == EptControl && LocoEquipmentVariant != 1) continue;
        AddCabControl(row.Id, row.Start, row.Key, row.Max, 0, 0, 0, 1.0f);
        if (CabControl* control = FindCabControl(row.Id)) control->ClickSound = row.Click ? 1 : 0;
    }
    for (const PanelControlRow& row : PanelControlRows) {
        int8_t start = row.Start;
        if (row.Draw == StartDraw::Random20) start = static_cast<int8_t>(Random(20));
        if (row.Draw == StartDraw::RareOn) start = Random(20) == 0 ? 1 : 0;
        AddCabControl(row.Id, start, NoKey, 1, row.View, row.X, row.Y, 1.0f);
        CabControl* control = FindCabControl(row.Id);
        if (!control) continue;
        control->ClickSound = row.Click ? 1 : 0;
        control->Pictures[0] = PanelPicture(row.Off, false);
        control->Pictures[1] = PanelPicture(row.On, false);
    }
}

// Each device is read back at index MachineRoomDeviceCount right after AddMachineRoomDevice, as
// with sections and handbrakes; Forced fills two arguments at once.
void RegisterDevices() {
    for (const DeviceRow& row : DeviceRows) {
        AddMachineRoomDevice(row.Id, row.View, row.Forced, row.Forced, row.ClickCloses, row.X, row.Y, row.Scale);
        MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(MachineRoomDeviceCount)];
        // The pictures of the indexes -1 (closed), 0 (open), 1 and 2 (forced
        // closed, forced open); index -2 has none.
        for (std::size_t i = 0; i < row.Pictures.size(); ++i)
            device.Pictures[i + 1] = PanelPicture(row.Pictures[i], row.Keyed);
    }
}

}  // namespace

// Appends the LocNum setting's text unchanged, while vl82_LoadResources parses the same text as a
// number.
std::string LocoFolder() {
    // An empty or non-numeric number leaves the bare folder.
    return "data\\vl82\\" + GetSetting("LocNum").ValueText;
}

// Zeroes the controller, the state of both sections, the two line voltages and the drawing, and
// empties the picture cache so that the next load reads its panel pictures again.
void ResetState() {
    Vl82ControllerPosition = 0;
    for (int s = 0; s < 2; ++s) {
        Vl82Relay81State[s] = 0;
        Vl82MainSwitchOn[s] = 0;
        Vl82CurrentKindSwitch[s] = 0;
        Vl82Latch217[s] = 0;
        Vl82Latch1714[s] = 0;
        Vl82Drum1751[s] = 0;
        Vl82Drum1752[s] = 0;
    }
    Vl82LineVoltageDc = 0.0f;
    Vl82LineVoltageAc = 0.0f;
    ResetDrawing();
    LoadedPanelPictures.clear();
}

}  // namespace vl82

using namespace vl82;

// Clears the picture cache first, so no id from an earlier load is handed out again. The equipment
// variant is settled before anything else because RegisterCabControls reads it.
void vl82_LoadResources() {
    LoadedPanelPictures.clear();
    const int number = std::atoi(GetSetting("LocNum").ValueText.c_str());
    // A LocNum of 42 or 49 gives variant 0 and no electro-pneumatic control; any other number,
    // including text that atoi reads as 0, gives variant 1. For example "49" gives 0 and "50"
    // gives 1.
    LocoEquipmentVariant = number == 42 || number == 49 ? 0 : 1;
    vl82_BuildSchematic();
    vl82_RegisterRelays();
    vl82_RegisterTerminalPoints();
    vl82_RegisterReservoirsAndSwitches();
    vl82_RegisterFaultCandidates();
    SetCabConstants();
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
    LoadModelsAndTextures();
    RegisterSections();
    RegisterRunningGear();
    RegisterViews();
    if (WeakComputer == 0) AddSchematicSheets();
    RegisterMachines();
    RegisterCabControls();
    RegisterDevices();
}

// Has nothing to release; the picture cache is emptied by the next load or by ResetState.
void vl82_FreeResources() {}
