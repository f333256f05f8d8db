// The ChS2K's load: what it registers and in which order, its running gear,
// views, controls and monitors, the front end cock's chance, the ready
// state, and that every file it asks for is generated.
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
#include "tests/vehicles/chs2k/chs2k_fixture.h"

namespace {

using Chs2kLoading = Chs2kTest;

TEST_F(Chs2kLoading, RegistersTheLocomotivesEquipment) {
    struct Count {
        const char* What;
        int64_t Actual;
        int64_t Expected;
    };
    const Count counts[] = {
        {"reservoirs", ReservoirCount, 6},  {"cab switches", CabSwitchCount, 3}, {"gauges", GaugeCount, 12},
        {"cab controls", CabControlCount, 2}, {"sections", SectionCount, 1},   {"bogies", BogieCount, 2},
        {"wheelsets", WheelsetCount, 6},    {"models", LocoModelCount, 34},     {"textures", LocoTextureCount, 8},
        {"views", static_cast<int64_t>(CabViews.size()) - 1, 5}, {"hand brakes", HandbrakeCount, 0},
    };
    for (const Count& count : counts) EXPECT_EQ(count.Actual, count.Expected) << count.What;

    // The standard set: the main reservoir at 7 atm.
    EXPECT_EQ(FindReservoir(8)->Pressure, 7.0f);
    EXPECT_EQ(FindReservoir(1)->Pressure, 5.0f);
    const int32_t switches[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CabSwitches[static_cast<std::size_t>(k + 1)].Id, switches[k]) << k;
    EXPECT_EQ(RearEndCockId, 3);
    EXPECT_EQ(BrakeValveCockId, 1);
    EXPECT_EQ(FrontEndCockId, 2);

    // Gauges 5 to 12 read what they are bound to.
    Section().LineVoltage = 3.1f;
    Chs2kPantograph1Target = 1.0f;
    for (int k = 5; k <= 9; ++k) EXPECT_EQ(Gauges[static_cast<std::size_t>(k)].Value.Read(), 3.1f) << k;
    EXPECT_EQ(Gauges[10].Value.Read(), 1.0f);
    EXPECT_EQ(Gauges[11].Value.Read(), 0.0f);
    EXPECT_EQ(Gauges[5].NeedleRate, 3.0f);
    EXPECT_EQ(Gauges[6].NeedleRate, 5.0f);
    EXPECT_EQ(Gauges[10].NeedleRate, 1.0f);
    EXPECT_EQ(Gauges[12].NeedleRate, 0.5f);

    // Bogie 1 alone starts in neutral; three motor wheelsets on each bogie,
    // each on its bogie's cylinder.
    EXPECT_EQ(Bogies[1].Direction, 0);
    EXPECT_EQ(Bogies[2].Direction, 1);
    for (int32_t k = 1; k <= 6; ++k) {
        const Wheelset& wheelset = Wheelsets[static_cast<std::size_t>(k)];
        EXPECT_EQ(wheelset.MotorKind, MotorChs2k) << k;
        EXPECT_EQ(wheelset.BogieNumber, k <= 3 ? 1 : 2) << k;
        EXPECT_EQ(wheelset.BrakeCylinderId, k <= 3 ? 91 : 92) << k;
    }

    // The cab light (\) and the safety devices (N), both off.
    EXPECT_EQ(CabControls[1].Id, 5);
    EXPECT_EQ(CabControls[1].KeyCode, 220);
    EXPECT_EQ(CabControls[1].MaxPosition, 2);
    EXPECT_EQ(CabControls[2].Id, 1505);
    EXPECT_EQ(CabControls[2].KeyCode, 78);
    EXPECT_EQ(CabControls[2].Position, 0);

    // The machine room's plan and its four close views.
    EXPECT_EQ(CabViews[2].Parent, 1);
    EXPECT_EQ(CabViews[5].AreaX1, 540);
    EXPECT_EQ(CabViews[5].AreaY2, 303);
    EXPECT_EQ(MachineRoomCabRect.Left, 76);
    EXPECT_EQ(MachineRoomWalkRect.Bottom, 324);

    // Two render textures of 512 x 384 for the monitors.
    ASSERT_NE(Chs2kMonitor1Texture, 0);
    ASSERT_NE(Chs2kMonitor2Texture, 0);
    EXPECT_NE(Chs2kMonitor1Texture, Chs2kMonitor2Texture);
    for (int32_t texture : {Chs2kMonitor1Texture, Chs2kMonitor2Texture})
        EXPECT_EQ(Fake.TextureIdSizes[texture], std::make_pair(512, 384));

    EXPECT_EQ(CabEyeForward, 7.4);
    EXPECT_EQ(CabEyeHeightShift, 0.05);
    EXPECT_EQ(WiperEndAngle, 37.0f);
    EXPECT_EQ(LocoBrakeForceFactor, 12.0f);
    EXPECT_EQ(CabLampColour, 0xDDFFFFu);
    EXPECT_EQ(Chs2kCurrentSetpoint, 400.0f);
}

// The number picks the folder of the locomotive's own models; the monitors
// come from the unit's folder whatever the number.
TEST_F(Chs2kLoading, ModelsFromTheNumbersFolderAndTheMonitorsFromTheUnits) {
    Load("7");
    std::vector<std::string> models;
    for (const FakeCall& call : Fake.Calls)
        if (call.Name == "LoadModel") models.push_back(call.Text);
    ASSERT_EQ(models.size(), 34u);
    EXPECT_EQ(models[0], "data\\chs2k\\7\\kuzov.vkx");
    EXPECT_EQ(models[17], "data\\chs2k\\monitor1.vkx");
    EXPECT_EQ(models[18], "data\\chs2k\\monitor2.vkx");
    EXPECT_EQ(models[20], "data\\chs2k\\7\\KombKran.vkx");
    EXPECT_EQ(models[33], "data\\chs2k\\7\\lamp_knopka.vkx");
}

// The front end cock starts open (venting the pipe) one start in twenty:
// on a draw of 1 only. The ready state closes it and touches nothing else.
TEST_F(Chs2kLoading, FrontEndCockByChanceAndTheReadyState) {
    for (int32_t draw : {0, 1, 2, 19}) {
        ResetAllState();
        InstallFakeEngine();
        ParseSettingsLines({"LocNum=001", "LocomotiveType=343"});
        ApplySettings();
        ScriptRandomDraws({draw});
        chs2k_LoadResources();
        EXPECT_EQ(FindCabSwitch(2)->State, draw == 1 ? 1 : 0) << draw;
    }
    FindCabSwitch(2)->State = 1;
    FindReservoir(8)->Pressure = 4.0f;
    Chs2kPantograph1Switch = 1;
    chs2k_SetReadyState();
    EXPECT_EQ(FindCabSwitch(2)->State, 0);
    EXPECT_EQ(FindReservoir(8)->Pressure, 4.0f);
    EXPECT_EQ(Chs2kPantograph1Switch, 1);
    EXPECT_EQ(Chs2kBreakerOn, 0);
}

// Every model, picture and sound the ChS2K asks for is in the generated
// data, for each number the shipped data offers.
TEST_F(Chs2kLoading, EveryFileItAsksForIsGenerated) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    for (const char* number : {"001", "082"}) {
        Load(number);
        std::vector<std::string> asked;
        for (const FakeCall& call : Fake.Calls)
            if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
                asked.push_back(call.Text);
        // 34 models, 8 textures and the five views' pictures.
        EXPECT_EQ(asked.size(), 34u + 8u + 5u) << number;
        for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
        for (int32_t k = 1; k <= MissingFileCount; ++k)
            ADD_FAILURE() << number << ": " << MissingFiles[static_cast<std::size_t>(k)];
        const std::string folder = std::string("data\\chs2k\\") + number + "\\";
        for (const char* shared :
             {"_254pod.vkx", "_254ruk.vkx", "_395pod.vkx", "_395ruk.vkx", "_epk.vkx", "_254_395.bmp", "_epk.bmp",
              "_kon.vkx", "_kon.bmp"})
            EXPECT_TRUE(FileIsReadable(folder + shared)) << folder + shared;
    }
    for (const char* file :
         {"Data\\sound\\chs2k\\ezda.wav", "Data\\sound\\chs7\\perestuk.wav", "Data\\sound\\chs4\\brake_scr.wav",
          "Data\\sound\\chs2k\\vent.wav", "Data\\sound\\chs2k\\bv.wav", "Data\\sound\\chs7\\tumbler.wav",
          "Data\\sound\\chs2k\\compr.wav", "Data\\sound\\chs2k\\ted.wav", "Data\\sound\\chs7\\svistok.wav",
          "Data\\sound\\chs2k\\tifon.wav", "Data\\sound\\chs2k\\ps.wav"})
        EXPECT_TRUE(FileIsReadable(file)) << file;
    std::filesystem::current_path(home);
}

}  // namespace
