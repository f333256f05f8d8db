// Stand-in: the scenario files unit replaces this empty procedure.
#include "route/scenario.h"

void LoadScenario(const std::string&) {}
