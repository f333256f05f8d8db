// The slot table behind the sound procedures and the steps they share. Every
// procedure of sound.h takes SoundLock once at its entry; the helpers here
// expect it held, so the procedures can call one another's work without
// locking twice.
#pragma once

#include <array>
#include <mutex>
#include <string>

#include "sound/sound.h"

namespace sound_slots {

// The slot records and the device flag; SoundState's entries are atomic and
// read without it, but written only under it.
inline std::mutex SoundLock;
inline std::array<SoundSlotView, SoundSlotCount> Slots{};
inline bool DeviceOpen = false;

bool ValidSlot(int slot);

// Gain: a negative or undefined gain is silence.
void SetGain(int slot, double gain);
void SetLooping(int slot, bool looping);
// Start plays the slot from its beginning, also when it is playing already.
void Start(int slot);
void Stop(int slot);

void PlayOnce(int slot, float gain);
void Fade(int slot, float step, double target, bool jumpUp);

// Loads the file into the slot's buffer and attaches it to the slot's source
// at gain 1.0 (looping set when asked). Gives an empty text on success, else
// the message it also put into the missing-file list.
std::string LoadIntoSlot(const std::string& fileName, int slot, bool looping);

// Deletes the slot's source and buffer and makes new ones: an empty slot with
// a fresh source (gain 1.0, not looping).
void RenewSlot(int slot);

}  // namespace sound_slots
