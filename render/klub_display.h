// The KLUB display unit in the 3D cab: speed and its dial of dots, permitted
// and target speed, the cab-signal lamp, station, clock, pressures, carrier
// frequency, track, acceleration, the vigilance lamp and the keypad's text
// lines, drawn as texts, dots and lamp models in the device's own frame.
// Two layouts: DrawKlubDisplay for the older cabs, DrawKlubDisplayV2 for the
// multiple units, the 2ES5K and the EP1M. Both serve the keypad first, so the
// keypad works once per frame while a KLUB display is drawn.
#pragma once

#include <cstdint>
#include <string>

// Angle in degrees of speed v on the dial of each layout. The speed is first
// taken to the nearest 5 km/h (halves to even); the first layout's scale is
// stretched between 45 and 145 km/h.
double KlubDialScale(double speed);
double KlubDialScaleV2(double speed);

// active: the safety device's switch (cab control 1505); powered: 1 while the
// device has supply, else only the keypad is served; marker: the direction
// byte of the first bogie (read as signed, -1 backward) or a vehicle flag;
// x, y, z: the device's place in the cab, m; heading (and pitch) in degrees;
// pressure: the main reservoir's pressure, atm.
void DrawKlubDisplay(uint8_t active, uint8_t powered, uint8_t marker, float x, float y, float z, float heading,
                     float pressure);
void DrawKlubDisplayV2(uint8_t active, uint8_t powered, uint8_t marker, float x, float y, float z, float pitch,
                       float heading, float pressure);

// A pressure as the display shows it: one decimal in kgf/cm2, or on the
// megapascal scale (a tenth, two decimals) while KlubPressureSi is 1.
std::string KlubPressureText(double atm);
// The acceleration as the layout shows it: one decimal, and "0.0" within
// the layout's dead band (0.1 m/s2 in the first layout, 0.05 in the second).
std::string KlubAccelerationText(double acceleration, bool secondLayout);
