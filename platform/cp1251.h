// Texts inside the program are code-page-1251 byte strings: every "at most N
// characters" or field-split rule then works on single bytes. Conversion to
// Unicode happens only where text leaves the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Code page 1251 to UTF-8. Byte 0x98 (unassigned) becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view text);
// UTF-8 to code page 1251; characters outside the code page become "?".
std::string Utf8ToCp1251(std::string_view text);
// The Unicode code point of one code-page-1251 byte.
char32_t Cp1251ToCodePoint(unsigned char byte);

// Russian literals are written in UTF-8 in the source: "Пауза"_cp is the
// code-page-1251 byte string the program works with.
inline std::string operator""_cp(const char* text, std::size_t length) {
    return Utf8ToCp1251(std::string_view(text, length));
}

// Case folding of Latin and Cyrillic letters on code-page-1251 bytes.
unsigned char Cp1251ToLower(unsigned char byte);
bool Cp1251EqualNoCase(std::string_view a, std::string_view b);
