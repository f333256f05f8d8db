#include "platform/parallel_port.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define CABSIM_PORT_INSTRUCTIONS 1
#endif

namespace {

constexpr const char* PortDevice = "/dev/parport0";

// The registers direct access is asked for: data, status and control of the
// three standard ports, and no address beyond them.
struct PortRange {
    uint16_t First;
    uint16_t Count;
};
constexpr PortRange DirectRanges[] = {{0x3BC, 3}, {0x378, 3}, {0x278, 3}};

bool InDirectRanges(uint16_t address) {
    for (const PortRange& range : DirectRanges)
        if (address >= range.First && address < range.First + range.Count) return true;
    return false;
}

// The device is one port: the register offset (low three bits of the port
// code) chooses the request; the port chosen by the high bits is that port.
bool DeviceTransfer(int handle, bool write, uint8_t code, uint8_t& value) {
    unsigned char byte = value;
    int result = -1;
    switch (code & 0x07) {
        case 0: result = ::ioctl(handle, write ? PPWDATA : PPRDATA, &byte); break;
        case 1: result = write ? -1 : ::ioctl(handle, PPRSTATUS, &byte); break;
        case 2: result = ::ioctl(handle, write ? PPWCONTROL : PPRCONTROL, &byte); break;
        default: break;
    }
    if (result != 0) return false;
    if (!write) value = byte;
    return true;
}

class LinuxPorts final : public PortSystem {
public:
    int OpenDevice() override {
        int handle = ::open(PortDevice, O_RDWR | O_CLOEXEC);
        if (handle < 0) return -1;
        if (::ioctl(handle, PPCLAIM) != 0) {
            ::close(handle);
            return -1;
        }
        return handle;
    }

    void CloseDevice(int handle) override {
        if (handle < 0) return;
        ::ioctl(handle, PPRELEASE);
        ::close(handle);
    }

    bool DeviceRequest(int handle, uint32_t requestCode, uint8_t* pairs, int count) override {
        if (requestCode != PortReadRequest && requestCode != PortWriteRequest) return false;
        bool ok = true;
        for (int k = 0; k < count; ++k)
            ok = DeviceTransfer(handle, requestCode == PortWriteRequest, pairs[2 * k], pairs[2 * k + 1]) && ok;
        return ok;
    }

    bool AllowDirectAccess() override {
#ifdef CABSIM_PORT_INSTRUCTIONS
        for (const PortRange& range : DirectRanges)
            if (::ioperm(range.First, range.Count, 1) != 0) return false;
        direct_ = true;
#endif
        return direct_;
    }

    // An address the system did not grant would end the program; it reads
    // as 0 and takes no writes instead.
    uint8_t In(uint16_t address) override {
#ifdef CABSIM_PORT_INSTRUCTIONS
        if (direct_ && InDirectRanges(address)) return ::inb(address);
#endif
        (void)address;
        return 0;
    }

    void Out(uint16_t address, uint8_t value) override {
#ifdef CABSIM_PORT_INSTRUCTIONS
        if (direct_ && InDirectRanges(address)) ::outb(value, address);
#endif
        (void)address;
        (void)value;
    }

private:
    bool direct_ = false;
};

}  // namespace

PortSystem& SystemPorts() {
    static LinuxPorts ports;
    return ports;
}
