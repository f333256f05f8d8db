// The ChS8's cab controls and machine-room devices.
#include <map>
#include <string>
#include <utility>

#include "dynamics/cab_controls.h"
#include "platform/random.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "vehicles/chs8/chs8.h"
#include "vehicles/chs8/logic.h"
#include "vehicles/chs8/controls_table.h"
#include "vehicles/chs8/loader.h"
#include "vehicles/chs8/machine_room_table.h"

namespace chs8 {
namespace {

// Panel textures keyed by file name and opacity, so the same file loaded opaque and red-keyed
// yields two separate textures; ForgetPanelPictures empties it before each load.
std::map<std::pair<std::string, bool>, uint16_t> LoadedPanelPictures;

// The start position a control row asks for: Random(20) or Random(2) for random draws, else the
// row's own Start; Flipped rows are overridden afterwards in RegisterCabControls.
int8_t DrawnStart(const CabControlRow& row) {
    switch (row.Draw) {
        case StartDraw::Random20: return static_cast<int8_t>(Random(20));
        case StartDraw::Random2: return static_cast<int8_t>(Random(2));
        default: return row.Start;
    }
}

}  // namespace

uint16_t PanelPicture(const char* file, bool opaque) {
    // Null or empty names give 0, the no-picture value, without touching the cache.
    if (!file || !*file) return 0;
    auto key = std::make_pair(std::string(file), opaque);
    auto known = LoadedPanelPictures.find(key);
    if (known != LoadedPanelPictures.end()) return known->second;
    // Opaque pictures pass -1 instead of the red transparency key.
    auto id = static_cast<uint16_t>(qb::LoadTextureFromFile(file, 0, opaque ? -1 : PanelPictureKey));
    LoadedPanelPictures.emplace(key, id);
    return id;
}

void ForgetPanelPictures() { LoadedPanelPictures.clear(); }

// Returns the unit's shared state to its starting values, the three tap-motor phases to 15, and
// drops cached pictures so the next load reloads them.
void ResetState() {
    Chs8LineVoltmeter = 0.0f;
    Chs8OverloadSetting1 = 0;
    Chs8OverloadSetting2 = 0;
    Chs8TapMotorPhase1 = 15;
    Chs8TapMotorPhase2 = 15;
    Chs8TapPuffPhase = 15;
    Chs8UnipulsRunning1 = 0;
    Chs8UnipulsRunning2 = 0;
    Chs8AmmeterCurrent = 0.0;
    ForgetPanelPictures();
}

void RegisterCabControls() {
    for (const CabControlRow& row : CabControlRows) {
        AddCabControl(row.Id, DrawnStart(row), row.Key, row.Max, row.View, row.X, row.Y, row.Scale);
        CabControl* control = FindCabControl(row.Id);
        if (!control) continue;
        // Flipped rows start at 1 - Start, e.g. Start 1 gives position 0, replacing the position
        // passed to AddCabControl.
        if (row.Draw == StartDraw::Flipped) control->Position = static_cast<int8_t>(1 - row.Start);
        for (int position = 0; position < MaxControlPictures; ++position)
            control->Pictures[static_cast<std::size_t>(position)] =
                PanelPicture(row.Pictures[static_cast<std::size_t>(position)], row.OpaquePictures);
        control->ClickSound = row.Click ? 1 : 0;
    }
}

void RegisterDevices() {
    for (const DeviceRow& row : DeviceRows) {
        AddMachineRoomDevice(row.Id, row.View, row.ForceOn, row.ForceOff, row.ClickCloses, row.X, row.Y, row.Scale);
        MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(MachineRoomDeviceCount)];
        // Pictures[0] is the index -2, which no device of the ChS8 has.
        for (std::size_t i = 0; i < row.Pictures.size(); ++i)
            device.Pictures[i + 1] = PanelPicture(row.Pictures[i], row.OpaquePictures);
        // Devices marked HeldOpen start at position 2 instead of their added position.
        if (row.HeldOpen) device.Position = 2;
    }
}

}  // namespace chs8
