// The ChS4's once-a-second logic, right after the element heating: the
// energy meter, the fans' air-flow relays, the heating and cooling rates,
// the auxiliary compressor, the random events of the locomotive, the earth
// relays' latches, the EPT fault, the battery charging, the sanding valves
// by the direction of travel and the sag of the catenary.
#include "platform/random.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4/logic.h"

namespace chs4 {
namespace {

// A fan's element and its air-flow relay: while the fan runs the first
// contact is open and the second closed.
struct Fan {
    int32_t Element;
    int32_t StoppedContact, RunningContact;
    float EnergyPerSecond;  // kWh
};
constexpr Fan Fans[] = {
    {2390, 42612, 42613, 0.000417f},  // traction motors, bogie 1
    {2400, 42712, 42713, 0.000283f},  // smoothing reactors, bogie 1
    {2440, 43712, 43713, 0.000417f},  // traction motors, bogie 2
    {2450, 43812, 43813, 0.000283f},  // smoothing reactors, bogie 2
    {2410, 42812, 42813, 0.000075f},  // rectifier 1, fan 1
    {2420, 42912, 42913, 0.000075f},  // rectifier 1, fan 2
    {2460, 44012, 44013, 0.000075f},  // rectifier 2, fan 1
    {2470, 43912, 43913, 0.000075f},  // rectifier 2, fan 2
};

// The smoothing reactor of each motor, and the motors' heat divisors: the
// motors further back are cooled less well.
constexpr int32_t Reactors[6] = {8012, 8034, 8056, 8156, 8134, 81120};
constexpr float HeatDivisors[6] = {1150, 1140, 1130, 1120, 1110, 1100};

constexpr int32_t Transformer = 15;
constexpr int32_t Rectifier1 = 20, Rectifier2 = 22;
constexpr int32_t AuxCompressor = 8120;
constexpr int32_t PantographAir = 9171;

// A traction motor's insulation gives way at this bogie voltage, V.
constexpr float EarthFaultVoltage = 700.0f;
// Trouble "ept_down": the EPT converter has failed.
constexpr int EptTrouble = 29;

void SetRate(int32_t element, float HeatedElement::*rate, float value) {
    if (HeatedElement* heated = FindHeatedElement(element)) heated->*rate = value;
}

void MeterEnergy(LocoSection& section) {
    float bogie1 = ArmatureCurrentOf(1) + ArmatureCurrentOf(2) + ArmatureCurrentOf(3);
    float bogie2 = ArmatureCurrentOf(4) + ArmatureCurrentOf(5) + ArmatureCurrentOf(6);
    section.EnergyLastStep = (bogie1 * BogieOf(1).SupplyVoltage + bogie2 * BogieOf(2).SupplyVoltage) / 3600000.0f;
    section.EnergyTotal += section.EnergyLastStep;
}

void RunFans(LocoSection& section) {
    for (const Fan& fan : Fans) {
        bool running = SupplyOf(fan.Element) == 1 && section.LineVoltage > MachinesRunVoltage;
        SetClosed(fan.StoppedContact, !running);
        SetClosed(fan.RunningContact, running);
        if (running) section.EnergyTotal += fan.EnergyPerSecond;
    }
}

// Once in 2000 seconds on average at speed, the grid of the high-voltage
// chamber rattles open for a second ("К-ты закр.сетки ВВК").
void ShakeChamberGrid() {
    bool opens = TrainSpeedAbsKmh > 60.0 && Random(2000) == 13;
    SetClosed(3220, !opens);
}

void SetHeatingRates() {
    for (int k = 1; k <= 6; ++k) {
        float current = ArmatureCurrentOf(k) / HeatDivisors[k - 1];
        SetRate(49 + k, &HeatedElement::RiseRate, 2.0f * current);
        SetRate(Reactors[k - 1], &HeatedElement::RiseRate, 1.75f * current);
    }
    SetRate(Rectifier1, &HeatedElement::RiseRate, 0.03f * BogieOf(1).MotorCurrentSum / 2000.0f);
    SetRate(Rectifier2, &HeatedElement::RiseRate, 0.03f * BogieOf(2).MotorCurrentSum / 2000.0f);

    SetRate(Transformer, &HeatedElement::FallRate, 0.03f * static_cast<float>(SupplyOf(2600) + SupplyOf(2610)));
    SetRate(Rectifier1, &HeatedElement::FallRate, 0.03f * static_cast<float>(SupplyOf(2410) + SupplyOf(2420)));
    SetRate(Rectifier2, &HeatedElement::FallRate, 0.03f * static_cast<float>(SupplyOf(2460) + SupplyOf(2470)));
}

// Above 700 V a motor of the bogie (one of its first two, drawn) breaks down
// to earth: it is shorted to the return until the next circuit step, heats,
// and the bogie's earth path towards the earth relays closes.
void BreakDownToEarth(int bogie, int32_t firstWheelset, int32_t earthPath) {
    if (BogieOf(bogie).SupplyVoltage < EarthFaultVoltage) {
        SetClosed(earthPath, false);
        return;
    }
    int32_t motor = RecordOrEmpty(Wheelsets, firstWheelset).MotorElement + Random(2);
    if (CircuitElement* element = FindCircuitElement(motor)) {
        uint8_t supplied = element->SupplyMark;
        element->ReturnMark = static_cast<uint8_t>(2 * supplied);
        if (HeatedElement* heated = FindHeatedElement(motor)) heated->Heat += 4.0f * supplied;
    }
    SetClosed(earthPath, true);
}

// Once in 1500 seconds a breaker trips by itself, but only for the expert.
void TripRandomBreaker() {
    if (Random(1500) != 13 || Professional == 0) return;
    Relay* relay = RecordAt(Relays, Random(RelayCount - 1) + 1);
    if (!relay) return;
    if (relay->Kind == 2)
        relay->Armed = 0;
    else
        relay->On = 0;
}

// The earth relays latch once they have picked up; only the reset button
// opens the latches again.
void LatchEarthRelays() {
    if (ReturnOf(8602) == 1) SetClosed(860212, true);
    if (ReturnOf(8612) == 1) SetClosed(861212, true);
}

void SelectSandingValves() {
    int8_t direction = BogieOf(1).Direction;
    SetClosed(31156, direction == 1);   // "Вентиль песка под 1,4 КП"
    SetClosed(31256, direction == -1);  // "Вентиль песка под 3,6 КП"
}

}  // namespace
}  // namespace chs4

using namespace chs4;

void chs4_StepSlow() {
    LocoSection* first = FirstSection();
    if (!first) return;
    LocoSection& section = *first;
    MeterEnergy(section);
    RunFans(section);
    ShakeChamberGrid();
    SetHeatingRates();
    if (ReturnOf(AuxCompressor) >= 1)
        if (Reservoir* pantographAir = FindReservoir(PantographAir)) pantographAir->Pressure += 0.5f;
    BreakDownToEarth(1, 1, 190);
    BreakDownToEarth(2, 4, 191);
    TripRandomBreaker();
    LatchEarthRelays();
    // The EPT fault contact opens while the trouble is on.
    SetClosed(819412, TroubleState(EptTrouble) != 1);
    BatteryCharging = SupplyOf(896);
    SelectSandingValves();
    CatenaryVoltageFactor = 1.0f - (BogieOf(1).SupplyVoltage + BogieOf(2).SupplyVoltage) / 15000.0f;
}
