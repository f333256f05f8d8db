/*
 * Loads a unit's equipment tables into the shared registries row by row, drawing random starts
 * through DrawnStart. Panel pictures are cached by file name and colour key, so the same file
 * shares one texture until ForgetPanelPictures clears the cache. Several functions fill in an
 * entry right after adding it, by indexing the registry with its count; the registries run from 1
 * to their count, and the entry just added sits at the count.
 */
#include "vehicles/chs4_family/registration.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "state/cab_views.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"

namespace chs4_family {
namespace {

// The same file loaded with two different keys gives two separate textures.
std::map<std::pair<std::string, int32_t>, uint16_t> LoadedPanelPictures;

// Names are compared exactly, so spelling and case must match the row's file name.
bool IsUnkeyed(const char* file, UnkeyedPictures unkeyed) {
    return std::any_of(unkeyed.begin(), unkeyed.end(),
                       [file](const char* name) { return std::string_view(name) == file; });
}

}  // namespace

// Whatever id the load returns is cached as it is, so a file is loaded again only after
// ForgetPanelPictures.
uint16_t PanelPicture(const char* file, int32_t key) {
    if (!file || !*file) return 0;
    auto known = LoadedPanelPictures.find({file, key});
    if (known != LoadedPanelPictures.end()) return known->second;
    auto id = static_cast<uint16_t>(qb::LoadTextureFromFile(file, 0, key));
    LoadedPanelPictures.emplace(std::make_pair(std::string(file), key), id);
    return id;
}

// An unkeyed name loads with key -1; a null name reaches the other overload, which returns 0.
uint16_t PanelPicture(const char* file, UnkeyedPictures unkeyed) {
    return PanelPicture(file, file && IsUnkeyed(file, unkeyed) ? -1 : PanelPictureKey);
}

// Only the cache is dropped here; no texture is released.
void ForgetPanelPictures() { LoadedPanelPictures.clear(); }

// TwoDraws gives 0 whenever its first draw is nonzero and draws Random(2) only when it is 0.
// OneIn20 gives 1 only on a 0 draw. ReseededRandom2 reseeds before drawing. Given and Deferred
// keep the row's start.
int8_t DrawnStart(int8_t start, StartDraw draw) {
    switch (draw) {
        case StartDraw::Random20: return static_cast<int8_t>(Random(20));
        case StartDraw::MinusRandom20: return static_cast<int8_t>(-Random(20));
        case StartDraw::TwoDraws: return Random(20) > 0 ? 0 : static_cast<int8_t>(Random(2));
        case StartDraw::ReseededRandom2:
            Randomize();
            return static_cast<int8_t>(Random(2));
        case StartDraw::OneIn20: return Random(20) == 0 ? 1 : 0;
        case StartDraw::Given:
        case StartDraw::Deferred: break;
    }
    return start;
}

// A control that cannot be found after adding keeps no pictures or click flag. Every picture slot
// is filled, and a null name gives 0.
void RegisterCabControls(std::span<const CabControlRow> rows, UnkeyedPictures unkeyed) {
    for (const CabControlRow& row : rows) {
        AddCabControl(row.Id, DrawnStart(row.Start, row.Draw), row.Key, row.Max, row.View, row.X, row.Y, row.Scale);
        CabControl* control = FindCabControl(row.Id);
        if (!control) continue;
        for (int position = 0; position < MaxControlPictures; ++position)
            control->Pictures[static_cast<std::size_t>(position)] = PanelPicture(row.Pictures[position], unkeyed);
        control->ClickSound = row.Click ? 1 : 0;
    }
}

void RegisterCabSwitches(std::span<const CabSwitchRow> rows) {
    for (const CabSwitchRow& row : rows)
        RegisterCabSwitch(row.Id, row.X, row.Y, DrawnStart(row.Start, row.Draw), row.PictureKind, row.View,
                          row.Scale, 1);
}

// A SwitchedElement of 0 means the reservoir has no pressure switch.
void RegisterReservoirs(std::span<const ReservoirRow> rows) {
    for (const ReservoirRow& row : rows) {
        AddReservoir(row.Id, row.Volume, row.Pressure);
        if (row.SwitchedElement == 0) continue;
        Reservoir& reservoir = Reservoirs[static_cast<std::size_t>(ReservoirCount)];
        reservoir.SwitchOnPressure = row.SwitchPressure;
        reservoir.SwitchedElement = row.SwitchedElement;
    }
    // Training without air: everything registered so far starts empty.
    if (NoAir == 1)
        for (int32_t i = 1; i <= ReservoirCount; ++i) Reservoirs[static_cast<std::size_t>(i)].Pressure = 0.0f;
}

// A negative id finds its own reservoir by its absolute value; the volume is set only when it is
// positive and that reservoir exists.
void RegisterAirValves(std::span<const AirValveRow> rows) {
    for (const AirValveRow& row : rows) {
        AddAirValve(row.Id, row.Source, row.Cock, row.View, row.X, row.Y, row.Angle, row.Scale);
        if (row.ReservoirVolume > 0.0f)
            if (Reservoir* own = FindReservoir(row.Id < 0 ? -row.Id : row.Id)) own->Volume = row.ReservoirVolume;
    }
}

void RegisterCabViews(std::span<const CabViewRow> rows, const std::string& locoFolder) {
    for (const CabViewRow& row : rows) {
        // The folder and the name are joined with no separator between them.
        std::string picture = row.InLocoFolder ? locoFolder + row.Picture : std::string(row.Picture);
        AddCabView(row.Parent, row.X1, row.Y1, row.X2, row.Y2, picture, row.Caption);
    }
}

void RegisterAuxMachines(std::span<const AuxMachineRow> rows) {
    for (const AuxMachineRow& row : rows) {
        FlagSource mark = row.Mark == MachineMark::Supply ? SupplyMarkOf(row.Element) : ReturnMarkOf(row.Element);
        AddAuxMachine(mark, row.X, row.Y, row.View, row.Stem, row.Scale, 255);
    }
}

void RegisterDevices(std::span<const DeviceRow> rows, UnkeyedPictures unkeyed) {
    for (const DeviceRow& row : rows) {
        AddMachineRoomDevice(row.Id, row.View, row.ForceOn, row.ForceOff, row.ClosesOnClick, row.X, row.Y, row.Scale);
        MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(MachineRoomDeviceCount)];
        for (std::size_t i = 0; i < row.Pictures.size(); ++i) device.Pictures[i] = PanelPicture(row.Pictures[i], unkeyed);
        // One load in twenty a traction motor starts cut out.
        if (row.RandomlyCutOut && Random(20) == 0) device.Position = 2;
    }
}

void RegisterDoors(std::span<const DoorRow> rows, UnkeyedPictures unkeyed) {
    for (const DoorRow& row : rows) {
        AddDoor(static_cast<uint8_t>(DrawnStart(row.Start, row.Draw)), row.View, row.X1, row.Y1, row.X2, row.Y2,
                row.Element, row.Kind);
        // An empty name reuses the picture of the door registered just before this one.
        Door& door = Doors[static_cast<std::size_t>(DoorCount)];
        if (!*row.Picture) door.Picture = Doors[static_cast<std::size_t>(DoorCount) - 1].Picture;
        else if (std::string_view(row.Picture).ends_with(".tga"))
            door.Picture = static_cast<uint16_t>(LoadTextureAuto(row.Picture, 0, -1));
        else door.Picture = PanelPicture(row.Picture, unkeyed);
    }
}

// Both bogies sit on the plan's line at y 472, at x 21 and 593, and only the first gets a picture;
// every wheelset sits at y 533 with scale 0.625.
void RegisterRunningGear(const char* bogiePicture, std::span<const WheelsetRow> rows) {
    AddBogie(21, 472, 3, 1, bogiePicture, 1.0f);
    AddBogie(593, 472, 3, 1, "", 1.0f);
    for (const WheelsetRow& row : rows)
        AddWheelset(row.X, 533, MotorChs4, row.CurrentLimit, row.Motor, row.OverloadRelay, row.BrakeCylinder,
                    row.Bogie, row.Picture, 0.625);
}

void RegisterHandbrakes(const char* releasedPicture, const char* appliedPicture) {
    // The picture fields are set on the first hand brake before the second is added, while it is
    // still the entry at the count.
    AddHandbrake(static_cast<int8_t>(-Random(3)), 1, 0, 433, 1.0f, 1);
    Handbrake& first = Handbrakes[static_cast<std::size_t>(HandbrakeCount)];
    first.ReleasedPicture = static_cast<uint16_t>(LoadTextureAuto(releasedPicture, 0, -1));
    first.AppliedPicture = static_cast<uint16_t>(LoadTextureAuto(appliedPicture, 0, -1));
    AddHandbrake(static_cast<int8_t>(-Random(3)), 6, 991, 433, 1.0f, 1);
}

void RegisterHeatedElements(std::span<const HeatedRow> rows) {
    for (const HeatedRow& row : rows) {
        // A CooledBy of 0 gives an empty flag source, so the element is never cooled.
        FlagSource cooling = row.CooledBy != 0 ? SupplyMarkOf(row.CooledBy) : FlagSource();
        AddHeatedElement(1, row.X1, row.Y1, row.X2, row.Y2, row.Rise, row.Fall, row.Element, cooling);
    }
}

}  // namespace chs4_family
