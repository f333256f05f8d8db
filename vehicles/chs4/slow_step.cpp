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
#include "vehicles/chs4_family/family.h"

namespace chs4 {
namespace {

// The fans and their air-flow relays; all run above the machines' voltage.
using chs4_family::Fan;
constexpr Fan Fans[] = {
    {2390, 42612, 42613, MachinesRunVoltage, 0.000417f},  // traction motors, bogie 1
    {2400, 42712, 42713, MachinesRunVoltage, 0.000283f},  // smoothing reactors, bogie 1
    {2440, 43712, 43713, MachinesRunVoltage, 0.000417f},  // traction motors, bogie 2
    {2450, 43812, 43813, MachinesRunVoltage, 0.000283f},  // smoothing reactors, bogie 2
    {2410, 42812, 42813, MachinesRunVoltage, 0.000075f},  // rectifier 1, fan 1
    {2420, 42912, 42913, MachinesRunVoltage, 0.000075f},  // rectifier 1, fan 2
    {2460, 44012, 44013, MachinesRunVoltage, 0.000075f},  // rectifier 2, fan 1
    {2470, 43912, 43913, MachinesRunVoltage, 0.000075f},  // rectifier 2, fan 2
};

// A traction motor's insulation gives way at this bogie voltage, V.
constexpr float EarthFaultVoltage = 700.0f;
// Trouble "ept_down": the EPT converter has failed.
constexpr int EptTrouble = 29;

// Once in 2000 seconds on average at speed, the grid of the high-voltage
// chamber rattles open for a second ("К-ты закр.сетки ВВК").
void ShakeChamberGrid() {
    bool opens = TrainSpeedAbsKmh > 60.0 && Random(2000) == 13;
    SetClosed(3220, !opens);
}

}  // namespace
}  // namespace chs4

using namespace chs4;

void chs4_StepSlow() {
    LocoSection* first = Section(1);
    if (!first) return;
    LocoSection& section = *first;
    chs4_family::MeterEnergy(section);
    chs4_family::RunFans(section, Fans);
    ShakeChamberGrid();
    chs4_family::SetHeatingRates();
    chs4_family::RunAuxiliaryCompressor();
    chs4_family::FlashOver(1, 1, 190, EarthFaultVoltage);
    chs4_family::FlashOver(2, 4, 191, EarthFaultVoltage);
    chs4_family::TripRandomBreaker(1500);
    chs4_family::LatchEarthRelays();
    // The EPT fault contact opens while the trouble is on.
    SetClosed(819412, TroubleState(EptTrouble) != 1);
    BatteryCharging = SupplyOf(896);
    chs4_family::SelectSandingValves();
    CatenaryVoltageFactor = 1.0f - (BogieOf(1).SupplyVoltage + BogieOf(2).SupplyVoltage) / 15000.0f;
}
