// The world pass alone, on the headless engine (our own work, no drawing):
// one pass over the sample route with the eye moving along the line from
// pass to pass, and the same over a route with ten times its objects (the
// sample's own and nine copies of them, each copy 40 km off to the side, so
// the eye sees the sample's scenery and nine times as much lies far away).
// Every object is bound before timing starts, as it is once the preloading
// has gone round. Reports per pass the objects nearer than the view distance
// ("near", each of them drawn) and those farther ("far"); the difference of
// the two rows' times over the difference of their far objects is what one
// far object costs a pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/headless_engine.h"
#include "bench/vehicle_driver.h"
#include "program/reset.h"
#include "render/cameras.h"
#include "render/world_pass.h"
#include "route/route_objects.h"
#include "route/signals.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/variables.h"

namespace fs = std::filesystem;

namespace {

constexpr double CopyOffset = 40000.0;  // m between the copies of the scenery
constexpr int32_t ElementsAPass = 3;    // the eye moves on this many elements a pass
constexpr double EyeHeight = 4.0;       // m above the rail

void LoadSampleRoute(int copies) {
    ResetAllState();
    bench::InstallHeadlessEngine();
    const std::string folder = "routes\\sample";
    LoadTrack(folder);
    LoadRouteObjects(folder);
    LoadSignals(folder);
    const int32_t own = WorldObjectCount;
    for (int copy = 1; copy < copies; ++copy) {
        for (int32_t i = 1; i <= own; ++i) {
            const WorldObject object = WorldObjects[static_cast<std::size_t>(i)];
            int32_t slot = AddWorldObject(object.Name, object.X, object.Y + copy * CopyOffset, object.Z,
                                          object.AngleX, object.AngleZ);
            WorldObjects[static_cast<std::size_t>(slot)].AngleY = object.AngleY;
            WorldObjects[static_cast<std::size_t>(slot)].Label = object.Label;
        }
    }
    for (int32_t i = 1; i <= WorldObjectCount; ++i) {
        BindObjectResources(WorldObjects[static_cast<std::size_t>(i)], BindTextures);
        BindObjectResources(WorldObjects[static_cast<std::size_t>(i)], BindModel);
    }
    // Binding a model with a shadow puts the shadowed objects last, so a
    // second round binds the objects that moved.
    for (int32_t i = 1; i <= WorldObjectCount; ++i) {
        BindObjectResources(WorldObjects[static_cast<std::size_t>(i)], BindTextures);
        BindObjectResources(WorldObjects[static_cast<std::size_t>(i)], BindModel);
    }
    AddSection(1, 0, 0, 0, 0, 0);
    // At 200 km/h the world is never shifted back to the origin, which would
    // otherwise happen every few kilometres of this eye's ride.
    TrainSpeedAbsKmh = 200.0;
}

void PutEyeAt(int32_t element) {
    const TrackElement& e = TrackArrays[1][static_cast<std::size_t>(element)];
    CurrentTrackElement = element;
    CameraLookAt = {e.X1, e.Y1, e.Z1 + static_cast<float>(EyeHeight), e.X2, e.Y2, e.Z1 + static_cast<float>(EyeHeight)};
    LocoSections[1].PosX = LocoSections[1].DrawX = e.X1;
    LocoSections[1].PosY = LocoSections[1].DrawY = e.Y1;
    LocoSections[1].PosZ = e.Z1;
}

int32_t NearObjects() {
    int32_t near = 0;
    for (int32_t i = 1; i <= WorldObjectCount; ++i) {
        const WorldObject& object = WorldObjects[static_cast<std::size_t>(i)];
        if (std::hypot(object.X - CameraLookAt.EyeX, object.Y - CameraLookAt.EyeY) < ViewDistance) ++near;
    }
    return near;
}

void WorldPass(benchmark::State& state, int copies) {
    fs::path home = fs::current_path();
    fs::path folder = bench::MakeWorkFolder("bench_world_pass");
    fs::current_path(folder);
    LoadSampleRoute(copies);

    // The eye's ride, with what it sees on the way.
    std::vector<int32_t> ride;
    double near = 0.0;
    for (int32_t e = 1; e <= TrackElementCount; e += ElementsAPass) {
        ride.push_back(e);
        PutEyeAt(e);
        near += NearObjects();
    }
    near /= static_cast<double>(ride.size());

    std::size_t at = 0;
    for (auto _ : state) {
        PutEyeAt(ride[at]);
        at = (at + 1) % ride.size();
        DrawWorld(ViewDistance);
    }
    state.counters["objects"] = WorldObjectCount;
    state.counters["near"] = near;
    state.counters["far"] = WorldObjectCount - near;

    ResetAllState();
    fs::current_path(home);
    fs::remove_all(folder);
}

const bool Registered = [] {
    benchmark::RegisterBenchmark("WorldPass/SampleRoute", WorldPass, 1)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WorldPass/TenTimesTheObjects", WorldPass, 10)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
