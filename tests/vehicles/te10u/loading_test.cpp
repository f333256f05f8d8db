// Loading the 2TE10U: its records in their order, the random start and the
// ready state, the air and temperatures without air, the receiver's window
// at load, and every file it asks for generated.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/diesel.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "state/cab_views.h"
#include "state/variables.h"
#include "links/receiver.h"
#include "platform/desktop.h"
#include "state/resources.h"
#include "tests/support/build_dirs.h"
#include "tests/vehicles/te10u/te10u_fixture.h"

namespace {

// The desktop reports a window only for the title "PelqorReceiver" and fails every clipboard call.
// A load given it therefore finds the receiver's window and nothing on the clipboard.
struct WindowOnly final : DesktopServices {
    bool WindowExists(const std::string& title) override { return title == "PelqorReceiver"; }
    bool OpenClipboard() override { return false; }
    bool ReadClipboardText(std::string&) override { return false; }
    bool WriteClipboardText(const std::string&) override { return false; }
    void CloseClipboard() override {}
};

using Te10uLoading = Te10uTest;

// The fixture's default load fills the 1-based tables. Wheelsets come three to a bogie: (k - 1) /
// 3 + 1 puts k = 7 on bogie 3. Each section holds six wheelsets, and the first three of each use
// cylinder 1: for k = 10, 9 % 6 = 3 selects cylinder 2.
TEST_F(Te10uLoading, RegistersItsEquipmentInOrder) {
    EXPECT_EQ(ReservoirCount, 6);
    EXPECT_EQ(Reservoirs[3].Id, te10u::MainReservoir);
    EXPECT_FLOAT_EQ(Reservoirs[3].Pressure, 7.0f);
    ASSERT_EQ(CabSwitchCount, 3);
    EXPECT_EQ(CabSwitches[1].Id, te10u::RearEndCock);
    EXPECT_EQ(CabSwitches[2].Id, te10u::BrakeValveCock);
    EXPECT_EQ(CabSwitches[3].Id, te10u::FrontEndCock);
    // The three id variables hold 3, 1 and 2, which differ from the switches' slots 1, 2 and 3.
    EXPECT_EQ(std::make_tuple(RearEndCockId, BrakeValveCockId, FrontEndCockId), std::make_tuple(3, 1, 2));
    EXPECT_EQ(GaugeCount, 8);
    EXPECT_EQ(SectionCount, 2);
    EXPECT_EQ(LocoSections[1].BatteryElement, te10u::CommonSupply);
    EXPECT_NE(LocoSections[2].BodyModel, 0) << "section 2's body from its own model";
    EXPECT_EQ(LocoSections[2].BodyTexture, LocoTextures[2]);
    EXPECT_FLOAT_EQ(LocoSections[1].FieldStep, 1.0f);
    EXPECT_FLOAT_EQ(LocoSections[2].FieldStep, 1.0f);
    EXPECT_EQ(BogieCount, 4);
    EXPECT_EQ(Bogies[3].SectionNumber, 2);
    EXPECT_EQ(Bogies[1].TractionPermission, 1);
    ASSERT_EQ(WheelsetCount, 12);
    for (int32_t k = 1; k <= 12; ++k) {
        const Wheelset& w = Wheelsets[static_cast<std::size_t>(k)];
        EXPECT_EQ(w.MotorKind, MotorTe10u) << k;
        EXPECT_EQ(w.BogieNumber, (k - 1) / 3 + 1) << k;
        EXPECT_EQ(w.BrakeCylinderId, (k - 1) % 6 < 3 ? te10u::BogieCylinder1 : te10u::BogieCylinder2) << k;
    }
    EXPECT_EQ(LocoModels.size(), 20u);
    EXPECT_EQ(LocoTextures.size(), 5u);
    EXPECT_EQ(HandbrakeCount, 2);
    EXPECT_EQ(Handbrakes[2].X, 1091);

    // The ten keyed controls with their keys and clicks.
    struct Row {
        int32_t Id;
        int16_t Key;
        int16_t Max;
        uint8_t Click;
    } rows[] = {{21511, 0x4F, 1, 1}, {1751, 0x4A, 0, 0}, {21521, 0x50, 1, 1}, {1752, 0x4B, 0, 0},
                {3, 0x20, 0, 0},     {4, 0x42, 0, 0},    {5, 0xDC, 1, 1},     {6, 0x54, 1, 1},
                {7, 0x55, 1, 1},     {1505, 0x4E, 1, 1}};
    // CabControls is 1-based, so row k is checked against slot k + 1. Every control must start at
    // position 0.
    ASSERT_EQ(CabControlCount, 10);
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const CabControl& c = CabControls[k + 1];
        EXPECT_EQ(c.Id, rows[k].Id);
        EXPECT_EQ(c.KeyCode, rows[k].Key) << c.Id;
        EXPECT_EQ(c.MaxPosition, rows[k].Max) << c.Id;
        EXPECT_EQ(c.ClickSound, rows[k].Click) << c.Id;
        EXPECT_EQ(c.Position, 0) << c.Id;
    }
    // Element 1 before both start pages; the two pages when the computer
    // is strong.
    EXPECT_EQ(CircuitElements[3].Id, te10u::CommonSupply);
    // The default load, with no WeakComputer setting, registers both schematic sheets.
    EXPECT_EQ(SchematicSheetCount, 2);
    EXPECT_FLOAT_EQ(Te10uWaterTemperature[2], 60.0f);
    EXPECT_FLOAT_EQ(Te10uOilTemperature[1], 60.0f);
}

// WeakComputer=1 drops both sheets but keeps the full count of 2 + 1 + 166 = 169 schematic
// elements.
TEST_F(Te10uLoading, WeakComputerGetsNoPagesButEveryElement) {
    Load({"WeakComputer=1"});
    EXPECT_EQ(SchematicSheetCount, 0);
    EXPECT_EQ(SchematicElementCount, 2 + 1 + 166);
}

// Removing the air is only accepted with Professional=1. The last check makes sure the ambient
// temperature differs from the 60 degrees a normal load starts at, so the temperature checks
// cannot pass by coincidence.
TEST_F(Te10uLoading, NoAirEmptiesEveryReservoirAndCoolsTheDiesels) {
    Load({"Professional=1", "NoAir=1"});  // training without air is a professional setting
    for (int32_t r = 1; r <= ReservoirCount; ++r) EXPECT_EQ(Reservoirs[static_cast<std::size_t>(r)].Pressure, 0.0f);
    for (int s = 1; s <= 2; ++s) {
        EXPECT_FLOAT_EQ(Te10uWaterTemperature[s], AmbientTemperature);
        EXPECT_FLOAT_EQ(Te10uOilTemperature[s], AmbientTemperature);
    }
    EXPECT_NE(AmbientTemperature, 60.0f);
}

// Passing false loads without the ready state, so the seeded random start stays visible. The
// bounds are loose on purpose. For the cocks, fewer than 30 of 120 loads against about 6 expected.
// For the hand brakes, strictly between 0 and 120 of a possible 240 applications, two per load,
// against about 80 expected.
TEST_F(Te10uLoading, RandomStartAndTheReadyState) {
    // Without the ready state over many seeded loads: the front end cock
    // open about one time in twenty, each hand brake on about one in three.
    int cocks = 0, brakes = 0;
    const int loads = 120;
    for (int seed = 1; seed <= loads; ++seed) {
        Load({"Professional=1"}, false, static_cast<uint32_t>(seed));
        cocks += CabSwitches[3].State;
        brakes += Handbrakes[1].Applied + Handbrakes[2].Applied;
    }
    EXPECT_LT(cocks, loads / 4);
    EXPECT_GT(brakes, 0);
    EXPECT_LT(brakes, loads);

    // Opening every cock and applying both hand brakes shows what te10u_SetReadyState changes: it
    // closes only the front end cock and releases both brakes.
    CabSwitches[1].State = 1;
    CabSwitches[2].State = 1;
    CabSwitches[3].State = 1;
    Handbrakes[1].Applied = Handbrakes[2].Applied = 1;
    te10u_SetReadyState();
    EXPECT_EQ(CabSwitches[3].State, 0) << "the front end cock closed";
    EXPECT_EQ(CabSwitches[1].State, 1) << "the rear end cock keeps its state";
    EXPECT_EQ(CabSwitches[2].State, 1) << "the valve cock keeps its state";
    EXPECT_EQ(Handbrakes[1].Applied + Handbrakes[2].Applied, 0);
}

// With the receiver's window present at load, even seed 7, whose draws would apply both hand
// brakes, ends with both brakes released and the rear end cock and valve cock open.
TEST_F(Te10uLoading, ReceiverWindowAtLoadPreparesRemoteDriving) {
    WindowOnly desktop;
    // A seed whose draws apply both hand brakes.
    Load({"Professional=1"}, false, 7, &desktop);
    EXPECT_EQ(Handbrakes[1].Applied + Handbrakes[2].Applied, 0);
    EXPECT_EQ(CabSwitches[1].State, 1) << "rear end cock open";
    EXPECT_EQ(CabSwitches[2].State, 1) << "the brake valve's cut-out cock open";
}

// Every model, picture and sound the 2TE10U asks for is in the generated
// data.
TEST_F(Te10uLoading, EveryFileItAsksForIsGenerated) {
    // The load asks for paths relative to the working folder, so the test runs from the source
    // tree's data folder. The old folder is restored at the end; no ASSERT here can skip that
    // step.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(CABSIM_SOURCE_DIR) / "data");
    Load({});
    std::vector<std::string> asked;
    for (const FakeCall& call : Fake.Calls)
        if (call.Name == "LoadModel" || call.Name == "LoadTextureFromFile" || call.Name == "LoadTGATexture")
            asked.push_back(call.Text);
    // At least 28 model and picture loads are expected. Each must be readable, and any entry on
    // the missing-file list fails the test.
    EXPECT_GE(asked.size(), 28u);
    for (const std::string& file : asked) EXPECT_TRUE(FileIsReadable(file)) << file;
    for (int32_t k = 1; k <= MissingFileCount; ++k) ADD_FAILURE() << MissingFiles[static_cast<std::size_t>(k)];
    // Sounds are not among the three load calls gathered above, so they and a few further files
    // are checked by path.
    for (const char* file :
         {"Data\\sound\\tep70\\ezda.wav", "Data\\sound\\perestuk.wav", "Data\\sound\\2te10u\\brake_scr.wav",
          "Data\\sound\\2te10u\\pos\\diesel0.wav", "Data\\sound\\2te10u\\pos\\diesel3.wav",
          "Data\\sound\\2te10u\\pos\\diesel6.wav", "Data\\sound\\2te10u\\pos\\diesel9.wav",
          "Data\\sound\\2te10u\\pos\\diesel12.wav", "Data\\sound\\2te10u\\pos\\diesel15.wav",
          "Data\\sound\\2te10u\\compr.wav", "Data\\sound\\2te10u\\topl_nasos_start.wav",
          "Data\\sound\\2te10u\\stop.wav", "Data\\sound\\2te10u\\svistok.wav", "Data\\sound\\2te10u\\tifon.wav",
          "Data\\sound\\2te10u\\tumbler.wav", "Data\\sound\\motor.wav", "Data\\sound\\2te10u\\ventil.wav",
          "data\\2te10u\\sch_pusk_dis.bmp", "data\\2te10u\\machinnoe.bmp", "data\\2te10u\\001\\_367.vkx"})
        EXPECT_TRUE(FileIsReadable(file)) << file;
    std::filesystem::current_path(home);
}

}  // namespace
