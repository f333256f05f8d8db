// A recording vehicle and a clean start for the frame, HUD and input tests:
// the vehicle's roles leave marker calls in the fake engine's record, so a
// test sees them in order among the engine calls.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "program/reset.h"
#include "render/widgets.h"
#include "state/dispatch.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "tests/support/fake_engine.h"

namespace frame_test {

inline void Mark(const char* name, double argument = 0) {
    std::lock_guard lock(FakeMutex);
    Fake.Calls.push_back(FakeCall{name, {argument}, {}});
}

inline void MarkSetReadyState() { Mark("vehicle.SetReadyState"); }
inline void MarkHandleInput() { Mark("vehicle.HandleInput"); }
inline void MarkRenderDisplays() { Mark("vehicle.RenderDisplays"); }
inline void MarkDrawExterior() { Mark("vehicle.DrawExterior", ExteriorSection); }
inline void MarkDrawCab() { Mark("vehicle.DrawCab"); }
inline void MarkDrawOverlay() { Mark("vehicle.DrawOverlay"); }
inline void MarkDrawCabOccluders() { Mark("vehicle.DrawCabOccluders"); }

inline const VehicleRoles RecordingVehicle = {
    "recording", MarkSetReadyState, nullptr,      nullptr,     MarkHandleInput, MarkRenderDisplays, nullptr,
    MarkDrawExterior, MarkDrawCab,  MarkDrawOverlay, nullptr, nullptr,          nullptr,            nullptr,
    MarkDrawCabOccluders};

// The type codes a test drives; each gets the recording vehicle.
inline const int32_t RecordedTypes[] = {523, 812, 880, 3154};

// The calls that show the frame's structure, without the HUD's texts and lines.
inline std::vector<std::string> StructureCalls() {
    static const std::set<std::string> kept = {
        "SetFog",      "BeginObj3D",  "EndObj3D",      "RotateX",  "RotateY",       "RotateZ",       "Position3D",
        "GlLookAt",    "GlAlphaTest", "GlBlend",       "CullFace", "SetLight",      "DeactiveLight",
        "Begin2D",     "End2D",       "DrawTexture2D", "DrawConsole"};
    std::vector<std::string> names;
    for (const std::string& name : FakeCallNames())
        if (kept.count(name) || name.rfind("vehicle.", 0) == 0) names.push_back(name);
    return names;
}

inline std::vector<std::string> NamesOf(const std::vector<FakeCall>& calls) {
    std::vector<std::string> names;
    for (const FakeCall& call : calls) names.push_back(call.Name);
    return names;
}

// The pause menu as the initialisation builds it.
inline void AddPauseMenu() {
    const uint8_t kinds[] = {0, 0, 0, 1, 1, 1, 1, 2};
    for (uint8_t kind : kinds) AddOptionsMenuItem("entry", kind);
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        for (int32_t type : RecordedTypes) SetVehicleUnitForTests(type, &RecordingVehicle);
        LocomotiveType = 523;
        for (int slot = 1; slot <= 57; ++slot) AddResTexture("tex" + std::to_string(slot) + ".bmp", -1);
        ClearFakeCalls();
    }
    void TearDown() override {
        for (int32_t type : RecordedTypes) SetVehicleUnitForTests(type, nullptr);
        ResetAllState();
    }
    static void AddSections(int count) {
        for (int k = 0; k < count; ++k) AddSection(static_cast<uint8_t>(k + 1), 0, 0, 0, 0, 0);
    }
};

}  // namespace frame_test
