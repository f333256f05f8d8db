// The 2ES5K's air, cocks and gauges, its breakers, keyed controls and
// vestibule switches, the relay-panel devices and the terminal entries.
#include <array>
#include <cstdlib>

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "platform/random.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "vehicles/es5k/equipment_table.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/es5k/terminals_table.h"

namespace es5k {
namespace {

// Panel pictures show red as transparent.
constexpr int32_t PanelPictureKey = 0xFF0000;
// The breakers' picture kind, the radius of each terminal entry and the view numbers of the two
// relay panels, views 6 and 7 in ViewRows' order.
constexpr uint8_t BreakerPictureKind = 3;
constexpr int8_t TerminalRadius = 7;
constexpr uint8_t RelayPanel1 = 6, RelayPanel2 = 7;
// A device's twin on section 2's panel: its id 100 further from zero.
constexpr int32_t TwinOffset = 100;

// Loads a panel bitmap with red keyed out and narrows the handle to the 16 bits that the picture
// fields hold.
uint16_t PanelPicture(const char* file) {
    return static_cast<uint16_t>(qb::LoadTextureFromFile(file, 0, PanelPictureKey));
}

// OpenOnceInTwenty opens only when Random(20) gives 1. The final return covers a value outside the
// enum.
int8_t CockStartState(CockStart start) {
    switch (start) {
        case CockStart::Closed: return 0;
        case CockStart::Open: return 1;
        case CockStart::OpenOnceInTwenty: return Random(20) == 1 ? 1 : 0;
    }
    return 0;
}

// Binds a gauge row to the value it shows. Number is a reservoir id for pressures, a wheelset or
// bogie number for currents and voltage, and 1 to 4 for the vestibule needles, so PanelGauge row 3
// reads Es5kPanelGauge3. A value the switch does not handle yields an empty source.
FloatSource GaugeSource(const GaugeRow& row) {
    static float* const panelGauges[] = {&Es5kPanelGauge1, &Es5kPanelGauge2, &Es5kPanelGauge3, &Es5kPanelGauge4};
    switch (row.Value) {
        case GaugeValue::ReservoirPressure: return ReservoirPressure(row.Number);
        case GaugeValue::ArmatureCurrent: return FieldOf(Wheelsets, row.Number, &Wheelset::ArmatureCurrent);
        case GaugeValue::FieldCurrent: return FieldOf(Wheelsets, row.Number, &Wheelset::FieldCurrent);
        case GaugeValue::BogieSupplyVoltage: return FieldOf(Bogies, row.Number, &Bogie::SupplyVoltage);
        case GaugeValue::PanelGauge: return FloatSource::Global(*panelGauges[row.Number - 1]);
    }
    return {};
}

// The id of a breaker of section 2: section 1's, ending in 02 for 01.
constexpr int32_t SectionTwoBreaker(int32_t id) { return id + 1; }

}  // namespace

// Each row makes two relays at the same place: section 1's on View1 and its twin on View2. Each
// draws its own on or off start.
void RegisterBreakers() {
    for (const BreakerRow& row : BreakerRows) {
        // Each breaker starts off once in twenty starts.
        AddRelay(row.Id1, row.X, row.Y, static_cast<int8_t>(Random(20) == 0 ? 0 : 1),
                 static_cast<int8_t>(row.View1), BreakerPictureKind, row.Scale);
        // Row 1962101 gives the twin 1962102.
        AddRelay(SectionTwoBreaker(row.Id1), row.X, row.Y, static_cast<int8_t>(Random(20) == 0 ? 0 : 1),
                 static_cast<int8_t>(row.View2), BreakerPictureKind, row.Scale);
    }
}

// Keyed controls are registered with no view or place. Only rows with Click set get ClickSound,
// and only if the lookup finds the control.
void RegisterControls() {
    for (const KeyedControlRow& row : KeyedControlRows) {
        AddCabControl(row.Id, row.Start, row.Key, row.Max, 0, 0, 0, 1.0f);
        if (row.Click)
            if (CabControl* control = FindCabControl(row.Id)) control->ClickSound = 1;
    }
    // The vestibule switches step 0, 1, 2 and round again on a click; their
    // three pictures are loaded once.
    std::array<uint16_t, 3> pictures{};
    // The pictures load on the first switch whose lookup succeeds, so a switch that is not found
    // delays the loading without stopping the later switches.
    bool first = true;
    for (const VestibuleSwitchRow& row : VestibuleSwitchRows) {
        AddCabControl(row.Id, 0, 0, -2, row.View, row.X, row.Y, 1.0f);
        CabControl* control = FindCabControl(row.Id);
        if (!control) continue;
        if (first) {
            pictures = {PanelPicture("data\\2es5k\\sa1_0.bmp"), PanelPicture("data\\2es5k\\sa1_1.bmp"),
                        PanelPicture("data\\2es5k\\sa1_2.bmp")};
            first = false;
        }
        // Every switch gets the same three handles in Pictures 0 to 2.
        for (std::size_t p = 0; p < pictures.size(); ++p) control->Pictures[p] = pictures[p];
    }
}

// Adds each device to relay panel 1 and, when its row has Twin, a copy to panel 2. The copy keeps
// the sign of its id, so -1201134 becomes -1201234 and 1201112 becomes 1201212.
void RegisterDevices() {
    // Pictures[index + 2]: -1 the contact closed, 0 open, 1 forced.
    std::array<uint16_t, 3> pictures{};
    bool first = true;
    auto add = [&](int32_t id, uint8_t view, int16_t x, int16_t y) {
        AddMachineRoomDevice(id, view, 1, 0, 0, x, y, 1.0f);
        // MachineRoomDeviceCount indexes the device just added, and its picture slots 1 to 3 get
        // the shared bitmaps.
        MachineRoomDevice& device = MachineRoomDevices[static_cast<std::size_t>(MachineRoomDeviceCount)];
        if (first) {
            pictures = {PanelPicture("data\\2es5k\\rkz-1.bmp"), PanelPicture("data\\2es5k\\rkz0.bmp"),
                        PanelPicture("data\\2es5k\\rkz1.bmp")};
            first = false;
        }
        for (std::size_t i = 0; i < pictures.size(); ++i) device.Pictures[i + 1] = pictures[i];
    };
    for (const DeviceRow& row : DeviceRows) {
        add(row.Id, RelayPanel1, row.X, row.Y);
        if (row.Twin) add(row.Id < 0 ? row.Id - TwinOffset : row.Id + TwinOffset, RelayPanel2, row.X, row.Y);
    }
}

}  // namespace es5k

using namespace es5k;

void es5k_RegisterReservoirsAndGauges() {
    for (const ReservoirRow& row : ReservoirRows) AddReservoir(row.Id, row.Volume, row.Pressure);
    for (const CockRow& row : CockRows) {
        RegisterCabSwitch(row.Id, row.X, row.Y, CockStartState(row.Start), 0, row.View, row.Scale, 1);
        // The shell's end cocks and the brake valve's cut-out cock by id.
        if (row.Id == 3) RearEndCockId = row.Id;
        if (row.Id == 1) BrakeValveCockId = row.Id;
        if (row.Id == 2) FrontEndCockId = row.Id;
    }
    // Gauges are numbered in GaugeRows' order, 1 to 11.
    for (const GaugeRow& row : GaugeRows) AddGauge(GaugeSource(row), row.Kind, 0, 0, 0, row.Scale, row.Rate);
}

// Each terminal row gives two entries at one place, Element6 on relay panel 1 and Element7 on
// panel 2, so the 392 entries come from 196 rows.
void es5k_BuildTerminalPoints() {
    for (const TerminalRow& row : TerminalRows) {
        AddTerminalPoint(row.X, row.Y, row.Element6, static_cast<int8_t>(RelayPanel1), TerminalRadius);
        AddTerminalPoint(row.X, row.Y, row.Element7, static_cast<int8_t>(RelayPanel2), TerminalRadius);
    }
}
