// The drawing rules route objects get by their names, applied by the world
// pass inside each near object's own transform (z up, metres): which model
// and frame (and whether the object is hidden at its distance), the texts and
// plates on top of it, the clock, and the lamps signal-like objects carry.
#pragma once

#include <cstdint>
#include <string>

#include "route/route_objects.h"

// The turning group of the "an_p" objects: one pair of angles (degrees) for
// all of them, moved each time one is drawn.
inline double AnpTurnAngle = 0.0;
inline double AnpStepAngle = 0.0;

// The integer a label reads as: its leading digits with an optional sign, 0
// when it starts with none.
int32_t LabelNumber(const std::string& label);

// What the rules take from the train's place, looked up once a pass before
// the first object is drawn.
void BeginObjectRules();
// The model rule: draws the object's model (or nothing, when its kind is
// hidden at distance d in metres) in the texture already set.
void DrawObjectModel(const WorldObject& object, double distance);
// Text plates, kilometre and picket posts, signal number plates.
void DrawObjectDecorations(const WorldObject& object);
// The clock of "time" objects, drawn after the object's lights are off.
void DrawObjectClock(const WorldObject& object);
// True when the object carries lamps (signal heads, route indicators).
inline bool HasObjectLamps(const ObjectClass& kind) {
    return kind.RouteIndicator || kind.Lamp != ObjectLamp::None || kind.ShuntingLampHigh || kind.ShuntingLampLow ||
           kind.DwarfLamp;
}
// The lamps themselves, in a nested transform the caller opens.
void DrawObjectLamps(const WorldObject& object, double distance);

// Binds the shared number plate on first use; false while it has no model.
bool BindSignalPlate();
// One number plate with its character (with culling off around the text
// when asked), then the step to the next plate: beside it for the dwarf
// signals, below it otherwise.
void DrawNumberPlate(char character, bool sideBySide, bool cullingOff);

void ResetObjectRules();
