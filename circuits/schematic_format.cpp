/*
 * Reads schematic source text, line by line, into SchematicData, then registers that data into the
 * circuit model. Each line becomes steps (elements with their links, links, strokes, charts, range
 * marks, randomize), labels or page settings. Lines inside when, else and end carry a condition
 * index. A refused line adds one problem and leaves nothing behind. ReadSchematic runs every file
 * through one Reader, then Finish applies the draw lines and checks the labels. RegisterSchematic
 * then walks the steps whose conditions hold for the given values and adds elements, links,
 * strokes, time relays, charts, ranges and labels, reporting its problems through AddMissingFile.
 */
#include "circuits/schematic_format.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "circuits/circuit_model.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "state/resources.h"
#include "state/variables.h"

namespace {

// Element ids in the source must lie between 1 and this value; coil ids may also be its negative.
constexpr int32_t MaxElementId = 9900000;
// Largest delay a time relay may draw; every value a drawn delay can take is checked against it.
constexpr int32_t MaxDelay = 127;

// A line that cannot be read; the text says what is wrong (UTF-8).
struct Refusal {
    std::string What;
};

// Reads one line left to right.
class Cursor {
public:
    // The cursor only views the text, so the text must outlive it.
    explicit Cursor(std::string_view text) : text_(text) {}

    void SkipSpaces() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    // Trailing spaces and tabs count as the end of the line.
    bool AtEnd() {
        SkipSpaces();
        return pos_ >= text_.size();
    }
    // Takes the literal when it comes next (after spaces).
    bool Take(std::string_view literal) {
        SkipSpaces();
        if (text_.substr(pos_, literal.size()) != literal) return false;
        pos_ += literal.size();
        return true;
    }
    // Unlike Take, the word must not run on into a letter, digit or underscore, so
    // TakeWord("page") fails on "pages".
    bool TakeWord(std::string_view word) {
        SkipSpaces();
        if (text_.substr(pos_, word.size()) != word) return false;
        std::size_t end = pos_ + word.size();
        if (end < text_.size() && IsWordChar(text_[end])) return false;
        pos_ = end;
        return true;
    }
    void Expect(std::string_view literal) {
        // Fail throws, so a missing literal abandons the whole line.
        if (!Take(literal)) Fail("ожидалось «" + std::string(literal) + "»");
    }
    bool NextIsDigit() {
        SkipSpaces();
        return pos_ < text_.size() && IsDigit(text_[pos_]);
    }
    // True for a digit, or for a minus directly followed by a digit; "-x" and a lone minus at the
    // end give false.
    bool NextIsNumber() {
        SkipSpaces();
        if (pos_ >= text_.size()) return false;
        if (IsDigit(text_[pos_])) return true;
        std::size_t after = MinusLength();
        return after > 0 && pos_ + after < text_.size() && IsDigit(text_[pos_ + after]);
    }
    // The digits are added up in 64 bits and refused as soon as the size passes the int32 maximum;
    // the sign is applied afterwards.
    int32_t Number() {
        SkipSpaces();
        bool negative = false;
        if (std::size_t minus = MinusLength()) {
            negative = true;
            pos_ += minus;
        }
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) Fail("ожидалось число");
        int64_t value = 0;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            value = value * 10 + (text_[pos_] - '0');
            if (value > std::numeric_limits<int32_t>::max()) Fail("число слишком велико");
            ++pos_;
        }
        return static_cast<int32_t>(negative ? -value : value);
    }
    // Returns an empty string when the next character is not a letter, digit or underscore, and
    // the callers check for that.
    std::string Word() {
        SkipSpaces();
        std::size_t start = pos_;
        while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }
    // There are no escapes: the text runs to the next quote character, so it cannot contain a
    // quote.
    std::string Quoted() {
        Expect("\"");
        std::size_t end = text_.find('"', pos_);
        if (end == std::string_view::npos) Fail("нет закрывающей кавычки");
        std::string text(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return text;
    }
    // Steps back, but never before the start of the line.
    void Back(std::size_t characters) { pos_ -= std::min(pos_, characters); }
    [[noreturn]] void Fail(const std::string& what) {
        SkipSpaces();
        // At most 24 bytes of the rest are shown. The loop below shortens that so no multi-byte
        // UTF-8 character is cut; continuation bytes have the form 10xxxxxx.
        std::size_t length = std::min<std::size_t>(24, text_.size() - pos_);
        // Cut before a character, never inside one.
        while (pos_ + length < text_.size() && (static_cast<unsigned char>(text_[pos_ + length]) & 0xC0) == 0x80)
            --length;
        std::string rest(text_.substr(pos_, length));
        // Every refusal leaves the reader through this throw; ReadLine catches it and reports it
        // against the line.
        throw Refusal{rest.empty() ? what + " в конце строки" : what + " перед «" + rest + "»"};
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // ASCII only, so non-ASCII text such as a degree sign always ends a word.
    static bool IsWordChar(char c) {
        return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    // "-" or the minus sign U+2212.
    std::size_t MinusLength() const {
        // A lone "-" is a minus, but "--" is left alone because it is the ASCII spelling of the
        // plain link mark.
        if (pos_ < text_.size() && text_[pos_] == '-' && text_.substr(pos_, 2) != "--") return 1;
        if (text_.substr(pos_, 3) == "\xE2\x88\x92") return 3;
        return 0;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

constexpr std::string_view Arrow = "\xE2\x86\x92";       // →
constexpr std::string_view EnDash = "\xE2\x80\x93";      // –
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";    // …
constexpr std::string_view DegreeSign = "\xC2\xB0";      // °

// Both the Unicode arrow and the ASCII "->" are accepted.
bool TakeArrow(Cursor& cursor) { return cursor.Take(Arrow) || cursor.Take("->"); }
bool TakePlainLinkMark(Cursor& cursor) { return cursor.Take(EnDash) || cursor.Take("--"); }

// "50", "(50)", "50 or 5 if Random(20)=0", nested in parentheses.
DrawnNumber ReadDrawnNumber(Cursor& cursor);

// A parenthesised atom can hold a whole drawn number, with choices of its own.
DrawnNumber ReadDrawnAtom(Cursor& cursor) {
    if (cursor.Take("(")) {
        DrawnNumber inner = ReadDrawnNumber(cursor);
        cursor.Expect(")");
        return inner;
    }
    DrawnNumber number;
    number.Value = cursor.Number();
    return number;
}

// For "50 or 5 if Random(20)=0" this gives Value 50 and one choice: Then 5, Range 20, Hit 0.
DrawnNumber ReadDrawnNumber(Cursor& cursor) {
    DrawnNumber number = ReadDrawnAtom(cursor);
    while (cursor.TakeWord("or")) {
        DrawnNumber::Choice choice;
        choice.Then = ReadDrawnAtom(cursor);
        if (!cursor.TakeWord("if") || !cursor.TakeWord("Random")) cursor.Fail("ожидалось «if Random(n)=k»");
        cursor.Expect("(");
        choice.Range = cursor.Number();
        cursor.Expect(")");
        cursor.Expect("=");
        choice.Hit = cursor.Number();
        number.Choices.push_back(std::move(choice));
    }
    return number;
}

// Every value a drawn number can take.
void CollectValues(const DrawnNumber& number, std::vector<int32_t>& values) {
    // Depth first: the plain value, then every value of every choice, with nested choices
    // included, so a range check covers every possible draw.
    values.push_back(number.Value);
    for (const DrawnNumber::Choice& choice : number.Choices) CollectValues(choice.Then, values);
}

void CheckChartPosition(Cursor& cursor, int position) {
    if (position < ChartFirstPosition || position > ChartLastPosition)
        cursor.Fail("положение " + std::to_string(position) + " вне -2..13");
}

// "1..3,7" gives 1, 2, 3, 7. Each end is range checked, a reversed range is refused, and
// duplicates are kept.
std::vector<int> ReadPositions(Cursor& cursor) {
    std::vector<int> positions;
    do {
        int first = cursor.Number();
        CheckChartPosition(cursor, first);
        int last = first;
        if (cursor.Take("..") || cursor.Take(Ellipsis)) {
            last = cursor.Number();
            CheckChartPosition(cursor, last);
            if (last < first) cursor.Fail("диапазон положений задом наперёд");
        }
        for (int p = first; p <= last; ++p) positions.push_back(p);
    } while (cursor.Take(","));
    return positions;
}

// Takes a value that has already been read and checks that it lies in 0..255.
uint8_t ReadByte(Cursor& cursor, int32_t value) {
    if (value < 0 || value > 255) cursor.Fail("значение " + std::to_string(value) + " вне 0..255");
    return static_cast<uint8_t>(value);
}

int32_t ReadElementId(Cursor& cursor) {
    int32_t id = cursor.Number();
    if (id < 1 || id > MaxElementId) cursor.Fail("номер элемента " + std::to_string(id) + " вне 1..9900000");
    return id;
}

// A coil names an element; a sensing contact may name it negated. The
// delay relays are keyed by it, so it stays in the element range.
int32_t ReadCoilId(Cursor& cursor) {
    // Zero is refused, and negative ids down to the negative limit are let through.
    int32_t id = cursor.Number();
    if (id == 0 || id > MaxElementId || id < -MaxElementId)
        cursor.Fail("номер катушки " + std::to_string(id) + " вне 1..9900000");
    return id;
}

int32_t ReadLinkTarget(Cursor& cursor) {
    // A missing or negative target gets its own message here, before ReadElementId would complain
    // about the value.
    if (!cursor.NextIsDigit()) cursor.Fail("ожидался номер элемента связи");
    return ReadElementId(cursor);
}

// The state the reader carries from line to line within one file.
struct FileState {
    std::string Name;
    int Page = 0;
    std::vector<std::pair<int, int>> Open;  // conditions in force: index, line of their "when" or "else"
    // Gives the innermost open stretch; with none open it gives 0, which no condition walk
    // follows.
    int Condition() const { return Open.empty() ? 0 : Open.back().first; }
};

// One reader serves every file. stepOfId_ and conditionsOfId_ are kept across files, so duplicate
// and "not registered yet" checks cover all files read so far.
class Reader {
public:
    SchematicData Data;

    void ReadFile(const SchematicSource& source) {
        // Page and open conditions start fresh for each file.
        FileState file;
        file.Name = source.Name;
        std::string_view text = source.Text;
        int lineNumber = 0;
        std::size_t start = 0;
        // A text that ends in a newline yields one final empty line, which ReadLine ignores.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ReadLine(file, lineNumber, StripComment(line));
            if (end == text.size()) break;
            start = end + 1;
        }
        // Each stretch still open at the end of the file is reported at its own when or else line.
        for (const auto& [condition, line] : file.Open) Problem(file.Name, line, "when без end");
    }

    // Draw lines wait until every file has been read so that they can name elements from any file.
    // Labels are checked afterwards because draw lines change the pages an element is on.
    void Finish() {
        ApplyDrawLines();
        CheckLabels();
    }

private:
    struct DrawLine {
        std::string File;
        int Line = 0;
        std::optional<SchematicSymbol> Symbol;  // or, without one, the page added
        uint8_t Count = 1;
        int OnPage = 0;  // the symbol on this page only, 0 for every page
        int AlsoPage = 0;
        int32_t As = 0;  // "draw as": the element whose strokes they take
        std::vector<int32_t> Ids;
    };

    std::vector<DrawLine> drawLines_;
    // Collected while a line is read and moved into Data only when the line is not refused; the
    // catch in ReadLine clears them.
    std::vector<int32_t> pendingWithoutTwin_;  // of the line being read
    std::vector<std::pair<int32_t, int32_t>> pendingTwinPairs_;

    // twin pairs: a=b, ... (a drawn where b is), both registered before.
    void ReadTwinPairs(Cursor& cursor) {
        // Reached after "twin" was taken, so the line must read "twin pairs: a=b, ...".
        if (!cursor.TakeWord("pairs")) cursor.Fail("ожидалось «twin pairs: ...»");
        cursor.Expect(":");
        do {
            int32_t twin = ReadElementId(cursor);
            cursor.Expect("=");
            int32_t base = ReadElementId(cursor);
            // stepOfId_ is filled only by Accept, so both ids must come from earlier lines, not
            // from this one.
            for (int32_t id : {twin, base})
                if (!stepOfId_.count(id)) cursor.Fail("элемент " + std::to_string(id) + " ещё не зарегистрирован");
            pendingTwinPairs_.push_back({twin, base});
        } while (cursor.Take(","));
        EndOfLine(cursor);
    }
    // emplace keeps the first step of an id, whereas Data.StepOfId is overwritten on every
    // registration.
    std::unordered_map<int32_t, std::size_t> stepOfId_;  // the first registration of each id
    std::unordered_map<int32_t, std::vector<int>> conditionsOfId_;  // the stretches each id is registered in

    // The supply and the return, which the shell registers before any builder.
    static bool IsShellElement(int32_t id) { return id == SupplyElementId || id == ReturnElementId; }

    // A '#' between quotes is kept; each quote toggles the quoted state, so an unclosed quote
    // hides every later '#'.
    static std::string_view StripComment(std::string_view line) {
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) return line.substr(0, i);
        }
        return line;
    }

    void Problem(const std::string& file, int line, const std::string& utf8) {
        // The file and line prefix is built by SchematicLineMessage; the UTF-8 text is converted
        // to CP1251 before it is joined on.
        Data.Problems.push_back({file, line, SchematicLineMessage(file, line) + ": " + Utf8ToCp1251(utf8)});
    }

    void ReadLine(FileState& file, int lineNumber, std::string_view line) {
        Cursor cursor(line);
        if (cursor.AtEnd()) return;
        // Everything of a line lands together, or nothing when it is refused.
        std::vector<SchematicStep> steps;
        std::vector<SchematicLabelSpec> labels;
        try {
            // Keywords are tried in this order. A line that starts with none of them is a run when
            // it holds an arrow anywhere or starts with "(", and a link line otherwise.
            if (cursor.TakeWord("page")) {
                ReadPageLine(cursor, file);
            } else if (cursor.TakeWord("no")) {
                if (!cursor.TakeWord("twin")) cursor.Fail("ожидалось «no twin: ...»");
                cursor.Expect(":");
                pendingWithoutTwin_ = ReadIdList(cursor);
                for (int32_t id : pendingWithoutTwin_)
                    if (!stepOfId_.count(id)) cursor.Fail("элемент " + std::to_string(id) + " ещё не зарегистрирован");
            } else if (cursor.TakeWord("crossed")) {
                cursor.Expect(":");
                int32_t a = ReadElementId(cursor);
                if (!TakePlainLinkMark(cursor)) cursor.Fail("ожидалось «a–b»");
                int32_t b = ReadElementId(cursor);
                EndOfLine(cursor);
                // A crossed pair needs the current page to have been declared a twin by an earlier
                // page line.
                if (file.Page < 1 || Data.TwinOf[static_cast<std::size_t>(file.Page)] == 0)
                    cursor.Fail("перекрещиваются только на листе-близнеце");
                Data.CrossedOnTwin[file.Page].push_back({a, b});
            } else if (cursor.TakeWord("twin")) {
                ReadTwinPairs(cursor);
            } else if (cursor.TakeWord("chart")) {
                ReadChartLine(cursor, file, lineNumber, steps);
            } else if (cursor.TakeWord("draw")) {
                ReadDrawLine(cursor, file, lineNumber);
            } else if (cursor.TakeWord("label")) {
                ReadLabelLine(cursor, file, lineNumber, labels);
            } else if (cursor.TakeWord("strokes")) {
                ReadStrokeTargets(cursor);
            } else if (cursor.TakeWord("stroke")) {
                ReadStrokes(cursor, file, steps);
            } else if (cursor.TakeWord("when")) {
                SchematicCondition condition;
                condition.Name = cursor.Word();
                if (condition.Name.empty()) cursor.Fail("ожидалось имя значения");
                condition.Compare = ReadComparison(cursor);
                if (!cursor.NextIsNumber()) cursor.Fail("ожидалось число");
                condition.Value = cursor.Number();
                EndOfLine(cursor);
                // Stretches nest: the new condition's parent is whatever is open now, or 0 at the
                // top.
                condition.Parent = file.Condition();
                Data.Conditions.push_back(condition);
                file.Open.push_back({static_cast<int>(Data.Conditions.size()) - 1, lineNumber});
            } else if (cursor.TakeWord("else")) {
                EndOfLine(cursor);
                if (file.Open.empty()) cursor.Fail("else без when");
                // The else copies its when, so it tests the same name, comparison and value.
                // HoldsFor inverts the result because Otherwise is set.
                SchematicCondition otherwise = Data.Conditions[static_cast<std::size_t>(file.Open.back().first)];
                if (otherwise.Otherwise) cursor.Fail("второе else");
                otherwise.Otherwise = true;
                // Pair points at the when, which lets Exclusive treat the two stretches as never
                // both registering.
                otherwise.Pair = file.Open.back().first;
                Data.Conditions.push_back(otherwise);
                // The else takes the when's place on the stack, so a second else finds Otherwise
                // set, and end pops the else.
                file.Open.back() = {static_cast<int>(Data.Conditions.size()) - 1, lineNumber};
            } else if (cursor.TakeWord("end")) {
                EndOfLine(cursor);
                if (file.Open.empty()) cursor.Fail("end без when");
                file.Open.pop_back();
            } else if (cursor.TakeWord("randomize")) {
                EndOfLine(cursor);
                steps.emplace_back(SchematicRandomize{});
            } else if (cursor.TakeWord("range")) {
                SchematicRangeMark mark;
                mark.Index = cursor.Number();
                // The range number must lie between 1 and MaxPropagationRanges.
                if (mark.Index < 1 || mark.Index > MaxPropagationRanges) cursor.Fail("номер диапазона вне 1..10");
                if (cursor.TakeWord("last")) mark.Last = true;
                else if (!cursor.TakeWord("first")) cursor.Fail("ожидалось «first» или «last»");
                EndOfLine(cursor);
                steps.emplace_back(mark);
            } else if (line.find(Arrow) != std::string_view::npos || line.find("->") != std::string_view::npos ||
                       cursor.Take("(") ) {
                // A fresh cursor reads the whole line from its start, because the test above may
                // already have taken the "(".
                ReadRun(Cursor(line), file, lineNumber, steps);
            } else {
                ReadLinkLine(cursor, file, lineNumber, steps);
            }
        } catch (const Refusal& refusal) {
            Problem(file.Name, lineNumber, refusal.What);
            pendingWithoutTwin_.clear();
            pendingTwinPairs_.clear();
            return;
        }
        // Reached only when nothing threw, which commits the pending twin lists before the steps.
        Data.WithoutTwin.insert(Data.WithoutTwin.end(), pendingWithoutTwin_.begin(), pendingWithoutTwin_.end());
        pendingWithoutTwin_.clear();
        Data.TwinPairs.insert(Data.TwinPairs.end(), pendingTwinPairs_.begin(), pendingTwinPairs_.end());
        pendingTwinPairs_.clear();
        Accept(file, lineNumber, steps);
        for (SchematicLabelSpec& label : labels) {
            // Labels take the condition in force at their line, which RegisterSchematic checks
            // again.
            label.Condition = file.Condition();
            Data.Labels.push_back(std::move(label));
        }
    }

    static void EndOfLine(Cursor& cursor) {
        // Anything left on the line, other than spaces, refuses it.
        if (!cursor.AtEnd()) cursor.Fail("лишнее");
    }

    static SchematicCondition::Comparison ReadComparison(Cursor& cursor) {
        // Two-character signs first, so "<=" is not read as "<".
        if (cursor.Take("!=")) return SchematicCondition::NotEqual;
        if (cursor.Take("<=")) return SchematicCondition::LessEqual;
        if (cursor.Take(">=")) return SchematicCondition::GreaterEqual;
        if (cursor.Take("<")) return SchematicCondition::Less;
        if (cursor.Take(">")) return SchematicCondition::Greater;
        if (cursor.Take("=")) return SchematicCondition::Equal;
        cursor.Fail("ожидалось сравнение «=», «!=», «<», «<=», «>» или «>=»");
    }

    // page N ["picture"] [twin of B] [size W x H] [compact]
    void ReadPageLine(Cursor& cursor, FileState& file) {
        // Page 0 is allowed, but it cannot be a twin, and NewElement gives elements on it no page
        // bit.
        int page = cursor.Number();
        if (page < 0 || page > MaxSchematicPages) cursor.Fail("номер листа вне 0..15");
        std::string picture;
        if (cursor.Take("\"")) {
            // Take consumed the quote that Quoted expects, so the cursor steps back onto it.
            cursor.Back(1);
            picture = cursor.Quoted();
        }
        int twinOf = 0;
        bool byIds = false;
        if (cursor.TakeWord("twin")) {
            if (!cursor.TakeWord("of")) cursor.Fail("ожидалось «twin of N»");
            twinOf = cursor.Number();
            if (twinOf < 1 || twinOf > MaxSchematicPages || twinOf == page || page == 0)
                cursor.Fail("лист-близнец вне 1..15");
            if (!picture.empty()) cursor.Fail("близнец рисуется на картинке своего листа");
            if (cursor.TakeWord("by")) {
                if (!cursor.TakeWord("ids")) cursor.Fail("ожидалось «by ids»");
                byIds = true;
            }
        }
        std::array<int, 2> size{};
        if (cursor.TakeWord("size")) {
            size[0] = cursor.Number();
            // Width and height are separated by "x" or by the other sign accepted here.
            if (!cursor.Take("x") && !cursor.Take("\xC3\x97")) cursor.Fail("ожидалось «W x H»");
            size[1] = cursor.Number();
            if (size[0] < 1 || size[1] < 1 || size[0] > 8192 || size[1] > 8192) cursor.Fail("размер вне 1..8192");
        }
        // The optional words are read in this order only: "compact" then "tight".
        bool compact = cursor.TakeWord("compact");
        bool tight = cursor.TakeWord("tight");
        EndOfLine(cursor);
        // Nothing is stored until EndOfLine has passed, so a refused page line changes neither
        // Data nor the current page.
        if (compact) Data.Compact[static_cast<std::size_t>(page)] = true;
        if (tight) Data.Tight[static_cast<std::size_t>(page)] = true;
        file.Page = page;
        if (!picture.empty()) Data.PagePictures[static_cast<std::size_t>(page)] = picture;
        if (twinOf != 0) Data.TwinOf[static_cast<std::size_t>(page)] = twinOf;
        if (byIds) Data.TwinByIds[static_cast<std::size_t>(page)] = true;
        if (size[0] != 0) Data.PageSizes[static_cast<std::size_t>(page)] = size;
    }

    // chart ID [C:p,q]: into an element registered before this line.
    void ReadChartLine(Cursor& cursor, const FileState& file, int lineNumber, std::vector<SchematicStep>& steps) {
        SchematicChartSpec chart;
        chart.File = file.Name;
        chart.Line = lineNumber;
        chart.Id = ReadElementId(cursor);
        cursor.Expect("[");
        chart.ControlId = cursor.Number();
        if (chart.ControlId <= 0) cursor.Fail("номер контроллера должен быть больше 0");
        cursor.Expect(":");
        chart.ChartPositions = ReadPositions(cursor);
        cursor.Expect("]");
        EndOfLine(cursor);
        // The element must come from an earlier line or be the supply or the return; the chart
        // step is applied after it at registration.
        if (!stepOfId_.count(chart.Id) && !IsShellElement(chart.Id))
            cursor.Fail("элемент " + std::to_string(chart.Id) + " ещё не зарегистрирован");
        steps.emplace_back(std::move(chart));
    }

    // Two stretches never both register: somewhere up their nesting one is
    // the "else" of the other, or both ask one value for different numbers.
    bool Exclusive(int a, int b) const {
        // Every ancestor of a is compared with every ancestor of b. For example, a stretch under
        // "when a=1" and one under "when a=2" are exclusive, and so are a when and its else. A
        // stretch at condition 0 never is.
        for (int x = a; x > 0; x = Data.Conditions[static_cast<std::size_t>(x)].Parent)
            for (int y = b; y > 0; y = Data.Conditions[static_cast<std::size_t>(y)].Parent) {
                const SchematicCondition& cx = Data.Conditions[static_cast<std::size_t>(x)];
                const SchematicCondition& cy = Data.Conditions[static_cast<std::size_t>(y)];
                if (cx.Pair == y || cy.Pair == x) return true;
                if (cx.Name == cy.Name && !cx.Otherwise && !cy.Otherwise && cx.Compare == SchematicCondition::Equal &&
                    cy.Compare == SchematicCondition::Equal && cx.Value != cy.Value)
                    return true;
            }
        return false;
    }

    // Whether the id is registered already in a stretch that can hold
    // together with this one.
    bool RegisteredWith(int32_t id, int condition) const {
        auto found = conditionsOfId_.find(id);
        if (found == conditionsOfId_.end()) return false;
        for (int other : found->second)
            if (!Exclusive(other, condition)) return true;
        return false;
    }

    // Element ids already used refuse the whole line.
    void Accept(FileState& file, int lineNumber, std::vector<SchematicStep>& steps) {
        std::unordered_set<int32_t> onThisLine;
        for (const SchematicStep& step : steps) {
            const auto* element = std::get_if<SchematicElementSpec>(&step);
            if (!element || element->Again) continue;
            if (RegisteredWith(element->Id, file.Condition()) || IsShellElement(element->Id) ||
                !onThisLine.insert(element->Id).second) {
                Problem(file.Name, lineNumber, "элемент " + std::to_string(element->Id) + " уже есть");
                return;
            }
        }
        for (SchematicStep& step : steps) {
            if (const auto* element = std::get_if<SchematicElementSpec>(&step)) {
                stepOfId_.emplace(element->Id, Data.Steps.size());
                conditionsOfId_[element->Id].push_back(file.Condition());
                // Data.StepOfId ends at the last registration of an id, while stepOfId_ keeps the
                // first.
                Data.StepOfId[element->Id] = Data.Steps.size();
            }
            Data.Steps.push_back(std::move(step));
            // StepConditions runs parallel to Steps, one condition per step.
            Data.StepConditions.push_back(file.Condition());
        }
    }

    SchematicElementSpec NewElement(const FileState& file, int lineNumber) const {
        SchematicElementSpec element;
        element.File = file.Name;
        element.Line = lineNumber;
        // Page p sets bit p; page 0 sets none, so the element is on no page until a draw line adds
        // one.
        element.Pages = file.Page > 0 ? static_cast<uint16_t>(1u << file.Page) : 0;
        return element;
    }

    // An id with its marks; the links it starts follow it into the steps.
    void ReadElement(Cursor& cursor, const FileState& file, int lineNumber, SchematicElementSpec& element,
                     std::vector<SchematicLinkSpec>& links) {
        // Marks follow the id in any order until an unknown character appears. Links it starts are
        // collected here and pushed after the element.
        if (!cursor.NextIsDigit()) cursor.Fail("ожидался номер элемента");
        element.Id = ReadElementId(cursor);
        while (true) {
            if (cursor.Take(DegreeSign)) {
                // The degree sign makes the element start open.
                element.Closed = 0;
            } else if (cursor.Take("[")) {
                if (element.ControlId != 0) cursor.Fail("второй контроллер");
                element.ControlId = cursor.Number();
                if (element.ControlId <= 0) cursor.Fail("номер контроллера должен быть больше 0");
                cursor.Expect(":");
                element.ChartPositions = ReadPositions(cursor);
                if (cursor.TakeWord("later")) element.ControlLater = true;
                cursor.Expect("]");
            } else if (cursor.Take("{")) {
                // The make coil is optional, so "{,5}" sets only the break coil.
                if (cursor.NextIsNumber()) element.MakeCoilId = ReadCoilId(cursor);
                if (cursor.Take(",")) element.BreakCoilId = ReadCoilId(cursor);
                cursor.Expect("}");
            } else if (cursor.Take("L")) {
                // A bare "L" means load 1; an explicit 0 is refused.
                element.Load = cursor.NextIsDigit() ? ReadByte(cursor, cursor.Number()) : 1;
                if (element.Load == 0) cursor.Fail("нагрузка 0");
            } else if (cursor.Take("~")) {
                element.ClickLevel = ReadByte(cursor, cursor.Number());
            } else if (cursor.Take("T(")) {
                element.HasTimeRelay = true;
                element.Delay = ReadDrawnNumber(cursor);
                if (cursor.Take(",")) element.HoldingId = ReadDrawnNumber(cursor);
                cursor.Expect(")");
                std::vector<int32_t> delays, holders;
                CollectValues(element.Delay, delays);
                for (int32_t delay : delays)
                    if (delay < 0 || delay > MaxDelay) cursor.Fail("задержка " + std::to_string(delay) + " вне 0..127");
                CollectValues(element.HoldingId, holders);
                for (int32_t holder : holders)
                    if (holder < 0 || holder > MaxElementId)
                        cursor.Fail("удерживающий элемент " + std::to_string(holder) + " вне 0..9900000");
            } else if (cursor.Take("!")) {
                element.Again = true;
            } else if (TakePlainLinkMark(cursor)) {
                // "–" or "--" gives a plain link (flag 0), and "=" below gives a directional one
                // (flag 1).
                links.push_back({element.Id, ReadLinkTarget(cursor), 0, file.Name, lineNumber});
            } else if (cursor.Take("=")) {
                links.push_back({element.Id, ReadLinkTarget(cursor), 1, file.Name, lineNumber});
            } else {
                break;
            }
        }
    }

    // The element goes first and its links after it, so at registration each link follows its
    // start element.
    void PushElement(SchematicElementSpec& element, std::vector<SchematicLinkSpec>& links,
                     std::vector<SchematicStep>& steps) {
        steps.emplace_back(std::move(element));
        for (SchematicLinkSpec& link : links) steps.emplace_back(std::move(link));
        links.clear();
    }

    // "(1)→2,3" registers 1 feeding itself, 2 fed by 1 and 3 fed by 2, each with the element
    // before it as predecessor. "5→2,3" uses an existing feeder 5 and leaves predecessor 0 for
    // element 2.
    void ReadRun(Cursor cursor, const FileState& file, int lineNumber, std::vector<SchematicStep>& steps) {
        std::vector<SchematicLinkSpec> links;
        int32_t feeder = 0;
        int32_t predecessor = 0;
        if (cursor.Take("(")) {
            SchematicElementSpec root = NewElement(file, lineNumber);
            ReadElement(cursor, file, lineNumber, root, links);
            cursor.Expect(")");
            root.FeedingId = root.Id;
            feeder = predecessor = root.Id;
            PushElement(root, links, steps);
            // A line holding only the root ends here.
            if (cursor.AtEnd()) return;
            if (!TakeArrow(cursor)) cursor.Fail("ожидалась стрелка");
        } else {
            // The feeder may be negative; only 0 is refused.
            feeder = cursor.Number();
            if (feeder == 0) cursor.Fail("питающий элемент 0");
            if (!TakeArrow(cursor)) cursor.Fail("ожидалась стрелка");
        }
        do {
            SchematicElementSpec element = NewElement(file, lineNumber);
            ReadElement(cursor, file, lineNumber, element, links);
            element.FeedingId = feeder;
            element.Predecessor = predecessor;
            feeder = predecessor = element.Id;
            PushElement(element, links, steps);
        } while (cursor.Take(","));
        EndOfLine(cursor);
    }

    // "3–4, 5=6" gives two links. A "?" after the start id sets EvenWithoutFrom, which
    // RegisterSchematic uses to accept the link when its start exists in any stretch.
    void ReadLinkLine(Cursor& cursor, const FileState& file, int lineNumber, std::vector<SchematicStep>& steps) {
        do {
            if (!cursor.NextIsDigit()) cursor.Fail("непонятная строка");
            SchematicLinkSpec link{ReadElementId(cursor), 0, 0, file.Name, lineNumber};
            link.EvenWithoutFrom = cursor.Take("?");
            if (TakePlainLinkMark(cursor)) link.Directional = 0;
            else if (cursor.Take("=")) link.Directional = 1;
            else cursor.Fail("ожидалась связь «–» или «=»");
            link.ToId = ReadLinkTarget(cursor);
            steps.emplace_back(std::move(link));
        } while (cursor.Take(","));
        EndOfLine(cursor);
    }

    std::vector<int32_t> ReadIdList(Cursor& cursor) {
        std::vector<int32_t> ids;
        do ids.push_back(ReadElementId(cursor));
        while (cursor.Take(","));
        EndOfLine(cursor);
        return ids;
    }

    void ReadDrawLine(Cursor& cursor, const FileState& file, int lineNumber) {
        // Linear lookup of the symbol words; a word not in this table refuses the line.
        static const std::pair<std::string_view, SchematicSymbol> symbols[] = {
            {"wire", SchematicSymbol::Wire},       {"contact", SchematicSymbol::Contact},
            {"switch", SchematicSymbol::Switch},   {"coupler", SchematicSymbol::Coupler},
            {"bridge", SchematicSymbol::Bridge},
            {"coil", SchematicSymbol::Coil},       {"lamp", SchematicSymbol::Lamp},
            {"machine", SchematicSymbol::Machine}, {"box", SchematicSymbol::Box},
        };
        // The four forms are "also on page N", "none", "as N", and a symbol with an optional count
        // and an optional page.
        DrawLine draw{file.Name, lineNumber, std::nullopt, 1, 0, 0, 0, {}};
        if (cursor.TakeWord("also")) {
            if (!cursor.TakeWord("on") || !cursor.TakeWord("page")) cursor.Fail("ожидалось «also on page N»");
            draw.AlsoPage = cursor.Number();
            if (draw.AlsoPage < 1 || draw.AlsoPage > MaxSchematicPages) cursor.Fail("номер листа вне 1..15");
        } else if (cursor.TakeWord("none")) {
            // AlsoPage 0 and no symbol: drawn on no page at all.
        } else if (cursor.TakeWord("as")) {
            draw.As = cursor.Number();
            if (draw.As < 1 || draw.As > MaxElementId) cursor.Fail("номер элемента вне 1..9900000");
        } else {
            std::string word = cursor.Word();
            for (const auto& [name, symbol] : symbols)
                if (word == name) draw.Symbol = symbol;
            if (!draw.Symbol) cursor.Fail("неизвестный символ «" + word + "»");
            if (cursor.Take("x")) {
                int count = cursor.Number();
                if (count < 1 || count > 9) cursor.Fail("символ повторяется 1..9 раз");
                draw.Count = static_cast<uint8_t>(count);
            }
            if (cursor.TakeWord("on")) {
                if (!cursor.TakeWord("page")) cursor.Fail("ожидалось «on page N»");
                draw.OnPage = cursor.Number();
                if (draw.OnPage < 1 || draw.OnPage > MaxSchematicPages) cursor.Fail("номер листа вне 1..15");
            }
        }
        cursor.Expect(":");
        draw.Ids = ReadIdList(cursor);
        // Draw lines are applied only in Finish, after every file has been read.
        drawLines_.push_back(std::move(draw));
    }

    void ReadLabelLine(Cursor& cursor, const FileState& file, int lineNumber, std::vector<SchematicLabelSpec>& labels) {
        // "label \"t\"" alone gives a label with no elements. Each comma group after ":" becomes
        // its own label with the same text, and "+" joins ids within a group.
        std::string text = cursor.Quoted();
        if (file.Page < 1) cursor.Fail("подпись вне листа");
        if (cursor.AtEnd()) {
            labels.push_back({0, file.Page, text, {}, file.Name, lineNumber});
            return;
        }
        cursor.Expect(":");
        do {
            SchematicLabelSpec label{0, file.Page, text, {}, file.Name, lineNumber};
            do label.Elements.push_back(ReadElementId(cursor));
            while (cursor.Take("+"));
            labels.push_back(std::move(label));
        } while (cursor.Take(","));
        EndOfLine(cursor);
    }

    void ReadStrokeTargets(Cursor& cursor) {
        // "strokes run: N" records the number of steps read so far together with N.
        if (cursor.TakeWord("run")) {
            cursor.Expect(":");
            int32_t strokes = cursor.Number();
            if (strokes < 0) cursor.Fail("отрицательное число штрихов");
            EndOfLine(cursor);
            Data.RunStrokeTargets.push_back({Data.Steps.size(), strokes});
            return;
        }
        if (!cursor.TakeWord("page")) cursor.Fail("ожидалось «page» или «run»");
        int page = cursor.Number();
        if (page < 1 || page > MaxSchematicPages) cursor.Fail("номер листа вне 1..15");
        cursor.Expect(":");
        std::array<int32_t, WireKindCount> counts{};
        // A page target needs exactly WireKindCount numbers, separated by commas.
        for (int kind = 0; kind < WireKindCount; ++kind) {
            if (kind > 0) cursor.Expect(",");
            counts[kind] = cursor.Number();
            if (counts[kind] < 0) cursor.Fail("отрицательное число штрихов");
        }
        EndOfLine(cursor);
        // A later target for the same page replaces the earlier one.
        Data.StrokeTargets[page] = counts;
        Data.HasStrokeTargets[page] = true;
    }

    void ReadStrokes(Cursor& cursor, const FileState& file, std::vector<SchematicStep>& steps) {
        SchematicStrokeSpec stroke;
        stroke.OwnerId = ReadElementId(cursor);
        stroke.Page = static_cast<int8_t>(file.Page);
        if (!cursor.TakeWord("kind")) cursor.Fail("ожидалось «kind»");
        int kind = cursor.Number();
        if (kind < 0 || kind >= WireKindCount) cursor.Fail("вид штриха вне 0..6");
        stroke.Kind = static_cast<uint8_t>(kind);
        if (file.Page < 1) cursor.Fail("штрих вне листа");
        cursor.Expect(":");
        // Coordinates must fit in 16 bits; anything else refuses the line.
        auto coordinate = [&cursor] {
            int32_t value = cursor.Number();
            if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
                cursor.Fail("координата вне 16 бит");
            return static_cast<int16_t>(value);
        };
        // Each "(x1,y1)–(x2,y2)" becomes one step with the same owner, page and kind; "–", "--"
        // and "-" are all accepted between the points.
        do {
            cursor.Expect("(");
            stroke.X1 = coordinate();
            cursor.Expect(",");
            stroke.Y1 = coordinate();
            cursor.Expect(")");
            if (!TakePlainLinkMark(cursor) && !cursor.Take("-")) cursor.Fail("ожидалось «–»");
            cursor.Expect("(");
            stroke.X2 = coordinate();
            cursor.Expect(",");
            stroke.Y2 = coordinate();
            cursor.Expect(")");
            steps.emplace_back(stroke);
        } while (cursor.Take(","));
        EndOfLine(cursor);
    }

    // Finds the first registration of an id; other registrations of the same id are not changed by
    // draw lines.
    SchematicElementSpec* MutableElement(int32_t id) {
        auto found = stepOfId_.find(id);
        if (found == stepOfId_.end()) return nullptr;
        return std::get_if<SchematicElementSpec>(&Data.Steps[found->second]);
    }

    void ApplyDrawLines() {
        // Lines apply in reading order, so a later symbol line replaces an earlier one for the
        // same element.
        for (const DrawLine& draw : drawLines_) {
            for (int32_t id : draw.Ids) {
                SchematicElementSpec* element = MutableElement(id);
                if (!element) {
                    Problem(draw.File, draw.Line, "нет элемента " + std::to_string(id));
                    continue;
                }
                // A symbol "on page N" is added for that page only; without a page it becomes the
                // element's symbol for every page.
                if (draw.Symbol && draw.OnPage > 0) {
                    element->PageSymbols.push_back({draw.OnPage, *draw.Symbol, draw.Count});
                } else if (draw.Symbol) {
                    element->Symbol = *draw.Symbol;
                    element->SymbolCount = draw.Count;
                } else if (draw.AlsoPage > 0) element->Pages |= static_cast<uint16_t>(1u << draw.AlsoPage);
                else element->Pages = 0, element->DrawnAs = draw.As;
            }
        }
    }

    // A label stays only when each of its elements exists and is drawn on the label's page; a
    // label with no elements always stays.
    void CheckLabels() {
        std::vector<SchematicLabelSpec> kept;
        for (SchematicLabelSpec& label : Data.Labels) {
            bool fine = true;
            for (int32_t id : label.Elements) {
                const SchematicElementSpec* element = MutableElement(id);
                if (!element) {
                    Problem(label.File, label.Line, "нет элемента " + std::to_string(id));
                    fine = false;
                } else if (!(element->Pages & (1u << label.Page))) {
                    Problem(label.File, label.Line,
                            "элемент " + std::to_string(id) + " не нарисован на листе " + std::to_string(label.Page));
                    fine = false;
                }
            }
            if (fine) kept.push_back(std::move(label));
        }
        Data.Labels = std::move(kept);
    }
};

}  // namespace

int32_t DrawnNumber::Draw() const {
    // Choices are tried in order: the first whose Random(Range) equals Hit draws its own Then, and
    // if none matches the plain Value is used.
    for (const Choice& choice : Choices)
        if (Random(choice.Range) == choice.Hit) return choice.Then.Draw();
    return Value;
}

const SchematicElementSpec* SchematicData::Element(int32_t id) const {
    // Reads StepOfId, which holds the last registration of an id, and gives null for an unknown id
    // or a step index out of range.
    auto found = StepOfId.find(id);
    if (found == StepOfId.end() || found->second >= Steps.size()) return nullptr;
    return std::get_if<SchematicElementSpec>(&Steps[found->second]);
}

bool SchematicCondition::HoldsFor(int32_t value) const {
    bool met = false;
    switch (Compare) {
        case Equal: met = value == Value; break;
        case NotEqual: met = value != Value; break;
        case Less: met = value < Value; break;
        case LessEqual: met = value <= Value; break;
        case Greater: met = value > Value; break;
        case GreaterEqual: met = value >= Value; break;
    }
    // Otherwise inverts the test, so the else of "when a=1" holds for every value but 1.
    return met != Otherwise;
}

std::string SchematicLineMessage(const std::string& file, int line) {
    return "Ошибка в файле "_cp + Utf8ToCp1251(file) + ", строка "_cp + std::to_string(line);
}

SchematicData ReadSchematic(const std::vector<SchematicSource>& sources) {
    Reader reader;
    // All files share one reader, so ids from earlier files count as registered, and Finish runs
    // once at the end.
    for (const SchematicSource& source : sources) reader.ReadFile(source);
    reader.Finish();
    return std::move(reader.Data);
}

void RegisterSchematic(const SchematicData& data, const SchematicDrawingStrokes* drawing,
                       const SchematicValues& values) {
    // A stretch counts while its condition and every condition around it hold.
    auto holds = [&data, &values](int condition) {
        // A stretch counts only when its own condition and every enclosing one hold; a name
        // missing from values counts as 0.
        for (int c = condition; c > 0 && static_cast<std::size_t>(c) < data.Conditions.size();
             c = data.Conditions[static_cast<std::size_t>(c)].Parent) {
            const SchematicCondition& when = data.Conditions[static_cast<std::size_t>(c)];
            auto value = values.find(when.Name);
            if (!when.HoldsFor(value == values.end() ? 0 : value->second)) return false;
        }
        return true;
    };
    // Steps beyond the StepConditions list count as holding.
    auto stepHolds = [&](std::size_t i) { return i >= data.StepConditions.size() || holds(data.StepConditions[i]); };
    // Reading problems, and the drawing's problems after them, are reported before anything is
    // registered.
    for (const SchematicProblem& problem : data.Problems) AddMissingFile(problem.Message);
    if (drawing)
        for (const std::string& problem : drawing->Problems) AddMissingFile(problem);

    // The ids of elements whose stretch holds, together with the ids already in the element index,
    // decide whether a link has both ends.
    std::unordered_set<int32_t> known;
    for (std::size_t i = 0; i < data.Steps.size(); ++i)
        if (const auto* element = std::get_if<SchematicElementSpec>(&data.Steps[i]); element && stepHolds(i))
            known.insert(element->Id);
    auto isKnown = [&known](int32_t id) { return known.count(id) > 0 || CircuitElementIndex.Contains(id); };

    // An id registered in two stretches (a variant line, or on purpose)
    // gets the drawing's strokes once, after its first registration that
    // holds.
    std::unordered_map<int32_t, std::size_t> drawnAt;
    for (std::size_t i = 0; i < data.Steps.size(); ++i) {
        if (!stepHolds(i)) continue;
        const SchematicStep& step = data.Steps[i];
        bool drawHere = true;
        if (const auto* element = std::get_if<SchematicElementSpec>(&step))
            drawHere = drawnAt.emplace(element->Id, i).first->second == i;
        if (const auto* element = std::get_if<SchematicElementSpec>(&step)) {
            // With ControlLater the element is added with control 0; its control id is set only
            // after its chart positions are written.
            AddCircuitElement(element->Id, element->FeedingId, element->Load, element->Closed, element->MakeCoilId,
                              element->BreakCoilId, element->ClickLevel,
                              element->ControlLater ? 0 : element->ControlId);
            CircuitElement& record = CircuitElements.back();
            for (int position : element->ChartPositions) record.SetChart(position, 1);
            if (element->ControlLater) record.ControlId = element->ControlId;
            if (element->HasTimeRelay) {
                TimeRelay& relay = TimeRelayOf(element->Id);
                // Delays and holding ids are drawn here, at registration, so earlier randomize
                // steps affect the values drawn.
                relay.Delay = static_cast<int8_t>(element->Delay.Draw());
                relay.HoldingId = element->HoldingId.Draw();
            }
        } else if (const auto* link = std::get_if<SchematicLinkSpec>(&step)) {
            bool fromKnown = isKnown(link->FromId) || (link->EvenWithoutFrom && data.Element(link->FromId));
            // The start is checked first: for links whose start and end are both unknown, the
            // start id is reported.
            int32_t unknown = !fromKnown ? link->FromId : !isKnown(link->ToId) ? link->ToId : 0;
            if (unknown != 0) {
                AddMissingFile(SchematicLineMessage(link->File, link->Line) + ": связь с неизвестным элементом "_cp +
                              std::to_string(unknown));
                continue;
            }
            AddCircuitLink(link->FromId, link->ToId, link->Directional);
        } else if (const auto* stroke = std::get_if<SchematicStrokeSpec>(&step)) {
            AddWire(stroke->OwnerId, stroke->Page, stroke->X1, stroke->Y1, stroke->X2, stroke->Y2, stroke->Kind);
        } else if (std::holds_alternative<SchematicRandomize>(step)) {
            Randomize();
        } else if (const auto* chart = std::get_if<SchematicChartSpec>(&step)) {
            CircuitElement* record = FindCircuitElement(chart->Id);
            if (!record) {
                AddMissingFile(SchematicLineMessage(chart->File, chart->Line) + ": нет элемента "_cp +
                               std::to_string(chart->Id));
                continue;
            }
            record->ControlId = chart->ControlId;
            for (int position : chart->ChartPositions) record->SetChart(position, 1);
        } else if (const auto* mark = std::get_if<SchematicRangeMark>(&step)) {
            PropagationRange& range = FedElementRange[static_cast<std::size_t>(mark->Index)];
            (mark->Last ? range.Last : range.First) = static_cast<int16_t>(SchematicElementCount);
            // The range count keeps the highest range number seen.
            PropagationRangeCount = std::max<int8_t>(PropagationRangeCount, static_cast<int8_t>(mark->Index));
        }
        // The drawing's strokes for step i follow that step. They are skipped for steps that do
        // not hold and for repeat registrations of an id.
        if (drawing && drawHere && i < drawing->AfterStep.size())
            for (const SchematicStrokeSpec& s : drawing->AfterStep[i])
                AddWire(s.OwnerId, s.Page, s.X1, s.Y1, s.X2, s.Y2, s.Kind);
    }

    if (!drawing) return;
    std::vector<std::size_t> order(data.Labels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort by page keeps the source order of labels within a page, while i still indexes
    // the drawing's rectangle for each label.
    std::stable_sort(order.begin(), order.end(),
                     [&data](std::size_t a, std::size_t b) { return data.Labels[a].Page < data.Labels[b].Page; });
    for (std::size_t i : order) {
        if (i >= drawing->Labels.size() || !holds(data.Labels[i].Condition)) continue;
        const SchematicDrawingStrokes::LabelRect& r = drawing->Labels[i];
        AddSchematicLabel(static_cast<uint8_t>(data.Labels[i].Page), r.X1, r.Y1, r.X2, r.Y2,
                          Utf8ToCp1251(data.Labels[i].Text));
    }
}
