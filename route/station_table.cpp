// Stand-in: the station table file unit replaces this empty procedure.
#include "route/station_table.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/paths.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// The stop lies behind the locomotive in the running direction.
bool StopIsBehind(const TimetableStop& stop) {
    // Element numbers fall in the running direction on track 2, so there a stop with a higher
    // number than the current element is behind; a stop on the current element counts as ahead on
    // either track.
    return Route == 2 ? stop.Element > CurrentTrackElement : stop.Element < CurrentTrackElement;
}

}  // namespace

void AddTimetableStop(int32_t element, const std::string& name, double plannedArrival, double plannedDeparture) {
    TimetableStop stop;
    stop.Element = element;
    stop.Name = name.substr(0, StopNameLength);
    stop.PlannedArrival = plannedArrival;
    stop.PlannedDeparture = plannedDeparture;
    Timetable.push_back(std::move(stop));
    // The count leaves out the empty slot 0, so after the first stop is added it is 1.
    TimetableCount = static_cast<int32_t>(Timetable.size()) - 1;
}

void FindNextStop() {
    NextStop = 0;
    for (int32_t i = 1; i <= TimetableCount; ++i)
        if (StopIsBehind(Timetable[i])) NextStop = i;
    // With stops 1..3 and stops 1 and 2 behind, the loop leaves 2 and the result is 3. With none
    // behind it gives 1, with all behind it stays 3, and with no stops it stays 0.
    NextStop = NextStop < TimetableCount ? NextStop + 1 : TimetableCount;
}

void ParseStationTableLines(const std::vector<std::string>& lines, const std::string& fileName) {
    // Clearing first lets a second read replace the table instead of appending to it.
    Timetable.assign(1, TimetableStop());
    TimetableCount = 0;
    // Other languages show the stations by their second name.
    const bool otherLanguage = GetSetting("Lang").ValueText != "Russian.lng";
    const int32_t track = DrivenTrack();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '[') continue;
        int32_t position = 1;
        std::string name = ReadField(line, ' ', position);
        int32_t element1 = ParseIntOrZero(ReadField(line, ' ', position));
        int32_t element2 = ParseIntOrZero(ReadField(line, ' ', position));
        std::string otherName = ReadField(line, ' ', position);
        // Each line gives the stop's element on both tracks; only the driven track's column is
        // used.
        int32_t element = track == 2 ? element2 : element1;
        if (!IsTrackElement(track, element)) {
            AddMissingFile("Ошибка в файле "_cp + fileName + ", строка "_cp + std::to_string(n + 1) +
                           ": элемент станции вне пути"_cp);
            continue;
        }
        // The times are 0 because this table has no schedule.
        AddTimetableStop(element, otherLanguage ? otherName : name, 0.0, 0.0);
    }
    // Track 2 is driven towards element 1: the table then runs backwards.
    if (track == 2) std::reverse(Timetable.begin() + 1, Timetable.end());
    // Runs after the reversal so that table order is driving order.
    FindNextStop();
}

void LoadStationTable(const std::string& fileName) {
    std::vector<std::string> lines;
    // Returns before parsing, so an unreadable file leaves the timetable untouched.
    if (!FileIsReadable(fileName) || !ReadTextLines(fileName, lines)) return;
    ParseStationTableLines(lines, fileName);
}

void ResetStationTable() {
    Timetable.assign(1, TimetableStop());
    TimetableCount = 0;
    NextStop = 0;
}
