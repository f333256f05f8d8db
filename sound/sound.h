// Sound: 31 numbered slots (0 to 30), each an OpenAL source with its buffer.
// Slots 7, 10 and 13 hold the vehicle's motion, rail-joint and brake-scrape
// sounds, 18 to 30 its own bank. All sound goes through these procedures.
#pragma once

#include <string>

void InitSound();
void LoadSoundSlot(const std::string& fileName, int slot, bool looping);
void SetSoundOnOff(int on, int slot, double gain);
void PlaySoundOnce(int slot, float gain);
void FadeSound(int slot, float step, double target);
void FadeSoundFastUp(int slot, float step, double target);
void SetDriverValveSounds(int kind, double gain);
void UpdateBrakeSlipSound(double wheelSpeed, double brakeLevel);
void UpdateSoundEvents();
void UpdateSpeedSounds();
void PlayRelayClick(double gain);
void FreeSound();
