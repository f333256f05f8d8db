// The mouse on the 2D views, once per process tick on the engine thread:
// opening and closing views, air valves held or latched open, fires put
// out, doors, panel controls, hand brakes, machine-room devices, jumpers
// drawn and deleted, looking round with the right button, and last the cab
// switches. The automatic breakers take their clicks in the circuit step
// (circuits/breakers.h).
#pragma once

// The views, the panel items and the jumpers; ends with the cab switches.
void HandlePanelMouse();
// The cab controls: push buttons on the panels and the controls stepped by
// their keys.
void HandlePanelObjectMouse();

void ResetPanelMouse();
