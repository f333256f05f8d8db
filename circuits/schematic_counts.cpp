/*
 * Counts what schematic builders added to the global element, link, stroke, label and range tables
 * after a mark, and renders the figures as text. A caller takes a mark with
 * MarkSchematicRegistries before building, then passes it to CountSchematicSince;
 * FormatSchematicCounts prints the result.
 */
#include "circuits/schematic_counts.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <unordered_map>

#include "circuits/circuit_model.h"
#include "state/resources.h"

SchematicRegistryMark MarkSchematicRegistries() {
    // The brace order follows the fields of SchematicRegistryMark: elements, links, wires, labels,
    // ranges.
    return {SchematicElementCount, CircuitLinkCount, SchematicWireCount, SchematicLabelCount, PropagationRangeCount};
}

SchematicCounts CountSchematicSince(const SchematicRegistryMark& mark) {
    SchematicCounts counts;
    // Records counts the whole table, while every other element figure covers only slots after the
    // mark.
    counts.Records = SchematicElementCount;
    // Make and break coil ids share one set, so a coil named by both kinds of contact, or by many
    // contacts, counts once.
    std::set<int32_t> coils;
    // Holds one page bit mask per element id registered since the mark, so strokes owned by older
    // elements find no entry and are not counted here.
    std::unordered_map<int32_t, uint32_t> pagesOf;
    // Slots run from 1 up to the count, so for a mark of 10 and a count of 14 the new slots are 11
    // to 14.
    for (int32_t slot = mark.Elements + 1; slot <= SchematicElementCount; ++slot) {
        const CircuitElement& element = CircuitElements[static_cast<std::size_t>(slot)];
        ++counts.Elements;
        ++(element.Closed ? counts.Closed : counts.Open);
        ++counts.ByLoad[element.Load];
        if (element.ControlId > 0) ++counts.WithControl;
        if (element.MakeCoilId != 0) {
            ++counts.WithMakeCoil;
            coils.insert(element.MakeCoilId);
        }
        if (element.BreakCoilId != 0) {
            ++counts.WithBreakCoil;
            coils.insert(element.BreakCoilId);
        }
        if (element.ClickLevel > 0) ++counts.ByClickLevel[element.ClickLevel];
        if (element.FeedingId <= 0) ++counts.Sensing;
        if (element.FeedingId == element.Id) ++counts.Roots;
        pagesOf.emplace(element.Id, 0u);
    }
    counts.DistinctCoils = static_cast<int32_t>(coils.size());

    for (int32_t i = mark.Links + 1; i <= CircuitLinkCount; ++i) {
        const CircuitLink& link = CircuitLinks[static_cast<std::size_t>(i)];
        ++counts.Links;
        ++(link.Directional ? counts.DirectionalLinks : counts.PlainLinks);
        if (link.ToId == ReturnElementId) ++counts.LinksToReturn;
    }

    for (int32_t i = mark.Wires + 1; i <= SchematicWireCount; ++i) {
        const SchematicWire& wire = SchematicWires[static_cast<std::size_t>(i)];
        // Kinds 7 and above are left out of the per-page table but still set their owner's page
        // bit below.
        if (wire.Kind < 7) ++counts.WiresByPage[wire.Page][wire.Kind];
        auto owner = pagesOf.find(wire.OwnerId);
        // Only pages 0 to 31 fit the 32-bit mask; strokes on other pages leave it unchanged.
        if (owner != pagesOf.end() && wire.Page >= 0 && wire.Page < 32) owner->second |= 1u << wire.Page;
    }
    // A second pass, because every stroke must be seen first; an id registered twice reads the
    // same mask for each of its slots.
    for (int32_t slot = mark.Elements + 1; slot <= SchematicElementCount; ++slot) {
        int32_t id = CircuitElements[static_cast<std::size_t>(slot)].Id;
        uint32_t pages = pagesOf[id];
        ++counts.ElementsByPages[pages];
        if (pages == 0) counts.WithoutStrokes.push_back(id);
    }

    std::set<std::string> texts;
    for (int32_t i = mark.Labels + 1; i <= SchematicLabelCount; ++i) {
        const SchematicLabel& label = SchematicLabels[static_cast<std::size_t>(i)];
        ++counts.LabelsByPage[label.Page];
        texts.insert(label.Text);
    }
    counts.DistinctLabelTexts = static_cast<int32_t>(texts.size());

    // The delay relay figures read the whole relay table, not just what came after the mark.
    for (const auto& [id, relay] : TimeRelays)
        if (relay.Delay != 0 || relay.HoldingId != 0) counts.TimedCoils.push_back(id);
    std::sort(counts.TimedCoils.begin(), counts.TimedCoils.end());
    counts.TimeRelays = static_cast<int32_t>(counts.TimedCoils.size());
    // Ranges is the difference in the range count, but RangeRecords stops at MaxPropagationRanges.
    counts.Ranges = PropagationRangeCount - mark.Ranges;
    for (int32_t i = mark.Ranges + 1; i <= PropagationRangeCount && i <= MaxPropagationRanges; ++i)
        counts.RangeRecords.push_back({FedElementRange[static_cast<std::size_t>(i)].First,
                                       FedElementRange[static_cast<std::size_t>(i)].Last});
    return counts;
}

std::string FormatSchematicCounts(const SchematicCounts& counts) {
    std::ostringstream out;
    out << "records " << counts.Records << "; elements " << counts.Elements << " (closed " << counts.Closed << ", open " << counts.Open << "); by load";
    for (const auto& [load, n] : counts.ByLoad) out << ' ' << load << ':' << n;
    out << "\ncontrol " << counts.WithControl << ", make coil " << counts.WithMakeCoil << ", break coil "
        << counts.WithBreakCoil << ", coils " << counts.DistinctCoils << "; clicks";
    for (const auto& [level, n] : counts.ByClickLevel) out << ' ' << level << ':' << n;
    out << "\nsensing " << counts.Sensing << ", roots " << counts.Roots << "\nlinks " << counts.Links << " (plain "
        << counts.PlainLinks << ", directional " << counts.DirectionalLinks << ", to the return "
        << counts.LinksToReturn << ")\n";
    for (const auto& [page, kinds] : counts.WiresByPage) {
        out << "strokes on page " << page << ':';
        for (int32_t n : kinds) out << ' ' << n;
        out << '\n';
    }
    out << "labels";
    for (const auto& [page, n] : counts.LabelsByPage) out << " page " << page << ':' << n;
    out << ", texts " << counts.DistinctLabelTexts << "\ndelay relays " << counts.TimeRelays;
    // The opening parenthesis goes before the coil equal to the first one, and a comma before each
    // of the others.
    for (int32_t coil : counts.TimedCoils) out << (coil == counts.TimedCoils.front() ? " (" : ", ") << coil;
    out << (counts.TimedCoils.empty() ? "" : ")") << ", ranges " << counts.Ranges;
    for (const auto& [first, last] : counts.RangeRecords) out << ' ' << first << ".." << last;
    out << "\nelements by pages";
    for (const auto& [pages, n] : counts.ElementsByPages) out << ' ' << pages << ':' << n;
    out << "\nwithout strokes " << counts.WithoutStrokes.size() << '\n';
    return out.str();
}
