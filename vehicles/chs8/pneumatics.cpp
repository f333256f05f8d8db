// The ChS8's air, every 10 Hz step after the circuit step: the brake valves
// and the train's brakes through the common layer, then each section's own
// network: the brake supply reservoirs, the regulators and double check
// valves that carry the distributor's cylinder pressure to the four bogies,
// auxiliary, main-breaker and control air, the compressor governor, the
// reverser and brake-switch drums, the auxiliary-air pressure switches,
// release valves, drain cocks, leaks and the main reservoir's safety valve.
#include <algorithm>
#include <cmath>

#include "dynamics/brake_valves.h"
#include "dynamics/train_brakes.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/logic.h"

namespace chs8 {
namespace {

constexpr int32_t LocoBrakeLine = 950;
constexpr int32_t EqualisingReservoir = 9091;

// Above this speed (km/h, excluded) the first regulator raises the
// cylinder pressure while the high-speed signal is charged.
constexpr double HighSpeedBraking = 80.0;
constexpr float HighSpeedFactor = 1.75f;

// What each section's network is built from, section 1 in the first column.
struct SectionAir {
    int32_t Section;
    int32_t PipeToSupply, MainToSupply, BrakeSupply;
    int32_t CylinderCopy, CylinderSignal, HighSpeedSignal;
    int32_t FirstRegulatorGate, Pilot;
    int32_t CheckValveA, CheckValveB, DirectCylinders, SecondSetPressure;
    int32_t SecondRegulatorOn, SecondRegulatorGate, RegulatedCylinders;
    int32_t AuxFeed, AuxReservoir, BreakerFeed, BreakerAir;
    int32_t AuxSwitchCopyCock, AuxSwitchCopy;
    int32_t ControlAirCock, ControlAir;
    int32_t PipeCopy, PipeSwitch, PipeSwitchOpposite;
    int32_t AuxSwitch;
    int32_t ReleaseValve;
    int32_t CylinderSwitchCock, CylinderSwitchCopy;
};
constexpr SectionAir Sections[] = {
    {1,     10021, 9991,  90412, 9381,  3481,  36101, 9961,  9501, 9931,   9951, 91212,
     9503,  9971,  9962,  91234, 10221, 9161,  10231, 9061,  10131, 8081, 9911, 9031,
     3771,  377112, 377134, 808112, 36501, 10191, 3641},
    {2,     10022, 9992,  90434, 9382,  3482,  36102, 9964,  9502, 9932,   9952, 91278,
     9504,  9972,  9963,  91256, 10222, 9164,  10232, 9062,  10132, 8082, 9912, 9032,
     3772,  377212, 377234, 808212, 36502, 10192, 3642},
};

void FeedBrakeSupply(const SectionAir& air, Reservoir& pipe) {
    Reservoir* supply = FindReservoir(air.BrakeSupply);
    if (!supply) return;
    if (IsOpen(air.PipeToSupply) && pipe.Pressure > supply->Pressure) FlowBetweenReservoirs(pipe, *supply, 10.0);
    if (IsOpen(air.MainToSupply) && PressureOf(MainReservoir) > supply->Pressure) Flow(MainReservoir, air.BrakeSupply, 10.0);
}

void Regulate(int32_t gate, int32_t supply, int32_t target, double setPressure) {
    Reservoir* from = FindReservoir(supply);
    Reservoir* to = FindReservoir(target);
    if (from && to) RegulateReservoir(gate, *from, *to, setPressure, 10.0f);
}

void FirstRegulator(const SectionAir& air) {
    double set = PressureOf(air.CylinderSignal);
    if (PressureOf(air.HighSpeedSignal) > 1.0f && TrainSpeedAbsKmh > HighSpeedBraking) set *= HighSpeedFactor;
    Regulate(air.FirstRegulatorGate, air.BrakeSupply, air.Pilot, set);
}

// The double check valve passes the higher of the locomotive brake line
// and the pilot pressure to the bogie fed directly; it never lowers it.
void DoubleCheckValve(const SectionAir& air) {
    bool a = IsOpen(air.CheckValveA);
    bool b = IsOpen(air.CheckValveB);
    float line = PressureOf(LocoBrakeLine);
    float pilot = PressureOf(air.Pilot);
    float cylinders = PressureOf(air.DirectCylinders);
    if (!a && b) {
        if (pilot >= cylinders) SetPressure(air.DirectCylinders, pilot);
    } else if (a && b) {
        SetPressure(air.DirectCylinders, std::max(line, pilot));
    } else if (a && !b) {
        if (line >= cylinders) SetPressure(air.DirectCylinders, line);
    }
    float set = PressureOf(air.SecondSetPressure);
    if (a)
        SetPressure(air.SecondSetPressure, std::max(line, pilot));
    else if (pilot > set)
        SetPressure(air.SecondSetPressure, pilot);
}

void AuxiliaryAir(const SectionAir& air) {
    if (IsOpen(air.AuxFeed) && PressureOf(MainReservoir) > PressureOf(air.AuxReservoir))
        Flow(MainReservoir, air.AuxReservoir, 15.0);
    if (IsOpen(air.BreakerFeed)) Flow(air.AuxReservoir, air.BreakerAir, 15.0);
}

void ControlAir(const SectionAir& air) {
    if (IsOpen(air.ControlAirCock) && PressureOf(MainReservoir) > PressureOf(air.ControlAir) &&
        PressureOf(air.ControlAir) < 5.0f)
        Flow(MainReservoir, air.ControlAir, 15.0);
}

// A two-point pressure switch: its contact closes below the lower pressure
// and opens above the upper one, and keeps its state between them.
void TwoPoint(int32_t contact, float pressure, float closeBelow, float openAbove) {
    bool closed = IsClosed(contact);
    if (pressure < closeBelow && !closed) SetClosed(contact, true);
    if (pressure > openAbove && closed) SetClosed(contact, false);
}

// A drum follows the higher of its two cylinders and stays put while they
// are equal.
void Follow(float first, float second, int8_t& value, int8_t whenFirstHigher, int8_t whenSecondHigher) {
    if (first > second)
        value = whenFirstHigher;
    else if (first < second)
        value = whenSecondHigher;
}

void SetDrums() {
    struct Row {
        int32_t Bogie;
        int32_t ForwardCylinder, BackwardCylinder;
        int32_t TractionCylinder, BrakeCylinder;
    };
    constexpr Row rows[] = {{1, 31211, 31221, 71211, 71221},
                            {2, 131221, 131211, 171211, 171221},
                            {3, 31212, 31222, 71212, 71222},
                            {4, 131222, 131212, 171212, 171222}};
    for (const Row& row : rows)
        if (Bogie* bogie = RecordAt(Bogies, row.Bogie))
            Follow(PressureOf(row.ForwardCylinder), PressureOf(row.BackwardCylinder), bogie->Direction, 1, -1);
    for (const Row& row : rows)
        if (Bogie* bogie = RecordAt(Bogies, row.Bogie)) {
            auto mode = static_cast<int8_t>(bogie->ElectricBrake);
            Follow(PressureOf(row.TractionCylinder), PressureOf(row.BrakeCylinder), mode, 0, 1);
            bogie->ElectricBrake = static_cast<uint8_t>(mode);
        }
}

// An air valve is open while its state is not 0; its id is its element's.
bool ValveOpen(int32_t valve) {
    for (int32_t k = 1; k <= AirValveCount; ++k) {
        const AirValve& record = AirValves[static_cast<std::size_t>(k)];
        if (record.ElementId == valve || record.ElementId == -valve) return record.State != 0;
    }
    return false;
}

void DrainCocks(LocoSection& first, LocoSection& second) {
    struct Drain {
        int32_t Cock, Reservoir;
        double Orifice;
    };
    constexpr Drain drains[] = {{10038, 9061, 10},   {100319, 9062, 10}, {9993, 9061, 5},    {9994, 9062, 5},
                                {10036, 902, 20},    {100317, 902, 20},  {10032, 90412, 10}, {100314, 90434, 10},
                                {10033, 90412, 10},  {100313, 90434, 10}, {100310, 9031, 10}, {100321, 9032, 10}};
    for (const Drain& drain : drains)
        if (IsOpen(drain.Cock)) Vent(drain.Reservoir, drain.Orifice);
    // The working chambers are the distributors' own reservoirs, the second
    // of each section's unit: the ones the distributor weighs against the pipe.
    if (IsOpen(10039)) ReservoirVent(first.Brakes.AuxReservoir, 10.0);
    if (IsOpen(100320)) ReservoirVent(second.Brakes.AuxReservoir, 10.0);
}

}  // namespace
}  // namespace chs8

using namespace chs8;

void chs8_StepPneumatics() {
    LocoSection* first = Section(1);
    LocoSection* second = Section(2);
    Reservoir* main = FindReservoir(MainReservoir);
    if (!first || !second || !main) return;

    if (Reservoir* line = FindReservoir(LocoBrakeLine))
        StepLocoBrakeValve(LocoValveModel254, StateOf(9921), StateOf(9922), LocoBrakeHandle, *main, *line);
    if (Reservoir* equalising = FindReservoir(EqualisingReservoir))
        StepDriverBrakeValve(static_cast<uint8_t>(BrakeValvePosition), static_cast<uint8_t>(StateOf(9841)),
                             static_cast<uint8_t>(StateOf(9881)), EptCommand, first->Brakes.BrakePipe, *main,
                             *equalising);
    second->Brakes.BrakePipe.Pressure = first->Brakes.BrakePipe.Pressure;
    StepTrainBrakes(static_cast<uint8_t>(StateOf(RearEndCockId)));

    LocoSection* sections[] = {first, second};
    for (const SectionAir& air : Sections) {
        LocoSection& section = *sections[air.Section - 1];
        SetPressure(air.PipeCopy, section.Brakes.BrakePipe.Pressure);
        SetClosed(air.PipeSwitchOpposite, !IsClosed(air.PipeSwitch));
    }
    for (const SectionAir& air : Sections) FeedBrakeSupply(air, sections[air.Section - 1]->Brakes.BrakePipe);
    for (const SectionAir& air : Sections)
        SetPressure(air.CylinderCopy, sections[air.Section - 1]->Brakes.BrakeCylinder.Pressure);
    for (const SectionAir& air : Sections) FirstRegulator(air);
    for (const SectionAir& air : Sections) DoubleCheckValve(air);
    for (const SectionAir& air : Sections)
        if (IsOpen(air.SecondRegulatorOn))
            Regulate(air.SecondRegulatorGate, air.BrakeSupply, air.RegulatedCylinders, PressureOf(air.SecondSetPressure));
    for (const SectionAir& air : Sections) AuxiliaryAir(air);
    for (const SectionAir& air : Sections)
        if (IsOpen(air.AuxSwitchCopyCock)) SetPressure(air.AuxSwitchCopy, PressureOf(air.AuxReservoir));
    for (const SectionAir& air : Sections) ControlAir(air);
    if (IsOpen(1005)) TwoPoint(43012, main->Pressure, 7.5f, 9.0f);
    SetDrums();
    for (const SectionAir& air : Sections) TwoPoint(air.AuxSwitch, PressureOf(air.AuxSwitchCopy), 8.0f, 8.5f);
    for (const SectionAir& air : Sections)
        if (ValveOpen(air.ReleaseValve)) ReservoirVent(sections[air.Section - 1]->Brakes.BrakeCylinder, 4.0);
    for (const SectionAir& air : Sections)
        if (IsOpen(air.CylinderSwitchCock)) SetPressure(air.CylinderSwitchCopy, PressureOf(air.CylinderCopy));
    DrainCocks(*first, *second);
    Vent(9061, 0.25);
    Vent(9062, 0.25);
    Vent(MainReservoir, 0.5);
    if (main->Pressure > 10.0f) {
        PlaySoundOnce(SoundSafetyValve, 1.0f);
        Vent(MainReservoir, 7.0);
    }
}
