// The sound slots: opening and closing the device, loading WAV files into
// slots, and the on/off, play-once, fade and relay-click procedures.
#include <AL/al.h>
#include <AL/alut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sound/slot_control.h"
#include "sound/sound.h"
#include "sound/wav_file.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"

namespace sound_slots {

namespace {

// True only with an open device and a generated source. Each setter below updates the record first
// and calls OpenAL only when this holds, so without a device just the records change.
bool Live(int slot) { return DeviceOpen && Slots[slot].Source != 0; }

// Bytes per sample frame: mono 8-bit and any unknown format count 1, mono 16-bit and stereo 8-bit
// 2, stereo 16-bit 4. Example: 10 decoded bytes of stereo 16-bit are cut to 8.
ALint FrameBytes(ALenum format) {
    switch (format) {
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO8: return 2;
        case AL_FORMAT_STEREO16: return 4;
        default: return 1;
    }
}

// Decodes a checked file image with ALUT into the slot's buffer and attaches
// the buffer to the source. Gives the missing-file line on failure.
std::string UploadSamples(const std::string& fileName, const std::vector<uint8_t>& bytes, int slot) {
    SoundSlotView& record = Slots[slot];
    ALenum format = 0;
    ALsizei size = 0;
    ALfloat frequency = 0.0f;
    alutGetError();
    // ALUT decodes from the in-memory image, which ReadWavFile has already checked, rather than
    // opening the file again.
    void* samples =
        alutLoadMemoryFromFileImage(bytes.data(), static_cast<ALsizei>(bytes.size()), &format, &size, &frequency);
    if (samples == nullptr) {
        return "Sound file unreadable " + fileName + " (" + alutGetErrorString(alutGetError()) + ")";
    }
    // OpenAL takes whole sample frames only.
    size -= size % FrameBytes(format);
    // A buffer attached to a source cannot take new samples: a slot loaded
    // a second time lets go of its old sound first.
    if (record.HasData) {
        alSourceStop(record.Source);
        alSourcei(record.Source, AL_BUFFER, 0);
        // If the upload below fails, the slot then reads as holding no data and as stopped.
        record.HasData = false;
        record.Playing = false;
    }
    alGetError();
    // The sample rate is rounded to the nearest whole hertz.
    alBufferData(record.Buffer, format, samples, size, static_cast<ALsizei>(std::lround(frequency)));
    // The decoded copy is released whether or not OpenAL took it.
    std::free(samples);
    // On refusal the buffer stays detached and HasData stays false.
    if (alGetError() != AL_NO_ERROR) return "Sound file unreadable " + fileName + " (refused by OpenAL)";
    alSourcei(record.Source, AL_BUFFER, static_cast<ALint>(record.Buffer));
    record.HasData = true;
    return "";
}

}  // namespace

bool ValidSlot(int slot) { return slot >= 0 && slot < SoundSlotCount; }

void SetGain(int slot, double gain) {
    if (!ValidSlot(slot)) return;
    // The negated test also catches NaN: -0.3 and NaN both become 0. Gains above 1 pass unchanged.
    if (!(gain >= 0.0)) gain = 0.0;
    Slots[slot].Gain = static_cast<float>(gain);
    if (Live(slot)) alSourcef(Slots[slot].Source, AL_GAIN, static_cast<ALfloat>(gain));
}

void SetLooping(int slot, bool looping) {
    if (!ValidSlot(slot)) return;
    Slots[slot].Looping = looping;
    if (Live(slot)) alSourcei(Slots[slot].Source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void Start(int slot) {
    if (!ValidSlot(slot)) return;
    // The flag and the count change even without a device, so tests read the same requests either
    // way.
    Slots[slot].Playing = true;
    ++Slots[slot].StartCount;
    if (Live(slot)) alSourcePlay(Slots[slot].Source);
}

void Stop(int slot) {
    if (!ValidSlot(slot)) return;
    Slots[slot].Playing = false;
    ++Slots[slot].StopCount;
    if (Live(slot)) alSourceStop(Slots[slot].Source);
}

void PlayOnce(int slot, float gain) {
    if (!ValidSlot(slot)) return;
    // Any gain outside 0 up to but not including 1 plays at 1.0, so -0.2 plays loud here, whereas
    // SetGain would silence it.
    SetGain(slot, gain >= 0.0f && gain < 1.0f ? gain : 1.0f);
    Start(slot);
}

// SoundState holds the ramp's gain. Example with step 0.25 from 0 to 1: the first call sets gain
// 0, starts the slot and stores 0.25, and later calls set 0.25, then 0.5. Falling from 0.25 to 0:
// one call sets 0.25 and stores 0, the next sets 0 and stops the slot, and after that Playing is
// false, so no further stop goes out.
void Fade(int slot, float step, double target, bool jumpUp) {
    if (!ValidSlot(slot)) return;
    const float current = SoundState[slot];
    // OpenAL hears the value from before this step.
    SetGain(slot, current);
    // A slot is started only when rising from exactly 0, so a ramp already under way is not
    // restarted.
    if (target > 0.0 && current == 0.0f) Start(slot);
    // At rest at 0 the stop goes out once, not on every call.
    if (current == 0.0f && target == 0.0 && Slots[slot].Playing) Stop(slot);
    double next = current;
    if (target > current) {
        next = jumpUp ? target : std::min(double(current) + step, target);
    } else if (target < current) {
        next = std::max(double(current) - step, target);
    }
    // A gain ramp stays within 0..1 whatever a caller passes.
    if (!std::isfinite(next)) next = current;
    SoundState[slot] = static_cast<float>(std::clamp(next, 0.0, 1.0));
}

std::string LoadIntoSlot(const std::string& fileName, int slot, bool looping) {
    // With no device this gives success and leaves the record untouched.
    if (!ValidSlot(slot) || !DeviceOpen) return "";
    std::vector<uint8_t> bytes;
    WavLayout layout;
    std::string problem = ReadWavFile(fileName, bytes, layout);
    // ALUT is reached only with an image that passed the layout check.
    if (problem.empty()) problem = UploadSamples(fileName, bytes, slot);
    if (!problem.empty()) {
        AddMissingFile(problem);
        return problem;
    }
    // Gain is reset to 1.0 only after a successful load. Looping is only ever switched on here,
    // never off.
    SetGain(slot, 1.0);
    if (looping) SetLooping(slot, true);
    return "";
}

void RenewSlot(int slot) {
    if (!ValidSlot(slot)) return;
    SoundSlotView& record = Slots[slot];
    // Only the start and stop counts survive a renewal; gain, looping and data go back to their
    // defaults.
    const SoundSlotView counts = record;
    record = SoundSlotView{};
    record.StartCount = counts.StartCount;
    record.StopCount = counts.StopCount;
    // Without a device the slot keeps source and buffer 0.
    if (!DeviceOpen) return;
    ALuint source = counts.Source, buffer = counts.Buffer;
    // The source is deleted first, so its buffer is no longer attached when it is deleted.
    if (source != 0) alDeleteSources(1, &source);
    if (buffer != 0) alDeleteBuffers(1, &buffer);
    source = buffer = 0;
    alGenBuffers(1, &buffer);
    alGenSources(1, &source);
    record.Source = source;
    record.Buffer = buffer;
}

}  // namespace sound_slots

using namespace sound_slots;

namespace {

// Some locomotives carry the 367 driver's valve, which sounds its own way.
bool HasValve367() {
    // Four LocomotiveType values pick the 367 files; any other type gets the plain ones.
    return LocomotiveType == 880 || LocomotiveType == 882 || LocomotiveType == 23152 || LocomotiveType == 31714;
}

enum class SoundChoice { Plain, Valve367, Klub };

// One entry per slot of the common set; Choice decides whether File or OtherFile is loaded.
struct CommonSound {
    int Slot;
    const char* File;
    SoundChoice Choice;
    const char* OtherFile;  // for the 367 valve, or when a KLUB is fitted
    float Gain;
    bool Looping;
};

// The common sound set that InitSound loads; slots 0 and 17 come from the
// initialisation, 7, 10, 13 and 18 to 30 from the vehicle.
constexpr CommonSound CommonSounds[] = {
    {1, "Data\\sound\\395_1.wav", SoundChoice::Plain, nullptr, 1.0f, false},
    {2, "Data\\sound\\395_2.wav", SoundChoice::Plain, nullptr, 0.5f, true},
    {3, "Data\\sound\\epk.wav", SoundChoice::Plain, nullptr, 1.0f, true},
    {4, "Data\\sound\\curve.wav", SoundChoice::Plain, nullptr, 0.75f, true},
    {5, "Data\\sound\\395_5.wav", SoundChoice::Valve367, "Data\\sound\\395_5_367.wav", 1.0f, true},
    {6, "Data\\sound\\skorostemer.wav", SoundChoice::Klub, "Data\\sound\\klub_beep.wav", 0.7f, true},
    {8, "Data\\sound\\Petarda.wav", SoundChoice::Plain, nullptr, 1.0f, false},
    {9, "Data\\sound\\radio.wav", SoundChoice::Plain, nullptr, 1.0f, false},
    {11, "Data\\sound\\relay.wav", SoundChoice::Plain, nullptr, 0.75f, false},
    {12, "Data\\sound\\brake_slipp.wav", SoundChoice::Plain, nullptr, 0.1f, true},
    {14, "Data\\sound\\TCRelease.wav", SoundChoice::Plain, nullptr, 1.0f, true},
    {15, "Data\\sound\\395_vpusk.wav", SoundChoice::Plain, nullptr, 1.0f, true},
    {16, "Data\\sound\\395_vypusk.wav", SoundChoice::Valve367, "Data\\sound\\395_vypusk_367.wav", 1.0f, true},
};

// Plain entries always give File. Klub entries give OtherFile when either KLUB flag is set, so
// slot 6 then loads the beep in place of the ticking.
const char* CommonSoundFile(const CommonSound& sound) {
    switch (sound.Choice) {
        case SoundChoice::Valve367: return HasValve367() ? sound.OtherFile : sound.File;
        case SoundChoice::Klub: return KlubFitted != 0 || Klub2Fitted != 0 ? sound.OtherFile : sound.File;
        default: return sound.File;
    }
}

void CloseDevice() {
    if (DeviceOpen) {
        // Every source is deleted before any buffer, so no buffer is still attached when it goes.
        for (SoundSlotView& record : Slots) {
            ALuint source = record.Source;
            if (source != 0) alDeleteSources(1, &source);
        }
        for (SoundSlotView& record : Slots) {
            ALuint buffer = record.Buffer;
            if (buffer != 0) alDeleteBuffers(1, &buffer);
        }
        alutExit();
        DeviceOpen = false;
    }
    // This runs with or without a device, so the names are cleared either way. Gain, Looping and
    // the counts stay.
    for (SoundSlotView& record : Slots) {
        record.Source = record.Buffer = 0;
        record.HasData = false;
        record.Playing = false;
    }
}

bool OpenDevice() {
    // No device is not an error: the unit runs silent with its slot records still kept.
    if (!alutInit(nullptr, nullptr)) {
        std::fprintf(stderr, "No audio device (%s): the simulator runs without sound.\n",
                     alutGetErrorString(alutGetError()));
        return false;
    }
    ALuint buffers[SoundSlotCount] = {};
    ALuint sources[SoundSlotCount] = {};
    alGetError();
    // All 31 buffers and sources are made in one call each. Any error undoes everything, so the
    // unit never runs half open.
    alGenBuffers(SoundSlotCount, buffers);
    alGenSources(SoundSlotCount, sources);
    if (alGetError() != AL_NO_ERROR) {
        std::fprintf(stderr, "The audio device gives no sound sources: the simulator runs without sound.\n");
        alDeleteSources(SoundSlotCount, sources);
        alDeleteBuffers(SoundSlotCount, buffers);
        alutExit();
        return false;
    }
    for (int slot = 0; slot < SoundSlotCount; ++slot) {
        Slots[slot].Source = sources[slot];
        Slots[slot].Buffer = buffers[slot];
    }
    DeviceOpen = true;
    return true;
}

}  // namespace

void InitSound() {
    std::lock_guard lock(SoundLock);
    // Closing first lets InitSound be called again without leaking the earlier sources and
    // buffers.
    CloseDevice();
    // The train starts as made up: no coupling sound at start.
    SoundState[0] = WagonsCoupled;
    if (!OpenDevice()) return;
    for (const CommonSound& sound : CommonSounds) {
        // The result is ignored because a failed file is already on the missing-file list; the
        // slot still gets its table gain and looping.
        LoadIntoSlot(CommonSoundFile(sound), sound.Slot, sound.Looping);
        SetGain(sound.Slot, sound.Gain);
        // LoadIntoSlot only turns looping on, so this call also turns it off for the one-shot
        // entries.
        SetLooping(sound.Slot, sound.Looping);
    }
}

void LoadSoundSlot(const std::string& fileName, int slot, bool looping) {
    std::lock_guard lock(SoundLock);
    LoadIntoSlot(fileName, slot, looping);
}

void SetSoundOnOff(int on, int slot, double gain) {
    // Checked before taking the lock. Here the gain range includes 1.0, and a negative gain means
    // 1.0, not silence.
    if (!ValidSlot(slot)) return;
    std::lock_guard lock(SoundLock);
    SetGain(slot, gain >= 0.0 && gain <= 1.0 ? gain : 1.0);
    // Any on other than 1 stops the slot: on = 2 stores 2 and stops it, and a further call with 2
    // does nothing.
    if (float(on) == SoundState[slot]) return;
    SoundState[slot] = float(on);
    if (on == 1) {
        Start(slot);
    } else {
        Stop(slot);
    }
}

void PlaySoundOnce(int slot, float gain) {
    std::lock_guard lock(SoundLock);
    PlayOnce(slot, gain);
}

void FadeSound(int slot, float step, double target) {
    std::lock_guard lock(SoundLock);
    Fade(slot, step, target, false);
}

// The same as FadeSound except jumpUp, which makes a rise land on the target in one call.
void FadeSoundFastUp(int slot, float step, double target) {
    std::lock_guard lock(SoundLock);
    Fade(slot, step, target, true);
}

void PlayRelayClick(double gain) {
    std::lock_guard lock(SoundLock);
    // Slot 11 holds the relay sound from the common set. A negative gain silences it through
    // SetGain.
    SetGain(11, gain);
    Start(11);
}

void FreeSound() {
    std::lock_guard lock(SoundLock);
    // The slot records keep their gains, looping flags and counts; only the names and the data and
    // playing flags are cleared.
    CloseDevice();
}

bool SoundIsOpen() {
    std::lock_guard lock(SoundLock);
    return DeviceOpen;
}

SoundSlotView SoundSlotInfo(int slot) {
    if (!ValidSlot(slot)) return SoundSlotView{};
    std::lock_guard lock(SoundLock);
    // A copy taken under the lock, so a caller never sees a record half written.
    return Slots[slot];
}

// Unlike FreeSound, this also wipes the records with their counts, every SoundState entry and the
// event values that events.cpp keeps between calls.
void ResetSound() {
    std::lock_guard lock(SoundLock);
    CloseDevice();
    Slots.fill(SoundSlotView{});
    for (std::atomic<float>& state : SoundState) state = 0.0f;
    RadioMessageFile.clear();
    LastKnockOdometer = 0.0;
    FlatWheelTravel = 0.0;
}
