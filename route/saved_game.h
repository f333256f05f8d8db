// The saved game: a scenario trip written to "saved.sc" + the route number in
// the route's scenario folder and resumed at start-up when the setting
// SceneryName names such a file. It holds the scenario's name, the clock,
// the train's place, the progress of the timetable and the traffic, a few
// driving values and the positions of the cab controls.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The file's content, checked as far as it can be without the route.
struct SavedGame {
    std::string ScenarioName;
    int32_t Hour = 0, Minute = 0, Second = 0;
    int32_t Element = 0;
    int32_t NextStop = 0;
    int32_t TrafficElement = 0;
    int32_t OncomingIndex = 0;
    double Odometer = 0.0;  // m
    int32_t LocoBrakeHandle = 0;
    double SpeedKmh = 0.0;
    int32_t Score = 0;
    std::vector<int32_t> ControlsAtZero;                          // ids
    std::vector<std::pair<int32_t, int32_t>> ControlPositions;    // id, position
    // One entry per scenario-trouble line; an empty line has no delay.
    std::vector<std::pair<bool, int32_t>> TroubleDelays;
};

// "saved.sc" + Route.
std::string SavedGameFileName();
// True for a SceneryName that names a saved game rather than a scenario.
bool IsSavedGameName(const std::string& name);

// The file as SaveGame writes it for the present state (CR LF line ends).
std::string SavedGameText();
// Writes the file (replacing an older one only once the new one is
// complete), shows where on the screen and closes the pause menu.
void SaveGame();

// Reads the file's text. False, with a message naming the file and the
// line, for a file cut short or a value that does not read or lies out of
// range; game is then unchanged.
bool ParseSavedGame(const std::string& text, const std::string& fileName, SavedGame& game);

// Before the train is built: checks the saved game named by SceneryName and
// applies the settings of its scenario's header. False, with a message, when
// the file is missing or refused.
bool PrepareSavedGame();
// Reads the game named by SceneryName, loads its scenario again and puts the
// saved values back. False, with a message, when nothing was loaded; a game
// that does not fit the route or the vehicle leaves its scenario started
// from the beginning.
bool LoadSavedGame();
// The steps of LoadSavedGame after reading, on a parsed game.
bool RestoreSavedGame(const SavedGame& game, const std::string& fileName);
