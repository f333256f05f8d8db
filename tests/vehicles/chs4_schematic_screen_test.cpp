// The ChS4's schematic pages drawn by the real engine over their generated
// sheet pictures, on the test display (helpers/chs4_family_pages.h).
#include <gtest/gtest.h>

#include "circuits/circuit_model.h"
#include "tests/support/schematic_shots.h"
#include "tests/vehicles/helpers/chs4_family_pages.h"
#include "vehicles/chs4/chs4.h"

namespace {

void Build() {
    chs4_BuildSchematic();
    SetElementClosed(6, 0);
}

using Chs4SchematicScreen = schematic_shots::SchematicScreenTest;

TEST_F(Chs4SchematicScreen, PagesShowTheirWiringAndItsLiveColours) {
    chs4_family_pages::ExpectPagesAndLiveColours({.Folder = "chs4", .Build = Build, .ShotPrefix = "chs4_"});
}

}  // namespace
