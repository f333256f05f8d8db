#include "dynamics/klub.h"

void AddOverlayButton(uint8_t, int16_t, int16_t, int16_t, int16_t) {}

void ResetKlub() {
    KlubMapActive = 0;
    AlsnFrequency = 0;
    KlubShuntingMode = 0;
    KlubWhiteSpeed = 40;
    KlubTrainLength = 0;
    KlubMessage.clear();
    KlubTrackNumber = 0;
    KlubTrackFlag = 255;
}
