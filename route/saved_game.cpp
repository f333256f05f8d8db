// Stand-in: the saved game unit replaces this empty procedure.
#include "route/saved_game.h"

void LoadSavedGame() {}
