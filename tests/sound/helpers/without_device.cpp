// The sound procedures once more with no audio output at all. A program of
// its own: OpenAL Soft takes its output driver from the environment once per
// process, and every other sound test runs on the null output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "program/reset.h"
#include "sound/sound.h"
#include "state/variables.h"

namespace {

const std::string Tone = std::string(CABSIM_SOURCE_DIR) + "/tests\\fixtures\\sound\\tone16.wav";
constexpr int Slot = 20;

}  // namespace

TEST(SoundWithoutDevice, EveryCallIsHarmlessAndNothingOpens) {
    // No output driver at all: no device can open, whatever the machine has.
    ::setenv("ALSOFT_DRIVERS", "none", 1);
    ResetAllState();
    InitSound();
    EXPECT_FALSE(SoundIsOpen());
    EXPECT_EQ(MissingFileCount, 0);
    LoadSoundSlot(Tone, Slot, true);
    SetSoundOnOff(1, Slot, 0.5);
    PlaySoundOnce(9, 1.0f);
    SetDriverValveSounds(4, 1.0);
    UpdateBrakeSlipSound(5.0, 1.0);
    FadeSound(13, 0.1f, 1.0);
    UpdateSoundEvents();
    UpdateSpeedSounds();
    PlayRelayClick(0.5);
    SoundSlotView view = SoundSlotInfo(Slot);
    EXPECT_EQ(view.Source, 0u);
    EXPECT_FALSE(view.HasData);
    // The slot's state is kept all the same, so edge tests behave alike.
    EXPECT_EQ(float(SoundState[Slot]), 1.0f);
    EXPECT_NEAR(SoundState[13], 0.1f, 1e-6);
    FreeSound();
    ResetSound();
}
