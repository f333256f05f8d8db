#include "dynamics/klub.h"

void AddOverlayButton(uint8_t, int16_t, int16_t, int16_t, int16_t) {}

void ResetKlub() {
    KlubShuntingMode = 0;
    KlubTrackNumber = 0;
    KlubTrackFlag = 255;
}
