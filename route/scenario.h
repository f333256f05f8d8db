// Scenario files: a prepared trip read from the route's "scenaries" folder.
// The header overrides train and clock settings; the sections give the
// timetable, speed restrictions with their boards and texts, the briefing,
// scheduled locomotive faults, extra scenery and object kinds, the consist
// that runs ahead on the same track ("removal traffic"), the trains that
// come towards the driven one, position-triggered troubles and branch tracks.
// The once-per-second scenario step plays what is read here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int MaxTrafficCars = 50;
// The traffic train uses at most this many of a leg's cars.
constexpr int MaxUsedTrafficCars = 49;
constexpr int MaxRestrictionLines = 20;
constexpr std::size_t RestrictionLineLength = 50;
constexpr std::size_t BriefingLineLength = 100;
// The 8-bit counts of the briefing and the scenario troubles, and the signed
// 8-bit index of the next oncoming train, bound their lists.
constexpr int MaxBriefingLines = 255;
constexpr int MaxSceneryTroubles = 255;
constexpr int MaxOncomingTrains = 127;
constexpr int MaxRemovalLegs = 32767;

// One leg of the removal consist, or one oncoming train.
struct TSceneryTraffic {
    double StartTime = 0.0;  // oncoming: time of day (s) it sets off
    double Elapsed = 0.0;    // oncoming: seconds since StartTime
    float Speed = 0.0f;      // oncoming: m/s
    int32_t Distance = 0;    // oncoming: m between the trains at StartTime
    std::array<std::string, MaxTrafficCars + 1> WagonNames{};  // object kinds, [0] unused
    std::array<float, MaxTrafficCars + 1> WagonLengths{};      // m to the next car, [0] unused
    int8_t WagonCount = 0;
    int16_t Element = 0;  // oncoming: first field of its line
};

// The legs of the removal consist with their start elements and speed rules
// (above 0 km/h, 0 a slow start, below 0 seconds to stand), 1..RemovalLegCount.
inline std::vector<TSceneryTraffic> RemovalTraffic(1);
inline std::vector<int16_t> RemovalTrafficElements(1);
inline std::vector<int16_t> RemovalTrafficSpeeds(1);
inline int16_t RemovalLegCount = 0;
inline int16_t RemovalLegIndex = 0;  // the current leg, 0 without removal traffic

inline std::vector<TSceneryTraffic> OncomingTraffic(1);
inline int16_t OncomingTrafficCount = 0;
inline int8_t OncomingTrafficIndex = 0;  // the next train to start, 0 none

// A trouble set when the locomotive reaches an element.
struct TSceneryTrouble {
    // Negative: triggers at the element's magnitude while the wagons are
    // uncoupled.
    int16_t Element = 0;
    uint8_t TroubleNumber = 0;
    uint8_t Value = 0;  // state written, as a signed byte (255 is -1)
    int32_t Delay = 0;  // s after the element is reached
    uint8_t Done = 0;
    std::string Text;  // shown when it fires
};
inline std::vector<TSceneryTrouble> SceneryTroubles(1);  // [0] unused
inline uint8_t SceneryTroubleCount = 0;

inline double ScenarioDepartureTime = 0.0;  // s of the day
// Levels 1..10 of the scheduled events; [0] unused.
inline std::array<int32_t, 11> ScenarioEventLevels{};
// 1: the instructor's repair of locomotive faults is refused.
inline uint8_t ScenarioNoRepair = 0;
inline std::vector<std::string> RestrictionLines(1);  // [0] unused
inline uint8_t RestrictionLineCount = 0;
inline std::vector<std::string> BriefingLines(1);  // [0] unused
inline uint8_t BriefingLineCount = 0;

// The scenario's file: "routes\" + RoutePath + "\scenaries\" + the name.
std::string ScenarioPath(const std::string& fileName);

// Applies the first header line (train and clock settings) before the train
// is built, so that the vehicle, the wagon groups and pictures and the start
// position are built from the scenario's values. False, with a message, when
// the file cannot be read.
bool ApplyScenarioSettings(const std::string& fileName);
// The reader behind ApplyScenarioSettings on lines in memory.
void ApplyScenarioSettingsLines(const std::vector<std::string>& lines, const std::string& fileName);

// Reads the whole scenario. The train is built by now: a header value it was
// built from (type code, wagons, brake rating, start element) that differs
// from the one in force is refused with a message. False, with a message,
// when the file cannot be read or its name leaves the scenario folder.
bool LoadScenario(const std::string& fileName);
// The reader behind LoadScenario on lines in memory; fileName names the file
// in messages.
void ParseScenarioLines(const std::vector<std::string>& lines, const std::string& fileName);

void ResetScenario();
