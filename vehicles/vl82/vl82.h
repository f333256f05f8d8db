// The VL82m electric locomotive (type 882): two sections for both kinds of
// catenary current, its circuits choosing between the AC and DC paths by the
// catenary voltage. Built so far: its schematic on four pages, as data files
// in schematic/ (section 2's pages drawn over section 1's pictures), and its
// jumper terminal points (terminals_table.h). The schematic's files, in
// registration order:
//   power_section1.sch              page 1, power circuits of section 1
//   power_section2.sch              page 2, power circuits of section 2
//   switching_section1.sch          page 3, battery bus, pantographs, DC
//                                   breaker, auxiliaries, current-kind switch
//                                   and main breaker of section 1
//   traction_control_section1.sch   page 3, controller drum, traction
//                                   control, lamps and valves of section 1
//   control_section2.sch            page 4, control circuits of section 2
// The train wires that run through both sections are registered once, on
// page 3, and drawn on pages 3 and 4.
#pragma once

#include <vector>

struct SchematicSource;

// The schematic's files as built into the program, in registration order;
// the sheet pictures are painted from the same files (schematic.cpp).
std::vector<SchematicSource> vl82_SchematicSources();

// Registers every circuit element with its strokes, the links and the three
// propagation ranges, after the shell's 100 and 999 and before anything of
// the unit looks an element up. Registers 100 once more as its first element,
// so that lookups of 100 find the builder's record. The supply of the
// electro-pneumatic brake is registered only while LocoEquipmentVariant is 1
// (schematic.cpp).
void vl82_BuildSchematic();

// The 1528 jumper terminal points on cab views 2 to 13 (terminals_table.h),
// numbered from 1 in their order when no other vehicle registered any.
void vl82_RegisterTerminalPoints();
