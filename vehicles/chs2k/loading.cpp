// Loading the ChS2K, in the one order that fixes every record number: the
// air equipment, the cab constants, the sounds, the cab models and
// textures, the section with its running gear, the machine-room plan and
// its views, the keyed controls and the two monitors' render textures.
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/reservoirs.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "render/wiper.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "vehicles/chs2k/chs2k.h"
#include "vehicles/chs2k/logic.h"

namespace chs2k {
namespace {

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\chs2k\\ezda.wav", true},       // running, played by the common speed sounds
    {10, "Data\\sound\\chs7\\perestuk.wav", false},  // rail joints
    {13, "Data\\sound\\chs4\\brake_scr.wav", true},  // brake squeal
    {SoundFans, "Data\\sound\\chs2k\\vent.wav", true},
    {SoundBreaker, "Data\\sound\\chs2k\\bv.wav", false},
    {SoundSwitchClick, "Data\\sound\\chs7\\tumbler.wav", false},
    {SoundCompressor, "Data\\sound\\chs2k\\compr.wav", true},
    {SoundMotors, "Data\\sound\\chs2k\\ted.wav", true},
    {SoundWhistle, "Data\\sound\\chs7\\svistok.wav", true},
    {SoundHorn, "Data\\sound\\chs2k\\tifon.wav", true},
    {SoundNotch, "Data\\sound\\chs2k\\ps.wav", false},
};

// LocoModels 1 to 34 in this order; the drawings address them by slot
// (cab_drawing.cpp). The two monitors' models are the same for every
// number.
constexpr const char* ModelFiles[] = {
    "kuzov",      "cab",         "pult",       "kontroller",  "reversivka", "strelka_skor", "strelka_black",
    "strelka_red", "pss",        "lights",     "okna",        "rb",         "strelka_amp",  "lamp_ept_o",
    "lamp_ept_p", "lamp_ept_t",  "podsvetka",  "data\\chs2k\\monitor1.vkx", "data\\chs2k\\monitor2.vkx",
    "tumbler1",   "KombKran",    "lamp_ept_k", "lamp_bv",     "lamp_ks",    "lamp_vent",    "lamp_ps0",
    "lamp_ps_s",  "lamp_ps_sp",  "lamp_ps_p",  "lamp_hpos",   "lamp_ps_op", "pult_night",   "knopki",
    "lamp_knopka",
};
constexpr const char* TextureFiles[] = {
    "kuzov.bmp", "cab.bmp", "pult.bmp", "okna.tga", "podsvetka.bmp", "data\\chs2k\\monitor1.bmp",
    "data\\chs2k\\monitor2.bmp", "pult_night.bmp",
};

constexpr int32_t PlanView = 1;

struct BogiePlace {
    int16_t X, Y;
};
constexpr BogiePlace BogiePlaces[] = {{148, 347}, {950, 347}};

struct ViewRow {
    uint8_t Parent;
    int16_t X1, Y1, X2, Y2;
    const char* Picture;
};
constexpr ViewRow Views[] = {
    {0, 0, 0, 0, 0, "data\\chs2k\\machinnoe.bmp"}, {1, 847, 181, 959, 320, "data\\chs2k\\ks.bmp"},
    {1, 960, 181, 1097, 246, "data\\chs2k\\azv1.bmp"}, {1, 254, 175, 536, 301, "data\\chs2k\\blok3.bmp"},
    {1, 540, 182, 588, 303, "data\\chs2k\\pneumo.bmp"},
};

constexpr int32_t MonitorWidth = 512, MonitorHeight = 384;
constexpr int16_t KeyBackslash = 220, KeyN = 78;

bool HasFolder(const char* name) { return std::string(name).find('\\') != std::string::npos; }

// "data\chs2k\" + LocNum as written in the settings + "\".
std::string Folder() { return "data\\chs2k\\" + GetSetting("LocNum").ValueText.substr(0, 60) + "\\"; }

void SetCabConstants() {
    CabLampColour = 0xDDFFFF;
    CabLampX = 1.32f;
    CabLampY = 9.9f;
    CabLampZ = 2.92f;
    CabEyeHeightShift = 0.05;
    CabEyeLateral = 0.6;
    CabEyeForward = 7.4;
    CabEyeHeight = 3.33;
    WiperEndAngle = 37.0f;
    WiperAngle = 37.0;
    WiperDrawnAngle = 37.0;
    LocoBrakeForceFactor = 12.0f;
}

void LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
}

void LoadModelsAndTextures() {
    for (const char* name : ModelFiles) AddLocoModel(HasFolder(name) ? name : Folder() + name + ".vkx");
    for (const char* file : TextureFiles) AddLocoTexture(HasFolder(file) ? file : Folder() + file, -1);
}

void RegisterRunningGear() {
    AddSection(2, 0, 0, 5760000, 0, 0);
    for (const BogiePlace& place : BogiePlaces) AddBogie(place.X, place.Y, 3, 1, "", 1.0f);
    if (Bogie* front = RecordAt(Bogies, 1)) front->Direction = 0;  // reverser in neutral
    for (uint8_t k = 1; k <= MotorCount; ++k) {
        const uint8_t bogie = k <= 3 ? 1 : 2;
        AddWheelset(0, 0, MotorChs2k, 0, 0, 0, bogie == 1 ? Bogie1Cylinder : Bogie2Cylinder, bogie, "", 1.0);
    }
}

void RegisterViews() {
    MachineRoomCabRect = {76, 186, 136, 250};
    MachineRoomWalkRect = {144, 189, 181, 324};
    for (const ViewRow& view : Views) AddCabView(view.Parent, view.X1, view.Y1, view.X2, view.Y2, view.Picture, "");
}

void RegisterControls() {
    AddCabControl(CabLightControl, 0, KeyBackslash, 2, 0, 0, 0, 1.0f);
    AddCabControl(SafetyDeviceSwitch, 0, KeyN, 1, 0, 0, 0, 1.0f);
}

void CreateMonitors() {
    Chs2kMonitor1Texture = qb::CreateTextureToRenderIn(MonitorWidth, MonitorHeight);
    Chs2kMonitor2Texture = qb::CreateTextureToRenderIn(MonitorWidth, MonitorHeight);
}

}  // namespace
}  // namespace chs2k

using namespace chs2k;

void chs2k_RegisterPneumatics() {
    RegisterStandardReservoirs();
    RegisterCabSwitch(RearEndCock, 1300, 360, 0, 0, PlanView, 0.14, 1);
    RearEndCockId = RearEndCock;
    RegisterCabSwitch(BrakeValveCock, 0, 0, 0, 0, 0, 1.0, 1);
    BrakeValveCockId = BrakeValveCock;
    // Open (venting the brake pipe) one start in twenty.
    Randomize();
    RegisterCabSwitch(FrontEndCock, 46, 360, static_cast<int8_t>(-Random(20)), 0, PlanView, 0.14, 1);
    FrontEndCockId = FrontEndCock;

    // Gauge 5 the line voltmeter; 6 to 9 read the line too and keep the
    // numbering of 10 and 11, the pantographs' heights, which rise at their
    // follow rate; 12 the distributor's cylinder.
    const FloatSource line = FieldOf(LocoSections, 1, &LocoSection::LineVoltage);
    AddGauge(line, 0, 0, 0, 0, 0.0f, 3.0f);
    for (int k = 0; k < 4; ++k) AddGauge(line, 0, 0, 0, 0, 0.0f, 5.0f);
    AddGauge(FloatSource::Global(Chs2kPantograph1Target), 0, 0, 0, 0, 0.0f, 1.0f);
    AddGauge(FloatSource::Global(Chs2kPantograph2Target), 0, 0, 0, 0, 0.0f, 1.0f);
    AddGauge(SectionBrakeCylinderPressure(1), 0, 0, 0, 0, 0.0f, 0.5f);
}

void chs2k_BuildSchematic() {}

void chs2k_LoadResources() {
    chs2k_RegisterPneumatics();
    chs2k_BuildSchematic();
    SetCabConstants();
    LoadSounds();
    LoadModelsAndTextures();
    RegisterRunningGear();
    RegisterViews();
    RegisterControls();
    CreateMonitors();
}

// Every resource of the ChS2K lives in the shared tables the shell frees.
void chs2k_FreeResources() {}

namespace chs2k {

void ResetState() {
    Chs2kControllerHandle = 0;
    Chs2kAutoMode = 0;
    Chs2kNotchLock = 0;
    Chs2kCurrentSetpoint = Chs2kStartSetpoint;
    Chs2kBreakerSwitch = 0;
    Chs2kBreakerOn = 0;
    Chs2kFanSwitch = 0;
    Chs2kCompressor1Switch = 0;
    Chs2kCompressor2Switch = 0;
    Chs2kCompressorGovernor = 0;
    Chs2kPantograph1Switch = 0;
    Chs2kPantograph2Switch = 0;
    Chs2kPantograph1Target = 0.0f;
    Chs2kPantograph2Target = 0.0f;
    Chs2kChargingVoltage = 0.0;
    Chs2kMonitor1Texture = 0;
    Chs2kMonitor2Texture = 0;
}

}  // namespace chs2k
