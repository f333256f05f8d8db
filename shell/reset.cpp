#include "shell/reset.h"

#include "render/language.h"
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
    ResetResources();
    ResetRegistries();
    ResetTroubles();
}
