/*
 * Keeps the numbered trouble table and the locomotive fault list. RegisterTroubles feeds the fixed
 * table through AddTrouble, so trouble n sits at index n of Troubles behind an unused slot 0, and
 * every access by number goes through the bounds checks of TroubleState and SetTroubleState. The
 * fault list is also 1-based and sits behind a recursive lock. While a thread is inside
 * ForEachLocTrouble, the additions and repairs it asks for are queued and run once its outermost
 * walk ends, so they never resize the vector under the visitor's reference.
 */
#include "route/troubles.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <mutex>

#include "state/circuit_hooks.h"
#include "state/registries.h"
#include "state/variables.h"

namespace {

struct TroubleRow {
    const char* Name;
    uint8_t Key1, Key2;
};

// The instructor's troubles in their numbering order; the keys are the
// virtual-key pair that switches each one (0, 0: only scenarios and other
// troubles switch it).
constexpr TroubleRow TroubleTable[MaxTroubles] = {
    {"strelka", 49, 50},
    {"ks_rock", 49, 51},
    {"rail_1500", 49, 52},
    {"rail_750", 17, 52},
    {"V_KS_down", 17, 53},
    {"V_KS_up", 17, 54},
    {"avto", 49, 55},
    {"human", 49, 56},
    {"puteec", 17, 56},
    {"wagon_1500", 49, 57},
    {"wagon_750", 17, 57},
    {"yellow_board", 49, 48},
    {"nachalo", 49, 189},
    {"konec", 49, 187},
    {"ponab", 49, 220},
    {"no_signal", 50, 51},
    {"signal_red", 0, 0},
    {"signal_yellow", 0, 0},
    {"signal_green", 0, 0},
    {"epk", 50, 220},
    {"no_code", 0, 0},
    {"code_red", 0, 0},
    {"code_yellow", 0, 0},
    {"code_green", 0, 0},
    {"kran_over_reduktor", 51, 52},
    {"kran_slow_down_p", 51, 53},
    {"kran_quick_down_p", 51, 54},
    {"brake_release", 51, 55},
    {"ept_down", 51, 56},
    {"brake_wags", 51, 57},
    {"konc_kran", 51, 48},
    {"low_brake_pressure", 51, 189},
    {"fog-", 52, 54},
    {"fog+", 52, 53},
    {"adhesion", 52, 55},
    {"tolk_nz", 52, 56},
    {"tolk_vp", 52, 57},
    {"bok_tolk", 52, 48},
    {"reset_traffic", 53, 54},
    {"traffic_speed+20", 53, 55},
    {"traffic_speed-20", 53, 56},
    {"traf_iskrenie", 53, 57},
    {"mvps_navstrechu", 53, 48},
    {"td_prig_down_up", 53, 189},
    {"tp_down", 53, 187},
    {"tp_up", 53, 220},
    {"petarda", 54, 55},
    {"signalist_yel_fl", 54, 56},
    {"signalist_red_fl", 54, 57},
    {"signalist_stop", 54, 48},
    {"zaraza", 54, 189},
    {"polzun", 54, 187},
    {"privod_skor", 54, 220},
    {"ugol_ogr", 55, 56},
    {"ugol", 55, 57},
    {"ugol_sosed", 55, 48},
    {"enter_signal", 55, 189},
    {"exit_signal", 55, 187},
    {"abnormal_signal", 55, 220},
    {"poezd_iskren", 56, 57},
    {"rain -", 56, 48},
    {"rain +", 56, 189},
    {"tp1 propyl", 56, 187},
    {"tp2 propyl", 56, 220},
    {"perekos opor", 57, 48},
    {"priglasitelniy", 57, 189},
    {"znak_svistok", 57, 187},
    {"runaway_wagons", 57, 220},
    {"udalenie", 48, 189},
    {"probka_TM", 48, 187},
    {"zagraditelniy", 48, 220},
    {"norm svetofor", 0, 0},
    {"norm alsn", 0, 0},
    {"kran_over_zolotnik", 0, 0},
    {"KS_null", 0, 0},
    {"rout signal", 0, 0},
};
// Compilation fails if the table lists fewer than MaxTroubles rows, because the rows left out
// would be value-initialised with a null name.
static_assert(TroubleTable[MaxTroubles - 1].Name != nullptr, "every trouble has a row");

// The fault list and its lock. The lock is recursive so that a visitor may
// take a snapshot or start a nested walk on its own thread.
std::recursive_mutex LocTroubleMutex;
// Slot 0 is the empty fault and real faults start at index 1, so the count is the size minus one.
std::vector<LocTrouble> LocTroubleList(1);

// Changes to the list asked for while this thread walks it, carried out in
// order once the walk ends.
thread_local int WalkDepth = 0;
thread_local std::vector<std::function<void()>> DeferredChanges;

// Returns true and queues the change only while this thread is inside a walk; otherwise the caller
// goes on and makes the change itself.
bool DeferWhileWalking(std::function<void()> change) {
    if (WalkDepth == 0) return false;
    DeferredChanges.push_back(std::move(change));
    return true;
}

}  // namespace

void AddTrouble(const std::string& name, uint8_t key1, uint8_t key2) {
    // Each refused row adds its own line to the missing-file list, and the count stays at
    // MaxTroubles.
    if (TroubleCount >= MaxTroubles) {
        AddMissingFile("Too many troubles: only the first " + std::to_string(MaxTroubles) + " are registered");
        return;
    }
    ++TroubleCount;
    // Because index 0 is the unused slot, the trouble just counted lands at index TroubleCount.
    // Names longer than TroubleNameLength are cut.
    Troubles.push_back({key1, key2, 0, name.substr(0, TroubleNameLength)});
}

// Both bounds are checked, so numbers such as 0 or 77 read 0 instead of indexing out of range.
int16_t TroubleState(int number) {
    return number >= 1 && number <= TroubleCount && number < static_cast<int>(Troubles.size()) ? Troubles[number].State
                                                                                              : int16_t{0};
}

void SetTroubleState(int number, int16_t state) {
    if (number >= 1 && number <= TroubleCount && number < static_cast<int>(Troubles.size()))
        Troubles[number].State = state;
}

void RegisterTroubles() {
    // After ResetTroubles this numbers the rows 1 to 76 in table order; a second call without a
    // reset refuses every row.
    for (const TroubleRow& row : TroubleTable) AddTrouble(row.Name, row.Key1, row.Key2);
}

void AddLocTrouble(int32_t elementId, uint8_t kind, int32_t delaySeconds) {
    // Inside a walk, a push_back could reallocate under the visitor's reference, so the call is
    // captured by value and replayed when the walk ends.
    if (DeferWhileWalking([=] { AddLocTrouble(elementId, kind, delaySeconds); })) return;
    // For example, 40000 s is held at 32767 and -40000 s at -32768.
    auto delay = static_cast<int16_t>(std::clamp<int32_t>(delaySeconds, std::numeric_limits<int16_t>::min(),
                                                          std::numeric_limits<int16_t>::max()));
    std::lock_guard lock(LocTroubleMutex);
    LocTroubleList.push_back({kind, elementId, delay});
}

void ClearLocTroubles() {
    if (DeferWhileWalking([] { ClearLocTroubles(); })) return;
    // The ids of open-contact faults are collected under the lock, and a duplicate id is closed
    // once per fault.
    std::vector<int32_t> forcedOpen;
    {
        std::lock_guard lock(LocTroubleMutex);
        for (std::size_t i = 1; i < LocTroubleList.size(); ++i)
            if (LocTroubleList[i].FaultKind == FaultContactOpen) forcedOpen.push_back(LocTroubleList[i].ElementId);
        LocTroubleList.resize(1);
    }
    // Outside the list's lock: the circuit unit takes no lock of ours.
    for (int32_t id : forcedOpen) SetCircuitElementClosed(id, 1);
    // Heated elements are 1-based; states 1 and 2 go back to 0 and any other state is left as it
    // is.
    for (int32_t i = 1; i <= HeatedElementCount; ++i) {
        HeatedElement& element = HeatedElements[i];
        if (element.HeatState == 1 || element.HeatState == 2) element.HeatState = 0;
    }
}

int32_t LocTroubleCount() {
    std::lock_guard lock(LocTroubleMutex);
    return static_cast<int32_t>(LocTroubleList.size()) - 1;
}

std::vector<LocTrouble> LocTroublesSnapshot() {
    std::lock_guard lock(LocTroubleMutex);
    return LocTroubleList;
}

namespace loc_troubles_detail {

Walk::Walk() {
    LocTroubleMutex.lock();
    ++WalkDepth;
}

Walk::~Walk() {
    --WalkDepth;
    LocTroubleMutex.unlock();
    // Only the outermost walk runs the queue, and only after the unlock. With the depth back at 0,
    // each change runs directly instead of being queued again.
    if (WalkDepth > 0 || DeferredChanges.empty()) return;
    std::vector<std::function<void()>> changes;
    // Swapping empties the queue first, so changes queued by a walk that a change starts are run
    // when that walk ends, not lost or run twice.
    changes.swap(DeferredChanges);
    for (auto& change : changes) change();
}

// Use the reference only while this Walk holds the lock.
std::vector<LocTrouble>& Walk::List() {
    return LocTroubleList;
}

}  // namespace loc_troubles_detail

void ResetTroubles() {
    // The vector goes back to only the unused slot 0, so RegisterTroubles can number the table
    // from 1 again.
    Troubles.assign(1, Trouble());
    TroubleCount = 0;
    std::lock_guard lock(LocTroubleMutex);
    LocTroubleList.assign(1, LocTrouble());
}
