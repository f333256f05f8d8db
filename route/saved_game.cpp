// Stand-in: the saved game unit replaces this empty procedure.
#include "route/saved_game.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/safety.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "route/number_fields.h"
#include "route/scenario.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/dispatch.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// SplitCompleteLines strips the CR and needs an LF at the end of every line, including the last
// one.
constexpr const char* LineEnd = "\r\n";
constexpr int32_t TroubleExitClosed = 58;  // "exit_signal"
// The lines before the scenario troubles' delays.
constexpr std::size_t FixedLines = 11;
constexpr int16_t ConsoleSpeedLimit = 2000;  // km/h, the console value's range
constexpr double MaxOdometer = 1.0e9;         // m
constexpr int64_t MaxDelay = 1000000000;      // s
// Written as a sum because 2147483648 does not fit an int literal before it is negated.
constexpr int32_t Int32Min = -2147483647 - 1;
constexpr int32_t Int32Max = 2147483647;

std::string LineMessage(const std::string& fileName, std::size_t line, const std::string& reason) {
    return "Ошибка в файле "_cp + fileName + ", строка "_cp + std::to_string(line) + ": "_cp + reason;
}

std::string RefusedMessage(const std::string& fileName, std::size_t line, const std::string& reason) {
    return LineMessage(fileName, line, reason + "; сохранённая игра не загружена"_cp);
}

// A number with two decimals, "." as separator, never "-0.00".
std::string TwoDecimals(double value) {
    // For example, -0.004 rounds to zero, possibly negative zero. The comparison with 0.0 holds
    // for both, so it prints "0.00" and not "-0.00". A value that is not finite is also written as
    // 0.
    double rounded = RoundHalfEven(value * 100.0) / 100.0;
    if (rounded == 0.0 || !std::isfinite(rounded)) rounded = 0.0;
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 2);
    return std::string(text, result.ptr);
}

std::string SavedGamePath(const std::string& name) { return ScenarioPath(name); }

// The whole file, and whether it could be read.
bool ReadWholeFile(const std::string& path, std::string& text) {
    // Text is appended, so the caller passes an empty string. Binary mode keeps the CR bytes for
    // SplitCompleteLines to strip.
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return false;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return true;
}

// Lines without their CR LF ends; false when the last line has no end (the
// file was cut short).
bool SplitCompleteLines(const std::string& text, std::vector<std::string>& lines) {
    // For example, "a\r\n\r\n" gives "a" and "". "a\r\nb" fails at "b", keeping "a" in lines. An
    // empty text gives no lines and true.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return false;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return true;
}

bool ReadInt(const std::string& text, int64_t minValue, int64_t maxValue, int32_t& value) {
    int64_t read = 0;
    if (!ReadIntegerField(text, read, minValue, maxValue)) return false;
    value = static_cast<int32_t>(read);
    return true;
}

// Comma-ended integers ("12,13,"); the text after the last comma must be
// empty or one more integer.
bool ReadIdList(const std::string& line, std::vector<int32_t>& values) {
    // For example, "12,13," reads 12 and 13 and stops at the end. "12,13" reads the same. "12,,13"
    // fails on the empty field, and an empty line gives no values and true.
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(',', start);
        std::string field = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int32_t value = 0;
        if (!ReadInt(field, Int32Min, Int32Max, value)) return false;
        values.push_back(value);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

void Refuse(const std::string& message) { AddMissingFile(message); }

// The position of a control is one it can take.
bool PositionFits(const CabControl& control, int32_t position) {
    // A MaxPosition of 0 still allows positions 0 and 1. A negative maximum counts by its size, so
    // -3 allows 0 to 3.
    int32_t top = control.MaxPosition == 0 ? 1 : std::abs(static_cast<int32_t>(control.MaxPosition));
    return position >= 0 && position <= top;
}

struct Misfit {
    std::size_t Line = 0;  // 0: the game fits
    std::string Reason;
};

// What the file may hold only once the route, the scenario and the vehicle
// are loaded; the first misfit.
Misfit MisfitWithTheGame(const SavedGame& game) {
    // The checks follow the file's line order, so the reported misfit is the earliest line. Lower
    // bounds were already checked when the file was parsed.
    if (!IsTrackElement(DrivenTrack(), game.Element)) return {3, "элемент вне пути"_cp};
    if (game.NextStop > TimetableCount) return {4, "нет такой остановки"_cp};
    if (game.TrafficElement > TrackElementCount) return {5, "элемент вне пути"_cp};
    if (game.OncomingIndex > OncomingTrafficCount) return {6, "нет такого встречного поезда"_cp};
    for (int32_t id : game.ControlsAtZero)
        if (!FindCabControl(id)) return {10, "нет органа управления "_cp + std::to_string(id)};
    for (const auto& [id, position] : game.ControlPositions) {
        const CabControl* control = FindCabControl(id);
        if (!control) return {11, "нет органа управления "_cp + std::to_string(id)};
        if (!PositionFits(*control, position))
            return {11, "положение органа управления "_cp + std::to_string(id) + " вне пределов"_cp};
    }
    return {};
}

bool IsFogOrRainTrouble(int number) { return number == 33 || number == 34 || number == 61 || number == 62; }

void SetCabSwitchOpen(int32_t id) {
    if (id <= 0) return;
    // An id of 0 or below means none, and an unknown id changes nothing.
    if (CabSwitch* cabSwitch = FindCabSwitch(id)) cabSwitch->State = 1;
}

// Section 1 on the start of its element, moved 10 m on in the running
// direction.
void PlaceLocomotiveOnLoad() {
    // CurrentTrackElement must already hold the saved element, which ApplySavedGame sets first and
    // MisfitWithTheGame checked. The sign of the 10 m comes from RouteDirection.
    if (SectionCount < 1) return;
    LocoSection& head = LocoSections[1];
    int32_t track = DrivenTrack();
    const TrackElement& start = TrackArrays[track][CurrentTrackElement];
    head.PosX = start.X1;
    head.PosY = start.Y1;
    head.PosZ = start.Z1;
    MoveAlongTrack(head.PosX, head.PosY, head.PosZ, track, CurrentTrackElement, head.SectionPitch,
                   head.SectionHeading, 10.0 * RouteDirection);
    CabHeading = head.SectionHeading;
    head.DrawX = head.PosX;
    head.DrawY = head.PosY;
}

void PlaceTrafficTrainOnLoad() {
    // The traffic train is placed only on track 3, and only its first car is moved to the start of
    // its element.
    if (!IsTrackElement(3, TrafficTrain.Element)) return;
    const TrackElement& start = TrackArrays[3][TrafficTrain.Element];
    TrafficTrain.Cars[1].X = start.X1;
    TrafficTrain.Cars[1].Y = start.Y1;
    TrafficTrain.Cars[1].Z = start.Z1;
}

void ApplySavedGame(const SavedGame& game) {
    Hour = game.Hour;
    Minute = game.Minute;
    Second = game.Second;
    // For example, 14:05:30 gives 50730 s, and the allowed 24:00:00 gives 86400 s.
    GameClockSeconds = game.Hour * 3600.0 + game.Minute * 60.0 + game.Second;
    CurrentTrackElement = game.Element;
    NextStop = game.NextStop;
    TrafficTrain.Element = game.TrafficElement;
    // OncomingIndex was read in 0..127, so it fits int8_t.
    OncomingTrafficIndex = static_cast<int8_t>(game.OncomingIndex);
    Odometer = game.Odometer;
    LocoBrakeHandle = static_cast<float>(game.LocoBrakeHandle);
    // Whole km/h towards zero; the process tick takes it over once.
    console::speed = static_cast<int16_t>(std::trunc(game.SpeedKmh));
    DriverScore = game.Score;
    // Both the count and the array size bound the loop. Troubles past the saved delay lines keep
    // their scenario delay and get no extra delay. An empty delay line keeps the scenario delay
    // but still gets the fog and rain step.
    int32_t troubles = std::min<int32_t>(SceneryTroubleCount, static_cast<int32_t>(SceneryTroubles.size()) - 1);
    for (int32_t i = 1; i <= troubles && i <= static_cast<int32_t>(game.TroubleDelays.size()); ++i) {
        TSceneryTrouble& trouble = SceneryTroubles[i];
        if (game.TroubleDelays[i - 1].first) trouble.Delay = game.TroubleDelays[i - 1].second;
        // The fog and rain steps come a little later on every load.
        if (IsFogOrRainTrouble(trouble.TroubleNumber)) trouble.Delay += i;
    }
    SetLocoReadyState();
    SetTroubleState(TroubleExitClosed, 0);
    PlaceLocomotiveOnLoad();
    PlaceTrafficTrainOnLoad();
    // The rear-end cock opens only when wagons are present and coupled, that is when the product
    // is positive.
    if (WagonsAmount * WagonsCoupled > 0) SetCabSwitchOpen(RearEndCockId);
    SetCabSwitchOpen(BrakeValveCockId);
    for (int32_t id : game.ControlsAtZero)
        if (CabControl* control = FindCabControl(id)) control->Position = 0;
    // Positions were read in −128..127, so the cast to int8_t keeps them.
    for (const auto& [id, position] : game.ControlPositions)
        if (CabControl* control = FindCabControl(id)) control->Position = static_cast<int8_t>(position);
    for (int32_t i = 1; i <= SectionCount; ++i) {
        LocoSections[i].PantographHeight1 = 1.0;
        LocoSections[i].PantographHeight2 = 1.0;
    }
    EpkTimer = 20.0;
    AlsnCode = 3;
    VigilanceAlarm = 0;
}

// Reads the file named by SceneryName; false (with a message) when it is
// missing or refused.
bool ReadSavedGame(SavedGame& game, std::string& path) {
    // The name is checked before any path is built, so a name that leads outside the scenario
    // folder is never opened.
    if (!IsNameInsideFolder(SceneryName)) {
        AddMissingFile("Имя сохранённой игры выходит за папку сценариев: "_cp + SceneryName);
        return false;
    }
    path = SavedGamePath(SceneryName);
    std::string text;
    if (!ReadWholeFile(path, text)) {
        AddMissingFile("Не найден файл "_cp + path);
        return false;
    }
    return ParseSavedGame(text, path, game);
}

}  // namespace

// For example, Route 2 gives "saved.sc2".
std::string SavedGameFileName() { return "saved.sc" + std::to_string(Route); }

// Any name containing "saved" counts, for example "my_saved_run".
bool IsSavedGameName(const std::string& name) { return name.find("saved") != std::string::npos; }

// The layout is one item per line: scenario name; hour, minute and second separated by tabs;
// element; next stop; traffic element; oncoming index and odometer; brake handle; speed; score;
// ids at zero; id and position pairs; then one delay per trouble. ParseSavedGame reads this same
// order.
std::string SavedGameText() {
    std::string text;
    auto line = [&text](const std::string& content) { text += content + LineEnd; };
    line(SceneryName);
    line(std::to_string(Hour) + "\t" + std::to_string(Minute) + "\t" + std::to_string(Second));
    line(std::to_string(CurrentTrackElement));
    line(std::to_string(NextStop));
    line(std::to_string(TrafficTrain.Element));
    line(std::to_string(OncomingTrafficIndex) + "\t" + TwoDecimals(Odometer));
    line(std::to_string(RoundInt(LocoBrakeHandle)));
    line(TwoDecimals(TrainSpeedKmh));
    line(std::to_string(DriverScore));
    std::string atZero, positions;
    // A control at 0 writes only its id; any other control writes its id and position. For
    // example, control 5 at 0 and control 7 at 2 give "5," and "7,2,".
    for (int32_t i = 1; i <= CabControlCount && i < static_cast<int32_t>(CabControls.size()); ++i) {
        const CabControl& control = CabControls[i];
        if (control.Position == 0) {
            atZero += std::to_string(control.Id) + ",";
        } else {
            positions += std::to_string(control.Id) + "," + std::to_string(control.Position) + ",";
        }
    }
    line(atZero);
    line(positions);
    for (int32_t i = 1; i <= SceneryTroubleCount && i < static_cast<int32_t>(SceneryTroubles.size()); ++i)
        line(std::to_string(SceneryTroubles[i].Delay));
    return text;
}

void SaveGame() {
    // The message shows the path relative to "routes", while the file is written under "routes\".
    const std::string shown = RoutePath + "\\scenaries\\" + SavedGameFileName();
    const std::string path = "routes\\" + shown;
    const std::string temporary = path + ".new";
    const std::string text = SavedGameText();
    bool written = false;
    // Written beside the old file first: a failed write leaves the last save.
    if (std::FILE* file = OpenFile(temporary, "wb")) {
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        written = std::fclose(file) == 0 && written;
        if (written) written = std::rename(ResolvePath(temporary).c_str(), ResolvePath(path).c_str()) == 0;
        // Any failing step, whether opening, writing, closing or renaming, deletes the temporary
        // file.
        if (!written) std::remove(ResolvePath(temporary).c_str());
    }
    if (written) {
        ScreenMessage = LangText[84] + " " + shown;
    } else {
        ScreenMessage = "Не удалось сохранить игру в "_cp + shown;
        AddMissingFile(ScreenMessage);
    }
    ScreenMessageAlpha = 227;
    PauseState = 0;
}

bool ParseSavedGame(const std::string& text, const std::string& fileName, SavedGame& game) {
    std::vector<std::string> lines;
    if (!SplitCompleteLines(text, lines) || lines.size() < FixedLines) {
        Refuse(RefusedMessage(fileName, lines.size() + 1, "файл обрезан"_cp));
        return false;
    }
    // Values go into a local copy, and game is assigned only at the end, so a refused file leaves
    // the caller's game unchanged.
    SavedGame read;
    read.ScenarioName = lines[0];
    // An empty scenario name is allowed and means no scenario is loaded on restore.
    if (!read.ScenarioName.empty() && !IsNameInsideFolder(read.ScenarioName)) {
        Refuse(RefusedMessage(fileName, 1, "имя сценария выходит за папку сценариев"_cp));
        return false;
    }
    auto bad = [&](std::size_t line) {
        Refuse(RefusedMessage(fileName, line, "значение не прочитано или вне пределов"_cp));
        return false;
    };
    int32_t position = 1;
    // The clock reads 24 h only at midnight exactly, before it starts over.
    if (!ReadInt(ReadField2(lines[1], '\t', ' ', position), 0, 24, read.Hour) ||
        !ReadInt(ReadField2(lines[1], '\t', ' ', position), 0, 59, read.Minute) ||
        !ReadInt(ReadField2(lines[1], '\t', ' ', position), 0, 59, read.Second))
        return bad(2);
    // Only the lower bound is checked here; whether the element lies on the track is checked once
    // the route is loaded.
    if (!ReadInt(lines[2], 1, Int32Max, read.Element)) return bad(3);
    if (!ReadInt(lines[3], 0, Int32Max, read.NextStop)) return bad(4);
    if (!ReadInt(lines[4], 0, Int32Max, read.TrafficElement)) return bad(5);
    position = 1;
    if (!ReadInt(ReadField(lines[5], '\t', position), 0, 127, read.OncomingIndex) ||
        !ReadDecimalField(ReadField(lines[5], '\t', position), read.Odometer, MaxOdometer))
        return bad(6);
    // The keys move the handle from -1 to 4, but a receiver program sets it to
    // whatever it sends; nothing looks a table up with it, so any whole
    // number saved loads again.
    if (!ReadInt(lines[6], Int32Min, Int32Max, read.LocoBrakeHandle)) return bad(7);
    if (!ReadDecimalField(lines[7], read.SpeedKmh, ConsoleSpeedLimit)) return bad(8);
    if (!ReadInt(lines[8], Int32Min, Int32Max, read.Score)) return bad(9);
    if (!ReadIdList(lines[9], read.ControlsAtZero)) return bad(10);
    std::vector<int32_t> pairs;
    if (!ReadIdList(lines[10], pairs) || pairs.size() % 2 != 0) return bad(11);
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        if (pairs[i + 1] < -128 || pairs[i + 1] > 127) return bad(11);
        read.ControlPositions.emplace_back(pairs[i], pairs[i + 1]);
    }
    // Every line from 12 to the end is a delay. An empty line is kept as absent, so that trouble
    // keeps its scenario delay.
    for (std::size_t n = FixedLines; n < lines.size(); ++n) {
        int32_t delay = 0;
        bool present = !lines[n].empty();
        if (present && !ReadInt(lines[n], -MaxDelay, MaxDelay, delay)) return bad(n + 1);
        read.TroubleDelays.emplace_back(present, delay);
    }
    game = std::move(read);
    return true;
}

// The whole file is read and checked, but only the scenario name is used here. The parsed game is
// then discarded.
bool PrepareSavedGame() {
    SavedGame game;
    std::string path;
    if (!ReadSavedGame(game, path)) return false;
    if (!game.ScenarioName.empty()) ApplyScenarioSettings(game.ScenarioName);
    return true;
}

bool RestoreSavedGame(const SavedGame& game, const std::string& fileName) {
    bool scenarioLoaded = false;
    if (!game.ScenarioName.empty()) {
        // The scenario is loaded before the checks, because they compare against the timetable,
        // the traffic and the controls that only exist afterwards. SceneryName takes the saved
        // name even when LoadScenario fails.
        scenarioLoaded = LoadScenario(game.ScenarioName);
        SceneryName = game.ScenarioName;
    }
    Misfit misfit = MisfitWithTheGame(game);
    if (misfit.Line != 0) {
        // The scenario, when there is one, runs from its beginning.
        Refuse(RefusedMessage(fileName, misfit.Line, misfit.Reason));
        // True only when a scenario was loaded. False when there is none or it failed to load.
        return scenarioLoaded;
    }
    ApplySavedGame(game);
    return true;
}

bool LoadSavedGame() {
    SavedGame game;
    std::string path;
    if (!ReadSavedGame(game, path)) return false;
    return RestoreSavedGame(game, path);
}
