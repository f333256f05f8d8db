// The trip recording: a text journal of a run in "strips\" + date + "_" +
// time + ".dat", in code page 1251 with CR LF line ends. The initialisation
// writes its header, the 0.1 s block a line whenever a recorded driving value
// changes, and the shutdown its tail. And "errors.log", the missing-file
// list written at every exit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

// The values of the last recorded line.
struct JournalLine {
    double Distance = 0.0;  // m
    int16_t Speed = 0;      // km/h
    int16_t SpeedLimit = 0;  // km/h
    uint8_t EpkHeld = 0;
    uint8_t SignalLamp = 0;
    int32_t Clock = 0;       // s
    float BrakePipe = 0.0f;  // atm
    uint8_t RailJoints = 0;
};

inline std::FILE* StripFile = nullptr;
inline JournalLine JournalLastLine;
// 1: write a line at the next call whatever changed (the Tab key sets it).
inline uint8_t JournalLineDue = 0;
// m added to the recorded distance (the Tab key adds 500).
inline int32_t JournalDistanceOffset = 0;
// DriverScore at the last score line.
inline int32_t JournalScore = 0;

// Where the date and time of the file name and the header come from; tests
// put a fixed clock here.
inline std::tm (*JournalClock)() = nullptr;

// "14.12.2025" and "05.34.00": the system date and time with "." between the
// parts.
std::string JournalDateText(const std::tm& when);
std::string JournalTimeText(const std::tm& when);
// The vehicle's name in the header; "_______" for an unknown type code.
std::string JournalVehicleName(int32_t typeCode);

// Creates the recording and writes its header. The "strips" folder is made
// when missing; a file that still cannot be created switches the recording
// off, with a line in the missing-file list.
void CreateTripRecording();
// One call of the 0.1 s block: a line when a recorded value changed, and a
// score line when the score did.
void WriteJournal();
// Writes the tail (energy, score, faults in effect, jumpers) and closes the
// file. The tail has no line end.
void CloseTripRecording();

// Rewrites "errors.log" with the missing-file list, one message a line.
void WriteErrorLog();

void ResetTripRecording();
