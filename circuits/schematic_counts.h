// What a schematic builder registered, counted: the figures a vehicle's
// schematic is checked against (elements by start state, load, coils,
// control and click level, links by flag, strokes by page and kind, labels
// by page and text, delay relays, ranges, elements without strokes).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The registry sizes at one moment; counting "since" a mark counts what was
// registered after it.
struct SchematicRegistryMark {
    int32_t Elements = 0;
    int32_t Links = 0;
    int32_t Wires = 0;
    int32_t Labels = 0;
    int32_t Ranges = 0;
};

SchematicRegistryMark MarkSchematicRegistries();

struct SchematicCounts {
    int32_t Records = 0;   // SchematicElementCount: the shell's records and every builder's
    int32_t Elements = 0;  // registered since the mark
    int32_t Closed = 0;
    int32_t Open = 0;
    std::map<int, int32_t> ByLoad;        // load value -> elements
    int32_t WithControl = 0;              // contacts that follow a cab control's chart
    int32_t WithMakeCoil = 0;
    int32_t WithBreakCoil = 0;
    int32_t DistinctCoils = 0;            // coils named by the contacts
    std::map<int, int32_t> ByClickLevel;  // level -> contacts (0 left out)
    int32_t Sensing = 0;                  // feeding id 0 or negative
    int32_t Roots = 0;                    // feeding themselves
    int32_t Links = 0;
    int32_t PlainLinks = 0;               // stored flag 0
    int32_t DirectionalLinks = 0;         // stored flag 1, links to the return included
    int32_t LinksToReturn = 0;
    std::map<int, std::array<int32_t, 7>> WiresByPage;  // page -> strokes by kind
    std::map<int, int32_t> LabelsByPage;
    int32_t DistinctLabelTexts = 0;
    int32_t TimeRelays = 0;               // entries with a delay or holding element
    std::vector<int32_t> TimedCoils;      // their coil ids, ascending
    int32_t Ranges = 0;
    std::vector<std::pair<int32_t, int32_t>> RangeRecords;  // first and last record of each
    // Elements by the pages their strokes are on: bit p for page p, 0 for
    // none; and the ids of the elements with no stroke at all.
    std::map<uint32_t, int32_t> ElementsByPages;
    std::vector<int32_t> WithoutStrokes;
};

SchematicCounts CountSchematicSince(const SchematicRegistryMark& mark);

// The counts as a few lines of text, for test failures and tools.
std::string FormatSchematicCounts(const SchematicCounts& counts);
