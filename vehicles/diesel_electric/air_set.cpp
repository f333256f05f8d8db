/*
 * Registers the air equipment shared by the diesel-electric units: six reservoirs with their
 * volumes and starting pressures, the three cocks with their stored ids, and four cab gauges.
 */
#include "vehicles/diesel_electric/air_set.h"

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "state/registries.h"

namespace diesel_electric {

void RegisterAirSet(const EndCockPlaces& places) {
    AddReservoir(EqualisingReservoir, 20.0f, 5.0f);
    AddReservoir(BrakePipeGauge, 10.0f, 5.0f);
    AddReservoir(MainReservoir, 1800.0f, 7.0f);
    AddReservoir(LocoCylinder, 40.0f, 0.0f);
    AddReservoir(BogieCylinder1, 40.0f, 0.0f);
    AddReservoir(BogieCylinder2, 40.0f, 0.0f);

    RegisterCabSwitch(RearEndCock, places.RearX, places.RearY, 0, 0, 1, places.Scale, 1);
    RearEndCockId = RearEndCock;
    RegisterCabSwitch(BrakeValveCock, 0, 0, 0, 0, 0, 1.0, 1);
    BrakeValveCockId = BrakeValveCock;
    // The front cock's fourth argument is minus Random(20), so its start varies between runs; the
    // rear cock's is fixed at 0.
    RegisterCabSwitch(FrontEndCock, places.FrontX, places.FrontY, static_cast<int8_t>(-Random(20)), 0, 1,
                      places.Scale, 1);
    FrontEndCockId = FrontEndCock;

    // Gauges are added in this order, so gauge 1 reads the equalising reservoir and gauge 4 the
    // loco cylinder; the bogie cylinders get none.
    for (int32_t reservoir : {EqualisingReservoir, BrakePipeGauge, MainReservoir, LocoCylinder})
        AddGauge(ReservoirPressure(reservoir), 2, 0, 0, 0, 0.5f, 15.0f);
}

}  // namespace diesel_electric
