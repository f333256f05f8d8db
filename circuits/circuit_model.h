// The driven vehicle's electrical circuits as data: elements (nodes,
// contacts, coils, loads), fixed links between them, delay relays, the
// automatic breakers on the 2D panels, the strokes that draw the elements on
// the schematic pages, the terminal points on which the driver clips jumpers,
// and the jumpers themselves.
//
// Circuits are not solved electrically. Every element carries two marks that
// the circuit step rebuilds ten times a second by local propagation:
// - the supply mark: 1 while the element is connected to a source (the
//   catenary supply 100, a battery, or a root the vehicle logic marks);
// - the return mark: 0 none; 2 when a path to the return element 999 holds
//   no load; 1 for a load that has such a path, so current flows through it.
// A 2 on the supply side of every load is a short circuit.
//
// The init registers the supply 100 and the return 999; the vehicle's loader
// and schematic builder register the rest, once, before the first step.
// Afterwards the records change only in place.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "state/id_index.h"
#include "state/value_source.h"

constexpr int32_t SupplyElementId = 100;
constexpr int32_t ReturnElementId = 999;

// A contact chart holds the contact state for control positions -2 to 13.
constexpr int ChartFirstPosition = -2;
constexpr int ChartLastPosition = 13;
constexpr int ChartSize = ChartLastPosition - ChartFirstPosition + 1;

struct CircuitElement {
    int32_t Id = 0;
    uint8_t SupplyMark = 0;  // 0 or 1
    uint8_t ReturnMark = 0;  // 0, 1 (a load carrying current) or 2 (a load-free path to the return)
    // 0 a conductor or contact; above 0 a load of that many amperes, counted
    // in the load current while it carries return mark 1.
    uint8_t Load = 0;
    uint8_t Closed = 0;  // 1 conducting
    // Positive: exchanges marks with that element while both are closed (its
    // own id makes it a root). Zero or negative: a sensing element, closed
    // while element |id| is supplied and connected to the return without a
    // load.
    int32_t FeedingId = 0;
    int32_t MakeCoilId = 0;   // closed while this coil carries a return mark
    int32_t BreakCoilId = 0;  // open while this coil carries a return mark
    uint8_t ClickLevel = 0;   // relay click gain x 10, 0 = silent
    int32_t ControlId = 0;    // cab control whose position picks the state from the chart
    // 1 = closed at that control position; see ChartEntry.
    std::array<uint8_t, ChartSize> Chart{};
    uint8_t Silent = 0;  // 1: its relay makes no click

    // The chart entry of a control position; positions outside the chart
    // read as open and cannot be written.
    uint8_t ChartAt(int position) const;
    void SetChart(int position, uint8_t closed);
};

struct CircuitLink {
    int32_t FromId = 0;
    int32_t ToId = 0;
    // 1: the supply mark crosses only forwards, the return mark both ways
    // into a closed end. 0: like a feeder relation, both ends must be closed.
    uint8_t Directional = 0;
};

// The delay of the contacts that follow the coil with this id.
struct TimeRelay {
    int8_t Delay = 0;      // 10 Hz steps the contact holds after the coil drops
    int8_t Countdown = 0;  // run time
    int32_t HoldingId = 0;  // element whose lost supply drops the contact at once, 0 = none
};

// An automatic circuit breaker on a 2D panel, bound to a circuit element.
struct Relay {
    int32_t ElementId = 0;
    int16_t X = 0, Y = 0;  // on the panel
    int8_t On = 0;         // handle position
    uint8_t Armed = 0;     // 1 at registration; 0: tripped free (kind 2 only)
    int16_t Overload = 0;  // heats by 3 per step of current, cools by 1
    int8_t Panel = 0;      // cab view
    uint8_t Kind = 0;      // 1, 2 or 3
    float Scale = 0.0f;    // picture and click area: 64 x 159 times this
    uint8_t ClickDebounce = 0;
};

// One stroke or symbol of a schematic page, owned by a circuit element.
enum WireKind : uint8_t {
    WireOpenContact = 0,    // a contact's stroke in the open position
    WireClosedContact = 1,  // in the closed position
    WirePlain = 2,
    WireBoxCrossed = 3,     // rectangle with the diagonal from (x1, y2) to (x2, y1)
    WireLamp = 4,           // ring with a cross, diameter the x distance
    WireBox = 5,
    WireRing = 6,
};

struct SchematicWire {
    int32_t OwnerId = 0;
    uint32_t LiveColour = 0;  // 0x00BBGGRR; the colour the schematic view last computed
    uint8_t Kind = 0;
    int8_t Page = 0;
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // sheet pixels at scale 1
};

struct TerminalPoint {
    int16_t X = 0, Y = 0;  // relative to the panel's origin
    int32_t ElementId = 0;
    int8_t Radius = 0;  // hit while the mouse is this close on each axis
    int8_t View = 0;
};

struct Jumper {
    int32_t TerminalA = 0;  // terminal numbers; 0 while not chosen
    int32_t TerminalB = 0;
    int8_t View = 0;  // the view open when it was started
};

constexpr int MaxJumpers = 30;
constexpr int MaxPropagationRanges = 10;

struct PropagationRange {
    int16_t First = 0;  // element slots, walked again after the full rounds
    int16_t Last = 0;
};

inline std::vector<CircuitElement> CircuitElements(1);  // [0] stays empty
inline int32_t SchematicElementCount = 0;
inline IdIndex CircuitElementIndex;
inline std::vector<CircuitLink> CircuitLinks(1);
inline int32_t CircuitLinkCount = 0;
// One record per coil id, all zero until a builder sets one. The circuit
// step keeps pointers to the records, so a record is never erased (only the
// reset clears the table).
inline std::unordered_map<int32_t, TimeRelay> TimeRelays;
inline std::vector<Relay> Relays(1);
inline int32_t RelayCount = 0;
inline IdIndex RelayIndex;  // by element id
inline std::vector<SchematicWire> SchematicWires(1);
inline int32_t SchematicWireCount = 0;
inline std::vector<TerminalPoint> TerminalPoints(1);
inline int32_t TerminalPointCount = 0;
inline std::array<Jumper, MaxJumpers + 1> Jumpers{};  // [0] stays empty
inline int32_t JumperCount = 0;
inline std::array<PropagationRange, MaxPropagationRanges + 1> FedElementRange{};  // [0] unused
inline int8_t PropagationRangeCount = 0;

// The add procedures: each appends one record. A closed value above 1 is
// stored as 1; the marks, chart and silent flag start at 0. The circuit step
// keeps every id resolved to its slot and resolves again when a table grows
// or an id in a record changes, so a builder may set an id in place.
void AddCircuitElement(int32_t id, int32_t feedingId, uint8_t load, uint8_t closed, int32_t makeCoilId,
                       int32_t breakCoilId, uint8_t clickLevel, int32_t controlId);
// The supply 100 and the return 999, both closed roots; the init calls it
// before the vehicle loads.
void AddSupplyAndReturnElements();
void AddCircuitLink(int32_t fromId, int32_t toId, uint8_t directional);
// A breaker makes its element (when registered already) a load of 100, so a
// short behind the breaker shows as 100 A through it and trips it.
void AddRelay(int32_t elementId, int16_t x, int16_t y, int8_t on, int8_t panel, uint8_t kind, float scale);
void AddWire(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t kind);
void AddWire0(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void AddWire1(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void AddWire3(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void AddWire4(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void AddWire5(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void AddWire6(int32_t ownerId, int8_t page, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void AddTerminalPoint(int16_t x, int16_t y, int32_t elementId, int8_t view, int8_t radius);
// Marks the element slots first..last to be walked once more after the two
// full propagation rounds. False when the ten ranges are taken.
bool AddPropagationRange(int16_t first, int16_t last);
// The delay relay of a coil, created empty on first use; builders set its
// delay and holding element.
TimeRelay& TimeRelayOf(int32_t coilId);

// Starts a jumper at terminal A (terminal B still 0, set directly when the
// driver lets go over a terminal) or adds a finished one. Gives its number,
// or 0 when all 30 are in use: a press on a terminal then starts nothing.
int32_t AddJumper(int32_t terminalA, int32_t terminalB, int8_t view);
// Drops the newest jumper; nothing when there is none.
void RemoveNewestJumper();
// The circuit element a terminal number stands on; 0 for no such terminal.
int32_t TerminalElementId(int32_t terminal);

// Lookups by id: the empty record for an unregistered id, nullptr from the
// Find forms, so a write naming an unregistered id does nothing.
const CircuitElement& CircuitElementById(int32_t id);
CircuitElement* FindCircuitElement(int32_t id);
Relay* FindRelay(int32_t elementId);

// Sets the closed flag of a registered element.
void SetElementClosed(int32_t id, uint8_t closed);

// Flags that follow an element's marks, for the loaders: a machine that runs
// while its element is supplied, a fan that cools while its switch is.
FlagSource SupplyMarkOf(int32_t elementId);
FlagSource ReturnMarkOf(int32_t elementId);

// Bumped by every reset, so caches built over the tables know to rebuild.
inline uint32_t CircuitModelGeneration = 0;

void ResetCircuitModel();

// Puts every circuit unit (model, step, heating, schematic view) back to its
// load-time state.
void ResetCircuits();
