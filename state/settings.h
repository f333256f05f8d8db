// "Settings.ini": one flat key=value file read once at start, its lookup, the
// settings variables filled from it, and the small text helpers the program's
// file readers share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SettingRecord {
    std::string Key;        // at most 25 characters
    std::string ValueText;  // at most 50 characters
    int32_t ValueInt = 0;
    double ValueDouble = 0.0;
};

inline std::vector<SettingRecord> Settings(1);  // [0] stays empty
inline uint16_t SettingCount = 0;

// The settings variables, named after their keys.
inline int32_t WagonsAmount = 0;
inline int32_t WagonsWithCondition = 0;
inline int32_t BrakePressureOn100 = 0;
inline double Adhesion = 0.0;
inline double CompoundPercent = 0.0;
inline int32_t WheelDiametr = 0;  // mm
inline int32_t SpeedometerWearFactor = 0;
inline int16_t ScreenWidth = 1024;
inline int16_t ScreenHeight = 768;
inline int16_t ScreenFrequency = 60;
inline int16_t ScreenDepth = 32;
inline int32_t StartMeter = 0;  // track element
inline float ChargingPressure = 0.0f;  // atm
inline int16_t LocomotiveType = 0;
inline int32_t Route = 0;
inline std::string RoutePath;
inline uint8_t WeakComputer = 0;
inline float TMdensity = 0.0f;
inline double CastIronShoeShare = 0.0;
inline double WheelDiameterRatio = 1.0;
inline uint8_t scenery = 0;
inline std::string student;
inline uint8_t FullScreen = 0;
inline uint8_t NoAir = 0;
inline std::string SceneryName;
inline uint8_t MultiPlayer = 0;
inline uint8_t Professional = 0;
inline uint8_t CullFaceEnabled = 0;
inline uint8_t Winter = 0;

// Name of the settings file, in the working folder.
inline const char* const SettingsFileName = "Settings.ini";

// Reads the file into Settings, fills the settings variables and loads the
// language file. False, with a message on standard error naming the file,
// when the settings or the language file cannot be read.
bool LoadSettings();
// Reads settings from lines already in memory (the reader behind LoadSettings).
void ParseSettingsLines(const std::vector<std::string>& lines);
// Fills the settings variables from the table.
void ApplySettings();
// The values that follow from the settings variables: CastIronShoeShare and
// WheelDiameterRatio. ApplySettings ends with it; a scenario that overrides
// the variables calls it again.
void DeriveSettingValues();

// The record of the last line with exactly this key; an empty record when none.
SettingRecord GetSetting(const std::string& key);

// Characters from position (1-based) up to the separator or the end; position
// then stands one past the separator, or at length + 2 when the end was reached.
std::string ReadField(const std::string& text, char separator, int32_t& position);
std::string ReadField2(const std::string& text, char separator1, char separator2, int32_t& position);
// Characters from the start position up to the separator or the end.
std::string CopyUntil(const std::string& text, char separator, uint16_t start);
// First position at or after start (positions below 1 skipped) holding the
// character; 0 when none.
uint16_t PosOfChar(const std::string& text, char c, int32_t start);
bool FileIsReadable(const std::string& fileName);
// A value text converted as the integer field of a setting is.
int32_t ParseIntOrZero(const std::string& text);
// A value text converted as the double field of a setting is.
double ParseDoubleOrZero(const std::string& text);
// A time of day (fraction of a day) as "H.MM".
std::string TimeOfDayText(double dayFraction);
// Moves value towards target by (target - value) * rate / TicksPerSecond,
// never past it.
void Approach(float& value, float target, float rate);
// The same rule on doubles, for every shown value that follows a target.
void Approach(double& value, double target, double rate);

void ResetSettings();
