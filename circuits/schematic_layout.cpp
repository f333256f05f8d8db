#include "circuits/schematic_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "circuits/circuit_model.h"
#include "platform/cp1251.h"

namespace {

// Sizes in sheet pixels.
constexpr int TextSize = 10;
constexpr int TagTextSize = 9;
constexpr int LaneHeight = 11;   // one line of label text above a row
constexpr int Lanes = 2;
constexpr int SymbolHalf = 10;   // symbols reach this far above and below their row's line
constexpr int RowGap = 4;
constexpr int LeadLength = 10;   // the conductor after a symbol
constexpr int StubLength = 8;    // after the last symbol of a row
constexpr int WireLength = 14;   // a plain conductor element
constexpr int LeadIn = 8;        // from a drop to the first symbol of a branch row
constexpr int EntryLead = 8;     // from a feeder's tag to the first symbol
constexpr int TextGap = 6;
constexpr int Margin = 16;
constexpr int TopReserve = 24;   // the given strokes and the title above the first rows
constexpr int PageWidth = 2200;
constexpr int MaxBlockWidth = 1100;
constexpr int MaxBlockHeight = 900;
constexpr int BlockGap = 18;
constexpr int Column = 8;        // the steps in which a block is tried along the page
constexpr int DeviceHeight = 18;
constexpr int DeviceGap = 8;
constexpr int ReturnHalf = 6;    // half the width of the return symbol

struct Stroke {
    int32_t Owner = 0;
    uint8_t Kind = 0;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct LabelBox {
    std::size_t Label = 0;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// A row moved out of its feeder's block, to be placed on its own.
struct Detached {
    int Node = -1;
    int32_t Feeder = 0;  // named by its tag; owns its entry conductor
};

// A laid-out piece of a page with its origin at its top left.
struct Block {
    int Width = 0;
    int Height = 0;
    int LineY = 0;  // the conductor line of its first row
    std::vector<Stroke> Strokes;
    std::vector<SheetInk> Ink;
    std::vector<LabelBox> Labels;
    std::vector<Detached> Moved;  // rows of its branches that had to go elsewhere

    void Add(const Block& other, int dx, int dy) {
        for (Stroke s : other.Strokes) {
            s.X1 += dx, s.X2 += dx, s.Y1 += dy, s.Y2 += dy;
            Strokes.push_back(s);
        }
        for (SheetInk ink : other.Ink) {
            ink.X1 += dx, ink.Y1 += dy;
            if (ink.What == SheetInk::Line || ink.What == SheetInk::Box) ink.X2 += dx, ink.Y2 += dy;
            Ink.push_back(std::move(ink));
        }
        for (LabelBox box : other.Labels) {
            box.X1 += dx, box.X2 += dx, box.Y1 += dy, box.Y2 += dy;
            Labels.push_back(box);
        }
        Moved.insert(Moved.end(), other.Moved.begin(), other.Moved.end());
        Width = std::max(Width, dx + other.Width);
        Height = std::max(Height, dy + other.Height);
    }
    void MoveDown(int dy) {
        Block moved;
        moved.Add(*this, 0, dy);
        Strokes = std::move(moved.Strokes);
        Ink = std::move(moved.Ink);
        Labels = std::move(moved.Labels);
        Height += dy, LineY += dy;
    }
    void Line(int32_t owner, uint8_t kind, int x1, int y1, int x2, int y2) {
        Strokes.push_back({owner, kind, x1, y1, x2, y2});
    }
    void Text(int x, int y, int size, const std::string& words, bool faint = false) {
        Ink.push_back({SheetInk::Text, x, y, 0, 0, size, faint, words});
    }
    void Decoration(SheetInk::Kind what, int x1, int y1, int x2, int y2, int size = 1) {
        Ink.push_back({what, x1, y1, x2, y2, size, true, {}});
    }
};

// The lowest occupied y of each column of a block or page, so a piece can
// be put as high as it fits.
class Skyline {
public:
    explicit Skyline(int floor) : floor_(floor) {}
    int Top(int x1, int x2) const {
        int top = floor_;
        for (int c = Cell(x1); c <= Cell(x2); ++c) top = std::max(top, At(c));
        return top;
    }
    void Raise(int x1, int x2, int bottom) {
        for (int c = Cell(x1); c <= Cell(x2); ++c) {
            if (c < 0) continue;
            if (static_cast<std::size_t>(c) >= cells_.size()) cells_.resize(static_cast<std::size_t>(c) + 1, floor_);
            cells_[static_cast<std::size_t>(c)] = std::max(cells_[static_cast<std::size_t>(c)], bottom);
        }
    }

private:
    static constexpr int CellWidth = 4;
    static int Cell(int x) { return x < 0 ? -1 : x / CellWidth; }
    int At(int c) const {
        return c >= 0 && static_cast<std::size_t>(c) < cells_.size() ? cells_[static_cast<std::size_t>(c)] : floor_;
    }
    int floor_;
    std::vector<int> cells_;
};

// The top and bottom of what a block draws, column by column: blocks are
// put on a page by their shapes, so one may sit in the bay another leaves.
struct Profile {
    static constexpr int CellWidth = 4;
    std::vector<int> Top, Bottom;  // per column from the block's left; INT_MAX / INT_MIN when empty

    explicit Profile(const Block& block) {
        std::size_t columns = static_cast<std::size_t>(block.Width / CellWidth + 2);
        Top.assign(columns, INT_MAX);
        Bottom.assign(columns, INT_MIN);
        auto cover = [this](int x1, int x2, int y1, int y2) {
            for (int c = std::max(0, std::min(x1, x2) / CellWidth); c <= std::max(x1, x2) / CellWidth; ++c) {
                if (static_cast<std::size_t>(c) >= Top.size()) {
                    Top.resize(static_cast<std::size_t>(c) + 1, INT_MAX);
                    Bottom.resize(static_cast<std::size_t>(c) + 1, INT_MIN);
                }
                Top[static_cast<std::size_t>(c)] = std::min(Top[static_cast<std::size_t>(c)], std::min(y1, y2));
                Bottom[static_cast<std::size_t>(c)] = std::max(Bottom[static_cast<std::size_t>(c)], std::max(y1, y2));
            }
        };
        for (const Stroke& s : block.Strokes) cover(s.X1, s.X2, s.Y1, s.Y2);
        for (const SheetInk& ink : block.Ink) {
            switch (ink.What) {
                case SheetInk::Line:
                case SheetInk::Box: cover(ink.X1, ink.X2, ink.Y1, ink.Y2); break;
                case SheetInk::Ring:
                case SheetInk::Dot: cover(ink.X1 - ink.X2, ink.X1 + ink.X2, ink.Y1 - ink.X2, ink.Y1 + ink.X2); break;
                case SheetInk::Text:
                    cover(ink.X1, ink.X1 + SheetTextWidth(ink.Words, ink.Size), ink.Y1, ink.Y1 + ink.Size + 3);
                    break;
            }
        }
        for (const LabelBox& box : block.Labels) cover(box.X1, box.X2, box.Y1, box.Y2);
    }
};

// The page's lowest drawn y by column, with room kept around what is drawn.
class PageSky {
public:
    explicit PageSky(int floor) : floor_(floor) {}
    // The highest top at which the block fits with its left at x.
    int Fit(const Profile& shape, int x, int gap) const {
        int y = INT_MIN;
        for (std::size_t c = 0; c < shape.Top.size(); ++c) {
            if (shape.Top[c] == INT_MAX) continue;
            int column = x / Profile::CellWidth + static_cast<int>(c);
            y = std::max(y, Below(column) + gap - shape.Top[c]);
        }
        return std::max(y, floor_);
    }
    void Place(const Profile& shape, int x, int y, int gap) {
        int spread = gap / Profile::CellWidth;
        for (std::size_t c = 0; c < shape.Bottom.size(); ++c) {
            if (shape.Bottom[c] == INT_MIN) continue;
            int column = x / Profile::CellWidth + static_cast<int>(c);
            for (int k = column - spread; k <= column + spread; ++k) Raise(k, y + shape.Bottom[c]);
        }
    }
    void Raise(int column, int bottom) {
        if (column < 0) return;
        if (static_cast<std::size_t>(column) >= below_.size()) below_.resize(static_cast<std::size_t>(column) + 1, Nothing);
        below_[static_cast<std::size_t>(column)] = std::max(below_[static_cast<std::size_t>(column)], bottom);
    }

private:
    // Far above any page, yet safe to add a gap to.
    static constexpr int Nothing = INT_MIN / 2;
    int Below(int column) const {
        return column >= 0 && static_cast<std::size_t>(column) < below_.size() ? below_[static_cast<std::size_t>(column)]
                                                                               : Nothing;
    }
    int floor_;
    std::vector<int> below_;
};

SchematicSymbol EffectiveSymbol(const SchematicElementSpec& e) {
    if (e.Symbol != SchematicSymbol::Default) return e.Symbol;
    if (e.ControlId > 0 || e.MakeCoilId != 0 || e.BreakCoilId != 0) return SchematicSymbol::Contact;
    if (e.Load > 0) return SchematicSymbol::Coil;
    return SchematicSymbol::Wire;
}

// The symbol an element is drawn with on a page, and how many times in a
// row.
struct PageSymbolChoice {
    SchematicSymbol Symbol = SchematicSymbol::Wire;
    int Count = 1;
};
PageSymbolChoice SymbolOn(const SchematicElementSpec& e, int page) {
    for (const SchematicElementSpec::PageSymbol& choice : e.PageSymbols)
        if (choice.Page == page)
            return {choice.Symbol == SchematicSymbol::Default ? EffectiveSymbol(e) : choice.Symbol, choice.Count};
    return {EffectiveSymbol(e), e.SymbolCount};
}

constexpr int RepeatGap = 4;  // between the copies of a repeated symbol

int SymbolWidth(SchematicSymbol symbol) {
    switch (symbol) {
        case SchematicSymbol::Wire:
        case SchematicSymbol::Default: return 0;
        case SchematicSymbol::Contact:
        case SchematicSymbol::Switch:
        case SchematicSymbol::Coupler:
        case SchematicSymbol::Bridge:
        case SchematicSymbol::Lamp: return 14;
        case SchematicSymbol::Coil: return 16;
        case SchematicSymbol::Machine:
        case SchematicSymbol::Box: return 18;
    }
    return 0;
}

void DrawSymbol(Block& block, int32_t owner, SchematicSymbol symbol, int x, int y) {
    switch (symbol) {
        case SchematicSymbol::Wire:
        case SchematicSymbol::Default: break;
        case SchematicSymbol::Contact:
            block.Line(owner, WireClosedContact, x, y, x + 14, y);
            break;
        case SchematicSymbol::Switch:
        case SchematicSymbol::Coupler:
            block.Line(owner, WireClosedContact, x, y, x + 14, y);
            block.Line(owner, WireOpenContact, x, y, x + 12, y - 7);
            break;
        case SchematicSymbol::Bridge:
            block.Line(owner, WireClosedContact, x, y, x + 14, y);
            block.Line(owner, WireClosedContact, x + 7, y, x + 7, y - 7);
            break;
        case SchematicSymbol::Coil:
            block.Line(owner, WireBoxCrossed, x, y - 6, x + 16, y + 6);
            break;
        case SchematicSymbol::Lamp:
            block.Line(owner, WireLamp, x, y - 7, x + 14, y + 7);
            break;
        case SchematicSymbol::Machine:
            block.Line(owner, WireRing, x, y - 9, x + 18, y + 9);
            break;
        case SchematicSymbol::Box:
            block.Line(owner, WireBox, x, y - 5, x + 18, y + 5);
            break;
    }
    // Contacts show their two terminals.
    if (symbol == SchematicSymbol::Contact || symbol == SchematicSymbol::Switch || symbol == SchematicSymbol::Coupler ||
        symbol == SchematicSymbol::Bridge) {
        block.Decoration(SheetInk::Dot, x, y, 2, 0);
        block.Decoration(SheetInk::Dot, x + 14, y, 2, 0);
    }
}

// The return: three bars across the end of a conductor, across a row's end
// or under a drop.
constexpr int ReturnWidth = 8;
void DrawReturnAcross(Block& block, int x, int y) {
    block.Decoration(SheetInk::Line, x, y - 6, x, y + 6, 2);
    block.Decoration(SheetInk::Line, x + 3, y - 4, x + 3, y + 4, 2);
    block.Decoration(SheetInk::Line, x + 6, y - 2, x + 6, y + 2, 2);
}
void DrawReturnUnder(Block& block, int x, int y) {
    block.Decoration(SheetInk::Line, x - 6, y, x + 6, y, 2);
    block.Decoration(SheetInk::Line, x - 4, y + 3, x + 4, y + 3, 2);
    block.Decoration(SheetInk::Line, x - 2, y + 6, x + 2, y + 6, 2);
}

// A link's far end or a feeder, written as a small tag.
struct Tag {
    std::string Words;
    bool Arrow = false;  // a directional link: an arrowhead before the words
    int Width() const { return (Arrow ? 7 : 6) + SheetTextWidth(Words, TagTextSize); }
};

void DrawTag(Block& block, const Tag& tag, int x, int y) {
    if (tag.Arrow) {
        block.Decoration(SheetInk::Line, x, y - 3, x + 5, y, 1);
        block.Decoration(SheetInk::Line, x, y + 3, x + 5, y, 1);
    } else {
        block.Decoration(SheetInk::Ring, x + 2, y, 2, 0);
    }
    block.Text(x + (tag.Arrow ? 7 : 6), y - TagTextSize / 2 - 2, TagTextSize, tag.Words, true);
}

struct Style {
    bool LeadIns = true;  // branch rows start after a short conductor from their drop
    bool Tight = false;   // a row's symbols stand end to end, without a conductor between them
};

class PageLayout {
public:
    PageLayout(const SchematicData& data, int page, Style style, std::vector<std::string>& problems)
        : data_(data), page_(page), style_(style), problems_(problems) {}

    // Lays the page out: the strokes with their owners in page order, the
    // label areas and the picture.
    void Run(std::vector<Stroke>& strokes, std::vector<LabelBox>& labels, SheetPicture& picture);

    // The strokes of each kind the layout drew before balancing.
    std::array<int, WireKindCount> Drawn{};

private:
    struct Link {
        int32_t To = 0;
        bool Directional = false;
    };
    struct Node {
        const SchematicElementSpec* Spec = nullptr;
        int Parent = -1;
        int Continuation = -1;
        std::vector<int> Branches;
        std::vector<Link> Links;
        std::vector<std::size_t> Labels;  // labels whose text stands over this node
        bool SelfFed = false;
        std::string EntryTag;  // what a root's entry says
    };

    void CollectNodes();
    void LinkNodes();
    Block BuildRow(int first, const std::string& entryTag, int32_t entryOwner, bool selfFed, int widthLimit);
    Tag TagOf(const Link& link) const;
    int PageOf(int32_t id) const;
    void PlaceDevices(Block& page, int top, int width);

    const SchematicData& data_;
    int page_;
    Style style_;
    std::vector<std::string>& problems_;
    std::vector<Node> nodes_;
    std::unordered_map<int32_t, int> nodeOf_;
};

void PageLayout::CollectNodes() {
    for (const SchematicStep& step : data_.Steps) {
        const auto* spec = std::get_if<SchematicElementSpec>(&step);
        if (!spec || !(spec->Pages & (1u << page_)) || nodeOf_.count(spec->Id)) continue;
        nodeOf_[spec->Id] = static_cast<int>(nodes_.size());
        Node node;
        node.Spec = spec;
        nodes_.push_back(std::move(node));
    }
}

int PageLayout::PageOf(int32_t id) const {
    if (const SchematicElementSpec* spec = data_.Element(id))
        for (int p = 1; p <= MaxSchematicPages; ++p)
            if (spec->Pages & (1u << p)) return p;
    return 0;
}

void PageLayout::LinkNodes() {
    // Elements drawn on no page are passed through: what they feed hangs on
    // their own feeder.
    auto drawnNowhere = [this](int32_t id) -> const SchematicElementSpec* {
        const SchematicElementSpec* spec = data_.Element(id);
        return spec && spec->Pages == 0 ? spec : nullptr;
    };
    for (Node& node : nodes_) {
        int32_t feeder = node.Spec->FeedingId;
        const SchematicElementSpec* hidden = nullptr;
        while (feeder > 0 && feeder != node.Spec->Id && (hidden = drawnNowhere(feeder)) && hidden->FeedingId != feeder)
            feeder = hidden->FeedingId;
        auto found = nodeOf_.find(feeder);
        if (feeder == node.Spec->Id) {
            node.SelfFed = true;
        } else if (feeder > 0 && found != nodeOf_.end()) {
            node.Parent = found->second;
        } else if (feeder <= 0) {
            node.EntryTag = "≈ " + std::to_string(-feeder);  // follows that element
        } else {
            int other = PageOf(feeder);
            node.EntryTag = std::to_string(feeder) + (other ? " (л. " + std::to_string(other) + ")" : "");
        }
    }
    // An element written right after another on its line continues that
    // line's row; elements drawn nowhere in between are passed through.
    std::vector<int> children(nodes_.size(), 0);
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        Node& node = nodes_[static_cast<std::size_t>(i)];
        if (node.Parent < 0) continue;
        ++children[static_cast<std::size_t>(node.Parent)];
        int32_t before = node.Spec->Predecessor;
        const SchematicElementSpec* hidden = nullptr;
        while (before != 0 && (hidden = drawnNowhere(before))) before = hidden->Predecessor;
        Node& parent = nodes_[static_cast<std::size_t>(node.Parent)];
        if (before == parent.Spec->Id && parent.Continuation < 0) parent.Continuation = i;
        else parent.Branches.push_back(i);
    }
    for (const SchematicStep& step : data_.Steps)
        if (const auto* link = std::get_if<SchematicLinkSpec>(&step))
            if (auto found = nodeOf_.find(link->FromId); found != nodeOf_.end())
                nodes_[static_cast<std::size_t>(found->second)].Links.push_back(
                    {link->ToId, link->Directional != 0 && link->ToId != ReturnElementId});
    // A row that ends where a single line goes on reads as one row.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        Node& node = nodes_[i];
        if (node.Continuation < 0 && node.Branches.size() == 1 && children[i] == 1 && node.Links.empty()) {
            node.Continuation = node.Branches.front();
            node.Branches.clear();
        }
    }
    for (std::size_t i = 0; i < data_.Labels.size(); ++i) {
        const SchematicLabelSpec& label = data_.Labels[i];
        if (label.Page != page_ || label.Elements.empty()) continue;
        if (auto found = nodeOf_.find(label.Elements.front()); found != nodeOf_.end())
            nodes_[static_cast<std::size_t>(found->second)].Labels.push_back(i);
    }
}

Tag PageLayout::TagOf(const Link& link) const {
    Tag tag{std::to_string(link.To), link.Directional};
    if (!nodeOf_.count(link.To))
        if (int other = PageOf(link.To)) tag.Words += " (л. " + std::to_string(other) + ")";
    return tag;
}

Block PageLayout::BuildRow(int first, const std::string& entryTag, int32_t entryOwner, bool selfFed, int widthLimit) {
    std::vector<int> row{first};
    while (nodes_[static_cast<std::size_t>(row.back())].Continuation >= 0)
        row.push_back(nodes_[static_cast<std::size_t>(row.back())].Continuation);

    Block block;
    const int y = 0;  // the row is moved down once its height is known
    int x = 0;
    int top = -SymbolHalf;
    if (selfFed) {
        block.Decoration(SheetInk::Dot, 3, y, 3, 0);
        x = 3;
    } else if (!entryTag.empty()) {
        block.Text(0, y - TagTextSize / 2 - 2, TagTextSize, entryTag, true);
        int start = SheetTextWidth(entryTag, TagTextSize) + 2;
        block.Line(entryOwner, WirePlain, start, y, start + EntryLead, y);
        x = start + EntryLead;
    }

    // Symbols left to right; a label's text takes the lowest free lane above
    // its element, and the element moves right when both lanes are taken.
    std::vector<int> cellX(row.size()), symbolEnd(row.size());
    std::vector<int> laneEnd(Lanes, INT_MIN);
    struct PlacedText {
        std::size_t Label;
        int X, Lane;
    };
    std::vector<PlacedText> texts;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Node& node = nodes_[static_cast<std::size_t>(row[i])];
        int cx = x;
        for (std::size_t label : node.Labels) {
            int width = SheetTextWidth(data_.Labels[label].Text, TextSize);
            int lane = 0;
            while (lane < Lanes && laneEnd[static_cast<std::size_t>(lane)] > cx) ++lane;
            if (lane == Lanes) {
                lane = static_cast<int>(std::min_element(laneEnd.begin(), laneEnd.end()) - laneEnd.begin());
                cx = laneEnd[static_cast<std::size_t>(lane)];
            }
            laneEnd[static_cast<std::size_t>(lane)] = cx + width + TextGap;
            texts.push_back({label, cx, lane});
            top = std::min(top, y - SymbolHalf - (lane + 1) * LaneHeight);
        }
        PageSymbolChoice choice = SymbolOn(*node.Spec, page_);
        SchematicSymbol symbol = choice.Symbol;
        cellX[i] = cx;
        symbolEnd[i] = cx + choice.Count * SymbolWidth(symbol) + (choice.Count - 1) * RepeatGap;
        x = symbolEnd[i] + (symbol == SchematicSymbol::Wire ? WireLength : style_.Tight ? 0 : LeadLength);
    }

    // The last element's first link ends the row; other links hang below.
    const Node& last = nodes_[static_cast<std::size_t>(row.back())];
    bool linkInLine = !last.Links.empty();
    std::vector<int> leadEnd(row.size());
    int rowEnd = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Node& node = nodes_[static_cast<std::size_t>(row[i])];
        int32_t id = node.Spec->Id;
        PageSymbolChoice choice = SymbolOn(*node.Spec, page_);
        SchematicSymbol symbol = choice.Symbol;
        for (int k = 0; k < choice.Count; ++k) {
            int at = cellX[i] + k * (SymbolWidth(symbol) + RepeatGap);
            DrawSymbol(block, id, symbol, at, y);
            if (k > 0) block.Line(id, WirePlain, at - RepeatGap, y, at, y);
        }
        // A coupler's blades end right at the link that ends its row.
        bool bare = symbol == SchematicSymbol::Coupler && i + 1 == row.size() && linkInLine;
        if (i + 1 < row.size()) leadEnd[i] = cellX[i + 1];
        else if (bare) leadEnd[i] = symbolEnd[i];
        else if (linkInLine) leadEnd[i] = symbolEnd[i] + LeadLength;
        else leadEnd[i] = symbolEnd[i] + (symbol == SchematicSymbol::Wire ? WireLength : StubLength);
        if (leadEnd[i] > symbolEnd[i]) block.Line(id, WirePlain, symbolEnd[i], y, leadEnd[i], y);
        rowEnd = leadEnd[i];
    }
    if (linkInLine) {
        const Link& link = last.Links.front();
        if (link.To == ReturnElementId) {
            DrawReturnAcross(block, rowEnd, y);
            rowEnd += ReturnWidth;
        } else {
            Tag tag = TagOf(link);
            DrawTag(block, tag, rowEnd, y);
            rowEnd += tag.Width();
        }
    }
    for (const PlacedText& text : texts) {
        block.Text(text.X, y - SymbolHalf - (text.Lane + 1) * LaneHeight, TextSize, data_.Labels[text.Label].Text);
        rowEnd = std::max(rowEnd, text.X + SheetTextWidth(data_.Labels[text.Label].Text, TextSize));
    }
    // Hover areas over the elements' symbols (a group's from its first to
    // its last element).
    for (const PlacedText& text : texts) {
        const SchematicLabelSpec& label = data_.Labels[text.Label];
        int x1 = INT_MAX, x2 = INT_MIN;
        for (int32_t member : label.Elements) {
            auto at = std::find_if(row.begin(), row.end(),
                                   [&](int n) { return nodes_[static_cast<std::size_t>(n)].Spec->Id == member; });
            if (at == row.end()) {
                problems_.push_back("Подпись \""_cp + Utf8ToCp1251(label.Text) + "\": элемент "_cp +
                                    std::to_string(member) + " стоит не в той строке листа "_cp +
                                    std::to_string(page_));
                continue;
            }
            std::size_t i = static_cast<std::size_t>(at - row.begin());
            x1 = std::min(x1, cellX[i]);
            x2 = std::max(x2, std::max(symbolEnd[i], cellX[i] + 8));
        }
        if (x1 <= x2) block.Labels.push_back({text.Label, x1, y - SymbolHalf, x2, y + SymbolHalf});
    }
    block.Width = rowEnd;
    block.Height = SymbolHalf;
    block.MoveDown(-top);

    // Branches hang below the row, those of the last element first, each as
    // high as the pieces already hung let it: every drop then passes only
    // to the left of what hangs further right, and no drop crosses a row.
    const int lineY = block.LineY;
    const int leadIn = style_.LeadIns ? LeadIn : 0;
    Skyline sky(block.Height);
    for (std::size_t i = row.size(); i-- > 0;) {
        const Node& node = nodes_[static_cast<std::size_t>(row[i])];
        int32_t id = node.Spec->Id;
        bool isLast = i + 1 == row.size();
        // From the middle of the element's lead, or the end of the row.
        int tapX = isLast && !linkInLine ? leadEnd[i] : (symbolEnd[i] + leadEnd[i]) / 2;
        int dropFrom = lineY;
        auto drop = [&](int childLine, int placeX) {
            block.Decoration(SheetInk::Dot, tapX, dropFrom, 2, 0);
            block.Line(id, WirePlain, tapX, dropFrom, tapX, childLine);
            if (placeX > tapX) block.Line(id, WirePlain, tapX, childLine, placeX, childLine);
            sky.Raise(tapX, tapX, childLine);
            dropFrom = childLine;
        };
        for (std::size_t k = isLast && linkInLine ? 1 : 0; k < node.Links.size(); ++k) {
            const Link& link = node.Links[k];
            Tag tag = TagOf(link);
            bool toReturn = link.To == ReturnElementId;
            if (style_.LeadIns) {
                int width = toReturn ? ReturnWidth : tag.Width();
                int placeX = tapX + LeadIn;
                int placeY = sky.Top(tapX, placeX + width) + RowGap;
                int line = placeY + SymbolHalf;
                drop(line, placeX);
                if (toReturn) DrawReturnAcross(block, placeX, line);
                else DrawTag(block, tag, placeX, line);
                sky.Raise(tapX, placeX + width, placeY + 2 * SymbolHalf);
                block.Width = std::max(block.Width, placeX + width);
                block.Height = std::max(block.Height, placeY + 2 * SymbolHalf);
            } else {
                // The drop ends in the return symbol, or in the tag.
                int x1 = toReturn ? tapX - ReturnHalf : tapX - 2, x2 = toReturn ? tapX + ReturnHalf : tapX + tag.Width();
                int placeY = sky.Top(x1, x2) + RowGap;
                int end = placeY + (toReturn ? 4 : SymbolHalf);
                drop(end, tapX);
                if (toReturn) DrawReturnUnder(block, tapX, end);
                else DrawTag(block, tag, tapX - 2, end);
                int bottom = end + (toReturn ? 8 : SymbolHalf);
                sky.Raise(x1, x2, bottom);
                block.Width = std::max(block.Width, x2);
                block.Height = std::max(block.Height, bottom);
            }
        }
        // Small pieces nearest the row: the links' ends, then the branch rows
        // from the shortest to the tallest (one drop serves them all, so
        // their order does not matter to the crossings).
        std::vector<std::pair<int, Block>> children;
        for (int branch : node.Branches)
            children.emplace_back(branch, BuildRow(branch, {}, 0, false, widthLimit - tapX - leadIn));
        std::stable_sort(children.begin(), children.end(),
                         [](const auto& a, const auto& b) { return a.second.Height < b.second.Height; });
        for (const auto& [branch, child] : children) {
            int placeX = tapX + leadIn;
            int placeY = sky.Top(tapX, placeX + child.Width) + RowGap;
            if (placeX + child.Width > widthLimit || placeY + child.Height > MaxBlockHeight) {
                block.Moved.push_back({branch, id});
                continue;
            }
            drop(placeY + child.LineY, placeX);
            block.Add(child, placeX, placeY);
            sky.Raise(tapX, placeX + child.Width, placeY + child.Height);
        }
    }
    return block;
}

void PageLayout::PlaceDevices(Block& page, int top, int width) {
    int x = Margin, y = top;
    bool any = false;
    for (std::size_t i = 0; i < data_.Labels.size(); ++i) {
        const SchematicLabelSpec& label = data_.Labels[i];
        if (label.Page != page_ || !label.Elements.empty()) continue;
        if (!any) {
            page.Text(Margin, y, TextSize, "Прочее оборудование на листе:");
            y += LaneHeight + 6;
            any = true;
        }
        int w = SheetTextWidth(label.Text, TextSize) + 8;
        if (x + w > width - Margin && x > Margin) {
            x = Margin;
            y += DeviceHeight + DeviceGap;
        }
        page.Decoration(SheetInk::Box, x, y, x + w, y + DeviceHeight, 1);
        page.Text(x + 4, y + (DeviceHeight - LaneHeight) / 2, TextSize, label.Text);
        page.Labels.push_back({i, x, y, x + w, y + DeviceHeight});
        x += w + DeviceGap;
    }
    if (any) page.Height = std::max(page.Height, y + DeviceHeight);
}

// The sheet prints every stroke in ink the way the page view draws it live.
void InkStroke(std::vector<SheetInk>& ink, const Stroke& s) {
    auto add = [&ink](SheetInk::Kind what, int x1, int y1, int x2, int y2, int size) {
        ink.push_back({what, x1, y1, x2, y2, size, false, {}});
    };
    int cx = (s.X1 + s.X2) / 2, cy = (s.Y1 + s.Y2) / 2, r = std::abs(s.X2 - s.X1) / 2;
    switch (s.Kind) {
        case WireBoxCrossed:
            add(SheetInk::Box, s.X1, s.Y1, s.X2, s.Y2, 1);
            add(SheetInk::Line, s.X1, s.Y2, s.X2, s.Y1, 1);
            break;
        case WireBox: add(SheetInk::Box, s.X1, s.Y1, s.X2, s.Y2, 1); break;
        case WireLamp: {
            add(SheetInk::Ring, cx, cy, r, 0, 1);
            int d = static_cast<int>(std::lround(0.707 * r));
            add(SheetInk::Line, cx - d, cy - d, cx + d, cy + d, 1);
            add(SheetInk::Line, cx + d, cy - d, cx - d, cy + d, 1);
            break;
        }
        case WireRing: add(SheetInk::Ring, cx, cy, r, 0, 1); break;
        default: add(SheetInk::Line, s.X1, s.Y1, s.X2, s.Y2, 2); break;
    }
}

int Length(const Stroke& s) { return std::max(std::abs(s.X2 - s.X1), std::abs(s.Y2 - s.Y1)); }

std::array<int, WireKindCount> CountKinds(const std::vector<Stroke>& strokes, const std::vector<Stroke>& given) {
    std::array<int, WireKindCount> count{};
    for (const std::vector<Stroke>* list : {&strokes, &given})
        for (const Stroke& s : *list)
            if (s.Kind < WireKindCount) ++count[s.Kind];
    return count;
}

// Meets the data's stroke counts: the shaped kinds must come out of the
// symbols; the straight kinds are met by dividing the longest strokes of the
// kind in two, again and again, which the page does not show.
void Balance(int page, const SchematicData& data, std::vector<Stroke>& strokes, const std::vector<Stroke>& given,
             std::vector<std::string>& problems) {
    if (!data.HasStrokeTargets[static_cast<std::size_t>(page)]) return;
    const auto& target = data.StrokeTargets[static_cast<std::size_t>(page)];
    std::array<int, WireKindCount> count = CountKinds(strokes, given);
    for (int kind = 0; kind < WireKindCount; ++kind) {
        int missing = target[static_cast<std::size_t>(kind)] - count[static_cast<std::size_t>(kind)];
        if (missing == 0) continue;
        if (missing < 0 || kind > WirePlain) {
            problems.push_back("Лист "_cp + std::to_string(page) + ": "_cp + std::to_string(count[kind]) +
                               " штрихов вида "_cp + std::to_string(kind) + ", а в данных "_cp +
                               std::to_string(target[static_cast<std::size_t>(kind)]));
            continue;
        }
        auto shorter = [&strokes](std::size_t a, std::size_t b) {
            int la = Length(strokes[a]), lb = Length(strokes[b]);
            return la != lb ? la < lb : a > b;
        };
        std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(shorter)> longest(shorter);
        for (std::size_t i = 0; i < strokes.size(); ++i)
            if (strokes[i].Kind == kind) longest.push(i);
        while (missing > 0 && !longest.empty() && Length(strokes[longest.top()]) >= 2) {
            std::size_t i = longest.top();
            longest.pop();
            Stroke& s = strokes[i];
            int mx = (s.X1 + s.X2) / 2, my = (s.Y1 + s.Y2) / 2;
            Stroke second = s;
            second.X1 = mx, second.Y1 = my;
            s.X2 = mx, s.Y2 = my;
            strokes.push_back(second);
            longest.push(i);
            longest.push(strokes.size() - 1);
            --missing;
        }
        if (missing > 0)
            problems.push_back("Лист "_cp + std::to_string(page) + ": не хватает "_cp + std::to_string(missing) +
                               " штрихов вида "_cp + std::to_string(kind));
    }
}

void PageLayout::Run(std::vector<Stroke>& strokes, std::vector<LabelBox>& labels, SheetPicture& picture) {
    CollectNodes();
    LinkNodes();

    // Strokes the data gives for this page; a feeder drawn by them anchors
    // the rows it feeds under its strokes.
    std::vector<Stroke> given;
    std::map<int32_t, std::vector<std::pair<int, int>>> anchors;  // owner -> stroke middles
    for (const SchematicStep& step : data_.Steps)
        if (const auto* s = std::get_if<SchematicStrokeSpec>(&step); s && s->Page == page_) {
            given.push_back({s->OwnerId, s->Kind, s->X1, s->Y1, s->X2, s->Y2});
            anchors[s->OwnerId].push_back({(s->X1 + s->X2) / 2, std::max(s->Y1, s->Y2)});
        }

    Block page;
    PageSky sky(TopReserve);
    for (const Stroke& s : given)
        for (int x = std::min(s.X1, s.X2); x <= std::max(s.X1, s.X2); x += Profile::CellWidth)
            sky.Raise(x / Profile::CellWidth, std::max(s.Y1, s.Y2) + 2);
    std::vector<std::pair<int, std::pair<int, int>>> anchored;  // node, anchor
    std::vector<Detached> queue;
    std::map<int32_t, std::size_t> anchorsUsed;
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        const Node& node = nodes_[static_cast<std::size_t>(i)];
        if (node.Parent >= 0) continue;
        auto anchor = anchors.find(node.Spec->FeedingId);
        if (anchor != anchors.end() && !node.SelfFed) {
            std::size_t& used = anchorsUsed[node.Spec->FeedingId];
            anchored.push_back({i, anchor->second[std::min(used, anchor->second.size() - 1)]});
            ++used;
        } else {
            queue.push_back({i, 0});
        }
    }

    // Rows fed from given strokes drop from them, the rightmost first.
    std::sort(anchored.begin(), anchored.end(),
              [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    for (const auto& [node, anchor] : anchored) {
        int32_t id = nodes_[static_cast<std::size_t>(node)].Spec->Id;
        int placeX = anchor.first + LeadIn;
        Block block = BuildRow(node, {}, 0, false, PageWidth - Margin - placeX);
        // The drop and its lead-in are part of the piece placed.
        Block piece;
        piece.Line(id, WirePlain, 0, 0, 0, 1);
        piece.Add(block, LeadIn, 0);
        Profile shape(piece);
        int placeY = sky.Fit(shape, anchor.first, RowGap);
        int lineY = placeY + block.LineY;
        page.Line(id, WirePlain, anchor.first, anchor.second, anchor.first, lineY);
        page.Line(id, WirePlain, anchor.first, lineY, placeX, lineY);
        page.Add(block, placeX, placeY);
        sky.Place(shape, anchor.first, placeY, BlockGap);
        for (int column = anchor.first / Profile::CellWidth; column <= anchor.first / Profile::CellWidth + 1; ++column)
            sky.Raise(column, lineY);
        for (const Detached& moved : block.Moved) queue.push_back(moved);
    }

    // Everything else as high and as far left as its shape fits, in order;
    // rows moved off their feeder's block follow under their feeder's tag.
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const Detached item = queue[q];
        const Node& node = nodes_[static_cast<std::size_t>(item.Node)];
        Block block = item.Feeder != 0
                          ? BuildRow(item.Node, std::to_string(item.Feeder), item.Feeder, false, MaxBlockWidth)
                          : BuildRow(item.Node, node.EntryTag, node.Spec->Id, node.SelfFed, MaxBlockWidth);
        Profile shape(block);
        int bestX = Margin, bestY = INT_MAX;
        int lastX = std::max(Margin, PageWidth - Margin - block.Width);
        for (int x = Margin; x <= lastX; x += Column) {
            int y = sky.Fit(shape, x, BlockGap);
            if (y < bestY) bestY = y, bestX = x;
        }
        page.Add(block, bestX, bestY);
        sky.Place(shape, bestX, bestY, BlockGap);
        for (const Detached& moved : block.Moved) queue.push_back(moved);
    }
    for (const Stroke& s : given) page.Width = std::max(page.Width, std::max(s.X1, s.X2));
    int width = std::max(page.Width, 900) + Margin;
    PlaceDevices(page, page.Height + 2 * BlockGap, width);

    strokes = std::move(page.Strokes);
    Drawn = CountKinds(strokes, given);
    // Where the data counts strokes by run, all pages are balanced together
    // once laid out (BalanceRuns).
    if (data_.RunStrokeTargets.empty()) Balance(page_, data_, strokes, given, problems_);
    for (const std::vector<Stroke>* list : {&given, &strokes})
        for (const Stroke& s : *list) InkStroke(page.Ink, s);
    labels = std::move(page.Labels);
    picture.Width = width;
    picture.Height = page.Height + Margin;
    picture.Ink = std::move(page.Ink);
}

}  // namespace

int SheetTextWidth(const std::string& utf8, int size) {
    // Per letter, from the proportions of DejaVu Sans; capitals and a few
    // letters are wider, stops and narrow letters narrower. Errs wide.
    double width = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        double em = 0.64;
        if (length == 1) {
            if (std::string_view(".,:;!'|il ()-").find(static_cast<char>(c)) != std::string_view::npos) em = 0.38;
            else if (c >= 'A' && c <= 'Z') em = 0.74;
            else if (c == 'm' || c == 'w') em = 0.9;
        } else if (length == 2 && i + 1 < utf8.size()) {
            // Cyrillic capitals are U+0410 to U+042F and U+0401.
            unsigned char d = static_cast<unsigned char>(utf8[i + 1]);
            bool capital = (c == 0xD0 && ((d >= 0x90 && d <= 0xAF) || d == 0x81));
            bool wide = (c == 0xD1 && (d == 0x88 || d == 0x89 || d == 0x8E)) ||  // ш щ ю
                        (c == 0xD0 && (d == 0xB6 || d == 0xBC));                    // ж м
            if (capital) em = 0.8;
            else if (wide) em = 0.85;
        }
        width += em * size;
        i += length;
    }
    return static_cast<int>(std::ceil(width)) + 2;
}

namespace {

// What one page's layout gave.
struct LaidOutPage {
    std::vector<Stroke> Strokes;
    std::vector<LabelBox> Labels;
    std::vector<std::size_t> BaseStroke;  // on a twin page: the base page's stroke each one copies
};

LaidOutPage LayOutPage(const SchematicData& data, int page, SheetPicture& picture, std::vector<std::string>& problems) {
    // Branch rows get a short lead-in conductor unless the page's stroke
    // count leaves no room for it or the page is drawn compact.
    LaidOutPage result;
    std::vector<std::string> pageProblems;
    for (bool leadIns : {true, false}) {
        if (leadIns && data.Compact[static_cast<std::size_t>(page)]) continue;
        result = {};
        pageProblems.clear();
        picture = {};
        PageLayout layout(data, page, Style{leadIns, data.Tight[static_cast<std::size_t>(page)]}, pageProblems);
        layout.Run(result.Strokes, result.Labels, picture);
        bool targets = data.HasStrokeTargets[static_cast<std::size_t>(page)];
        if (!targets || layout.Drawn[WirePlain] <= data.StrokeTargets[static_cast<std::size_t>(page)][WirePlain]) break;
    }
    const std::array<int, 2>& size = data.PageSizes[static_cast<std::size_t>(page)];
    picture.Width = std::max(picture.Width, size[0]);
    picture.Height = std::max(picture.Height, size[1]);
    problems.insert(problems.end(), pageProblems.begin(), pageProblems.end());
    return result;
}

bool DrawnOn(const SchematicElementSpec& e, int page) { return (e.Pages & (1u << page)) != 0; }

// A section-2 page drawn over its section-1 page's picture: each of its
// elements takes the strokes of its twin, so the live wiring of both
// sections lies on the one printed sheet. Elements drawn on both pages keep
// their strokes as laid out once.
LaidOutPage LayOutTwinPage(const SchematicData& data, int page, int base, const LaidOutPage& laidBase,
                           std::vector<std::string>& problems) {
    auto pageProblem = [&](const std::string& utf8) {
        problems.push_back("Лист "_cp + std::to_string(page) + ": "_cp + Utf8ToCp1251(utf8));
    };
    std::vector<const SchematicElementSpec*> own, baseOnly;
    std::unordered_map<int32_t, bool> seen;
    const std::unordered_set<int32_t> withoutTwin(data.WithoutTwin.begin(), data.WithoutTwin.end());
    for (const SchematicStep& step : data.Steps) {
        const auto* e = std::get_if<SchematicElementSpec>(&step);
        if (!e || !seen.emplace(e->Id, true).second) continue;
        bool onPage = DrawnOn(*e, page), onBase = DrawnOn(*e, base);
        if (onPage && !onBase) own.push_back(e);
        if (onBase && !onPage && !withoutTwin.count(e->Id)) baseOnly.push_back(e);
    }
    // twinOf: base element -> its twin on this page; baseOf the reverse.
    std::unordered_map<int32_t, int32_t> twinOf, baseOf;
    const bool byIds = data.TwinByIds[static_cast<std::size_t>(page)];
    if (byIds) {
        // Each element finds its twin by id: a pair the data names, else its
        // own id with a section digit 2 read as 1, the rightmost first.
        std::unordered_map<int32_t, const SchematicElementSpec*> free;
        for (const SchematicElementSpec* e : baseOnly) free[e->Id] = e;
        std::unordered_map<int32_t, int32_t> named;
        for (const auto& [twin, first] : data.TwinPairs) named[twin] = first;
        std::vector<const SchematicElementSpec*> ownPaired, basePaired;
        for (const SchematicElementSpec* e : own) {
            std::vector<int32_t> candidates;
            if (auto n = named.find(e->Id); n != named.end()) candidates.push_back(n->second);
            const std::string digits = std::to_string(e->Id);
            for (std::size_t i = digits.size(); i-- > 0;)
                if (digits[i] == '2') {
                    std::string first = digits;
                    first[i] = '1';
                    candidates.push_back(std::stoi(first));
                }
            bool paired = false;
            for (int32_t candidate : candidates)
                if (auto f = free.find(candidate); f != free.end()) {
                    ownPaired.push_back(e);
                    basePaired.push_back(f->second);
                    free.erase(f);
                    paired = true;
                    break;
                }
            if (!paired) pageProblem("у элемента " + std::to_string(e->Id) + " нет пары на листе " + std::to_string(base));
        }
        own = std::move(ownPaired);
        baseOnly = std::move(basePaired);
    } else if (own.size() != baseOnly.size()) {
        pageProblem(std::to_string(own.size()) + " элементов без пары, а на листе " + std::to_string(base) + " " +
                    std::to_string(baseOnly.size()));
    }
    for (std::size_t k = 0; k < std::min(own.size(), baseOnly.size()); ++k) {
        twinOf[baseOnly[k]->Id] = own[k]->Id;
        baseOf[own[k]->Id] = baseOnly[k]->Id;
    }
    // The pairs must be drawn alike and fed alike, or the twin would not
    // lie on its printed wiring.
    for (std::size_t k = 0; k < std::min(own.size(), baseOnly.size()); ++k) {
        const SchematicElementSpec& twin = *own[k];
        const SchematicElementSpec& first = *baseOnly[k];
        PageSymbolChoice twinSymbol = SymbolOn(twin, page), firstSymbol = SymbolOn(first, base);
        if (twinSymbol.Symbol != firstSymbol.Symbol || twinSymbol.Count != firstSymbol.Count)
            pageProblem("элемент " + std::to_string(twin.Id) + " нарисован иначе, чем его пара " +
                        std::to_string(first.Id));
        auto fed = [](const SchematicElementSpec& e) { return e.FeedingId == e.Id ? 0 : e.FeedingId; };
        int32_t expected = fed(first);
        if (auto t = twinOf.find(expected); t != twinOf.end()) expected = t->second;
        bool withinThePair = twinOf.count(fed(first)) > 0 || baseOf.count(fed(twin)) > 0;
        // Pairs found by id may be wired differently (the section's own
        // circuits differ); they still lie where their twins are drawn.
        if (withinThePair && fed(twin) != expected && !byIds)
            pageProblem("элемент " + std::to_string(twin.Id) + " питается не так, как его пара " +
                        std::to_string(first.Id));
    }

    // Elements drawn on both pages that change places on this one.
    std::unordered_map<int32_t, int32_t> crossed;
    if (auto pairs = data.CrossedOnTwin.find(page); pairs != data.CrossedOnTwin.end())
        for (const auto& [a, b] : pairs->second) crossed[a] = b, crossed[b] = a;

    LaidOutPage result;
    for (std::size_t index = 0; index < laidBase.Strokes.size(); ++index) {
        const Stroke& s = laidBase.Strokes[index];
        int32_t owner = s.Owner;
        if (auto t = twinOf.find(owner); t != twinOf.end()) owner = t->second;
        else if (withoutTwin.count(owner)) continue;
        else if (const SchematicElementSpec* e = data.Element(owner); e && DrawnOn(*e, base) && !DrawnOn(*e, page))
            continue;
        else if (auto c = crossed.find(owner); c != crossed.end()) owner = c->second;
        Stroke copy = s;
        copy.Owner = owner;
        result.Strokes.push_back(copy);
        result.BaseStroke.push_back(index);
    }
    // Hover areas: the base page's area over the same elements, or a box
    // round the twins' strokes.
    std::map<std::vector<int32_t>, const LabelBox*> baseAreas;
    std::map<std::string, const LabelBox*> baseDevices;
    for (const LabelBox& box : laidBase.Labels) {
        const SchematicLabelSpec& label = data.Labels[box.Label];
        if (label.Elements.empty()) baseDevices.emplace(label.Text, &box);
        else baseAreas.emplace(label.Elements, &box);
    }
    for (std::size_t i = 0; i < data.Labels.size(); ++i) {
        const SchematicLabelSpec& label = data.Labels[i];
        if (label.Page != page) continue;
        if (label.Elements.empty()) {
            if (auto found = baseDevices.find(label.Text); found != baseDevices.end()) {
                LabelBox box = *found->second;
                box.Label = i;
                result.Labels.push_back(box);
            } else {
                pageProblem("подпись «" + label.Text + "» без пары на листе " + std::to_string(base));
            }
            continue;
        }
        std::vector<int32_t> counterparts;
        for (int32_t id : label.Elements) counterparts.push_back(baseOf.count(id) ? baseOf[id] : id);
        if (auto found = baseAreas.find(counterparts); found != baseAreas.end()) {
            LabelBox box = *found->second;
            box.Label = i;
            result.Labels.push_back(box);
            continue;
        }
        LabelBox box{i, INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const Stroke& s : result.Strokes)
            if (std::find(label.Elements.begin(), label.Elements.end(), s.Owner) != label.Elements.end()) {
                box.X1 = std::min({box.X1, s.X1, s.X2}), box.X2 = std::max({box.X2, s.X1, s.X2});
                box.Y1 = std::min({box.Y1, s.Y1, s.Y2}), box.Y2 = std::max({box.Y2, s.Y1, s.Y2});
            }
        if (box.X1 > box.X2) {
            pageProblem("подпись «" + label.Text + "» над элементом без штрихов");
            continue;
        }
        box.Y1 = std::min(box.Y1, (box.Y1 + box.Y2) / 2 - SymbolHalf);
        box.Y2 = std::max(box.Y2, (box.Y1 + box.Y2) / 2 + SymbolHalf);
        result.Labels.push_back(box);
    }
    std::vector<Stroke> given;
    for (const SchematicStep& step : data.Steps)
        if (const auto* st = std::get_if<SchematicStrokeSpec>(&step); st && st->Page == page)
            given.push_back({st->OwnerId, st->Kind, st->X1, st->Y1, st->X2, st->Y2});
    if (data.RunStrokeTargets.empty()) Balance(page, data, result.Strokes, given, problems);
    return result;
}

// Meets the pages' stroke counts by kind and the runs' stroke counts
// together. Each division of a stroke adds one to its page's kind and one to
// its owner's run, and on a page drawn over by a twin also one to the run of
// the copy's owner, whose stroke is divided alike. The strokes of a page and
// kind fall into groups by the runs a division adds to; the divisions are
// shared out among the groups (those of two runs first, then as a flow from
// the pages' kinds to the runs), and each group's longest strokes are
// divided.
void BalanceRuns(const SchematicData& data, std::map<int, LaidOutPage>& laid,
                 const std::unordered_map<int32_t, std::vector<std::size_t>>& stepsOf,
                 std::vector<std::string>& problems) {
    const std::vector<SchematicData::RunStrokeTarget>& runs = data.RunStrokeTargets;
    auto runOfStep = [&runs](std::size_t step) {
        for (std::size_t r = 0; r < runs.size(); ++r)
            if (step < runs[r].EndStep) return static_cast<int>(r);
        return -1;
    };
    auto runOf = [&](int32_t owner) {
        auto steps = stepsOf.find(owner);
        return steps == stepsOf.end() ? -1 : runOfStep(steps->second.front());
    };

    std::vector<int64_t> runCount(runs.size(), 0);
    std::map<int, std::array<int, WireKindCount>> pageCount;
    for (std::size_t i = 0; i < data.Steps.size(); ++i)
        if (const auto* st = std::get_if<SchematicStrokeSpec>(&data.Steps[i])) {
            if (int r = runOfStep(i); r >= 0) ++runCount[static_cast<std::size_t>(r)];
            if (st->Kind < WireKindCount) ++pageCount[st->Page][st->Kind];
        }
    for (const auto& [page, result] : laid)
        for (const Stroke& s : result.Strokes) {
            if (int r = runOf(s.Owner); r >= 0) ++runCount[static_cast<std::size_t>(r)];
            if (s.Kind < WireKindCount) ++pageCount[page][s.Kind];
        }

    // The copies of each base page's strokes on its twins.
    std::map<int, std::vector<std::vector<std::pair<int, std::size_t>>>> copies;  // base page -> stroke -> copies
    for (auto& [page, result] : laid) {
        int base = data.TwinOf[static_cast<std::size_t>(page)];
        if (base == 0 || !laid.count(base)) continue;
        auto& list = copies[base];
        list.resize(laid[base].Strokes.size());
        for (std::size_t i = 0; i < result.BaseStroke.size(); ++i) list[result.BaseStroke[i]].push_back({page, i});
    }
    // A stroke's group: the runs one division of it adds to.
    auto groupOf = [&](int page, std::size_t index) {
        std::vector<int> group{runOf(laid[page].Strokes[index].Owner)};
        if (auto c = copies.find(page); c != copies.end() && index < c->second.size())
            for (const auto& [twin, i] : c->second[index]) group.push_back(runOf(laid[twin].Strokes[i].Owner));
        std::sort(group.begin(), group.end());
        return group;
    };

    std::vector<int64_t> runMissing(runs.size());
    for (std::size_t r = 0; r < runs.size(); ++r) runMissing[r] = runs[r].Strokes - runCount[r];
    struct Cell {
        int Page = 0;
        int Kind = 0;
        int Missing = 0;
        std::map<std::vector<int>, int> Divisions;  // by group
        std::vector<std::vector<int>> Groups;       // that have strokes of the kind on the page
        std::vector<int64_t> Room;                  // divisions each group can take
    };
    std::vector<Cell> cells;
    for (auto& [page, result] : laid) {
        if (data.TwinOf[static_cast<std::size_t>(page)] != 0 || !data.HasStrokeTargets[static_cast<std::size_t>(page)])
            continue;
        const auto& target = data.StrokeTargets[static_cast<std::size_t>(page)];
        for (int kind = 0; kind < WireKindCount; ++kind) {
            int missing = target[static_cast<std::size_t>(kind)] - pageCount[page][static_cast<std::size_t>(kind)];
            if (missing == 0) continue;
            if (missing < 0 || kind > WirePlain) {
                problems.push_back("Лист "_cp + std::to_string(page) + ": "_cp +
                                   std::to_string(pageCount[page][static_cast<std::size_t>(kind)]) +
                                   " штрихов вида "_cp + std::to_string(kind) + ", а в данных "_cp +
                                   std::to_string(target[static_cast<std::size_t>(kind)]));
                continue;
            }
            Cell cell{page, kind, missing, {}, {}, {}};
            // A stroke of length L divides into at most L pieces.
            std::map<std::vector<int>, int64_t> room;
            for (std::size_t i = 0; i < result.Strokes.size(); ++i)
                if (result.Strokes[i].Kind == kind && Length(result.Strokes[i]) >= 2)
                    room[groupOf(page, i)] += Length(result.Strokes[i]) - 1;
            for (const auto& [group, n] : room) {
                cell.Groups.push_back(group);
                cell.Room.push_back(n);
            }
            cells.push_back(std::move(cell));
        }
    }
    // What each twin page with counts of its own still lacks by kind: the
    // divisions of its base's strokes that are copied on it must not give it
    // more, and must give it what it lacks.
    std::map<int, std::array<int64_t, WireKindCount>> twinLacks;  // by base page
    for (const auto& [page, result] : laid) {
        int base = data.TwinOf[static_cast<std::size_t>(page)];
        if (base == 0 || !data.HasStrokeTargets[static_cast<std::size_t>(page)]) continue;
        for (int kind = 0; kind < WireKindCount; ++kind)
            twinLacks[base][static_cast<std::size_t>(kind)] =
                data.StrokeTargets[static_cast<std::size_t>(page)][static_cast<std::size_t>(kind)] -
                pageCount[page][static_cast<std::size_t>(kind)];
    }
    auto twinLacking = [&twinLacks](const Cell& cell) -> int64_t* {
        auto found = twinLacks.find(cell.Page);
        return found == twinLacks.end() ? nullptr : &found->second[static_cast<std::size_t>(cell.Kind)];
    };
    // Divisions whose group adds to two runs (a base page's stroke and its
    // twin's copy) go first, as far as both runs lack them.
    auto distinctRuns = [](const std::vector<int>& group) {
        std::set<int> runsOf(group.begin(), group.end());
        return runsOf.size() > 1 && !runsOf.count(-1);
    };
    for (Cell& cell : cells)
        for (std::size_t g = 0; g < cell.Groups.size(); ++g) {
            const std::vector<int>& group = cell.Groups[g];
            if (!distinctRuns(group)) continue;
            int64_t n = std::min<int64_t>(cell.Missing, cell.Room[g]);
            for (int r : group) n = std::min(n, runMissing[static_cast<std::size_t>(r)]);
            int64_t* twinLacks = twinLacking(cell);
            if (twinLacks) n = std::min(n, *twinLacks);
            if (n <= 0) continue;
            cell.Divisions[group] += static_cast<int>(n);
            cell.Room[g] -= n;
            cell.Missing -= static_cast<int>(n);
            for (int r : group) runMissing[static_cast<std::size_t>(r)] -= n;
            if (twinLacks) *twinLacks -= n;
        }
    // On a page that also has strokes of its own, what its twin still lacks
    // comes from the strokes copied under their own owner (a wire drawn on
    // both pages), each division adding twice to the owner's run.
    for (Cell& cell : cells) {
        int64_t* twinLacks = twinLacking(cell);
        bool single = false;
        for (const std::vector<int>& group : cell.Groups) single = single || group.size() == 1;
        if (!twinLacks || !single) continue;
        for (std::size_t g = 0; g < cell.Groups.size(); ++g) {
            const std::vector<int>& group = cell.Groups[g];
            if (group.size() < 2 || distinctRuns(group) || group.front() < 0) continue;
            int64_t n = std::min<int64_t>({cell.Missing, cell.Room[g], *twinLacks,
                                           runMissing[static_cast<std::size_t>(group.front())] /
                                               static_cast<int64_t>(group.size())});
            if (n <= 0) continue;
            cell.Divisions[group] += static_cast<int>(n);
            cell.Room[g] -= n;
            cell.Missing -= static_cast<int>(n);
            runMissing[static_cast<std::size_t>(group.front())] -= n * static_cast<int64_t>(group.size());
            *twinLacks -= n;
        }
    }
    // Strokes drawn on a page and again on its twin (a train wire) add twice
    // to their one run, the page's own strokes once. Where a run lacks more
    // than the pages' kinds can give it one at a time, the shared strokes
    // take the difference. A twin with counts of its own was served above.
    for (Cell& cell : cells) {
        if (twinLacking(cell)) continue;
        for (std::size_t g = 0; g < cell.Groups.size(); ++g) {
            const std::vector<int>& group = cell.Groups[g];
            if (group.size() < 2 || distinctRuns(group) || group.front() < 0 || cell.Room[g] == 0) continue;
            const int run = group.front();
            int64_t singly = 0;  // what the cells can give the run one at a time
            for (const Cell& other : cells)
                for (const std::vector<int>& single : other.Groups)
                    if (single.size() == 1 && single.front() == run) {
                        singly += other.Missing;
                        break;
                    }
            int64_t lacks = runMissing[static_cast<std::size_t>(run)];
            if (singly == 0) continue;  // left to the pairs below
            int64_t n = std::min({lacks - singly, cell.Room[g], static_cast<int64_t>(cell.Missing),
                                  lacks / static_cast<int64_t>(group.size())});
            if (n <= 0) continue;
            cell.Divisions[group] += static_cast<int>(n);
            cell.Room[g] -= n;
            cell.Missing -= static_cast<int>(n);
            runMissing[static_cast<std::size_t>(run)] -= n * static_cast<int64_t>(group.size());
        }
    }
    // A page whose every stroke is copied on a twin page has only groups of
    // two: those that add twice to one run take what is left there.
    for (Cell& cell : cells) {
        bool single = false;
        for (const std::vector<int>& group : cell.Groups) single = single || group.size() == 1;
        while (!single && cell.Missing > 0) {
            std::size_t best = SIZE_MAX;
            for (std::size_t g = 0; g < cell.Groups.size(); ++g) {
                const std::vector<int>& group = cell.Groups[g];
                if (distinctRuns(group) || cell.Room[g] == 0 || group.front() < 0) continue;
                int64_t lacks = runMissing[static_cast<std::size_t>(group.front())];
                if (lacks < static_cast<int64_t>(group.size())) continue;
                if (best == SIZE_MAX || lacks > runMissing[static_cast<std::size_t>(cell.Groups[best].front())])
                    best = g;
            }
            if (best == SIZE_MAX) break;
            ++cell.Divisions[cell.Groups[best]];
            --cell.Room[best];
            --cell.Missing;
            runMissing[static_cast<std::size_t>(cell.Groups[best].front())] -= static_cast<int64_t>(cell.Groups[best].size());
        }
    }
    // The rest is a flow from the pages' kinds to the runs through the
    // groups of one run: source -> cell (its missing strokes) -> run (the
    // room of the cell's group of that run) -> sink (what the run lacks);
    // strokes of no counted run take what the runs leave.
    const int cellCount = static_cast<int>(cells.size());
    const int runTotal = static_cast<int>(runs.size());
    const int source = cellCount + runTotal + 1, sink = source + 1, spare = cellCount + runTotal;
    std::vector<std::vector<int64_t>> capacity(static_cast<std::size_t>(sink + 1),
                                               std::vector<int64_t>(static_cast<std::size_t>(sink + 1), 0));
    auto cap = [&capacity](int from, int to) -> int64_t& {
        return capacity[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
    };
    for (int c = 0; c < cellCount; ++c) {
        const Cell& cell = cells[static_cast<std::size_t>(c)];
        cap(source, c) = cell.Missing;
        for (std::size_t g = 0; g < cell.Groups.size(); ++g) {
            const std::vector<int>& group = cell.Groups[g];
            if (group.size() != 1) continue;
            cap(c, group[0] < 0 ? spare : cellCount + group[0]) += cell.Room[g];
        }
    }
    for (int r = 0; r < runTotal; ++r) cap(cellCount + r, sink) = std::max<int64_t>(0, runMissing[static_cast<std::size_t>(r)]);
    cap(spare, sink) = INT32_MAX;
    std::vector<std::vector<int64_t>> flow(capacity.size(), std::vector<int64_t>(capacity.size(), 0));
    while (true) {
        // Shortest augmenting path.
        std::vector<int> from(capacity.size(), -1);
        std::queue<int> frontier;
        frontier.push(source);
        from[static_cast<std::size_t>(source)] = source;
        while (!frontier.empty() && from[static_cast<std::size_t>(sink)] < 0) {
            int u = frontier.front();
            frontier.pop();
            for (int v = 0; v <= sink; ++v)
                if (from[static_cast<std::size_t>(v)] < 0 &&
                    cap(u, v) - flow[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)] > 0) {
                    from[static_cast<std::size_t>(v)] = u;
                    frontier.push(v);
                }
        }
        if (from[static_cast<std::size_t>(sink)] < 0) break;
        int64_t push = INT64_MAX;
        for (int v = sink; v != source; v = from[static_cast<std::size_t>(v)]) {
            int u = from[static_cast<std::size_t>(v)];
            push = std::min(push, cap(u, v) - flow[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)]);
        }
        for (int v = sink; v != source; v = from[static_cast<std::size_t>(v)]) {
            int u = from[static_cast<std::size_t>(v)];
            flow[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)] += push;
            flow[static_cast<std::size_t>(v)][static_cast<std::size_t>(u)] -= push;
        }
    }
    for (int c = 0; c < cellCount; ++c) {
        Cell& cell = cells[static_cast<std::size_t>(c)];
        for (int v = cellCount; v <= spare; ++v) {
            int64_t n = flow[static_cast<std::size_t>(c)][static_cast<std::size_t>(v)];
            if (n <= 0) continue;
            std::vector<int> group{v == spare ? -1 : v - cellCount};
            cell.Divisions[group] += static_cast<int>(n);
            cell.Missing -= static_cast<int>(n);
            if (v != spare) runMissing[static_cast<std::size_t>(v - cellCount)] -= n;
        }
    }

    // The divisions themselves: the longest strokes of the group first; a
    // twin's copy is divided with its base stroke.
    for (Cell& cell : cells) {
        std::vector<Stroke>& strokes = laid[cell.Page].Strokes;
        auto* twinCopies = copies.count(cell.Page) ? &copies[cell.Page] : nullptr;
        for (const auto& [group, count] : cell.Divisions) {
            auto shorter = [&strokes](std::size_t a, std::size_t b) {
                int la = Length(strokes[a]), lb = Length(strokes[b]);
                return la != lb ? la < lb : a > b;
            };
            std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(shorter)> longest(shorter);
            for (std::size_t i = 0; i < strokes.size(); ++i)
                if (strokes[i].Kind == cell.Kind && groupOf(cell.Page, i) == group) longest.push(i);
            int left = count;
            while (left > 0 && !longest.empty() && Length(strokes[longest.top()]) >= 2) {
                std::size_t i = longest.top();
                longest.pop();
                auto divide = [](std::vector<Stroke>& list, std::size_t at) {
                    Stroke& s = list[at];
                    int mx = (s.X1 + s.X2) / 2, my = (s.Y1 + s.Y2) / 2;
                    Stroke second = s;
                    second.X1 = mx, second.Y1 = my;
                    s.X2 = mx, s.Y2 = my;
                    list.push_back(second);
                };
                divide(strokes, i);
                std::size_t added = strokes.size() - 1;
                if (twinCopies) {
                    twinCopies->resize(strokes.size());
                    for (const auto& [twin, at] : (*twinCopies)[i]) {
                        LaidOutPage& copy = laid[twin];
                        divide(copy.Strokes, at);
                        copy.BaseStroke.push_back(added);
                        (*twinCopies)[added].push_back({twin, copy.Strokes.size() - 1});
                    }
                }
                longest.push(i);
                longest.push(added);
                --left;
            }
            cell.Missing += left;
        }
        if (cell.Missing > 0)
            problems.push_back("Лист "_cp + std::to_string(cell.Page) + ": не хватает "_cp +
                               std::to_string(cell.Missing) + " штрихов вида "_cp + std::to_string(cell.Kind));
    }
    for (std::size_t r = 0; r < runs.size(); ++r)
        if (runMissing[r] != 0)
            problems.push_back("Прогон "_cp + std::to_string(r + 1) + ": "_cp +
                               std::to_string(runs[r].Strokes - runMissing[r]) + " штрихов, а в данных "_cp +
                               std::to_string(runs[r].Strokes));
    // Twin pages come out of their bases; their own counts are checked.
    for (auto& [page, result] : laid) {
        if (data.TwinOf[static_cast<std::size_t>(page)] == 0 || !data.HasStrokeTargets[static_cast<std::size_t>(page)])
            continue;
        std::vector<Stroke> given;
        for (const SchematicStep& step : data.Steps)
            if (const auto* st = std::get_if<SchematicStrokeSpec>(&step); st && st->Page == page)
                given.push_back({st->OwnerId, st->Kind, st->X1, st->Y1, st->X2, st->Y2});
        std::array<int, WireKindCount> count = CountKinds(result.Strokes, given);
        const auto& target = data.StrokeTargets[static_cast<std::size_t>(page)];
        for (int kind = 0; kind < WireKindCount; ++kind)
            if (count[static_cast<std::size_t>(kind)] != target[static_cast<std::size_t>(kind)])
                problems.push_back("Лист "_cp + std::to_string(page) + ": "_cp +
                                   std::to_string(count[static_cast<std::size_t>(kind)]) + " штрихов вида "_cp +
                                   std::to_string(kind) + ", а в данных "_cp +
                                   std::to_string(target[static_cast<std::size_t>(kind)]));
    }
}

}  // namespace

SchematicDrawing LayOutSchematic(const SchematicData& data) {
    SchematicDrawing drawing;
    drawing.Strokes.AfterStep.resize(data.Steps.size());
    drawing.Strokes.Labels.resize(data.Labels.size());
    drawing.Pictures.resize(MaxSchematicPages + 1);

    // Strokes follow every registration of their owner; the registration
    // gives them to the first that holds.
    std::unordered_map<int32_t, std::vector<std::size_t>> stepsOf;
    int lastPage = 0;
    for (std::size_t i = 0; i < data.Steps.size(); ++i)
        if (const auto* e = std::get_if<SchematicElementSpec>(&data.Steps[i])) {
            stepsOf[e->Id].push_back(i);
            for (int p = 1; p <= MaxSchematicPages; ++p)
                if (e->Pages & (1u << p)) lastPage = std::max(lastPage, p);
        }
    for (const SchematicLabelSpec& label : data.Labels) lastPage = std::max(lastPage, label.Page);
    // A page may hold only strokes at given places, or only its given size.
    for (const SchematicStep& step : data.Steps)
        if (const auto* st = std::get_if<SchematicStrokeSpec>(&step)) lastPage = std::max(lastPage, static_cast<int>(st->Page));
    for (int p = 1; p <= MaxSchematicPages; ++p)
        if (data.PageSizes[static_cast<std::size_t>(p)][0] != 0) lastPage = std::max(lastPage, p);

    // Pages of their own first, then the twins over them.
    std::map<int, LaidOutPage> laid;
    for (bool twins : {false, true})
        for (int page = 1; page <= lastPage; ++page) {
            int base = data.TwinOf[static_cast<std::size_t>(page)];
            if ((base != 0) != twins) continue;
            if (base != 0 && data.TwinOf[static_cast<std::size_t>(base)] != 0) {
                drawing.Strokes.Problems.push_back("Лист "_cp + std::to_string(page) + ": близнец близнеца "_cp +
                                                   std::to_string(base));
                continue;
            }
            laid[page] = base == 0 ? LayOutPage(data, page, drawing.Pictures[static_cast<std::size_t>(page)],
                                                drawing.Strokes.Problems)
                                   : LayOutTwinPage(data, page, base, laid[base], drawing.Strokes.Problems);
        }
    if (!data.RunStrokeTargets.empty()) BalanceRuns(data, laid, stepsOf, drawing.Strokes.Problems);

    // Elements drawn as another take copies of its strokes, owned by them.
    std::unordered_map<int32_t, std::vector<int32_t>> drawnAs;  // original -> the elements drawn as it
    for (const SchematicStep& step : data.Steps)
        if (const auto* e = std::get_if<SchematicElementSpec>(&step); e && e->DrawnAs != 0) {
            std::vector<int32_t>& copies = drawnAs[e->DrawnAs];
            if (std::find(copies.begin(), copies.end(), e->Id) == copies.end()) copies.push_back(e->Id);
        }
    for (const auto& [page, result] : laid) {
        for (const Stroke& s : result.Strokes) {
            std::vector<int32_t> owners{s.Owner};
            if (auto copies = drawnAs.find(s.Owner); copies != drawnAs.end())
                owners.insert(owners.end(), copies->second.begin(), copies->second.end());
            for (int32_t owner : owners) {
                auto steps = stepsOf.find(owner);
                if (steps == stepsOf.end()) continue;
                for (std::size_t step : steps->second)
                    drawing.Strokes.AfterStep[step].push_back({owner, static_cast<int8_t>(page), s.Kind,
                                                               static_cast<int16_t>(s.X1), static_cast<int16_t>(s.Y1),
                                                               static_cast<int16_t>(s.X2), static_cast<int16_t>(s.Y2)});
            }
        }
        for (const LabelBox& box : result.Labels)
            drawing.Strokes.Labels[box.Label] = {static_cast<int16_t>(box.X1), static_cast<int16_t>(box.Y1),
                                                 static_cast<int16_t>(box.X2), static_cast<int16_t>(box.Y2)};
    }
    return drawing;
}
