#include "links/panel.h"

#include "circuits/circuit_model.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// Row r is selected by (r + 1) mod 8 on data bits 0 to 2. The desk's
// decoder must never see a row it was not asked for, so the bits change one
// at a time from the row before; these are the values written, in order.
struct RowSelect {
    int Count;
    uint8_t Values[5];
};
constexpr RowSelect RowSelects[8] = {
    {1, {1}},          {2, {0, 2}},          {3, {0, 2, 3}},    {3, {2, 0, 4}},
    {3, {0, 4, 5}},    {4, {1, 0, 4, 6}},    {5, {2, 0, 4, 6, 7}}, {3, {3, 1, 0}},
};

constexpr uint8_t RowBits = 0x07;
constexpr uint8_t Lamp4Bit = 0x08;
constexpr uint8_t Lamp5Bit = 0x10;

// Column c and the status bit it is read from; only the busy line (bit 7)
// is active high, the port inverts it.
struct ColumnLine {
    int Bit;
    bool ActiveHigh;
};
constexpr ColumnLine ColumnLines[5] = {{6, false}, {7, true}, {5, false}, {4, false}, {3, false}};

// The ChS4's lamps follow two circuit elements.
struct Chs4Lamp {
    int32_t ElementId;
    uint8_t Bit;
};
constexpr Chs4Lamp Chs4Lamps[2] = {{3781, Lamp4Bit}, {3782, Lamp5Bit}};

void WriteLatch() {
    WritePort(PanelPort, PanelPortSelector, PanelOutputRegister, PanelDataLatch);
}

void SetLatchBit(uint8_t bit, bool on) {
    PanelDataLatch = on ? static_cast<uint8_t>(PanelDataLatch | bit) : static_cast<uint8_t>(PanelDataLatch & ~bit);
}

void FollowChs4Lamps() {
    for (int k = 0; k < 2; ++k) {
        uint8_t mark = CircuitElementById(Chs4Lamps[k].ElementId).ReturnMark;
        if (mark == PanelChs4LampMarks[k]) continue;
        PanelChs4LampMarks[k] = mark;
        SetLatchBit(Chs4Lamps[k].Bit, mark == 1);
        WriteLatch();
    }
}

}  // namespace

void StartPanel() {
    if (GetSetting("LptPanel").ValueInt != 1) return;
    PanelPort = OpenLptPort();
    if (PortIsUsable(PanelPort)) {
        LptPanelActive = 1;
        return;
    }
    CloseLptPort(PanelPort);
    AddMissingFile("LptPanel=1: no parallel port (/dev/parport0 cannot be opened, direct port access is not allowed)");
}

void DecodePanelStatus(uint8_t status) {
    if ((status & 0x07) != 0x07) return;
    for (int c = 0; c < 5; ++c) {
        bool high = (status >> ColumnLines[c].Bit) & 1;
        PanelColumns[c] = high == ColumnLines[c].ActiveHigh ? 1 : 0;
    }
}

void ScanPanel() {
    if (LptPanelActive != 1) return;
    for (int row = 0; row < 8; ++row) {
        const RowSelect& select = RowSelects[row];
        for (int k = 0; k < select.Count; ++k) {
            PanelDataLatch = static_cast<uint8_t>((PanelDataLatch & ~RowBits) | select.Values[k]);
            WriteLatch();
        }
        DecodePanelStatus(ReadPort(PanelPort, PanelPortSelector, PanelStatusRegister));
        for (int c = 0; c < 5; ++c) LptInputs[row + 8 * c] = PanelColumns[c] == 1 ? 1 : 0;
    }
    if (LocomotiveType == 523 || LocomotiveType == 524) FollowChs4Lamps();
}

void SetPanelLamp(int32_t lamp, int32_t state) {
    if (lamp < 0 || lamp >= static_cast<int32_t>(PanelLampStates.size())) return;
    if (PanelLampStates[lamp] == state) return;
    PanelLampStates[lamp] = state;
    if (lamp == 4) SetLatchBit(Lamp4Bit, state == 1);
    if (lamp == 5) SetLatchBit(Lamp5Bit, state == 1);
    WriteLatch();
}

void FreePanel() {
    CloseLptPort(PanelPort);
}

void ResetPanel() {
    // Through the port services in use now, before they are put back.
    if (PanelPort.DriverHandle != -1) CloseLptPort(PanelPort);
    PanelPort = LptPort();
    UsePortSystem(nullptr);
    LptPanelActive = 0;
    LptInputs = {};
    PanelDataLatch = 0;
    PanelColumns = {};
    PanelLampStates = {};
    PanelChs4LampMarks = {};
}
