#include "route/saved_game.h"

void LoadSavedGame() {}
