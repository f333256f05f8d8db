// Scenario files: the timetable, restrictions, scheduled traffic and faults
// of a driving task, read from the route's "scenaries" folder.
#pragma once

#include <string>

// Reads "routes\" + RoutePath + "\scenaries\" + the file name.
void LoadScenario(const std::string& fileName);
