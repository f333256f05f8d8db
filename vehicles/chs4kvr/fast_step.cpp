// The KVR's 40 Hz logic: the air motor's cam contacts, through which the
// valve circuits run; the control-circuit ammeter; the fans' sounds; the
// cab lamp; pantograph arcing; the line voltage behind the transformer and
// the catenary voltmeter.
#include <cmath>

#include "circuits/circuit_step.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4_family/logic.h"
#include "vehicles/chs4kvr/chs4kvr.h"

namespace chs4kvr {
namespace {

using namespace chs4_family;

constexpr int SoundMotorFans = 18;      // traction-motor and reactor fans
constexpr int SoundRectifierFans = 19;  // rectifier fans, over the others
constexpr int32_t MotorFans[] = {2390, 2440, 2400, 2450};
constexpr int32_t RectifierFans[] = {2410, 2420, 2460, 2470};
constexpr double MotorFanGain = 0.05;
constexpr double RectifierFanGain = 0.07;

// Arcs are drawn only while the frame rate leaves room for them.
constexpr int32_t ArcingFrameRate = 30;

void FollowAmmeter() {
    double target = CircuitLoadCurrent;
    double step = target - Chs4KvrAmmeterCurrent;
    if (step == 0.0) return;
    Chs4KvrAmmeterCurrent += step * 3.0 / TicksPerSecond;
    if (std::fabs(target - Chs4KvrAmmeterCurrent) > std::fabs(step)) Chs4KvrAmmeterCurrent = target;
}

// Each running fan raises its sound's target; the rectifier fans' sound
// carries the motor fans' too.
void SoundFans(const LocoSection& section) {
    bool running = section.LineVoltage > MachinesRunVoltage;
    double gain = 0.0;
    for (int32_t fan : MotorFans)
        if (SupplyOf(fan) == 1 && running) gain += MotorFanGain;
    FadeSound(SoundMotorFans, 0.02f, gain);
    for (int32_t fan : RectifierFans)
        if (SupplyOf(fan) == 1 && running) gain += RectifierFanGain;
    FadeSound(SoundRectifierFans, 0.02f, gain);
}

int32_t FramesPerSecondNow() { return qb::GetFPS ? qb::GetFPS() : 0; }

}  // namespace
}  // namespace chs4kvr

using namespace chs4kvr;

void chs4kvr_StepFast() {
    SetCamContacts(Chs4KvrTapMotorPhase);
    LocoSection* first = Section(1);
    if (!first) return;
    LocoSection& section = *first;
    FollowAmmeter();
    SoundFans(section);
    LightCab(section, 1.17f, 8.57f, 3.29f);
    if (FramesPerSecondNow() > ArcingFrameRate) DrawArcs(section);
    constexpr int32_t Transformer = 15;  // "Понижающий трансформатор"
    section.LineVoltage = static_cast<float>(CatenaryVoltage * CatenaryVoltageFactor * SupplyOf(Transformer));
    // The voltmeter reads only with the auxiliary machines' changeover made.
    Chs4KvrLineVoltmeter = (IsClosed(20112) ? 1.0f : 0.0f) * section.LineVoltage;
}
