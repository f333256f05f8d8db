#include "links/panel.h"

void ScanPanel() {}
void FreePanel() {}

void ResetPanel() {
    LptPanelActive = 0;
    LptInputs = {};
}
