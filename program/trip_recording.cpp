/*
 * Writes the trip journal and the error log. CreateTripRecording opens StripFile and writes a
 * header built from the settings and the language texts. WriteJournal appends a
 * semicolon-separated line whenever a recorded value moves past its threshold, and a score line
 * when the score changes. CloseTripRecording appends the tail and closes the file. Every write
 * goes through Write, which does nothing while StripFile is null, so calls made after a failed
 * create or after the close write nothing. JournalLastLine holds the values of the last data line,
 * and the change tests compare against it.
 */
#include "program/trip_recording.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "circuits/circuit_model.h"
#include "dynamics/safety.h"
#include "platform/cp1251.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "render/driving_evaluation.h"
#include "route/track.h"
#include "route/troubles.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// Files are opened "wb", so this CR LF reaches the file unchanged.
constexpr const char* LineEnd = "\r\n";
constexpr const char* StripFolder = "strips";

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::tm Now() {
    // A clock installed by a test replaces the local time, both in the file name and in the
    // header.
    return JournalClock ? JournalClock() : LocalNow();
}

std::string Text(int32_t number) {
    // Any number outside the table, 0 included, gives an empty string, so a missing language entry
    // leaves a gap in the text.
    return number >= 1 && number < static_cast<int32_t>(LangText.size()) ? LangText[number] : std::string();
}

std::string TwoDecimals(double value) {
    char text[48];
    // PrepareProgram sets LC_NUMERIC to "C", so the separator is always ".": for example, 5.0
    // becomes "5.00".
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void Write(const std::string& text) {
    if (StripFile) std::fwrite(text.data(), 1, text.size(), StripFile);
}

// The speed limit of an element of the driven track; 0 beyond the track.
int16_t SpeedLimitAt(int32_t element) {
    int32_t track = DrivenTrack();
    return IsTrackElement(track, element) ? TrackArrays[track][element].SpeedLimit : int16_t{0};
}

int32_t PositionAt(int32_t element) {
    int32_t track = DrivenTrack();
    return IsTrackElement(track, element) ? TrackArrays[track][element].Position : 0;
}

// The start element as the initialisation clamps it.
int32_t StartElement() {
    // For example, a StartMeter of 0 gives element 1, and 9000 on a track of 5000 elements gives
    // 5000.
    int32_t element = StartMeter < 1 ? 1 : StartMeter;
    return element > TrackElementCount ? TrackElementCount : element;
}

double SpeedometerSpeed() {
    return WheelsetCount >= 1 ? Wheelsets[1].WheelSpeedKmh : 0.0;
}

double HeadBrakePipe() {
    return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0;
}

std::string ScenarioKindText() {
    // A scenery value from 0 to 3 picks language text 52 to 55; a higher value writes SceneryName
    // itself.
    if (scenery > 3) return SceneryName;
    return Text(52 + scenery);
}

struct VehicleName {
    int32_t TypeCode;
    const char* Name;
};
// Looked up linearly by JournalVehicleName.
constexpr VehicleName VehicleNames[] = {
    {523, "CHS4"},  {524, "CHS4 KVR"}, {621, "CHS4t"}, {812, "CHS8"},   {822, "CHS7"},
    {343, "CHS2K"}, {882, "VL82m"},    {880, "VL80t"}, {1462, "M62"},   {21014, "2TE10U"},
    {2070, "TEP70"}, {3154, "ED4m"},   {3159, "ED9m"}, {23152, "2ES5K"}, {31714, "EP1M"},
};

// The header has these lines: date and time, student, vehicle, then the wagon count with the total
// mass (the sections' mass plus weight) and 4 per wagon. After those come the route and, on one
// line, the start position followed by the scenario kind.
void WriteHeader() {
    std::tm when = Now();
    std::string header;
    header += JournalDateText(when) + " " + JournalTimeText(when) + LineEnd;
    header += Text(26) + " " + student + LineEnd;
    header += JournalVehicleName(LocomotiveType) + LineEnd;
    header += std::to_string(WagonsAmount) + " " + Text(9) + " " +
              std::to_string(SectionMass * SectionCount + weight) + "," + std::to_string(4 * WagonsAmount) + " " +
              Text(51) + LineEnd;
    header += RoutePath + "," + Text(Route == 2 ? 42 : 41) + LineEnd;
    header += std::to_string(PositionAt(StartElement())) + " " + Text(25);
    header += ScenarioKindText() + LineEnd;
    Write(header);
}

void WriteDataLine(const JournalLine& line) {
    // The fields are: distance, speed, EPK, lamp, clock, brake pipe, rail joints, limit. Every
    // field, the last one included, ends with ";".
    Write(TwoDecimals(line.Distance) + ";" + std::to_string(line.Speed) + ";" + std::to_string(line.EpkHeld) + ";" +
          std::to_string(line.SignalLamp) + ";" + std::to_string(line.Clock) + ";" + TwoDecimals(line.BrakePipe) +
          ";" + std::to_string(line.RailJoints) + ";" + std::to_string(line.SpeedLimit) + ";" + LineEnd);
}

}  // namespace

std::string JournalDateText(const std::tm& when) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", when.tm_mday, when.tm_mon + 1, when.tm_year + 1900);
    return text;
}

std::string JournalTimeText(const std::tm& when) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", when.tm_hour, when.tm_min, when.tm_sec);
    return text;
}

std::string JournalVehicleName(int32_t typeCode) {
    for (const VehicleName& vehicle : VehicleNames)
        if (vehicle.TypeCode == typeCode) return vehicle.Name;
    return "_______";
}

void CreateTripRecording() {
    // An open recording is closed first, so calling this twice leaves only the newer file open.
    if (StripFile) std::fclose(StripFile);
    std::tm when = Now();
    // For example: strips\03.02.2024_18.07.45.dat.
    std::string name = std::string(StripFolder) + "\\" + JournalDateText(when) + "_" + JournalTimeText(when) + ".dat";
    MakeFolder(StripFolder);
    StripFile = OpenFile(name, "wb");
    if (!StripFile) {
        // Without a file there is nothing to record into: the run goes on
        // without the recording, and the error list says why.
        IsWriteStrip = 0;
        AddMissingFile("Cannot create the trip recording " + name);
        return;
    }
    WriteHeader();
}

void WriteJournal() {
    if (!StripFile) return;
    double speed = SpeedometerSpeed();
    double pipe = HeadBrakePipe();
    int16_t limit = SpeedLimitAt(CurrentTrackElement);
    const JournalLine& last = JournalLastLine;
    // Speed is compared against the rounded speed of the last line. The brake pipe must move by
    // more than 0.05. Throughout minute 29 of the game clock, every call writes a line.
    if (std::fabs(speed - last.Speed) > WheelDiameterRatio || EpkHeld != last.EpkHeld ||
        LocoSignalLamp != last.SignalLamp || std::fabs(pipe - last.BrakePipe) > 0.05 ||
        Perestuk != last.RailJoints || Minute == 29 || limit != last.SpeedLimit)
        JournalLineDue = 1;

    if (JournalLineDue == 1) {
        // The flag is cleared before the write; Tab sets it to force one line.
        JournalLineDue = 0;
        // The distance is the odometer plus the offset that Tab adds to.
        JournalLastLine.Distance = Odometer + JournalDistanceOffset;
        JournalLastLine.Speed = static_cast<int16_t>(RoundInt(speed));
        JournalLastLine.SpeedLimit = limit;
        JournalLastLine.EpkHeld = EpkHeld;
        JournalLastLine.SignalLamp = static_cast<uint8_t>(LocoSignalLamp);
        JournalLastLine.Clock = RoundInt(GameClockSeconds);
        JournalLastLine.BrakePipe = static_cast<float>(pipe);
        JournalLastLine.RailJoints = static_cast<uint8_t>(Perestuk);
        WriteDataLine(JournalLastLine);
    }

    // A score line is written only when ScoreLine has text and DriverScore has changed since the
    // last score line.
    if (!ScoreLine.empty() && DriverScore != JournalScore) {
        Write("s=" + std::to_string(PositionAt(CurrentTrackElement)) + " " + ScoreLine + LineEnd);
        JournalScore = DriverScore;
    }
}

void CloseTripRecording() {
    if (!StripFile) return;
    // The tail holds Text 85 with each section's energy rounded, then the score, then Text 87 and
    // the faults in effect, then Text 92 and the jumpers.
    std::string tail = Text(85) + " ";
    for (int32_t i = 1; i <= SectionCount; ++i) tail += std::to_string(RoundInt(LocoSections[i].EnergyTotal)) + " ";
    tail += LineEnd;
    tail += Text(195) + " " + std::to_string(DriverScore) + LineEnd;
    tail += Text(87);
    std::vector<LocTrouble> faults = LocTroublesSnapshot();
    // Index 0 of the snapshot is skipped. Only faults whose delay has run out and whose kind is at
    // most FaultAirLeak are listed, named by text 88 plus the kind.
    for (std::size_t i = 1; i < faults.size(); ++i) {
        const LocTrouble& fault = faults[i];
        if (fault.Delay != 0 || fault.FaultKind > FaultAirLeak) continue;
        tail += Text(88 + fault.FaultKind) + " " + std::to_string(fault.ElementId) + ";";
    }
    tail += Text(92) + " ";
    // A jumper whose two terminals belong to the same element is left out; the others are written
    // as "AxB;". The count is also bounded by the list's size.
    for (int32_t j = 1; j <= JumperCount && j < static_cast<int32_t>(Jumpers.size()); ++j) {
        int32_t first = TerminalElementId(Jumpers[j].TerminalA);
        int32_t second = TerminalElementId(Jumpers[j].TerminalB);
        if (first != second) tail += std::to_string(first) + "x" + std::to_string(second) + ";";
    }
    Write(tail);
    std::fclose(StripFile);
    // Nulling the file makes later Write calls and a second close do nothing.
    StripFile = nullptr;
}

void WriteErrorLog() {
    // The file is rewritten on every call, so an empty list leaves an empty errors.log.
    std::FILE* log = OpenFile("errors.log", "wb");
    if (!log) return;
    for (int32_t i = 1; i <= MissingFileCount; ++i) {
        const std::string& message = MissingFiles[i];
        std::fwrite(message.data(), 1, message.size(), log);
        std::fputs(LineEnd, log);
    }
    std::fclose(log);
}

void ResetTripRecording() {
    if (StripFile) std::fclose(StripFile);
    StripFile = nullptr;
    JournalLastLine = JournalLine();
    JournalLineDue = 0;
    JournalDistanceOffset = 0;
    JournalScore = 0;
    JournalClock = nullptr;
}
