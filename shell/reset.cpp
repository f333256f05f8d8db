#include "shell/reset.h"

#include "render/language.h"
#include "shell/process_state.h"
#include "shell/settings.h"
#include "shell/variables.h"

void ResetAllState() {
    ResetVariables();
    ResetSettings();
    ResetLanguage();
    ResetProcessState();
}
