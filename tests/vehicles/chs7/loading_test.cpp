// The ChS7's load: what it registers and in which order, its two sections
// and running gear, the models by KLUB, the wiper blade in the shared slot,
// the ready state, and that every file it asks for is generated for both
// numbers the shipped data offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "render/wiper.h"
#include "state/cab_views.h"
#include "state/resources.h"
#include "state/variables.h"
#include "tests/vehicles/chs7/chs7_fixture.h"

namespace {

using Chs7Loading = Chs7Test;

TEST_F(Chs7Loading, RegistersTheLocomotivesEquipment) {
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    const Count counts[] = {
        {"reservoirs", ReservoirCount, 3}, {"cab switches", CabSwitchCount, 3}, {"gauges", GaugeCount, 12},
        {"cab controls", CabControlCount, 1}, {"sections", SectionCount, 2},   {"bogies", BogieCount, 4},
        {"wheelsets", WheelsetCount, 8},      {"hand brakes", HandbrakeCount, 2}, {"textures", LocoTextureCount, 7},
        {"views", static_cast<int64_t>(CabViews.size()) - 1, 1},
    };
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    const int32_t air[] = {1, 17, 8};
    const float pressures[] = {5.0f, 0.0f, 6.0f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Reservoirs[static_cast<std::size_t>(k + 1)].Id, air[k]) << k;
        EXPECT_EQ(Reservoirs[static_cast<std::size_t>(k + 1)].Pressure, pressures[k]) << k;
    }
    // The cocks closed on every start, never a random wrong one.
    const int32_t switches[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(CabSwitches[static_cast<std::size_t>(k + 1)].Id, switches[k]) << k;
        EXPECT_EQ(CabSwitches[static_cast<std::size_t>(k + 1)].State, 0) << k;
    }
    EXPECT_EQ(RearEndCockId, 3);
    EXPECT_EQ(BrakeValveCockId, 1);
    EXPECT_EQ(FrontEndCockId, 2);

    // The gauges read what they are bound to, by number.
    Section().LineVoltage = 3.1f;
    Chs7Ammeters = {100.0f, 200.0f, 300.0f, 400.0f};
    Chs7Pantograph1Target = 1.0f;
    Chs7Pantograph2Target = -0.01f;
    FindReservoir(8)->Pressure = 8.5f;
    const float read[] = {3.1f, 100.0f, 200.0f, 300.0f, 400.0f, 1.0f, -0.01f};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Gauges[static_cast<std::size_t>(k + 5)].Value.Read(), read[k]) << k + 5;
    EXPECT_EQ(Gauges[2].Value.Read(), 8.5f);
    EXPECT_EQ(Gauges[10].NeedleRate, 1.0f);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Gauges[static_cast<std::size_t>(k)].GaugeKind, 2) << k;

    // Section 2 carries the second body; bogie 1 alone starts in neutral.
    EXPECT_EQ(LocoSections[2].BodyModel, LocoModels[22]);
    EXPECT_EQ(LocoSections[2].BodyTexture, LocoTextures[1]);
    EXPECT_NE(LocoSections[2].BodyModel, 0);
    const int8_t directions[] = {0, 1, 1, 1};
    const uint8_t sections[] = {1, 1, 2, 2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Bogies[static_cast<std::size_t>(k + 1)].Direction, directions[k]) << k;
        EXPECT_EQ(Bogies[static_cast<std::size_t>(k + 1)].SectionNumber, sections[k]) << k;
    }
    for (int32_t k = 1; k <= 8; ++k) {
        const Wheelset& wheelset = Wheelsets[static_cast<std::size_t>(k)];
        EXPECT_EQ(wheelset.MotorKind, MotorChs7) << k;
        EXPECT_EQ(wheelset.BrakeCylinderId, 17) << k;
        EXPECT_EQ(wheelset.BogieNumber, (k + 1) / 2) << k;
    }
    const CabControl& safety = CabControls[1];
    EXPECT_EQ(safety.Id, 1505);
    EXPECT_EQ(safety.KeyCode, 0x4E);
    EXPECT_EQ(safety.MaxPosition, 1);
    EXPECT_EQ(safety.Position, 0);

    EXPECT_EQ(Chs7Pantograph1Switch, -1);
    EXPECT_EQ(Chs7Pantograph2Switch, -1);
    EXPECT_EQ(CabEyeForward, 6.35);
    EXPECT_EQ(WiperEndAngle, 45.0f);
    EXPECT_EQ(LocoBrakeForceFactor, 14.0f);
}

// The KLUB's number has 26 models; without it the two vigilance lamps make
// 28, the first 26 in the same slots.
TEST_F(Chs7Loading, ModelsByKlubAndTheWiperInTheSharedSlot) {
    struct Case {
        const char* Number;
        int Models;
    };
    for (const Case& c : {Case{"001", 26}, Case{"120", 28}}) {
        Load(c.Number, 44);
        EXPECT_EQ(LocoModelCount, c.Models) << c.Number;
        std::vector<std::string> models;
        for (const FakeCall& call : Fake.Calls)
            if (call.Name == "LoadModel") models.push_back(call.Text);
        ASSERT_EQ(models.size(), static_cast<std::size_t>(c.Models + 1)) << c.Number;
        const std::string folder = std::string("data\\chs7\\") + c.Number + "\\";
        EXPECT_EQ(models[0], folder + "dvornik.vkx");
        EXPECT_EQ(models[1], folder + "kuzov.vkx");
        EXPECT_EQ(models[22], folder + "kuzov_2.vkx");
        EXPECT_EQ(models[26], folder + "lights.vkx");
        EXPECT_NE(ResModels[40], 0);
    }
}

// Each hand brake starts applied one time in three; the ready state
// releases them and charges the main reservoir, and touches nothing else.
TEST_F(Chs7Loading, ReadyStateChargesTheMainReservoirAndReleasesTheHandBrakes) {
    Handbrakes[1].Applied = 1;
    Handbrakes[2].Applied = 1;
    chs7_SetReadyState();
    EXPECT_EQ(FindReservoir(8)->Pressure, 9.0f);
    EXPECT_EQ(Handbrakes[1].Applied, 0);
    EXPECT_EQ(Handbrakes[2].Applied, 0);
    EXPECT_EQ(Chs7BreakerOn, 0);
    EXPECT_EQ(Chs7Pantograph1Switch, -1);
    EXPECT_EQ(CabSwitches[1].State, 0);
}

// Every model, picture and sound the ChS7 asks for is in the generated
// data, with the KLUB (001) and without it (120).
TEST_F(Chs7Loading, EveryFileItAsksForIsGenerated) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    for (const char* number : {"001", "120"}) {
        Load(number);
        std::vector<std::string> asked;
        for (const FakeCall& call : Fake.Calls)
            if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
                asked.push_back(call.Text);
        // The wiper, the models, seven textures, the bogie and wheel
        // pictures, four hand-brake pictures and the plan.
        const std::size_t models = std::string(number) == "001" ? 26 : 28;
        EXPECT_EQ(asked.size(), 1 + models + 7 + 2 + 4 + 1) << number;
        for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
        for (int32_t k = 1; k <= MissingFileCount; ++k)
            ADD_FAILURE() << number << ": " << MissingFiles[static_cast<std::size_t>(k)];
        const std::string folder = std::string("data\\chs7\\") + number + "\\";
        for (const char* shared : {"_254pod.vkx", "_254ruk.vkx", "_395pod.vkx", "_395ruk.vkx", "_epk.vkx",
                                   "_254_395.bmp", "_epk.bmp", "_skor.vkx", "_skor.bmp"})
            EXPECT_TRUE(FileIsReadable(folder + shared)) << folder + shared;
    }
    for (const char* file :
         {"Data\\sound\\chs7\\ezda.wav", "Data\\sound\\chs7\\perestuk.wav", "Data\\sound\\chs4\\brake_scr.wav",
          "Data\\sound\\chs7\\vent.wav", "Data\\sound\\chs7\\bv.wav", "Data\\sound\\chs7\\tumbler.wav",
          "Data\\sound\\chs7\\compr.wav", "Data\\sound\\chs7\\ted.wav", "Data\\sound\\chs7\\svistok.wav",
          "Data\\sound\\chs7\\tifon.wav", "Data\\sound\\chs7\\ps.wav", "Data\\sound\\chs7\\zhalusi.wav"})
        EXPECT_TRUE(FileIsReadable(file)) << file;
    std::filesystem::current_path(home);
}

}  // namespace
