#include "render/station_table.h"

void LoadStationTable(const std::string&) {}
