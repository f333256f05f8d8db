// The instructor's numbered troubles and the list of scheduled locomotive
// faults.
//
// A trouble is addressed by its number everywhere: the parts of the program
// that react to one read its state. A locomotive fault forces a circuit
// element's contact or makes a reservoir leak once its delay has run out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int MaxTroubles = 76;
constexpr std::size_t TroubleNameLength = 20;

struct Trouble {
    uint8_t Key1 = 0;  // virtual-key codes of the entry key pair, 0 = none
    uint8_t Key2 = 0;
    // 0 off, 1 on, 2 taken up by the part that reacts (a traffic train
    // running, for example); scenarios may write other values.
    int16_t State = 0;
    std::string Name;  // at most 20 characters
};

inline std::vector<Trouble> Troubles(1);
inline int32_t TroubleCount = 0;

// Appends a trouble in state 0; beyond the 76 the table holds, the trouble is
// refused with a line in the missing-file list.
void AddTrouble(const std::string& name, uint8_t key1, uint8_t key2);
// Registers the 76 troubles in their fixed order.
void RegisterTroubles();

// The state of trouble n; 0 for a number outside the table, so scenario and
// console numbers can be passed as they come.
int16_t TroubleState(int number);
// Sets trouble n's state; a number outside the table changes nothing.
void SetTroubleState(int number, int16_t state);

enum LocFaultKind : uint8_t {
    FaultContactOpen = 0,    // the element's contact is forced open
    FaultContactClosed = 1,  // forced closed
    FaultContactReturn = 2,  // forced to the return state
    FaultAirLeak = 3,        // the reservoir with the id leaks
};

struct LocTrouble {
    uint8_t FaultKind = 0;
    int32_t ElementId = 0;  // circuit element, or reservoir for an air leak
    int16_t Delay = 0;      // seconds until it takes effect
};

// The fault list is appended and repaired from both threads (input on the
// engine thread, scenario and random faults on the simulation thread), so it
// sits behind a small lock of its own and is reached only through these
// procedures: nobody can hold a reference into it while it reallocates.

// Appends a fault. Delays beyond the 16-bit field are held at its limits.
void AddLocTrouble(int32_t elementId, uint8_t kind, int32_t delaySeconds);
// The repair: contacts forced open close again, the list empties, and burnt or
// extinguished heated elements are whole again.
void ClearLocTroubles();
// Number of faults in the list.
int32_t LocTroubleCount();
// A copy of the list, 1-based with the empty fault 0, for readers that walk it.
std::vector<LocTrouble> LocTroublesSnapshot();

// Calls the visitor with each fault in order, under the list's lock, so it
// may change a fault in place (counting its delay down, say). A fault added
// or a repair made from inside the visitor is carried out when the walk ends.
template <typename Visitor>
void ForEachLocTrouble(Visitor&& visit);

void ResetTroubles();

// --- the walk, kept inline for the visitor's sake ---
namespace loc_troubles_detail {
// Takes the lock and marks this thread as walking.
class Walk {
public:
    Walk();
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    std::vector<LocTrouble>& List();
};
}  // namespace loc_troubles_detail

template <typename Visitor>
void ForEachLocTrouble(Visitor&& visit) {
    loc_troubles_detail::Walk walk;
    std::vector<LocTrouble>& list = walk.List();
    for (std::size_t i = 1; i < list.size(); ++i) visit(list[i]);
}
