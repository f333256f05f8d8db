/*
 * Reads schematic text, registers it into the circuit tables, then checks each table: element
 * records with their feeding, load, closed flag, coils, click level, control and chart, plus the
 * links, time relays, propagation ranges, wires and labels. Each test resets all state and puts
 * the shell's supply and return records in slots 1 and 2, so a file's own elements start at slot
 * 3. Numbers drawn at load come from a scripted list of Random results. Values such as the
 * equipment variant or LocNum choose which when/else stretches register. A malformed line is
 * refused with a message, kept in CP1251, that names its file and line.
 */
#include "circuits/schematic_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "circuits/circuit_model.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "program/reset.h"
#include "state/resources.h"
#include "state/variables.h"

namespace {

// Opens the fixture in binary mode, so its bytes, line ends included, reach the reader unchanged.
std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(CABSIM_SOURCE_DIR) + "/tests/fixtures/schematic/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class SchematicFormat : public ::testing::Test {
protected:
    // The supply and return records go in after the reset and take slots 1 and 2; every slot this
    // file checks counts from them.
    void SetUp() override {
        ResetAllState();
        AddSupplyAndReturnElements();
    }
    // Empties the scripted draws, so any that a test left unused don't feed Random in the next
    // test.
    void TearDown() override { ScriptRandomDraws({}); }

    // Reads and registers one file of this text.
    SchematicData Register(const std::string& text, const std::string& name = "test.sch") {
        // The text is stored in the fixture first, and it is texts_.back() that is read, so the
        // string handed to ReadSchematic lives until the test ends, not just until this call
        // returns.
        texts_.push_back(text);
        SchematicData data = ReadSchematic({{name, texts_.back()}});
        RegisterSchematic(data, nullptr);
        return data;
    }

    std::vector<std::string> texts_;
};

TEST_F(SchematicFormat, EveryMarkRegistersItsRecords) {
    ScriptRandomDraws({0});  // the delay of 32 takes its rare value
    SchematicData data = Register(ReadFixture("every_mark.sch"), "every_mark.sch");
    // Problems holds what the reader refused; front() is only evaluated when the assertion fails,
    // that is, when the list is not empty.
    ASSERT_TRUE(data.Problems.empty()) << data.Problems.front().Message;

    struct Row {
        int32_t Id, Feeding;
        uint8_t Load, Closed;
        int32_t Make, Break;
        uint8_t Click;
        int32_t Control;
    };
    // One row per registered record, in slot order. A comma list chains its elements, each fed by
    // the one before (11 by 10, 12 by 11). The negative feeding of 30 stores the element it
    // senses, 11, with a minus sign. The two rows of 40 are two records under one id; the second
    // is open.
    const Row rows[] = {
        {10, 100, 0, 0, 0, 0, 0, 7}, {11, 10, 1, 1, 0, 0, 0, 0},   {12, 11, 0, 1, 11, 0, 5, 0},
        {20, 20, 0, 1, 0, 0, 0, 0},  {21, 20, 0, 1, 0, 11, 0, 0},  {22, 21, 0, 1, 0, 0, 0, 8},
        {30, -11, 10, 1, 0, 0, 0, 0}, {31, 30, 0, 1, 0, 0, 0, 0},  {32, 31, 0, 1, 0, 0, 0, 0},
        {33, 32, 20, 1, 0, 0, 0, 0}, {40, 40, 0, 1, 0, 0, 0, 0},   {40, 40, 0, 0, 0, 0, 0, 0},
    };
    // Two shell records plus the twelve rows: 14 slots.
    ASSERT_EQ(SchematicElementCount, 2 + static_cast<int32_t>(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Row i sits at slot 3 + i, after the shell's two records.
        const CircuitElement& e = CircuitElements[3 + i];
        const Row& want = rows[i];
        SCOPED_TRACE(want.Id);
        EXPECT_EQ(e.Id, want.Id);
        EXPECT_EQ(e.FeedingId, want.Feeding);
        EXPECT_EQ(e.Load, want.Load);
        EXPECT_EQ(e.Closed, want.Closed);
        EXPECT_EQ(e.MakeCoilId, want.Make);
        EXPECT_EQ(e.BreakCoilId, want.Break);
        EXPECT_EQ(e.ClickLevel, want.Click);
        EXPECT_EQ(e.ControlId, want.Control);
    }
    // Charts: positions -2, 0, 1, 2 and 13 of element 10, position 1 of 22.
    const CircuitElement& ten = CircuitElements[3];
    // Every position from first to last is checked, so a stray set byte fails as well as a missing
    // one.
    for (int p = ChartFirstPosition; p <= ChartLastPosition; ++p)
        EXPECT_EQ(ten.ChartAt(p), (p == -2 || (p >= 0 && p <= 2) || p == 13) ? 1 : 0) << p;
    // Slot 8 is row 5, element 22.
    EXPECT_EQ(CircuitElements[8].ChartAt(1), 1);
    // The second 40 wins the lookup by id.
    EXPECT_EQ(CircuitElementIndex.Slot(40), 14);

    // Links are kept in file order from slot 1; 999 is the shell's return element.
    const CircuitLink links[] = {{12, 999, 1}, {21, 12, 1}, {33, 32, 0}, {21, 40, 0}, {12, 31, 1}, {33, 10, 0}};
    ASSERT_EQ(CircuitLinkCount, static_cast<int32_t>(std::size(links)));
    for (std::size_t i = 0; i < std::size(links); ++i) {
        EXPECT_EQ(CircuitLinks[i + 1].FromId, links[i].FromId) << i;
        EXPECT_EQ(CircuitLinks[i + 1].ToId, links[i].ToId) << i;
        EXPECT_EQ(CircuitLinks[i + 1].Directional, links[i].Directional) << i;
    }

    // Delay 5 is the rare value that the scripted draw of 0 picks; element 22 holds the relay.
    EXPECT_EQ(TimeRelayOf(32).Delay, 5);
    EXPECT_EQ(TimeRelayOf(32).HoldingId, 22);
    // A relay written without a holding element keeps 0.
    EXPECT_EQ(TimeRelayOf(33).Delay, 7);
    EXPECT_EQ(TimeRelayOf(33).HoldingId, 0);

    // Range 1 from the count before the first element to the last element;
    // range 2 is empty, as marked.
    EXPECT_EQ(PropagationRangeCount, 2);
    // Range 1 starts at 2, the count of slots filled before the file's first element, and ends at
    // 14, the last slot.
    EXPECT_EQ(FedElementRange[1].First, 2);
    EXPECT_EQ(FedElementRange[1].Last, 14);
    EXPECT_EQ(FedElementRange[2].First, 14);
    EXPECT_EQ(FedElementRange[2].Last, 14);

    // The file draws one wire, owned by element 100, on page 1.
    ASSERT_EQ(SchematicWireCount, 1);
    EXPECT_EQ(SchematicWires[1].OwnerId, 100);
    EXPECT_EQ(SchematicWires[1].Page, 1);
    EXPECT_EQ(SchematicWires[1].Kind, 2);
    EXPECT_EQ(SchematicWires[1].X2, 30);
}

TEST_F(SchematicFormat, DrawnNumbersDrawOnlyTheChoicesTheyReach) {
    struct Case {
        const char* Name;
        const char* Line;
        std::vector<int32_t> Draws;
        int32_t Delay, Holding;
        int32_t NextDraw;  // what the next Random(1000) gives: shows how many draws were used
    } cases[] = {
        {"the common delay", "1 → 2T(50 or 5 if Random(20)=0)", {7, 99}, 50, 0, 99},
        {"the rare delay", "1 → 2T(50 or 5 if Random(20)=0)", {0, 99}, 5, 0, 99},
        {"the outer choice misses: the inner one draws nothing", "1 → 2T(9, 822 or (660 or 664 if Random(3)=1) if Random(15)=3)",
         {4, 77}, 9, 822, 77},
        {"outer hit, inner miss", "1 → 2T(9, 822 or (660 or 664 if Random(3)=1) if Random(15)=3)", {3, 2, 77}, 9, 660, 77},
        {"outer hit, inner hit", "1 → 2T(9, 822 or (660 or 664 if Random(3)=1) if Random(15)=3)", {3, 1, 77}, 9, 664, 77},
        {"choices are tried left to right", "1 → 2T(1 or 2 if Random(5)=1 or 3 if Random(5)=2)", {0, 2, 77}, 3, 0,
         77},
        {"the first hit wins and the rest draw nothing", "1 → 2T(1 or 2 if Random(5)=1 or 3 if Random(5)=2)",
         {1, 77}, 2, 0, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // No shell records are added for these cases; only the relay of element 2 is looked at.
        ResetAllState();
        ScriptRandomDraws(c.Draws);
        SchematicData data = Register(c.Line);
        ASSERT_TRUE(data.Problems.empty());
        EXPECT_EQ(TimeRelayOf(2).Delay, c.Delay);
        EXPECT_EQ(TimeRelayOf(2).HoldingId, c.Holding);
        // Random(1000) returns the next scripted value, so matching the marker proves how many
        // draws the line used. For outer hit, inner miss: 3 makes Random(15)=3 a hit, and 2 makes
        // Random(3)=1 a miss, so holding is 660 and the next draw is 77.
        EXPECT_EQ(Random(1000), c.NextDraw);
    }
}

TEST_F(SchematicFormat, MalformedLinesAreRefusedWithTheirFileAndLine) {
    struct Case {
        const char* Name;
        const char* Line;  // line 2 of the file; line 1 registers element 5
        const char* Message;  // after "Ошибка в файле bad.sch, строка 2: "
    } cases[] = {
        {"chart position above 13", "5 → 6°[31:0,14]", "положение 14 вне -2..13 перед «]»"},
        {"chart position below -2", "5 → 6[31:-3..0]", "положение -3 вне -2..13 перед «..0]»"},
        {"chart range written backwards", "5 → 6[31:4..2]", "диапазон положений задом наперёд перед «]»"},
        {"unclosed coil", "5 → 6{3", "ожидалось «}» в конце строки"},
        {"missing element", "5 → 6, , 7", "ожидался номер элемента перед «, 7»"},
        {"unknown mark", "5 → 6X", "лишнее перед «X»"},
        {"element id 0", "5 → 0", "номер элемента 0 вне 1..9900000 в конце строки"},
        {"element id out of range", "5 → 9900001", "номер элемента 9900001 вне 1..9900000 в конце строки"},
        {"load of 300", "5 → 6L300", "значение 300 вне 0..255 в конце строки"},
        {"delay above 127", "5 → 6T(200)", "задержка 200 вне 0..127 в конце строки"},
        {"drawn delay above 127", "5 → 6T(5 or 500 if Random(2)=0)", "задержка 500 вне 0..127 в конце строки"},
        {"a link without its far end", "6 –", "ожидался номер элемента связи в конце строки"},
        {"two numbers", "6 7", "ожидалась связь «–» или «=» перед «7»"},
        {"root without its parenthesis", "(6", "ожидалось «)» в конце строки"},
        {"unknown drawing symbol", "draw blob: 5", "неизвестный символ «blob» перед «: 5»"},
        {"a symbol ten times", "draw box x10: 5", "символ повторяется 1..9 раз перед «: 5»"},
        {"a symbol on page 16", "draw box on page 16: 5", "номер листа вне 1..15 перед «: 5»"},
        {"a negative run count", "strokes run: -3", "отрицательное число штрихов в конце строки"},
        {"range beyond ten", "range 11 first", "номер диапазона вне 1..10 перед «first»"},
        {"range without its end", "range 1", "ожидалось «first» или «last» в конце строки"},
        {"stroke of kind 9", "stroke 5 kind 9: (1,1)–(2,2)", "вид штриха вне 0..6 перед «: (1,1)–(2,2)»"},
        {"label without quotes", "label Лампа", "ожидалось «\"» перед «Лампа»"},
        {"the same id again", "5 → 6, 5", "элемент 5 уже есть"},
        {"garbage", "это не схема", "непонятная строка перед «это не схема»"},
        {"a link to an element nothing registers", "5–77", "связь с неизвестным элементом 77"},
        {"an end without its when", "end", "end без when в конце строки"},
        {"a when without its value", "when Variant", "ожидалось сравнение «=», «!=», «<», «<=», «>» или «>=» в конце строки"},
        {"a when that never ends", "when Variant = 1", "when без end"},
        {"a when with an unknown comparison", "when LocNum => 396", "ожидалось число перед «> 396»"},
        {"a when without a number", "when LocNum >= many", "ожидалось число перед «many»"},
        {"an else without its when", "else", "else без when в конце строки"},
        {"a time relay without its delay", "5 → 6T(,3)", "ожидалось число перед «,3)»"},
        {"a time relay left open", "5 → 6T(5,3", "ожидалось «)» в конце строки"},
        {"a holding element out of range", "5 → 6T(5,9900001)", "удерживающий элемент 9900001 вне 0..9900000 в конце строки"},
        {"a coil id out of range", "5 → 6{9900001}", "номер катушки 9900001 вне 1..9900000 перед «}»"},
        {"a range mark of the wrong end", "range 1 middle", "ожидалось «first» или «last» перед «middle»"},
        {"the shell's supply again, unmarked", "(100)", "элемент 100 уже есть"},
        {"the shell's return again, unmarked", "5 → 999", "элемент 999 уже есть"},
        {"a chart for an element not yet registered", "chart 6 [3311:1,2]", "элемент 6 ещё не зарегистрирован в конце строки"},
        {"a chart without its control", "chart 5 [1,2]", "ожидалось «:» перед «,2]»"},
        {"a twin page of itself", "page 3 twin of 3", "лист-близнец вне 1..15 в конце строки"},
        {"a sheet size without its height", "page 3 \"x.bmp\" size 1190", "ожидалось «W x H» в конце строки"},
        {"no twin for an element not yet registered", "no twin: 77", "элемент 77 ещё не зарегистрирован в конце строки"},
        {"wires crossed off a twin page", "crossed: 5–6", "перекрещиваются только на листе-близнеце в конце строки"},
        {"wires crossed without a dash", "crossed: 5, 6", "ожидалось «a–b» перед «, 6»"},
        {"a twin pair with an element not yet registered", "twin pairs: 5=77", "элемент 77 ещё не зарегистрирован в конце строки"},
        {"a twin page paired by something else", "page 4 twin of 3 by name", "ожидалось «by ids» перед «name»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        AddSupplyAndReturnElements();
        Register(std::string("100 → 5\n") + c.Line + "\n", "bad.sch");
        // The refusal is reported as a single missing-file entry.
        ASSERT_EQ(MissingFileCount, 1);
        // The stored message is CP1251 and is converted to UTF-8 before it is compared with the
        // literals.
        EXPECT_EQ(Cp1251ToUtf8(MissingFiles[1]), std::string("Ошибка в файле bad.sch, строка 2: ") + c.Message);
        EXPECT_EQ(SchematicElementCount, 3);
        EXPECT_EQ(CircuitLinkCount, 0);
    }
}

// The constructs the later builders need, each in a small file of its own
// after the shell's 100 and 999, with what it must register.
TEST_F(SchematicFormat, ConstructsOfTheLaterBuildersRegisterAsWritten) {
    // Values sets the names that when tests; Draws are scripted Random results; Check reads the
    // tables after registration.
    struct Case {
        const char* Name;
        const char* Text;
        SchematicValues Values;
        std::vector<int32_t> Draws;  // scripted Random results
        std::function<void()> Check;
    } cases[] = {
        {"a time relay with its delay and holding element",
         "100 → 40, 41L–999\n(3710T(50, 822))\n",
         {},
         {},
         [] {
             // Delay and holding element are the two numbers inside T(...).
             EXPECT_EQ(TimeRelayOf(3710).Delay, 50);
             EXPECT_EQ(TimeRelayOf(3710).HoldingId, 822);
         }},
        {"a delay drawn at load, reseeded first (one run in twenty)",
         "randomize\n(3710T(50 or 5 if Random(20)=0, 822 or (660 or 664 if Random(3)=1) if Random(15)=3))\n",
         {},
         {0, 3, 1},
         [] {
             // Draws 0, 3, 1: Random(20)=0 picks delay 5, Random(15)=3 enters the inner choice,
             // and Random(3)=1 picks 664. The randomize line takes none of the three.
             EXPECT_EQ(TimeRelayOf(3710).Delay, 5);
             EXPECT_EQ(TimeRelayOf(3710).HoldingId, 664);
         }},
        {"one range stored twice at the same points, three ranges in all",
         "range 3 first\n100 → 5, 6\nrange 3 last\nrange 1 first\nrange 2 first\n6 → 7, 8\nrange 1 last\n"
         "range 2 last\n",
         {},
         {},
         [] {
             // The count is the highest range number, 3. Range 3 spans slots 2 to 4, around 5 and
             // 6. Ranges 1 and 2 both open after 6 and close after 8, so both hold 4 to 6.
             EXPECT_EQ(PropagationRangeCount, 3);
             EXPECT_EQ(FedElementRange[3].First, 2);
             EXPECT_EQ(FedElementRange[3].Last, 4);
             EXPECT_EQ(FedElementRange[1].First, 4);
             EXPECT_EQ(FedElementRange[1].Last, 6);
             EXPECT_EQ(FedElementRange[2].First, 4);
             EXPECT_EQ(FedElementRange[2].Last, 6);
         }},
        {"an equipment block of variant 1 only, variant 1",
         "100 → 15021\nwhen LocoEquipmentVariant = 1\n15021 → 8240L, 819112\n8240–999\nend\n15021 → 21181\n",
         {{"LocoEquipmentVariant", 1}},
         {},
         [] {
             // Variant 1 keeps the block: 15021, 8240 and 819112 fill slots 3 to 5, 21181 comes at
             // 6, and the block's link 8240–999 registers.
             EXPECT_EQ(SchematicElementCount, 6);
             EXPECT_EQ(CircuitElementIndex.Slot(21181), 6);
             EXPECT_EQ(CircuitLinkCount, 1);
         }},
        {"the same block, variant 0: the later records move down",
         "100 → 15021\nwhen LocoEquipmentVariant = 1\n15021 → 8240L, 819112\n8240–999\nend\n15021 → 21181\n",
         {{"LocoEquipmentVariant", 0}},
         {},
         [] {
             // Variant 0 skips the whole block, elements and link alike, so 21181 takes slot 4.
             EXPECT_EQ(SchematicElementCount, 4);
             EXPECT_EQ(CircuitElementIndex.Slot(21181), 4);
             EXPECT_FALSE(CircuitElementIndex.Contains(8240));
             EXPECT_EQ(CircuitLinkCount, 0);
         }},
        {"a link kept without the element its variant leaves out: it joins nothing",
         "100 → 15021\nwhen LocoEquipmentVariant = 1\n15021 → 81901L10, 8963\nend\n81901?=999\n",
         {{"LocoEquipmentVariant", 0}},
         {},
         [] {
             // Unlike the plain 5–77 that the malformed cases refuse, this link, written with ?=,
             // is kept while 81901 is missing.
             EXPECT_FALSE(CircuitElementIndex.Contains(81901));
             ASSERT_EQ(CircuitLinkCount, 1);
             EXPECT_EQ(std::make_tuple(CircuitLinks[1].FromId, CircuitLinks[1].ToId), std::make_tuple(81901, 999));
         }},
        {"a line that reads differently from LocNum 396 on, below",
         "100 → 552\nwhen LocNum >= 396\n552 → 26612, 26734, 384256\nelse\n552 → 25312, 384256\nend\n",
         {{"LocNum", 395}},
         {},
         [] {
             // LocNum 395 fails >= 396, so the else stretch registers: 552, then 25312 at slot 4,
             // which feeds 384256.
             EXPECT_EQ(CircuitElementIndex.Slot(25312), 4);
             EXPECT_EQ(CircuitElementById(384256).FeedingId, 25312);
             EXPECT_FALSE(CircuitElementIndex.Contains(26612));
         }},
        {"the same line from LocNum 396 on",
         "100 → 552\nwhen LocNum >= 396\n552 → 26612, 26734, 384256\nelse\n552 → 25312, 384256\nend\n",
         {{"LocNum", 396}},
         {},
         [] {
             // At 396 the when stretch registers instead: 26612 at 4 and 26734 at 5, which feeds
             // 384256.
             EXPECT_EQ(CircuitElementIndex.Slot(26734), 5);
             EXPECT_EQ(CircuitElementById(384256).FeedingId, 26734);
             EXPECT_FALSE(CircuitElementIndex.Contains(25312));
         }},
        {"chart bytes written by id into an element registered earlier",
         "100 → 823, 331112°[3311:1,2], 513\n823 → 5151\nchart 331112 [3311:3]\n",
         {},
         {},
         [] {
             // The chart line adds position 3 to positions 1 and 2, written at registration under
             // the same control 3311.
             const CircuitElement& e = CircuitElementById(331112);
             EXPECT_EQ(e.ControlId, 3311);
             for (int p = ChartFirstPosition; p <= ChartLastPosition; ++p)
                 EXPECT_EQ(e.ChartAt(p), p >= 1 && p <= 3 ? 1 : 0) << p;
         }},
        {"a contact whose control is written after registration: registered closed",
         "100 → 556, 41412[414:2 later], 4110\n",
         {},
         {},
         [] {
             // With its control marked later, the contact still gets its chart byte at position 2
             // and starts closed.
             const CircuitElement& e = CircuitElementById(41412);
             EXPECT_EQ(e.Closed, 1);
             EXPECT_EQ(e.ControlId, 414);
             EXPECT_EQ(e.ChartAt(2), 1);
         }},
        {"a link to an element registered later",
         "100 → 5–7\n5 → 7\n",
         {},
         {},
         [] {
             ASSERT_EQ(CircuitLinkCount, 1);
             EXPECT_EQ(CircuitLinks[1].ToId, 7);
         }},
        {"strokes with given coordinates, owned by an element of another page",
         "page 2\n100 → 4051\npage 1\nstroke 4051 kind 1: (1241,1247)–(1258,1247)\n",
         {},
         {},
         [] {
             // The stroke belongs to 4051, registered on page 2, but takes page 1, where the
             // stroke line stands, with its coordinates as written.
             ASSERT_EQ(SchematicWireCount, 1);
             const SchematicWire& w = SchematicWires[1];
             EXPECT_EQ(std::make_tuple(w.OwnerId, w.Page, w.Kind, w.X1, w.Y1, w.X2, w.Y2),
                       std::make_tuple(4051, 1, 1, 1241, 1247, 1258, 1247));
         }},
        {"the supply registered again on purpose: its id finds the new record",
         "(100!)\n100 → 11\n",
         {},
         {},
         [] {
             // The ! lets 100 register again at slot 3; the index finds the new record, and 11 is
             // fed by it.
             EXPECT_EQ(CircuitElementIndex.Slot(100), 3);
             EXPECT_EQ(CircuitElements[1].Id, 100) << "the shell's record stays in the array";
             EXPECT_EQ(CircuitElementById(11).FeedingId, 100);
             EXPECT_EQ(SchematicElementCount, 4);
         }},
    };
    // Reads and registers by hand, rather than through Register, so that the case's values can be
    // passed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        AddSupplyAndReturnElements();
        ScriptRandomDraws(c.Draws);
        texts_.push_back(c.Text);
        SchematicData data = ReadSchematic({{"later.sch", texts_.back()}});
        // Reader problems are checked on the data; refusals made while registering show up in the
        // missing-file list checked below.
        ASSERT_TRUE(data.Problems.empty()) << Cp1251ToUtf8(data.Problems.front().Message);
        RegisterSchematic(data, nullptr, c.Values);
        EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount ? Cp1251ToUtf8(MissingFiles[1]) : "");
        c.Check();
    }
}

TEST_F(SchematicFormat, StretchesUnderAConditionRegisterOnlyWhileItHolds) {
    // The outer stretch, under Variant = 1, holds 6, its link to 999, its label, and an inner
    // stretch under Extra = 2 with 7. Elements 5 and 8 lie outside both.
    const std::string text =
        "100 → 5\n"
        "when Variant = 1\n"
        "5 → 6–999\n"
        "label \"Шесть\": 6\n"
        "when Extra = 2\n"
        "6 → 7\n"
        "end\n"
        "end\n"
        "5 → 8\n";
    // A name given no value leaves its when false, and the inner stretch registers only together
    // with the outer one.
    struct Case {
        const char* Name;
        SchematicValues Values;
        std::vector<int32_t> Ids;
        int32_t Links;
    } cases[] = {
        {"without values", {}, {5, 8}, 0},
        {"the outer stretch", {{"Variant", 1}}, {5, 6, 8}, 1},
        {"both stretches", {{"Variant", 1}, {"Extra", 2}}, {5, 6, 7, 8}, 1},
        {"the inner stretch needs the outer one", {{"Extra", 2}}, {5, 8}, 0},
        {"another value", {{"Variant", 2}, {"Extra", 2}}, {5, 8}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        AddSupplyAndReturnElements();
        texts_.push_back("page 1\n" + text);
        SchematicData data = ReadSchematic({{"when.sch", texts_.back()}});
        ASSERT_TRUE(data.Problems.empty()) << data.Problems.front().Message;
        SchematicDrawingStrokes drawing;
        // One label rectangle per label read, so the drawing matches what the data holds.
        drawing.Labels.resize(data.Labels.size(), {1, 1, 5, 5});
        RegisterSchematic(data, &drawing, c.Values);
        std::vector<int32_t> ids;
        // The file's elements in slot order, from slot 3 to the last.
        for (int32_t slot = 3; slot <= SchematicElementCount; ++slot) ids.push_back(CircuitElements[slot].Id);
        EXPECT_EQ(ids, c.Ids);
        EXPECT_EQ(CircuitLinkCount, c.Links);
        EXPECT_EQ(SchematicLabelCount, c.Links) << "the label stands in the outer stretch";
        EXPECT_EQ(MissingFileCount, 0);
    }
}

}  // namespace
