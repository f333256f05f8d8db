#include "route/scenario.h"

void LoadScenario(const std::string&) {}
