// The ChS4 KVR's machine room: the plan and its views, the machines, devices,
// doors, the section with its running gear, and the elements that heat.
#include "circuits/circuit_model.h"
#include "dynamics/traction_step.h"
#include "platform/random.h"
#include "state/cab_views.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "vehicles/chs4kvr/chs4kvr.h"
#include "vehicles/chs4kvr/controls_table.h"
#include "vehicles/chs4kvr/loader.h"
#include "vehicles/chs4kvr/machine_room_table.h"

namespace chs4kvr {
namespace {

// The section: battery 809 (5,760,000 charge units), charged through the
// stabiliser's contact 80312, pantographs on elements 1 and 2.
constexpr int32_t BatteryElement = 809;
constexpr int32_t ChargingElement = 80312;
constexpr int32_t BatteryCapacity = 5760000;

constexpr const char* HandbrakeReleasedPicture = "data\\chs4kvr\\handbrake0.bmp";
constexpr const char* HandbrakeAppliedPicture = "data\\chs4kvr\\handbrake1.bmp";

void RegisterSection() {
    AddSection(2, BatteryElement, ChargingElement, BatteryCapacity, 1, 2);
    LocoSection& section = LocoSections[static_cast<std::size_t>(SectionCount)];
    section.PantographReservoir1 = 3980;
    section.PantographReservoir2 = 3990;
    section.PantographPicX1 = 182;
    section.PantographPicY1 = 245;
    section.PantographPicScale1 = 2.0f;
    section.PantographPicX2 = 757;
    section.PantographPicY2 = 245;
    section.PantographPicScale2 = 2.0f;
    section.TapPosition = 0.25f;
    section.Brakes.BrakeCylinder.Volume = 15.0f;
    // A smaller working chamber: the distributor's own reservoir, second in the unit.
    section.Brakes.AuxReservoir.Volume = 57.0f;
}

}  // namespace

void RegisterPlanAndViews() {
    MachineRoomCabRect = {0, 316, 80, 382};
    MachineRoomWalkRect = {127, 340, 148, 453};
    chs4_family::RegisterCabViews(CabViewRows, LocoFolder());
}

void RegisterMachinesAndDevices() {
    chs4_family::RegisterAuxMachines(AuxMachineRows);
    chs4_family::RegisterDevices(DeviceRows);
    RegisterCabControls(PantographDisconnectorRows);
}

void RegisterDoorsAndRunningGear() {
    chs4_family::RegisterDoors(DoorRows);
    RegisterSection();
    Randomize();
    chs4_family::RegisterRunningGear("data\\chs4kvr\\telega.bmp", WheelsetRows);
    Randomize();
    chs4_family::RegisterHandbrakes(HandbrakeReleasedPicture, HandbrakeAppliedPicture);
    chs4_family::RegisterHeatedElements(HeatedRows);
}

}  // namespace chs4kvr
