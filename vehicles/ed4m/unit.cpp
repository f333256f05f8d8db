// The ED4m's profile and roles: what it does otherwise than the ED9m, as
// data for the multiple units' procedures.
#include "dynamics/motor_models.h"
#include "dynamics/traction_step.h"
#include "vehicles/ed4m/ed4m.h"

namespace ed4m {
namespace {

// The ramp adds 0.2 while the level is below the position's ceiling; from
// position 2 on only while wheelset 1's effort is below 17, which at low
// speed holds every position at 7.8.
constexpr float RampCeiling[] = {0.0f, 0.8f, 8.8f, 10.8f, 15.8f, 17.8f};

constexpr emu::SoundFile Sounds[] = {
    {7, "Data\\sound\\ed4m\\ezda.wav", true},        // running, played by the common speed sounds
    {10, "Data\\sound\\ed4m\\perestuk.wav", false},  // rail joints
    {13, "Data\\sound\\brake_scr.wav", true},        // brake squeal
    {SoundWhistle, "Data\\sound\\ed4m\\svistok.wav", true},
    {SoundMotors, "Data\\sound\\ed4m\\ted.wav", true},
    {SoundHorn, "Data\\sound\\ed4m\\tifon.wav", true},
    {SoundCompressor, "Data\\sound\\ed4m\\compr.wav", true},
    {SoundDoors, "Data\\sound\\ed4m\\doors.wav", false},
    {SoundSwitchClick, "Data\\sound\\ed4m\\tumbler.wav", false},
};

// LocoModels 1 to 32 in this order; the cab drawing and the consist address
// them by slot.
constexpr const char* Models[] = {
    "golova.vkx",        // 1 head car body
    "cab.vkx",           // 2 cab shell
    "pult.vkx",          // 3 desk
    "manometers.vkx",    // 4 the second layout's gauge block
    "strelka_man.vkx",   // 5 pressure needle
    "reversivka.vkx",    // 6 reverser handle
    "kontroller.vkx",    // 7 controller handle
    "strelka_amp.vkx",   // 8 voltmeter needle
    "pric.vkx",          // 9 trailer car
    "motor.vkx",         // 10 motor car
    "hvost.vkx",         // 11 tail car
    "lights.vkx",        // 12 headlight beam
    "night_prib.vkx",    // 13 instrument lighting
    "raspisanie.vkx",    // 14 loaded, not drawn
    "lamp_bdit.vkx",     // 15 vigilance lamp
    "lamp_ept_k.vkx",    // 16 EPT on
    "lamp_ept_o.vkx",    // 17 EPT lap
    "lamp_ept_t.vkx",    // 18 EPT brake
    "lamp_sot.vkx",      // 19 head brake cylinder
    "lamp_sot_h.vkx",    // 20 tail brake cylinder
    "lamp_rn.vkx",       // 21 no line voltage
    "lamp_bv.vkx",       // 22 breaker open
    "lamp_lk_t.vkx",     // 23 traction not ready
    "lamp_rb.vkx",       // 24 loaded, not drawn
    "lamp_preob.vkx",    // 25 loaded, not drawn
    "lamp_vspom.vkx",    // 26 loaded, not drawn
    "lamp_dveri.vkx",    // 27 doors closed
    "tumb_proj.vkx",     // 28 headlight switch
    "tumb_dver.vkx",     // 29 door switch
    "knopka_svist.vkx",  // 30 whistle and horn buttons
    "ls_kronstein.vkx",  // 31 KLUB bracket
    "okna.vkx",          // 32 windows
};
constexpr const char* Textures[] = {"golova.tga", "cab.tga", "pult.bmp", "kuzov_vag.tga"};

constexpr emu::Control Controls[] = {
    {SafetyDeviceSwitch, 0x4E, 1},  // N
    {HeadlightSwitch, 0x48, 2},     // H
};

const emu::CabLayout& CurrentLayout() { return SecondLayout() ? emu::LayoutB : emu::LayoutA; }

const emu::Profile Ed4m = {
    .Name = "ED4m",
    .Folder = "data\\ed4m\\",
    .Unit = {Ed4mControllerPosition, Ed4mMainBreakerOn, Ed4mPantographRaised, Ed4mCompressorCommand,
             Ed4mPanelLightOn, Ed4mPantographVoltage},
    .LocNum = &Ed4mLocNum,
    .Takes = emu::Line::DirectCurrent,
    .EnableNeedsVoltage = true,
    // The compressor's motor takes the line's direct current.
    .CompressorFromKv = 1.0,
    .CompressorBelowKv = 10.0,
    .GovernorAboveKv = 0.0,
    .Effort = CalcTractiveEffortEd4m,
    .NearThePole = nullptr,
    .RampCeiling = RampCeiling,
    .HintSupplyKv = 3,
    .MotorType = MotorEd4m,
    .Sounds = Sounds,
    .Models = Models,
    .Textures = Textures,
    .Controls = Controls,
    .Clicks = true,
    .HeadlightSwitchFitted = true,
    .Layout = CurrentLayout,
};

}  // namespace

const emu::Profile& Profile() { return Ed4m; }

void ResetState() {
    Ed4mControllerPosition = 0;
    Ed4mMainBreakerOn = 0;
    Ed4mPantographRaised = 0;
    Ed4mCompressorCommand = 0;
    Ed4mPanelLightOn = 0;
    Ed4mLocNum = 0;
    Ed4mPantographVoltage = 0.0;
}

}  // namespace ed4m

void ed4m_LoadResources() { emu::LoadResources(ed4m::Profile()); }
void ed4m_RegisterPneumatics() { emu::RegisterPneumatics(); }
// Every resource of the ED4m lives in the shared tables the shell frees.
void ed4m_FreeResources() {}
void ed4m_HandleInput() { emu::HandleInput(ed4m::Profile()); }
void ed4m_StepCircuitLogic() { emu::StepCircuitLogic(ed4m::Profile()); }
void ed4m_StepPneumatics() { emu::StepPneumatics(ed4m::Profile()); }
void ed4m_StepFast() { emu::StepFast(ed4m::Profile()); }
void ed4m_StepSlow() { emu::StepSlow(); }
void ed4m_BuildHints() { emu::BuildHints(ed4m::Profile()); }
void ed4m_DrawCab() { emu::DrawCab(ed4m::Profile()); }
void ed4m_DrawExterior() { emu::DrawExterior(ed4m::Profile()); }
// The ED4m has no 2D panel of its own.
void ed4m_DrawOverlay() {}
void ed4m_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                      float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour) {
    emu::DrawModelAt(model, texture, x, y, z, angleX, angleY, angleZ, scale, frame, alpha, colour);
}
