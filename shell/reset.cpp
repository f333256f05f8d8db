#include "shell/reset.h"

#include "render/cab_views.h"
#include "render/language.h"
#include "render/widgets.h"
#include "shell/process_state.h"
#include "shell/settings.h"
#include "shell/variables.h"

void ResetAllState() {
    ResetVariables();
    ResetSettings();
    ResetLanguage();
    ResetProcessState();
    ResetWidgets();
    ResetCabViews();
}
