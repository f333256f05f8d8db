// Stand-in: the scenario progress and random events unit replaces this empty procedure.
#include "route/scenario_progress.h"

void StepScenario() {}
