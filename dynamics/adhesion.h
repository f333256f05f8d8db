// The adhesion between wheel and rail that the wheel-slip test and the
// wagons' slide test use: the base value of the settings, cut by the
// instructor's slippery-rail trouble, and raised by sanding.
#pragma once

// The instructor trouble "adhesion": slippery rails.
constexpr int SlipperyRailTrouble = 35;

double CalcAdhesionCoef(double baseAdhesion);

// Puts CalcAdhesionCoef behind the brakes' adhesion hook. It is installed
// when the program starts and again by every reset.
void InstallAdhesionHook();
