// Reads and writes of the parallel ports' registers, either through the
// port device or, without it, by direct port instructions. Every request
// works on a list of 2-byte pairs (port code, value).
//
// A port code's high four bits choose the port (1: 0x3BC, 2: 0x378, any
// other: 0x278); its low three bits are the register (0 data, 1 status,
// 2 control); bit 3 is not used.
#pragma once

#include <cstdint>

class PortSystem;

struct LptPort {
    int DriverHandle = -1;  // -1: no device, the direct instructions are used
    uint8_t DirectAccessForbidden = 1;
};

// The address a port code reaches by direct instructions.
uint16_t PortAddress(uint8_t portCode);

// False exactly when there is no device and direct access is forbidden.
bool PortIsUsable(const LptPort& port);
// Fills byte 1 of each of the count pairs; false when the object is not
// usable or the device reports a failure.
bool ReadPorts(const LptPort& port, uint8_t* pairs, int count);
// Writes byte 1 of each pair to its port.
bool WritePorts(const LptPort& port, uint8_t* pairs, int count);
// One register of the port chosen by the selector; 0 when the read fails.
uint8_t ReadPort(const LptPort& port, uint8_t selector, uint8_t reg);
bool WritePort(const LptPort& port, uint8_t selector, uint8_t reg, uint8_t value);
uint8_t PortIn(uint16_t address);
void PortOut(uint16_t address, uint8_t value);

// A port object for the hardware there is: the port device when it can be
// opened, else the direct instructions when the system allows them, else an
// object that is not usable.
LptPort OpenLptPort();
// Releases the device; the object is then not usable.
void CloseLptPort(LptPort& port);

// Points the unit at other port services (tests); nullptr goes back to the
// system's.
void UsePortSystem(PortSystem* ports);
