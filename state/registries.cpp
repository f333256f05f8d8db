/*
 * The loaders' add procedures fill the equipment registries. Each procedure first checks for room,
 * then raises the count and appends a record, so record n sits at index n behind the empty record
 * 0. A record given no picture file takes the previous record's picture. Reservoirs and heated
 * elements also go into id indexes, which the ById and Find lookups and the pressure sources read
 * at call time. ResetRegistries brings every table back to its lone empty record.
 */
#include "state/registries.h"

#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/rounding.h"
#include "state/circuit_hooks.h"
#include "state/quenbrix_header.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// True when the table can take one more record; otherwise the refusal goes
// to the missing-file list (once, the list drops repeats).
bool RoomFor(int64_t count, int64_t capacity, const char* what) {
    // With a capacity of 255, a count of 254 still has room, and the record raises it to 255; at
    // 255 the add is refused.
    if (count < capacity) return true;
    AddMissingFile("Too many " + std::string(what) + ": only the first " + std::to_string(capacity) +
                   " are registered");
    return false;
}

// Appends a zero-filled record and gives it to be filled in.
template <typename Record>
Record& Append(std::vector<Record>& records) {
    // Appending only after the count was raised keeps the new record's index equal to the new
    // count.
    records.emplace_back();
    return records.back();
}

uint16_t LoadEquipmentPicture(const std::string& file) {
    return static_cast<uint16_t>(qb::LoadTextureFromFile(file.c_str(), 0, EquipmentPictureKey));
}

// |id| without overflow: the one id with no positive counterpart reads as none.
int32_t AbsId(int32_t id) {
    // std::abs of the lowest int32_t would overflow, so that id maps to 0, which the indexes treat
    // as none.
    if (id == std::numeric_limits<int32_t>::min()) return 0;
    return std::abs(id);
}

}  // namespace

void AddSection(uint8_t tag, int32_t batteryElement, int32_t chargingElement, int32_t batteryCapacity,
                int32_t pantographElement1, int32_t pantographElement2) {
    // The check comes before the increment, so a refused section leaves both the count and the
    // table as they were.
    if (!RoomFor(SectionCount, MaxSections, "locomotive sections")) return;
    ++SectionCount;
    LocoSection& section = Append(LocoSections);
    section.SectionTag = tag;
    section.BatteryElement = batteryElement;
    section.ChargingElement = chargingElement;
    section.BatteryCapacity = static_cast<float>(batteryCapacity);
    section.PantographElement1 = pantographElement1;
    section.PantographElement2 = pantographElement2;

    // A section's own brake starts charged and released: pipe, auxiliary
    // reservoir and the chambers that follow the pipe at the charging
    // pressure, the cylinder and the working chambers of braking empty.
    const float charged = static_cast<float>(GetSetting("TMPressure").ValueDouble);
    BrakeUnit& brakes = section.Brakes;
    // These chambers live inside the section and are never entered into ReservoirIndex, so a
    // lookup by reservoir id never reaches them.
    brakes.BrakePipe = {0, 15.0f, charged};
    brakes.AuxReservoir = {0, 78.0f, charged};
    brakes.DischargeChamber = {0, 1.0f, 0.0f};
    brakes.EmergencyChamber = {0, 0.5f, charged};
    brakes.EptChamber = {0, 1.5f, 0.0f};
    brakes.BrakeCylinder = {0, 23.0f, 0.0f};
    brakes.MainChamber = {0, 6.0f, charged};
    brakes.WorkingChamber = {0, 6.0f, charged};
    brakes.State = 2;
    brakes.WagonCount = 1;
    brakes.SizeFactor = 1.0f;
}

void AddBogie(int16_t x, int16_t y, int8_t parallelGroups, uint8_t sectionNumber, const std::string& pictureFile,
              float scale) {
    if (!RoomFor(BogieCount, MaxBogies, "bogies")) return;
    ++BogieCount;
    Bogie& bogie = Append(Bogies);
    bogie.X = x;
    bogie.Y = y;
    bogie.ParallelGroups = parallelGroups;
    bogie.SectionNumber = sectionNumber;
    bogie.Scale = scale;
    bogie.Direction = 1;
    // Bogies[BogieCount - 1] is the previous bogie, because the new one sits at index BogieCount.
    // A third bogie with no file takes bogie 2's picture, and the first bogie keeps picture 0.
    if (!pictureFile.empty())
        bogie.Picture = LoadEquipmentPicture(pictureFile);
    else if (BogieCount > 1)
        bogie.Picture = Bogies[BogieCount - 1].Picture;
}

void AddWheelset(int16_t x, int16_t y, int16_t motorKind, int16_t currentLimit, int32_t motorElement,
                 int32_t overloadRelay, int32_t brakeCylinderReservoir, uint8_t bogieNumber,
                 const std::string& pictureFile, double scale) {
    if (!RoomFor(WheelsetCount, MaxWheelsets, "wheelsets")) return;
    ++WheelsetCount;
    Wheelset& wheelset = Append(Wheelsets);
    wheelset.X = x;
    wheelset.Y = y;
    wheelset.MotorKind = motorKind;
    wheelset.CurrentLimit = currentLimit;
    wheelset.MotorElement = motorElement;
    wheelset.OverloadRelay = overloadRelay;
    wheelset.BrakeCylinderId = brakeCylinderReservoir;
    wheelset.BogieNumber = bogieNumber;
    wheelset.Scale = static_cast<float>(scale);
    if (!pictureFile.empty())
        wheelset.Picture = LoadEquipmentPicture(pictureFile);
    else if (WheelsetCount > 1)
        wheelset.Picture = Wheelsets[WheelsetCount - 1].Picture;
    // The drawn wheel turns about its centre; the radius places the spoke.
    if (wheelset.Picture != 0) {
        double width = GetTextureSize(wheelset.Picture).Width;
        wheelset.PictureRadius = static_cast<int16_t>(RoundInt(width * wheelset.Scale / 2));
    }
}

void AddHandbrake(int8_t initialState, uint8_t wheelset, int16_t x, int16_t y, float scale, uint8_t view) {
    if (!RoomFor(HandbrakeCount, MaxHandbrakes, "hand brakes")) return;
    ++HandbrakeCount;
    Handbrake& brake = Append(Handbrakes);
    // Any initial state of 0 or more applies the brake; only a negative one releases it.
    brake.Applied = initialState >= 0 ? 1 : 0;
    brake.View = view;
    brake.X = x;
    brake.Y = y;
    brake.Scale = scale;
    // The loader sets the pictures on its first hand brake; the others share them.
    if (HandbrakeCount > 1) {
        brake.ReleasedPicture = Handbrakes[HandbrakeCount - 1].ReleasedPicture;
        brake.AppliedPicture = Handbrakes[HandbrakeCount - 1].AppliedPicture;
    }
    // Wheelsets outside 1..HandbrakeWheelsetLimit get no mapping. A second brake on the same
    // wheelset overwrites the first.
    if (wheelset >= 1 && wheelset <= HandbrakeWheelsetLimit)
        WheelsetHandbrake[wheelset] = static_cast<uint8_t>(HandbrakeCount);
}

void AddAuxMachine(FlagSource runningFlag, int16_t x, int16_t y, uint8_t view, const std::string& pictureStem,
                   float scale, uint8_t alpha) {
    if (!RoomFor(AuxMachineCount, MaxAuxMachines, "auxiliary machines")) return;
    ++AuxMachineCount;
    AuxMachine& machine = Append(AuxMachines);
    machine.RunningFlag = std::move(runningFlag);
    machine.X = x;
    machine.Y = y;
    machine.View = view;
    machine.Scale = scale;
    machine.Alpha = alpha;
    machine.FrameCounter = 10;
    if (!pictureStem.empty()) {
        // The stem "fan" loads fan1.bmp, fan2.bmp and fan3.bmp into frames 0 to 2.
        for (int k = 1; k <= 3; ++k)
            machine.Frames[k - 1] = LoadEquipmentPicture(pictureStem + std::to_string(k) + ".bmp");
    } else if (AuxMachineCount > 1) {
        machine.Frames = AuxMachines[AuxMachineCount - 1].Frames;
    }
}

void AddReservoir(int32_t id, float volume, float pressure) {
    // The int32_t limit only keeps the count from overflowing. The index takes the new record's
    // number, and a repeated id points to the later record, leaving the earlier one out of reach
    // by id.
    if (!RoomFor(ReservoirCount, std::numeric_limits<int32_t>::max(), "reservoirs")) return;
    ++ReservoirCount;
    Append(Reservoirs) = {id, volume, pressure};
    ReservoirIndex.Set(id, ReservoirCount);
}

void AddAirValve(int32_t elementId, int32_t supplyReservoir, int32_t gateSwitch, uint8_t view, int16_t x, int16_t y,
                 int16_t angle, double scale) {
    // AddReservoir checks its own room, so it can refuse while the valve is still added.
    if (!RoomFor(AirValveCount, std::numeric_limits<int32_t>::max(), "air valves")) return;
    // The valve's reservoir uses the positive id, volume 1 and pressure 0, while the valve keeps
    // the signed element id.
    AddReservoir(AbsId(elementId), 1.0f, 0.0f);
    ++AirValveCount;
    AirValve& valve = Append(AirValves);
    valve.ElementId = elementId;
    valve.SupplyReservoir = supplyReservoir;
    valve.GateSwitch = gateSwitch;
    valve.View = view;
    valve.X = x;
    valve.Y = y;
    valve.Angle = angle;
    valve.Scale = static_cast<float>(scale);
}

void AddGauge(FloatSource value, uint8_t gaugeKind, uint8_t view, int16_t x, int16_t y, float scale,
              float needleRate) {
    if (!RoomFor(GaugeCount, std::numeric_limits<int32_t>::max(), "gauges")) return;
    ++GaugeCount;
    Gauge& gauge = Append(Gauges);
    gauge.Value = std::move(value);
    gauge.GaugeKind = gaugeKind;
    gauge.View = view;
    gauge.X = x;
    gauge.Y = y;
    gauge.Scale = scale;
    gauge.NeedleRate = needleRate;
}

void AddDoor(uint8_t state, uint8_t view, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t elementId,
             uint8_t hingeSide) {
    if (!RoomFor(DoorCount, std::numeric_limits<int32_t>::max(), "doors")) return;
    ++DoorCount;
    Door& door = Append(Doors);
    // Any state above 1 is stored as 1, so a door is only ever 0 or 1.
    door.State = state > 1 ? 1 : state;
    door.View = view;
    door.X1 = x1;
    door.Y1 = y1;
    door.X2 = x2;
    door.Y2 = y2;
    door.ElementId = elementId;
    door.HingeSide = hingeSide;
    // An open door breaks its interlock from the start, not one step later.
    if (door.State == 0 && elementId > 0) SetCircuitElementClosed(elementId, 0);
}

void AddMachineRoomDevice(int32_t id, uint8_t view, uint8_t hasPosition1, uint8_t hasPosition2,
                          uint8_t closesOnClick, int16_t x, int16_t y, float scale) {
    if (!RoomFor(MachineRoomDeviceCount, std::numeric_limits<int32_t>::max(), "machine-room devices")) return;
    ++MachineRoomDeviceCount;
    MachineRoomDevice& device = Append(MachineRoomDevices);
    // A negative id keeps its magnitude and sets Inverted: -12 gives element 12, inverted.
    device.ElementId = AbsId(id);
    device.Inverted = id < 0 ? 1 : 0;
    device.View = view;
    device.HasPosition1 = hasPosition1;
    device.HasPosition2 = hasPosition2;
    device.ClosesOnClick = closesOnClick;
    device.X = x;
    device.Y = y;
    device.Scale = scale;
}

void AddHeatedElement(uint8_t view, int16_t x1, int16_t y1, int16_t x2, int16_t y2, float riseRate,
                      float fallRate, int32_t elementId, FlagSource coolingFlag) {
    // The slot table keeps 16-bit slots.
    if (!RoomFor(HeatedElementCount, std::numeric_limits<int16_t>::max(), "heated elements")) return;
    ++HeatedElementCount;
    HeatedElement& element = Append(HeatedElements);
    element.View = view;
    element.X1 = x1;
    element.Y1 = y1;
    element.X2 = x2;
    element.Y2 = y2;
    element.RiseRate = riseRate;
    element.FallRate = fallRate;
    element.ElementId = elementId;
    element.CoolingFlag = std::move(coolingFlag);
    // Heated elements are found by circuit element id; a repeated id points to the newest record.
    HeatedElementIndex.Set(elementId, HeatedElementCount);
}

void AddFaultCandidate(int32_t elementId, uint8_t faultKind) {
    // The limit is 65535 fault candidates.
    if (!RoomFor(FaultCandidateCount, std::numeric_limits<uint16_t>::max(), "fault candidates")) return;
    ++FaultCandidateCount;
    Append(FaultCandidates) = {elementId, faultKind};
}

const Reservoir& ReservoirById(int32_t id) {
    return ById(Reservoirs, ReservoirIndex, id);
}

Reservoir* FindReservoir(int32_t id) {
    return FindById(Reservoirs, ReservoirIndex, id);
}

const HeatedElement& HeatedElementById(int32_t elementId) {
    return ById(HeatedElements, HeatedElementIndex, elementId);
}

HeatedElement* FindHeatedElement(int32_t elementId) {
    return FindById(HeatedElements, HeatedElementIndex, elementId);
}

uint8_t HandbrakeOfWheelset(int32_t wheelset) {
    // The same range as AddHandbrake, so a wheelset that could never be mapped reads 0 without
    // indexing the array.
    if (wheelset < 1 || wheelset > HandbrakeWheelsetLimit) return 0;
    return WheelsetHandbrake[static_cast<std::size_t>(wheelset)];
}

FloatSource ReservoirPressure(int32_t reservoirId) {
    // The lambda keeps only the id and looks it up at every call, so a reservoir added or reset
    // later is seen, and an unregistered id reads record 0's pressure.
    return FloatSource([reservoirId] { return ReservoirById(reservoirId).Pressure; });
}

FloatSource SectionBrakePipePressure(int32_t section) {
    // An out-of-range section number reads the empty record 0.
    return FloatSource([section] { return RecordOrEmpty(LocoSections, section).Brakes.BrakePipe.Pressure; });
}

FloatSource SectionBrakeCylinderPressure(int32_t section) {
    return FloatSource([section] { return RecordOrEmpty(LocoSections, section).Brakes.BrakeCylinder.Pressure; });
}

void ResetRegistries() {
    // Keeping only the empty record 0 makes the next add land at index 1 again. The counts return
    // to 0, and clearing the indexes stops old ids from reaching slots that no longer exist.
    LocoSections.assign(1, LocoSection());
    SectionCount = 0;
    Bogies.assign(1, Bogie());
    BogieCount = 0;
    Wheelsets.assign(1, Wheelset());
    WheelsetCount = 0;
    Handbrakes.assign(1, Handbrake());
    HandbrakeCount = 0;
    WheelsetHandbrake.fill(0);
    AuxMachines.assign(1, AuxMachine());
    AuxMachineCount = 0;
    Reservoirs.assign(1, Reservoir());
    ReservoirCount = 0;
    ReservoirIndex.Clear();
    AirValves.assign(1, AirValve());
    AirValveCount = 0;
    Gauges.assign(1, Gauge());
    GaugeCount = 0;
    Doors.assign(1, Door());
    DoorCount = 0;
    MachineRoomDevices.assign(1, MachineRoomDevice());
    MachineRoomDeviceCount = 0;
    HeatedElements.assign(1, HeatedElement());
    HeatedElementCount = 0;
    HeatedElementIndex.Clear();
    FaultCandidates.assign(1, FaultCandidate());
    FaultCandidateCount = 0;
}
