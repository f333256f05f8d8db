// The ChS4t's 40 Hz logic: the air motor's cam contacts, through which the
// valve circuits run; the control-circuit ammeter; the fans' sound; the cab
// lamp; pantograph arcing; the line voltage behind the transformer and the
// catenary voltmeter.
#include "circuits/circuit_step.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4t/chs4t.h"

namespace chs4t {
namespace {

using namespace chs4_family;

constexpr int SoundFans = 18;
constexpr int32_t Transformer = 15;

// The fans' sound: each running motor and reactor fan adds its share.
struct FanShare {
    int32_t Element;
    double Gain;
};
constexpr FanShare FanShares[] = {{2390, 0.2}, {2400, 0.2}, {2230, 0.2}, {2440, 0.2}, {2450, 0.2}, {2240, 0.1}};

void SoundFansRunning(const LocoSection& section) {
    double gain = 0.0;
    if (section.LineVoltage > MachinesRunVoltage)
        for (const FanShare& fan : FanShares)
            if (ReturnOf(fan.Element) == 1) gain += fan.Gain;
    FadeSound(SoundFans, 0.02f, gain / 2.0);
}

// The cab light, the night light or the instruments' light, in that order;
// chosen only while the circuit step is idle.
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
    if (ReturnOf(6200) == 1)
        hang(0.0f, 7.9f, 4.4f, 0xDDFFFF, u / 8.0);
    else if (ReturnOf(6210) == 1)
        hang(0.0f, 7.9f, 4.4f, 0x22FF00, u / 16.0);
    else if (ReturnOf(6240) == 1)
        hang(0.96f, 9.0f, 3.9f, 0xDDFFFF, u / 32.0);
    else
        CabLampLevel = 0.0;
}

}  // namespace
}  // namespace chs4t

using namespace chs4t;

void chs4t_StepFast() {
    using namespace chs4_family;
    SetCamContacts(TapDrivePhase);
    LocoSection* first = Section(1);
    if (!first) return;
    LocoSection& section = *first;
    ControlAmmeter = section.BatteryCurrent > 0.0 ? static_cast<float>(CircuitLoadCurrent) : 0.0f;
    SoundFansRunning(section);
    LightCab(section);
    DrawArcs(section);
    section.LineVoltage = static_cast<float>(CatenaryVoltage * CatenaryVoltageFactor * SupplyOf(Transformer));
    LineVoltmeter = (IsClosed(20112) ? 1.0f : 0.0f) * section.LineVoltage;
}
