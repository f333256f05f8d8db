/*
 * Carries out the register requests the header declares. Each request goes to the port device when
 * the object holds a handle, else to direct port instructions at the address its port code gives;
 * both routes use the port services that UsePortSystem set, or the system's. OpenLptPort picks an
 * object's route, and CloseLptPort makes it unusable again.
 */
#include "links/lpt_port.h"

#include "platform/parallel_port.h"

namespace {

PortSystem* Ports = nullptr;

PortSystem& CurrentPorts() {
    return Ports ? *Ports : SystemPorts();
}

uint16_t PortBase(uint8_t portCode) {
    // The high four bits pick the base: for code 0x21, 0x21 >> 4 is 2, giving 0x378.
    switch (portCode >> 4) {
        case 1: return 0x3BC;
        case 2: return 0x378;
        default: return 0x278;
    }
}

bool TransferPorts(const LptPort& port, uint8_t* pairs, int count, bool write) {
    if (!PortIsUsable(port) || count < 1) return false;
    // The device takes the whole pair list in one request.
    if (port.DriverHandle != -1)
        return CurrentPorts().DeviceRequest(port.DriverHandle, write ? PortWriteRequest : PortReadRequest, pairs,
                                            count);
    for (int k = 0; k < count; ++k) {
        uint16_t address = PortAddress(pairs[2 * k]);
        if (write)
            PortOut(address, pairs[2 * k + 1]);
        else
            pairs[2 * k + 1] = PortIn(address);
    }
    return true;
}

}  // namespace

uint16_t PortAddress(uint8_t portCode) {
    // The mask keeps the register and drops bit 3: 0x21 reaches 0x379.
    return static_cast<uint16_t>(PortBase(portCode) + (portCode & 0x07));
}

bool PortIsUsable(const LptPort& port) {
    return !(port.DriverHandle == -1 && port.DirectAccessForbidden);
}

bool ReadPorts(const LptPort& port, uint8_t* pairs, int count) {
    return TransferPorts(port, pairs, count, false);
}

bool WritePorts(const LptPort& port, uint8_t* pairs, int count) {
    return TransferPorts(port, pairs, count, true);
}

uint8_t ReadPort(const LptPort& port, uint8_t selector, uint8_t reg) {
    uint8_t pair[2] = {static_cast<uint8_t>(selector | reg), 0};
    // The result is ignored, so a failed read returns the 0 that pair[1] started with.
    ReadPorts(port, pair, 1);
    return pair[1];
}

bool WritePort(const LptPort& port, uint8_t selector, uint8_t reg, uint8_t value) {
    uint8_t pair[2] = {static_cast<uint8_t>(selector | reg), value};
    return WritePorts(port, pair, 1);
}

uint8_t PortIn(uint16_t address) {
    return CurrentPorts().In(address);
}

void PortOut(uint16_t address, uint8_t value) {
    CurrentPorts().Out(address, value);
}

LptPort OpenLptPort() {
    LptPort port;
    port.DriverHandle = CurrentPorts().OpenDevice();
    if (port.DriverHandle == -1) port.DirectAccessForbidden = CurrentPorts().AllowDirectAccess() ? 0 : 1;
    return port;
}

void CloseLptPort(LptPort& port) {
    if (port.DriverHandle != -1) CurrentPorts().CloseDevice(port.DriverHandle);
    // The defaults (handle -1, direct access forbidden) leave the object unusable.
    port = LptPort();
}

void UsePortSystem(PortSystem* ports) {
    Ports = ports;
}
