// The ED9m's profile and roles: what it does otherwise than the ED4m, as
// data for the multiple units' procedures.
#include <limits>

#include "dynamics/motor_models.h"
#include "dynamics/traction_step.h"
#include "vehicles/ed9m/ed9m.h"
#include "vehicles/emu/dials_table.h"

namespace ed9m {
namespace {

// Position 1 ramps to 1.0; position 2 up to 23 while wheelset 1's effort is
// below 17, which at standstill stops it at 1.8.
constexpr float RampCeiling[] = {0.0f, 1.0f, 23.0f};

// The effort curve (75 L + 250) / (v + 8.5 - 2.25 L) - 15 has its pole
// where the denominator is 0. Within a kilometre an hour above it the curve
// gives hundreds a wheelset at level 23, and millions at its foot; past it,
// none.
constexpr float PoleMarginKmh = 1.0f;
bool NearThePole(float level, float speedKmh) { return speedKmh + 8.5f - 2.25f * level < PoleMarginKmh; }

// Every sound from the ED4m's folder; there is no switch click.
constexpr emu::SoundFile Sounds[] = {
    {7, "Data\\sound\\ed4m\\ezda.wav", true},        // running, played by the common speed sounds
    {10, "Data\\sound\\ed4m\\perestuk.wav", false},  // rail joints
    {13, "Data\\sound\\brake_scr.wav", true},        // brake squeal
    {SoundWhistle, "Data\\sound\\ed4m\\svistok.wav", true},
    {SoundMotors, "Data\\sound\\ed4m\\ted.wav", true},
    {SoundHorn, "Data\\sound\\ed4m\\tifon.wav", true},
    {SoundCompressor, "Data\\sound\\ed4m\\compr.wav", true},
    {SoundDoors, "Data\\sound\\ed4m\\doors.wav", false},
};

// LocoModels 1 to 14, the ED4m's first fourteen.
constexpr const char* Models[] = {
    "golova.vkx",       // 1 head car body
    "cab.vkx",          // 2 cab shell
    "pult.vkx",         // 3 desk
    "manometers.vkx",   // 4 gauge block
    "strelka_man.vkx",  // 5 pressure needle
    "reversivka.vkx",   // 6 reverser handle
    "kontroller.vkx",   // 7 controller handle
    "strelka_amp.vkx",  // 8 voltmeter needle
    "pric.vkx",         // 9 trailer car
    "motor.vkx",        // 10 motor car
    "hvost.vkx",        // 11 tail car
    "lights.vkx",       // 12 headlight beam
    "night_prib.vkx",   // 13 instrument lighting
    "raspisanie.vkx",   // 14 timetable holder
};
constexpr const char* Textures[] = {"golova.tga", "cab.tga", "pult.bmp", "kuzov_vag.tga"};

// The safety devices only, without a click; the headlight has no control.
constexpr emu::Control Controls[] = {
    {SafetyDeviceSwitch, 0x4E, 1},  // N
};

const emu::Profile Ed9m = {
    .Name = "ED9m",
    .Folder = "data\\ed9m\\",
    .Unit = {Ed9mControllerPosition, Ed9mMainBreakerOn, Ed9mPantographRaised, Ed9mCompressorCommand,
             Ed9mPanelLightOn, Ed9mPantographVoltage},
    .LocNum = nullptr,
    .Takes = emu::Line::AlternatingCurrent,
    // The switches alone enable traction, with or without a voltage.
    .EnableNeedsVoltage = false,
    // The auxiliary machines need the full 25 kV line; no upper limit.
    .CompressorFromKv = 19.0,
    .CompressorBelowKv = std::numeric_limits<double>::infinity(),
    .GovernorAboveKv = 10.0,
    .Effort = CalcTractiveEffortEd9m,
    .NearThePole = NearThePole,
    .RampCeiling = RampCeiling,
    .HintSupplyKv = 25,
    .MotorType = MotorEd9m,
    .Sounds = Sounds,
    .Models = Models,
    .Textures = Textures,
    .Controls = Controls,
    .Clicks = false,
    .HeadlightSwitchFitted = false,
    .Layout = Layout,
};

}  // namespace

// The ED4m's second desk with the timetable holder, a voltmeter for 25 kV,
// vigilance button 2 on the face of a block left of the handles, turned to
// the driver, and neither switches, buttons, the vigilance lamp nor the
// windows. tools/ed9m_models.py builds it.
const emu::CabLayout& Layout() {
    static const emu::CabLayout layout = [] {
        emu::CabLayout l = emu::LayoutB;
        l.Dials = emu::SecondDesk25kVDials;
        l.RbButton2 = {0.05f, 10.22f, 2.66f};
        l.RbButton2Heading = 115.0f;
        l.RbButton2Tilt = -90.0f;
        l.TimetableHolder = true;
        l.DeskSwitches = false;
        l.VigilanceLamp = false;
        l.Windows = false;
        l.PanelLightAlpha = 100;
        return l;
    }();
    return layout;
}

const emu::Profile& Profile() { return Ed9m; }

void ResetState() {
    Ed9mControllerPosition = 0;
    Ed9mMainBreakerOn = 0;
    Ed9mPantographRaised = 0;
    Ed9mCompressorCommand = 0;
    Ed9mPanelLightOn = 0;
    Ed9mPantographVoltage = 0.0;
}

}  // namespace ed9m

void ed9m_LoadResources() { emu::LoadResources(ed9m::Profile()); }
void ed9m_RegisterPneumatics() { emu::RegisterPneumatics(); }
// Every resource of the ED9m lives in the shared tables the shell frees.
void ed9m_FreeResources() {}
void ed9m_HandleInput() { emu::HandleInput(ed9m::Profile()); }
void ed9m_StepCircuitLogic() { emu::StepCircuitLogic(ed9m::Profile()); }
void ed9m_StepPneumatics() { emu::StepPneumatics(ed9m::Profile()); }
void ed9m_StepFast() { emu::StepFast(ed9m::Profile()); }
void ed9m_StepSlow() { emu::StepSlow(); }
void ed9m_BuildHints() { emu::BuildHints(ed9m::Profile()); }
void ed9m_DrawCab() { emu::DrawCab(ed9m::Profile()); }
void ed9m_DrawExterior() { emu::DrawExterior(ed9m::Profile()); }
// The ED9m has no 2D panel of its own.
void ed9m_DrawOverlay() {}
void ed9m_DrawModelAt(int32_t model, int32_t texture, float x, float y, float z, float angleX, float angleY,
                      float angleZ, float scale, int32_t frame, int32_t alpha, uint32_t colour) {
    emu::DrawModelAt(model, texture, x, y, z, angleX, angleY, angleZ, scale, frame, alpha, colour);
}
