// Checks of a laid-out schematic that every vehicle's pages must pass:
// nothing drawn over anything else, every element joined to its feeder on
// the page, every label over what it names, everything inside its picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "circuits/schematic_format.h"
#include "circuits/schematic_layout.h"

namespace schematic_checks {

struct Box {
    int X1, Y1, X2, Y2;  // X1 <= X2, Y1 <= Y2
    bool Overlaps(const Box& o) const { return X1 < o.X2 && o.X1 < X2 && Y1 < o.Y2 && o.Y1 < Y2; }
    bool Touches(const Box& o) const { return X1 <= o.X2 && o.X1 <= X2 && Y1 <= o.Y2 && o.Y1 <= Y2; }
};

inline Box BoxOf(const SchematicStrokeSpec& s) {
    return {std::min(s.X1, s.X2), std::min(s.Y1, s.Y2), std::max(s.X1, s.X2), std::max(s.Y1, s.Y2)};
}

inline bool IsLine(const SchematicStrokeSpec& s) { return s.Kind <= WirePlain; }

inline int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

inline bool OnSegment(const SchematicStrokeSpec& s, int x, int y) {
    return Cross(s.X1, s.Y1, s.X2, s.Y2, x, y) == 0 && x >= std::min(s.X1, s.X2) && x <= std::max(s.X1, s.X2) &&
           y >= std::min(s.Y1, s.Y2) && y <= std::max(s.Y1, s.Y2);
}

// Two line strokes that share more than an end of either: they cross, or
// one runs along the other.
inline bool LinesClash(const SchematicStrokeSpec& a, const SchematicStrokeSpec& b) {
    if (!BoxOf(a).Touches(BoxOf(b))) return false;
    int64_t d1 = Cross(b.X1, b.Y1, b.X2, b.Y2, a.X1, a.Y1), d2 = Cross(b.X1, b.Y1, b.X2, b.Y2, a.X2, a.Y2);
    int64_t d3 = Cross(a.X1, a.Y1, a.X2, a.Y2, b.X1, b.Y1), d4 = Cross(a.X1, a.Y1, a.X2, a.Y2, b.X2, b.Y2);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (d1 == 0 && d2 == 0) {  // on one line: clash when they share more than a point
        bool vertical = a.X1 == a.X2 && b.X1 == b.X2;
        int a1 = vertical ? std::min(a.Y1, a.Y2) : std::min(a.X1, a.X2), a2 = vertical ? std::max(a.Y1, a.Y2) : std::max(a.X1, a.X2);
        int b1 = vertical ? std::min(b.Y1, b.Y2) : std::min(b.X1, b.X2), b2 = vertical ? std::max(b.Y1, b.Y2) : std::max(b.X1, b.X2);
        return std::min(a2, b2) > std::max(a1, b1);
    }
    return false;
}

// A line stroke entering the inside of a symbol's box (its edge may be met).
inline bool LineEntersBox(const SchematicStrokeSpec& line, const Box& box) {
    Box inner{box.X1 + 1, box.Y1 + 1, box.X2 - 1, box.Y2 - 1};
    if (inner.X1 > inner.X2 || inner.Y1 > inner.Y2) return false;
    for (int k = 0; k <= 16; ++k) {  // sample the line; symbols are far larger than a sixteenth of a stroke's gap
        double t = k / 16.0;
        double x = line.X1 + (line.X2 - line.X1) * t, y = line.Y1 + (line.Y2 - line.Y1) * t;
        if (x > inner.X1 && x < inner.X2 && y > inner.Y1 && y < inner.Y2) return true;
    }
    return false;
}

// Whether two strokes meet: an end of one on the other, or on a symbol's box.
inline bool Meet(const SchematicStrokeSpec& a, const SchematicStrokeSpec& b) {
    auto endOn = [](const SchematicStrokeSpec& end, const SchematicStrokeSpec& on) {
        for (auto [x, y] : {std::pair<int, int>{end.X1, end.Y1}, std::pair<int, int>{end.X2, end.Y2}}) {
            if (IsLine(on) ? OnSegment(on, x, y) : BoxOf(on).Touches(Box{x, y, x, y})) return true;
        }
        return false;
    };
    return endOn(a, b) || endOn(b, a);
}

inline std::vector<std::string> DrawingFaults(const SchematicData& data, const SchematicDrawing& drawing) {
    std::vector<std::string> faults;
    auto fault = [&faults](const std::string& text) {
        if (faults.size() < 25) faults.push_back(text);
    };
    std::map<int, std::vector<SchematicStrokeSpec>> byPage;
    for (const auto& strokes : drawing.Strokes.AfterStep)
        for (const SchematicStrokeSpec& s : strokes) byPage[s.Page].push_back(s);
    for (const SchematicStep& step : data.Steps)
        if (const auto* s = std::get_if<SchematicStrokeSpec>(&step)) byPage[s->Page].push_back(*s);

    // An element drawn as another lies on its strokes: the two never
    // register together.
    auto drawnAlike = [&data](int32_t a, int32_t b) {
        const SchematicElementSpec* ea = data.Element(a);
        const SchematicElementSpec* eb = data.Element(b);
        return (ea && ea->DrawnAs == b) || (eb && eb->DrawnAs == a);
    };

    for (auto& [page, strokes] : byPage) {
        // A twin page is drawn over its base page's picture.
        int pictured = data.TwinOf[static_cast<std::size_t>(page)] != 0 ? data.TwinOf[static_cast<std::size_t>(page)] : page;
        const SheetPicture& picture = drawing.Pictures[static_cast<std::size_t>(pictured)];
        std::string on = " on page " + std::to_string(page);
        for (const SchematicStrokeSpec& s : strokes) {
            Box b = BoxOf(s);
            if (b.X1 < 0 || b.Y1 < 0 || b.X2 >= picture.Width || b.Y2 >= picture.Height)
                fault("a stroke of " + std::to_string(s.OwnerId) + " leaves the picture" + on);
        }
        for (std::size_t i = 0; i < strokes.size(); ++i)
            for (std::size_t j = i + 1; j < strokes.size(); ++j) {
                const SchematicStrokeSpec &a = strokes[i], &b = strokes[j];
                if (a.OwnerId == b.OwnerId || drawnAlike(a.OwnerId, b.OwnerId)) continue;
                bool clash = IsLine(a) && IsLine(b) ? LinesClash(a, b)
                             : IsLine(a)            ? LineEntersBox(a, BoxOf(b))
                             : IsLine(b)            ? LineEntersBox(b, BoxOf(a))
                                                    : BoxOf(a).Overlaps(BoxOf(b));
                if (clash)
                    fault("strokes of " + std::to_string(a.OwnerId) + " and " + std::to_string(b.OwnerId) + " clash" + on);
            }
        // Printed texts: apart from each other and from every stroke.
        std::vector<Box> texts;
        for (const SheetInk& ink : picture.Ink)
            if (ink.What == SheetInk::Text)
                texts.push_back({ink.X1, ink.Y1 + 2, ink.X1 + SheetTextWidth(ink.Words, ink.Size) - 2, ink.Y1 + ink.Size + 1});
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (texts[i].Overlaps(texts[j])) fault("two texts overlap" + on + " at x " + std::to_string(texts[i].X1) + ", y " + std::to_string(texts[i].Y1));
            for (const SchematicStrokeSpec& s : strokes)
                if (IsLine(s) ? LineEntersBox(s, {texts[i].X1 - 1, texts[i].Y1 - 1, texts[i].X2 + 1, texts[i].Y2 + 1})
                              : BoxOf(s).Overlaps(texts[i]))
                    fault("a stroke of " + std::to_string(s.OwnerId) + " runs through a text" + on + " at x " +
                          std::to_string(texts[i].X1) + ", y " + std::to_string(texts[i].Y1));
        }
    }

    // Label areas: apart from each other, and over what they name.
    for (std::size_t i = 0; i < data.Labels.size(); ++i) {
        const auto& r = drawing.Strokes.Labels[i];
        Box area{r.X1, r.Y1, r.X2, r.Y2};
        for (std::size_t j = i + 1; j < data.Labels.size(); ++j) {
            const auto& o = drawing.Strokes.Labels[j];
            if (data.Labels[j].Page == data.Labels[i].Page && area.Overlaps({o.X1, o.Y1, o.X2, o.Y2}))
                fault("the areas of labels " + std::to_string(i) + " and " + std::to_string(j) + " overlap");
        }
        if (area.X2 <= area.X1 || area.Y2 <= area.Y1) fault("label " + std::to_string(i) + " has no area");
        for (int32_t id : data.Labels[i].Elements) {
            bool over = false;
            for (const SchematicStrokeSpec& s : byPage[data.Labels[i].Page])
                if (s.OwnerId == id && area.Touches(BoxOf(s))) over = true;
            if (!over) fault("label " + std::to_string(i) + " is not over element " + std::to_string(id));
        }
    }

    // Every element meets its nearest drawn feeder on each page both are on.
    std::map<int32_t, const SchematicElementSpec*> elements;
    for (const SchematicStep& step : data.Steps)
        if (const auto* e = std::get_if<SchematicElementSpec>(&step)) elements.emplace(e->Id, e);
    for (auto& [page, strokes] : byPage) {
        std::map<int32_t, std::vector<const SchematicStrokeSpec*>> of;
        for (const SchematicStrokeSpec& s : strokes) of[s.OwnerId].push_back(&s);
        for (const auto& [id, element] : elements) {
            if (!(element->Pages & (1u << page))) continue;
            int32_t feeder = element->FeedingId;
            while (feeder > 0 && elements.count(feeder) && elements[feeder]->Pages == 0 && elements[feeder]->FeedingId != feeder)
                feeder = elements[feeder]->FeedingId;
            if (feeder <= 0 || feeder == id || !elements.count(feeder) || !(elements[feeder]->Pages & (1u << page))) continue;
            bool met = false;
            for (const SchematicStrokeSpec* a : of[id])
                for (const SchematicStrokeSpec* b : of[feeder]) met = met || Meet(*a, *b);
            if (!met) fault("element " + std::to_string(id) + " does not meet its feeder " + std::to_string(feeder) + " on page " + std::to_string(page));
        }
    }
    return faults;
}

inline std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += f + "\n";
    return text;
}

}  // namespace schematic_checks
