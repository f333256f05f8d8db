#include "shell/reset.h"

#include "render/language.h"
#include "shell/settings.h"
#include "shell/variables.h"

void ResetAllState() {
    ResetVariables();
    ResetSettings();
    ResetLanguage();
}
