// The schematic page over the screen: the printed sheet, its contacts
// painted in their present position and every wire, contact and symbol
// coloured by the marks the circuit step found, so the driver sees current
// flow live. With the information layer off it numbers the elements instead.
// Hovering over a labelled area shows the label.
#pragma once

#include <cstdint>

// Colours, 0x00BBGGRR.
constexpr uint32_t WireNoMark = 0x000000;
constexpr uint32_t WireSupplied = 0xFF5555;     // blue
constexpr uint32_t WireCarrying = 0x0000FF;     // red: a load carrying current
constexpr uint32_t WireToReturn = 0x00AA00;     // green: connected to the return
constexpr uint32_t SheetPaper = 0xEEEEFF;       // paints a contact's inactive stroke over
constexpr uint32_t ElementNumberColour = 0x0000AA;

// The vehicle type whose tap diagram is drawn over sheet 1.
constexpr int16_t TapDiagramLocomotiveType = 621;
// Drawn after the page in every frame while that vehicle is driven, whether a
// page is shown or not; its unit installs it.
inline void (*TapDiagramDrawer)() = nullptr;

// Once per frame, between Begin2D and End2D. Only reads the circuits, apart
// from the wires' cached colours, which move only while no circuit step runs.
void DrawSchematicPage();

// The wire owners' slots the drawing looked up, forgotten.
void ResetSchematicPage();
