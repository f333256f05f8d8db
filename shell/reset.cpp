/*
 * Puts the program's units back to their start values by calling their reset procedures one after
 * another: the shell's own state first, then drawing, resources and registries, then troubles,
 * brakes and safety devices, and the route units last. After ResetTroubles, every trouble number
 * reads 0 until RegisterTroubles runs again.
 */
#include "shell/reset.h"

#include "dynamics/brake_valves.h"
#include "dynamics/safety.h"
#include "dynamics/train_brakes.h"
#include "dynamics/wagon_brake_force.h"
#include "render/cab_views.h"
#include "render/language.h"
#include "render/widgets.h"
#include "route/route_inputs.h"
#include "route/route_objects.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/troubles.h"
#include "shell/process_state.h"
#include "shell/registries.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "shell/variables.h"

void ResetAllState() {
    ResetVariables();
    ResetSettings();
    ResetLanguage();
    ResetProcessState();
    ResetWidgets();
    ResetCabViews();
    ResetResources();
    ResetRegistries();
    ResetTroubles();
    ResetBrakeValves();
    ResetTrainBrakes();
    ResetWagonBrakeForce();
    ResetSafetyDevices();
    ResetTrack();
    ResetRouteObjects();
    ResetSignals();
    ResetRouteInputs();
}
