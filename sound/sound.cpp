/*
 * Gives every sound procedure of sound.h an empty body that ignores its arguments, so callers link
 * and run with no sound made and no slot state kept.
 */
#include "sound/sound.h"

// Silent until the sound unit is built.
void InitSound() {}
void LoadSoundSlot(const std::string&, int, bool) {}
void SetSoundOnOff(int, int, double) {}
void PlaySoundOnce(int, float) {}
void FadeSound(int, float, double) {}
void FadeSoundFastUp(int, float, double) {}
void SetDriverValveSounds(int, double) {}
void UpdateBrakeSlipSound(double, double) {}
void UpdateSoundEvents() {}
void UpdateSpeedSounds() {}
void PlayRelayClick(double) {}
void FreeSound() {}
