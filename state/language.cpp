#include "state/language.h"

#include "platform/paths.h"

void ParseLanguageLines(const std::vector<std::string>& lines) {
    LangText.assign(MaxLangTexts + 1, std::string());
    int count = 0;
    for (const std::string& line : lines) {
        if (line.empty() || line == ";") continue;
        ++count;
        if (count > MaxLangTexts) continue;
        // The number before the first "." is only a reader's aid: entries are
        // numbered by their order. A TAB starts a remark.
        std::size_t dot = line.find('.');
        std::size_t start = dot == std::string::npos ? 0 : dot + 1;
        std::size_t tab = line.find('\t', start);
        LangText[count] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    }
    LangTextCount = static_cast<uint16_t>(count > MaxLangTexts ? MaxLangTexts : count);
}

bool LoadLanguageFile(const std::string& fileName) {
    std::vector<std::string> lines;
    if (!ReadTextLines(fileName, lines)) return false;
    ParseLanguageLines(lines);
    return true;
}

void ResetLanguage() {
    LangText.assign(MaxLangTexts + 1, std::string());
    LangTextCount = 0;
}
