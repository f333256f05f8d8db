// The TEP70 driven headless on the sample route from cold, once with the
// speedometer and the vigilance device (number 001) and once with the KLUB
// (176): the hand brakes off and the front end cock shut, the fuel pump on,
// one press of the start button that primes the fuel system, the diesel
// started by itself, the switches on, the reverser forward, notches up to
// above 60 km/h, then EPT on and the train brake applied to a stop. The
// real main road runs the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive.h"
#include "vehicles/tep70/tep70.h"

namespace {

constexpr int32_t Shift = 0x10, K = 0x4B, L = 0x4C, M = 0x4D, N = 0x4E, P = 0x50, Q = 0x51, E = 0x45, U = 0x55,
                  V = 0x56, W = 0x57, Z = 0x5A, Quote = 0xDE;

// The driver answers the vigilance device and the EPK's whistle, and leaves
// under a red-yellow code with its button.
std::vector<int32_t> Watchful(std::vector<int32_t> keys) {
    if (VigilanceAlarm == 1 || EpkHeld == 0) keys.push_back(Z);
    if (LocoSignalLamp == LampRedYellow) keys.push_back(M);
    return keys;
}

double BrakePipe() { return LocoSections[1].Brakes.BrakePipe.Pressure; }

struct Watched {
    float FuelUsed = 0.0f;
    bool EptBraked = false;  // the driver's valve sent the EPT brake command
};

drive::Run ColdStartRun(const std::string& number, Watched& watched) {
    drive::Run run;
    run.Name = "tep70_cold_start_" + number;
    run.Seed = 70;
    run.Settings = {"LocomotiveType=2070", "LocNum=" + number, "Route=1",           "RoutePath=sample",
                    "Lang=Russian.lng",    "Hour=10",          "Minute=0",          "StartMeter=5",
                    "WagonsAmount=5",      "WagsName=pass",    "Freight=0",         "BrakePressureOn100=33",
                    "ChargingPressure=5.0", "TMPressure=5.0",  "TMdensity=1.0",     "Adhesion=0.25",
                    "CompoundPercent=0.5", "WheelDiametr=1050", "SpeedometerWearFactor=1", "Professional=1",
                    "NoAir=0",             "scenery=0",        "IsWriteStrip=1",    "student=test"};
    run.EveryTick = [&watched] {
        watched.FuelUsed = LocoSections[1].EnergyTotal;
        watched.EptBraked = watched.EptBraked || (EptPowerOn == 1 && EptCommand == 2);
    };
    run.Script = {
        {"hand brakes off, front end cock shut", {}, 0.1, nullptr,
         [] {
             for (int32_t k = 1; k <= HandbrakeCount; ++k) Handbrakes[static_cast<std::size_t>(k)].Applied = 0;
             if (CabSwitch* cock = FindCabSwitch(FrontEndCockId)) cock->State = 0;
             return std::vector<int32_t>{};
         }},
        {"fuel pump on", {Shift, P}, 0.3},
        {"one press of the start button", {K}, 0.3, [] { return Tep70FuelPrime > 0.0f; }},
        {"priming alone, the diesel starts and runs up", {}, 25.0, [] { return Tep70DieselState == 1.0f; }},
        {"brake valve cut in", {Shift, L}, 0.2},
        {"excitation on", {Shift, U}, 0.3},
        {"safety device on", {Shift, N}, 0.3},
        {"train brake to the running position", {Quote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"reverser forward", {W}, 0.3, [] { return Bogies[1].Direction == 1; }},
        {"brake pipe charged", {}, 60.0, [] { return BrakePipe() > 4.8; }, [] { return Watchful({}); }},
        {"notch up to 15", {}, 2.0, [] { return LocoSections[1].TapPosition == 15.0f; }, [] { return Watchful({Q}); }},
        {"run above 60 km/h", {}, 240.0, [] { return TrainSpeedAbsKmh > 62.0; }, [] { return Watchful({}); }},
        {"notch back to 0", {}, 2.0, [] { return LocoSections[1].TapPosition == 0.0f; }, [] { return Watchful({E}); }},
        {"EPT on", {Shift, V}, 0.2, [] { return EptPowerOn == 1; }},
        {"train brake to service", {}, 3.0, [] { return TrainBrakeHandle == 5; }, [] { return Watchful({Quote}); }},
        {"stopping", {}, 240.0, [] { return TrainSpeedAbsKmh < 0.05; }, [] { return Watchful({}); }},
    };
    return run;
}

TEST(Tep70Drive, FromColdToSpeedAndBackToAStopWithAndWithoutTheKlub) {
    for (const char* number : {"001", "176"}) {
        drive::WorkFolder folder(std::string("tep70_drive_") + number);
        Watched watched;
        const drive::Run run = ColdStartRun(number, watched);
        const drive::Result result = drive::Drive(run, drive::Steps::Inline);
        ASSERT_EQ(result.FailedStep, "") << number << ": a step did not end as it should";
        EXPECT_EQ(KlubFitted, std::string(number) == "176" ? 1 : 0) << number;

        EXPECT_GT(drive::TopSpeed(result), 60.0) << number;
        ASSERT_FALSE(result.Samples.empty()) << number;
        // The step ends on the train's speed; the sample is the first wheelset's.
        EXPECT_LT(result.Samples.back().SpeedKmh, 0.2) << number;
        EXPECT_TRUE(watched.EptBraked) << number << ": the train braked by EPT";
        EXPECT_GT(watched.FuelUsed, 0.5f) << number << ": kg of fuel burnt";
    }
}

}  // namespace
