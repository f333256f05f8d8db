// The ChS4's 40 Hz logic: the air motor's block contacts, through which the
// valve circuits run; the load ammeter; the fans' sounds; the cab lamp;
// pantograph arcing; and the line voltage behind the transformer.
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
#include "vehicles/chs4_family/family.h"

namespace chs4 {
namespace {

constexpr int SoundMotorFans = 18;      // traction-motor and reactor fans
constexpr int SoundRectifierFans = 19;  // rectifier fans
constexpr int32_t MotorFans[] = {2390, 2400, 2440, 2450};
constexpr int32_t RectifierFans[] = {2410, 2420, 2460, 2470};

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

}  // namespace
}  // namespace chs4

using namespace chs4;

void chs4_StepFast() {
    LocoSection* first = Section(1);
    if (!first) return;
    LocoSection& section = *first;
    chs4_family::SetCamContacts(TapDrivePhase);
    FollowLoadAmmeter(section);
    SoundFans(section);
    chs4_family::LightCab(section, 0.85f, 8.6f, 3.05f);
    chs4_family::DrawArcs(section);
    constexpr int32_t Transformer = 15;
    section.LineVoltage = static_cast<float>(CatenaryVoltage * CatenaryVoltageFactor * SupplyOf(Transformer));
    // The auxiliary winding's voltmeter reads only with the changeover to
    // that winding made.
    AuxWindingVoltage = section.LineVoltage * (IsClosed(20112) ? 1.0f : 0.0f);
}
