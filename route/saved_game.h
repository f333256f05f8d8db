// The saved game: "saved.sc" + route number in the scenario folder.
#pragma once

// Reads the game named by SceneryName and puts the train and the clock back.
void LoadSavedGame();
