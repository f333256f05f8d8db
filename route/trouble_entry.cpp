#include "route/trouble_entry.h"

void HandleTroubleEntry() {}
