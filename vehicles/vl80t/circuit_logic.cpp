// The VL80t's 10 Hz logic, run just before the circuit propagation: it plays
// what the schematic alone cannot move. From the marks the previous
// propagation left it works the main-switch latches and their block
// contacts, the section voltages, the servo tap changers with their cam
// contacts, the start ramps of the auxiliary machines with their motor and
// start-overload contacts, the headlight, the sounds, whistle, horn and
// sanding. While the receiver program is there it drives the main switches,
// machines and air itself.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "dynamics/traction_step.h"
#include "links/receiver.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/vl80t/logic.h"
#include "vehicles/vl80t/vl80t.h"

namespace vl80t {
namespace {

// One step of the servo, and of a starting machine's ramp.
constexpr double ServoStep = 0.2;
constexpr double RampStep = 0.2;
// Two machines of one section starting together draw more than this.
constexpr double StartOverloadAbove = 1.1;
constexpr double HornOrifice = 2.0;
constexpr float WhistleFullPressure = 5.0f;

// One section's apparatus, section 1's ids first.
struct SectionIds {
    int32_t MainSwitch, HoldCoil, OnCoil;
    int32_t OpenBlocks[3], ClosedBlocks[2];
    int32_t Supply;  // behind the main switch
    int32_t Up[2], Down[2], ServoMotor;
    int32_t MachineSupply, NoRampMachine, StartOverload;
    int32_t Sanding[2];
};
constexpr SectionIds Ids[2] = {
    {41, 4101, 4201, {44112, 44134, 44169}, {44125, 44178}, 101, {2061910, 206178}, {206156, 2061111}, 191411,
     1831, 141501, 113112, {24101, 24201}},
    {42, 4102, 4202, {44212, 44234, 44269}, {44225, 44278}, 102, {2062910, 206278}, {206256, 2062111}, 191412,
     1832, 141502, 113212, {24102, 24202}},
};

// The machines of a section in ramp order (compressor, fans 1 to 4): their
// three supply elements and their motor element.
struct MachineIds {
    int32_t Supply[3];
    int32_t Motor;
};
constexpr MachineIds Machines[2][MachineCount] = {
    {{{182061, 181061, 1831}, 141201},
     {{182071, 181091, 1831}, 143101},
     {{182081, 181101, 1831}, 143201},
     {{182131, 181131, 1831}, 143301},
     {{182141, 181141, 1831}, 143401}},
    {{{182062, 181062, 1832}, 141202},
     {{182072, 181092, 1832}, 143102},
     {{182082, 181102, 1832}, 143202},
     {{182132, 181132, 1832}, 143302},
     {{182142, 181142, 1832}, 143402}},
};
// The order in which the ramps move: the four fans, then the compressor.
constexpr int RampOrder[MachineCount] = {1, 2, 3, 4, 0};

// Cam contacts of the two tap changers, by what closes them.
struct CamGroup {
    int32_t Ids[2][4];  // section 1, section 2; 0 ends a row
};
enum Cam { NearWhole, Between, AtZero, Inside, Below5, BelowTop, AboveZero, OneOrJump, Even4, Mod3Minus1, Mod3, Mod3Plus1 };
constexpr CamGroup Cams[] = {
    {{{4161112, 4162112, 4162134}, {4161212, 4162212, 4162234}}},
    {{{4178112, 4178134}, {4178212, 4178234}}},
    {{{4170112, 4170134, 4170156, 4170178}, {4170212, 4170234, 4170256, 4170278}}},
    {{{4171321}, {4171322}}},
    {{{417031}, {417032}}},
    {{{4170321}, {4170322}}},
    {{{4171331}, {4171332}}},
    {{{4177112, 4177134}, {4177212, 4177234}}},
    {{{4170191}, {4170291}}},
    {{{4174112, 4172112, 4172134}, {4174212, 4172212, 4172234}}},
    {{{4171112, 4171134}, {4171212, 4171234}}},
    {{{4173112, 4173134}, {4173212, 4173234}}},
};

double Fraction(double v) { return v - std::trunc(v); }

bool CamClosed(Cam cam, double t) {
    const double f = Fraction(t);
    const auto r = static_cast<int32_t>(std::nearbyint(t));
    switch (cam) {
        case NearWhole: return f < 0.33 || f > 0.66;
        case Between: return f >= 0.3 && f <= 0.8;
        case AtZero: return r == 0;
        case Inside: return t > 0.0 && t < TapTop;
        case Below5: return t >= 0.0 && t < 5.0;
        case BelowTop: return t >= 0.0 && t < TapTop;
        case AboveZero: return t > 0.0 && t <= TapTop;
        case OneOrJump: return r == 1 || (t >= 19.0 && t <= 22.0);
        case Even4:
            for (int32_t p : {0, 2, 6, 10, 14, 18, 26, 30, 34, 38})
                if (r == p) return true;
            return false;
        // Truncating remainders: at r = 0 the first gives -1, never 0.
        case Mod3Minus1: return (r - 1) % 3 == 0;
        case Mod3: return r % 3 == 0;
        case Mod3Plus1: return (r + 1) % 3 == 0;
    }
    return false;
}

void SetCams(int s, double t) {
    for (std::size_t g = 0; g < std::size(Cams); ++g) {
        const bool closed = CamClosed(static_cast<Cam>(g), t);
        for (int32_t id : Cams[g].Ids[s])
            if (id != 0) SetClosed(id, closed);
    }
}

void StepMainSwitch(const SectionIds& ids) {
    if (!Energised(ids.HoldCoil)) {
        if (IsClosed(ids.MainSwitch)) PlaySoundOnce(SoundMainSwitchOff, 1.0f);
        SetClosed(ids.MainSwitch, false);
    }
    if (Energised(ids.OnCoil)) {
        if (!IsClosed(ids.MainSwitch)) PlaySoundOnce(SoundMainSwitchOn, 1.0f);
        SetClosed(ids.MainSwitch, true);
    }
}

void SetBlockContacts(const SectionIds& ids) {
    const bool on = IsClosed(ids.MainSwitch);
    for (int32_t id : ids.OpenBlocks) SetClosed(id, !on);
    for (int32_t id : ids.ClosedBlocks) SetClosed(id, on);
}

// Both "up" (or "down") contacts supplied and the servo motor running moves
// the tap a fifth of a position; the sum is made in double and stored as
// single, so five steps make a whole position exactly.
void StepServo(const SectionIds& ids, LocoSection& section) {
    const bool running = Energised(ids.ServoMotor);
    double tap = section.TapPosition;
    if (running && Powered(ids.Up[0]) && Powered(ids.Up[1])) tap = static_cast<float>(tap + ServoStep);
    if (running && Powered(ids.Down[0]) && Powered(ids.Down[1])) tap = static_cast<float>(tap - ServoStep);
    section.TapPosition = static_cast<float>(std::clamp(tap, 0.0, static_cast<double>(TapTop)));
}

void StepRamps(int s) {
    for (int m : RampOrder) {
        const MachineIds& machine = Machines[s][m];
        const int c = SupplyOf(machine.Supply[0]) * SupplyOf(machine.Supply[1]) * SupplyOf(machine.Supply[2]);
        float& ramp = Vl80tMachineStart[s][m];
        if (c > ramp) {
            if (ramp == 0.0f) PlaySoundOnce(SoundMachineStart, 1.0f);
            ramp = static_cast<float>(ramp + RampStep);
        } else if (c == 0) {
            ramp = 0.0f;
        }
    }
    double starting = 0.0;
    for (int m = 0; m < MachineCount; ++m) {
        const MachineIds& machine = Machines[s][m];
        const float ramp = Vl80tMachineStart[s][m];
        // The motor conducts from the third step of its start.
        SetClosed(machine.Motor, std::nearbyint(ramp) == 1.0f);
        starting += Fraction(ramp) * SupplyOf(machine.Supply[0]);
    }
    SetClosed(Ids[s].NoRampMachine, Powered(Ids[s].MachineSupply));
    SetClosed(Ids[s].StartOverload, starting <= StartOverloadAbove);
}

double StartingSum(int s) {
    double sum = 0.0;
    for (float ramp : Vl80tMachineStart[s]) sum += Fraction(ramp);
    return sum;
}

void SetHeadlight() {
    const LocoSection* first = Section(1);
    const double u = first ? first->BatteryVoltage : 0.0;
    const double k = u / (56.0 + 15.0 * StartingSum(0));
    if (!Energised(30001))
        HeadlightLevel = 0.0;
    else if (Powered(151521))
        HeadlightLevel = k * k * (0.85 + console::x / 100.0);
    else
        HeadlightLevel = k * k * 0.25;
}

void SetSounds() {
    const double motors = WheelsetOf(1).ArmatureCurrent + WheelsetOf(2).ArmatureCurrent + WheelsetOf(3).ArmatureCurrent;
    SetSoundOnOff(1, SoundMotors, motors / 5000.0);
    double fans1 = 0.0, fans2 = 0.0;
    for (int m = 1; m < MachineCount; ++m) {
        fans1 += Vl80tMachineStart[0][m];
        fans2 += Vl80tMachineStart[1][m];
    }
    const double fans = 0.18 * fans1 + 0.07 * fans2;
    SetSoundOnOff(fans > 0.0 ? 1 : 0, SoundFans, 0.6 * fans);
    const double splitters = 0.2 * ReturnOf(231801) + 0.1 * ReturnOf(231802);
    SetSoundOnOff(splitters > 0.0 ? 1 : 0, SoundPhaseSplitters, splitters);
    const double compressors = (Powered(141201) ? 0.3 : 0.0) + (Powered(141202) ? 0.1 : 0.0);
    SetSoundOnOff(compressors > 0.0 ? 1 : 0, SoundCompressors, compressors);
}

// The whistle and the horn blow from the main reservoir; their loudness
// falls with its pressure below 5 atm.
void BlowAir(int32_t valve, uint8_t& on, int slot, double gain) {
    if (ReceiverPresent == 0) {
        if (Energised(valve)) {
            Vent(MainReservoir, HornOrifice);
            on = 1;
        } else {
            on = 0;
        }
    }
    SetSoundOnOff(on, slot, gain);
}

}  // namespace
}  // namespace vl80t

using namespace vl80t;

float vl80t_TapToNotch(float x) {
    float notch = 0.0f;
    if (x > 0.0f && x < 18.0f)
        notch = x - 1.0f;
    else if (x >= 18.0f && x <= 22.0f)
        notch = 17.0f;  // the transformer changes its winding over these taps
    else if (x > 22.0f && x <= TapTop)
        notch = x - 5.0f;
    return notch < 0.0f ? 0.0f : notch;
}

void vl80t_StepCircuitLogic() {
    if (Professional == 0) vl80t_UpdateHintLine();
    if (ReceiverPresent == 0) {
        StepMainSwitch(Ids[0]);
        StepMainSwitch(Ids[1]);
    }
    SetBlockContacts(Ids[0]);
    SetBlockContacts(Ids[1]);

    LocoSection* sections[2] = {Section(1), Section(2)};
    for (int s = 0; s < 2; ++s)
        if (sections[s])
            sections[s]->LineVoltage =
                static_cast<float>(CatenaryVoltage * CatenaryVoltageFactor * SupplyOf(Ids[s].Supply));
    Vl80tLineVoltmeter = static_cast<float>(ReturnOf(9701) * PantographVoltage);

    for (int s = 0; s < 2; ++s)
        if (sections[s]) StepServo(Ids[s], *sections[s]);
    for (int s = 0; s < 2; ++s)
        if (sections[s]) SetCams(s, sections[s]->TapPosition);

    if (ReceiverPresent == 0) {
        StepRamps(0);
        StepRamps(1);
    }
    SetHeadlight();
    SetSounds();

    const float mainPressure = PressureOf(MainReservoir);
    const double gain = mainPressure > WhistleFullPressure ? 1.0 : mainPressure / WhistleFullPressure;
    BlowAir(24301, WhistleOn, SoundWhistle, gain);
    BlowAir(24401, HornOn, SoundHorn, gain);
    SetSoundOnOff(ReturnOf(191411), SoundServo, 1.0);

    if (ReceiverReplyKind != "d9")
        for (int s = 0; s < 2; ++s)
            if (sections[s])
                sections[s]->Sanding = Energised(Ids[s].Sanding[0]) || Energised(Ids[s].Sanding[1]) ? 1 : 0;
}
