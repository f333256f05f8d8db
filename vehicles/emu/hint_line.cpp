// The hint line: what the driver should do next. The rules run from the
// least to the most urgent and the last that holds wins; the common speed,
// signal and supply advice is laid over it last.
#include <array>

#include "dynamics/safety_alsn.h"
#include "dynamics/train_brakes.h"
#include "render/driving_evaluation.h"
#include "state/process_state.h"
#include "vehicles/emu/emu.h"
#include "vehicles/emu/logic.h"

namespace emu {
namespace {

struct Rule {
    bool (*Holds)(const State&);
    int Text;
    const char* Key;
};

constexpr Rule Rules[] = {
    {[](const State&) { return true; }, 160, ""},
    {[](const State&) { return RecordOrEmpty(Bogies, 1).Direction == 0; }, 162, " W"},
    {[](const State&) { return DoorsClosedSide1 == 0; }, 193, " T"},
    {[](const State&) { return DoorsClosedSide2 == 0; }, 194, " Y"},
    {[](const State&) { return LocoSignalLamp == LampRedYellow; }, 163, ""},
    {[](const State&) { return EptPowerOn == 0; }, 184, " Shift+V"},
    {[](const State&) { return PositionOf(SafetyDeviceSwitch) == 0; }, 164, " Shift+N"},
    {[](const State& s) { return s.PantographRaised == 0; }, 170, " Shift+O"},
    {[](const State& s) { return s.MainBreakerOn == 0; }, 172, " Shift+P"},
    {[](const State& s) { return s.MainBreakerOn == 0 && s.ControllerPosition > 0; }, 175, " D"},
    {[](const State& s) { return s.MainBreakerOn == 0 && s.ControllerPosition < 0; }, 175, " A"},
};

// 60 km/h under the yellow cab signal; D lowers traction.
constexpr int32_t YellowSpeed = 60;

}  // namespace

void BuildHints(const Profile& unit) {
    const Rule* winner = &Rules[0];
    for (const Rule& rule : Rules)
        if (rule.Holds(unit.Unit)) winner = &rule;
    const std::array<HintRow, 1> line = {HintRow{[] { return true; }, winner->Text, winner->Key}};
    WriteHintFromRows(line);
    BuildHintLine(YellowSpeed, " D", unit.HintSupplyKv, unit.Unit.ControllerPosition);
}

}  // namespace emu
