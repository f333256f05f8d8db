// The station table of free driving: "start_kilometers.dat" of the route.
#pragma once

#include <string>

void LoadStationTable(const std::string& fileName);
