// Loading the 2ES5K in its fixed order: the schematic, the air, the terminal
// entries, the cab constants, the sounds, the models and textures, both
// sections with their running gear, the plan's views, the sheets, the
// breakers, controls and devices, and the display's render texture.
#include <string>

#include "circuits/circuit_model.h"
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
#include "vehicles/es5k/equipment_table.h"
#include "vehicles/es5k/es5k.h"

namespace es5k {
namespace {

// A sound file, the slot it loads into and whether it loops.
struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};
// Slots 7, 10 and 13 take the place of the common running, rail-joint and
// brake sounds.
constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\2es5k\\ezda.wav", true},     {10, "Data\\sound\\perestuk.wav", false},
    {13, "Data\\sound\\brake_scr.wav", true},      {18, "Data\\sound\\2es5k\\compr.wav", true},
    {19, "Data\\sound\\2es5k\\gvon.wav", false},   {20, "Data\\sound\\2es5k\\gvoff.wav", false},
    {21, "Data\\sound\\2es5k\\svistok.wav", true}, {22, "Data\\sound\\2es5k\\tifon.wav", true},
    {23, "Data\\sound\\2es5k\\trans.wav", true},   {24, "Data\\sound\\2es5k\\vent.wav", true},
    {29, "Data\\sound\\2es5k\\tumbler.wav", false},
};

// Model slots 1 to 20, all from the vehicle folder but slot 10; slot 9 is the
// KLUB's case or the simpler cab-signal set's.
constexpr const char* ModelFiles[] = {
    "pult.vkx",       "2es5k_a.vkx",     "cab.vkx",          "kontroller.vkx", "reversivka.vkx",
    "strelka_amp.vkx", "strelka_man_black.vkx", "strelka_man_red.vkx", nullptr, "data\\2es5k\\msud.vkx",
    "tumb1.vkx",      "night_prib.vkx",  "tumb2.vkx",        "kontr_skor.vkx", "lights.vkx",
    "lamp_tm.vkx",    "saut.vkx",        "lamp_s1.vkx",      "lamp_red.vkx",   "lamp_green.vkx",
};
// These are 1-based positions in ModelFiles. Slot 9's file is chosen by KlubFitted, and slot 10's
// is taken as a full path.
constexpr int KlubModelSlot = 9;
constexpr int MsudModelSlot = 10;

// Texture slots 1 to 4 from the vehicle folder (slot 4 the KLUB's or the
// cab-signal set's), then the MSUD's screens 1, 3 to 7 and 2.
constexpr const char* TextureFiles[] = {
    "pult.bmp", "kuzov.tga", "cab.tga", nullptr,
    "data\\2es5k\\msud1.bmp", "data\\2es5k\\msud3.bmp", "data\\2es5k\\msud4.bmp", "data\\2es5k\\msud5.bmp",
    "data\\2es5k\\msud6.bmp", "data\\2es5k\\msud7.bmp", "data\\2es5k\\msud2.bmp",
};
// Slot 4 is chosen by KlubFitted, slot 2 also dresses section 2's body, and slots from 5 on hold
// full paths.
constexpr int KlubTextureSlot = 4;
constexpr int BodyTextureSlot = 2;
constexpr int FirstFixedTexture = 5;

// These are values passed to the section, wheelset and hand-brake registrations. The MSUD's render
// texture is 518 by 389, and LocNum is cut to 61 characters.
constexpr int32_t BatteryCapacity = 5760000;
constexpr int16_t MotorEs5kCode = 23152;
constexpr int32_t LocoBrakeCylinders = 17;
constexpr int32_t HandbrakePictureKey = 0xFF0000;
constexpr int DisplayWidth = 518, DisplayHeight = 389;
constexpr std::size_t MaxLocNumLength = 61;

// A bogie's place on the plan and the section, 1 or 2, that it belongs to.
struct BogieRow {
    int16_t X, Y;
    uint8_t Section;
};
constexpr BogieRow BogieRows[] = {{177, 324, 1}, {763, 324, 1}, {188, 735, 2}, {774, 735, 2}};

// A wheelset's place and its 1-based bogie, two wheelsets to each of the four bogies.
struct WheelsetRow {
    int16_t X, Y;
    uint8_t Bogie;
};
constexpr WheelsetRow WheelsetRows[] = {{240, 370, 1}, {443, 370, 1}, {826, 370, 2},  {1030, 370, 2},
                                        {251, 781, 3}, {454, 781, 3}, {837, 781, 4}, {1040, 781, 4}};

// The wheelset a hand brake acts on, its place on the plan and its released and applied pictures.
struct HandbrakeRow {
    uint8_t Wheelset;
    int16_t X, Y;
    const char* Released;
    const char* Applied;
};
constexpr HandbrakeRow HandbrakeRows[] = {
    {4, 1187, 226, "data\\2es5k\\handbrake1_0.bmp", "data\\2es5k\\handbrake1_1.bmp"},
    {5, 65, 639, "data\\2es5k\\handbrake2_0.bmp", "data\\2es5k\\handbrake2_1.bmp"},
};

// A name without a backslash is placed in the vehicle folder, so with LocNum 001 "pult.vkx"
// becomes "data\\2es5k\\001\\pult.vkx". A name that holds a path is returned unchanged.
std::string InLocoFolder(const char* file) {
    std::string name(file);
    return name.find('\\') != std::string::npos ? name : LocoFolder() + name;
}

// Fixed values for the cab lamp, the eye position and the loco brake force factor.
void SetCabConstants() {
    CabLampColour = 0xDDFFFF;
    CabLampX = 0.83f;
    CabLampY = 7.77f;
    CabLampZ = 3.13f;
    CabEyeLateral = 0.58;
    CabEyeForward = 6.62;
    CabEyeHeight = 3.5;
    LocoBrakeForceFactor = 16.0f;
}

// Fills model slots 1 to 20 and texture slots 1 to 11 in order, so each table position is its slot
// number.
void LoadModelsAndTextures() {
    // The simpler cab-signal set stands where no KLUB is fitted.
    const char* klubModel = KlubFitted ? "saut.vkx" : "alsmu.vkx";
    for (int slot = 1; slot <= static_cast<int>(std::size(ModelFiles)); ++slot) {
        const char* file = slot == KlubModelSlot ? klubModel : ModelFiles[slot - 1];
        // Slot 10 is passed whole. Every other name goes through InLocoFolder, including the KLUB
        // or cab-signal model in slot 9.
        AddLocoModel(slot == MsudModelSlot ? std::string(file) : InLocoFolder(file));
    }
    const char* klubTexture = KlubFitted ? "saut.bmp" : "alsmu.bmp";
    for (int slot = 1; slot <= static_cast<int>(std::size(TextureFiles)); ++slot) {
        const char* file = slot == KlubTextureSlot ? klubTexture : TextureFiles[slot - 1];
        // Textures 1 to 4 are always prefixed with the vehicle folder. From slot 5 on, the table's
        // path is used as written.
        AddLocoTexture(slot >= FirstFixedTexture ? std::string(file) : LocoFolder() + file, -1);
    }
}

// SectionCount indexes the section just added, so each body is set right after its AddSection.
// Section 1 takes model slot 2, 2es5k_a.vkx, so this step must run after LoadModelsAndTextures.
void RegisterSections() {
    AddSection(2, 150601, 20101, BatteryCapacity, 0, 0);
    LocoSections[static_cast<std::size_t>(SectionCount)].BodyModel = LocoModels[2];
    AddSection(2, 150602, 20102, BatteryCapacity, 0, 0);
    // Section 2's body is loaded on its own, outside the model slots.
    LocoSection& second = LocoSections[static_cast<std::size_t>(SectionCount)];
    // LocoFolder reads LocNum again here, so the same setting decides the files of both sections.
    second.BodyModel = qb::LoadModel((LocoFolder() + "2es5k_b.vkx").c_str(), 0, 0);
    second.BodyTexture = LocoTextures[BodyTextureSlot];
}

// Only the first bogie and the first wheelset pass a picture; the later rows pass an empty name.
void RegisterRunningGear() {
    bool first = true;
    for (const BogieRow& row : BogieRows) {
        AddBogie(row.X, row.Y, 2, row.Section, first ? "data\\2es5k\\tel1.bmp" : "", 1.0f);
        first = false;
    }
    first = true;
    for (const WheelsetRow& row : WheelsetRows) {
        AddWheelset(row.X, row.Y, MotorEs5kCode, 0, 0, 0, LocoBrakeCylinders, row.Bogie,
                    first ? "data\\loc\\kolpara_el.bmp" : "", 0.7);
        first = false;
    }
    // The hand brakes' start is drawn from a fresh seed: each is applied
    // when Random(3) gives 0.
    Randomize();
    // -Random(3) gives each of the two hand brakes, on wheelsets 4 and 5, a start of 0, -1 or -2.
    for (const HandbrakeRow& row : HandbrakeRows) {
        AddHandbrake(static_cast<int8_t>(-Random(3)), row.Wheelset, row.X, row.Y, 1.0f, 1);
        // HandbrakeCount indexes the brake just added, and both of its pictures load with red
        // keyed out.
        Handbrake& handbrake = Handbrakes[static_cast<std::size_t>(HandbrakeCount)];
        handbrake.ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(row.Released, 0, HandbrakePictureKey));
        handbrake.AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(row.Applied, 0, HandbrakePictureKey));
    }
}

// Sets the plan's cab and walk rectangles, then adds views 1 to 7 in table order. Each ViewRows
// position is therefore its view number, which puts the relay panels on 6 and 7.
void RegisterViews() {
    MachineRoomCabRect = {69, 164, 203, 216};
    MachineRoomWalkRect = {418, 170, 465, 310};
    for (const ViewRow& row : ViewRows) AddCabView(row.Parent, row.X1, row.Y1, row.X2, row.Y2, row.Picture, "");
}

}  // namespace

// Reads LocNum on each call and keeps at most its first 61 characters, so a 70-character value is
// cut to 61 before the folder path is built.
std::string LocoFolder() {
    std::string number = GetSetting("LocNum").ValueText;
    if (number.size() > MaxLocNumLength) number.resize(MaxLocNumLength);
    return "data\\2es5k\\" + number + "\\";
}

// Returns every unit global to its start value: the MSUD page to 1 and all the rest to 0,
// including the regulation values.
void ResetState() {
    Es5kControllerPosition = 0.0f;
    Es5kMainSwitch1 = Es5kMainSwitch2 = 0;
    Es5kLineVoltage = 0.0;
    Es5kDisplayTexture = 0;
    Es5kReverser = 0;
    Es5kFieldUpButton = Es5kFieldDownButton = 0;
    Es5kPanelGauge1 = Es5kPanelGauge2 = Es5kPanelGauge3 = Es5kPanelGauge4 = 0.0f;
    Es5kPantographHeight1 = Es5kPantographHeight2 = 0.0f;
    Es5kMsudScreen = 0;
    Es5kMsudPage = 1;
    Es5kSpeedSetpoint = 0;
    Es5kCurrentLimit = 0.0f;
    Es5kAutoRegulation = 0;
    Es5kTractionPower = 0.0f;
}

}  // namespace es5k

using namespace es5k;

// The steps run in a fixed order. The sections read model slot 2 and texture slot 2, so models and
// textures must load first. Both sheets are skipped on a weak computer, and the second sheet has
// no picture of its own.
void es5k_LoadResources() {
    es5k_BuildSchematic();
    es5k_RegisterReservoirsAndGauges();
    es5k_BuildTerminalPoints();
    SetCabConstants();
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
    LoadModelsAndTextures();
    RegisterSections();
    RegisterRunningGear();
    RegisterViews();
    if (!WeakComputer) {
        AddSchematicSheet("data\\2es5k\\2es5k_cu.bmp", "1 секция"_cp);
        AddSchematicSheet("", "2 секция"_cp);
    }
    RegisterBreakers();
    RegisterControls();
    RegisterDevices();
    // The MSUD draws into a 518 by 389 render texture, which is made last.
    Es5kDisplayTexture = qb::CreateTextureToRenderIn(DisplayWidth, DisplayHeight);
}
