// The language file: numbered user texts, chosen by the setting "Lang".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int MaxLangTexts = 200;

// LangText[n] is text n (1-based); texts absent from the file stay empty.
inline std::vector<std::string> LangText(MaxLangTexts + 1);
inline uint16_t LangTextCount = 0;

// Fills LangText from the file; false when it cannot be read.
bool LoadLanguageFile(const std::string& fileName);
// The same from lines already in memory.
void ParseLanguageLines(const std::vector<std::string>& lines);

void ResetLanguage();
