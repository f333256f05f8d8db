/*
 * Tests how settings lines become program variables: ParseSettingsLines stores each key=value line
 * as written, and ApplySettings then reads the stored keys into variables, applying defaults and
 * limits. It also covers the text helpers, the language-table parser and the missing-file cap.
 * Each fixture test resets all state first, so values from an earlier test do not carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/cp1251.h"
#include "program/reset.h"
#include "state/language.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAllState(); }
    // Parse and apply always run in this order, because ApplySettings reads what
    // ParseSettingsLines stored.
    static void Load(const std::vector<std::string>& lines) {
        ParseSettingsLines(lines);
        ApplySettings();
    }
};

}  // namespace

TEST_F(SettingsTest, LastLineOfAKeyWins) {
    // All three lines are stored (SettingCount 3), and a lookup returns the last "Route" line.
    Load({"Route=1", "RoutePath=first", "Route=2"});
    EXPECT_EQ(Route, 2);
    EXPECT_EQ(RoutePath, "first");
    EXPECT_EQ(SettingCount, 3);
}

// Nothing is trimmed. "Hour = 7" stores key "Hour " with an empty value, so Hour stays 0, and "30
// remark" yields 30 from its leading digits.
TEST_F(SettingsTest, ReadsLinesExactlyAsWritten) {
    Load({"Hour = 7", "", "no equals sign", "Minute=30 remark", "LongKeyNameThatGoesOnAndOnForever=1",
          "RoutePath=" + std::string(60, 'r')});
    // Blanks around "=" make another key with an empty value.
    EXPECT_EQ(GetSetting("Hour ").ValueText, "");
    EXPECT_EQ(Hour, 0);
    EXPECT_EQ(Minute, 30);
    // Thirty minutes gives 30 × 60 = 1800 seconds.
    EXPECT_DOUBLE_EQ(GameClockSeconds, 30 * 60.0);
    EXPECT_EQ(GetSetting("no equals sign").ValueText, "");
    EXPECT_EQ(GetSetting("LongKeyNameThatGoesOnAndO").ValueInt, 1);  // cut to 25 characters
    // The 60-character value is stored cut to 50 characters.
    EXPECT_EQ(RoutePath.size(), 50u);
    // A key that is absent reads as 0 and an empty string.
    EXPECT_EQ(GetSetting("Absent").ValueInt, 0);
    EXPECT_EQ(GetSetting("Absent").ValueText, "");
}

// The integer reader takes leading blanks, a sign and digits, and also "$" or "0x" hex; it stops
// at the first other character. The double reader takes decimals and exponents but not hex, so
// "1e3" gives 1 and 1000.
TEST_F(SettingsTest, ConvertsValuesAsTheIntegerAndDoubleFields) {
    struct Case {
        const char* text;
        int32_t integer;
        double real;
    } cases[] = {
        {"0.17", 0, 0.17},  {"12abc", 12, 12.0}, {"-3", -3, -3.0},   {"  42", 42, 42.0}, {"$1F", 31, 0.0},
        {"0x10", 16, 0.0},  {"", 0, 0.0},        {"abc", 0, 0.0},    {"+5", 5, 5.0},     {"1e3", 1, 1000.0},
        {"1.5x", 1, 1.5},   {".5", 0, 0.5},      {"nan", 0, 0.0},    {"-", 0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIntOrZero(c.text), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(ParseDoubleOrZero(c.text), c.real) << c.text;
    }
}

TEST_F(SettingsTest, AppliesTheRulesOfTheVariablesTable) {
    Load({"WheelDiametr=0", "ScreenDepth=24", "SpeedometerWearFactor=-3", "Adhesion=0.17", "StartMeter=12abc",
          "Professional=0", "NoAir=1", "CompoundPercent=0.25", "WeakComputer=7", "ScreenWidth=70000"});
    EXPECT_EQ(WheelDiametr, 1200);
    EXPECT_EQ(ScreenDepth, 16);
    EXPECT_EQ(SpeedometerWearFactor, 1);
    EXPECT_DOUBLE_EQ(Adhesion, 0.17);
    EXPECT_EQ(GetSetting("Adhesion").ValueInt, 0);
    EXPECT_EQ(StartMeter, 12);
    EXPECT_EQ(NoAir, 0);  // only a professional may run without air
    EXPECT_DOUBLE_EQ(CastIronShoeShare, 0.75);
    EXPECT_EQ(WeakComputer, 1);
    EXPECT_EQ(ScreenWidth, static_cast<int16_t>(70000 & 0xFFFF));
    // The second load runs without a reset. With Professional set, NoAir=1 is kept, and depth 32
    // passes unchanged.
    Load({"Professional=1", "NoAir=1", "ScreenDepth=32"});
    EXPECT_EQ(NoAir, 1);
    EXPECT_EQ(ScreenDepth, 32);
}

// Types 523, 1462 and 21014 divide a base by the wheel diameter: 1200 for 523 and 1000 for the
// others. A diameter of 0 counts as 1200, so 21014 gives 1000/1200. The other types always get
// 1.0.
TEST_F(SettingsTest, WheelDiameterRatioDependsOnTheVehicle) {
    struct Case {
        const char* type;
        const char* diameter;
        double ratio;
    } cases[] = {
        {"523", "1250", 1200.0 / 1250}, {"1462", "1050", 1000.0 / 1050}, {"21014", "0", 1000.0 / 1200},
        {"3154", "900", 1.0},           {"3159", "1", 1.0},              {"882", "", 1.0},
    };
    for (const auto& c : cases) {
        Load({std::string("LocomotiveType=") + c.type, std::string("WheelDiametr=") + c.diameter});
        EXPECT_DOUBLE_EQ(WheelDiameterRatio, c.ratio) << c.type << " " << c.diameter;
    }
}

// Positions are 1-based. ReadField returns the text up to the separator and moves the position
// past it, so "a,b" gives position 3 and then 5; a read past the end returns "". ReadField2 stops
// at either separator.
TEST(TextHelpers, ReadFieldWalksSeparatedFields) {
    int32_t position = 1;
    EXPECT_EQ(ReadField("a,b", ',', position), "a");
    EXPECT_EQ(position, 3);
    EXPECT_EQ(ReadField("a,b", ',', position), "b");
    EXPECT_EQ(position, 5);
    EXPECT_EQ(ReadField("a,b", ',', position), "");
    position = 1;
    EXPECT_EQ(ReadField2("1;2,3", ',', ';', position), "1");
    EXPECT_EQ(ReadField2("1;2,3", ',', ';', position), "2");
    EXPECT_EQ(ReadField2("1;2,3", ',', ';', position), "3");
    EXPECT_EQ(position, 7);
    EXPECT_EQ(CopyUntil("key=value", '=', 1), "key");
    EXPECT_EQ(CopyUntil("key=value", ';', 5), "value");
}

// The result is the 1-based position of the match at or after the start, or 0 when there is none
// or the start lies past the end.
TEST(TextHelpers, PosOfCharFindsFromAStart) {
    EXPECT_EQ(PosOfChar("12.5", '.', 0), 3);
    EXPECT_EQ(PosOfChar("125", '.', 0), 0);
    EXPECT_EQ(PosOfChar("a.b.c", '.', 3), 4);
    EXPECT_EQ(PosOfChar("a.b", '.', 9), 0);
}

// With 40 ticks per second, a rate of 4 moves 1.0 in one call. A rate of 100 stops at the target
// instead of passing it, in either direction.
TEST(TextHelpers, ApproachMovesWithoutOvershoot) {
    TicksPerSecond = 40.0;
    struct Case {
        float value, target, rate, want;
    } cases[] = {{0, 10, 4, 1.0f}, {0, 10, 100, 10.0f}, {10, 0, 4, 9.0f}, {5, 5, 4, 5.0f}, {0, -10, 40, -10.0f}};
    for (const auto& c : cases) {
        float value = c.value;
        Approach(value, c.target, c.rate);
        EXPECT_FLOAT_EQ(value, c.want) << c.value << "->" << c.target << " rate " << c.rate;
    }
}

// The day fraction becomes hours without a leading zero, a point and two-digit minutes: 0.5 gives
// "12.00".
TEST(TextHelpers, TimeOfDayUsesPointSeparator) {
    EXPECT_EQ(TimeOfDayText(0.5), "12.00");
    EXPECT_EQ(TimeOfDayText((9 * 3600 + 5 * 60) / 86400.0), "9.05");
}

// Blank lines and a lone ";" are skipped. Entries are numbered by their order, not by their "17."
// prefix, and text after a tab is dropped. A line without a point, or one starting with ";" plus
// text, is kept whole.
TEST(Language, NumbersEntriesByOrder) {
    std::vector<std::string> lines = {"", ";", "17.Первый"_cp, ";remark", "2.Текст\tпримечание"_cp, "без точки"_cp};
    ParseLanguageLines(lines);
    EXPECT_EQ(LangTextCount, 4);
    EXPECT_EQ(LangText[1], "Первый"_cp);
    EXPECT_EQ(LangText[2], ";remark");
    EXPECT_EQ(LangText[3], "Текст"_cp);
    EXPECT_EQ(LangText[4], "без точки"_cp);
    std::vector<std::string> many;
    // Of the 205 lines, only the first 200 are kept.
    for (int i = 1; i <= 205; ++i) many.push_back(std::to_string(i) + ".t" + std::to_string(i));
    ParseLanguageLines(many);
    EXPECT_EQ(LangTextCount, 200);
    EXPECT_EQ(LangText[200], "t200");
}

TEST(MissingFiles, KeepsTheFirstHundredDistinctMessages) {
    ResetAllState();
    AddMissingFile("a");
    AddMissingFile("a");
    EXPECT_EQ(MissingFileCount, 1);
    for (int i = 0; i < 120; ++i) AddMissingFile("m" + std::to_string(i));
    EXPECT_EQ(MissingFileCount, 100);
    // "a" followed by m0 to m98 makes 100 entries, so m99 onward are dropped.
    EXPECT_EQ(MissingFiles[100], "m98");
}
