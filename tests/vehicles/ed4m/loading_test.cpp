// The ED4m's load: what it registers and in which order, the consist of
// motor cars, trailers and the tail car with its running gear, the limit on
// motor cars, and that every file it asks for is generated for both desk
// layouts the shipped data offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/car_placement.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/vehicles/ed4m/ed4m_fixture.h"

namespace {

using Ed4mLoading = Ed4mTest;

TEST_F(Ed4mLoading, RegistersTheUnitsEquipment) {
    Load("164");
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    const Count counts[] = {
        {"reservoirs", ReservoirCount, 3}, {"cab switches", CabSwitchCount, 3}, {"gauges", GaugeCount, 4},
        {"cab controls", CabControlCount, 2}, {"sections", SectionCount, 1},   {"models", LocoModelCount, 32},
        {"textures", LocoTextureCount, 4},
    };
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    struct Air {
        int32_t Id;
        float Volume, Pressure;
    };
    const Air air[] = {{1, 20.0f, 5.0f}, {17, 40.0f, 0.0f}, {8, 1800.0f, 6.0f}};
    for (int k = 0; k < 3; ++k) {
        const Reservoir& reservoir = Reservoirs[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(reservoir.Id, air[k].Id) << k;
        EXPECT_EQ(reservoir.Volume, air[k].Volume) << k;
        EXPECT_EQ(reservoir.Pressure, air[k].Pressure) << k;
    }
    const int32_t switches[] = {3, 1, 2};
    const int8_t states[] = {0, 1, 0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(CabSwitches[static_cast<std::size_t>(k + 1)].Id, switches[k]) << k;
        EXPECT_EQ(CabSwitches[static_cast<std::size_t>(k + 1)].State, states[k]) << k;
    }
    EXPECT_EQ(BrakeValveCockId, 1);
    EXPECT_EQ(FrontEndCockId, 2);

    // Gauges 1 to 4 follow the brake pipe, the main reservoir, the cylinder
    // and the equalising reservoir, by id, whatever is registered later.
    LocoSections[1].Brakes.BrakePipe.Pressure = 4.4f;
    FindReservoir(8)->Pressure = 7.5f;
    FindReservoir(17)->Pressure = 1.5f;
    FindReservoir(1)->Pressure = 4.8f;
    AddReservoir(99, 1.0f, 0.0f);
    const float shown[] = {4.4f, 7.5f, 1.5f, 4.8f};
    for (int k = 0; k < 4; ++k) {
        const Gauge& gauge = Gauges[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(gauge.Value.Read(), shown[k]) << k;
        EXPECT_EQ(gauge.GaugeKind, 2) << k;
        EXPECT_EQ(gauge.NeedleRate, 15.0f) << k;
    }
    struct ControlRow {
        int32_t Id;
        int16_t Key;
        int8_t Max;
    };
    const ControlRow controls[] = {{1505, 0x4E, 1}, {1, 0x48, 2}};
    for (int k = 0; k < 2; ++k) {
        const CabControl& control = CabControls[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(control.Id, controls[k].Id) << k;
        EXPECT_EQ(control.KeyCode, controls[k].Key) << k;
        EXPECT_EQ(control.MaxPosition, controls[k].Max) << k;
        EXPECT_EQ(control.ClickSound, 1) << k;
        EXPECT_EQ(control.Position, 0) << k;
    }
    EXPECT_EQ(Ed4mLocNum, 164);
    EXPECT_EQ(CabEyeHeight, 3.2);
    EXPECT_EQ(LocoBrakeForceFactor, 10.0f);
}

// Two motor cars in five: the cars dressed as motor cars, trailers and the
// tail car; each motor car two bogies and four wheelsets of the unit's motor
// braked from the head car's cylinder; 40 t a car.
TEST_F(Ed4mLoading, BuildsTheConsistFromTheSettings) {
    const uint16_t motor = LocoModels[10], trailer = LocoModels[9], tail = LocoModels[11];
    const uint16_t cars[] = {motor, motor, trailer, trailer, tail};
    const uint16_t textures[] = {LocoTextures[4], LocoTextures[4], LocoTextures[4], LocoTextures[4],
                                 LocoTextures[1]};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Wagons[static_cast<std::size_t>(k + 1)].Model, cars[k]) << "car " << k + 1;
        EXPECT_EQ(Wagons[static_cast<std::size_t>(k + 1)].Texture, textures[k]) << "car " << k + 1;
    }
    EXPECT_NE(motor, trailer);
    EXPECT_EQ(BogieCount, 4);
    const int8_t directions[] = {0, 1, 0, 1};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Bogies[static_cast<std::size_t>(k + 1)].Direction, directions[k]) << k;
    ASSERT_EQ(WheelsetCount, 8);
    for (int32_t k = 1; k <= 8; ++k) {
        const Wheelset& wheelset = Wheelsets[static_cast<std::size_t>(k)];
        EXPECT_EQ(wheelset.MotorKind, MotorEd4m) << k;
        EXPECT_EQ(wheelset.BrakeCylinderId, 17) << k;
        EXPECT_EQ(wheelset.BogieNumber, (k + 1) / 2) << k;
    }
    EXPECT_EQ(WagonMass, 40);
    EXPECT_EQ(weight, 5 * 40);
    EXPECT_EQ(WagonLength, 22.0f);
    EXPECT_EQ(MissingFileCount, 0);
}

// More motor cars than the running gear holds, or than the train has cars,
// are lowered with one line in the missing-file list; the count stays when
// it fits.
TEST_F(Ed4mLoading, HoldsTheMotorCarsToTheRunningGearAndTheTrain) {
    struct Case {
        const char* Name;
        int MotorCars, Cars;
        int Kept;
        bool Told;
    };
    const Case cases[] = {
        {"twelve in fifteen: ten", 12, 15, 10, true},
        {"seven in five: five", 7, 5, 5, true},
        {"ten in twelve: kept", 10, 12, 10, false},
        {"five in five: the tail car a motor car too", 5, 5, 5, false},
    };
    for (const Case& c : cases) {
        Load("163", c.MotorCars, c.Cars);
        EXPECT_EQ(WagonsWithCondition, c.Kept) << c.Name;
        EXPECT_EQ(BogieCount, 2 * c.Kept) << c.Name;
        EXPECT_EQ(WheelsetCount, 4 * c.Kept) << c.Name;
        EXPECT_EQ(MissingFileCount, c.Told ? 1 : 0) << c.Name;
        // The last car is the tail car, motor car or not.
        EXPECT_EQ(Wagons[static_cast<std::size_t>(c.Cars)].Model, LocoModels[11]) << c.Name;
    }
}

// Every model, picture and sound the ED4m asks for is in the generated
// data, for the first desk layout (163) and the second (164).
TEST_F(Ed4mLoading, EveryFileItAsksForIsGenerated) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    for (const char* number : {"163", "164"}) {
        Load(number);
        std::vector<std::string> asked;
        for (const FakeCall& call : Fake.Calls)
            if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
                asked.push_back(call.Text);
        EXPECT_EQ(asked.size(), 36u) << number;
        for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
        for (int32_t k = 1; k <= MissingFileCount; ++k)
            ADD_FAILURE() << number << ": " << MissingFiles[static_cast<std::size_t>(k)];
    }
    for (const char* file :
         {"Data\\sound\\ed4m\\ezda.wav", "Data\\sound\\ed4m\\perestuk.wav", "Data\\sound\\brake_scr.wav",
          "Data\\sound\\ed4m\\svistok.wav", "Data\\sound\\ed4m\\ted.wav", "Data\\sound\\ed4m\\tifon.wav",
          "Data\\sound\\ed4m\\compr.wav", "Data\\sound\\ed4m\\doors.wav", "Data\\sound\\ed4m\\tumbler.wav",
          "data\\ed4m\\163\\_395ruk.vkx", "data\\ed4m\\164\\_epk.bmp", "data\\ed4m\\164\\_254_395.bmp"})
        EXPECT_TRUE(FileIsReadable(file)) << file;
    std::filesystem::current_path(home);
}

}  // namespace
