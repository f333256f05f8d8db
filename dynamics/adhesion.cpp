#include "dynamics/adhesion.h"

#include "dynamics/brake_neighbours.h"
#include "route/troubles.h"
#include "state/registries.h"

namespace {

// Wet or greasy rail keeps a little over a third of the dry adhesion.
constexpr double SlipperyRailDivisor = 2.83;
// Sand under the wheels gives this whatever the rail.
constexpr double SandedAdhesion = 0.4;

const bool HookInstalledAtStart = (InstallAdhesionHook(), true);

}  // namespace

double CalcAdhesionCoef(double baseAdhesion) {
    double adhesion = baseAdhesion;
    if (TroubleState(SlipperyRailTrouble) == 1) adhesion = baseAdhesion / SlipperyRailDivisor;
    for (int i = 1; i <= SectionCount && i < static_cast<int>(LocoSections.size()); ++i) {
        if (LocoSections[static_cast<std::size_t>(i)].Sanding == 1) adhesion = SandedAdhesion;
    }
    return adhesion;
}

void InstallAdhesionHook() {
    AdhesionCoefHook = CalcAdhesionCoef;
}
