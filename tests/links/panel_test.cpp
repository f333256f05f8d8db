/*
 * Runs the parallel-port desk code against a fake port system that logs each operation as text, so
 * tests compare exact sequences of writes, reads and device requests. A port is usable through a
 * driver handle or through direct access; the third shape refuses every request without touching
 * the fake. The tests cover address mapping, batched device requests, the eight-row scan and its
 * status decoding, lamp writes, the F7 stop, and whether the setting starts the desk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "circuits/circuit_model.h"
#include "links/lpt_port.h"
#include "links/panel.h"
#include "platform/parallel_port.h"
#include "program/input.h"
#include "program/reset.h"
#include "state/input_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/frame_test_support.h"

namespace {

// Port services that record every operation as a short text: "out 378 01",
// "in 379", "request 220060 20:08", "open", "close 7".
struct RecordingPorts final : PortSystem {
    // OpenDevice answers handle 7 when DeviceThere is set and -1 otherwise, and AllowDirectAccess
    // answers DirectAllowed.
    bool DeviceThere = false;
    bool DirectAllowed = false;
    bool RequestsFail = false;
    // The status register's answer, given the data register's last value.
    std::function<uint8_t(uint8_t)> Status = [](uint8_t) { return uint8_t{0x7F}; };
    // Data mirrors the last byte written to 0x378, so Status can depend on the selected row.
    uint8_t Data = 0;
    std::vector<std::string> Log;

    static std::string Hex(unsigned value, int width) {
        char text[16];
        // Upper-case hex padded with zeros to the width, so 0x378 at width 3 reads "378" and 5 at
        // width 2 reads "05".
        std::snprintf(text, sizeof text, "%0*X", width, value);
        return text;
    }

    int OpenDevice() override {
        Log.push_back("open");
        return DeviceThere ? 7 : -1;
    }
    void CloseDevice(int handle) override { Log.push_back("close " + std::to_string(handle)); }
    bool DeviceRequest(int, uint32_t code, uint8_t* pairs, int count) override {
        std::string line = "request " + Hex(code, 6);
        for (int k = 0; k < count; ++k) {
            // Read requests get 0x5A in every value byte before logging, so the log line shows the
            // answered values.
            if (code == PortReadRequest) pairs[2 * k + 1] = 0x5A;
            line += " " + Hex(pairs[2 * k], 2) + ":" + Hex(pairs[2 * k + 1], 2);
        }
        Log.push_back(line);
        return !RequestsFail;
    }
    bool AllowDirectAccess() override { return DirectAllowed; }
    uint8_t In(uint16_t address) override {
        Log.push_back("in " + Hex(address, 3));
        // Only the status register 0x379 consults Status; every other address reads 0x42, as the
        // register-2 read at the end of PortCodesReachTheirAddresses expects.
        return address == 0x379 ? Status(Data) : uint8_t{0x42};
    }
    void Out(uint16_t address, uint8_t value) override {
        Log.push_back("out " + Hex(address, 3) + " " + Hex(value, 2));
        if (address == 0x378) Data = value;
    }
};

// Handle -1 with a second field of 0 is direct access, handle 7 is the fake's device, and handle
// -1 with a second field of 1 is unusable.
const LptPort Direct = {-1, 0};
const LptPort Driver = {7, 1};
const LptPort Nothing = {-1, 1};

class PanelTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        UsePortSystem(&ports_);
    }
    void TearDown() override {
        FrameTest::TearDown();  // releases the port through the fake, then forgets it
    }
    // The desk on direct port access, active.
    void ActivateDirect() {
        PanelPort = Direct;
        LptPanelActive = 1;
        ports_.Log.clear();
    }
    RecordingPorts ports_;
};

TEST_F(PanelTest, PortCodesReachTheirAddresses) {
    struct Case {
        uint8_t Code;
        uint16_t Address;
    };
    // The high nibble picks the base, 2 to 378, 1 to 3BC, and 0, 3 or F to 278; the low nibble
    // adds the register, 1 for +1 and 2 or A for +2.
    const Case cases[] = {{0x21, 0x379}, {0x10, 0x3BC}, {0x30, 0x278}, {0x00, 0x278},
                          {0x2A, 0x37A}, {0x20, 0x378}, {0x12, 0x3BE}, {0xF1, 0x279}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(PortAddress(c.Code), c.Address);
        ports_.Log.clear();
        EXPECT_TRUE(WritePort(Direct, c.Code & 0xF0, c.Code & 0x0F, 0x5C));
        EXPECT_EQ(ports_.Log, std::vector<std::string>{"out " + RecordingPorts::Hex(c.Address, 3) + " 5C"});
    }
    EXPECT_EQ(ReadPort(Direct, 0x20, 2), 0x42);
}

TEST_F(PanelTest, AnUnusablePortRefusesEveryRequest) {
    EXPECT_FALSE(PortIsUsable(Nothing));
    EXPECT_TRUE(PortIsUsable(Direct));
    EXPECT_TRUE(PortIsUsable(Driver));
    uint8_t pairs[4] = {0x21, 0x11, 0x20, 0x22};
    EXPECT_FALSE(ReadPorts(Nothing, pairs, 2));
    EXPECT_FALSE(WritePorts(Nothing, pairs, 2));
    EXPECT_FALSE(WritePort(Nothing, 0x20, 0, 1));
    EXPECT_EQ(ReadPort(Nothing, 0x20, 1), 0);
    // An unusable port makes no call at all, and the refused read leaves the pairs untouched.
    EXPECT_TRUE(ports_.Log.empty());
    EXPECT_EQ(pairs[1], 0x11);
}

TEST_F(PanelTest, TheDeviceTakesWholePairLists) {
    uint8_t pairs[4] = {0x20, 0x08, 0x21, 0x00};
    EXPECT_TRUE(WritePorts(Driver, pairs, 2));
    EXPECT_TRUE(ReadPorts(Driver, pairs, 2));
    EXPECT_EQ(pairs[3], 0x5A);
    ports_.RequestsFail = true;
    EXPECT_FALSE(WritePort(Driver, 0x20, 0, 1));
    // Each pair list goes out as one request, writes under code 220060 and reads under 220050;
    // WritePort sends its register and value as the single pair 20:01.
    EXPECT_EQ(ports_.Log, (std::vector<std::string>{"request 220060 20:08 21:00", "request 220050 20:5A 21:5A",
                                                    "request 220060 20:01"}));
}

TEST_F(PanelTest, ScanWritesTheRowsOneBitAtATime) {
    ActivateDirect();
    PanelDataLatch = 0x18;  // both lamps on: they stay on through the scan
    ScanPanel();
    // Rows 1 to 7 and then 0 are selected in the low three bits, changing one bit per write, with
    // a status read after each row while 0x18 stays set. From row 3 to row 4, for example, the
    // writes are 1A, 18, 1C.
    const char* expected =
        "19 R 18 1A R 18 1A 1B R 1A 18 1C R 18 1C 1D R 19 18 1C 1E R 1A 18 1C 1E 1F R 1B 19 18 R";
    std::string seen;
    int writes = 0, reads = 0;
    for (const std::string& line : ports_.Log) {
        if (line.rfind("out 378 ", 0) == 0) {
            seen += line.substr(8) + " ";
            ++writes;
        } else if (line == "in 379") {
            seen += "R ";
            ++reads;
        } else {
            ADD_FAILURE() << "unexpected " << line;
        }
    }
    EXPECT_EQ(seen, std::string(expected) + " ");
    EXPECT_EQ(writes, 24);
    // Twenty-four writes plus eight reads make the 32 operations other tests count for one scan.
    EXPECT_EQ(reads, 8);
    EXPECT_EQ(PanelDataLatch, 0x18);
}

TEST_F(PanelTest, OneClosedContactShowsAtItsIndexAlone) {
    ActivateDirect();
    // Column 2 (paper end, status bit 5 low) only while row 5 (value 6) is selected.
    ports_.Status = [](uint8_t data) { return uint8_t((data & 0x07) == 6 ? 0x5F : 0x7F); };
    LptInputs.fill(1);
    ScanPanel();
    // Index 21 is column 2 times eight plus row 5.
    for (int k = 0; k < 40; ++k) EXPECT_EQ(LptInputs[k], k == 21 ? 1 : 0) << k;
}

TEST_F(PanelTest, StatusDecodeTable) {
    struct Case {
        const char* Name;
        uint8_t Status;
        std::array<int32_t, 5> Columns;
    };
    const std::array<int32_t, 5> before = {1, 0, 1, 0, 1};
    // A status counts only with its low three bits all set, otherwise the columns keep their
    // previous values; then a low bit 6 marks column 0, a low bit 3 marks column 4, and 0x87 marks
    // all five.
    const Case cases[] = {
        {"all active", 0x87, {1, 1, 1, 1, 1}},
        {"none active", 0x7F, {0, 0, 0, 0, 0}},
        {"low bits not all set", 0x80, before},
        {"one low bit clear", 0x86, before},
        {"acknowledge low", 0x3F, {1, 0, 0, 0, 0}},
        {"error low", 0x77, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        PanelColumns = before;
        DecodePanelStatus(c.Status);
        EXPECT_EQ(PanelColumns, c.Columns) << c.Name;
    }
}

TEST_F(PanelTest, LampsWriteOnlyOnAChange) {
    ActivateDirect();
    // Lamp 4 is bit 3 (0x08), so turning it on writes 0x1B and off writes 0x13; a repeat or an
    // unknown lamp writes nothing.
    PanelDataLatch = 0x13;  // row bits 3, lamp 5 on
    SetPanelLamp(4, 1);
    SetPanelLamp(4, 1);
    SetPanelLamp(4, 0);
    SetPanelLamp(9, 1);  // no such lamp
    EXPECT_EQ(ports_.Log, (std::vector<std::string>{"out 378 1B", "out 378 13"}));
    EXPECT_EQ(PanelDataLatch, 0x13);
}

TEST_F(PanelTest, Chs4LampsFollowTheirElements) {
    ActivateDirect();
    LocomotiveType = 523;
    AddCircuitElement(3781, 0, 0, 0, 0, 0, 0, 0);
    AddCircuitElement(3782, 0, 0, 0, 0, 0, 0, 0);
    // The writes after the scan's 32 operations.
    auto lampWrites = [&] {
        // The min keeps the slice valid if the log holds fewer than 32 entries.
        std::vector<std::string> tail(ports_.Log.begin() + std::min<std::size_t>(32, ports_.Log.size()),
                                      ports_.Log.end());
        ports_.Log.clear();
        return tail;
    };
    // A new mark of 2 is written, and leaves the lamp off.
    FindCircuitElement(3781)->ReturnMark = 2;
    ScanPanel();
    EXPECT_EQ(lampWrites(), std::vector<std::string>{"out 378 00"});
    FindCircuitElement(3781)->ReturnMark = 1;
    FindCircuitElement(3782)->ReturnMark = 1;
    ScanPanel();
    // Element 3781 drives lamp bit 0x08 and 3782 bit 0x10, one write each.
    EXPECT_EQ(lampWrites(), (std::vector<std::string>{"out 378 08", "out 378 18"}));
    ScanPanel();
    EXPECT_TRUE(lampWrites().empty());
    // Other vehicles leave the lamps to themselves.
    LocomotiveType = 812;
    FindCircuitElement(3781)->ReturnMark = 0;
    ScanPanel();
    EXPECT_TRUE(lampWrites().empty());
    // Under type 812 a mark of 0 leaves the lamps as type 523 set them.
    EXPECT_EQ(PanelDataLatch, 0x18);
}

TEST_F(PanelTest, F7StopsTheScansAndKeepsTheInputs) {
    ActivateDirect();
    ports_.Status = [](uint8_t) { return uint8_t{0x87}; };
    ScanPanel();
    // Status 0x87 marks every column, so all 40 inputs are 1 before F7.
    ASSERT_EQ(LptInputs[39], 1);
    {
        std::lock_guard lock(FakeMutex);
        Fake.KeysDown = {VkF7};
    }
    HandleInput();
    EXPECT_EQ(LptPanelActive, 0);
    ports_.Log.clear();
    ports_.Status = [](uint8_t) { return uint8_t{0x7F}; };
    ScanPanel();
    EXPECT_TRUE(ports_.Log.empty());
    EXPECT_EQ(LptInputs[39], 1);
    EXPECT_EQ(LptInputs[0], 1);
}

TEST_F(PanelTest, SettingTurnsTheDeskOnOnlyWithAUsablePort) {
    struct Case {
        const char* Name;
        std::vector<std::string> Settings;
        bool Device, Direct;
        int32_t Active;
        int Handle;
        bool Message;
    };
    // Only the value 1 starts the desk, and only when the fake offers a device or direct access;
    // with neither, the desk stays off and one missing-file message is counted.
    const Case cases[] = {
        {"absent", {}, true, true, 0, -1, false},
        {"off", {"LptPanel=0"}, true, true, 0, -1, false},
        {"on, device", {"LptPanel=1"}, true, false, 1, 7, false},
        {"on, direct access", {"LptPanel=1"}, false, true, 1, -1, false},
        {"on, no port", {"LptPanel=1"}, false, false, 0, -1, true},
        {"other value", {"LptPanel=2"}, true, true, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetAllState();
        UsePortSystem(&ports_);
        // Assigning a fresh fake keeps the object UsePortSystem was given, so the installed
        // pointer still refers to it.
        ports_ = RecordingPorts();
        ports_.DeviceThere = c.Device;
        ports_.DirectAllowed = c.Direct;
        ParseSettingsLines(c.Settings);
        StartPanel();
        EXPECT_EQ(LptPanelActive, c.Active);
        EXPECT_EQ(PanelPort.DriverHandle, c.Handle);
        EXPECT_EQ(MissingFileCount, c.Message ? 1 : 0);
        if (c.Active) {
            ports_.Log.clear();
            ScanPanel();
            EXPECT_EQ(ports_.Log.size(), 32u);
            FreePanel();
            EXPECT_FALSE(PortIsUsable(PanelPort));
            if (c.Device) {
                EXPECT_EQ(ports_.Log.back(), "close 7");
            }
        }
    }
}

}  // namespace
