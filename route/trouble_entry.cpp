// Stand-in: the instructor trouble entry and effects unit replaces this empty procedure.
#include "route/trouble_entry.h"

void HandleTroubleEntry() {}
