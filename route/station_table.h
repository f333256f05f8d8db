// The stops of a trip, shared by the scenario reader, the scenario progress,
// the timetable window, the KLUB display and the track profile; and the
// station table of free driving ("start_kilometers.dat" of the route) that
// fills them when no scenario or saved game is loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t StopNameLength = 25;

// Times are fractions of a day; 0 means none (yet).
struct TimetableStop {
    int32_t Element = 0;  // on the driven track
    double PlannedArrival = 0.0;
    double ActualArrival = 0.0;
    double PlannedDeparture = 0.0;
    double ActualDeparture = 0.0;
    std::string Name;  // at most 25 characters
};

// In driving order; [0] stays empty.
inline std::vector<TimetableStop> Timetable(1);
inline int32_t TimetableCount = 0;
// The next stop ahead of the train, 1 .. TimetableCount; 0 only without stops.
inline int32_t NextStop = 0;

// Reads the station table into the timetable and finds the first stop ahead.
// A file that cannot be read leaves the timetable as it was.
void LoadStationTable(const std::string& fileName);
// The reader behind LoadStationTable, on lines already in memory. A line
// whose element on the driven track lies off the track is skipped with a
// message naming fileName and the line.
void ParseStationTableLines(const std::vector<std::string>& lines, const std::string& fileName);

// Appends a stop; its name is cut to 25 characters.
void AddTimetableStop(int32_t element, const std::string& name, double plannedArrival, double plannedDeparture);
// NextStop := the stop after the last one (in table order) that lies behind
// the train, or the first stop when none does, or the last stop when all do.
void FindNextStop();

void ResetStationTable();
