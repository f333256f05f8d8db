/*
 * Tests the registration tables and their id lookups. IdIndex maps sparse, possibly negative
 * element ids to 1-based slots, with 0 meaning none. ById falls back on record 0 for an unknown or
 * stale id, and FindById returns null in that case. The Add procedures fill fixed-size tables
 * whose slot 0 stays empty; some take a picture or default from the entry before, and some bind
 * gauges and flags to values read later. The fixture resets all state, installs the fake engine so
 * texture loads are recorded, and points SetElementClosedHook at RecordClosed. TearDown clears the
 * hook so no later test calls into this one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/reset.h"
#include "state/circuit_hooks.h"
#include "state/id_index.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

// One call of the element-closed hook, with the element id and the closed flag it was given.
struct ClosedCall {
    int32_t Id;
    uint8_t Closed;
};
std::vector<ClosedCall> ClosedCalls;
void RecordClosed(int32_t id, uint8_t closed) { ClosedCalls.push_back({id, closed}); }

class RegistriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        ClosedCalls.clear();
        SetElementClosedHook = RecordClosed;
    }
    void TearDown() override { SetElementClosedHook = nullptr; }

    // Returns missing-file entries 1 to MissingFileCount, skipping the empty slot 0.
    static std::vector<std::string> MissingList() {
        return std::vector<std::string>(MissingFiles.begin() + 1, MissingFiles.begin() + 1 + MissingFileCount);
    }
};

}  // namespace

// Setting id 50 twice keeps one entry, and id 0 is not stored, so only 9900000, -15 and 50 are
// counted.
TEST(IdIndexTest, SparseIdsLatestWinsAndZeroMeansNone) {
    IdIndex index;
    index.Set(9900000, 3);
    index.Set(-15, 4);
    index.Set(50, 1);
    index.Set(50, 2);
    index.Set(0, 7);
    struct Case {
        const char* name;
        int32_t id;
        int32_t slot;
    } cases[] = {
        {"million-range id", 9900000, 3}, {"negative id", -15, 4}, {"re-registered id names the later slot", 50, 2},
        {"id 0 is never mapped", 0, 0},   {"unregistered id", 51, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(index[c.id], c.slot) << c.name;
    EXPECT_EQ(index.Size(), 3u);
}

// Thousands of ids, many landing on the same first place of the table, as it
// grows from empty: every one keeps its slot through the growing, an id never
// registered between them reads none, and a cleared table holds nothing.
TEST(IdIndexTest, ManyCollidingIdsSurviveGrowthAndClear) {
    IdIndex index;
    std::vector<int32_t> ids;
    // k % 3 picks the form: k = 1 gives 65536, k = 2 gives 9900002, and k = 3 gives -12288.
    // Multiples of 4096 and 65536 share their low bits, which crowds them together. Slots are k +
    // 1, so none is 0.
    for (int32_t k = 1; k <= 3000; ++k) ids.push_back(k % 3 == 0 ? -k * 4096 : k % 3 == 1 ? k * 65536 : 9900000 + k);
    for (std::size_t k = 0; k < ids.size(); ++k) index.Set(ids[k], static_cast<int32_t>(k) + 1);
    ASSERT_EQ(index.Size(), ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        EXPECT_EQ(index.Slot(ids[k]), static_cast<int32_t>(k) + 1) << ids[k];
        EXPECT_TRUE(index.Contains(ids[k])) << ids[k];
    }
    // These ids lie near registered ones but were never set: 4096 would need k = -1, and 9900000
    // would need k = 0. Each must fail both Contains and Slot.
    for (int32_t unregistered : {4096, 65537, 9900000, -1, 1})
        EXPECT_FALSE(index.Contains(unregistered) || index.Slot(unregistered) != 0) << unregistered;
    // Clear changes Version, so a value saved before the clear differs from the one read after it.
    const uint64_t before = index.Version();
    index.Clear();
    EXPECT_NE(index.Version(), before);
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Slot(ids[0]), 0);
    EXPECT_FALSE(index.Contains(ids[0]));
    // After a clear, the index accepts new entries again.
    index.Set(ids[5], 9);
    EXPECT_EQ(index.Slot(ids[5]), 9);
}

TEST(IdIndexTest, UnregisteredIdsReadTheEmptyRecordAndCannotBeWritten) {
    std::vector<Reservoir> records(1);
    IdIndex index;
    // The fields are given as id, volume and pressure. Record 0 is the empty record that lookups
    // fall back on.
    records.push_back({902, 20.0f, 5.0f});
    index.Set(902, 1);

    EXPECT_FLOAT_EQ(ById(records, index, 902).Pressure, 5.0f);
    EXPECT_EQ(ById(records, index, 77).Id, 0);
    EXPECT_EQ(FindById(records, index, 77), nullptr);
    // A slot number beyond the table (a stale index) is refused too.
    index.Set(78, 9);
    EXPECT_EQ(FindById(records, index, 78), nullptr);
    EXPECT_EQ(&ById(records, index, 78), &records[0]);
    ASSERT_NE(FindById(records, index, 902), nullptr);
    // A write through FindById reaches only the found record; record 0 keeps its zero pressure.
    FindById(records, index, 902)->Pressure = 6.0f;
    EXPECT_FLOAT_EQ(records[1].Pressure, 6.0f);
    EXPECT_FLOAT_EQ(records[0].Pressure, 0.0f);
}

// The pipe and the charged chambers take the TMPressure that is set when AddSection runs, so the
// first section gets 5.2 and the second 4.8. The discharge chamber, the EPT chamber and the brake
// cylinder start at 0, and every volume is fixed.
TEST_F(RegistriesTest, SectionBrakeUnitIsChargedToTheSettingAtTheCall) {
    ParseSettingsLines({"TMPressure=5.2"});
    AddSection(2, 809, 80312, 5760000, 1, 2);
    ParseSettingsLines({"TMPressure=4.8"});
    AddSection(2, 0, 0, 0, 0, 0);

    ASSERT_EQ(SectionCount, 2);
    const LocoSection& first = LocoSections[1];
    EXPECT_EQ(first.SectionTag, 2);
    EXPECT_EQ(first.BatteryElement, 809);
    EXPECT_EQ(first.ChargingElement, 80312);
    EXPECT_FLOAT_EQ(first.BatteryCapacity, 5760000.0f);
    EXPECT_EQ(first.PantographElement1, 1);
    EXPECT_EQ(first.PantographElement2, 2);

    const BrakeUnit& b = first.Brakes;
    struct Case {
        const char* name;
        const Reservoir& reservoir;
        float volume;
        float pressure;
    } cases[] = {
        {"brake pipe", b.BrakePipe, 15.0f, 5.2f},          {"auxiliary reservoir", b.AuxReservoir, 78.0f, 5.2f},
        {"discharge chamber", b.DischargeChamber, 1.0f, 0}, {"emergency chamber", b.EmergencyChamber, 0.5f, 5.2f},
        {"EPT chamber", b.EptChamber, 1.5f, 0},             {"brake cylinder", b.BrakeCylinder, 23.0f, 0},
        {"main chamber", b.MainChamber, 6.0f, 5.2f},        {"working chamber", b.WorkingChamber, 6.0f, 5.2f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.reservoir.Volume, c.volume) << c.name;
        EXPECT_FLOAT_EQ(c.reservoir.Pressure, c.pressure) << c.name;
    }
    EXPECT_EQ(b.State, 2);
    EXPECT_EQ(b.WagonCount, 1);
    EXPECT_FLOAT_EQ(b.SizeFactor, 1.0f);
    EXPECT_FLOAT_EQ(b.BrakeRating, 0.0f);
    EXPECT_FLOAT_EQ(LocoSections[2].Brakes.BrakePipe.Pressure, 4.8f);
}

// Lambdas with no capture convert to the plain function pointers in Case. Each case resets all
// state first, so the missing-file count starts at 0 for every table.
TEST_F(RegistriesTest, FixedTablesRefuseTheRecordBeyondTheirCapacity) {
    struct Case {
        const char* name;
        int capacity;
        void (*add)();
        int (*count)();
        std::size_t (*size)();
    } cases[] = {
        {"sections", MaxSections, [] { AddSection(2, 0, 0, 0, 0, 0); }, [] { return int(SectionCount); },
         [] { return LocoSections.size(); }},
        {"bogies", MaxBogies, [] { AddBogie(0, 0, 3, 1, "", 1.0f); }, [] { return int(BogieCount); },
         [] { return Bogies.size(); }},
        {"wheelsets", MaxWheelsets, [] { AddWheelset(0, 0, 202, 1860, 50, 0, 0, 1, "", 0.5); },
         [] { return int(WheelsetCount); }, [] { return Wheelsets.size(); }},
        {"hand brakes", MaxHandbrakes, [] { AddHandbrake(0, 1, 0, 0, 1.0f, 1); }, [] { return int(HandbrakeCount); },
         [] { return Handbrakes.size(); }},
        {"aux machines", MaxAuxMachines, [] { AddAuxMachine(FlagSource(), 0, 0, 1, "", 1.0f, 255); },
         [] { return int(AuxMachineCount); }, [] { return AuxMachines.size(); }},
    };
    for (const auto& c : cases) {
        ResetAllState();
        // Filling to capacity reports nothing. Two further adds are refused, the count stays at
        // capacity and the vector stays at capacity plus slot 0.
        for (int i = 0; i < c.capacity; ++i) c.add();
        EXPECT_EQ(MissingFileCount, 0) << c.name;
        c.add();
        c.add();
        EXPECT_EQ(c.count(), c.capacity) << c.name;
        EXPECT_EQ(c.size(), std::size_t(c.capacity) + 1) << c.name;
        // One message however many are refused.
        ASSERT_EQ(MissingFileCount, 1) << c.name;
        EXPECT_NE(MissingFiles[1].find("Too many"), std::string::npos) << c.name;
    }
}

// The first bogie has no file and no earlier picture, so its picture is 0. The third has no file
// either and takes the second's texture without another load.
TEST_F(RegistriesTest, BogiePicturesLoadWithBlueKeyOrInheritThePreviousOne) {
    AddBogie(593, 472, 3, 1, "", 1.0f);  // first without a picture: none to inherit
    AddBogie(21, 472, 3, 1, "data\\chs4\\telega.bmp", 1.0f);
    AddBogie(593, 472, 3, 1, "", 0.5f);

    EXPECT_EQ(Bogies[1].Picture, 0);
    EXPECT_NE(Bogies[2].Picture, 0);
    EXPECT_EQ(Bogies[3].Picture, Bogies[2].Picture);
    auto loads = FakeCallsOf("LoadTextureFromFile");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].Text, "data\\chs4\\telega.bmp");
    EXPECT_EQ(loads[0].Args[1], double(0xFF0000));  // text, then flags and colour

    const Bogie& bogie = Bogies[2];
    EXPECT_EQ(bogie.X, 21);
    EXPECT_EQ(bogie.Y, 472);
    EXPECT_EQ(bogie.ParallelGroups, 3);
    EXPECT_EQ(bogie.SectionNumber, 1);
    EXPECT_EQ(bogie.Direction, 1);
    EXPECT_EQ(bogie.DriveMode, 0);
    EXPECT_FLOAT_EQ(Bogies[3].Scale, 0.5f);
}

// The radius is half of width times scale, rounded to even at .5. So 64 * 0.5 = 32 gives 16, the
// inherited 64 px at 0.625 gives 40 and then 20, 50 * 0.5 = 25 gives 12.5 and then 12, and 54 *
// 0.5 = 27 gives 13.5 and then 14.
TEST_F(RegistriesTest, WheelsetPictureRadiusIsHalfTheScaledWidthRoundedToEven) {
    Fake.TextureSizes["w64.bmp"] = {64, 64};
    Fake.TextureSizes["w50.bmp"] = {50, 50};
    Fake.TextureSizes["w54.bmp"] = {54, 54};
    struct Case {
        const char* name;
        const char* file;
        double scale;
        int16_t radius;
    } cases[] = {
        {"64 px at 0.5", "w64.bmp", 0.5, 16},
        {"inherited 64 px picture at 0.625", "", 0.625, 20},
        {"12.5 rounds down to even", "w50.bmp", 0.5, 12},
        {"13.5 rounds up to even", "w54.bmp", 0.5, 14},
    };
    for (const auto& c : cases) AddWheelset(82, 533, 202, 1860, 50, 250112, 9111, 1, c.file, c.scale);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheelsets[i + 1].PictureRadius, cases[i].radius) << cases[i].name;
    // The wheelset with no file shares the first one's texture, and its radius comes from that
    // picture's width at its own scale.
    EXPECT_EQ(Wheelsets[2].Picture, Wheelsets[1].Picture);

    const Wheelset& w = Wheelsets[1];
    EXPECT_EQ(w.X, 82);
    EXPECT_EQ(w.Y, 533);
    EXPECT_EQ(w.MotorKind, 202);
    EXPECT_EQ(w.CurrentLimit, 1860);
    EXPECT_EQ(w.MotorElement, 50);
    EXPECT_EQ(w.OverloadRelay, 250112);
    EXPECT_EQ(w.BrakeCylinderId, 9111);
    EXPECT_EQ(w.BogieNumber, 1);
    EXPECT_FLOAT_EQ(w.Scale, 0.5f);
}

// With no file and no earlier picture, nothing is measured and the radius stays 0.
TEST_F(RegistriesTest, WheelsetWithoutAnyPictureHasRadiusZeroAndAsksTheEngineNothing) {
    AddWheelset(0, 0, 202, 0, 0, 0, 0, 1, "", 1.0);
    EXPECT_EQ(Wheelsets[1].Picture, 0);
    EXPECT_EQ(Wheelsets[1].PictureRadius, 0);
    EXPECT_TRUE(FakeCallsOf("GetTextureInfo").empty());
}

TEST_F(RegistriesTest, HandbrakeInitialStatesWheelsetMapAndSharedPictures) {
    struct Case {
        const char* name;
        int8_t initial;
        uint8_t wheelset;
        uint8_t applied;
    } cases[] = {
        {"0 applies", 0, 1, 1},
        {"-1 releases", -1, 6, 0},
        {"-2 releases", -2, 18, 0},
        {"positive applies; wheelset 19 has no hand-brake slot", 1, 19, 1},
    };
    // The pictures are set on the first hand brake only. Each later one copies them from the entry
    // before, so all four end up with 11 and 12.
    for (const auto& c : cases) {
        AddHandbrake(c.initial, c.wheelset, 0, 433, 1.0f, 1);
        if (HandbrakeCount == 1) {
            Handbrakes[1].ReleasedPicture = 11;
            Handbrakes[1].AppliedPicture = 12;
        }
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Handbrakes[i + 1].Applied, cases[i].applied) << cases[i].name;
        EXPECT_EQ(Handbrakes[i + 1].ReleasedPicture, 11) << cases[i].name;
        EXPECT_EQ(Handbrakes[i + 1].AppliedPicture, 12) << cases[i].name;
    }
    // The wheelset map gives the hand brake registered for a wheelset. Wheelset 19 is left
    // unmapped, and ids out of range (-1 and 1000) also read 0.
    EXPECT_EQ(HandbrakeOfWheelset(1), 1);
    EXPECT_EQ(HandbrakeOfWheelset(6), 2);
    EXPECT_EQ(HandbrakeOfWheelset(18), 3);
    EXPECT_EQ(HandbrakeOfWheelset(19), 0);
    EXPECT_EQ(WheelsetHandbrake[19], 0);
    EXPECT_EQ(HandbrakeOfWheelset(-1), 0);
    EXPECT_EQ(HandbrakeOfWheelset(1000), 0);
}

TEST_F(RegistriesTest, AuxMachineFramesLoadFromTheStemOrRepeatThePreviousMachine) {
    uint8_t fan = 0;
    AddAuxMachine(FlagSource::Global(fan), 93, 155, 13, "data\\chs4\\vent_vu", 1.0f, 255);
    AddAuxMachine(FlagSource(), 93, 155, 14, "", 0.8f, 200);

    // The stem gives three frames, stem1.bmp to stem3.bmp, each loaded with the same key colour.
    // The second machine has no stem, so it shares the first machine's frames.
    auto loads = FakeCallsOf("LoadTextureFromFile");
    ASSERT_EQ(loads.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(loads[k].Text, "data\\chs4\\vent_vu" + std::to_string(k + 1) + ".bmp");
        EXPECT_EQ(loads[k].Args[1], double(0xFF0000));
    }
    EXPECT_EQ(AuxMachines[2].Frames, AuxMachines[1].Frames);
    EXPECT_NE(AuxMachines[1].Frames[0], AuxMachines[1].Frames[2]);
    EXPECT_EQ(AuxMachines[1].FrameCounter, 10);
    EXPECT_EQ(AuxMachines[2].Alpha, 200);

    // A Global flag reads the bound variable each time, so changing fan later shows through. A
    // default FlagSource is unbound and reads 0.
    EXPECT_EQ(AuxMachines[1].RunningFlag.Read(), 0);
    fan = 1;
    EXPECT_EQ(AuxMachines[1].RunningFlag.Read(), 1);
    EXPECT_FALSE(AuxMachines[2].RunningFlag.IsBound());
    EXPECT_EQ(AuxMachines[2].RunningFlag.Read(), 0);
}

TEST_F(RegistriesTest, ReservoirsAndAirValves) {
    AddReservoir(50, 20.0f, 5.0f);
    AddReservoir(50, 40.0f, 7.0f);
    AddAirValve(-7, 33, 811, 10, 938, 641, 90, 0.5);
    AddAirValve(24501, 44, 812, 0, 0, 0, 0, 1.0);

    // Both id-50 registrations take a slot, and the index names the later one. Each air valve also
    // registers a reservoir under the absolute value of its element id, with volume 1 and pressure
    // 0. That gives 4 reservoirs: 50, 50, 7 and 24501.
    EXPECT_EQ(ReservoirCount, 4);
    EXPECT_EQ(ReservoirIndex[50], 2);
    EXPECT_FLOAT_EQ(ReservoirById(50).Volume, 40.0f);

    const Reservoir& own = ReservoirById(7);
    EXPECT_EQ(own.Id, 7);
    EXPECT_FLOAT_EQ(own.Volume, 1.0f);
    EXPECT_FLOAT_EQ(own.Pressure, 0.0f);
    EXPECT_EQ(ReservoirById(-7).Id, 0);
    EXPECT_EQ(ReservoirById(24501).Id, 24501);

    ASSERT_EQ(AirValveCount, 2);
    const AirValve& valve = AirValves[1];
    EXPECT_EQ(valve.ElementId, -7);
    EXPECT_EQ(valve.State, 0);
    EXPECT_EQ(valve.SupplyReservoir, 33);
    EXPECT_EQ(valve.GateSwitch, 811);
    EXPECT_EQ(valve.View, 10);
    EXPECT_EQ(valve.X, 938);
    EXPECT_EQ(valve.Y, 641);
    EXPECT_EQ(valve.Angle, 90);
    EXPECT_FLOAT_EQ(valve.Scale, 0.5f);

    // Writes through unregistered ids go nowhere.
    EXPECT_EQ(FindReservoir(999), nullptr);
    EXPECT_FLOAT_EQ(Reservoirs[0].Pressure, 0.0f);
}

// Gauges are bound before the tables grow and read after. Each read must therefore reach the
// current record by id or index, and show values written after the growth.
TEST_F(RegistriesTest, GaugesStayBoundWhileTheRegistriesGrow) {
    AddReservoir(902, 1800.0f, 7.0f);
    AddWheelset(0, 0, 202, 0, 50, 0, 0, 1, "", 1.0);
    AddSection(2, 0, 0, 0, 0, 0);
    static float unitVoltmeter = 0.0f;
    AddGauge(ReservoirPressure(902), 2, 0, 0, 0, 0.5f, 15.0f);
    AddGauge(FieldOf(Wheelsets, 1, &Wheelset::ArmatureCurrent), 1, 0, 0, 0, 0.0f, 3.0f);
    AddGauge(FloatSource::Global(unitVoltmeter), 1, 9, 341, 5, 0.43f, 3.0f);
    AddGauge(SectionBrakePipePressure(1), 2, 0, 0, 0, 0.5f, 15.0f);
    AddGauge(ReservoirPressure(4444), 2, 0, 0, 0, 0.5f, 15.0f);  // never registered
    AddGauge(FieldOf(Wheelsets, 7, &Wheelset::ArmatureCurrent), 1, 0, 0, 0, 0.0f, 3.0f);  // no wheelset 7

    // Enough registrations to move every table's storage.
    for (int i = 0; i < 1000; ++i) AddReservoir(10000 + i, 1.0f, 0.0f);
    for (int i = 0; i < 40; ++i) AddWheelset(0, 0, 202, 0, 0, 0, 0, 1, "", 1.0);
    AddSection(2, 0, 0, 0, 0, 0);

    FindReservoir(902)->Pressure = 8.5f;
    Wheelsets[1].ArmatureCurrent = 420.0f;
    unitVoltmeter = 3.3f;
    LocoSections[1].Brakes.BrakePipe.Pressure = 4.9f;

    // The gauge on never-registered reservoir 4444 and the gauge on missing wheelset 7 read 0.
    float expected[] = {8.5f, 420.0f, 3.3f, 4.9f, 0.0f, 0.0f};
    ASSERT_EQ(GaugeCount, 6);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Gauges[i + 1].Value.Read(), expected[i]) << "gauge " << i + 1;
    EXPECT_EQ(Gauges[3].View, 9);
    EXPECT_EQ(Gauges[3].X, 341);
    EXPECT_FLOAT_EQ(Gauges[3].Scale, 0.43f);
    EXPECT_EQ(Gauges[1].GaugeKind, 2);
    EXPECT_FLOAT_EQ(Gauges[1].NeedleRate, 15.0f);
    EXPECT_DOUBLE_EQ(Gauges[1].ShownValue, 0.0);
}

TEST_F(RegistriesTest, DoorsStoreShutAsOneAndOpenTheirInterlockAtOnce) {
    struct Case {
        const char* name;
        uint8_t state;
        int32_t element;
        uint8_t stored;
        bool opensElement;
    } cases[] = {
        {"open with interlock", 0, 300, 0, true},
        {"state 5 is shut", 5, 301, 1, false},
        {"shut", 1, 302, 1, false},
        {"open without interlock", 0, 0, 0, false},
        {"open with a negative id", 0, -303, 0, false},
    };
    // State 0 is open and any other state is stored as 1. An open door with a positive interlock
    // id calls the hook at once with (element, 0). An id of 0 or a negative id gives no call.
    for (const auto& c : cases) {
        ClosedCalls.clear();
        AddDoor(c.state, 3, 10, 20, 30, 40, c.element, 1);
        EXPECT_EQ(Doors[DoorCount].State, c.stored) << c.name;
        if (c.opensElement) {
            ASSERT_EQ(ClosedCalls.size(), 1u) << c.name;
            EXPECT_EQ(ClosedCalls[0].Id, c.element) << c.name;
            EXPECT_EQ(ClosedCalls[0].Closed, 0) << c.name;
        } else {
            EXPECT_TRUE(ClosedCalls.empty()) << c.name;
        }
    }
    EXPECT_EQ(Doors[1].X2, 30);
    EXPECT_EQ(Doors[1].HingeSide, 1);
}

TEST_F(RegistriesTest, MachineRoomDeviceNegativeIdIsInverted) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t element;
        uint8_t inverted;
    } cases[] = {
        {"negative id", -12, 12, 1},
        {"positive id", 12, 12, 0},
        {"lowest 32-bit id reads as none", INT32_MIN, 0, 1},
    };
    // A negative id is stored as its negation with Inverted set. INT32_MIN has no positive
    // counterpart in 32 bits, so it is stored as element 0 but still inverted. Position and all
    // five pictures start at zero.
    for (const auto& c : cases) {
        AddMachineRoomDevice(c.id, 6, 1, 0, 1, 244, 242, 1.0f);
        const MachineRoomDevice& d = MachineRoomDevices[MachineRoomDeviceCount];
        EXPECT_EQ(d.ElementId, c.element) << c.name;
        EXPECT_EQ(d.Inverted, c.inverted) << c.name;
        EXPECT_EQ(d.Position, 0) << c.name;
        EXPECT_EQ(d.Pictures, (std::array<uint16_t, 5>{})) << c.name;
    }
    EXPECT_EQ(MachineRoomDevices[1].HasPosition1, 1);
    EXPECT_EQ(MachineRoomDevices[1].ClosesOnClick, 1);
}

TEST_F(RegistriesTest, HeatedElementsAreFoundByElementIdAndFaultCandidatesListed) {
    uint8_t fanSupply = 0;
    AddHeatedElement(1, 42, 466, 146, 532, 2.0f, 2.0f, 50, FlagSource::Global(fanSupply));
    AddHeatedElement(1, 477, 402, 558, 469, 0.05f, 0.0f, 15, FlagSource());
    AddFaultCandidate(27101, 0);
    AddFaultCandidate(902, 3);

    // Heated elements are found by element id (50 and 15), not by registration order. Heat starts
    // at 0, and the cooling flag follows fanSupply after binding.
    const HeatedElement& motor = HeatedElementById(50);
    EXPECT_EQ(motor.X1, 42);
    EXPECT_EQ(motor.Y1, 466);
    EXPECT_EQ(motor.X2, 146);
    EXPECT_EQ(motor.Y2, 532);
    EXPECT_FLOAT_EQ(motor.Heat, 0.0f);
    fanSupply = 1;
    EXPECT_EQ(motor.CoolingFlag.Read(), 1);
    EXPECT_EQ(HeatedElementIndex[15], 2);
    // Id 16 was never registered: FindHeatedElement gives null and HeatedElementById gives the
    // empty record.
    EXPECT_EQ(FindHeatedElement(16), nullptr);
    EXPECT_EQ(HeatedElementById(16).ElementId, 0);

    ASSERT_EQ(FaultCandidateCount, 2);
    EXPECT_EQ(FaultCandidates[2].ElementId, 902);
    EXPECT_EQ(FaultCandidates[2].FaultKind, 3);
}

TEST_F(RegistriesTest, ResetEmptiesEveryRegistry) {
    AddSection(2, 0, 0, 0, 0, 0);
    AddReservoir(1, 20.0f, 5.0f);
    AddHandbrake(0, 1, 0, 0, 1.0f, 1);
    AddHeatedElement(1, 0, 0, 0, 0, 1.0f, 1.0f, 823, FlagSource());
    // ResetRegistries clears the counts and the id maps and leaves each table holding only its
    // slot 0, so ids registered before read as none.
    ResetRegistries();
    EXPECT_EQ(SectionCount, 0);
    EXPECT_EQ(LocoSections.size(), 1u);
    EXPECT_EQ(ReservoirCount, 0);
    EXPECT_EQ(ReservoirIndex[1], 0);
    EXPECT_EQ(HandbrakeOfWheelset(1), 0);
    EXPECT_EQ(HeatedElementIndex[823], 0);
}
