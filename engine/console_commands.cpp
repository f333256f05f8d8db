/*
 * Keeps a table of named entries and a bounded log of answer lines. Each entry is either a
 * procedure to call or a typed variable with a range. Run trims a typed line, splits the name from
 * the argument and finds the entry without regard to case (CP1251). It then calls the procedure,
 * shows the value through ValueText, or hands the argument to SetValue, which parses it, checks
 * the range and stores it through the kind's own type. Registration goes through Slot, and every
 * outcome reaches the log through AddLine.
 */
#include "engine/console_commands.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/cp1251.h"

namespace qbe {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only float and double count as fractional; every other kind is read and printed as a whole
// number.
bool IsInteger(int32_t kind) {
    return kind != QbFloat && kind != QbDouble;
}

// The range a kind can hold.
void KindRange(int32_t kind, double& low, double& high) {
    // Bounds are given as doubles so RegisterValue can compare them with the caller's limits;
    // every int32 bound is exact in a double, and the default branch covers QbDouble.
    switch (kind) {
        case QbInt8: low = INT8_MIN; high = INT8_MAX; break;
        case QbUInt8: low = 0; high = UINT8_MAX; break;
        case QbInt16: low = INT16_MIN; high = INT16_MAX; break;
        case QbUInt16: low = 0; high = UINT16_MAX; break;
        case QbInt32: low = INT32_MIN; high = INT32_MAX; break;
        case QbFloat: low = -double(std::numeric_limits<float>::max()); high = std::numeric_limits<float>::max(); break;
        default: low = -std::numeric_limits<double>::max(); high = std::numeric_limits<double>::max(); break;
    }
}

bool KnownKind(int32_t kind) {
    switch (kind) {
        case QbInt8: case QbUInt8: case QbInt16: case QbUInt16: case QbInt32: case QbFloat: case QbDouble:
            return true;
        default:
            return false;
    }
}

template <typename T>
void Store(void* variable, double value) {
    // SetValue calls this only after its range check, so the cast never sees a value outside the
    // registered range; for float the double is rounded to the nearest float.
    T typed = static_cast<T>(value);
    std::memcpy(variable, &typed, sizeof typed);
}

template <typename T>
double Load(const void* variable) {
    T typed;
    std::memcpy(&typed, variable, sizeof typed);
    return double(typed);
}

// Integer kinds go through int64_t, dropping any fraction, so a Min of -128.0 prints as "-128"; if
// to_chars fails, "?" is printed instead.
std::string NumberText(double value, bool integer) {
    char buffer[64];
    auto [end, status] = integer ? std::to_chars(buffer, buffer + sizeof buffer, int64_t(value))
                                 : std::to_chars(buffer, buffer + sizeof buffer, value);
    return status == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

// Slot keeps names unique regardless of case, so at most one entry can match.
ConsoleCommands::Entry* ConsoleCommands::Find(std::string_view name) {
    for (Entry& entry : entries_) {
        if (Cp1251EqualNoCase(entry.Name, name)) return &entry;
    }
    return nullptr;
}

// Re-registering a name resets every field, so a value registered again as a procedure loses its
// Variable; the stored name takes the newest spelling.
ConsoleCommands::Entry& ConsoleCommands::Slot(std::string_view name) {
    if (Entry* found = Find(name)) {
        *found = Entry{};
        found->Name = std::string(name);
        return *found;
    }
    entries_.push_back(Entry{});
    entries_.back().Name = std::string(name);
    return entries_.back();
}

void ConsoleCommands::RegisterProcedure(std::string_view name, QbCommandProc procedure) {
    name = Trimmed(name);
    // Run ends the name at the first space, so a name containing one could never be typed.
    if (name.empty() || name.find(' ') != std::string_view::npos || !procedure) return;
    Slot(name).Procedure = procedure;
}

void ConsoleCommands::RegisterValue(std::string_view name, void* variable, int32_t kind, double maxValue,
                                    double minValue) {
    name = Trimmed(name);
    if (name.empty() || name.find(' ') != std::string_view::npos || !variable || !KnownKind(kind)) return;
    // A NaN bound makes both comparisons in SetValue false, which would let any value through.
    if (std::isnan(maxValue) || std::isnan(minValue)) return;
    // Bounds may come in either order: maxValue 0 and minValue 10 become the range 0..10.
    if (minValue > maxValue) std::swap(minValue, maxValue);
    double low, high;
    KindRange(kind, low, high);
    Entry& entry = Slot(name);
    entry.Variable = variable;
    entry.Kind = kind;
    // The range is clipped to the kind: QbUInt8 registered with -5..1000 keeps 0..255.
    entry.Min = std::max(minValue, low);
    entry.Max = std::min(maxValue, high);
}

std::string ConsoleCommands::ValueText(const Entry& entry) const {
    double value = 0;
    switch (entry.Kind) {
        case QbInt8: value = Load<int8_t>(entry.Variable); break;
        case QbUInt8: value = Load<uint8_t>(entry.Variable); break;
        case QbInt16: value = Load<int16_t>(entry.Variable); break;
        case QbUInt16: value = Load<uint16_t>(entry.Variable); break;
        case QbInt32: value = Load<int32_t>(entry.Variable); break;
        case QbFloat: value = Load<float>(entry.Variable); break;
        default: value = Load<double>(entry.Variable); break;
    }
    return NumberText(value, IsInteger(entry.Kind));
}

void ConsoleCommands::SetValue(Entry& entry, std::string_view text) {
    std::string_view digits = text;
    // from_chars does not accept a leading '+', so it is stripped here, while a leading '-' stays.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    bool read;
    if (IsInteger(entry.Kind)) {
        int64_t whole = 0;
        // Text such as "1.5" fails here because parsing stops at '.' before the end of the text;
        // values beyond int64_t report an error status.
        auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
        read = status == std::errc() && end == digits.data() + digits.size();
        value = double(whole);
    } else {
        auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Text reading as infinity or NaN parses, but isfinite turns it away.
        read = status == std::errc() && end == digits.data() + digits.size() && std::isfinite(value);
    }
    // The empty check catches an argument that was only "+".
    if (digits.empty() || !read) {
        AddLine(entry.Name + ": \"" + std::string(text) + "\" is not " +
                (IsInteger(entry.Kind) ? "a whole number" : "a number"));
        return;
    }
    // For QbInt8, the argument "200" answers "outside -128..127".
    if (value < entry.Min || value > entry.Max) {
        bool integer = IsInteger(entry.Kind);
        AddLine(entry.Name + ": " + std::string(text) + " is outside " + NumberText(entry.Min, integer) + ".." +
                NumberText(entry.Max, integer));
        return;
    }
    switch (entry.Kind) {
        case QbInt8: Store<int8_t>(entry.Variable, value); break;
        case QbUInt8: Store<uint8_t>(entry.Variable, value); break;
        case QbInt16: Store<int16_t>(entry.Variable, value); break;
        case QbUInt16: Store<uint16_t>(entry.Variable, value); break;
        case QbInt32: Store<int32_t>(entry.Variable, value); break;
        case QbFloat: Store<float>(entry.Variable, value); break;
        default: Store<double>(entry.Variable, value); break;
    }
    // The value is read back from the variable, so the answer shows what was actually stored,
    // float rounding included.
    AddLine(entry.Name + " = " + ValueText(entry));
}

void ConsoleCommands::Run(std::string_view line) {
    line = Trimmed(line);
    if (line.empty()) return;
    AddLine("> " + std::string(line));
    // The name ends at the first space or tab; everything after it becomes one trimmed argument,
    // inner spaces included.
    std::size_t space = line.find_first_of(" \t");
    std::string_view name = line.substr(0, space);
    std::string_view argument = space == std::string_view::npos ? std::string_view() : Trimmed(line.substr(space));
    Entry* entry = Find(name);
    if (!entry) {
        AddLine("Unknown command: " + std::string(name));
        return;
    }
    // A procedure takes precedence and ignores any argument.
    if (entry->Procedure) {
        // Copied first: the command may register or replace entries.
        QbCommandProc procedure = entry->Procedure;
        procedure();
        return;
    }
    if (argument.empty()) {
        AddLine(entry->Name + " = " + ValueText(*entry));
        return;
    }
    SetValue(*entry, argument);
}

void ConsoleCommands::AddLine(std::string_view text) {
    // Text longer than MaxLineLength bytes is cut, and once MaxLines is exceeded the oldest lines
    // are dropped first.
    lines_.emplace_back(text.substr(0, MaxLineLength));
    while (lines_.size() > MaxLines) lines_.pop_front();
}

// Removes the registrations as well as the log.
void ConsoleCommands::Clear() {
    entries_.clear();
    lines_.clear();
}

}  // namespace qbe
