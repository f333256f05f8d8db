// Where the schematic pages open over the screen. Their drawing, live in
// the colours of the circuit marks, is render/'s (render/schematic_page.h).
#pragma once

// Once the vehicle has registered its pages and wires: a page none of whose
// strokes would be on the screen where it opens (its top left at the
// screen's) is moved so that they are, their top left a tenth of the screen
// in from the screen's, the page's far edges kept on the screen where the
// page is larger than the screen. Other pages stay where they are.
void OpenSheetsAtTheirStrokes();
