// Stand-in: replaced by direct calls into the cab controls, adhesion and car placement units.
// What the air brakes read from units that are not theirs. Each entry names
// the unit that will own it; until that unit lands, the brakes read a
// harmless default so they can be built and tested alone.
#pragma once

#include <cstdint>

// Owned by the cab controls and switches unit, which installs its lookup here
// when it builds its tables. Regulator gates and the front end cock read a
// switch's state through it; with no lookup installed every switch reads 0
// (closed), so nothing gated opens by accident.
using CabSwitchStateProc = int8_t (*)(int32_t switchId);
inline CabSwitchStateProc CabSwitchStateHook = nullptr;

inline int8_t CabSwitchStateOf(int32_t switchId) {
    return CabSwitchStateHook ? CabSwitchStateHook(switchId) : 0;
}

// Owned by the adhesion model (CalcAdhesionCoef), which installs it here. The
// wagons' slide test reads the adhesion through it; without it the base
// adhesion of the settings applies as it stands.
using AdhesionCoefProc = double (*)(double baseAdhesion);
inline AdhesionCoefProc AdhesionCoefHook = nullptr;

inline double AdhesionCoefOf(double baseAdhesion) {
    return AdhesionCoefHook ? AdhesionCoefHook(baseAdhesion) : baseAdhesion;
}

// Owned by the car placement: the capacity of its table of wagons. The brakes
// refuse longer trains where they read the wagon count.
constexpr int MaxWagons = 100;
