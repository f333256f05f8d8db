// The progress of a running scenario and the random events of free driving,
// stepped once per second.
#pragma once

void StepScenario();
