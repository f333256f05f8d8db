// Loading the ChS7, in the one order that fixes every record number: the
// air equipment, the cab constants, the sounds, the wiper, the cab models
// and textures, both sections with their running gear, the hand brakes,
// the machine-room plan and the keyed safety-device switch.
#include <string>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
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
#include "vehicles/chs7/chs7.h"
#include "vehicles/chs7/logic.h"

namespace chs7 {
namespace {

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};

constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\chs7\\ezda.wav", true},        // running, played by the common speed sounds
    {10, "Data\\sound\\chs7\\perestuk.wav", false},  // rail joints
    {13, "Data\\sound\\chs4\\brake_scr.wav", true},  // brake squeal
    {SoundFans, "Data\\sound\\chs7\\vent.wav", true},
    {SoundBreaker, "Data\\sound\\chs7\\bv.wav", false},
    {SoundSwitchClick, "Data\\sound\\chs7\\tumbler.wav", false},
    {SoundCompressor, "Data\\sound\\chs7\\compr.wav", true},
    {SoundMotors, "Data\\sound\\chs7\\ted.wav", true},
    {SoundWhistle, "Data\\sound\\chs7\\svistok.wav", true},
    {SoundHorn, "Data\\sound\\chs7\\tifon.wav", true},
    {SoundNotch, "Data\\sound\\chs7\\ps.wav", false},
    {SoundLouvres, "Data\\sound\\chs7\\zhalusi.wav", false},
};

// LocoModels 1 to 26 (28 without the KLUB) in this order; the drawings
// address them by slot (cab_drawing.cpp).
constexpr const char* ModelFiles[] = {
    "kuzov",       "roof",       "cab",         "pult",           "okna",      "kontroller", "reversivka",
    "bil-pom_krep", "paketnik",  "limb",        "strelka_amp",    "strelka_man", "lamp_ept_s", "lamp_ept_p",
    "lamp_ept_t",  "lamp_pos_0", "lamp_pos_h",  "lamp_pos_s",     "lamp_pos_sp", "lamp_pos_p", "pult_podsvetka",
    "kuzov_2",     "roof_2",     "komb_kran",   "dvor_kran",      "lights",
};
constexpr const char* NoKlubModelFiles[] = {"pss", "propusk"};
constexpr const char* TextureFiles[] = {"kuzov.bmp", "roof.bmp", "cab.bmp", "pult.bmp", "okna.tga"};
constexpr const char* PlanTextureFiles[] = {"data\\chs7\\zhalusi_right.bmp", "data\\chs7\\zhalusi_left.bmp"};

constexpr int SecondBodyModel = 22;
constexpr int BodyTexture = 1;
constexpr int WiperModelSlot = 40;

constexpr int32_t PlanView = 1;

struct BogiePlace {
    int16_t X, Y;
    uint8_t Section;
};
constexpr BogiePlace BogiePlaces[] = {{123, 302, 1}, {594, 302, 1}, {123, 687, 2}, {594, 687, 2}};

struct WheelsetPlace {
    int16_t X, Y;
    uint8_t Bogie;
};
constexpr WheelsetPlace WheelsetPlaces[] = {{181, 343, 1}, {371, 343, 1}, {651, 343, 2}, {842, 343, 2},
                                            {181, 728, 3}, {371, 728, 3}, {651, 728, 4}, {842, 728, 4}};

struct HandbrakePlace {
    uint8_t Wheelset;
    int16_t X, Y;
    const char* Released;
    const char* Applied;
};
constexpr HandbrakePlace HandbrakePlaces[] = {
    {1, 122, 210, "data\\chs7\\handbrake1_0.bmp", "data\\chs7\\handbrake1_1.bmp"},
    {8, 879, 594, "data\\chs7\\handbrake2_0.bmp", "data\\chs7\\handbrake2_1.bmp"},
};

// "data\chs7\" + LocNum as written in the settings + "\".
std::string Folder() { return "data\\chs7\\" + GetSetting("LocNum").ValueText.substr(0, 60) + "\\"; }

void SetCabConstants() {
    CabEyeLateral = 0.6;
    CabEyeForward = 6.35;
    CabEyeHeight = 3.8;
    CabLampX = 0.98f;
    CabLampY = 7.33f;
    CabLampZ = 3.26f;
    CabLampColour = 0xDDFFFF;
    WiperEndAngle = 45.0f;
    WiperAngle = 45.0;
    WiperDrawnAngle = 45.0;
    Chs7Pantograph1Switch = -1;
    Chs7Pantograph2Switch = -1;
    LocoBrakeForceFactor = 14.0f;
}

void LoadSounds() {
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
}

// The ChS7's own wiper blade takes the shared slot the wiper drawing uses.
void LoadWiper() {
    const std::string file = Folder() + "dvornik.vkx";
    const auto model = static_cast<uint16_t>(qb::LoadModel(file.c_str(), 0, 0));
    if (static_cast<int>(ResModels.size()) > WiperModelSlot) ResModels[WiperModelSlot] = model;
}

void LoadModels() {
    for (const char* name : ModelFiles) AddLocoModel(Folder() + name + ".vkx");
    if (!KlubFitted)
        for (const char* name : NoKlubModelFiles) AddLocoModel(Folder() + name + ".vkx");
    for (const char* file : TextureFiles) AddLocoTexture(Folder() + file, -1);
    for (const char* file : PlanTextureFiles) AddLocoTexture(file, -1);
}

uint16_t SlotOf(const std::vector<uint16_t>& slots, int slot) {
    return slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)] : 0;
}

// Two alike sections; the consist drawing draws the second one's body.
void RegisterSections() {
    AddSection(2, 0, 0, 5760000, 0, 0);
    AddSection(2, 0, 0, 5760000, 0, 0);
    if (LocoSection* second = Section(2)) {
        second->BodyModel = SlotOf(LocoModels, SecondBodyModel);
        second->BodyTexture = SlotOf(LocoTextures, BodyTexture);
    }
}

void RegisterRunningGear() {
    bool first = true;
    for (const BogiePlace& place : BogiePlaces) {
        AddBogie(place.X, place.Y, 2, place.Section, first ? "data\\chs7\\bogie.bmp" : "", 1.0f);
        first = false;
    }
    if (Bogie* front = RecordAt(Bogies, 1)) front->Direction = 0;  // reverser in neutral
    first = true;
    for (const WheelsetPlace& place : WheelsetPlaces) {
        AddWheelset(place.X, place.Y, MotorChs7, 0, 0, 0, LocoCylinder, place.Bogie,
                    first ? "data\\chs7\\koleso.bmp" : "", 0.6);
        first = false;
    }
}

// Each hand brake starts applied one time in three.
void RegisterHandbrakes() {
    Randomize();
    for (const HandbrakePlace& place : HandbrakePlaces) {
        AddHandbrake(static_cast<int8_t>(-Random(3)), place.Wheelset, place.X, place.Y, 0.8f, PlanView);
        if (Handbrake* brake = RecordAt(Handbrakes, HandbrakeCount)) {
            brake->ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Released, 0, -1));
            brake->AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Applied, 0, -1));
        }
    }
}

void RegisterPlanAndControls() {
    MachineRoomCabRect = {59, 141, 143, 193};
    MachineRoomWalkRect = {183, 157, 217, 266};
    AddCabView(0, 0, 0, 0, 0, "data\\chs7\\machinnoe.bmp", "");
    AddCabControl(SafetyDeviceSwitch, 0, 0x4E, 1, 0, 0, 0, 1.0f);  // N
    if (CabControl* control = FindCabControl(SafetyDeviceSwitch)) control->ClickSound = 1;
}

}  // namespace
}  // namespace chs7

using namespace chs7;

void chs7_RegisterPneumatics() {
    AddReservoir(EqualisingReservoir, 20.0f, 5.0f);
    AddReservoir(LocoCylinder, 40.0f, 0.0f);
    AddReservoir(MainReservoir, 1800.0f, 6.0f);

    // The cocks start closed on every start.
    RegisterCabSwitch(RearEndCock, 988, 702, 0, 0, PlanView, 0.15, 1);
    RearEndCockId = RearEndCock;
    RegisterCabSwitch(BrakeValveCock, 0, 0, 0, 0, 0, 1.0, 1);
    BrakeValveCockId = BrakeValveCock;
    RegisterCabSwitch(FrontEndCock, 33, 318, 0, 0, PlanView, 0.15, 1);
    FrontEndCockId = FrontEndCock;

    // Gauges 1 to 4 the air needles, drawn at half size; 5 the line
    // voltmeter; 6 to 9 the ammeters; 10 and 11 the pantographs' heights,
    // which rise at their follow rate; 12 the distributor's cylinder.
    AddGauge(SectionBrakePipePressure(1), 2, 0, 0, 0, 0.5f, 15.0f);
    for (int32_t reservoir : {MainReservoir, LocoCylinder, EqualisingReservoir})
        AddGauge(ReservoirPressure(reservoir), 2, 0, 0, 0, 0.5f, 15.0f);
    AddGauge(FieldOf(LocoSections, 1, &LocoSection::LineVoltage), 0, 0, 0, 0, 0.0f, 3.0f);
    for (const float& ammeter : Chs7Ammeters) AddGauge(FloatSource::Global(ammeter), 0, 0, 0, 0, 0.0f, 5.0f);
    AddGauge(FloatSource::Global(Chs7Pantograph1Target), 0, 0, 0, 0, 0.0f, 1.0f);
    AddGauge(FloatSource::Global(Chs7Pantograph2Target), 0, 0, 0, 0, 0.0f, 1.0f);
    AddGauge(SectionBrakeCylinderPressure(1), 0, 0, 0, 0, 0.0f, 0.5f);
}

void chs7_LoadResources() {
    chs7_RegisterPneumatics();
    SetCabConstants();
    LoadSounds();
    LoadWiper();
    LoadModels();
    RegisterSections();
    RegisterRunningGear();
    RegisterHandbrakes();
    RegisterPlanAndControls();
}

// Every resource of the ChS7 lives in the shared tables the shell frees.
void chs7_FreeResources() {}

namespace chs7 {

void ResetState() {
    Chs7ControllerHandle = 0;
    Chs7BreakerSwitch = 0;
    Chs7BreakerOn = 0;
    Chs7BreakerOn2 = 0;
    Chs7FanSwitch = 0;
    Chs7Compressor1Switch = 0;
    Chs7Compressor2Switch = 0;
    Chs7CompressorGovernor = 0;
    Chs7CabLightSwitch = 0;
    Chs7NotchLock = 0;
    Chs7RunDown = 0;
    Chs7Pantograph1Switch = 0;
    Chs7Pantograph2Switch = 0;
    Chs7Pantograph1Target = 0.0f;
    Chs7Pantograph2Target = 0.0f;
    Chs7Ammeters = {};
    Chs7LouvreSwitch = 0;
    Chs7LouvresOpen = 0;
    Chs7ChargingVoltage = 0.0;
}

}  // namespace chs7
