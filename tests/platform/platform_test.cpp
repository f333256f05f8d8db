/*
 * Checks the platform layer against a real file system and fixed inputs. It covers the code-page
 * 1251 conversions and case folding, the case-blind resolution of Windows-style names to files on
 * disk, line reading, file listing and folder making, scripted and seeded random draws, and
 * rounding of halves. The file tests derive from InTempFolder, so each one starts in an empty
 * per-process folder that is the working directory. Files are made there with Touch, and the
 * relative names given to the path functions resolve inside that folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/cp1251.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh temporary working folder.
class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder, and remove_all first clears anything an earlier run with the same id
        // left behind.
        folder_ = fs::temp_directory_path() / ("cabsim_paths_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    void TearDown() override {
        // The old working directory is restored before the removal, so the process is not standing
        // in the folder it deletes.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    static void Touch(const fs::path& path, const std::string& text = "x") {
        // A bare file name has an empty parent path, so "." is passed instead, which gives
        // create_directories a real folder to work on.
        fs::create_directories(path.parent_path().empty() ? fs::path(".") : path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path previous_, folder_;
};

}  // namespace

TEST(Cp1251, RoundTripsRussianAndAscii) {
    std::string cp = "Пауза ё Ё №"_cp;
    EXPECT_EQ(cp.size(), 11u);  // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(cp[0]), 0xCF);  // П
    EXPECT_EQ(Cp1251ToUtf8(cp), "Пауза ё Ё №");
    EXPECT_EQ(Utf8ToCp1251("abc"), "abc");
    EXPECT_EQ(Utf8ToCp1251("日本"), "??");  // outside the code page
    EXPECT_EQ(Utf8ToCp1251("\xD0"), "?");  // truncated sequence
}

TEST(Cp1251, FoldsCaseOfBothAlphabets) {
    EXPECT_TRUE(Cp1251EqualNoCase("Data\\LOC"_cp, "data\\loc"_cp));
    EXPECT_TRUE(Cp1251EqualNoCase("ПАРОВОЗ Ё"_cp, "паровоз ё"_cp));
    EXPECT_FALSE(Cp1251EqualNoCase("ab", "abc"));
}

TEST_F(InTempFolder, ResolvesWindowsNamesWithoutRegardToCase) {
    Touch("Data/Loc/Model.vkx");
    Touch("Data/sound/клаксон.wav");
    struct Case {
        const char* name;
        std::string want;
    } cases[] = {
        {"data\\loc\\model.vkx", "Data/Loc/Model.vkx"},
        {"DATA\\\\LOC\\MODEL.VKX", "Data/Loc/Model.vkx"},  // double separator collapsed
        {"Data/Loc/Model.vkx", "Data/Loc/Model.vkx"},
        {".\\data\\loc\\model.vkx", "Data/Loc/Model.vkx"},
        {"data\\loc\\new.txt", "Data/Loc/new.txt"},  // absent file keeps its own name
        {"nothere\\x.txt", "nothere/x.txt"},
    };
    // Each component is matched case-blind against what exists on disk. The expectations show that
    // backslashes become '/', a doubled separator and a leading ".\" are dropped, and a component
    // that does not exist keeps the spelling it was given.
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.name), c.want) << c.name;
    // A code-page-1251 name reaches its UTF-8 file, in any case.
    EXPECT_EQ(ResolvePath("data\\SOUND\\КЛАКСОН.WAV"_cp), "Data/sound/клаксон.wav");
    EXPECT_TRUE(FileExists("data\\sound\\клаксон.wav"_cp));
    // A folder is not a file to FileExists but is one to FolderExists, so the two calls tell the
    // kinds apart.
    EXPECT_FALSE(FileExists("data\\loc"));
    EXPECT_TRUE(FolderExists("data\\loc"));
}

TEST_F(InTempFolder, ReadsLinesDroppingCarriageReturns) {
    // The endings are mixed: a CRLF line, an LF line, an empty CRLF line and a last line with no
    // ending. The expected four lines show each trailing CR removed and the unterminated last line
    // still counted.
    Touch("lines.txt", "one\r\ntwo\n\r\nlast");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines("LINES.TXT", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_FALSE(ReadTextLines("missing.txt", lines));
}

TEST_F(InTempFolder, ListsFilesSortedAndMakesFolders) {
    Touch("traffic/b.ref");
    Touch("traffic/A.ref");
    Touch("traffic/c.REF");
    fs::create_directories("traffic/sub");
    // Only files are listed, and the subfolder sub is left out. Each name keeps its own case,
    // whatever case the folder was named in.
    EXPECT_EQ(ListFiles("TRAFFIC"), (std::vector<std::string>{"A.ref", "b.ref", "c.REF"}));
    EXPECT_TRUE(ListFiles("absent").empty());
    EXPECT_TRUE(MakeFolder("strips\\day"));
    EXPECT_TRUE(fs::is_directory("strips/day"));
    std::FILE* file = OpenFile("STRIPS\\DAY\\x.dat", "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(fs::exists("strips/day/x.dat"));
}

TEST(Random, StaysInRangeAndFollowsScripts) {
    RandomSeed(7);
    for (int i = 0; i < 1000; ++i) {
        int32_t value = Random(20);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 20);
    }
    // A bound of zero or below gives 0 instead of failing.
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
    // Scripted values come out in order before any generated draw, and each is brought into [0,
    // bound) as a non-negative remainder: with bound 10, 25 gives 5 and -1 gives 9.
    ScriptRandomDraws({3, 25, -1});
    EXPECT_EQ(Random(10), 3);
    EXPECT_EQ(Random(10), 5);
    EXPECT_EQ(Random(10), 9);
    // Seeding again with the same value repeats the same sequence.
    RandomSeed(7);
    int32_t first = Random(1000000);
    RandomSeed(7);
    EXPECT_EQ(Random(1000000), first);
    // Scripted draws carry on across a reseed, and a fixed seed makes the
    // reseed repeatable.
    ScriptRandomDraws({4});
    Randomize();
    EXPECT_EQ(Random(10), 4);
    // With a fixed seed of 99, each Randomize seeds the same way, so the two draws after the two
    // Randomize calls match. The closing FixRandomizeSeed(0) leaves the fixed seed at 0 for
    // whatever runs next.
    FixRandomizeSeed(99);
    Randomize();
    first = Random(1000000);
    Randomize();
    EXPECT_EQ(Random(1000000), first);
    FixRandomizeSeed(0);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int32_t want;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}};
    // Ties go to the even neighbour and all other values to the nearest integer: 2.5 and 1.5 both
    // give 2, and -0.5 gives 0. std::lround, by contrast, would give 3 for 2.5.
    for (const auto& c : cases) EXPECT_EQ(RoundInt(c.value), c.want) << c.value;
}
