// Strict number reading for the route's data files: a field either is a
// number in full or it is not, so a damaged line is noticed rather than read
// as zeros.
#pragma once

#include <cstdint>
#include <string>

// A decimal number with "." as separator (sign, digits, fraction, exponent),
// blanks around it allowed. False for anything else, and for values that are
// not finite or lie beyond the limit in magnitude.
bool ReadDecimalField(const std::string& text, double& value, double limit);

// A decimal integer (optional sign), blanks around it allowed, within
// minValue..maxValue. False for anything else.
bool ReadIntegerField(const std::string& text, int64_t& value, int64_t minValue, int64_t maxValue);

// Largest coordinate magnitude a route file may hold, in metres. Far beyond
// any real line, small enough that squares and sums stay exact enough in
// single precision and never overflow.
constexpr double MaxRouteCoordinate = 1.0e7;

