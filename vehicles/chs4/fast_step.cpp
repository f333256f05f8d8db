// The ChS4's 40 Hz logic: the air motor's block contacts, through which the
// valve circuits run; the load ammeter; the fans' sounds; the cab lamp;
// pantograph arcing; and the line voltage behind the transformer.
#include <array>
#include <cmath>

#include "circuits/circuit_step.h"
#include "dynamics/air_motor.h"
#include "render/object_lights.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4/logic.h"

namespace chs4 {
namespace {

// "Блок-контакты пневмодвиг.", in the columns of the air motor's table.
constexpr int32_t BlockContactElements[] = {15712, 15734, 15756, 15778, 157910, 1571112, 1571314, 1571920};
// The air motor's block contacts by phase 10 ... 45, in the columns above
// (1 closed).
using BlockContactRow = std::array<uint8_t, std::size(BlockContactElements)>;
constexpr std::array<BlockContactRow, air_motor::PhaseCount> BlockContacts = {{
    {1, 0, 1, 0, 0, 1, 1, 1},  // 10
    {1, 0, 0, 0, 0, 1, 0, 0},  // 15
    {1, 1, 0, 0, 0, 1, 1, 1},  // 20
    {1, 1, 0, 1, 1, 0, 1, 0},  // 25
    {0, 1, 0, 1, 1, 1, 1, 1},  // 30
    {0, 1, 1, 1, 1, 1, 0, 0},  // 35
    {0, 0, 1, 0, 1, 1, 1, 1},  // 40
    {0, 0, 1, 0, 1, 0, 1, 0},  // 45
}};

constexpr int SoundMotorFans = 18;      // traction-motor and reactor fans
constexpr int SoundRectifierFans = 19;  // rectifier fans
constexpr int32_t MotorFans[] = {2390, 2400, 2440, 2450};
constexpr int32_t RectifierFans[] = {2410, 2420, 2460, 2470};

// The pantograph touches the wire at this height; near it, a heavy current
// draws an arc.
constexpr double WireHeight = 0.7;

void SetBlockContacts() {
    int index = air_motor::PhaseIndex(TapDrivePhase);
    if (index < 0) return;
    const BlockContactRow& row = BlockContacts[static_cast<std::size_t>(index)];
    for (std::size_t column = 0; column < row.size(); ++column) SetClosed(BlockContactElements[column], row[column] == 1);
}

void FollowLoadAmmeter(const LocoSection& section) {
    double target = section.BatteryCurrent > 0.0 ? CircuitLoadCurrent : 0.0;
    double step = target - LoadAmmeterReading;
    LoadAmmeterReading += step * 3.0 / TicksPerSecond;
    if (std::fabs(target - LoadAmmeterReading) > std::fabs(step)) LoadAmmeterReading = target;
}

void SoundFans(const LocoSection& section) {
    bool running = section.LineVoltage > MachinesRunVoltage;
    for (int32_t fan : MotorFans)
        if (SupplyOf(fan) == 1 && running) FadeSound(SoundMotorFans, 0.02f, 0.1);
    for (int32_t fan : RectifierFans)
        if (SupplyOf(fan) == 1 && running) FadeSound(SoundRectifierFans, 0.02f, 0.15);
}

void LightCab(const LocoSection& section) {
    if (CircuitsIdle.load() != 1) return;
    double u = section.BatteryVoltage;
    auto hang = [](float x, float y, float z, uint32_t colour, double level) {
        CabLampX = x;
        CabLampY = y;
        CabLampZ = z;
        CabLampColour = colour;
        CabLampLevel = level;
    };
    if (ReturnOf(6200) >= 1)
        hang(0.0f, 7.7f, 3.7f, 0xDDFFFF, u / 8.0);
    else if (ReturnOf(6210) >= 1)
        hang(0.0f, 7.7f, 3.7f, 0x22FF00, u / 16.0);
    else if (ReturnOf(6240) >= 1)
        hang(0.85f, 8.6f, 3.05f, 0xDDFFFF, u / 64.0);
    else
        CabLampLevel = 0.0;
}

void DrawArcs(const LocoSection& section) {
    if (WeakComputer != 0) return;
    double reach = ArmatureCurrentOf(1) / 7500.0 + 0.01;
    double h1 = section.PantographHeight1, h2 = section.PantographHeight2;
    bool arcing = (std::fabs(h1 - WireHeight) < reach && h2 < WireHeight) ||
                  (std::fabs(h2 - WireHeight) < reach && h1 < WireHeight);
    PantographArcing = arcing ? 1 : 0;
}

}  // namespace
}  // namespace chs4

using namespace chs4;

void chs4_StepFast() {
    LocoSection* first = FirstSection();
    if (!first) return;
    LocoSection& section = *first;
    SetBlockContacts();
    FollowLoadAmmeter(section);
    SoundFans(section);
    LightCab(section);
    DrawArcs(section);
    constexpr int32_t Transformer = 15;
    section.LineVoltage = static_cast<float>(CatenaryVoltage * CatenaryVoltageFactor * SupplyOf(Transformer));
    // The auxiliary winding's voltmeter reads only with the changeover to
    // that winding made.
    AuxWindingVoltage = section.LineVoltage * (IsClosed(20112) ? 1.0f : 0.0f);
}
