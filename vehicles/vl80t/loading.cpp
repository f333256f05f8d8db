// Loading the VL80t: the order of the whole load, the equipment variant from
// the locomotive number, the sounds, models and textures, the two sections
// with their running gear, the views, sheets and machines, the cab controls
// and the charger's breaker.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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
#include "vehicles/vl80t/controls_table.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/machine_room_table.h"
#include "vehicles/vl80t/running_gear_table.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t {
namespace {

// The locomotives with the electro-pneumatic brake equipment.
constexpr int64_t EptNumbers[] = {1422, 1818};

// A row tying a sound slot to its file and whether it loops; the slot numbers match the Sound
// constants of logic.h (21 is SoundMachineStart, 29 is SoundClick), so a slot must change in both
// places together.
struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};
constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\vl80t\\ezda.wav", true},      // running
    {10, "Data\\sound\\perestuk.wav", false},       // rail joints
    {13, "Data\\sound\\brake_scr.wav", true},       // brake squeal
    {18, "Data\\sound\\vl80t\\compr.wav", true},    // compressors
    {19, "Data\\sound\\vl80t\\vent.wav", true},     // fans
    {20, "Data\\sound\\vl80t\\trans.wav", true},    // transformer hum
    {21, "Data\\sound\\vl80t\\start.wav", false},   // a machine starting
    {22, "Data\\sound\\vl80t\\svistok.wav", true},  // whistle
    {23, "Data\\sound\\vl80t\\tifon.wav", true},    // horn
    {24, "Data\\sound\\vl80t\\fasan.wav", true},    // phase splitters
    {25, "Data\\sound\\vl80t\\motor.wav", true},    // traction motors
    {26, "Data\\sound\\vl80t\\serv.wav", true},     // tap-changer servo
    {27, "Data\\sound\\vl80t\\gvoff.wav", false},   // main switch off
    {28, "Data\\sound\\vl80t\\gvon.wav", false},    // main switch on
    {29, "Data\\sound\\vl80t\\tumbler.wav", false}, // the click of a cab control
};

// Model slots 1 to 15 and texture slots 1 to 3, from the number's folder.
constexpr const char* ModelFiles[] = {
    "kab.vkx",        "pult.vkx",  "kontroller.vkx", "reversivka.vkx", "tumbler.vkx",
    "strelka_amp.vkx", "strelka_man.vkx", "lamp.vkx", "strelka_up.vkx", "lights.vkx",
    "tumbler2.vkx",   "ept.vkx",   "_395ept.vkx",    "strelka_amp2.vkx", "lights_proj.vkx",
};
constexpr const char* TextureFiles[] = {"kab.tga", "pult.bmp", "ept.bmp"};

// The two sections: battery, charger, body, pantograph with its cylinder and
// where the pantograph is drawn on the plan.
struct SectionRow {
    int32_t Battery, Charger;
    const char* BodyModel;
    int32_t Pantograph, PantographCylinder;
    int16_t PictureX, PictureY;
};
// Row order is section order: RegisterSections adds the first row first, so its battery 151131,
// body vl80t_a.vkx and pantograph 11 belong to section 1.
constexpr SectionRow Sections[] = {
    {151131, 181111, "vl80t_a.vkx", 11, 24501, 167, 138},
    {151132, 181112, "vl80t_b.vkx", 12, 24502, 1734, 138},
};
// Both sections get the same battery capacity.
constexpr int32_t BatteryCapacity = 5760000;
constexpr const char* BodyTexture = "kuzov.tga";
constexpr float PantographPictureScale = 1.4f;

// Every wheelset shares this motor code, brake cylinder count and scale; only its overload limit
// varies, OverloadBase plus Random(OverloadSpread), so a draw of 37 gives 1437.
constexpr int16_t MotorVl80t = 880;
constexpr int16_t OverloadBase = 1400;
constexpr int32_t OverloadSpread = 100;
constexpr int32_t BrakeCylinders = 17;
constexpr double WheelsetScale = 0.6;

constexpr const char* SheetPictures[] = {"data\\vl80t\\sch_vl80t_silov.bmp", "data\\vl80t\\sch_vl80t_cu.bmp"};

// Pictures of panel controls and devices, loaded once each.
std::map<std::pair<std::string, int32_t>, uint16_t> LoadedPictures;

// Caches by the pair of file and transparent colour, so one file asked for with two colours loads
// twice, while repeats return the stored id. A null or empty name gives 0 and loads nothing. Load
// and ResetState clear the cache.
uint16_t PanelPicture(const char* file, int32_t transparent) {
    if (!file || !*file) return 0;
    auto key = std::make_pair(std::string(file), transparent);
    if (auto known = LoadedPictures.find(key); known != LoadedPictures.end()) return known->second;
    auto id = static_cast<uint16_t>(qb::LoadTextureFromFile(file, 0, transparent));
    LoadedPictures.emplace(key, id);
    return id;
}

// With LocNum "1422" and "kab.vkx" this gives data\vl80t\1422\kab.vkx.
std::string LocoFolderFile(const char* file) {
    // The number is read anew for every path.
    return "data\\vl80t\\" + GetSetting("LocNum").ValueText + "\\" + file;
}

void SetCabConstants() {
    CabLampColour = 0xDDFFFF;
    CabEyeLateral = 0.77;
    CabEyeForward = 5.95;
    CabEyeHeight = 3.45;
    LocoBrakeForceFactor = 14.0f;
}

void LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
}

void LoadModels() {
    for (const char* model : ModelFiles) AddLocoModel(LocoFolderFile(model));
    for (const char* texture : TextureFiles) AddLocoTexture(LocoFolderFile(texture), -1);
}

// The body texture's id is kept in texture across the loop, so the second row reuses it; if the
// first load returns 0, the second row tries to load it again.
void RegisterSections() {
    int32_t texture = 0;
    for (const SectionRow& row : Sections) {
        AddSection(2, row.Battery, row.Charger, BatteryCapacity, 0, 0);
        // The section just added is read back at index SectionCount, and its model, texture and
        // pantograph fields are filled in there.
        LocoSection& section = LocoSections[static_cast<std::size_t>(SectionCount)];
        section.BodyModel = qb::LoadModel(LocoFolderFile(row.BodyModel).c_str(), 0, 0);
        // Section 2 wears section 1's texture.
        if (texture == 0) texture = LoadTextureAuto(LocoFolderFile(BodyTexture), 0, -1);
        section.BodyTexture = texture;
        section.PantographElement1 = row.Pantograph;
        section.PantographReservoir1 = row.PantographCylinder;
        section.PantographPicX1 = row.PictureX;
        section.PantographPicY1 = row.PictureY;
        section.PantographPicScale1 = PantographPictureScale;
    }
}

void RegisterRunningGear() {
    // Only the first bogie names a picture; the other three pass an empty name.
    AddBogie(151, 319, 2, 1, "data\\vl80t\\bogie.bmp", 1.0f);
    AddBogie(587, 319, 2, 1, "", 1.0f);
    AddBogie(1090, 319, 2, 2, "", 1.0f);
    AddBogie(1526, 319, 2, 2, "", 1.0f);
    for (const WheelsetRow& row : WheelsetRows)
        AddWheelset(row.X, row.Y, MotorVl80t, static_cast<int16_t>(OverloadBase + Random(OverloadSpread)), row.Motor,
                    row.Overload, BrakeCylinders, row.Bogie, row.Picture, WheelsetScale);
    // Each hand brake starts applied one time in three; the pictures are the
    // VL82m's.
    struct HandbrakeRow {
        uint8_t Wheelset;
        int16_t X, Y;
        const char *Released, *Applied;
    };
    constexpr HandbrakeRow handbrakes[] = {
        {1, 155, 264, "data\\vl82\\handbrake1_0.bmp", "data\\vl82\\handbrake1_1.bmp"},
        {8, 1770, 264, "data\\vl82\\handbrake2_0.bmp", "data\\vl82\\handbrake2_1.bmp"},
    };
    for (const HandbrakeRow& row : handbrakes) {
        AddHandbrake(static_cast<int8_t>(-Random(3)), row.Wheelset, row.X, row.Y, 1.0f, 1);
        // As with sections, the hand brake just added is read back at index HandbrakeCount to get
        // its two pictures.
        Handbrake& handbrake = Handbrakes[static_cast<std::size_t>(HandbrakeCount)];
        handbrake.ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(row.Released, 0, -1));
        handbrake.AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(row.Applied, 0, -1));
    }
}

// Captions are written in UTF-8 in the table and converted to CP1251 here.
void RegisterViews() {
    for (const CabViewRow& row : CabViewRows)
        AddCabView(row.Parent, row.X1, row.Y1, row.X2, row.Y2, row.Picture, Utf8ToCp1251(row.Caption));
}

// The sheets come in pairs, power circuits then control circuits, each as section 1 then section
// 2.
void AddSchematicSheets() {
    AddSchematicSheet(SheetPictures[0], "1 секция"_cp);
    // Section 2's pages are drawn over section 1's pictures.
    AddSchematicSheet("", "2 секция"_cp);
    AddSchematicSheet(SheetPictures[1], "1 секция"_cp);
    AddSchematicSheet("", "2 секция"_cp);
}

void RegisterMachines() {
    for (const AuxMachineRow& row : AuxMachineRows)
        AddAuxMachine(ReturnMarkOf(row.Element), row.X, row.Y, row.View, row.Stem, row.Scale, row.Alpha);
}

// A control drawn as Random20 starts at Random(20) rather than its row's Start. If FindCabControl
// does not find the id after adding it, the control keeps no pictures and no click.
void RegisterControl(const CabControlRow& row) {
    int8_t start = row.Draw == StartDraw::Random20 ? static_cast<int8_t>(Random(20)) : row.Start;
    AddCabControl(row.Id, start, row.Key, row.Max, row.View, row.X, row.Y, row.Scale);
    CabControl* control = FindCabControl(row.Id);
    if (!control) return;
    for (std::size_t position = 0; position < row.Pictures.size(); ++position)
        control->Pictures[position] = PanelPicture(row.Pictures[position], row.Transparent);
    if (row.Click) control->ClickSound = 1;
}

// Randomize runs between the two tables, so only panel rows' Random20 draws follow the reseed.
// EptSwitchRow is inserted right after the row with id EptSwitchFollows, and only when
// LocoEquipmentVariant is 1, which vl80t_LoadResources sets first.
void RegisterCabControls() {
    for (const CabControlRow& row : KeyboardControlRows) RegisterControl(row);
    Randomize();
    for (const CabControlRow& row : PanelControlRows) {
        RegisterControl(row);
        if (row.Id == EptSwitchFollows && LocoEquipmentVariant == 1) RegisterControl(EptSwitchRow);
    }
}

// Both pictures use pure red as their transparent colour.
void RegisterDevices() {
    constexpr int32_t RedKey = 0xFF0000;
    for (const DeviceRow& row : DeviceRows) {
        AddMachineRoomDevice(row.Id, row.View, row.ForceOn, row.ForceOff, row.ClickCloses, row.X, row.Y, row.Scale);
        MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(MachineRoomDeviceCount)];
        device.Pictures[1] = PanelPicture(row.ClosedPicture, RedKey);  // index -1: closed
        device.Pictures[2] = PanelPicture(row.OpenPicture, RedKey);    // index 0: open
    }
}

}  // namespace

// Clearing LoadedPictures makes the next load fetch every panel picture afresh rather than reuse
// stale ids.
void ResetState() {
    Vl80tLineVoltmeter = 0.0f;
    LoadedPictures.clear();
    for (auto& section : Vl80tMachineStart)
        for (float& ramp : section) ramp = 0.0f;
    ReceiverAcceptedText.clear();
    Vl80tReceiverMainSwitch = 0;
    for (int32_t& sample : Vl80tBrakeHandleSamples) sample = 0;
    Vl80tBrakeHandleSampleIndex = 0;
}

}  // namespace vl80t

using namespace vl80t;

// Reads the number the way an integer parser would: it skips leading spaces and tabs, takes one
// sign, takes "$" or "0x" as a hex prefix, and stops at the first character that is not a digit.
// For example, " 1422" and "1422a" both give 1422, "$58E" gives 0x58E = 1422, and all three return
// 1. "-1422" gives -1422 and returns 0, and so does an empty text.
uint8_t vl80t_EquipmentVariantOf(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int base = 10;
    if (at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    } else if (text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X") {
        base = 16;
        at += 2;
    }
    int64_t value = 0;
    for (; at < text.size(); ++at) {
        int c = static_cast<unsigned char>(text[at]);
        // In base 10 a hex letter counts as no digit, so "14E" reads as 14.
        int digit = std::isdigit(c) ? c - '0' : base == 16 && std::isxdigit(c) ? std::tolower(c) - 'a' + 10 : -1;
        if (digit < 0) break;
        value = value * base + digit;
        // Stopping here keeps value within int64_t however many digits follow; such a value
        // matches none of EptNumbers, so the result is 0.
        if (value > INT32_MAX) break;  // no locomotive number is this long
    }
    if (negative) value = -value;
    // The result is 1 only for a number listed in EptNumbers.
    return std::find(std::begin(EptNumbers), std::end(EptNumbers), value) != std::end(EptNumbers) ? 1 : 0;
}

// The picture cache is cleared first, and the variant is read before RegisterCabControls, which
// uses it to add the electro-pneumatic switch. The schematic, relays, terminal points, pneumatics
// and fault candidates are registered before any cab resources.
void vl80t_LoadResources() {
    LoadedPictures.clear();
    LocoEquipmentVariant = vl80t_EquipmentVariantOf(GetSetting("LocNum").ValueText);
    vl80t_BuildSchematic();
    vl80t_RegisterRelays();
    vl80t_RegisterTerminalPoints();
    vl80t_RegisterPneumatics();
    vl80t_RegisterFaultCandidates();
    SetCabConstants();
    LoadSounds();
    LoadModels();
    RegisterSections();
    RegisterRunningGear();
    MachineRoomCabRect = {36, 141, 120, 196};
    MachineRoomWalkRect = {190, 190, 207, 297};
    RegisterViews();
    // On a weak computer the schematic sheets are not added at all.
    if (WeakComputer == 0) AddSchematicSheets();
    RegisterMachines();
    RegisterCabControls();
    RegisterDevices();
}
