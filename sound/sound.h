// Sound: 31 numbered slots (0 to 30), each an OpenAL source with its buffer.
// Slots 7, 10 and 13 hold the vehicle's motion, rail-joint and brake-scrape
// sounds, 18 to 30 its own bank. All sound goes through these procedures.
//
// With no audio device nothing is opened and no sound is made, but the
// procedures still keep each slot's state (SoundState and the slot record),
// so the vehicles' edge tests behave the same with or without a device.
// A slot number outside 0..30 is ignored everywhere.
//
// The procedures are called from the engine thread and the simulation thread;
// the slot records sit behind a small lock of this unit, and SoundState's
// entries are atomic so the vehicles may read and set them directly.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

constexpr int SoundSlotCount = 31;

// Per slot: the last on-state of SetSoundOnOff (0 or 1), the current gain of
// a fading slot (0 to 1), or the slot's own state (valve kind, motion level,
// wheelset that knocked last, brake-noise state, last coupled state).
inline std::array<std::atomic<float>, SoundSlotCount> SoundState{};

// A radio message file waiting to be played (a name inside the scenario
// folder), set by the scenario progress, consumed by UpdateSoundEvents.
inline std::string RadioMessageFile;
inline double LastKnockOdometer = 0.0;  // m, the Odometer at the last rail-joint knock
inline double FlatWheelTravel = 0.0;    // m, distance towards the next flat-wheel knock

// Opens the default audio device and fills the common sound set.
void InitSound();
// Loads a WAV file into the slot and attaches it to the slot's source at gain
// 1.0; looping true sets the source looping, false leaves the flag as it was.
// A missing or unreadable file goes to the missing-file list and leaves the
// slot without sound data.
void LoadSoundSlot(const std::string& fileName, int slot, bool looping);
// Applies the gain every call (1.0 when outside 0..1); starts (on = 1) or
// stops the slot only when on differs from the slot's SoundState.
void SetSoundOnOff(int on, int slot, double gain);
// Starts the slot from its beginning at the gain (1.0 when outside 0..1).
void PlaySoundOnce(int slot, float gain);
// One step of a gain ramp towards target. OpenAL gets the value from before
// the step, so a fade to 0 stops the source on the call after it reached 0.
void FadeSound(int slot, float step, double target);
// As FadeSound, but a rise jumps to the target at once.
void FadeSoundFastUp(int slot, float step, double target);
// The driver's brake-valve sounds for valve position index kind (0 to 6).
void SetDriverValveSounds(int kind, double gain);
// Brake hiss of a braked, moving train and the scrape near standstill.
// wheelSpeed in m/s, brakeLevel in atm.
void UpdateBrakeSlipSound(double wheelSpeed, double brakeLevel);
// Every 0.1 s: radio message, rail-joint knocks, detonator, flat wheel.
void UpdateSoundEvents();
// At 10 Hz: motion sound, speedometer ticking, curve squeal, coupling.
void UpdateSpeedSounds();
void PlayRelayClick(double gain);
// Deletes every source and buffer and closes the device.
void FreeSound();

// --- for the tests and the debug lines ---

// True while an audio device is open.
bool SoundIsOpen();

// What this unit has last told one slot's source.
struct SoundSlotView {
    uint32_t Source = 0;    // OpenAL names; 0 while no device is open
    uint32_t Buffer = 0;
    bool HasData = false;   // a WAV's samples are attached
    bool Looping = false;
    bool Playing = false;   // the last request was a start (a one-shot that ran out still reads true)
    float Gain = 1.0f;
    int32_t StartCount = 0; // start and stop requests so far
    int32_t StopCount = 0;
};
// The record of a slot; an empty record for a slot outside 0..30.
SoundSlotView SoundSlotInfo(int slot);

// Closes the device and puts the unit's state back to its load-time values.
void ResetSound();
