/*
 * Reads the key=value settings file into numbered records, copies the known keys into the
 * program's variables and derives the values that depend on several of them. LoadSettings runs the
 * chain: ReadTextLines, ParseSettingsLines, ApplySettings (which calls DeriveSettingValues once
 * the diameter, shoe share and locomotive type are read), then the language file named by the Lang
 * key. The same code holds the 1-based field readers that split such lines, the lenient number
 * parsers behind every setting, and small helpers for file checks, clock text and smoothing toward
 * a target.
 */
#include "state/settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/paths.h"
#include "state/language.h"
#include "state/variables.h"

namespace {

constexpr std::size_t KeyWidth = 25;
constexpr std::size_t ValueWidth = 50;
constexpr std::size_t LanguageNameWidth = 55;

std::size_t SkipBlanks(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Accepts an optional sign, then "$" or "0x" hexadecimal or decimal digits, and stops at the first
// other character: "12abc" gives 12, "-$10" gives -16, and text with no digits gives 0.
int32_t ParseIntOrZero(const std::string& text) {
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0;  // wraps like a 32-bit register on overflow
    if (i < text.size() && text[i] == '$') {
        for (++i; i < text.size() && HexDigit(text[i]) >= 0; ++i) value = value * 16 + uint32_t(HexDigit(text[i]));
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        for (i += 2; i < text.size() && HexDigit(text[i]) >= 0; ++i) value = value * 16 + uint32_t(HexDigit(text[i]));
    } else {
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            value = value * 10 + uint32_t(text[i] - '0');
    }
    // Negating the unsigned value and casting keeps 32-bit two's-complement results, so
    // "-2147483648" comes out exact.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

double ParseDoubleOrZero(const std::string& text) {
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only a number that starts with a digit, or a point and a digit, counts;
    // "inf", "nan" and hexadecimal forms are not numbers of a settings file.
    bool startsWithDigit = i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    bool startsWithPoint = i + 1 < text.size() && text[i] == '.' &&
                           std::isdigit(static_cast<unsigned char>(text[i + 1]));
    // The sign is stripped above and applied at the end, since from_chars takes no leading "+":
    // "-.5" gives -0.5.
    if (!startsWithDigit && !startsWithPoint) return 0.0;
    double value = 0.0;
    auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    // A value out of double's range, such as "1e400", and any other parse failure both give 0.
    if (result.ec != std::errc()) {
        if (result.ec == std::errc::result_out_of_range) return 0.0;
        return 0.0;
    }
    return negative ? -value : value;
}

void ParseSettingsLines(const std::vector<std::string>& lines) {
    // The table is rebuilt from scratch with record 0 left empty; every line, blank ones included,
    // takes a record.
    Settings.assign(1, SettingRecord());
    SettingCount = 0;
    for (const std::string& line : lines) {
        ++SettingCount;
        SettingRecord record;
        int32_t position = 1;
        // The key is everything before the first '=', untrimmed, and the value runs to the next
        // space: "ScreenWidth=1280 ;x" gives key "ScreenWidth" and value "1280", while "Key = 5"
        // gives key "Key " and an empty value.
        record.Key = ReadField(line, '=', position).substr(0, KeyWidth);
        record.ValueText = ReadField(line, ' ', position).substr(0, ValueWidth);
        record.ValueInt = ParseIntOrZero(record.ValueText);
        record.ValueDouble = ParseDoubleOrZero(record.ValueText);
        Settings.push_back(record);
    }
}

SettingRecord GetSetting(const std::string& key) {
    // Searching from the last record down means a key repeated in the file takes its last value;
    // an unknown key gives a default-constructed record.
    for (std::size_t i = Settings.size(); i-- > 1;) {
        if (Settings[i].Key == key) return Settings[i];
    }
    return SettingRecord();
}

void ApplySettings() {
    WagonsAmount = GetSetting("WagonsAmount").ValueInt;
    WagonsWithCondition = GetSetting("WagonsWithCondition").ValueInt;
    BrakePressureOn100 = GetSetting("BrakePressureOn100").ValueInt;
    Adhesion = GetSetting("Adhesion").ValueDouble;
    CompoundPercent = GetSetting("CompoundPercent").ValueDouble;
    WheelDiametr = GetSetting("WheelDiametr").ValueInt;
    // A diameter of zero or less falls back to 1200 mm, and the wear factor likewise to 1.
    if (WheelDiametr <= 0) WheelDiametr = 1200;
    SpeedometerWearFactor = GetSetting("SpeedometerWearFactor").ValueInt;
    if (SpeedometerWearFactor <= 0) SpeedometerWearFactor = 1;
    Hour = GetSetting("Hour").ValueInt;
    // Hour and Minute are added to whatever the clock already holds, not assigned to it.
    GameClockSeconds += Hour * 3600.0;
    Minute = GetSetting("Minute").ValueInt;
    GameClockSeconds += Minute * 60.0;
    ScreenWidth = static_cast<int16_t>(GetSetting("ScreenWidth").ValueInt);
    ScreenHeight = static_cast<int16_t>(GetSetting("ScreenHeight").ValueInt);
    ScreenFrequency = static_cast<int16_t>(GetSetting("ScreenFrequency").ValueInt);
    ScreenDepth = static_cast<int16_t>(GetSetting("ScreenDepth").ValueInt);
    // Only 16 and 32 bits are accepted; anything else becomes 16.
    if (ScreenDepth != 16 && ScreenDepth != 32) ScreenDepth = 16;
    StartMeter = GetSetting("StartMeter").ValueInt;
    ChargingPressure = static_cast<float>(GetSetting("ChargingPressure").ValueDouble);
    LocomotiveType = static_cast<int16_t>(GetSetting("LocomotiveType").ValueInt);
    Route = GetSetting("Route").ValueInt;
    RoutePath = GetSetting("RoutePath").ValueText;
    WeakComputer = GetSetting("WeakComputer").ValueInt != 0 ? 1 : 0;
    TMdensity = static_cast<float>(GetSetting("TMdensity").ValueDouble);
    // DeriveSettingValues must run after CompoundPercent, WheelDiametr and LocomotiveType are read
    // above, as it computes from all three.
    DeriveSettingValues();
    scenery = static_cast<uint8_t>(GetSetting("scenery").ValueInt);
    student = GetSetting("student").ValueText;
    FullScreen = static_cast<uint8_t>(GetSetting("FullScreen").ValueInt);
    NoAir = static_cast<uint8_t>(GetSetting("NoAir").ValueInt);
    SceneryName = GetSetting("SceneryName").ValueText;
    MultiPlayer = GetSetting("MultiPlayer").ValueInt != 0 ? 1 : 0;
    Professional = GetSetting("Professional").ValueInt != 0 ? 1 : 0;
    // NoAir is read first and cleared here outside professional mode, so the setting takes effect
    // only for professionals.
    if (Professional == 0) NoAir = 0;
    CullFaceEnabled = GetSetting("CullFace").ValueInt != 0 ? 1 : 0;
    Winter = static_cast<uint8_t>(GetSetting("Winter").ValueInt);
}

void DeriveSettingValues() {
    // CompoundPercent is a fraction here: 0.3 gives a cast-iron share of 0.7.
    CastIronShoeShare = 1.0 - CompoundPercent;
    // The settings file never gives a diameter of 0 or less (it is put back
    // to 1200 mm), but a scenario's is taken as it stands: such a wheel
    // counts as the reference wheel.
    double diameter = WheelDiametr > 0 ? WheelDiametr : 1200.0;
    // Diesel wheels are 1050 mm new, the EMUs run on their own scale; the
    // ratio turns the settings diameter into the speedometer's reference.
    if (LocomotiveType == 1462 || LocomotiveType == 21014) {
        // A 1050 mm wheel on these types gives 1000 / 1050 ≈ 0.952; on the default branch a 1100
        // mm wheel gives 1200 / 1100 ≈ 1.091.
        WheelDiameterRatio = 1000.0 / diameter;
    } else if (LocomotiveType == 3154 || LocomotiveType == 3159) {
        WheelDiameterRatio = 1.0;
    } else {
        WheelDiameterRatio = 1200.0 / diameter;
    }
}

bool LoadSettings() {
    std::vector<std::string> lines;
    // Either failure returns false after a message on stderr; the language file is read only after
    // ApplySettings.
    if (!ReadTextLines(SettingsFileName, lines)) {
        std::fprintf(stderr, "Cannot read the settings file \"%s\" in the working folder.\n", SettingsFileName);
        return false;
    }
    ParseSettingsLines(lines);
    ApplySettings();
    // The path is cut to 55 characters including the "lang\" prefix.
    std::string languageFile = ("lang\\" + GetSetting("Lang").ValueText).substr(0, LanguageNameWidth);
    if (!LoadLanguageFile(languageFile)) {
        std::fprintf(stderr, "Cannot read the language file \"%s\".\n", languageFile.c_str());
        return false;
    }
    return true;
}

std::string ReadField(const std::string& text, char separator, int32_t& position) {
    std::string field;
    int32_t length = static_cast<int32_t>(text.size());
    // Positions are 1-based; a position below 1 starts at 1.
    int32_t i = position < 1 ? 1 : position;
    while (i <= length && text[i - 1] != separator) field += text[i++ - 1];
    // Position moves past the separator, or to length + 2 when none is left: on "A=B", reading to
    // '=' from 1 gives "A" and position 3, reading to ' ' then gives "B" and position 5, and every
    // later read gives an empty field.
    position = i <= length ? i + 1 : length + 2;
    return field;
}

std::string ReadField2(const std::string& text, char separator1, char separator2, int32_t& position) {
    std::string field;
    int32_t length = static_cast<int32_t>(text.size());
    int32_t i = position < 1 ? 1 : position;
    while (i <= length && text[i - 1] != separator1 && text[i - 1] != separator2) field += text[i++ - 1];
    // Same stepping as ReadField, stopping at whichever separator comes first.
    position = i <= length ? i + 1 : length + 2;
    return field;
}

std::string CopyUntil(const std::string& text, char separator, uint16_t start) {
    std::string field;
    // Reads from the 1-based start to the separator or the end without moving any position; a
    // start of 0 counts as 1.
    for (std::size_t i = start < 1 ? 1 : start; i <= text.size() && text[i - 1] != separator; ++i) field += text[i - 1];
    return field;
}

uint16_t PosOfChar(const std::string& text, char c, int32_t start) {
    for (std::size_t i = start < 1 ? 1 : static_cast<std::size_t>(start); i <= text.size(); ++i) {
        // Gives the 1-based index of the first match at or after start, and 0 when there is none.
        if (text[i - 1] == c) return static_cast<uint16_t>(i);
    }
    return 0;
}

bool FileIsReadable(const std::string& fileName) {
    // An empty name is never readable; otherwise the file must open for binary reading, and it is
    // closed at once.
    if (fileName.empty()) return false;
    std::FILE* file = OpenFile(fileName, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

std::string TimeOfDayText(double dayFraction) {
    double seconds = dayFraction * 86400.0;
    if (!std::isfinite(seconds)) seconds = 0.0;
    // The 1e-6 keeps a product that lands just under a whole second from dropping to the second
    // before.
    long total = static_cast<long>(std::floor(seconds + 1e-6));
    total %= 86400;
    // Wrapping into one day makes 0.75, 1.75 and -0.25 all give "18.00"; hours are not padded, so
    // 0.3 gives "7.12".
    if (total < 0) total += 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%ld.%02ld", total / 3600, (total / 60) % 60);
    return text;
}

void Approach(float& value, float target, float rate) {
    double d = static_cast<double>(target) - static_cast<double>(value);
    // Each call closes rate / TicksPerSecond of the gap: at a fraction of 0.1, 0 moves to 1 then
    // 1.9 toward 10, so the value nears the target without ever landing on it by steps alone.
    if (std::fabs(d) > 0) value = static_cast<float>(value + d * rate / TicksPerSecond);
    // A step that leaves the value farther from the target than before, as a fraction above 2 or
    // below 0 would, puts it onto the target instead.
    if (std::fabs(static_cast<double>(target) - static_cast<double>(value)) > std::fabs(d)) value = target;
}

void Approach(double& value, double target, double rate) {
    double d = target - value;
    if (std::fabs(d) > 0) value += d * rate / TicksPerSecond;
    if (std::fabs(target - value) > std::fabs(d)) value = target;
}

void ResetSettings() {
    Settings.assign(1, SettingRecord());
    SettingCount = 0;
    WagonsAmount = WagonsWithCondition = BrakePressureOn100 = 0;
    Adhesion = CompoundPercent = 0.0;
    WheelDiametr = 0;
    SpeedometerWearFactor = 0;
    // The screen resets to 1024 x 768 at 60 Hz and 32 bits, and the wheel ratio to the neutral 1,
    // until settings are read.
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenFrequency = 60;
    ScreenDepth = 32;
    StartMeter = 0;
    ChargingPressure = 0.0f;
    LocomotiveType = 0;
    Route = 0;
    RoutePath.clear();
    WeakComputer = 0;
    TMdensity = 0.0f;
    CastIronShoeShare = 0.0;
    WheelDiameterRatio = 1.0;
    scenery = 0;
    student.clear();
    FullScreen = NoAir = MultiPlayer = Professional = CullFaceEnabled = Winter = 0;
    SceneryName.clear();
}
