// The diesel-electric models: the TEP70's traction generator with its field
// transitions, and the cooling-water and oil temperatures of a diesel under
// load (the 2TE10U calls it once a second per section).
#pragma once

// deg C; the diesels relax towards it while they burn no fuel.
inline float AmbientTemperature = 30.0f;

// Sound slot of the TEP70's field-transition contactor.
constexpr int FieldTransitionSoundSlot = 29;

// Force per wheelset (kN) of the TEP70 at a controller notch and a speed
// (km/h, not negative). Switches section 1's FieldStep between the
// transitions 1.0, 1.2 and 1.4 by speed, with the contactor's sound at each
// switch, and writes section 1's GeneratorPower.
float Tep70GeneratorForce(float notch, float speed);

// One step of a diesel's temperatures towards the values its fuel rate (kg/s)
// holds them at; with no fuel they cool towards the ambient temperature.
void StepDieselTemperatures(float& oil, float& water, float fuelRate);

void ResetDiesel();
