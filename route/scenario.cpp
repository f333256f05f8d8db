// Stand-in: the scenario files unit replaces this empty procedure.
#include "route/scenario.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dynamics/car_placement.h"
#include "platform/cp1251.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "route/number_fields.h"
#include "route/route_objects.h"
#include "route/signals.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// ApplyHeaderLine2 sets this trouble's state to 1 each time it reads a second header line,
// whatever that line's fields hold.
constexpr int32_t TroubleExitClosed = 58;  // "exit_signal"
// Far beyond any distance, offset or length a scenario means; a larger
// number is a damaged field.
constexpr double MaxScenarioDistance = 1.0e6;
// Upper bound for an oncoming train's speed field, in km/h; the value read is divided by 3.6, so
// 54 km/h is stored as 15 m/s.
constexpr double MaxSpeedKmh = 1000.0;
// Highest speed a restriction line may put on its elements; each element keeps it in a 16-bit
// SpeedLimit.
constexpr int32_t MaxSpeedLimit = 500;
// ReadCars cuts a car kind longer than this many characters when it stores it.
constexpr std::size_t TrafficNameLength = 20;
// An exit signal's label, whether given or the default, is cut to this many characters.
constexpr std::size_t LabelLength = 5;
// Signals within these distances (m) of a branch's exit signal, or of the
// branch's end element, show its route indicator.
constexpr double ExitSignalReach = 300.0;
// Used when a branch line's signal field is text rather than a negative element: signals closer
// than this to the start point of that line's element take the text.
constexpr double BranchSignalReach = 500.0;
// Below this offset (m) a branch track lies on the main line: nothing shifts.
constexpr double MinBranchShift = 0.2;

// Gives the text AddMissingFile records for a line that is skipped or partly ignored; the line
// number is 1-based, as Reader.Line and the header readers pass it.
std::string LineMessage(const std::string& fileName, std::size_t line, const std::string& reason) {
    return "Ошибка в файле "_cp + fileName + ", строка "_cp + std::to_string(line) + ": "_cp + reason;
}

// Only reorders the arguments for ReadIntegerField, which decides whether the text reads and lies
// between minValue and maxValue.
bool ReadInteger(const std::string& text, int64_t minValue, int64_t maxValue, int64_t& value) {
    return ReadIntegerField(text, value, minValue, maxValue);
}

// Reads into a local first, so value keeps its old content when the text does not read, exceeds
// the bound given to ReadDecimalField, or falls outside minValue..maxValue.
bool ReadDecimal(const std::string& text, double minValue, double maxValue, double& value) {
    double read = 0.0;
    if (!ReadDecimalField(text, read, MaxScenarioDistance) || read < minValue || read > maxValue) return false;
    value = read;
    return true;
}

// An element of the driven track, or, with allowNegative, one whose
// magnitude is.
bool ReadElement(const std::string& text, bool allowNegative, int64_t& element) {
    // With allowNegative the range is -TrackElementCount..TrackElementCount, which includes zero;
    // zero is refused below. On a track of 500 elements, "-12" and "12" read, while "0" and "501"
    // do not.
    int64_t value = 0;
    if (!ReadIntegerField(text, value, allowNegative ? -TrackElementCount : 1, TrackElementCount)) return false;
    if (value == 0) return false;
    element = value;
    return true;
}

// A time of day "H", "H.MM" or "H.MM.SS" as a fraction of a day; "0" is none.
bool ReadTimeOfDay(const std::string& text, double& dayFraction) {
    // Missing parts stay 0, so "7" means 7:00:00; each part has its own limit: hours up to 23,
    // minutes and seconds up to 59.
    int64_t parts[3] = {0, 0, 0};
    const int64_t limits[3] = {23, 59, 59};
    int count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('.', start);
        std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A fourth part, an empty part (as in "7." or "7..30") or any non-digit such as a sign
        // refuses the whole time before ReadIntegerField sees it.
        if (count == 3 || part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return false;
        if (!ReadIntegerField(part, parts[count], 0, limits[count])) return false;
        ++count;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // For "7.30" the parts are 7, 30 and 0, giving (25200 + 1800) / 86400 = 0.3125 of a day.
    dayFraction = (parts[0] * 3600.0 + parts[1] * 60.0 + parts[2]) / 86400.0;
    return true;
}

// --- header ------------------------------------------------------------------------

// One field of the first header line: the settings variable it overrides and
// the values it may take.
struct HeaderField {
    const char* Name;
    // Decimal fields go through ReadDecimal; the others go through ReadInteger, with Min and Max
    // cut to integers.
    bool Decimal;
    double Min, Max;
    // The train is built from it before the scenario's sections are read.
    bool ShapesTrain;
    // Writes the value into the settings variable, converting it to that variable's type.
    void (*Set)(double);
    // Reads the variable back, so ApplyHeaderLine1 can tell whether a train-shaping value differs
    // from the one the train was built with.
    double (*Get)();
};

const HeaderField HeaderFields[] = {
    {"LocomotiveType", false, 0, 32767, true, [](double v) { LocomotiveType = static_cast<int16_t>(v); },
     [] { return double(LocomotiveType); }},
    {"WagonsAmount", false, 0, MaxWagons, true, [](double v) { WagonsAmount = static_cast<int32_t>(v); },
     [] { return double(WagonsAmount); }},
    {"WagonsWithCondition", false, 0, MaxWagons, true,
     [](double v) { WagonsWithCondition = static_cast<int32_t>(v); }, [] { return double(WagonsWithCondition); }},
    {"BrakePressureOn100", false, 0, 1000, true, [](double v) { BrakePressureOn100 = static_cast<int32_t>(v); },
     [] { return double(BrakePressureOn100); }},
    {"Adhesion", true, 0, 1, false, [](double v) { Adhesion = v; }, [] { return Adhesion; }},
    {"CompoundPercent", true, 0, 1, false, [](double v) { CompoundPercent = v; }, [] { return CompoundPercent; }},
    {"WheelDiametr", false, 300, 3000, false, [](double v) { WheelDiametr = static_cast<int32_t>(v); },
     [] { return double(WheelDiametr); }},
    {"SpeedometerWearFactor", false, 1, 100, false,
     [](double v) { SpeedometerWearFactor = static_cast<int32_t>(v); }, [] { return double(SpeedometerWearFactor); }},
    // Held on the track where it is used, as the settings' value is.
    {"StartMeter", false, 0, 2147483647.0, true, [](double v) { StartMeter = static_cast<int32_t>(v); },
     [] { return double(StartMeter); }},
    {"ChargingPressure", true, 0, 10, false, [](double v) { ChargingPressure = static_cast<float>(v); },
     [] { return double(ChargingPressure); }},
    {"TMdensity", true, 0, 100, false, [](double v) { TMdensity = static_cast<float>(v); },
     [] { return double(TMdensity); }},
    {"NoAir", false, 0, 255, false, [](double v) { NoAir = static_cast<uint8_t>(v); },
     [] { return double(NoAir); }},
    {"Hour", false, 0, 23, false, [](double v) { Hour = static_cast<int32_t>(v); }, [] { return double(Hour); }},
    {"Minute", false, 0, 59, false, [](double v) { Minute = static_cast<int32_t>(v); },
     [] { return double(Minute); }},
};

// Applies header line 1. Once the train is built, a value it was built from
// may no longer change.
void ApplyHeaderLine1(const std::string& line, const std::string& fileName, std::size_t lineNumber,
                      bool trainBuilt) {
    // One position is carried through every ReadField call, so each entry reads the field after
    // the previous one.
    int32_t position = 1;
    for (const HeaderField& field : HeaderFields) {
        std::string text = ReadField(line, '\t', position);
        // An asterisk keeps the current setting and gives no message.
        if (text == "*") continue;
        double value = 0.0;
        int64_t integer = 0;
        bool read = field.Decimal ? ReadDecimal(text, field.Min, field.Max, value)
                                  : ReadInteger(text, static_cast<int64_t>(field.Min),
                                                static_cast<int64_t>(field.Max), integer);
        // Integer results become a double, so the comparison with Get and the call to Set treat
        // both kinds alike.
        if (!field.Decimal) value = static_cast<double>(integer);
        if (!read) {
            AddMissingFile(LineMessage(fileName, lineNumber,
                                       "значение "_cp + field.Name + " не прочитано или вне допустимых пределов"_cp));
            // A field that does not read is reported and left unchanged; the fields after it are
            // still read.
            continue;
        }
        // After the train is built, a train-shaping field is refused only when it differs:
        // WagonsAmount 20 for a train already built with 20 wagons passes without a message.
        if (trainBuilt && field.ShapesTrain && value != field.Get()) {
            AddMissingFile(LineMessage(fileName, lineNumber,
                                       "значение "_cp + field.Name + " не применено: поезд уже собран"_cp));
            continue;
        }
        field.Set(value);
    }
    // The clock is recomputed from the present Hour and Minute even when those fields were "*" or
    // refused; 7 and 30 give 27000 seconds.
    GameClockSeconds = Hour * 3600.0 + Minute * 60.0;
    // Runs after every field is applied, so the derived values see the whole line.
    DeriveSettingValues();
}

// Reads thirteen integers: departure hour and minute, ten event levels, and a last field that
// matters only when it is non-zero.
void ApplyHeaderLine2(const std::string& line, const std::string& fileName, std::size_t lineNumber) {
    int32_t position = 1;
    // Every field is read even after one fails, and a failed field counts as 0.
    int64_t values[13] = {};
    const int64_t limits[2] = {23, 59};
    for (int k = 0; k < 13; ++k) {
        std::string text = ReadField(line, '\t', position);
        // The first two fields are bounded as an hour and a minute; the rest are bounded only by
        // the 32-bit range.
        int64_t high = k < 2 ? limits[k] : 2147483647;
        int64_t low = k < 2 ? 0 : -2147483647 - 1;
        if (!ReadIntegerField(text, values[k], low, high)) {
            values[k] = 0;
            AddMissingFile(LineMessage(fileName, lineNumber, "поле "_cp + std::to_string(k + 1) + " не прочитано"_cp));
        }
    }
    // A departure of 8 and 15 gives 29700 seconds.
    ScenarioDepartureTime = values[0] * 3600.0 + values[1] * 60.0;
    // Fields 3 to 12 go to ScenarioEventLevels[1..10]; index 0 is not written here.
    for (int k = 1; k <= 10; ++k) ScenarioEventLevels[k] = static_cast<int32_t>(values[k + 1]);
    // A zero field does not clear ScenarioNoRepair; only ResetScenario sets it back to 0.
    if (values[12] != 0) ScenarioNoRepair = 1;
    // The exit signal stays closed until the departure time.
    SetTroubleState(TroubleExitClosed, 1);
}

// Only the header search skips comment lines; inside the sections, a line starting with ';' goes
// to the section's reader like any other line.
bool IsHeaderFiller(const std::string& line) { return line.empty() || line[0] == ';'; }

// Index of the next header line at or after i (lines of the header may be
// preceded by empty and comment lines); lines.size() when there is none.
std::size_t NextHeaderLine(const std::vector<std::string>& lines, std::size_t i) {
    while (i < lines.size() && IsHeaderFiller(lines[i])) ++i;
    return i;
}

// --- sections --------------------------------------------------------------------

enum class Section { None, Timetable, Restrictions, Briefing, LocTroubles, Static, Removal, Oncoming, Ref,
                     Troubles, BranchTracks };

// Matches the whole line exactly, including case and spaces. Any other bracketed line yields None,
// and the lines under it are dropped without a message until a known section starts.
Section SectionNamed(const std::string& line) {
    static const std::pair<const char*, Section> names[] = {
        {"[timetable]", Section::Timetable},        {"[restrictions]", Section::Restrictions},
        {"[briefing]", Section::Briefing},          {"[loc_troubles]", Section::LocTroubles},
        {"[static]", Section::Static},              {"[removal traffic]", Section::Removal},
        {"[oncoming traffic]", Section::Oncoming},  {"[ref]", Section::Ref},
        {"[troubles]", Section::Troubles},          {"[branch_tracks]", Section::BranchTracks},
    };
    for (const auto& [name, section] : names)
        if (line == name) return section;
    return Section::None;
}

// Reading state that lives for one file.
struct Reader {
    // A reference, so the Reader must not outlive the file name string it was built from.
    const std::string& FileName;
    // ParseScenarioLines sets this before handing on each non-empty section line, so messages name
    // that line.
    std::size_t Line = 0;  // 1-based number of the line being read
    // The branch-track section's previous element and offset.
    int32_t BranchElement = 0;
    double BranchShift = 0.0;

    // Reports the line; the caller then returns, and reading goes on with the next line.
    void Skip(const std::string& reason) const { AddMissingFile(LineMessage(FileName, Line, reason)); }
};

void AddRestrictionLine(const std::string& text, const Reader& reader) {
    // Both kinds of restriction text pass this limit: lines starting with ':' and lines built from
    // elements.
    if (RestrictionLineCount >= MaxRestrictionLines) {
        reader.Skip("больше 20 строк ограничений, строка пропущена"_cp);
        return;
    }
    // The line is cut to RestrictionLineLength characters before it is kept.
    RestrictionLines.push_back(text.substr(0, RestrictionLineLength));
    // The table keeps a placeholder at index 0, so the count is size - 1: after the first line is
    // kept, the count is 1.
    RestrictionLineCount = static_cast<uint8_t>(RestrictionLines.size() - 1);
}

// The fields are the stop element, the station name, the arrival time and the departure time. A
// bad element or time drops the stop; the name is taken as it stands.
void ReadTimetableLine(const std::string& line, const Reader& reader) {
    int32_t position = 1;
    int64_t element = 0;
    if (!ReadElement(ReadField(line, '\t', position), false, element)) {
        reader.Skip("элемент остановки вне пути"_cp);
        return;
    }
    std::string name = ReadField(line, '\t', position);
    double arrival = 0.0, departure = 0.0;
    if (!ReadTimeOfDay(ReadField(line, '\t', position), arrival) ||
        !ReadTimeOfDay(ReadField(line, '\t', position), departure)) {
        reader.Skip("время не прочитано"_cp);
        return;
    }
    AddTimetableStop(static_cast<int32_t>(element), name, arrival, departure);
}

// "km.pk" of an element's kilometre post: the kilometre counted from 1 and
// the tenth of it, rounded.
std::string KilometreText(int32_t element) {
    // An element at Position 12345 gives km 13 and 345 / 100 = 3.45, rounded to 3, so "13.3". At
    // Position 1250 the tenth is 2.5, rounded half to even to 2, so "2.2".
    int32_t position = TrackArrays[DrivenTrack()][element].Position;
    int32_t km = position / 1000 + 1;
    int64_t pk = RoundHalfEven((position % 1000) / 100.0);
    return std::to_string(km) + "." + std::to_string(pk);
}

void ReadRestrictionLine(const std::string& line, const Reader& reader) {
    // The line is never empty here, because ParseScenarioLines skips empty lines. A ':' line is
    // kept as ready text and leaves the track unchanged.
    if (line[0] == ':') {
        AddRestrictionLine(line, reader);
        return;
    }
    int32_t position = 1;
    int64_t first = 0, speed = 0, last = 0;
    if (!ReadElement(ReadField(line, '\t', position), false, first) ||
        !ReadInteger(ReadField(line, '\t', position), 0, MaxSpeedLimit, speed) ||
        !ReadElement(ReadField(line, '\t', position), false, last)) {
        reader.Skip("элемент вне пути или скорость не прочитана"_cp);
        return;
    }
    std::vector<TrackElement>& track = EditTrackArrays()[DrivenTrack()];
    // first and last may come in either order; every element between them, both ends included,
    // takes the speed.
    for (int64_t e = std::min(first, last); e <= std::max(first, last); ++e)
        track[e].SpeedLimit = static_cast<int16_t>(speed);
    int32_t a = static_cast<int32_t>(first), b = static_cast<int32_t>(last);
    // Each board is placed only when Random returns more than zero. With RouteDirection 1, the
    // yellow board stands 15 elements before the first element, the start board one element before
    // it, and the end board at the last element.
    if (Random(5) > 0) PlaceObjectAtElement("yellow_board", a - RouteDirection * 15, 3.0);
    if (Random(10) > 0) {
        PlaceObjectAtElement("nachalo_board", a - RouteDirection, 3.0);
        PlaceObjectAtElement("konec_board", b, 3.0);
    }
    // Builds a line in the same ':' form, such as ": 13.3 - 14.0         :  60", and it counts
    // toward the same limit.
    AddRestrictionLine(": " + KilometreText(a) + " - " + KilometreText(b) + "         :  " + std::to_string(speed),
                       reader);
}

void ReadBriefingLine(const std::string& line, const Reader& reader) {
    if (BriefingLineCount >= MaxBriefingLines) {
        reader.Skip("больше 255 строк инструктажа, строка пропущена"_cp);
        return;
    }
    // A line of BriefingLineLength characters or more is kept as an empty line, so the lines after
    // it keep their places and the count still grows.
    BriefingLines.push_back(line.size() < BriefingLineLength ? line : std::string());
    BriefingLineCount = static_cast<uint8_t>(BriefingLines.size() - 1);
}

void ReadLocTroubleLine(const std::string& line, const Reader& reader) {
    int32_t position = 1;
    int64_t id = 0, kind = 0, delay = 0;
    // The id and the delay accept any 32-bit value; the kind must lie between FaultContactOpen and
    // FaultAirLeak.
    if (!ReadInteger(ReadField(line, '\t', position), -2147483647 - 1LL, 2147483647, id) ||
        !ReadInteger(ReadField(line, '\t', position), FaultContactOpen, FaultAirLeak, kind) ||
        !ReadInteger(ReadField(line, '\t', position), -2147483647 - 1LL, 2147483647, delay)) {
        reader.Skip("неисправность не прочитана"_cp);
        return;
    }
    AddLocTrouble(static_cast<int32_t>(id), static_cast<uint8_t>(kind), static_cast<int32_t>(delay));
}

void ReadStaticLine(const std::string& line, const Reader& reader) {
    int32_t position = 1;
    std::string kind = ReadField(line, '\t', position);
    std::string distanceText = ReadField(line, '\t', position);
    std::string lateralText = ReadField(line, '\t', position);
    // When the fourth field is missing, the height stays 0; an empty height text is not read at
    // all.
    std::string heightText = ReadField(line, '\t', position);  // may be missing
    double distance = 0.0, lateral = 0.0, height = 0.0;
    if (!ReadDecimal(distanceText, -MaxScenarioDistance, MaxScenarioDistance, distance) ||
        !ReadDecimal(lateralText, -MaxScenarioDistance, MaxScenarioDistance, lateral) ||
        (!heightText.empty() && !ReadDecimal(heightText, -MaxScenarioDistance, MaxScenarioDistance, height))) {
        reader.Skip("расстояние не прочитано"_cp);
        return;
    }
    PlaceObjectAhead(kind, distance, lateral, height);
}

// The car pairs from the position on: kind and length, up to the first
// empty kind. False when a length does not read.
bool ReadCars(const std::string& line, int32_t position, TSceneryTraffic& traffic, bool& anyLength) {
    // Cars are stored from index 1. Pairs past MaxTrafficCars are counted but not stored, and
    // WagonCount is capped at MaxUsedTrafficCars.
    int pairs = 0;
    anyLength = false;
    while (position <= static_cast<int32_t>(line.size())) {
        std::string kind = ReadField(line, '\t', position);
        // An empty kind ends the list, so a line with no car fields gives WagonCount 0.
        if (kind.empty()) break;
        std::string lengthText = ReadField(line, '\t', position);
        double length = 0.0;
        // An empty length leaves the car's length at 0 and does not count as a given length.
        if (!lengthText.empty()) {
            // A single length that does not read refuses the whole line, not just that car.
            if (!ReadDecimal(lengthText, 0.0, MaxScenarioDistance, length)) return false;
            anyLength = true;
        }
        if (pairs < MaxTrafficCars) {
            ++pairs;
            traffic.WagonNames[pairs] = kind.substr(0, TrafficNameLength);
            traffic.WagonLengths[pairs] = static_cast<float>(length);
        } else {
            ++pairs;  // counted, not stored
        }
    }
    traffic.WagonCount = static_cast<int8_t>(std::min(pairs, MaxUsedTrafficCars));
    return true;
}

void ReadRemovalLine(const std::string& line, const Reader& reader) {
    // The limit is checked before anything is read, so a line past it is reported even if it would
    // not have read.
    if (RemovalLegCount >= MaxRemovalLegs) {
        reader.Skip("слишком много участков попутного поезда"_cp);
        return;
    }
    int32_t position = 1;
    int64_t element = 0, rule = 0;
    // A negative element is accepted, and PutTrafficTrainAtFirstLeg uses its magnitude; the
    // element must also fit 16 bits.
    if (!ReadElement(ReadField(line, '\t', position), true, element) || element > 32767 || element < -32768) {
        reader.Skip("элемент попутного поезда вне пути"_cp);
        return;
    }
    // The second field may be any 16-bit value; it is stored in RemovalTrafficSpeeds.
    if (!ReadInteger(ReadField(line, '\t', position), -32768, 32767, rule)) {
        reader.Skip("скорость попутного поезда не прочитана"_cp);
        return;
    }
    TSceneryTraffic leg;
    bool anyLength = false;
    if (!ReadCars(line, position, leg, anyLength)) {
        reader.Skip("длина вагона не прочитана"_cp);
        return;
    }
    // A leg without cars keeps those of the leg before.
    if (leg.WagonCount == 0 && RemovalLegCount > 0) {
        // Index RemovalLegCount is the last leg stored, since the count is size - 1.
        leg.WagonNames = RemovalTraffic[RemovalLegCount].WagonNames;
        leg.WagonLengths = RemovalTraffic[RemovalLegCount].WagonLengths;
    }
    if (anyLength) TrafficTrain.CarCount = 0;  // the scenario step builds the consist anew
    RemovalTraffic.push_back(leg);
    RemovalTrafficElements.push_back(static_cast<int16_t>(element));
    RemovalTrafficSpeeds.push_back(static_cast<int16_t>(rule));
    // Because of the placeholder at index 0, the first leg read becomes index 1 and sets the count
    // to 1.
    RemovalLegCount = static_cast<int16_t>(RemovalTraffic.size() - 1);
    // The first leg read points the leg index at 1; later legs leave the index alone.
    if (RemovalLegIndex == 0) RemovalLegIndex = 1;
}

void ReadOncomingLine(const std::string& line, const Reader& reader) {
    if (OncomingTrafficCount >= MaxOncomingTrains) {
        reader.Skip("больше 127 встречных поездов, строка пропущена"_cp);
        return;
    }
    int32_t position = 1;
    int64_t element = 0, hour = 0, minute = 0, distance = 0;
    double speed = 0.0;
    // Unlike ReadElement, this range admits element 0, and it ends at 32767 so the element fits
    // its 16-bit field.
    if (!ReadInteger(ReadField(line, '\t', position), 0, std::min(TrackElementCount, 32767), element) ||
        !ReadInteger(ReadField(line, '\t', position), 0, 23, hour) ||
        !ReadInteger(ReadField(line, '\t', position), 0, 59, minute) ||
        !ReadDecimal(ReadField(line, '\t', position), 0.0, MaxSpeedKmh, speed) ||
        !ReadInteger(ReadField(line, '\t', position), -2147483647 - 1LL, 2147483647, distance)) {
        reader.Skip("встречный поезд не прочитан или элемент вне пути"_cp);
        return;
    }
    TSceneryTraffic train;
    train.Element = static_cast<int16_t>(element);
    // A start of 14 h 05 gives 50700 seconds.
    train.StartTime = hour * 3600.0 + minute * 60.0;
    // Converts km/h to m/s: 72 becomes 20.
    train.Speed = static_cast<float>(speed / 3.6);
    train.Distance = static_cast<int32_t>(distance);
    bool anyLength = false;
    // The cars are read from the field after the distance; a length that does not read drops the
    // whole train.
    if (!ReadCars(line, position, train, anyLength)) {
        reader.Skip("длина вагона не прочитана"_cp);
        return;
    }
    OncomingTraffic.push_back(train);
    OncomingTrafficCount = static_cast<int16_t>(OncomingTraffic.size() - 1);
    if (OncomingTrafficIndex == 0) OncomingTrafficIndex = 1;
}

// Nothing here is checked, so a ref line is never skipped. The model and texture names, and the
// night texture when one is given, are resolved inside the route's scenario folder.
void ReadRefLine(const std::string& line) {
    int32_t position = 1;
    TObjRef entry;
    entry.Name = ReadField(line, '\t', position);
    entry.ModelPath = ScenarioPath(ReadField(line, '\t', position));
    entry.TexturePath = ScenarioPath(ReadField(line, '\t', position));
    std::string night = ReadField(line, '\t', position);
    if (!night.empty()) entry.NightTexturePath = ScenarioPath(night);
    AddObjectRef(std::move(entry));
}

void ReadTroubleLine(const std::string& line, const Reader& reader) {
    if (SceneryTroubleCount >= MaxSceneryTroubles) {
        reader.Skip("больше 255 неисправностей сценария, строка пропущена"_cp);
        return;
    }
    int32_t position = 1;
    int64_t element = 0, number = 0, value = 0, delay = 0;
    // Negative elements are accepted as ReadElement allows, but the value must fit 16 bits.
    if (!ReadElement(ReadField(line, '\t', position), true, element) || element > 32767 || element < -32768) {
        reader.Skip("элемент неисправности вне пути"_cp);
        return;
    }
    if (!ReadInteger(ReadField(line, '\t', position), 1, MaxTroubles, number)) {
        reader.Skip("номер неисправности вне 1..76"_cp);
        return;
    }
    if (!ReadInteger(ReadField(line, '\t', position), 0, 255, value) ||
        !ReadInteger(ReadField(line, '\t', position), -2147483647 - 1LL, 2147483647, delay)) {
        reader.Skip("значение или задержка не прочитаны"_cp);
        return;
    }
    TSceneryTrouble trouble;
    trouble.Element = static_cast<int16_t>(element);
    trouble.TroubleNumber = static_cast<uint8_t>(number);
    trouble.Value = static_cast<uint8_t>(value);
    trouble.Delay = static_cast<int32_t>(delay);
    // The fifth field, which may be empty, becomes the trouble's text.
    trouble.Text = ReadField(line, '\t', position);
    SceneryTroubles.push_back(trouble);
    // The count is size - 1 again, because of the placeholder at index 0.
    SceneryTroubleCount = static_cast<uint8_t>(SceneryTroubles.size() - 1);
}

// Compares only X and Y, so height plays no part; a signal exactly at the reach counts as outside.
bool WithinReach(const WorldObject& object, double x, double y, double reach) {
    return std::hypot(object.X - x, object.Y - y) < reach;
}

void SetRouteIndicatorsNear(double x, double y, double reach, const std::string& indicator) {
    // Signals are numbered from 1, and the loop stops at SignalCount or at the vector's end,
    // whichever comes first.
    for (int32_t i = 1; i <= SignalCount && i < static_cast<int32_t>(Signals.size()); ++i)
        if (WithinReach(Signals[i], x, y, reach)) Signals[i].RouteIndicator = indicator;
}

// Fields may be separated by tabs or spaces. Each line acts on the stretch from the previous
// line's element to its own: the previous line's offset shifts that stretch, both ends become
// junctions, and this line's signal field and label set the signals.
void ReadBranchLine(const std::string& line, Reader& reader) {
    int32_t position = 1;
    int64_t element = 0;
    double shift = 0.0;
    if (!ReadElement(ReadField2(line, '\t', ' ', position), false, element)) {
        reader.Skip("элемент ответвления вне пути"_cp);
        return;
    }
    if (!ReadDecimal(ReadField2(line, '\t', ' ', position), -MaxScenarioDistance, MaxScenarioDistance, shift)) {
        reader.Skip("смещение пути не прочитано"_cp);
        return;
    }
    std::string signalField = ReadField2(line, '\t', ' ', position);
    std::string label = ReadField2(line, '\t', ' ', position);
    const int32_t e = static_cast<int32_t>(element);
    const int32_t p = reader.BranchElement;
    const double s = reader.BranchShift;
    if (p > 0) {
        // An offset of 0.2 m or less leaves the stretch on the main line.
        if (std::fabs(s) > MinBranchShift) {
            if (DrivenTrack() == 1) {
                // On driven track 1 the stretch runs upward: with p = 100, s = 3.5 and e = 140,
                // elements 101 to 140 shift by 3.5. On another track it runs downward from p - 1
                // to e. If e lies on the far side of p, the loop shifts nothing.
                for (int32_t i = p + 1; i <= e; ++i) ShiftTrackElement(i, s);
            } else {
                for (int32_t i = p - 1; i >= e; --i) ShiftTrackElement(i, s);
            }
        }
        MarkJunctionElement(p);
        MarkJunctionElement(e);
        // A field starting with '-' names the exit signal's element by its magnitude: "-130"
        // places the signal at element 130.
        if (!signalField.empty() && signalField[0] == '-') {
            int64_t signalElement = 0;
            if (!ReadIntegerField(signalField, signalElement, -2147483647, -1)) {
                reader.Skip("элемент выходного светофора не прочитан"_cp);
            } else {
                int32_t before = WorldObjectCount;
                PlaceObjectAtElement("signal_exit", static_cast<int32_t>(-signalElement), 2.5);
                // Placement may add no object; only a grown count shows that the exit signal is
                // the last world object.
                if (WorldObjectCount > before) {
                    WorldObject& exitSignal = WorldObjects[WorldObjectCount];
                    // Without a label the exit signal gets the default text, and signals near it
                    // show that label as their route indicator.
                    exitSignal.Label = (label.empty() ? "НЧ3"_cp : label).substr(0, LabelLength);
                    SetRouteIndicatorsNear(exitSignal.X, exitSignal.Y, ExitSignalReach, exitSignal.Label);
                }
            }
        } else if (!signalField.empty()) {
            const TrackElement& end = TrackArrays[DrivenTrack()][e];
            // Any other non-empty signal field becomes the route indicator of signals near the
            // start point of this line's element.
            SetRouteIndicatorsNear(end.X1, end.Y1, BranchSignalReach, signalField);
        }
    }
    // Recorded even when nothing else on the line was applied, so the next line's stretch starts
    // here.
    reader.BranchElement = e;
    reader.BranchShift = shift;
}

// Lines read before any known section reach Section::None and are ignored without a message.
void ReadSectionLine(Section section, const std::string& line, Reader& reader) {
    switch (section) {
        case Section::Timetable: ReadTimetableLine(line, reader); break;
        case Section::Restrictions: ReadRestrictionLine(line, reader); break;
        case Section::Briefing: ReadBriefingLine(line, reader); break;
        case Section::LocTroubles: ReadLocTroubleLine(line, reader); break;
        case Section::Static: ReadStaticLine(line, reader); break;
        case Section::Removal: ReadRemovalLine(line, reader); break;
        case Section::Oncoming: ReadOncomingLine(line, reader); break;
        case Section::Ref: ReadRefLine(line); break;
        case Section::Troubles: ReadTroubleLine(line, reader); break;
        case Section::BranchTracks: ReadBranchLine(line, reader); break;
        case Section::None: break;
    }
}

// The traffic train waits at the first leg's start element.
void PutTrafficTrainAtFirstLeg() {
    // Index 1 is the first leg; its element may have been given as negative, so the magnitude is
    // taken.
    int32_t element = std::abs(RemovalTrafficElements[1]);
    TrafficTrain.Element = element;
    // When the element is not on track 3, only the element number is set, and the first car stays
    // where it was.
    if (!IsTrackElement(3, element)) return;
    const TrackElement& start = TrackArrays[3][element];
    TrafficTrain.Cars[1].X = start.X1;
    TrafficTrain.Cars[1].Y = start.Y1;
    TrafficTrain.Cars[1].Z = start.Z1;
}

// Back and forth along the driven track, so that the locomotive's element,
// pitch and heading follow the track as the scenario left it.
void SettleLocomotive() {
    // With no locomotive sections nothing moves. Otherwise the head moves 110 against
    // RouteDirection and then 100 along it, ending a net 10 back, and CurrentTrackElement, pitch
    // and heading are updated on the way.
    if (SectionCount < 1) return;
    LocoSection& head = LocoSections[1];
    int32_t track = DrivenTrack();
    MoveAlongTrack(head.PosX, head.PosY, head.PosZ, track, CurrentTrackElement, head.SectionPitch,
                   head.SectionHeading, -110.0 * RouteDirection);
    MoveAlongTrack(head.PosX, head.PosY, head.PosZ, track, CurrentTrackElement, head.SectionPitch,
                   head.SectionHeading, 100.0 * RouteDirection);
    // The drawn position is copied from the settled one.
    head.DrawX = head.PosX;
    head.DrawY = head.PosY;
}

bool ReadScenarioFile(const std::string& fileName, std::string& path, std::vector<std::string>& lines) {
    // The name is checked before any path is built from it.
    if (!IsNameInsideFolder(fileName)) {
        AddMissingFile("Имя сценария выходит за папку сценариев: "_cp + fileName);
        return false;
    }
    path = ScenarioPath(fileName);
    // On failure the message names the full path, not the name given.
    if (!ReadTextLines(path, lines)) {
        AddMissingFile("Не найден файл "_cp + path);
        return false;
    }
    return true;
}

}  // namespace

// With RoutePath "r1" and file "a.sc", the result is "routes\r1\scenaries\a.sc", using backslashes
// as separators.
std::string ScenarioPath(const std::string& fileName) {
    return "routes\\" + RoutePath + "\\scenaries\\" + fileName;
}

void ApplyScenarioSettingsLines(const std::vector<std::string>& lines, const std::string& fileName) {
    std::size_t first = NextHeaderLine(lines, 0);
    if (first < lines.size() && lines[first][0] != '[') ApplyHeaderLine1(lines[first], fileName, first + 1, false);
}

bool ApplyScenarioSettings(const std::string& fileName) {
    std::string path;
    std::vector<std::string> lines;
    if (!ReadScenarioFile(fileName, path, lines)) return false;
    ApplyScenarioSettingsLines(lines, path);
    return true;
}

void ParseScenarioLines(const std::vector<std::string>& lines, const std::string& fileName) {
    std::size_t i = NextHeaderLine(lines, 0);
    // The header: two lines before the first section.
    for (int header = 1; header <= 2; ++header) {
        if (i >= lines.size() || lines[i][0] == '[') {
            AddMissingFile(LineMessage(fileName, i + 1, "нет строки заголовка "_cp + std::to_string(header)));
            break;
        }
        if (header == 1) {
            ApplyHeaderLine1(lines[i], fileName, i + 1, true);
        } else {
            ApplyHeaderLine2(lines[i], fileName, i + 1);
        }
        // Filler lines may stand between the two header lines.
        i = NextHeaderLine(lines, i + 1);
    }
    Reader reader{fileName};
    Section section = Section::None;
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        reader.Line = i + 1;
        if (line[0] == '[') {
            section = SectionNamed(line);
            continue;
        }
        ReadSectionLine(section, line, reader);
    }
    // Only when at least one removal leg was read.
    if (RemovalLegCount > 0) PutTrafficTrainAtFirstLeg();
    // Runs after all sections, so the locomotive follows track that branch lines may have shifted.
    SettleLocomotive();
    // The scenario's stops carry no "next stop" of their own: it is found as
    // for the station table, from where the train stands.
    FindNextStop();
}

// Appends to the scenario tables without clearing them. The counts, worked out as size - 1, assume
// the single placeholder that ResetScenario leaves at index 0.
bool LoadScenario(const std::string& fileName) {
    std::string path;
    std::vector<std::string> lines;
    if (!ReadScenarioFile(fileName, path, lines)) return false;
    ParseScenarioLines(lines, path);
    return true;
}

// Returns each scenario table to one placeholder at index 0, with its count and index at 0, and
// clears the departure time, the event levels and ScenarioNoRepair. Speed limits, placed objects,
// shifted track, timetable stops, trouble states and header settings are left as they are.
void ResetScenario() {
    RemovalTraffic.assign(1, TSceneryTraffic());
    RemovalTrafficElements.assign(1, 0);
    RemovalTrafficSpeeds.assign(1, 0);
    RemovalLegCount = 0;
    RemovalLegIndex = 0;
    OncomingTraffic.assign(1, TSceneryTraffic());
    OncomingTrafficCount = 0;
    OncomingTrafficIndex = 0;
    SceneryTroubles.assign(1, TSceneryTrouble());
    SceneryTroubleCount = 0;
    ScenarioDepartureTime = 0.0;
    ScenarioEventLevels = {};
    ScenarioNoRepair = 0;
    RestrictionLines.assign(1, std::string());
    RestrictionLineCount = 0;
    BriefingLines.assign(1, std::string());
    BriefingLineCount = 0;
}
