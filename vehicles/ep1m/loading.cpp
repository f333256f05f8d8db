// Loading the EP1M in its fixed order: the cab constants, the air with its
// cocks and two gauges, the sounds, the models and textures, the section
// with its running gear, the hand brake, the plan's view, the keyed controls
// and the display's render texture. The running order follows.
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
#include "vehicles/ep1m/ep1m.h"
#include "vehicles/ep1m/logic.h"

namespace ep1m {
namespace {

struct SoundFile {
    int Slot;
    const char* File;
    bool Looping;
};
// Slots 7, 10 and 13 take the place of the common running, rail-joint and
// brake sounds; the machines' sounds are the 2ES5K's.
constexpr SoundFile SoundFiles[] = {
    {7, "Data\\sound\\ep1m\\ezda.wav", true},      {10, "Data\\sound\\ep1m\\perestuk.wav", false},
    {13, "Data\\sound\\brake_scr.wav", true},      {18, "Data\\sound\\2es5k\\compr.wav", true},
    {19, "Data\\sound\\2es5k\\gvon.wav", false},   {20, "Data\\sound\\2es5k\\gvoff.wav", false},
    {21, "Data\\sound\\2es5k\\svistok.wav", true}, {22, "Data\\sound\\2es5k\\tifon.wav", true},
    {23, "Data\\sound\\2es5k\\trans.wav", true},   {24, "Data\\sound\\ep1m\\vent.wav", true},
    {29, "Data\\sound\\ep1m\\tumbler.wav", false},
};

// Model slots 1 to 51, from the locomotive's folder but the display's
// screen (slot 19), which all numbers share.
constexpr const char* ModelNames[] = {
    "ep1m",         "windows",      "cab",          "pult",        "kontroller",     "reversivka",
    "kontr_skor",   "podsvetka",    "tumbler1",     "cab_lamps",   "strelka_man_red", "strelka_man_black",
    "strelka_amp",  "rb",           "lamp_ept_o",   "lamp_ept_p",  "lamp_ept_t",     "loc_lights",
    "msud",         "lamp_si",      "lamp_vuv",     "lamp_vip",    "lamp_tc3",       "lamp_tc2",
    "lamp_tc1",     "lamp_trr",     "lamp_kk-pchf", "lamp_rkz",    "lamp_rn",        "lamp_dm2",
    "lamp_dm1",     "lamp_zb",      "lamp_ps",      "lamp_rz",     "lamp_gv",        "lamp_nch",
    "lamp_op",      "lamp_db",      "lamp_v4",      "lamp_v3",     "lamp_v2",        "lamp_v1",
    "lamp_mk2",     "lamp_mk1",     "lamp_td6",     "lamp_td5",    "lamp_td4",       "lamp_td3",
    "lamp_td2",     "lamp_td1",     "tumbler2",
};
constexpr int MsudModelSlot = 19;
constexpr const char* MsudModelFile = "data\\ep1m\\msud.vkx";

// Texture slots 1 to 4 from the locomotive's folder, then the MSUD's screen
// pictures.
constexpr const char* OwnTextures[] = {"kuzov.bmp", "windows.tga", "cab.bmp", "pult.bmp"};
constexpr const char* ScreenTextures[] = {
    "data\\ep1m\\msud1.bmp", "data\\ep1m\\msud3.bmp", "data\\ep1m\\msud4.bmp", "data\\ep1m\\msud5.bmp",
    "data\\ep1m\\msud6.bmp", "data\\ep1m\\msud7.bmp", "data\\ep1m\\msud1_1.bmp",
};

struct CockRow {
    int32_t Id;
    int16_t X, Y;
    double Scale;
    uint8_t View;
};

struct ControlRow {
    int32_t Id;
    int16_t Key;
    int8_t Start;
    int8_t Max;
};
// The keyed controls in the loader's order. Control 10 is the main switch's
// push button, held only while K is.
constexpr ControlRow ControlRows[] = {
    {CabLightSwitch, 220, 0, 2},   {SafetyDeviceSwitch, 'N', 0, 1}, {EptSwitch, 'V', 0, 1},
    {FanSwitch3, 'U', 0, 1},       {FanSwitch2, 'R', 0, 1},         {FanSwitch1, 'F', 0, 1},
    {CompressorSwitch, 'C', 0, 1}, {TractionSwitch, 'T', 0, 1},     {MsudPowerSwitch, 'Y', 0, 1},
    {PantographSwitch1, 'I', 0, 1}, {PantographSwitch2, 'O', 0, 1}, {MainSwitchButton, 'K', 0, 0},
    {MainSwitchHold, 'P', 0, 1},   {AutoRegulationSwitch, 'G', 1, 1},
};

struct WheelsetRow {
    uint8_t Bogie;
    int32_t BrakeCylinders;
};
constexpr WheelsetRow WheelsetRows[] = {{1, CylinderGroup1}, {1, CylinderGroup1}, {2, CylinderGroup1},
                                        {2, CylinderGroup2}, {3, CylinderGroup2}, {3, CylinderGroup2}};

struct BogieRow {
    int16_t X, Y;
};
constexpr BogieRow BogieRows[] = {{148, 347}, {950, 347}, {950, 347}};

constexpr int32_t BatteryCapacity = 5760000;
constexpr int32_t HandbrakePictureKey = 0xFF0000;
constexpr int DisplayWidth = 518, DisplayHeight = 389;
constexpr std::size_t MaxFolderLength = 60;

void SetCabConstants() {
    CabLampColour = 0xDDFFFF;
    CabLampX = 1.32f;
    CabLampY = 9.9f;
    CabLampZ = 2.92f;
    CabEyeHeightShift = 0.05;
    CabEyeLateral = 0.7;
    CabEyeForward = 9.2;
    CabEyeHeight = 3.55;
    WiperEndAngle = 37.0f;
    WiperAngle = 37.0;
    WiperDrawnAngle = 37.0;
    LocoBrakeForceFactor = 16.0f;
}

void RegisterCocksAndGauges() {
    RegisterCabSwitch(3, 1459, 382, 0, 0, 1, 0.14, 1);
    RearEndCockId = 3;
    RegisterCabSwitch(BrakeValveCock, 0, 0, 0, 0, 0, 1.0, 1);
    BrakeValveCockId = BrakeValveCock;
    // The front end cock starts open once in twenty loads.
    RegisterCabSwitch(2, 47, 382, static_cast<int8_t>(-Random(20)), 0, 1, 0.14, 1);
    FrontEndCockId = 2;
    // Gauges 5 and 6 carry no picture: the cab's needles read them.
    AddGauge(FloatSource([] { return LineVoltage(); }), 0, 0, 0, 0, 0.0f, 2.0f);
    AddGauge(FieldOf(Wheelsets, 1, &Wheelset::ArmatureCurrent), 0, 0, 0, 0, 0.0f, 2.0f);
}

void LoadModelsAndTextures() {
    const std::string folder = LocoFolder() + "\\";
    for (int slot = 1; slot <= static_cast<int>(std::size(ModelNames)); ++slot)
        AddLocoModel(slot == MsudModelSlot ? std::string(MsudModelFile)
                                           : folder + ModelNames[slot - 1] + ".vkx");
    for (const char* file : OwnTextures) AddLocoTexture(folder + file, -1);
    for (const char* file : ScreenTextures) AddLocoTexture(file, -1);
}

void RegisterRunningGear() {
    AddSection(2, 0, 0, BatteryCapacity, 0, 0);
    for (const BogieRow& row : BogieRows) AddBogie(row.X, row.Y, 2, 1, "", 1.0f);
    if (Bogie* first = RecordAt(Bogies, 1)) first->Direction = 0;
    for (const WheelsetRow& row : WheelsetRows)
        AddWheelset(0, 0, MotorEp1m, 0, 0, 0, row.BrakeCylinders, row.Bogie, "", 1.0);
    // The hand brake's start is drawn from a fresh seed: applied when
    // Random(3) gives 0.
    Randomize();
    AddHandbrake(static_cast<int8_t>(-Random(3)), 1, 159, 262, 1.0f, 1);
    Handbrake& handbrake = Handbrakes[static_cast<std::size_t>(HandbrakeCount)];
    handbrake.ReleasedPicture =
        static_cast<uint16_t>(LoadTextureAuto("data\\ep1m\\handbrake1_0.bmp", 0, HandbrakePictureKey));
    handbrake.AppliedPicture =
        static_cast<uint16_t>(LoadTextureAuto("data\\ep1m\\handbrake1_1.bmp", 0, HandbrakePictureKey));
}

void RegisterControls() {
    for (const ControlRow& row : ControlRows) {
        AddCabControl(row.Id, row.Start, row.Key, row.Max, 0, 0, 0, 1.0f);
        if (row.Id == MainSwitchButton) continue;
        if (CabControl* control = FindCabControl(row.Id)) control->ClickSound = 1;
    }
}

}  // namespace

std::string LocoFolder() {
    std::string folder = "data\\ep1m\\" + GetSetting("LocNum").ValueText;
    if (folder.size() > MaxFolderLength) folder.resize(MaxFolderLength);
    return folder;
}

void ResetState() {
    Ep1mController = 0.0f;
    Ep1mSpeedSetpoint = 0;
    Ep1mCurrentLimit = 0.0f;
    Ep1mDisplayTexture = 0;
    Ep1mReverser = 0;
    Ep1mCompressorRun = 0;
    Ep1mMainSwitch = 0;
    Ep1mMsudScreen = 0;
    Ep1mTractionPower = 0.0f;
}

}  // namespace ep1m

using namespace ep1m;

void ep1m_BuildSchematic() {}

void ep1m_FreeResources() {}

void ep1m_LoadResources() {
    ep1m_BuildSchematic();
    SetCabConstants();
    RegisterStandardReservoirs();
    RegisterCocksAndGauges();
    for (const SoundFile& sound : SoundFiles) LoadSoundSlot(sound.File, sound.Slot, sound.Looping);
    LoadModelsAndTextures();
    RegisterRunningGear();
    MachineRoomCabRect = {100, 199, 147, 245};
    MachineRoomWalkRect = {209, 200, 248, 313};
    AddCabView(0, 0, 0, 0, 0, "data\\ep1m\\machinnoe.bmp", "");
    RegisterControls();
    Ep1mDisplayTexture = qb::CreateTextureToRenderIn(DisplayWidth, DisplayHeight);
}

// The driver's brake valve cock, the rear end cock and the controls keep
// what the load gave them.
void ep1m_SetReadyState() {
    if (CabSwitch* frontEndCock = FindCabSwitch(FrontEndCockId)) frontEndCock->State = 0;
    for (int32_t i = 1; i <= HandbrakeCount; ++i) Handbrakes[static_cast<std::size_t>(i)].Applied = 0;
}
