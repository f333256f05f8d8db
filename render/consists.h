// The trains drawn around the world pass: the driven train's second
// locomotive section and its cars, and the other trains of the route (the
// traffic train ahead and the oncoming or network partner train).
#pragma once

// The second section and the cars, each under the standard light set (a car
// with a night texture shows it by night, unlit).
void DrawOwnConsist();
// The traffic train while within 50 elements, and the oncoming train while
// its trouble has brought it.
void DrawRemovalConsist();

// The sideways roll (degrees) of a car s metres along the line: a sway with a
// 20 m period under an envelope that repeats every 75 m, growing with speed.
double CarRoll(double s);
