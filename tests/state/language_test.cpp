#include "state/language.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cp1251.h"
#include "program/reset.h"

namespace {

class LanguageTest : public ::testing::Test {
   protected:
    void SetUp() override { ResetAllState(); }
};

}  // namespace

TEST_F(LanguageTest, ReadsAWindowsFileAsCodePageBytes) {
    ASSERT_TRUE(LoadLanguageFile("fixtures\\render\\sample.lng"));
    struct Want {
        int entry;
        std::string text;
    } want[] = {
        {1, "Пауза"_cp},
        {2, "Выход"_cp},              // the remark after the TAB is dropped, and no CR is left
        {3, ""},                      // a number and a full stop alone
        {4, "Скорость 1.5 км/ч"_cp},  // only the first full stop ends the number
        {5, "Без номера"_cp},
        {6, "хвост"_cp},  // a TAB before the first full stop does not cut
        {7, "Конец"_cp},
        {8, ""},
    };
    EXPECT_EQ(LangTextCount, 7);
    for (const Want& w : want) EXPECT_EQ(LangText[w.entry], w.text) << "entry " << w.entry;
}

TEST_F(LanguageTest, ASecondFileReplacesTheFirstAndAMissingOneChangesNothing) {
    ParseLanguageLines(std::vector<std::string>(12, "1.old"));
    ASSERT_TRUE(LoadLanguageFile("fixtures\\render\\sample.lng"));
    EXPECT_EQ(LangTextCount, 7);
    EXPECT_EQ(LangText[10], "");
    EXPECT_FALSE(LoadLanguageFile("fixtures\\render\\absent.lng"));
    EXPECT_EQ(LangTextCount, 7);
    EXPECT_EQ(LangText[1], "Пауза"_cp);
}

TEST_F(LanguageTest, ShippedRussianFileHasAllEntriesAndTheMenuAndBriefingTexts) {
    ASSERT_TRUE(LoadLanguageFile(std::string(CABSIM_SOURCE_DIR) + "/data/lang/Russian.lng"));
    EXPECT_EQ(LangTextCount, 200);
    // The pause menu's entries, and the briefing window's last line (120),
    // which says how to go on to the timetable.
    for (int entry : {47, 120, 121, 123, 124, 125, 126, 128}) {
        EXPECT_FALSE(LangText[entry].empty()) << "entry " << entry;
        EXPECT_EQ(LangText[entry].find('\r'), std::string::npos) << "entry " << entry;
    }
    EXPECT_EQ(LangText[124], "Выход"_cp);
}

TEST_F(LanguageTest, ShippedRussianFileHasEveryTextTheHintLinesName) {
    // A hint line is a numbered text followed by its keys: with the text
    // missing, the line shows the keys alone (" T" at the screen's right
    // edge reads as a cut-off line). The shared rules name 146 to 166 and
    // 198, the vehicles 130, 131, 160 to 190, 193, 194 and 197.
    ASSERT_TRUE(LoadLanguageFile(std::string(CABSIM_SOURCE_DIR) + "/data/lang/Russian.lng"));
    std::vector<int> entries = {130, 131, 193, 194, 197, 198};
    for (int entry = 146; entry <= 190; ++entry) entries.push_back(entry);
    for (int entry : entries) {
        const std::string& text = LangText[static_cast<std::size_t>(entry)];
        EXPECT_TRUE(!text.empty() && text.front() != ' ') << "entry " << entry << ": \"" << text << "\"";
    }
}
