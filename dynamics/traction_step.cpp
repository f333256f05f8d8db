/*
 * Computes each wheelset's force for the driven locomotive. StepTractionPhysics first clears every
 * bogie's current sum, then walks the 1-based wheelset table once. For each wheelset it sets the
 * wheel speed, takes the motor's force and current for its motor kind, works the overload relay,
 * adds to its bogie's current sum and applies the shoe and electric brakes. The force sums go to
 * LocoTractionForce and LocoBrakeForce. After the loop, the rectified bogie voltages are set from
 * those fresh current sums, so they must come after it; then the pantograph contacts are worked
 * and the brake noise is driven. FirstBogie and PantographVoltageAfter are exposed for motor
 * models kept in vehicle units.
 */
#include "dynamics/traction_step.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dynamics/adhesion.h"
#include "dynamics/diesel.h"
#include "dynamics/motor_models.h"
#include "dynamics/traction_circuit_marks.h"
#include "dynamics/train_brakes.h"
#include "platform/rounding.h"
#include "sound/sound.h"
#include "state/dispatch.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"

namespace {

// Brake heat gained per step of braking above walking pace, and lost per
// step otherwise.
constexpr float BrakeHeatStep = 0.025f;
// Cylinder pressure (atm) from which a wheelset's shoes bear on the wheel.
constexpr double ShoeContactPressure = 0.15;
// Air (atm) a pantograph needs to rise, and the height from which it touches
// the wire.
constexpr double PantographAirPressure = 2.0;
constexpr double PantographContactHeight = 0.75;

// Stands in for a wheelset whose bogie number finds no record, so the step always has a bogie to
// pass by reference.
const Bogie EmptyBogie{};

// Slot 0 is never returned, and numbers beyond BogieCount or the table's size give null.
Bogie* FindBogie(int32_t number) {
    if (number < 1 || number > BogieCount || number >= static_cast<int32_t>(Bogies.size())) return nullptr;
    return &Bogies[static_cast<std::size_t>(number)];
}

const LocoSection& SectionOf(int32_t number) {
    // Numbers above SectionCount fall back to record 0; the rest go through RecordOrEmpty.
    if (number > SectionCount) return LocoSections[0];
    return RecordOrEmpty(LocoSections, number);
}

int32_t RelayElementId(int32_t relay) {
    // A negative id marks an inverted relay, and the element is the absolute value. The minimum
    // int32 cannot be negated, so it maps to 0, which means no relay.
    if (relay == std::numeric_limits<int32_t>::min()) return 0;
    return relay > 0 ? relay : -relay;
}

void FollowWheelSpeed(Wheelset& wheelset) {
    // For example, a slipping wheel at 5 m/s gains |45 − 5| / 100 = 0.4, giving 5.4 m/s in the
    // next step.
    if (wheelset.WheelState == 2) {
        // A slipping wheelset spins up towards 45 m/s whatever the train does.
        wheelset.WheelSpeed += std::fabs(45.0f - wheelset.WheelSpeed) / 100.0f;
    } else if (wheelset.WheelState == 1) {
        wheelset.WheelSpeed = 0.0f;
    } else {
        wheelset.WheelSpeed = static_cast<float>(TrainSpeedMs * WheelDiameterRatio);
    }
    wheelset.WheelSpeedKmh = wheelset.WheelSpeed * 3.6f;
}

// The ChS4 family and the ChS8: the locomotive's tractive effort by tap,
// shared among its six motors.
void TapMotor(Wheelset& wheelset, const Bogie& bogie, const LocoSection& section) {
    double effort = TapTractiveEffort(section.TapPosition, wheelset.WheelSpeed, section.FieldStep);
    // The supply mark (0 or 1) switches the motor on or off, and the division by 6 shares the
    // effort among six motors. The ChS8's force drops to nothing while its electric brake is 1.
    double force = effort * ElementSupplyMark(wheelset.MotorElement) * bogie.Direction * WheelDiameterRatio / 6.0;
    if (wheelset.MotorKind == MotorChs8) force *= (1 - bogie.ElectricBrake) * 1.1;
    if (wheelset.MotorKind == MotorChs4t && bogie.DriveMode < 0) force = 0.0;
    wheelset.TractionForce = static_cast<float>(force);
    // The current is looked up from the whole locomotive's force, six times this wheelset's.
    wheelset.ArmatureCurrent = CurrentFromForce(std::fabs(6.0f * wheelset.TractionForce));
}

void Vl82Motor(Wheelset& wheelset, const Bogie& bogie, const LocoSection& section) {
    double speed = std::fabs(wheelset.WheelSpeedKmh);
    double effort = Vl82TractiveEffort(section.CurrentSystem, section.TapPosition, wheelset.WheelSpeed,
                                       section.FieldStep);
    // The motor carries current only with a return path (mark 2).
    double force = effort * ElementReturnMark(wheelset.MotorElement) / 2.0 * bogie.Direction *
                   WheelDiameterRatio / 4.0;
    wheelset.TractionForce = static_cast<float>(force);
    wheelset.ArmatureCurrent =
        Vl82MotorCurrent(section.CurrentSystem, std::fabs(4.0f * wheelset.TractionForce), static_cast<float>(speed));
    // This factor is applied only after the current has been taken, so it changes the force but
    // not the current.
    wheelset.TractionForce *= LowSpeedForceFactor(section.FieldStep, static_cast<float>(speed), 30.0f);
}

// The ChS7 and ChS2K: the controller position picks the motors' grouping
// (all in series, then two, then more parallel paths) and the starting
// resistance; bogie 1 carries the voltage of one motor.
void SeriesMotor(Wheelset& wheelset, const LocoSection& first) {
    bool chs7 = wheelset.MotorKind == MotorChs7;
    int lastPosition = chs7 ? static_cast<int>(Chs7StartResistance.size()) - 1
                            : static_cast<int>(Chs2kStartResistance.size()) - 1;
    double tap = first.TapPosition;
    // A negative or NaN position gives 0, one beyond the table gives the last row, and the rest
    // are rounded. For example, 25.4 becomes 25.
    int n = !(tap >= 0.0) ? 0 : tap > lastPosition ? lastPosition : RoundInt(tap);
    int motors = chs7 ? 8 : 6;
    // At position 25 the ChS7 runs 4 motors in series and the ChS2K 3.
    int inSeries = chs7 ? (n <= 20 ? 8 : n <= 38 ? 4 : 2) : (n <= 20 ? 6 : n <= 34 ? 3 : 2);
    float resistance = chs7 ? Chs7StartResistance[static_cast<std::size_t>(n)]
                            : Chs2kStartResistance[static_cast<std::size_t>(n)];
    Bogie& bogie1 = FirstBogie();
    // For example, a line voltage of 3 on the ChS7 at position 25 gives 3000 / 4 = 750 V per
    // motor, times the drive mode.
    bogie1.SupplyVoltage = static_cast<float>(first.LineVoltage * 1000.0 / inSeries * bogie1.DriveMode);
    EmuMotor(bogie1.Direction, wheelset, wheelset.WheelSpeedKmh, resistance, bogie1.SupplyVoltage,
             Chs7FieldFactor(first.FieldStep));
    double power = static_cast<double>(bogie1.SupplyVoltage) * wheelset.ArmatureCurrent * motors / 1000.0;
    // Every series-motor wheelset rewrites this value, and the last one processed leaves its own.
    PantographVoltage = PantographVoltageAfter(power, 0.09);
}

void StepMotor(Wheelset& wheelset, const Bogie& bogie, const LocoSection& section, const LocoSection& first) {
    double speed = std::fabs(wheelset.WheelSpeedKmh);
    switch (wheelset.MotorKind) {
        case MotorChs4:
        case MotorChs8:
            TapMotor(wheelset, bogie, section);
            break;
        case MotorChs4t:
            // The ChS4t takes its tap and field from section 1, not from the wheelset's own
            // section.
            TapMotor(wheelset, bogie, first);
            break;
        case MotorVl82:
            Vl82Motor(wheelset, bogie, section);
            break;
        case MotorChs7:
        case MotorChs2k:
            SeriesMotor(wheelset, first);
            break;
        case MotorTep70: {
            // MotorElement is the motor's 0/1 contactor flag here.
            double force = Tep70GeneratorForce(first.TapPosition, static_cast<float>(speed));
            wheelset.TractionForce =
                static_cast<float>(force * bogie.Direction * wheelset.MotorElement * WheelDiameterRatio);
            break;
        }
        case MotorEd4m:
            // The ED4M and ED9M do not set a current here, so the relay and the bogie sum see the
            // current the wheelset already had.
            wheelset.TractionForce = CalcTractiveEffortEd4m(first.TapPosition, static_cast<float>(speed)) *
                                     static_cast<float>(bogie.Direction * bogie.DriveMode);
            break;
        case MotorEd9m:
            wheelset.TractionForce = CalcTractiveEffortEd9m(first.TapPosition, static_cast<float>(speed)) *
                                     static_cast<float>(bogie.Direction * bogie.DriveMode);
            break;
        default:
            // The VL80t and the 2ES5K run their own motor; the diesels M62
            // and 2TE10U and the EP1M set their own forces.
            if (const VehicleRoles* unit = FindVehicleUnit(wheelset.MotorKind); unit && unit->StepMotor)
                unit->StepMotor(wheelset, bogie, section, first);
            break;
    }
}

// The overload relay closes its contact (opens it, for an inverted relay)
// while the motor's current is above its limit; a burnt motor that is
// supplied trips the relay whatever the current.
void SetOverloadRelay(const Wheelset& wheelset) {
    int32_t relay = wheelset.OverloadRelay;
    int32_t element = RelayElementId(relay);
    if (element == 0) return;
    // A current exactly at the limit does not count as an overload.
    bool overloaded = wheelset.ArmatureCurrent > static_cast<float>(wheelset.CurrentLimit);
    SetTractionContact(element, (overloaded == (relay > 0)) ? 1 : 0);
    // This runs after the current test, so a burnt, supplied motor's trip overrides it. No heated
    // element is looked up while none are registered.
    if (HeatedElementCount > 0 && HeatedElementById(wheelset.MotorElement).HeatState != 0 &&
        ElementSupplyMark(wheelset.MotorElement) == 1)
        SetTractionContact(element, relay > 0 ? 1 : 0);
}

bool HandbrakeApplied(int32_t wheelset) {
    uint8_t number = HandbrakeOfWheelset(wheelset);
    // Hand brake number 0 means none.
    return number >= 1 && number <= HandbrakeCount && number < Handbrakes.size() && Handbrakes[number].Applied != 0;
}

void ApplyShoeBrake(int32_t k, Wheelset& wheelset) {
    double speed = std::fabs(wheelset.WheelSpeedKmh);
    bool hasCylinder = wheelset.BrakeCylinderId > 0;
    double pressure = hasCylinder ? ReservoirById(wheelset.BrakeCylinderId).Pressure : 0.0;
    bool hand = HandbrakeApplied(k);
    if ((hasCylinder && pressure > ShoeContactPressure) || hand) {
        // The shoes' friction falls as the speed rises.
        double force = pressure / 4.0 * LocoBrakeForceFactor * 0.27 * 10.0 * (speed + 100.0) / (5.0 * speed + 100.0);
        if (hand) force += HandbrakeForce;
        wheelset.BrakeForce = static_cast<float>(force);
        // The heat rises while it is at or below the limit, so it can pass 100 by one step. From
        // cold, at 10 Hz, it takes 4000 steps (400 s) to burn.
        if (speed > 10.0 && wheelset.BrakeHeat <= BrakeHeatLimit)
            wheelset.BrakeHeat += BrakeHeatStep;
        else if (speed <= 10.0 && wheelset.BrakeHeat > 0.0f)
            wheelset.BrakeHeat -= BrakeHeatStep;
    } else {
        if (wheelset.BrakeHeat > 0.0f) wheelset.BrakeHeat -= BrakeHeatStep;
        wheelset.BrakeForce = 0.0f;
    }
}

void ApplyElectricBrake(int32_t k, Wheelset& wheelset, const Bogie& bogie) {
    float speed = static_cast<float>(TrainSpeedAbsKmh);
    if (wheelset.MotorKind == MotorChs8 && bogie.ElectricBrake == 1)
        wheelset.BrakeForce += RheostaticBrakeChs8(k, wheelset.ArmatureCurrent, speed, bogie.Excitation);
    if (wheelset.MotorKind == MotorChs4t && bogie.DriveMode == -1)
        wheelset.BrakeForce += RheostaticBrakeChs4t(k, wheelset.ArmatureCurrent, speed, bogie.Excitation);
}

bool HasRectifiedBogieVoltage() {
    return LocomotiveType == 523 || LocomotiveType == 524 || LocomotiveType == 621 || LocomotiveType == 812;
}

void SetRectifiedBogieVoltages() {
    // Wheelset 1's supply mark multiplies every bogie, so with 0 all their voltages drop to zero.
    uint8_t motorsSupplied = WheelsetCount >= 1 ? ElementSupplyMark(Wheelsets[1].MotorElement) : 0;
    for (int32_t j = 1; j <= BogieCount && j < static_cast<int32_t>(Bogies.size()); ++j) {
        Bogie& bogie = Bogies[static_cast<std::size_t>(j)];
        const LocoSection& section = SectionOf(bogie.SectionNumber);
        bogie.SupplyVoltage =
            RectifiedBogieVoltage(section.LineVoltage, section.TapPosition, bogie.MotorCurrentSum) * motorsSupplied;
    }
}

void WorkPantograph(int32_t element, int32_t reservoir, double& command, double height) {
    if (element <= 0) return;
    // A command of -1 is the driver's "lowered" and stays until he changes it.
    if (ReservoirById(reservoir).Pressure > PantographAirPressure && command > -1.0)
        command = 1.0;
    else if (command > -1.0)
        command = 0.0;
    // The contact follows the height, not the command: it stays closed until the height is at or
    // below 0.75.
    SetTractionContact(element, height > PantographContactHeight ? 1 : 0);
}

void WorkPantographs() {
    for (int32_t i = 1; i <= SectionCount && i < static_cast<int32_t>(LocoSections.size()); ++i) {
        LocoSection& section = LocoSections[static_cast<std::size_t>(i)];
        WorkPantograph(section.PantographElement1, section.PantographReservoir1, section.PantographCommand1,
                       section.PantographHeight1);
        WorkPantograph(section.PantographElement2, section.PantographReservoir2, section.PantographCommand2,
                       section.PantographHeight2);
    }
}

void DriveBrakeNoise() {
    // For example, with the locomotive cylinder at 4 atm and group 1 at 3.8, the level is 38 and
    // the sound gets 2 + 1.9 = 3.9.
    int32_t level = WagonGroupCount >= 1 ? RoundInt(WagonGroups[1].BrakeCylinder.Pressure * 10.0) : 0;
    if (WheelsetCount < 1 || Wheelsets[1].BrakeCylinderId <= 0) return;
    const Wheelset& first = Wheelsets[1];
    double cylinder = ReservoirById(first.BrakeCylinderId).Pressure;
    UpdateBrakeSlipSound(std::fabs(first.WheelSpeed), cylinder / 2.0 + level / 20.0);
}

}  // namespace

Bogie& FirstBogie() {
    static Bogie scratch;
    if (Bogie* bogie = FindBogie(1)) return *bogie;
    // The scratch bogie is reset on each call, so values a unit wrote to it before do not carry
    // over.
    scratch = Bogie();
    return scratch;
}

float PantographVoltageAfter(double drawnPower, double dropPerKw) {
    // For example, a catenary at 3 drawing 500 kW at 0.09 V a kW gives 3000 − 45 = 2955 V.
    return static_cast<float>(std::max(CatenaryVoltage * 1000.0 - dropPerKw * drawnPower, 0.0));
}

void StepTractionPhysics() {
    // The loop below only adds to these sums, so they start from zero each step.
    for (int32_t j = 1; j <= BogieCount && j < static_cast<int32_t>(Bogies.size()); ++j)
        Bogies[static_cast<std::size_t>(j)].MotorCurrentSum = 0.0f;

    const LocoSection& first = SectionOf(1);
    double tractionSum = 0.0;
    double brakeSum = 0.0;
    for (int32_t k = 1; k <= WheelsetCount && k < static_cast<int32_t>(Wheelsets.size()); ++k) {
        Wheelset& wheelset = Wheelsets[static_cast<std::size_t>(k)];
        Bogie* found = FindBogie(wheelset.BogieNumber);
        const Bogie& bogie = found ? *found : EmptyBogie;
        const LocoSection& section = SectionOf(bogie.SectionNumber);

        // The motor reads the wheel speed, the relay reads the motor's current, and heat is
        // counted after the brakes. This order must be kept.
        FollowWheelSpeed(wheelset);
        StepMotor(wheelset, bogie, section, first);
        SetOverloadRelay(wheelset);
        // A bogie registered with no motor groups counts its motors as one.
        if (found) found->MotorCurrentSum += wheelset.ArmatureCurrent / std::max<float>(found->ParallelGroups, 1.0f);
        ApplyShoeBrake(k, wheelset);
        ApplyElectricBrake(k, wheelset, bogie);
        // Each wheelset at the heat limit counts once per step.
        if (wheelset.BrakeHeat >= BrakeHeatLimit) CountBurntItem();

        tractionSum += wheelset.TractionForce;
        brakeSum += wheelset.BrakeForce;
    }
    LocoTractionForce = tractionSum;
    LocoBrakeForce = brakeSum;

    if (HasRectifiedBogieVoltage()) SetRectifiedBogieVoltages();
    WorkPantographs();
    DriveBrakeNoise();
}

void ResetTraction() {
    PantographVoltage = 0.0f;
    LocoBrakeForceFactor = 0.0f;
    WheelSlipThreshold = 0.0f;
    ResetMotorModels();
    ResetDiesel();
    InstallAdhesionHook();
}
