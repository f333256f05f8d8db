// The driving steps of README.md as a drive: each "Driving the <vehicle>"
// section holds one or more fenced blocks of steps that a person follows by
// hand and that the tests read from the README itself and perform through
// the program's own input (keys held on the engine, clicks at the place where
// the program draws what is clicked), so the README and the tests cannot
// drift apart.
//
// The form of a block:
//
//     ```steps chs4             <- "steps" and the block's name (a test name:
//                                  letters, digits and _)
//     settings LocomotiveType=523 Professional=1
//      1. press Shift+L          # what the reader sees or why
//      2. hold Q until speed > 40 within 120 s
//     ```
//
// A block starts from the shipped "data/Settings.ini" with the lines of its
// "settings" step added (later lines win). One step a line; "#" begins a
// comment and a line of only a comment is the reader's; a leading "N." is
// the step's number for the reader (when present it must count up from 1).
// The steps:
//
//   press KEYS [N times]          tap the keys together (0.15 s), N times
//   hold KEYS for T s             hold them for T seconds
//   hold KEYS until COND [within T s]
//                                 hold them until COND holds (120 s at most
//                                 unless "within" says otherwise)
//   hold KEYS while COND until COND [within T s]
//                                 hold them only while the first COND holds
//                                 (the driver watching a meter) until the
//                                 second does
//   wait T s                      do nothing for T seconds
//   wait until COND [within T s]  do nothing until COND holds
//   click THING on VIEW [until COND]
//                                 open VIEW as a person does (a right click
//                                 from the cab opens the plan, a click on a
//                                 panel's place on its parent opens it,
//                                 arrows scroll it) and click THING where it
//                                 is drawn (on its part clear of a panel's
//                                 place that lies over it, which a click
//                                 would open); with "until", click again while
//                                 COND does not hold (a toggle clicked only
//                                 when it is not already as wanted)
//   back to the cab               right clicks until no view is open
//   trouble N                     the instructor switches trouble N on: Ctrl
//                                 held, the digits on the keypad, Ctrl let go
//   whenever COND press KEYS      from this line on, hold KEYS whenever COND
//                                 holds, whatever else is going on (the
//                                 answer to the vigilance alarm)
//
// KEYS: key names joined by "+": letters, digits, ' ; [ ] \ / , . - = `,
// Space, Backspace, Enter, Esc, Tab, Shift, Ctrl, Alt, Up, Down, Left,
// Right, Insert, Delete, Home, End, PageUp, PageDown, F1..F12, NumPad0..9,
// NumPadPlus, NumPadMinus.
// VIEW: plan (the machine-room plan, which a right click opens from the cab),
// a panel's caption in double quotes, as the pointer shows it over the
// panel's place on the plan, or view N for a panel the pointer names not
// (the README says where its place is); KLUB keypad for its buttons (from
// the cab, the pointer at the keypad's strip at the right screen edge until
// it slides in).
// THING: cock N (a cab cock or switch by its number, shown beside the
// pointer), breaker N (an automatic breaker by its element), control N, hand
// brake N, device N (a machine-room device by its element), door N, button N
// (of the KLUB keypad: 2 "РМП" shunting mode, 3 "Гц" the carrier).
// COND: READING OP VALUE with OP one of = != < > <= >=; VALUE a number or
// one of on off, open shut, applied released, dark white red red-yellow
// yellow green, release running lap service emergency (the train brake
// handle's positions 0, 1, 3, 5, 6), stopped running.
// READING: speed (km/h, as the speedometer shows it), brake pipe (atm),
// train brake handle, cab signal, vigilance alarm, EPK whistle, notch (also
// tap position), motor current (A, the highest of the motors), pantograph
// N (0 down to 1 up), gauge N (the needle), reservoir N (atm), KLUB shunting
// (on or off), ALSN carrier (Hz), a THING (its position or state), and the
// readings a vehicle adds in
// readme_vehicle_readings.h.
//
// Adding a vehicle:
//   1. In its "Driving the ..." section of README.md, write a block
//      "```steps <name>" whose first line is "settings LocomotiveType=<code>"
//      (and Professional=1 for a cold start), then its numbered steps from
//      the shipped settings; the two "whenever ... press Z" lines of the
//      ChS4's block answer the vigilance alarm and the EPK's whistle.
//   2. Run the block's test, which is there as soon as the block is
//      (nothing to register): bin/vehicles_tests from the build folder with
//      --gtest_filter='Readme/*/<name>' (ctest lists it once vehicles_tests
//      is next linked); README_STEPS_TRACE=1 prints when each step began,
//      at what speed and brake pipe.
//   3. A reading the common ones lack (a lamp, a dial, the diesel's state)
//      goes into readme_vehicle_readings.h under the vehicle's type code.
//   4. Optionally let the vehicle's run-table row take the block (below).
//
// tests/vehicles/readme_steps_test.cpp drives every block of the README.
// A run-table row that drives the same vehicle from the same start takes
// the block as its script (one source, one drive): its drive is
// RunOfBlock(ReadmeBlock("<name>"), seed).Run with the row's EveryTick and
// DriveAgainFrom = StepOfLine(run, "hold Q"), and its ReadmeBlock names the
// block, so that the README test drives it with the row's checks and the
// drive test leaves it.
//
// Nothing here knows a test framework: the drive tests, and the run table's
// rows that take their scripts from the README, build their runs with
// RunOfBlock.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "circuits/breakers.h"
#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/klub.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "platform/rounding.h"
#include "render/panels.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/cab_views.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/readme_vehicle_readings.h"

namespace readme_steps {

// The id of the safety device's switch on every vehicle that has one.
constexpr int32_t SafetyDeviceSwitch = 1505;

// One fenced block of steps.
struct Block {
    std::string Name;
    int FirstLine = 0;  // the README line of the opening fence
    std::vector<std::string> Settings;
    struct Line {
        int Number;  // in the README
        std::string Text;
    };
    std::vector<Line> Steps;  // comments and numbers taken off
    std::string Error;        // the first line that is not a step
};

// Tests name a block by its name.
inline void PrintTo(const Block& block, std::ostream* out) { *out << block.Name; }

inline std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

inline bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

inline std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The blocks of a Markdown text, in order.
inline std::vector<Block> ReadBlocks(const std::string& markdown) {
    std::vector<Block> blocks;
    std::istringstream in(markdown);
    std::string raw;
    int number = 0;
    Block* open = nullptr;
    int expectedStep = 1;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trim(raw);
        if (!open) {
            if (line.starts_with("```steps")) {
                blocks.push_back({});
                open = &blocks.back();
                open->Name = Trim(line.substr(8));
                open->FirstLine = number;
                expectedStep = 1;
            }
            continue;
        }
        if (line.starts_with("```")) {
            open = nullptr;
            continue;
        }
        std::string step = Trim(line.substr(0, line.find('#')));
        if (step.empty()) continue;
        // "12. press W": the number is the reader's and must count up.
        std::size_t digits = 0;
        while (digits < step.size() && std::isdigit(static_cast<unsigned char>(step[digits]))) ++digits;
        if (digits > 0 && digits < step.size() && step[digits] == '.') {
            if (std::stoi(step.substr(0, digits)) != expectedStep && open->Error.empty())
                open->Error = "line " + std::to_string(number) + ": step number " + step.substr(0, digits) + " where " +
                              std::to_string(expectedStep) + " was due";
            ++expectedStep;
            step = Trim(step.substr(digits + 1));
        }
        if (step.starts_with("settings ")) {
            std::istringstream words(step.substr(9));
            for (std::string setting; words >> setting;) open->Settings.push_back(setting);
            continue;
        }
        open->Steps.push_back({number, step});
    }
    return blocks;
}

inline std::string ReadmeText() {
    std::ifstream file(std::string(CABSIM_SOURCE_DIR) + "/README.md", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::vector<Block> ReadmeBlocks() { return ReadBlocks(ReadmeText()); }

// The README's block of that name; an empty block with an error when there
// is none.
inline Block ReadmeBlock(const std::string& name) {
    for (Block& block : ReadmeBlocks())
        if (block.Name == name) return block;
    Block none;
    none.Name = name;
    none.Error = "README.md has no block \"steps " + name + "\"";
    return none;
}

// The shipped "data/Settings.ini", line by line, with the block's settings
// after it.
inline std::vector<std::string> SettingsOf(const Block& block) {
    std::vector<std::string> lines;
    std::ifstream file(std::string(CABSIM_SOURCE_DIR) + "/data/Settings.ini", std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    lines.insert(lines.end(), block.Settings.begin(), block.Settings.end());
    return lines;
}

// The value of a setting as the block leaves it (the last line wins).
inline std::string SettingOf(const Block& block, const std::string& key) {
    std::string value;
    for (const std::string& line : SettingsOf(block))
        if (line.starts_with(key + "=")) value = line.substr(key.size() + 1);
    return value;
}

// --- Keys ------------------------------------------------------------------------------

inline std::optional<int32_t> KeyCode(const std::string& name) {
    static const std::map<std::string, int32_t> named = {
        {"'", 0xDE},           {";", 0xBA},     {"[", 0xDB},         {"]", 0xDD},        {"\\", 0xDC},
        {"/", 0xBF},           {",", 0xBC},     {".", 0xBE},         {"-", 0xBD},        {"=", 0xBB},
        {"`", 0xC0},           {"space", 0x20}, {"backspace", 0x08}, {"enter", 0x0D},    {"esc", 0x1B},
        {"tab", 0x09},         {"shift", 0x10}, {"ctrl", 0x11},      {"alt", 0x12},      {"left", 0x25},
        {"up", 0x26},          {"right", 0x27}, {"down", 0x28},      {"insert", 0x2D},   {"delete", 0x2E},
        {"home", 0x24},        {"end", 0x23},   {"pageup", 0x21},    {"pagedown", 0x22}, {"numpadplus", 0x6B},
        {"numpadminus", 0x6D},
    };
    const std::string lower = Lower(name);
    if (auto found = named.find(lower); found != named.end()) return found->second;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    if (lower.size() == 7 && lower.starts_with("numpad") && std::isdigit(static_cast<unsigned char>(lower[6])))
        return 0x60 + (lower[6] - '0');
    if (lower.size() >= 2 && lower[0] == 'f' && AllDigits(lower.substr(1))) {
        const int n = std::stoi(lower.substr(1));
        if (n >= 1 && n <= 12) return 0x70 + n - 1;
    }
    return std::nullopt;
}

// "Shift+L" as key codes; empty when a name is not a key.
inline std::vector<int32_t> KeyCodes(const std::string& text) {
    std::vector<int32_t> codes;
    std::size_t start = 0;
    while (start <= text.size()) {
        // A "+" right at a name's start is the key itself (none is named so).
        std::size_t plus = text.find('+', start + 1);
        const std::string name = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const std::optional<int32_t> code = KeyCode(name);
        if (!code) return {};
        codes.push_back(*code);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return codes;
}

// --- Things on the panels --------------------------------------------------------------

enum class ThingKind { Cock, Breaker, Control, HandBrake, Device, Door, KlubButton };

struct Thing {
    ThingKind Kind;
    int32_t Id;  // the number the step names: an id, or 1.. for hand brakes, doors and keypad buttons
    std::string Name;
};

// "cock 996" and the rest of a line after it.
inline std::optional<Thing> ReadThing(const std::string& text, std::string& rest) {
    static const std::vector<std::pair<std::string, ThingKind>> kinds = {
        {"cock ", ThingKind::Cock},       {"switch ", ThingKind::Cock},          {"breaker ", ThingKind::Breaker},
        {"control ", ThingKind::Control}, {"hand brake ", ThingKind::HandBrake}, {"device ", ThingKind::Device},
        {"door ", ThingKind::Door},       {"button ", ThingKind::KlubButton},
    };
    for (const auto& [word, kind] : kinds) {
        if (!text.starts_with(word)) continue;
        std::size_t end = word.size();
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end == word.size()) return std::nullopt;
        rest = Trim(text.substr(end));
        return Thing{kind, std::stoi(text.substr(word.size(), end - word.size())), text.substr(0, end)};
    }
    return std::nullopt;
}

inline Relay* FindBreaker(int32_t element) {
    for (int32_t i = 1; i <= RelayCount; ++i)
        if (Relays[static_cast<std::size_t>(i)].ElementId == element) return &Relays[static_cast<std::size_t>(i)];
    return nullptr;
}

inline MachineRoomDevice* FindDevice(int32_t element) {
    for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i)
        if (MachineRoomDevices[static_cast<std::size_t>(i)].ElementId == element)
            return &MachineRoomDevices[static_cast<std::size_t>(i)];
    return nullptr;
}

// The view that shows the thing; 0 when the vehicle has no such thing.
inline int32_t ViewOf(const Thing& thing) {
    switch (thing.Kind) {
        case ThingKind::Cock:
            if (const CabSwitch* cock = FindCabSwitch(thing.Id)) return cock->View;
            return 0;
        case ThingKind::Breaker:
            if (const Relay* breaker = FindBreaker(thing.Id)) return breaker->Panel;
            return 0;
        case ThingKind::Control:
            if (const CabControl* control = FindCabControl(thing.Id)) return control->View;
            return 0;
        case ThingKind::HandBrake:
            return thing.Id >= 1 && thing.Id <= HandbrakeCount ? Handbrakes[static_cast<std::size_t>(thing.Id)].View
                                                               : 0;
        case ThingKind::Device:
            if (const MachineRoomDevice* device = FindDevice(thing.Id)) return device->View;
            return 0;
        case ThingKind::Door:
            return thing.Id >= 1 && thing.Id <= DoorCount ? Doors[static_cast<std::size_t>(thing.Id)].View : 0;
        case ThingKind::KlubButton:
            return 0;  // on the keypad over the cab
    }
    return 0;
}

// Where the program draws the thing (and takes its clicks) with its view's
// top left at origin.
inline ScreenRect RectOf(const Thing& thing, ScreenPoint origin) {
    switch (thing.Kind) {
        case ThingKind::Cock:
            if (const CabSwitch* cock = FindCabSwitch(thing.Id))
                return {origin.X + cock->X - 2, origin.Y + cock->Y - 2, 4, 4};
            break;
        case ThingKind::Breaker:
            if (const Relay* breaker = FindBreaker(thing.Id))
                return {origin.X + breaker->X, origin.Y + breaker->Y,
                        static_cast<int32_t>(BreakerWidth * breaker->Scale),
                        static_cast<int32_t>(BreakerHeight * breaker->Scale)};
            break;
        case ThingKind::Control:
            if (const CabControl* control = FindCabControl(thing.Id)) return ControlRect(*control, origin);
            break;
        case ThingKind::HandBrake:
            if (thing.Id >= 1 && thing.Id <= HandbrakeCount)
                return HandbrakeRect(Handbrakes[static_cast<std::size_t>(thing.Id)], origin);
            break;
        case ThingKind::Device:
            if (const MachineRoomDevice* device = FindDevice(thing.Id))
                return DeviceRect(*device, DevicePictureIndex(*device), origin);
            break;
        case ThingKind::Door:
            if (thing.Id >= 1 && thing.Id <= DoorCount)
                return DoorRect(Doors[static_cast<std::size_t>(thing.Id)], origin);
            break;
        case ThingKind::KlubButton:
            break;
    }
    return {};
}

// The thing's position or state as its picture shows it.
inline double StateOf(const Thing& thing) {
    switch (thing.Kind) {
        case ThingKind::Cock:
            if (const CabSwitch* cock = FindCabSwitch(thing.Id)) return cock->State;
            break;
        case ThingKind::Breaker:
            if (const Relay* breaker = FindBreaker(thing.Id)) return breaker->On != 0 && breaker->Armed != 0 ? 1 : 0;
            break;
        case ThingKind::Control:
            if (const CabControl* control = FindCabControl(thing.Id)) return control->Position;
            break;
        case ThingKind::HandBrake:
            if (thing.Id >= 1 && thing.Id <= HandbrakeCount)
                return Handbrakes[static_cast<std::size_t>(thing.Id)].Applied;
            break;
        case ThingKind::Device:
            if (const MachineRoomDevice* device = FindDevice(thing.Id)) return device->Position;
            break;
        case ThingKind::Door:
            if (thing.Id >= 1 && thing.Id <= DoorCount) return Doors[static_cast<std::size_t>(thing.Id)].State;
            break;
        case ThingKind::KlubButton:
            if (thing.Id >= 1 && thing.Id <= OverlayButtonCount)
                return OverlayButtons[static_cast<std::size_t>(thing.Id)].Pressed;
            break;
    }
    return 0.0;
}

// --- Readings and conditions -------------------------------------------------------------

using Reading = std::function<double()>;

inline double BrakePipe() { return SectionCount >= 1 ? LocoSections[1].Brakes.BrakePipe.Pressure : 0.0; }
inline double SafetyDeviceOn() {
    const CabControl* device = FindCabControl(SafetyDeviceSwitch);
    return device && device->Position == 1 ? 1.0 : 0.0;
}

// A reading by its name, for the vehicle of that type code.
inline std::optional<Reading> FindReading(const std::string& name, int32_t typeCode) {
    static const std::map<std::string, Reading> common = {
        // As the speedometer shows it: the first wheelset's, by the wheel
        // diameter of the settings.
        {"speed",
         [] { return WheelsetCount >= 1 ? std::fabs(Wheelsets[1].WheelSpeedKmh) : TrainSpeedAbsKmh; }},
        {"brake pipe", BrakePipe},
        {"train brake handle", [] { return static_cast<double>(TrainBrakeHandle); }},
        {"cab signal", [] { return static_cast<double>(LocoSignalLamp); }},
        {"vigilance alarm", [] { return VigilanceAlarm != 0 ? 1.0 : 0.0; }},
        {"epk whistle", [] { return SafetyDeviceOn() == 1.0 && EpkHeld == 0 ? 1.0 : 0.0; }},
        {"notch", [] { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0; }},
        {"tap position", [] { return SectionCount >= 1 ? LocoSections[1].TapPosition : 0.0; }},
        // The KLUB's shunting mode (on or off) and the carrier its cab
        // signal receiver listens to (Hz).
        {"klub shunting", [] { return KlubShuntingMode == 1 ? 1.0 : 0.0; }},
        {"alsn carrier", [] { return static_cast<double>(AlsnFrequency); }},
        {"motor current",
         [] {
             double current = 0.0;
             for (int32_t i = 1; i <= WheelsetCount; ++i)
                 current = std::max(
                     current, static_cast<double>(std::fabs(Wheelsets[static_cast<std::size_t>(i)].ArmatureCurrent)));
             return current;
         }},
    };
    const std::string lower = Lower(name);
    if (auto found = common.find(lower); found != common.end()) return found->second;
    for (const auto& [own, reading] : VehicleReadings(typeCode))
        if (Lower(own) == lower) return reading;
    // Numbered readings.
    std::string rest;
    if (std::optional<Thing> thing = ReadThing(lower, rest); thing && rest.empty())
        return [thing = *thing] { return StateOf(thing); };
    auto numbered = [&lower](const std::string& word) -> std::optional<int32_t> {
        if (!lower.starts_with(word + " ")) return std::nullopt;
        const std::string number = lower.substr(word.size() + 1);
        if (!AllDigits(number)) return std::nullopt;
        return std::stoi(number);
    };
    if (auto n = numbered("gauge"))
        return [n = *n] { return n >= 1 && n <= GaugeCount ? Gauges[static_cast<std::size_t>(n)].ShownValue : 0.0; };
    if (auto n = numbered("reservoir"))
        return [n = *n] {
            const Reservoir* reservoir = FindReservoir(n);
            return reservoir ? reservoir->Pressure : 0.0;
        };
    if (auto n = numbered("pantograph"))
        return [n = *n] {
            if (SectionCount < 1) return 0.0;
            return n == 1 ? LocoSections[1].PantographHeight1 : n == 2 ? LocoSections[1].PantographHeight2 : 0.0;
        };
    return std::nullopt;
}

inline std::optional<double> ValueOf(const std::string& text) {
    static const std::map<std::string, double> words = {
        {"on", 1},
        {"off", 0},
        {"open", 1},
        {"shut", 0},
        {"closed", 0},
        {"applied", 1},
        {"released", 0},
        {"dark", LampDark},
        {"white", LampWhite},
        {"red", LampRed},
        {"red-yellow", LampRedYellow},
        {"yellow", LampYellow},
        {"green", LampGreen},
        {"release", 0},
        {"running", 1},
        {"lap", 3},
        {"service", 5},
        {"emergency", 6},
        {"stopped", 0},
    };
    const std::string lower = Lower(text);
    if (auto found = words.find(lower); found != words.end()) return found->second;
    char* end = nullptr;
    const double value = std::strtod(lower.c_str(), &end);
    if (lower.empty() || end != lower.c_str() + lower.size()) return std::nullopt;
    return value;
}

struct Condition {
    std::string Text;
    Reading Value;
    std::string Op;
    double Target = 0;
    bool Holds() const {
        const double value = Value();
        if (Op == "=") return std::fabs(value - Target) < 1e-6;
        if (Op == "!=") return std::fabs(value - Target) >= 1e-6;
        if (Op == "<") return value < Target;
        if (Op == ">") return value > Target;
        if (Op == "<=") return value <= Target;
        return value >= Target;
    }
};

inline std::optional<Condition> ReadCondition(const std::string& text, int32_t typeCode, std::string& error) {
    for (const char* op : {"<=", ">=", "!=", "=", "<", ">"}) {
        const std::size_t at = text.find(op);
        if (at == std::string::npos) continue;
        const std::string name = Trim(text.substr(0, at));
        const std::string value = Trim(text.substr(at + std::string(op).size()));
        std::optional<Reading> reading = FindReading(name, typeCode);
        if (!reading) {
            error = "no reading \"" + name + "\"";
            return std::nullopt;
        }
        std::optional<double> target = ValueOf(value);
        if (!target) {
            error = "no value \"" + value + "\"";
            return std::nullopt;
        }
        return Condition{text, *reading, op, *target};
    }
    error = "no condition in \"" + text + "\"";
    return std::nullopt;
}

// --- Clicks ------------------------------------------------------------------------------

// A person's hand on the mouse: opens the thing's view from wherever the
// screen is (right clicks back towards the cab, a click on each panel's
// place on its parent, the arrows to scroll what lies off the screen), then
// clicks the thing; or, with no thing, right clicks until the cab shows.
class Hand {
public:
    explicit Hand(std::optional<Thing> thing) : thing_(std::move(thing)) {}

    // The keys of the coming tick; the pointer follows in Pointer().
    std::vector<int32_t> Decide() {
        pointer_.Left = pointer_.Right = false;
        if (press_ > 0) {
            --press_;
            (rightPress_ ? pointer_.Right : pointer_.Left) = true;
            if (press_ == 0) rest_ = RestTicks;
            return {};
        }
        if (rest_ > 0) {
            --rest_;
            return {};
        }
        if (!thing_) {
            if (OpenCabView == 0) {
                done_ = true;
                return {};
            }
            return RightClick();
        }
        if (thing_->Kind == ThingKind::KlubButton) return OnKeypad();
        const int32_t view = ViewOf(*thing_);
        if (view < 1 || view > CabViewCount) return {};
        if (OpenCabView == view) {
            if (clicked_) {
                done_ = true;
                return {};
            }
            return ClickOn(RectOf(*thing_, ViewOrigin(view)), true);
        }
        // The views from the thing's up to the plan.
        std::vector<int32_t> path;
        for (int32_t v = view; v >= 1 && v <= CabViewCount && path.size() < 16;
             v = CabViews[static_cast<std::size_t>(v)].Parent)
            path.push_back(v);
        const auto open = std::find(path.begin(), path.end(), OpenCabView);
        if (OpenCabView <= 0 || open == path.end()) return RightClick();
        const int32_t child = *(open - 1);
        return ClickOn(ClickArea(child, ViewOrigin(OpenCabView)), false);
    }

    drive::Pointer PointerNow() const { return pointer_; }
    bool Done() const { return done_; }

private:
    static constexpr int PressTicks = 4;  // a click of a tenth of a second
    static constexpr int RestTicks = 4;
    static constexpr int Margin = 12;

    std::vector<int32_t> RightClick() {
        press_ = PressTicks;
        rightPress_ = true;
        pointer_.Right = true;
        --press_;
        return {};
    }

    // The other things of the open view a click could also act on: its
    // controls, breakers, devices, hand brakes and doors, where they are
    // drawn.
    std::vector<ScreenRect> OthersOnView(ScreenPoint origin) const {
        std::vector<ScreenRect> others;
        auto other = [this](ThingKind kind, int32_t id) {
            return !thing_ || thing_->Kind != kind || thing_->Id != id;
        };
        for (int32_t i = 1; i <= CabControlCount; ++i) {
            const CabControl& control = CabControls[static_cast<std::size_t>(i)];
            if (control.View == OpenCabView && other(ThingKind::Control, control.Id))
                others.push_back(ControlRect(control, origin));
        }
        for (int32_t i = 1; i <= RelayCount; ++i) {
            const Relay& breaker = Relays[static_cast<std::size_t>(i)];
            if (breaker.Panel == OpenCabView && other(ThingKind::Breaker, breaker.ElementId))
                others.push_back(RectOf({ThingKind::Breaker, breaker.ElementId, ""}, origin));
        }
        for (int32_t i = 1; i <= MachineRoomDeviceCount; ++i) {
            const MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(i)];
            if (device.View == OpenCabView && other(ThingKind::Device, device.ElementId))
                others.push_back(DeviceRect(device, DevicePictureIndex(device), origin));
        }
        for (int32_t i = 1; i <= HandbrakeCount; ++i)
            if (Handbrakes[static_cast<std::size_t>(i)].View == OpenCabView && other(ThingKind::HandBrake, i))
                others.push_back(HandbrakeRect(Handbrakes[static_cast<std::size_t>(i)], origin));
        // An open door's strip beside what it uncovered (a click there shuts it).
        for (int32_t i = 1; i <= DoorCount; ++i)
            if (Doors[static_cast<std::size_t>(i)].View == OpenCabView && other(ThingKind::Door, i))
                others.push_back(DoorRect(Doors[static_cast<std::size_t>(i)], origin));
        return others;
    }

    // The screen's edges a click keeps off: the pointer within 10 pixels of
    // an edge scrolls the open view, where it can scroll that way.
    static int32_t LeftEdge() { return ViewOrigin(OpenCabView).X >= 0 ? 0 : Margin; }
    static int32_t TopEdge() { return ViewOrigin(OpenCabView).Y >= 0 ? 0 : Margin; }

    // Where a person clicks the thing: its middle, or, where the place of a
    // panel on the open view lies over part of it (a click there opens the
    // panel), another thing of the view does (two switches drawn
    // overlapping, each clicked where it shows alone) or the middle is at an
    // edge of the screen that scrolls, the point nearest the middle that is
    // clear of all of them (a door's strip along the edge of a view that
    // cannot scroll); the middle when no such point is on the screen (the
    // view is scrolled to it).
    ScreenPoint PointToClick(const ScreenRect& rect) const {
        const ScreenPoint middle{rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
        if (OpenCabView < 1) return middle;
        const int32_t left = LeftEdge(), top = TopEdge();
        const std::vector<ScreenRect> others = OthersOnView(ViewOrigin(OpenCabView));
        auto clear = [left, top, &others](ScreenPoint point) {
            if (point.X < left || point.X > ScreenWidth - Margin || point.Y < top || point.Y > ScreenHeight - Margin)
                return false;
            const QbPoint at{point.X, point.Y};
            for (int32_t v = 1; v <= CabViewCount; ++v)
                if (CabViews[static_cast<std::size_t>(v)].Parent == OpenCabView &&
                    ClickArea(v, ViewOrigin(OpenCabView)).Contains(at))
                    return false;
            return std::none_of(others.begin(), others.end(), [&at](const ScreenRect& r) { return r.Contains(at); });
        };
        if (clear(middle)) return middle;
        auto distance = [&middle](ScreenPoint p) {
            return (p.X - middle.X) * (p.X - middle.X) + (p.Y - middle.Y) * (p.Y - middle.Y);
        };
        std::optional<ScreenPoint> best;
        for (int32_t y = rect.Y + 1; y < rect.Y + rect.Height - 1; ++y)
            for (int32_t x = rect.X + 1; x < rect.X + rect.Width - 1; ++x)
                if (clear({x, y}) && (!best || distance({x, y}) < distance(*best))) best = ScreenPoint{x, y};
        return best.value_or(middle);
    }

    // Scrolls the open view until the point to click (the rectangle's middle
    // for a panel's place) is well inside the screen, then clicks there once
    // the panels take clicks again.
    std::vector<int32_t> ClickOn(const ScreenRect& rect, bool final) {
        const ScreenPoint point =
            final ? PointToClick(rect) : ScreenPoint{rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
        const int32_t x = point.X, y = point.Y;
        pointer_.X = ScreenWidth / 2;
        pointer_.Y = ScreenHeight / 2;
        if (x < LeftEdge()) return {VkLeft};
        if (x > ScreenWidth - Margin) return {VkRight};
        if (y < TopEdge()) return {VkUp};
        if (y > ScreenHeight - Margin) return {VkDown};
        pointer_.X = x;
        pointer_.Y = y;
        if (KeyRepeatDelay != 0 || CabSwitchClickDelay != 0) return {};
        press_ = PressTicks - 1;
        rightPress_ = false;
        pointer_.Left = true;
        if (final) clicked_ = true;
        return {};
    }

    // A button of the KLUB's keypad: from the cab, the pointer to the
    // keypad's strip at the right screen edge until the keypad has slid in,
    // then a click on the button (it acts when the mouse button is let go).
    std::vector<int32_t> OnKeypad() {
        if (OpenCabView != 0) return RightClick();
        if (clicked_) {
            done_ = true;
            return {};
        }
        if (thing_->Id < 1 || thing_->Id > OverlayButtonCount) return {};
        const OverlayButton& button = OverlayButtons[static_cast<std::size_t>(thing_->Id)];
        if (button.Picture < 1 || button.Picture > OverlayPictureCount) return {};
        const OverlayPicture& keypad = OverlayPictures[button.Picture];
        if (keypad.ShownWidth < keypad.Width) {
            pointer_.X = ScreenWidth - 5;
            pointer_.Y = keypad.Y + keypad.Height / 2;
            return {};
        }
        pointer_.X = ScreenWidth - RoundInt(keypad.ShownWidth) + button.X + button.Width / 2;
        pointer_.Y = keypad.Y + button.Y + button.Height / 2;
        press_ = PressTicks - 1;
        rightPress_ = false;
        pointer_.Left = true;
        clicked_ = true;
        return {};
    }

    std::optional<Thing> thing_;
    drive::Pointer pointer_{ScreenWidth / 2, ScreenHeight / 2};
    int press_ = 0;
    bool rightPress_ = false;
    int rest_ = 0;
    bool clicked_ = false;
    bool done_ = false;
};

// --- Building the drive -----------------------------------------------------------------

struct Reflex {
    Condition When;
    std::vector<int32_t> Keys;
};

// A block as a drive of the script's form; Error names the first step that
// cannot be read (the drive then holds the steps before it).
struct BlockRun {
    drive::Run Run;
    std::string Error;
};

inline double SecondsIn(const std::string& text, bool& ok) {
    std::string number = Trim(text);
    if (number.ends_with(" s")) number = Trim(number.substr(0, number.size() - 2));
    std::optional<double> value = ValueOf(number);
    ok = value.has_value() && *value > 0;
    return value.value_or(0);
}

// Splits "A until B" at the word.
inline bool SplitAt(const std::string& text, const std::string& word, std::string& before, std::string& after) {
    const std::size_t at = text.find(" " + word + " ");
    if (at == std::string::npos) return false;
    before = Trim(text.substr(0, at));
    after = Trim(text.substr(at + word.size() + 2));
    return true;
}

inline BlockRun RunOfBlock(const Block& block, uint32_t seed = 1) {
    BlockRun built;
    drive::Run& run = built.Run;
    run.Name = block.Name;
    run.Seed = seed;
    run.Settings = SettingsOf(block);
    run.PictureSizesFromFiles = true;
    built.Error = block.Error;
    const int32_t typeCode = std::atoi(SettingOf(block, "LocomotiveType").c_str());
    auto reflexes = std::make_shared<std::vector<Reflex>>();
    constexpr double TapSeconds = 0.15;
    constexpr double LongestWait = 120.0;
    constexpr double LongestClick = 30.0;

    for (const Block::Line& line : block.Steps) {
        if (!built.Error.empty()) break;
        const std::string what = "line " + std::to_string(line.Number) + ": " + line.Text;
        auto fail = [&built, &line](const std::string& why) {
            built.Error = "line " + std::to_string(line.Number) + " \"" + line.Text + "\": " + why;
        };
        // The keys the reflexes so far add to this step's.
        const std::size_t reflexCount = reflexes->size();
        auto withReflexes = [reflexes, reflexCount](std::vector<int32_t> keys) {
            for (std::size_t i = 0; i < reflexCount; ++i)
                if ((*reflexes)[i].When.Holds())
                    keys.insert(keys.end(), (*reflexes)[i].Keys.begin(), (*reflexes)[i].Keys.end());
            return keys;
        };
        auto condition = [&](const std::string& text) {
            std::string error;
            std::optional<Condition> read = ReadCondition(text, typeCode, error);
            if (!read) fail(error);
            return read;
        };
        // "... within 30 s" at the end of a step.
        auto limit = [&](std::string& text, double fallback) {
            std::string before, after;
            if (!SplitAt(text + " ", "within", before, after)) return fallback;
            bool ok = false;
            const double seconds = SecondsIn(after, ok);
            if (!ok) fail("no time after \"within\"");
            text = before;
            return seconds;
        };
        std::string text = line.Text;
        std::string verb = text.substr(0, text.find(' '));
        std::string rest = text.size() > verb.size() ? Trim(text.substr(verb.size())) : "";

        if (verb == "press" || verb == "hold") {
            std::string keysText = rest.substr(0, rest.find(' '));
            std::string tail = rest.size() > keysText.size() ? Trim(rest.substr(keysText.size())) : "";
            const std::vector<int32_t> keys = KeyCodes(keysText);
            if (keys.empty()) {
                fail("\"" + keysText + "\" is not a key");
                break;
            }
            if (verb == "press") {
                int times = 1;
                if (!tail.empty()) {
                    if (!tail.ends_with(" times") || (times = std::atoi(tail.c_str())) < 1) {
                        fail("press takes only \"N times\" after its keys");
                        break;
                    }
                }
                for (int k = 0; k < times; ++k)
                    run.Script.push_back(
                        {what, {}, TapSeconds, nullptr, [withReflexes, keys] { return withReflexes(keys); }});
                continue;
            }
            if (tail.starts_with("for ")) {
                bool ok = false;
                const double seconds = SecondsIn(tail.substr(4), ok);
                if (!ok) fail("no time after \"for\"");
                run.Script.push_back({what, {}, seconds, nullptr, [withReflexes, keys] { return withReflexes(keys); }});
                continue;
            }
            const double seconds = limit(tail, LongestWait);
            std::string watching, until;
            if (tail.starts_with("while ") && SplitAt(tail, "until", watching, until)) {
                std::optional<Condition> whileCondition = condition(watching.substr(6));
                std::optional<Condition> untilCondition = condition(until);
                if (!whileCondition || !untilCondition) break;
                run.Script.push_back({what,
                                      {},
                                      seconds,
                                      [c = *untilCondition] { return c.Holds(); },
                                      [withReflexes, keys, w = *whileCondition] {
                                          return withReflexes(w.Holds() ? keys : std::vector<int32_t>{});
                                      }});
                continue;
            }
            if (!tail.starts_with("until ")) {
                fail("hold takes \"for\", \"until\" or \"while ... until\"");
                break;
            }
            std::optional<Condition> untilCondition = condition(tail.substr(6));
            if (!untilCondition) break;
            run.Script.push_back({what,
                                  {},
                                  seconds,
                                  [c = *untilCondition] { return c.Holds(); },
                                  [withReflexes, keys] { return withReflexes(keys); }});
            continue;
        }
        if (verb == "wait") {
            if (rest.starts_with("until ")) {
                std::string tail = rest.substr(6);
                const double seconds = limit(tail, LongestWait);
                std::optional<Condition> untilCondition = condition(tail);
                if (!untilCondition) break;
                run.Script.push_back({what,
                                      {},
                                      seconds,
                                      [c = *untilCondition] { return c.Holds(); },
                                      [withReflexes] { return withReflexes({}); }});
                continue;
            }
            bool ok = false;
            const double seconds = SecondsIn(rest, ok);
            if (!ok) {
                fail("wait takes \"T s\" or \"until\"");
                break;
            }
            run.Script.push_back({what, {}, seconds, nullptr, [withReflexes] { return withReflexes({}); }});
            continue;
        }
        if (verb == "click") {
            std::string tail;
            std::optional<Thing> thing = ReadThing(rest, tail);
            if (!thing || !tail.starts_with("on ")) {
                fail("click takes \"THING on VIEW\"");
                break;
            }
            std::string viewText = Trim(tail.substr(3)), untilText;
            std::optional<Condition> untilCondition;
            if (std::string before, after; SplitAt(viewText + " ", "until", before, after)) {
                viewText = before;
                untilCondition = condition(after);
                if (!untilCondition) break;
            }
            const bool keypad = viewText == "KLUB keypad";
            if (keypad != (thing->Kind == ThingKind::KlubButton)) {
                fail("a button is on the KLUB keypad, and only a button");
                break;
            }
            const bool numbered = viewText.starts_with("view ") && AllDigits(viewText.substr(5));
            if (viewText != "plan" && !numbered && !keypad &&
                !(viewText.size() > 2 && viewText.front() == '"' && viewText.back() == '"')) {
                fail("the view is \"plan\", a caption in double quotes or \"view N\"");
                break;
            }
            const int32_t viewNumber = numbered ? std::atoi(viewText.c_str() + 5) : viewText == "plan" ? 1 : 0;
            const std::string caption = viewNumber > 0 ? "" : viewText.substr(1, viewText.size() - 2);
            // One hand for the step, made afresh when the step begins: each
            // click of an "until" is a hand of its own.
            auto hand = std::make_shared<std::optional<Hand>>();
            auto wrongView = std::make_shared<std::string>();
            const Thing target = *thing;
            const std::optional<Condition> wanted = untilCondition;
            auto finished = [hand, wanted] {
                const bool between = !*hand || (*hand)->Done();
                return wanted ? between && wanted->Holds() : *hand && (*hand)->Done();
            };
            run.Script.push_back(
                {what,
                 {},
                 LongestClick,
                 finished,
                 [hand, target, caption, viewNumber, keypad, wanted, withReflexes, wrongView] {
                     const int32_t view = ViewOf(target);
                     const bool named = keypad           ? target.Id >= 1 && target.Id <= OverlayButtonCount
                                        : viewNumber > 0 ? view == viewNumber
                                                         : view >= 1 && view <= CabViewCount &&
                                                               CabViews[static_cast<std::size_t>(view)].Caption == caption;
                     // A thing on another view than the step names is
                     // not clicked: the step then never ends.
                     if (!named) return withReflexes({});
                     if (!*hand || (*hand)->Done()) {
                         // Between clicks: another only while the thing
                         // is not yet as wanted; a plain click once.
                         if (wanted ? wanted->Holds() : *hand && (*hand)->Done()) return withReflexes({});
                         hand->emplace(target);
                     }
                     return withReflexes((*hand)->Decide());
                 },
                 [hand] {
                     return *hand ? (*hand)->PointerNow() : drive::Pointer{ScreenWidth / 2, ScreenHeight / 2};
                 }});
            continue;
        }
        if (text == "back to the cab") {
            auto hand = std::make_shared<Hand>(std::nullopt);
            run.Script.push_back({what,
                                  {},
                                  LongestClick,
                                  [hand] { return hand->Done(); },
                                  [hand, withReflexes] { return withReflexes(hand->Decide()); },
                                  [hand] { return hand->PointerNow(); }});
            continue;
        }
        if (verb == "trouble") {
            const int number = std::atoi(rest.c_str());
            if (number < 1 || std::to_string(number) != rest) {
                fail("trouble takes its number");
                break;
            }
            run.Script.push_back({what,
                                  {},
                                  5.0,
                                  [number] { return TroubleState(number) == 1; },
                                  [number, withReflexes] {
                                      return withReflexes(
                                          drive::TroubleKeys(TroubleNumberInput, std::to_string(number)));
                                  }});
            continue;
        }
        if (verb == "whenever") {
            std::string when, keysText;
            if (!SplitAt(rest, "press", when, keysText)) {
                fail("whenever takes \"COND press KEYS\"");
                break;
            }
            std::optional<Condition> whenCondition = condition(when);
            const std::vector<int32_t> keys = KeyCodes(keysText);
            if (!whenCondition) break;
            if (keys.empty()) {
                fail("\"" + keysText + "\" is not a key");
                break;
            }
            reflexes->push_back({*whenCondition, keys});
            continue;
        }
        fail("no such step");
    }
    return built;
}

// The index of the first step whose line reads so (after its number): where
// a row's drive is driven again from.
inline std::size_t StepOfLine(const drive::Run& run, const std::string& begins) {
    for (std::size_t i = 0; i < run.Script.size(); ++i) {
        const std::string& what = run.Script[i].What;
        const std::size_t colon = what.find(": ");
        if (colon != std::string::npos && what.compare(colon + 2, begins.size(), begins) == 0) return i;
    }
    return 0;
}

}  // namespace readme_steps
