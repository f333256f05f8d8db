// The equipment of the driven vehicle, as its loader registers it: sections,
// bogies, wheelsets, hand brakes, auxiliary machines, reservoirs, air valves,
// gauges, doors, machine-room devices, heated elements and fault candidates.
//
// Every registry is 1-based: record 0 stays empty and the count is the number
// of the last record. Loaders add records only through the Add procedures,
// and only while the vehicle loads; afterwards the steps, the drawing and the
// input change the records in place. Reservoirs and heated elements are also
// found by id through their id-to-slot tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/brake_unit.h"
#include "state/id_index.h"
#include "state/reservoir.h"
#include "state/value_source.h"

// Capacities of the fixed-size registries. A record beyond them is refused
// with a line in the missing-file list: the multiple-unit trains register two
// bogies and four wheelsets per motor car, so a long train would otherwise
// run past the tables.
constexpr int MaxSections = 4;
constexpr int MaxBogies = 20;
constexpr int MaxWheelsets = 60;
constexpr int MaxHandbrakes = 4;
constexpr int MaxAuxMachines = 15;
// Only wheelsets 1 to 18 can carry a hand brake.
constexpr int HandbrakeWheelsetLimit = 18;

// Picture transparency of the bogie, wheelset and machine pictures: blue.
constexpr int32_t EquipmentPictureKey = 0xFF0000;

struct LocoSection {
    // The body of a further section, drawn by the consist drawing; 0 on a
    // single-section locomotive and for section 1.
    int32_t BodyModel = 0;
    int32_t BodyTexture = 0;
    double DrawX = 0.0, DrawY = 0.0;  // m, smoothed position the frame draws at
    double PosX = 0.0, PosY = 0.0, PosZ = 0.0;  // m, on the track
    double SectionPitch = 0.0;    // radians
    double SectionHeading = 0.0;  // degrees
    float LineVoltage = 0.0f;     // kV
    uint8_t SectionTag = 0;
    float EnergyTotal = 0.0f;     // kWh
    float EnergyLastStep = 0.0f;  // kWh of the last once-per-second step
    int32_t BatteryElement = 0;
    float BatteryCharge = 0.0f;
    double BatteryCurrent = 0.0;  // A, negative while discharging
    double BatteryVoltage = 0.0;  // V
    float BatteryCapacity = 0.0f;
    int32_t ChargingElement = 0;  // its supply mark charges the battery
    int32_t PantographElement1 = 0, PantographElement2 = 0;  // 0 = no such pantograph
    int32_t PantographReservoir1 = 0, PantographReservoir2 = 0;
    double PantographCommand1 = 0.0, PantographCommand2 = 0.0;  // -1 lowered, 0 no air, 1 raise
    double PantographHeight1 = 0.0, PantographHeight2 = 0.0;    // 0 down .. 1 up
    int16_t PantographPicX1 = 0, PantographPicY1 = 0, PantographPicX2 = 0, PantographPicY2 = 0;
    float PantographPicScale1 = 0.0f, PantographPicScale2 = 0.0f;
    float PantographWearDistance1 = 0.0f, PantographWearDistance2 = 0.0f;  // m
    uint8_t Sanding = 0;
    float TapPosition = 0.0f;
    BrakeUnit Brakes;
    uint8_t CurrentSystem = 0;
    float FieldStep = 0.0f;
    float GeneratorPower = 0.0f;  // kW
};

struct Bogie {
    int16_t X = 0, Y = 0;
    float Scale = 0.0f;
    uint16_t Picture = 0;
    int8_t Direction = 0;  // 1 forward, -1 backward, 0 neutral
    int8_t DriveMode = 0;  // 1 traction, 0 off, -1 electric braking
    uint8_t ElectricBrake = 0;
    // 1 while the traction circuit is allowed to take current: a regulator
    // that works out its motors' currents itself reads it every step.
    uint8_t TractionPermission = 0;
    float MotorCurrentSum = 0.0f;  // A
    float SupplyVoltage = 0.0f;    // V
    float Excitation = 0.0f;
    // Parallel motor groups, the divisor of the wheelset currents in the sum
    // (some loaders call it the axle count per bogie).
    int8_t ParallelGroups = 0;
    uint8_t SectionNumber = 0;
};

struct Wheelset {
    int16_t X = 0, Y = 0;  // centre of the wheel on the plan
    int16_t MotorKind = 0;
    int32_t MotorElement = 0;
    uint16_t Picture = 0;
    float Scale = 0.0f;
    float TractionForce = 0.0f, BrakeForce = 0.0f;  // kN
    float ArmatureCurrent = 0.0f, FieldCurrent = 0.0f;  // A
    float MotorPower = 0.0f, Flux = 0.0f;
    int32_t BrakeCylinderId = 0;  // reservoir id, 0 = none
    float WheelSpeed = 0.0f;      // m/s
    float WheelSpeedKmh = 0.0f;
    int16_t PictureRadius = 0;  // px
    uint8_t BogieNumber = 0;
    int16_t CurrentLimit = 0;  // A
    int32_t OverloadRelay = 0;  // circuit element, negative = inverted sense, 0 = none
    uint8_t WheelState = 0;     // 0 rolling, 1 locked, 2 slipping
    float BrakeHeat = 0.0f;     // 0..100
    double RolledDistance = 0.0;  // m, turns the drawn wheel
};

struct Handbrake {
    uint8_t Applied = 0;
    uint8_t View = 0;
    int16_t X = 0, Y = 0;
    float Scale = 0.0f;
    uint16_t ReleasedPicture = 0, AppliedPicture = 0;
};

struct AuxMachine {
    FlagSource RunningFlag;  // 1 while the machine runs
    int16_t X = 0, Y = 0;
    float Scale = 0.0f;
    uint8_t View = 0;
    std::array<uint16_t, 3> Frames{};
    uint8_t FrameCounter = 0;
    uint8_t Alpha = 0;
};

struct AirValve {
    uint8_t State = 0;
    // Its absolute value is the coil's circuit element and the valve's own
    // reservoir; negative inverts the valve.
    int32_t ElementId = 0;
    int32_t SupplyReservoir = 0;
    int32_t GateSwitch = 0;  // cab switch id
    uint8_t View = 0;
    uint8_t ManualFlag = 0;  // 0 none, 1 held, 2 latched
    int16_t X = 0, Y = 0;
    int16_t Angle = 0;  // degrees the picture is turned
    float Scale = 0.0f;
};

struct Gauge {
    FloatSource Value;
    double ShownValue = 0.0;  // the needle, following the value
    uint8_t View = 0;         // 0: a needle of the 3D cab
    int16_t X = 0, Y = 0;
    float Scale = 0.0f;
    uint8_t GaugeKind = 0;    // 2 pressure dial, 1 electrical
    float NeedleRate = 0.0f;  // per second
};

struct Door {
    uint16_t Picture = 0;
    uint8_t State = 0;  // 1 shut, 0 open
    uint8_t View = 0;
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t ElementId = 0;  // interlock contact, 0 = none
    uint8_t HingeSide = 0;
};

struct MachineRoomDevice {
    int32_t ElementId = 0;
    uint8_t View = 0;
    uint8_t HasPosition1 = 0, HasPosition2 = 0;
    // 1: a click closes the element at once and clears a fault on it.
    uint8_t ClosesOnClick = 0;
    // 0, 1 or 2; -1 is "free", which some ready states set and the next click
    // turns into 0.
    int8_t Position = 0;
    int8_t PictureIndex = 0;  // -2..2, a drawing cache
    // Pictures for the indexes -2 (closed with current), -1 (closed),
    // 0 (open, position 0), 1 and 2 (positions): Pictures[index + 2].
    std::array<uint16_t, 5> Pictures{};
    int16_t X = 0, Y = 0;
    float Scale = 0.0f;
    // Position 1 closes the element unless inverted; position 2 the reverse.
    uint8_t Inverted = 0;
};

struct HeatedElement {
    uint8_t View = 0;
    int16_t X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;  // left, right, top, bottom
    float Heat = 0.0f;
    float RiseRate = 0.0f, FallRate = 0.0f;  // per second
    uint8_t HeatState = 0;  // 0 intact, 1 burnt, 2 burnt and put out
    int32_t ElementId = 0;
    FlagSource CoolingFlag;  // unbound: nothing cools it
};

struct FaultCandidate {
    int32_t ElementId = 0;  // a reservoir id for kind 3
    uint8_t FaultKind = 0;  // as for a locomotive fault
};

inline std::vector<LocoSection> LocoSections(1);
inline int8_t SectionCount = 0;
inline std::vector<Bogie> Bogies(1);
inline int8_t BogieCount = 0;
inline std::vector<Wheelset> Wheelsets(1);
inline int8_t WheelsetCount = 0;
inline std::vector<Handbrake> Handbrakes(1);
inline int8_t HandbrakeCount = 0;
// The hand brake acting on each wheelset, 0 = none; filled for wheelsets 1
// to 18, sized so any wheelset number reads safely.
inline std::array<uint8_t, MaxWheelsets + 1> WheelsetHandbrake{};
inline std::vector<AuxMachine> AuxMachines(1);
inline int32_t AuxMachineCount = 0;
inline std::vector<Reservoir> Reservoirs(1);
inline int32_t ReservoirCount = 0;
inline IdIndex ReservoirIndex;
inline std::vector<AirValve> AirValves(1);
inline int32_t AirValveCount = 0;
inline std::vector<Gauge> Gauges(1);
inline int32_t GaugeCount = 0;
inline std::vector<Door> Doors(1);
inline int32_t DoorCount = 0;
inline std::vector<MachineRoomDevice> MachineRoomDevices(1);
inline int32_t MachineRoomDeviceCount = 0;
inline std::vector<HeatedElement> HeatedElements(1);
inline int16_t HeatedElementCount = 0;
inline IdIndex HeatedElementIndex;
inline std::vector<FaultCandidate> FaultCandidates(1);
inline uint16_t FaultCandidateCount = 0;

// The add procedures. Each appends one record numbered count + 1, fills it
// from its arguments and sets the defaults of its kind.

// The section's brake unit starts charged to the setting "TMPressure" as it
// reads at this call.
void AddSection(uint8_t tag, int32_t batteryElement, int32_t chargingElement, int32_t batteryCapacity,
                int32_t pantographElement1, int32_t pantographElement2);
// An empty picture name takes the previous bogie's picture.
void AddBogie(int16_t x, int16_t y, int8_t parallelGroups, uint8_t sectionNumber, const std::string& pictureFile,
              float scale);
// An empty picture name takes the previous wheelset's picture; the picture
// radius follows from the picture it ends up with.
void AddWheelset(int16_t x, int16_t y, int16_t motorKind, int16_t currentLimit, int32_t motorElement,
                 int32_t overloadRelay, int32_t brakeCylinderReservoir, uint8_t bogieNumber,
                 const std::string& pictureFile, double scale);
// An initial state of 0 or more applies the brake; a negative one releases it.
// Loaders pass -Random(3), so a hand brake starts applied one time in three.
void AddHandbrake(int8_t initialState, uint8_t wheelset, int16_t x, int16_t y, float scale, uint8_t view);
// Frames are stem + "1.bmp" to stem + "3.bmp"; an empty stem takes the
// previous machine's frames.
void AddAuxMachine(FlagSource runningFlag, int16_t x, int16_t y, uint8_t view, const std::string& pictureStem,
                   float scale, uint8_t alpha);
void AddReservoir(int32_t id, float volume, float pressure);
// Also registers the valve's own reservoir |id| (volume 1.0, empty).
void AddAirValve(int32_t elementId, int32_t supplyReservoir, int32_t gateSwitch, uint8_t view, int16_t x, int16_t y,
                 int16_t angle, double scale);
void AddGauge(FloatSource value, uint8_t gaugeKind, uint8_t view, int16_t x, int16_t y, float scale,
              float needleRate);
// A state above 1 counts as shut. A door registered open opens its interlock
// contact at once.
void AddDoor(uint8_t state, uint8_t view, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t elementId,
             uint8_t hingeSide);
// A negative id registers element |id| with the inverted sense.
void AddMachineRoomDevice(int32_t id, uint8_t view, uint8_t hasPosition1, uint8_t hasPosition2,
                          uint8_t closesOnClick, int16_t x, int16_t y, float scale);
void AddHeatedElement(uint8_t view, int16_t x1, int16_t y1, int16_t x2, int16_t y2, float riseRate,
                      float fallRate, int32_t elementId, FlagSource coolingFlag);
void AddFaultCandidate(int32_t elementId, uint8_t faultKind);

// Lookups by id: the empty record 0 for an id never registered, and nullptr
// from the Find forms, so writers skip unregistered ids.
const Reservoir& ReservoirById(int32_t id);
Reservoir* FindReservoir(int32_t id);
const HeatedElement& HeatedElementById(int32_t elementId);
HeatedElement* FindHeatedElement(int32_t elementId);

// The hand brake number acting on a wheelset; 0 for none or an invalid number.
uint8_t HandbrakeOfWheelset(int32_t wheelset);

// Value sources over the registries, for gauges: each looks its record up
// when it is read, so registering more records never unbinds it. A record
// that does not exist reads 0.
FloatSource ReservoirPressure(int32_t reservoirId);
FloatSource SectionBrakePipePressure(int32_t section);
FloatSource SectionBrakeCylinderPressure(int32_t section);

// Any numeric field of a numbered record: FieldOf(Wheelsets, 1,
// &Wheelset::ArmatureCurrent), FieldOf(Bogies, 1, &Bogie::SupplyVoltage).
template <typename Record, typename Field>
FloatSource FieldOf(const std::vector<Record>& records, int32_t number, Field Record::*field) {
    return FloatSource([&records, number, field] {
        return static_cast<float>(RecordOrEmpty(records, number).*field);
    });
}

void ResetRegistries();
