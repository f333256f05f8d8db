// The M62 driven headless on the sample route from cold, as a driver who
// finds it as it stood: the hand brakes off and the front end cock shut,
// the fuel pump primed, the diesel started, the switches on, the reverser
// forward, up to the top notch and above 40 km/h, then the train brake
// applied to a stop and released. The real main road runs the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/train_brakes.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "tests/vehicles/helpers/drive.h"
#include "vehicles/m62/m62.h"

namespace {

constexpr int32_t Shift = 0x10, K = 0x4B, L = 0x4C, M = 0x4D, N = 0x4E, P = 0x50, Q = 0x51, E = 0x45, U = 0x55,
                  W = 0x57, Z = 0x5A, Quote = 0xDE, Semicolon = 0xBA;

// The driver answers the vigilance device and the EPK's whistle, and leaves
// under a red-yellow code with its button.
std::vector<int32_t> Watchful(std::vector<int32_t> keys) {
    if (VigilanceAlarm == 1 || EpkHeld == 0) keys.push_back(Z);
    if (LocoSignalLamp == LampRedYellow) keys.push_back(M);
    return keys;
}

double BrakePipe() { return LocoSections[1].Brakes.BrakePipe.Pressure; }

drive::Run ColdStartRun(float& fuelUsed) {
    drive::Run run;
    run.Name = "m62_cold_start";
    run.Seed = 62;
    run.Settings = {"LocomotiveType=1462", "LocNum=001",       "Route=1",           "RoutePath=sample",
                    "Lang=Russian.lng",    "Hour=10",          "Minute=0",          "StartMeter=5",
                    "WagonsAmount=5",      "WagsName=pass",    "Freight=0",         "BrakePressureOn100=33",
                    "ChargingPressure=5.0", "TMPressure=5.0",  "TMdensity=1.0",     "Adhesion=0.25",
                    "CompoundPercent=0.5", "WheelDiametr=1050", "SpeedometerWearFactor=1", "Professional=1",
                    "NoAir=0",             "scenery=0",        "IsWriteStrip=1",    "student=test"};
    run.EveryTick = [&fuelUsed] { fuelUsed = LocoSections[1].EnergyTotal; };
    run.Script = {
        {"hand brakes off, front end cock shut", {}, 0.1, nullptr,
         [] {
             for (int32_t k = 1; k <= HandbrakeCount; ++k) Handbrakes[static_cast<std::size_t>(k)].Applied = 0;
             if (CabSwitch* cock = FindCabSwitch(FrontEndCockId)) cock->State = 0;
             return std::vector<int32_t>{};
         }},
        {"fuel pump on", {Shift, P}, 0.3},
        {"priming", {}, 15.0, [] { return M62FuelPrime > 9.0f; }},
        {"start button held until the diesel runs", {K}, 8.0, [] { return M62DieselState == 1.0f; }},
        {"brake valve cut in", {Shift, L}, 0.2},
        {"traction switch on", {Shift, U}, 0.3},
        {"safety device on", {Shift, N}, 0.3},
        {"train brake to the running position", {Quote}, 0.25, [] { return TrainBrakeHandle == 1; }},
        {"reverser forward", {W}, 0.3, [] { return Bogies[1].Direction == 1; }},
        {"brake pipe charged", {}, 60.0, [] { return BrakePipe() > 4.8; }, [] { return Watchful({}); }},
        {"notch up to 15", {}, 2.0, [] { return LocoSections[1].TapPosition == 15.0f; }, [] { return Watchful({Q}); }},
        {"run above 40 km/h", {}, 240.0, [] { return TrainSpeedAbsKmh > 42.0; }, [] { return Watchful({}); }},
        {"notch back to 0", {}, 2.0, [] { return LocoSections[1].TapPosition == 0.0f; }, [] { return Watchful({E}); }},
        {"train brake to service", {}, 3.0, [] { return TrainBrakeHandle == 5; }, [] { return Watchful({Quote}); }},
        {"stopping", {}, 240.0, [] { return TrainSpeedAbsKmh < 0.05; }, [] { return Watchful({}); }},
        {"brake released", {}, 120.0, [] { return TrainBrakeHandle == 1 && BrakePipe() > 4.8; },
         [] { return Watchful(TrainBrakeHandle > 1 ? std::vector<int32_t>{Semicolon} : std::vector<int32_t>{}); }},
    };
    return run;
}

TEST(M62Drive, FromColdToSpeedAndBackToAStop) {
    drive::WorkFolder folder("m62_drive");
    float fuelUsed = 0.0f;
    const drive::Run run = ColdStartRun(fuelUsed);
    const drive::Result result = drive::Drive(run, drive::Steps::Inline);
    ASSERT_EQ(result.FailedStep, "") << "a step did not end as it should";

    EXPECT_GT(drive::TopSpeed(result), 40.0);
    ASSERT_FALSE(result.Samples.empty());
    EXPECT_LT(result.Samples.back().SpeedKmh, 0.1);

    // The brake pipe fell under the service application and recovered.
    const int service = 13;  // the script's "train brake to service"
    double lowest = 10.0;
    for (const drive::Sample& sample : result.Samples)
        if (sample.Step >= service) lowest = std::min(lowest, sample.BrakePipe);
    EXPECT_LT(lowest, 4.5);
    EXPECT_GT(result.Samples.back().BrakePipe, 4.8);

    EXPECT_GT(fuelUsed, 0.5f) << "kg of fuel burnt";

    const std::vector<drive::RecordedLine> lines = drive::RecordedLines(result.Recording);
    ASSERT_FALSE(lines.empty()) << "the trip recording holds the run";
    int fastest = 0;
    for (const drive::RecordedLine& line : lines) fastest = std::max(fastest, line.Speed);
    EXPECT_GE(fastest, 40);
    EXPECT_GT(lines.back().Distance, lines.front().Distance);
}

}  // namespace
