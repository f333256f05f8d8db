#include "circuits/heating.h"

#include "circuits/circuit_model.h"
#include "state/registries.h"

namespace {

// A short through the device heats it this much more per second.
constexpr float ShortCircuitHeat = 4.0f;
// Natural cooling per second of a device without supply.
constexpr float NaturalCooling = 0.5f;
constexpr int32_t SmokeNotch = 10;

enum HeatState : uint8_t { Intact = 0, Burnt = 1, PutOut = 2 };

}  // namespace

void StepElementHeating() {
    for (int32_t i = 1; i <= HeatedElementCount; ++i) {
        HeatedElement& device = HeatedElements[i];
        CircuitElement* element = FindCircuitElement(device.ElementId);
        uint8_t supply = element ? element->SupplyMark : 0;
        uint8_t returnMark = element ? element->ReturnMark : 0;
        bool cooling = device.HeatState == Intact || device.HeatState == PutOut;

        // The tests come before the subtraction, so heat may end a second
        // below 0, and rise above 100 once, in the second it burns.
        if (supply == 1 && device.Heat <= BurnHeat && device.HeatState == Intact) {
            device.Heat += device.RiseRate;
            if (returnMark == 2 && device.RiseRate > 0.0f) device.Heat += ShortCircuitHeat;
        } else if (device.Heat > 0.0f && cooling) {
            device.Heat -= NaturalCooling;
        }
        if (device.CoolingFlag.Read() == 1 && device.Heat > 0.0f && cooling) device.Heat -= device.FallRate;
        if (device.Heat >= BurnHeat && device.HeatState == Intact) device.HeatState = Burnt;
        // A burnt device shorts its element, and a fire that was put out
        // breaks out again as soon as the device is supplied.
        if (supply == 1 && (device.HeatState == Burnt || device.HeatState == PutOut)) {
            element->ReturnMark = 2;
            device.HeatState = Burnt;
        }
        if (device.HeatState == Burnt) ++BurntElementCount;
    }
    if (SmokeTarget > SmokeLevel)
        SmokeLevel += SmokeNotch;
    else if (SmokeTarget < SmokeLevel)
        SmokeLevel -= SmokeNotch;
}

void ResetHeating() {
    BurntElementCount = 0;
    SmokeTarget = 0;
    SmokeLevel = 0;
}
