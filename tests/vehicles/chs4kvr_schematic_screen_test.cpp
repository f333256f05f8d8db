// The ChS4 KVR's schematic pages drawn by the real engine over their generated
// sheet pictures, on the test display (helpers/chs4_family_pages.h).
#include <gtest/gtest.h>

#include <cstdint>

#include "circuits/circuit_model.h"
#include "tests/support/schematic_shots.h"
#include "tests/vehicles/helpers/chs4_family_pages.h"
#include "vehicles/chs4kvr/chs4kvr.h"

namespace {

void Build() {
    chs4kvr_BuildSchematic();
    SetElementClosed(6, 0);
    // The wheelsets keep their overload contacts open while the motors are
    // idle.
    for (int32_t overload : {250112, 260112, 270112, 270212, 260212, 250212}) SetElementClosed(overload, 0);
    // The logic's contacts of a tap changer at zero and an open main switch.
    SetElementClosed(1511910, 0);
    SetElementClosed(656, 0);
}

using Chs4KvrSchematicScreen = schematic_shots::SchematicScreenTest;

TEST_F(Chs4KvrSchematicScreen, PagesShowTheirWiringAndItsLiveColours) {
    chs4_family_pages::ExpectPagesAndLiveColours({.Folder = "chs4kvr", .Build = Build, .ShotPrefix = "chs4kvr_"});
}

}  // namespace
