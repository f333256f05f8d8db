/*
 * Reads decimal and integer fields from text after trimming spaces and tabs, checking the shape by
 * hand before converting. Both readers return false and leave the value untouched when the shape,
 * the conversion or the range fails.
 */
#include "route/number_fields.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// Only space and tab count as blanks, so a field with a trailing newline is rejected.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without blanks at either end.
std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool ReadDecimalField(const std::string& text, double& value, double limit) {
    std::string field = Trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    // The shape is checked by hand: from_chars alone would also take "inf",
    // "nan" and hexadecimal forms.
    std::size_t digits = 0;
    std::size_t j = i;
    while (j < field.size() && IsDigit(field[j])) ++j, ++digits;
    if (j < field.size() && field[j] == '.') {
        ++j;
        while (j < field.size() && IsDigit(field[j])) ++j, ++digits;
    }
    // At least one digit, before or after the point: ".5" and "5." pass, but "." and "" fail.
    if (digits == 0) return false;
    if (j < field.size() && (field[j] == 'e' || field[j] == 'E')) {
        ++j;
        if (j < field.size() && (field[j] == '+' || field[j] == '-')) ++j;
        std::size_t exponentDigits = 0;
        while (j < field.size() && IsDigit(field[j])) ++j, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (j != field.size()) return false;
    double parsed = 0.0;
    // Conversion starts after the sign, so parsed holds the magnitude. "-2.5" gives 2.5 here and
    // -2.5 below.
    auto result = std::from_chars(field.data() + i, field.data() + field.size(), parsed);
    if (result.ec != std::errc() || result.ptr != field.data() + field.size()) return false;
    // The limit is checked against the magnitude, so it bounds negative values too: with limit
    // 1000, "-1e4" fails.
    if (!std::isfinite(parsed) || parsed > limit) return false;
    value = negative ? -parsed : parsed;
    return true;
}

bool ReadIntegerField(const std::string& text, int64_t& value, int64_t minValue, int64_t maxValue) {
    std::string field = Trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    // A lone sign or an empty field has no digits and fails.
    if (i == field.size()) return false;
    int64_t magnitude = 0;
    for (; i < field.size(); ++i) {
        if (!IsDigit(field[i])) return false;
        magnitude = magnitude * 10 + (field[i] - '0');
        // Far past any 32-bit value: stop before the 64-bit sum can overflow.
        if (magnitude > (int64_t(1) << 40)) return false;
    }
    int64_t parsed = negative ? -magnitude : magnitude;
    // Both bounds are inclusive.
    if (parsed < minValue || parsed > maxValue) return false;
    value = parsed;
    return true;
}
