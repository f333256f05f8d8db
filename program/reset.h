// One entry that puts every unit's state back to its load-time values, so
// each test starts clean. A unit with state adds its own reset here.
#pragma once

void ResetAllState();
