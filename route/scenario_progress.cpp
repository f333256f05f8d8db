#include "route/scenario_progress.h"

void StepScenario() {}
