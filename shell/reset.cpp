#include "shell/reset.h"

#include "render/language.h"
#include "route/route_inputs.h"
#include "route/route_objects.h"
#include "route/signals.h"
#include "route/track.h"
#include "shell/process_state.h"
#include "shell/settings.h"
#include "shell/variables.h"

void ResetAllState() {
    ResetVariables();
    ResetSettings();
    ResetLanguage();
    ResetProcessState();
    ResetTrack();
    ResetRouteObjects();
    ResetSignals();
    ResetRouteInputs();
}
