// A vehicle's schematic written as text, and the one reader that registers it.
//
// Every vehicle with circuits keeps its schematic as plain files (one per
// page or per block, ".sch", UTF-8) beside its unit; the build embeds them
// into the program (circuits/schematic_texts.h), so a run cannot lose them.
// The reader turns them into registrations in file order: elements with
// their charts, delay relays and strokes, links, explicit strokes, range
// marks and random draws; the hover labels last, page 1 first.
//
// The notation is the element-list notation of the wiring diagrams:
//
//   # a comment runs to the end of the line
//   F → a, b, c        a is fed by F, b by a, c by b ("->" also works)
//   (a) → b, c         a feeds itself (a root); b is fed by a
//   (a)                a root that feeds nothing
//   -F → a             a senses F: closed, supplied and carrying current
//                      exactly while F is supplied with return mark 2
// Marks written right after an id:
//   °                  registered open (without it: closed)
//   [C:p,q]            a contact of cab control C, closed in positions p and
//                      q; ranges as p..q (or p…q); positions -2 to 13
//   [C:p,q later]      the same, with the control id written into the record
//                      after registration instead of passed to it
//   {k}  {,k}  {k1,k2} make coil k, break coil k, both
//   L  L10  L20        a load of 1, 10, 20 amperes
//   ~n                 relay click at level n (gain n / 10)
//   T(d)  T(d,h)       the delay relay of this id as a coil: delay d steps of
//                      0.1 s, holding element h. A number may be drawn:
//                      "50 or 5 if Random(20)=0" draws Random(20) and takes 5
//                      when it gives 0; choices are tried left to right,
//                      the first that hits wins and the rest draw nothing;
//                      a choice may nest others in parentheses
//   –b  =b             a link from this element to b: "–" (or "--") plain,
//                      "=" directional; registered right after the element
//   !                  registered again on purpose (no duplicate message); the
//                      id then finds the newer record, the older one stays.
//                      The shell's 100 and 999 count as registered already
// Other lines:
//   a–b, c=d           links registered at this place; "a?=b" is registered
//                      even while a is left out under a "when" (it then
//                      joins nothing)
//   page N             the page following elements and labels are drawn on
//                      (0: not drawn); page N "picture" also names the
//                      picture the page is painted into; "size W x H" after
//                      it makes the picture at least that big (the range of
//                      coordinates the wiring diagram gives); "compact"
//                      after it starts branch rows right at their drop,
//                      without the short lead-in conductor; "tight" after
//                      that puts a row's symbols end to end, without the
//                      conductor between two of them
//   page N twin of B   a section-2 page drawn over page B's picture: its
//                      elements, in registration order, are the twins of
//                      the elements drawn only on B, in the same order, and
//                      each lies exactly where its twin does; an element
//                      drawn on both pages (a train wire) is laid out once
//   page N twin of B by ids
//                      the same, each element paired with the element of B
//                      whose id is its own with one section digit 2 read as
//                      1 (the rightmost that names an element drawn only on
//                      B), whatever the order and wiring of the two sections
//   no twin: ids       elements of a base page that have no twin (left out
//                      of the pairing)
//   crossed: a–b       on the twin page being read, two elements drawn on
//                      both pages change places: a takes b's strokes and b
//                      a's (wires that cross over between the sections)
//   twin pairs: a=b    on a page paired by ids: a lies where b does
//   draw SYMBOL: ids   how elements are drawn: wire, contact (closed blade),
//                      switch (closed and open blade), coupler (a switch
//                      whose blades reach the link ending its row, with no
//                      conductor after them), bridge (two closed strokes),
//                      coil, lamp, machine, box, none (not drawn);
//                      without a line a contact with a chart or coil is a
//                      contact, a load a coil, anything else a wire
//   draw SYMBOL xN: ids                the symbol N times in a row (a bus
//                                     with four fuses, a valve with two coils)
//   draw SYMBOL on page N: ids         the symbol on that page only
//   draw also on page N: ids          drawn on that page as well
//   draw as ID: ids                   laid out nowhere, but given the strokes
//                                     of element ID (one terminal of a later
//                                     build standing where an earlier build
//                                     has another, in the other half of a
//                                     "when")
//   label "Text": a, b+c              one hover label over a, one over b and
//                                     c together, on the current page
//   label "Text"                      a label over a pictured device that
//                                     has no element
//   stroke OWNER kind K: (x1,y1)–(x2,y2), ...    strokes with given
//                      coordinates on the current page, registered here
//   strokes page P: n0, n1, n2, n3, n4, n5, n6   how many strokes of each
//                      kind the layout draws on page P
//   strokes run: N     how many strokes the elements first registered since
//                      the last such line (or the start) draw on all pages,
//                      with the strokes given in between
//   randomize          reseeds the random generator here
//   range N first      propagation range N starts at the element count here
//   range N last       and ends at the element count here
//   chart ID [C:p,q]   writes cab control C and the chart positions p, q
//                      into the element ID registered earlier, found by its
//                      id at this point of the registration
//   when NAME = N      the lines up to the matching "else" or "end" are
//   else               registered only while the value NAME the builder
//   end                passes is N (0 when it passes none), the lines after
//                      "else" only while it is not; "!=", "<", "<=", ">"
//                      and ">=" compare the same way. They nest, and the
//                      layout draws them either way
//
// A malformed line is refused whole with a message naming the file and the
// line; so are a second element with an id already used (unless marked "!"),
// a link to an element that nothing registers, a chart position outside -2
// to 13, an element or coil id outside 1 to 9900000. An id may stand in
// both halves of a "when ... else", which never register together. Feeders are not checked: an element may name a feeder registered
// later, or one that nothing registers (it then never gets supply).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct SchematicSource {
    std::string Name;       // as shown in messages
    std::string_view Text;  // UTF-8
};

// A number given in the data, or drawn when it is registered.
struct DrawnNumber {
    struct Choice;
    int32_t Value = 0;
    std::vector<Choice> Choices;

    int32_t Draw() const;
};
struct DrawnNumber::Choice {
    int32_t Range = 0;  // draws Random(Range)
    int32_t Hit = 0;    // and takes Then when the draw gives this
    DrawnNumber Then;
};

enum class SchematicSymbol : uint8_t {
    Default,  // decided by the element: contact, coil or wire
    Wire,
    Contact,  // the closed blade (kind 1); painted over while open
    Switch,   // the closed blade and the open blade (kinds 1 and 0)
    Coupler,  // a switch whose blades end at the link that ends its row
    Bridge,   // two closed strokes: a bridging bar and its stem
    Coil,     // a box with a diagonal (kind 3)
    Lamp,     // a ring with a cross (kind 4)
    Machine,  // a ring (kind 6)
    Box,      // a box (kind 5)
};

constexpr int MaxSchematicPages = 15;

struct SchematicElementSpec {
    int32_t Id = 0;
    int32_t FeedingId = 0;
    uint8_t Load = 0;
    uint8_t Closed = 1;
    int32_t MakeCoilId = 0;
    int32_t BreakCoilId = 0;
    uint8_t ClickLevel = 0;
    int32_t ControlId = 0;
    bool ControlLater = false;
    std::vector<int> ChartPositions;
    bool HasTimeRelay = false;
    DrawnNumber Delay;
    DrawnNumber HoldingId;
    bool Again = false;
    // Drawing: the pages it is drawn on (bit p for page p) and its symbol,
    // drawn SymbolCount times in a row; a page may draw it otherwise.
    uint16_t Pages = 0;
    SchematicSymbol Symbol = SchematicSymbol::Default;
    uint8_t SymbolCount = 1;
    struct PageSymbol {
        int Page = 0;
        SchematicSymbol Symbol = SchematicSymbol::Default;
        uint8_t Count = 1;
    };
    std::vector<PageSymbol> PageSymbols;
    // Not laid out itself: it takes the strokes of this element.
    int32_t DrawnAs = 0;
    // The element written just before it on its line (0 when it starts the
    // line after its feeder): the layout draws a line as one row.
    int32_t Predecessor = 0;
    std::string File;
    int Line = 0;
};

struct SchematicLinkSpec {
    int32_t FromId = 0;
    int32_t ToId = 0;
    uint8_t Directional = 0;
    std::string File;
    int Line = 0;
    // Registered even while its first element is left out under a condition
    // (it then joins nothing): "a?=b".
    bool EvenWithoutFrom = false;
};

struct SchematicStrokeSpec {
    int32_t OwnerId = 0;
    int8_t Page = 0;
    uint8_t Kind = 0;
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// Chart positions and the cab control written into an earlier element by id.
struct SchematicChartSpec {
    int32_t Id = 0;
    int32_t ControlId = 0;
    std::vector<int> ChartPositions;
    std::string File;
    int Line = 0;
};

struct SchematicRandomize {};

struct SchematicRangeMark {
    int Index = 0;  // 1 to 10
    bool Last = false;
};

using SchematicStep = std::variant<SchematicElementSpec, SchematicLinkSpec, SchematicStrokeSpec, SchematicRandomize,
                                   SchematicRangeMark, SchematicChartSpec>;

struct SchematicLabelSpec {
    int Condition = 0;  // of SchematicData::Conditions, 0 for none
    int Page = 0;
    std::string Text;               // UTF-8, as written
    std::vector<int32_t> Elements;  // the elements it covers; none for a pictured device
    std::string File;
    int Line = 0;
};

struct SchematicProblem {
    std::string File;
    int Line = 0;
    std::string Message;  // code page 1251, the whole text for the missing-file list
};

constexpr int WireKindCount = 7;

// A stretch of the data registered only while a value compares as given.
struct SchematicCondition {
    enum Comparison : uint8_t { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    std::string Name;
    Comparison Compare = Equal;
    int32_t Value = 0;
    bool Otherwise = false;  // the "else" half: holds while the comparison fails
    int Pair = 0;            // of an "else": its "when"
    int Parent = 0;          // the condition it stands in, 0 for none

    bool HoldsFor(int32_t value) const;
};

// Values the data's conditions ask for, by name.
using SchematicValues = std::map<std::string, int32_t>;

struct SchematicData {
    std::vector<SchematicStep> Steps;  // in registration order
    std::vector<int> StepConditions;   // the condition of each step, 0 for none
    std::vector<SchematicCondition> Conditions{1};  // [0] stands for none
    std::vector<SchematicLabelSpec> Labels;
    // Strokes of each kind the layout is to draw on a page, when the data says.
    std::array<std::array<int32_t, WireKindCount>, MaxSchematicPages + 1> StrokeTargets{};
    std::array<bool, MaxSchematicPages + 1> HasStrokeTargets{};
    // Strokes of each run of registrations: the step that ends the run and
    // the count. A step belongs to the first run that ends after it.
    struct RunStrokeTarget {
        std::size_t EndStep = 0;
        int32_t Strokes = 0;
    };
    std::vector<RunStrokeTarget> RunStrokeTargets;
    // The picture each page is painted into, as the program names it.
    std::array<std::string, MaxSchematicPages + 1> PagePictures{};
    // The least size of each page's picture, 0 where the data gives none.
    std::array<std::array<int, 2>, MaxSchematicPages + 1> PageSizes{};
    // Pages whose branch rows start right at their drop, without the short
    // lead-in conductor.
    std::array<bool, MaxSchematicPages + 1> Compact{};
    // Pages whose symbols follow one another along a row without a conductor
    // between them (a panel of many small contacts and lamps).
    std::array<bool, MaxSchematicPages + 1> Tight{};
    // The page each twin page is drawn over, 0 for a page of its own.
    std::array<int, MaxSchematicPages + 1> TwinOf{};
    std::vector<int32_t> WithoutTwin;  // elements of base pages left out of the pairing
    // Elements drawn on a base page and its twin that change places on the
    // twin, by twin page.
    std::map<int, std::vector<std::pair<int32_t, int32_t>>> CrossedOnTwin;
    // Twin pages whose elements find their twins by id rather than by order,
    // and the pairs the data names (twin, base) ahead of that rule.
    std::array<bool, MaxSchematicPages + 1> TwinByIds{};
    std::vector<std::pair<int32_t, int32_t>> TwinPairs;
    std::map<int32_t, std::size_t> StepOfId;  // the latest registration of each id, as a step index
    std::vector<SchematicProblem> Problems;

    // The element with this id (its latest registration, as the id-to-slot
    // table finds it), nullptr for none.
    const SchematicElementSpec* Element(int32_t id) const;
};

// What the layout adds to the data: the strokes each element gets, in step
// order, and the rectangle of each label.
struct SchematicDrawingStrokes {
    std::vector<std::vector<SchematicStrokeSpec>> AfterStep;  // indexed like SchematicData::Steps
    struct LabelRect {
        int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };
    std::vector<LabelRect> Labels;  // indexed like SchematicData::Labels
    std::vector<std::string> Problems;  // code page 1251, for the missing-file list
};

// Reads the files in order. Problems found while reading are kept in the
// result; the refused lines leave nothing behind.
SchematicData ReadSchematic(const std::vector<SchematicSource>& sources);

// Registers what was read, in order, through the circuit model's add
// procedures, with the strokes and label rectangles of the drawing (none
// without one); stretches under a condition only while the values meet it.
// Links are checked against the elements registered before and in the data.
// Every problem goes to the missing-file list.
void RegisterSchematic(const SchematicData& data, const SchematicDrawingStrokes* drawing,
                       const SchematicValues& values = {});

// The message prefix of a problem: the file and the line.
std::string SchematicLineMessage(const std::string& file, int line);
