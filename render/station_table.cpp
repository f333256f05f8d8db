// Stand-in: the station table file unit replaces this empty procedure.
#include "render/station_table.h"

void LoadStationTable(const std::string&) {}
