// The KVR's once-a-second logic, right after the element heating: the
// energy meter, the fans' air-flow relays, the chamber grid's rattle, the
// heating and cooling rates, the auxiliary compressor, flash-overs, the
// random breaker trip, the earth relays' latches, the EPT fault, battery
// charging, the sanding contacts by the direction of travel and the sag of
// the catenary.
#include "platform/random.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4kvr/chs4kvr.h"

namespace chs4kvr {
namespace {

using namespace chs4_family;

// The fans and their air-flow relays: the second bogie's rectifier fans
// report air only above 19 kV, the others from 12 kV.
constexpr Fan Fans[] = {
    {2390, 42612, 42613, 12.0f, 0.000417f},  // traction motors, bogie 1
    {2400, 42712, 42713, 12.0f, 0.000283f},  // smoothing reactors, bogie 1
    {2440, 43712, 43713, 12.0f, 0.000417f},  // traction motors, bogie 2
    {2450, 43812, 43813, 12.0f, 0.000283f},  // smoothing reactors, bogie 2
    {2410, 42812, 42813, 12.0f, 0.000075f},  // rectifier fan 1, bogie 1
    {2420, 42912, 42913, 12.0f, 0.000075f},  // rectifier fan 2, bogie 1
    {2460, 44012, 44013, 19.0f, 0.000075f},  // rectifier fan 1, bogie 2
    {2470, 43912, 43913, 19.0f, 0.000075f},  // rectifier fan 2, bogie 2
};

// A traction motor flashes over at this bogie voltage, V (included).
constexpr float FlashOverVoltage = 750.0f;
// One second in this many trips a breaker for the expert.
constexpr int32_t BreakerTripOdds = 1000;
// Trouble "ept_down": the EPT converter has failed.
constexpr int EptTrouble = 29;
constexpr uint8_t TroubleOn = 1;

// Once in 2000 seconds on average at speed, the grid of the high-voltage
// chamber rattles open for a second ("К-ты закр.сетки ВВК"); the expert
// only.
void ShakeChamberGrid() {
    bool opens = TrainSpeedAbsKmh > 60.0 && Random(2000) == 13 && Professional != 0;
    SetClosed(3220, !opens);
}

}  // namespace
}  // namespace chs4kvr

using namespace chs4kvr;

void chs4kvr_StepSlow() {
    LocoSection* first = Section(1);
    if (!first) return;
    LocoSection& section = *first;
    MeterEnergy(section);
    RunFans(section, Fans);
    ShakeChamberGrid();
    SetHeatingRates();
    RunAuxiliaryCompressor();
    FlashOver(1, 1, 190, FlashOverVoltage);
    FlashOver(2, 4, 191, FlashOverVoltage);
    TripRandomBreaker(BreakerTripOdds);
    LatchEarthRelays();
    // The EPT fault contact opens only while the trouble is on; handled, the
    // converter works again.
    SetClosed(819412, TroubleState(EptTrouble) != TroubleOn);
    BatteryCharging = SupplyOf(896);
    SelectSandingValves();
    CatenaryVoltageFactor = 1.0f - (BogieOf(1).SupplyVoltage + BogieOf(2).SupplyVoltage) / 15000.0f;
}
