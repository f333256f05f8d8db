// The instructor's trouble entry on the numeric keypad (Ctrl + keys) and the
// effects of the troubles it switches.
#pragma once

// One process tick of the entry.
void HandleTroubleEntry();
