// The ChS4t's machine room: the plan and its views, the doors, machines and
// devices, the section with its running gear, and the elements that heat.
#include "circuits/circuit_model.h"
#include "dynamics/traction_step.h"
#include "platform/random.h"
#include "state/cab_views.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "vehicles/chs4t/chs4t.h"
#include "vehicles/chs4t/controls_table.h"
#include "vehicles/chs4t/loader.h"
#include "vehicles/chs4t/machine_room_table.h"

namespace chs4t {
namespace {

// The section: battery 820 (5,760,000 charge units), charged through the
// charger's element 2716, pantographs on elements 1 and 2.
constexpr int32_t BatteryElement = 820;
constexpr int32_t ChargingElement = 2716;
constexpr int32_t BatteryCapacity = 5760000;
constexpr int32_t PantographElement1 = 1;
constexpr int32_t PantographElement2 = 2;

constexpr int16_t WheelsetY = 443;
constexpr double WheelsetScale = 0.719;
constexpr const char* WheelsetPicture = "data\\chs4\\koleso.bmp";

struct HandbrakePlace {
    uint8_t Wheelset;
    int16_t X, Y;
    const char* Released;
    const char* Applied;
};
constexpr HandbrakePlace HandbrakePlaces[] = {
    {1, 143, 308, "data\\chs4t\\handbrake1_0.bmp", "data\\chs4t\\handbrake1_1.bmp"},
    {6, 1068, 308, "data\\chs4t\\handbrake2_0.bmp", "data\\chs4t\\handbrake2_1.bmp"},
};
constexpr int32_t HandbrakePictureKey = 0xFF0000;

// Adds the one section with the battery, charger and pantograph elements above, then fills in its
// pantograph reservoirs, picture places and tap position.
void RegisterSection() {
    AddSection(2, BatteryElement, ChargingElement, BatteryCapacity, PantographElement1, PantographElement2);
    // This entry is read right after AddSection at index SectionCount, so the fields below go to
    // the entry that count names; moving this line above the call would write to another entry.
    LocoSection& section = LocoSections[static_cast<std::size_t>(SectionCount)];
    section.PantographReservoir1 = 3980;
    section.PantographReservoir2 = 3990;
    section.PantographPicX1 = 329;
    section.PantographPicY1 = 160;
    section.PantographPicScale1 = 2.0f;
    section.PantographPicX2 = 817;
    section.PantographPicY2 = 162;
    section.PantographPicScale2 = 2.0f;
    section.TapPosition = 0.25f;
    // A smaller working chamber: the distributor's own reservoir, second in the unit.
    LocoSections[1].Brakes.AuxReservoir.Volume = 57.0f;
    LocoSections[1].Brakes.BrakeCylinder.Volume = 15.0f;
}

// Each hand brake starts applied one time in three.
void RegisterHandbrakes() {
    for (const HandbrakePlace& place : HandbrakePlaces) {
        AddHandbrake(static_cast<int8_t>(-Random(3)), place.Wheelset, place.X, place.Y, 1.0f, 1);
        // This entry is read at HandbrakeCount straight after AddHandbrake, so both pictures are
        // set on the entry that count names once that brake is added.
        Handbrake& brake = Handbrakes[static_cast<std::size_t>(HandbrakeCount)];
        brake.ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Released, 0, HandbrakePictureKey));
        brake.AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(place.Applied, 0, HandbrakePictureKey));
    }
}

void RegisterHeatedElements() {
    for (const HeatedRow& row : HeatedRows) {
        // A row with CooledBy 0 gets an empty FlagSource. Otherwise it follows the cooling
        // machine's return mark when CoolingMark is Return, and its supply mark for any other
        // value.
        FlagSource cooling = row.CooledBy == 0                         ? FlagSource()
                             : row.CoolingMark == MachineMark::Return ? ReturnMarkOf(row.CooledBy)
                                                                      : SupplyMarkOf(row.CooledBy);
        AddHeatedElement(1, row.X1, row.Y1, row.X2, row.Y2, row.Rise, row.Fall, row.Element, cooling);
    }
}

}  // namespace

// Sets the cab and walk rectangles, then registers the views, doors, auxiliary machines and
// devices from their tables. Doors and devices take the same UnkeyedPictures list as the cab
// controls.
void RegisterPlanAndViews() {
    MachineRoomCabRect = {48, 219, 169, 282};
    MachineRoomWalkRect = {188, 247, 223, 365};
    chs4_family::RegisterCabViews(CabViewRows, LocoFolder());
    chs4_family::RegisterDoors(DoorRows, UnkeyedPictures);
    chs4_family::RegisterAuxMachines(AuxMachineRows);
    chs4_family::RegisterDevices(DeviceRows, UnkeyedPictures);
}

// Registers the section first, then two bogies, the wheelsets and the hand brakes. Randomize runs
// just before the hand brakes, so their Random(3) draws start from a fresh seed, apart from the
// earlier draws in the load.
void RegisterRunningGear() {
    RegisterSection();
    AddBogie(104, 396, 3, 1, "data\\chs4t\\bogie.bmp", 1.0f);
    // The second bogie is given an empty picture name.
    AddBogie(694, 396, 3, 1, "", 1.0f);
    // Only the first wheelset row is given koleso.bmp; every later one gets an empty name, and all
    // of them share WheelsetY and WheelsetScale.
    bool first = true;
    for (const WheelsetRow& row : WheelsetRows) {
        AddWheelset(row.X, WheelsetY, MotorChs4t, row.CurrentLimit, row.Motor, row.OverloadElement, row.BrakeCylinder,
                    row.Bogie, first ? WheelsetPicture : "", WheelsetScale);
        first = false;
    }
    Randomize();
    RegisterHandbrakes();
    RegisterHeatedElements();
}

}  // namespace chs4t
