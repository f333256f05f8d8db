// What the parallel-port access needs of the system: the port device (Linux
// ppdev, "/dev/parport0") and the direct port instructions (granted by
// ioperm, which takes root or CAP_SYS_RAWIO). Tests put a recording fake in
// its place.
#pragma once

#include <cstdint>

// Request codes of the port device: a list of (port code, value) pairs read
// or written in one request.
constexpr uint32_t PortReadRequest = 0x220050;
constexpr uint32_t PortWriteRequest = 0x220060;

class PortSystem {
public:
    virtual ~PortSystem() = default;
    // Opens and claims the port device; -1 when it is absent or refused.
    virtual int OpenDevice() = 0;
    virtual void CloseDevice(int handle) = 0;
    // One request on count pairs of 2 bytes; a read fills byte 1 of each
    // pair. False when any of them failed.
    virtual bool DeviceRequest(int handle, uint32_t requestCode, uint8_t* pairs, int count) = 0;
    // Asks for the direct port instructions on the three ports' registers;
    // false when the system forbids them.
    virtual bool AllowDirectAccess() = 0;
    virtual uint8_t In(uint16_t address) = 0;
    virtual void Out(uint16_t address, uint8_t value) = 0;
};

PortSystem& SystemPorts();
