// The lamp of the instructor's trouble entry: lit at the top right of the
// screen while a trouble number is being typed, the way a keyboard lamp
// would show it.
#pragma once

// Between Begin2D and End2D of the frame.
void DrawTroubleEntryLamp();
