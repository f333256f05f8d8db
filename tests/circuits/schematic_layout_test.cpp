#include "circuits/schematic_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/schematic_format.h"
#include "platform/cp1251.h"
#include "tests/support/schematic_checks.h"

namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(CABSIM_SOURCE_DIR) + "/tests/fixtures/schematic/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class SchematicLayout : public ::testing::Test {
protected:
    SchematicData Read(const std::string& extra = {}) {
        text_ = ReadFixture("small_page.sch") + extra;
        return ReadSchematic({{"small_page.sch", text_}});
    }
    std::string text_;
};

std::vector<SchematicStrokeSpec> StrokesOf(const SchematicDrawing& drawing, int32_t owner) {
    std::vector<SchematicStrokeSpec> strokes;
    for (const auto& list : drawing.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : list)
            if (s.OwnerId == owner) strokes.push_back(s);
    return strokes;
}

TEST_F(SchematicLayout, DrawsEveryElementWithItsSymbolAndJoinsItToItsFeeder) {
    SchematicData data = Read();
    ASSERT_TRUE(data.Problems.empty()) << data.Problems.front().Message;
    SchematicDrawing drawing = LayOutSchematic(data);
    EXPECT_TRUE(drawing.Strokes.Problems.empty());
    std::vector<std::string> faults = schematic_checks::DrawingFaults(data, drawing);
    EXPECT_TRUE(faults.empty()) << schematic_checks::Joined(faults);

    struct Case {
        int32_t Id;
        std::vector<uint8_t> Kinds;  // its strokes, in order
    } cases[] = {
        {1, {WirePlain}},                                          // a root: a conductor
        {3, {WireBox, WirePlain, WirePlain, WirePlain}},           // a box; its branch's drop and lead-in
        {5, {WireClosedContact, WirePlain}},                       // a coil's contact: a closed blade
        {6, {WireBoxCrossed, WirePlain}},                          // a load: a coil
        {10, {WireClosedContact, WireOpenContact, WirePlain}},     // a switch: both positions
        {11, {WireLamp, WirePlain, WirePlain, WirePlain}},         // its link to the return hangs below
        {8, {WireRing, WirePlain, WirePlain, WirePlain}},          // with the drop and lead-in to 9
        {4, {WireClosedContact, WireClosedContact, WirePlain}},    // its only line goes on in its row
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> kinds;
        for (const SchematicStrokeSpec& s : StrokesOf(drawing, c.Id)) kinds.push_back(s.Kind);
        EXPECT_EQ(kinds, c.Kinds) << c.Id;
    }
    // Strokes are registered right after their owner.
    const auto& afterFirst = drawing.Strokes.AfterStep[0];
    ASSERT_FALSE(afterFirst.empty());
    EXPECT_EQ(afterFirst.front().OwnerId, 1);
    // The picture is as large as what it holds, and holds the label texts.
    const SheetPicture& picture = drawing.Pictures[1];
    EXPECT_GT(picture.Width, 100);
    EXPECT_GT(picture.Height, 50);
    int texts = 0;
    for (const SheetInk& ink : picture.Ink) texts += ink.What == SheetInk::Text && ink.Words == "Реле";
    EXPECT_EQ(texts, 1);
}

// A compact page starts its branch rows right at their drop: each element
// with a branch row loses just the lead-in, and nothing comes to overlap.
TEST_F(SchematicLayout, ACompactPageDropsOnlyTheLeadIns) {
    SchematicData plain = Read();
    std::string compactText = ReadFixture("small_page.sch");
    const std::string pageLine = "page 1 \"data\\small\\page1.bmp\"";
    ASSERT_NE(compactText.find(pageLine), std::string::npos);
    compactText.replace(compactText.find(pageLine), pageLine.size(), pageLine + " compact");
    SchematicData compact = ReadSchematic({{"small_page.sch", compactText}});
    ASSERT_TRUE(compact.Problems.empty()) << compact.Problems.front().Message;
    EXPECT_TRUE(compact.Compact[1]);
    EXPECT_FALSE(plain.Compact[1]);

    SchematicDrawing before = LayOutSchematic(plain);
    SchematicDrawing after = LayOutSchematic(compact);
    EXPECT_TRUE(schematic_checks::DrawingFaults(compact, after).empty());
    struct Case {
        int32_t Id;
        std::size_t Fewer;
    } cases[] = {{3, 1}, {8, 1}, {5, 0}, {6, 0}, {10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StrokesOf(before, c.Id).size() - StrokesOf(after, c.Id).size(), c.Fewer) << c.Id;

    // Anything else after the page line is refused.
    SchematicData wrong = ReadSchematic({{"wrong.sch", "page 1 \"x.bmp\" compactly\n"}});
    EXPECT_EQ(wrong.Problems.size(), 1u);
}

// A tight page drops the conductor between two symbols of a row, and only
// that: a row's last element and a plain conductor keep their leads.
TEST_F(SchematicLayout, ATightPageDropsTheConductorsBetweenSymbols) {
    std::string text = ReadFixture("small_page.sch");
    const std::string pageLine = "page 1 \"data\\small\\page1.bmp\"";
    ASSERT_NE(text.find(pageLine), std::string::npos);
    std::string tightText = text;
    tightText.replace(tightText.find(pageLine), pageLine.size(), pageLine + " compact tight");
    std::string compactText = text;
    compactText.replace(compactText.find(pageLine), pageLine.size(), pageLine + " compact");
    SchematicData tight = ReadSchematic({{"small_page.sch", tightText}});
    SchematicData compact = ReadSchematic({{"small_page.sch", compactText}});
    ASSERT_TRUE(tight.Problems.empty()) << tight.Problems.front().Message;
    EXPECT_TRUE(tight.Tight[1]);
    EXPECT_FALSE(compact.Tight[1]);

    SchematicDrawing before = LayOutSchematic(compact);
    SchematicDrawing after = LayOutSchematic(tight);
    EXPECT_TRUE(schematic_checks::DrawingFaults(tight, after).empty())
        << schematic_checks::Joined(schematic_checks::DrawingFaults(tight, after));
    struct Case {
        int32_t Id;
        std::size_t Fewer;
    } cases[] = {
        {3, 1},   // the box before the contact 4: its lead goes
        {5, 1},   // the contact before the coil 6
        {6, 0},   // the last of its row
        {2, 0},   // a plain conductor keeps its length
        {11, 1},  // the lamp before the conductor 12
        {12, 0},  // the conductor ending the row
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrokesOf(before, c.Id).size() - StrokesOf(after, c.Id).size(), c.Fewer) << c.Id;
}

// An element drawn as another is laid out nowhere and takes copies of the
// other's strokes; in the two halves of a "when" each build registers one
// of them, drawn alike.
TEST_F(SchematicLayout, AnElementDrawnAsAnotherTakesItsStrokes) {
    SchematicData data = Read(
        "when Build < 2\n4 → 13\nelse\n4 → 14, 15\nend\n"
        "draw none: 14\ndraw as 13: 15\n");
    ASSERT_TRUE(data.Problems.empty()) << data.Problems.front().Message;
    SchematicDrawing drawing = LayOutSchematic(data);
    EXPECT_TRUE(drawing.Strokes.Problems.empty());
    std::vector<SchematicStrokeSpec> original = StrokesOf(drawing, 13), copy = StrokesOf(drawing, 15);
    ASSERT_FALSE(original.empty());
    ASSERT_EQ(copy.size(), original.size());
    for (std::size_t i = 0; i < copy.size(); ++i)
        EXPECT_EQ(std::tie(copy[i].Page, copy[i].Kind, copy[i].X1, copy[i].Y1, copy[i].X2, copy[i].Y2),
                  std::tie(original[i].Page, original[i].Kind, original[i].X1, original[i].Y1, original[i].X2,
                           original[i].Y2));
    EXPECT_TRUE(StrokesOf(drawing, 14).empty());
    EXPECT_TRUE(schematic_checks::DrawingFaults(data, drawing).empty())
        << schematic_checks::Joined(schematic_checks::DrawingFaults(data, drawing));

    // "draw as" needs an element id.
    SchematicData wrong = ReadSchematic({{"wrong.sch", "(1) → 2\ndraw as x: 2\n"}});
    EXPECT_EQ(wrong.Problems.size(), 1u);
}

// The checks themselves: each catches the fault it is for.
TEST_F(SchematicLayout, TheChecksCatchOverlapsAndLooseElements) {
    SchematicData data = Read();
    const SchematicDrawing good = LayOutSchematic(data);
    ASSERT_TRUE(schematic_checks::DrawingFaults(data, good).empty());
    struct Case {
        const char* Name;
        void (*Spoil)(SchematicDrawing&);
        const char* Expected;
    } cases[] = {
        {"one label's area laid over another's",
         [](SchematicDrawing& d) { d.Strokes.Labels[1] = d.Strokes.Labels[0]; }, "overlap"},
        {"an element moved away from its feeder",
         [](SchematicDrawing& d) {
             for (auto& list : d.Strokes.AfterStep)
                 for (SchematicStrokeSpec& s : list)
                     if (s.OwnerId == 11) s.Y1 += 200, s.Y2 += 200;
         },
         "does not meet its feeder"},
        {"a stroke laid across another element's",
         [](SchematicDrawing& d) {
             for (auto& list : d.Strokes.AfterStep)
                 for (SchematicStrokeSpec& s : list)
                     if (s.OwnerId == 1 && s.Kind == WirePlain) s.Y2 += 80, s.X2 += 40;
         },
         "clash"},
        {"a stroke out of the picture",
         [](SchematicDrawing& d) { d.Strokes.AfterStep[0].front().X2 = 30000; }, "leaves the picture"},
    };
    for (const Case& c : cases) {
        SchematicDrawing spoilt = good;
        c.Spoil(spoilt);
        std::string faults = schematic_checks::Joined(schematic_checks::DrawingFaults(data, spoilt));
        EXPECT_NE(faults.find(c.Expected), std::string::npos) << c.Name << ":\n" << faults;
    }
}

TEST_F(SchematicLayout, StrokeCountsAreMetOrReported) {
    SchematicData data = Read();
    std::array<int, 7> drawn{};
    for (const auto& list : LayOutSchematic(data).Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : list) ++drawn[s.Kind];

    // More straight strokes than drawn: the longest are divided.
    std::string more = "strokes page 1: " + std::to_string(drawn[0] + 2) + ", " + std::to_string(drawn[1] + 3) +
                       ", " + std::to_string(drawn[2] + 40) + ", " + std::to_string(drawn[3]) + ", " +
                       std::to_string(drawn[4]) + ", " + std::to_string(drawn[5]) + ", " + std::to_string(drawn[6]) +
                       "\n";
    SchematicData asked = Read(more);
    SchematicDrawing met = LayOutSchematic(asked);
    EXPECT_TRUE(met.Strokes.Problems.empty());
    std::array<int, 7> counted{};
    for (const auto& list : met.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : list) ++counted[s.Kind];
    for (int k = 0; k < 7; ++k) EXPECT_EQ(counted[k], asked.StrokeTargets[1][k]) << k;
    EXPECT_TRUE(schematic_checks::DrawingFaults(asked, met).empty());

    // A shaped kind cannot be made up, nor can strokes be taken away: every
    // kind here is reported.
    SchematicData wrong = Read("strokes page 1: 0, 0, 1, 9, 0, 0, 0\n");
    std::vector<std::string> problems = LayOutSchematic(wrong).Strokes.Problems;
    ASSERT_EQ(problems.size(), 7u);
    EXPECT_EQ(problems[3], "Лист 1: "_cp + std::to_string(drawn[3]) + " штрихов вида 3, а в данных 9"_cp);
}

}  // namespace

namespace {

// The two sections of a unit on two pages over one picture: each section-2
// stroke lies on its section-1 twin, the train wire is laid once, and only
// the first page has a picture, at least as big as the data asks.
TEST(SchematicTwinPages, SectionTwoLiesExactlyOnSectionOne) {
    std::string text = ReadFixture("two_sections.sch");
    SchematicData data = ReadSchematic({{"two_sections.sch", text}});
    ASSERT_TRUE(data.Problems.empty()) << Cp1251ToUtf8(data.Problems.front().Message);
    EXPECT_EQ(data.TwinOf[2], 1);
    SchematicDrawing drawing = LayOutSchematic(data);
    ASSERT_TRUE(drawing.Strokes.Problems.empty()) << Cp1251ToUtf8(drawing.Strokes.Problems.front());

    const std::pair<int32_t, int32_t> twins[] = {{11, 12},   {3111, 3112}, {41, 42},   {4101, 4102},
                                                 {51, 52},   {14101, 14102}, {3121, 3122}, {311, 311}};
    for (const auto& [first, second] : twins) {
        SCOPED_TRACE(std::to_string(first) + " and " + std::to_string(second));
        std::vector<std::tuple<int, int, int, int, int>> onOne, onTwo;
        for (const SchematicStrokeSpec& s : StrokesOf(drawing, first))
            if (s.Page == 1) onOne.emplace_back(s.Kind, s.X1, s.Y1, s.X2, s.Y2);
        for (const SchematicStrokeSpec& s : StrokesOf(drawing, second))
            if (s.Page == 2) onTwo.emplace_back(s.Kind, s.X1, s.Y1, s.X2, s.Y2);
        EXPECT_FALSE(onOne.empty());
        EXPECT_EQ(onTwo, onOne);
    }
    // Section 1's own lamp has no twin: nothing of it on page 2.
    for (const SchematicStrokeSpec& s : StrokesOf(drawing, 1512)) EXPECT_EQ(s.Page, 1);
    // Every stroke of page 2 belongs to a section-2 element or the train wire.
    int onPage2 = 0;
    for (const auto& list : drawing.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : list)
            if (s.Page == 2) {
                ++onPage2;
                EXPECT_TRUE(s.OwnerId == 311 || std::to_string(s.OwnerId).find('2') != std::string::npos)
                    << s.OwnerId;
            }
    EXPECT_GT(onPage2, 0);

    // Labels over twins take the same area; the pictured device keeps its box.
    ASSERT_EQ(data.Labels.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(data.Labels[i].Text);
        const auto& a = drawing.Strokes.Labels[i];
        const auto& b = drawing.Strokes.Labels[i + 3];
        EXPECT_EQ(std::make_tuple(a.X1, a.Y1, a.X2, a.Y2), std::make_tuple(b.X1, b.Y1, b.X2, b.Y2));
        EXPECT_LT(a.X1, a.X2);
    }

    // One picture serves both pages.
    EXPECT_EQ(data.PagePictures[1], "data\\twin\\sch_silov.bmp");
    EXPECT_TRUE(data.PagePictures[2].empty());
    EXPECT_EQ(drawing.Pictures[2].Width, 0);
    EXPECT_GE(drawing.Pictures[1].Width, 640);
    EXPECT_GE(drawing.Pictures[1].Height, 480);
}

TEST(SchematicTwinPages, APairDrawnOrFedDifferentlyIsReported) {
    std::string text = ReadFixture("two_sections.sch");
    // Section 2's fan contact drawn as a lamp: no longer its twin's shape.
    text += "draw lamp: 52\n";
    SchematicData data = ReadSchematic({{"two_sections.sch", text}});
    ASSERT_TRUE(data.Problems.empty());
    SchematicDrawing drawing = LayOutSchematic(data);
    ASSERT_EQ(drawing.Strokes.Problems.size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(drawing.Strokes.Problems[0]), "Лист 2: элемент 52 нарисован иначе, чем его пара 51");
}

}  // namespace

namespace {

// Two runs of registrations; the first one's bus 1 also draws on page 2,
// the second's elements only there.
const char* TwoRuns = R"(page 1 "data\small\runs1.bmp"
(1) → 2, 3, 4L–999
1 → 8, 9L–999
strokes run: %1
page 2 "data\small\runs2.bmp"
1 → 5, 6, 7L–999
draw also on page 2: 1
draw box x3: 3
draw coil on page 2: 1
strokes run: %2
)";

std::string WithCounts(std::string text, int run1, int run2, const std::string& pages = {}) {
    text.replace(text.find("%1"), 2, std::to_string(run1));
    text.replace(text.find("%2"), 2, std::to_string(run2));
    return text + pages;
}

struct Tally {
    std::map<int, std::array<int, 7>> ByPage;
    std::array<int, 2> ByRun{};  // elements 1 to 4, 8, 9 are the first run
};

Tally Count(const SchematicDrawing& drawing) {
    Tally tally;
    for (const auto& list : drawing.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : list) {
            ++tally.ByPage[s.Page][s.Kind];
            ++tally.ByRun[s.OwnerId >= 5 && s.OwnerId <= 7 ? 1 : 0];
        }
    return tally;
}

TEST(SchematicRuns, RepeatedAndPageSymbolsAndBothCountsAreMet) {
    // Without counts: three boxes in a row for 3, a coil for 1 on page 2 only.
    SchematicData plain = ReadSchematic({{"runs.sch", WithCounts(TwoRuns, 0, 0)}});
    ASSERT_TRUE(plain.Problems.empty()) << Cp1251ToUtf8(plain.Problems.front().Message);
    plain.RunStrokeTargets.clear();
    SchematicDrawing drawn = LayOutSchematic(plain);
    auto kindsOf = [&drawn](int32_t owner, int page) {
        std::vector<int> kinds;
        for (const auto& list : drawn.Strokes.AfterStep)
            for (const SchematicStrokeSpec& s : list)
                if (s.OwnerId == owner && s.Page == page) kinds.push_back(s.Kind);
        return kinds;
    };
    std::vector<int> of3 = kindsOf(3, 1);
    EXPECT_EQ(std::count(of3.begin(), of3.end(), WireBox), 3);
    std::vector<int> of1 = kindsOf(1, 1), of1Page2 = kindsOf(1, 2);
    EXPECT_EQ(std::count(of1.begin(), of1.end(), WireBoxCrossed), 0);
    EXPECT_EQ(std::count(of1Page2.begin(), of1Page2.end(), WireBoxCrossed), 1);
    Tally before = Count(drawn);

    // Page 2 asks six more conductors and only the first run may take them:
    // its bus 1 is the one element of that run on page 2.
    auto pageLine = [](int page, std::array<int, 7> kinds) {
        std::string line = "strokes page " + std::to_string(page) + ": ";
        for (int k = 0; k < 7; ++k) line += std::to_string(kinds[static_cast<std::size_t>(k)]) + (k < 6 ? ", " : "\n");
        return line;
    };
    std::array<int, 7> page1 = before.ByPage[1], page2 = before.ByPage[2];
    page1[WirePlain] += 8;
    page2[WirePlain] += 6;
    std::string text = WithCounts(TwoRuns, before.ByRun[0] + 14, before.ByRun[1],
                                  pageLine(1, page1) + pageLine(2, page2));
    SchematicData asked = ReadSchematic({{"runs.sch", text}});
    ASSERT_TRUE(asked.Problems.empty());
    SchematicDrawing met = LayOutSchematic(asked);
    EXPECT_TRUE(met.Strokes.Problems.empty()) << Cp1251ToUtf8(met.Strokes.Problems.front());
    Tally after = Count(met);
    EXPECT_EQ(after.ByPage[1], page1);
    EXPECT_EQ(after.ByPage[2], page2);
    EXPECT_EQ(after.ByRun[0], before.ByRun[0] + 14);
    EXPECT_EQ(after.ByRun[1], before.ByRun[1]);
    EXPECT_TRUE(schematic_checks::DrawingFaults(asked, met).empty());

    // A run asked for fewer strokes than it draws is reported.
    SchematicData fewer = ReadSchematic({{"runs.sch", WithCounts(TwoRuns, before.ByRun[0] - 1, before.ByRun[1] + 1,
                                                                 pageLine(1, before.ByPage[1]) +
                                                                     pageLine(2, before.ByPage[2]))}});
    std::vector<std::string> problems = LayOutSchematic(fewer).Strokes.Problems;
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().substr(0, std::string("Прогон 1"_cp).size()), "Прогон 1"_cp);
}

}  // namespace

namespace {

std::string CrossedWires(int run1, int run2, const std::string& pages = {}) {
    std::string text = ReadFixture("crossed_wires.sch");
    text.replace(text.find("%1"), 2, std::to_string(run1));
    text.replace(text.find("%2"), 2, std::to_string(run2));
    return text + pages;
}

std::vector<std::tuple<int, int, int, int, int>> Shapes(const SchematicDrawing& drawing, int32_t owner, int page) {
    std::vector<std::tuple<int, int, int, int, int>> shapes;
    for (const SchematicStrokeSpec& s : StrokesOf(drawing, owner))
        if (s.Page == page) shapes.emplace_back(s.Kind, s.X1, s.Y1, s.X2, s.Y2);
    std::sort(shapes.begin(), shapes.end());
    return shapes;
}

// Wires drawn on both pages of a twin pair, two of them crossed: the twin
// page takes the crossed paths, a coupler draws only its blades, and the
// counts of both pages and both runs are met together when the base page
// also has strokes of its own.
TEST(SchematicTwinPages, CrossedWiresAndTheCountsOfBothPages) {
    std::string plainText = CrossedWires(0, 0);
    SchematicData plain = ReadSchematic({{"crossed_wires.sch", plainText}});
    ASSERT_TRUE(plain.Problems.empty()) << Cp1251ToUtf8(plain.Problems.front().Message);
    plain.RunStrokeTargets.clear();
    SchematicDrawing drawn = LayOutSchematic(plain);
    ASSERT_TRUE(drawn.Strokes.Problems.empty()) << Cp1251ToUtf8(drawn.Strokes.Problems.front());
    EXPECT_TRUE(schematic_checks::DrawingFaults(plain, drawn).empty());
    EXPECT_EQ(Shapes(drawn, 313, 2), Shapes(drawn, 312, 1));
    EXPECT_EQ(Shapes(drawn, 312, 2), Shapes(drawn, 313, 1));
    EXPECT_EQ(Shapes(drawn, 63102, 2), Shapes(drawn, 63101, 1));
    std::vector<int> coupler;
    for (const auto& [kind, x1, y1, x2, y2] : Shapes(drawn, 1512, 1)) coupler.push_back(kind);
    EXPECT_EQ(coupler, (std::vector<int>{WireOpenContact, WireClosedContact}));

    // Two more strokes for each pair of twins, two for each crossed wire
    // (one on each page) and two of section 1's own.
    std::map<int, std::array<int, 7>> pages;
    std::array<int, 2> runs{};
    for (const auto& list : drawn.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : list) {
            ++pages[s.Page][s.Kind];
            bool second = s.OwnerId == 15012 || s.OwnerId == 2112 || s.OwnerId == 150102 || s.OwnerId == 63102 ||
                          s.OwnerId == 63202;
            ++runs[second ? 1 : 0];
        }
    pages[1][WirePlain] += 6;
    pages[2][WirePlain] += 4;
    std::string lines;
    for (int page : {1, 2}) {
        lines += "strokes page " + std::to_string(page) + ": ";
        for (int k = 0; k < 7; ++k) lines += std::to_string(pages[page][static_cast<std::size_t>(k)]) + (k < 6 ? ", " : "\n");
    }
    std::string askedText = CrossedWires(runs[0] + 8, runs[1] + 2, lines);
    SchematicData asked = ReadSchematic({{"crossed_wires.sch", askedText}});
    ASSERT_TRUE(asked.Problems.empty());
    SchematicDrawing met = LayOutSchematic(asked);
    EXPECT_TRUE(met.Strokes.Problems.empty()) << Cp1251ToUtf8(met.Strokes.Problems.front());
    EXPECT_TRUE(schematic_checks::DrawingFaults(asked, met).empty());
    EXPECT_EQ(Shapes(met, 313, 2), Shapes(met, 312, 1));
}

TEST(SchematicTwinPages, WiresCrossOnlyOnATwinPage) {
    SchematicData data = ReadSchematic({{"flat.sch", "page 1\n100 → 312, 313\ncrossed: 312–313\n"}});
    ASSERT_EQ(data.Problems.size(), 1u);
    EXPECT_NE(Cp1251ToUtf8(data.Problems[0].Message).find("flat.sch"), std::string::npos);
}

// Section 2 wired in another order than section 1 and with a coil of its own
// in place of section 1's: on a page paired by ids each element still lies
// on its twin (the section digit 2 read as 1, or the pair the data names),
// and section 1's elements without a twin are left off.
TEST(SchematicTwinPages, PairsFoundByIdsWhateverTheOrder) {
    const std::string text = R"(page 1 "data\twin\sch_ids.bmp"
100 → 11, 3111°[21:1], 41, 4101L–999
41 → 51{4101}~10, 14101L–999
41 → 61L–999
41 → 1512L–999
page 2 twin of 1 by ids
100 → 12, 42, 3112°[22:1]
42 → 62L–999
42 → 52{4102}~10, 4102L–999
42 → 14102L–999
twin pairs: 62=61, 14102=14101
draw machine: 14101, 14102
)";
    SchematicData data = ReadSchematic({{"ids.sch", text}});
    ASSERT_TRUE(data.Problems.empty()) << Cp1251ToUtf8(data.Problems.front().Message);
    EXPECT_TRUE(data.TwinByIds[2]);
    SchematicDrawing drawing = LayOutSchematic(data);
    ASSERT_TRUE(drawing.Strokes.Problems.empty()) << Cp1251ToUtf8(drawing.Strokes.Problems.front());
    const std::pair<int32_t, int32_t> twins[] = {{11, 12}, {3111, 3112}, {41, 42}, {4101, 4102},
                                                 {51, 52}, {14101, 14102}, {61, 62}};
    for (const auto& [first, second] : twins) {
        SCOPED_TRACE(std::to_string(first) + " and " + std::to_string(second));
        std::vector<std::tuple<int, int, int, int, int>> onOne, onTwo;
        for (const SchematicStrokeSpec& s : StrokesOf(drawing, first))
            if (s.Page == 1) onOne.emplace_back(s.Kind, s.X1, s.Y1, s.X2, s.Y2);
        for (const SchematicStrokeSpec& s : StrokesOf(drawing, second))
            if (s.Page == 2) onTwo.emplace_back(s.Kind, s.X1, s.Y1, s.X2, s.Y2);
        EXPECT_FALSE(onOne.empty());
        EXPECT_EQ(onTwo, onOne);
    }
    for (const SchematicStrokeSpec& s : StrokesOf(drawing, 1512)) EXPECT_EQ(s.Page, 1);

    // An element with no twin on the base page is reported.
    SchematicData lone = ReadSchematic({{"ids.sch", text + "42 → 72L–999\n"}});
    ASSERT_TRUE(lone.Problems.empty());
    std::vector<std::string> problems = LayOutSchematic(lone).Strokes.Problems;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(problems[0]), "Лист 2: у элемента 72 нет пары на листе 1");
}

}  // namespace
