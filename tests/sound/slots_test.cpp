/*
 * Tests the slot layer of the sound module on a live OpenAL context. It covers loading 8- and
 * 16-bit WAV fixtures, bad files going to the MissingFiles list, switching, one-shots, both fade
 * ramps, the relay click, closing and reopening, the common set InitSound loads, and calls from
 * two threads. Each check reads both the module's SoundSlotView and the OpenAL source or buffer,
 * so a mismatch between them shows. SoundState[slot] holds the on flag for switched slots and the
 * stored gain for faded ones.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "program/reset.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/sound/sound_test_support.h"

using namespace sound_test;

namespace {

// 300 samples of 2 bytes and 300 frames of two 1-byte channels both make 600 bytes of data at 8000
// Hz.
const std::string Tone = "fixtures\\sound\\tone16.wav";      // 300 samples, mono, 16 bit
const std::string Stereo = "fixtures\\sound\\stereo8.wav";   // 300 frames, stereo, 8 bit
constexpr int Slot = 20;

// MissingFiles is read from index 1 to MissingFileCount; a substring match lets a check look only
// at the telling part of a message.
bool MissingListHas(const std::string& text) {
    for (int i = 1; i <= MissingFileCount; ++i) {
        if (MissingFiles[i].find(text) != std::string::npos) return true;
    }
    return false;
}

class SlotsTest : public SoundTest {};

// Every slot must have its own source and a valid but empty buffer right after opening; the inner
// loop compares each source with all earlier ones.
TEST_F(SlotsTest, OpenCreatesThirtyOneDistinctEmptySlots) {
    std::vector<uint32_t> sources;
    for (int slot = 0; slot < SoundSlotCount; ++slot) {
        SoundSlotView view = SoundSlotInfo(slot);
        EXPECT_TRUE(alIsSource(view.Source)) << "slot " << slot;
        EXPECT_TRUE(alIsBuffer(view.Buffer)) << "slot " << slot;
        EXPECT_FALSE(view.HasData) << "slot " << slot;
        for (uint32_t seen : sources) EXPECT_NE(seen, view.Source) << "slot " << slot;
        sources.push_back(view.Source);
    }
}

// Loading with looping on binds the slot's buffer to its source, sets AL_LOOPING and leaves the
// gain at 1; SetSoundOnOff then plays at 0.5 and stops on 0.
TEST_F(SlotsTest, FixturesLoadWithTheirLayoutAndPlay) {
    struct Case {
        const char* name;
        const std::string& file;
        ALint channels, bits, bytes;
    } cases[] = {
        {"mono 16 bit", Tone, 1, 16, 600},
        {"stereo 8 bit", Stereo, 2, 8, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSoundSlot(c.file, Slot, true);
        EXPECT_EQ(MissingFileCount, 0);
        SoundSlotView view = SoundSlotInfo(Slot);
        EXPECT_TRUE(view.HasData);
        EXPECT_EQ(SourceInt(Slot, AL_BUFFER), ALint(view.Buffer));
        EXPECT_EQ(BufferInt(Slot, AL_CHANNELS), c.channels);
        EXPECT_EQ(BufferInt(Slot, AL_BITS), c.bits);
        EXPECT_EQ(BufferInt(Slot, AL_SIZE), c.bytes);
        EXPECT_EQ(BufferInt(Slot, AL_FREQUENCY), 8000);
        EXPECT_EQ(SourceInt(Slot, AL_LOOPING), AL_TRUE);
        EXPECT_FLOAT_EQ(SourceGain(Slot), 1.0f);

        SetSoundOnOff(1, Slot, 0.5);
        EXPECT_EQ(SourceInt(Slot, AL_SOURCE_STATE), AL_PLAYING);
        EXPECT_FLOAT_EQ(SourceGain(Slot), 0.5f);
        SetSoundOnOff(0, Slot, 0.5);
        EXPECT_EQ(SourceInt(Slot, AL_SOURCE_STATE), AL_STOPPED);
    }
}

// Looping false keeps the flag an earlier load set on slot 20, while a fresh slot 21 ends up not
// looping.
TEST_F(SlotsTest, LoadingWithoutLoopingLeavesTheFlagAsItWas) {
    LoadSoundSlot(Tone, Slot, true);
    LoadSoundSlot(Tone, Slot, false);
    EXPECT_TRUE(SoundSlotInfo(Slot).Looping);
    EXPECT_EQ(SourceInt(Slot, AL_LOOPING), AL_TRUE);
    LoadSoundSlot(Tone, Slot + 1, false);
    EXPECT_EQ(SourceInt(Slot + 1, AL_LOOPING), AL_FALSE);
}

// A slot loaded twice takes the second file, also while it plays (one
// vehicle loads a slot twice on purpose).
TEST_F(SlotsTest, SecondLoadReplacesTheFirstSound) {
    LoadSoundSlot(Tone, Slot, true);
    SetSoundOnOff(1, Slot, 1.0);
    // The stereo file's 2 channels show the second load took effect even though the slot was
    // playing.
    LoadSoundSlot(Stereo, Slot, false);
    EXPECT_EQ(MissingFileCount, 0);
    EXPECT_EQ(BufferInt(Slot, AL_CHANNELS), 2);
    EXPECT_EQ(SourceInt(Slot, AL_BUFFER), ALint(SoundSlotInfo(Slot).Buffer));
}

// Each bad file adds exactly one missing-list entry with its reason, leaves HasData false and
// detaches the buffer (AL_BUFFER 0). A header claiming 4 GB is reported as truncated, and a folder
// counts as not found.
TEST_F(SlotsTest, BadFilesGoToTheMissingListAndLeaveTheSlotEmpty) {
    struct Case {
        const char* name;
        const char* file;
        const char* message;
    } cases[] = {
        {"missing", "fixtures\\sound\\nothing_here.wav", "Sound file not found fixtures\\sound\\nothing_here.wav"},
        {"truncated samples", "fixtures\\sound\\truncated.wav", "(truncated)"},
        {"truncated header", "fixtures\\sound\\truncated_header.wav", "(truncated"},
        {"header promises 4 GB", "fixtures\\sound\\huge_claim.wav", "(truncated)"},
        {"text file", "fixtures\\sound\\not_a_wav.wav", "(not a WAV file)"},
        {"24-bit samples", "fixtures\\sound\\pcm24.wav", "(not 8 or 16 bits per sample)"},
        {"a folder", "fixtures\\sound", "Sound file not found fixtures\\sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ResetVariables empties the missing list between cases.
        ResetVariables();
        LoadSoundSlot(c.file, Slot, true);
        EXPECT_EQ(MissingFileCount, 1);
        EXPECT_TRUE(MissingListHas(c.message)) << (MissingFileCount ? MissingFiles[1] : "");
        EXPECT_FALSE(SoundSlotInfo(Slot).HasData);
        EXPECT_EQ(SourceInt(Slot, AL_BUFFER), 0);
        // Starting an empty slot plays nothing and harms nothing.
        PlaySoundOnce(Slot, 1.0f);
    }
}

// Out-of-range slots are refused before any file is opened: the missing file loaded here adds no
// list entry, and no valid slot is started in their place.
TEST_F(SlotsTest, SlotNumbersOutsideTheTableAreIgnored) {
    for (int slot : {-1, 31, 1000}) {
        SCOPED_TRACE(slot);
        LoadSoundSlot("fixtures\\sound\\nothing_here.wav", slot, true);
        SetSoundOnOff(1, slot, 0.5);
        PlaySoundOnce(slot, 0.5f);
        FadeSound(slot, 0.1f, 1.0);
        FadeSoundFastUp(slot, 0.1f, 1.0);
        EXPECT_EQ(SoundSlotInfo(slot).Source, 0u);
        EXPECT_EQ(SoundSlotInfo(slot).StartCount, 0);
    }
    EXPECT_EQ(MissingFileCount, 0);
    for (int slot = 0; slot < SoundSlotCount; ++slot) EXPECT_EQ(SoundSlotInfo(slot).StartCount, 0);
}

// Starts and stops happen only when the on flag changes, but the gain is applied on every call.
// Values outside 0 to 1 and NaN fall back to 1, and 0 is kept. The switch-off step still applies
// its 0.2.
TEST_F(SlotsTest, SetSoundOnOffSwitchesOnChangesOnlyButAppliesGainEveryCall) {
    LoadSoundSlot(Tone, Slot, true);
    struct Step {
        const char* name;
        int on;
        double gain;
        float appliedGain;
        int starts, stops;
    } steps[] = {
        {"switch on", 1, 0.3, 0.3f, 1, 0},
        {"on again, new gain", 1, 0.6, 0.6f, 1, 0},
        {"gain below 0", 1, -0.1, 1.0f, 1, 0},
        {"gain above 1", 1, 1.5, 1.0f, 1, 0},
        {"undefined gain", 1, std::nan(""), 1.0f, 1, 0},
        {"gain 0 is kept", 1, 0.0, 0.0f, 1, 0},
        {"switch off", 0, 0.2, 0.2f, 1, 1},
        {"off again", 0, 0.4, 0.4f, 1, 1},
        {"on once more", 1, 1.0, 1.0f, 2, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        SetSoundOnOff(s.on, Slot, s.gain);
        SoundSlotView view = SoundSlotInfo(Slot);
        EXPECT_FLOAT_EQ(view.Gain, s.appliedGain);
        EXPECT_FLOAT_EQ(SourceGain(Slot), s.appliedGain);
        EXPECT_EQ(view.StartCount, s.starts);
        EXPECT_EQ(view.StopCount, s.stops);
        EXPECT_EQ(float(SoundState[Slot]), float(s.on));
        EXPECT_EQ(SourceInt(Slot, AL_SOURCE_STATE), s.on == 1 ? AL_PLAYING : AL_STOPPED);
    }
}

// Each call restarts the slot, even at an unchanged gain; gains above 1 or below 0 become 1, and 0
// stays 0.
TEST_F(SlotsTest, PlaySoundOnceRestartsOnEveryCall) {
    LoadSoundSlot(Tone, Slot, true);
    struct Step {
        const char* name;
        float gain;
        float applied;
    } steps[] = {
        {"half", 0.5f, 0.5f},      {"again, louder", 0.9f, 0.9f}, {"exactly 1", 1.0f, 1.0f},
        {"above 1", 1.2f, 1.0f},   {"below 0", -0.5f, 1.0f},       {"zero", 0.0f, 0.0f},
    };
    int starts = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        PlaySoundOnce(Slot, s.gain);
        ++starts;
        EXPECT_EQ(SoundSlotInfo(Slot).StartCount, starts);
        EXPECT_FLOAT_EQ(SourceGain(Slot), s.applied);
        EXPECT_EQ(SourceInt(Slot, AL_SOURCE_STATE), AL_PLAYING);
    }
}

// The source gain lags one call behind the stored value. From 0.25 with step 0.1, call 1 applies
// 0.25 and stores 0.15, and call 2 applies 0.15 and stores 0.05. Call 3 applies 0.05 and stores 0
// rather than -0.05. Call 4 applies 0 and stops the slot, and call 5 stops nothing more.
TEST_F(SlotsTest, FadeToZeroLagsOneCallAndStopsOnTheFourth) {
    LoadSoundSlot(Tone, Slot, true);
    FadeSound(Slot, 0.25f, 1.0);  // from silence: starts, rises to 0.25
    ASSERT_FLOAT_EQ(SoundState[Slot], 0.25f);
    ASSERT_EQ(SoundSlotInfo(Slot).StartCount, 1);
    struct Step {
        float applied, stored;
        int stops;
    } steps[] = {{0.25f, 0.15f, 0}, {0.15f, 0.05f, 0}, {0.05f, 0.0f, 0}, {0.0f, 0.0f, 1}, {0.0f, 0.0f, 1}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("call " + std::to_string(i + 1));
        FadeSound(Slot, 0.1f, 0.0);
        EXPECT_NEAR(SourceGain(Slot), steps[i].applied, 1e-6);
        EXPECT_NEAR(SoundState[Slot], steps[i].stored, 1e-6);
        EXPECT_EQ(SoundSlotInfo(Slot).StopCount, steps[i].stops);
        EXPECT_EQ(SoundSlotInfo(Slot).StartCount, 1);
    }
    EXPECT_EQ(float(SoundState[Slot]), 0.0f);
    EXPECT_EQ(SourceInt(Slot, AL_SOURCE_STATE), AL_STOPPED);
}

// Each case starts from a stored 0. A normal rise climbs by step up to the target or 1. The fast
// rise jumps straight to the target, but not above 1. A negative target holds at 0.
TEST_F(SlotsTest, FadeRampsStayWithinZeroAndOne) {
    struct Case {
        const char* name;
        bool jumpUp;
        float step;
        double target;
        std::vector<float> stored;
    } cases[] = {
        {"rise by step, held at 1", false, 0.4f, 3.0, {0.4f, 0.8f, 1.0f, 1.0f}},
        {"rise stops at the target", false, 0.4f, 0.6, {0.4f, 0.6f, 0.6f}},
        {"fast rise jumps to the target", true, 0.1f, 0.7, {0.7f, 0.7f}},
        {"fast rise held at 1", true, 0.1f, 2.0, {1.0f}},
        {"negative target holds at 0", false, 0.1f, -1.0, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundState[Slot] = 0.0f;
        for (float expected : c.stored) {
            c.jumpUp ? FadeSoundFastUp(Slot, c.step, c.target) : FadeSound(Slot, c.step, c.target);
            EXPECT_NEAR(SoundState[Slot], expected, 1e-6);
        }
    }
}

// Falling, the fast variant moves by step: 0.8 to 0.5, then 0.5 to 0.2, then it halts at the
// target 0.1. The slot's gain still shows 0.8 after the first fall, one call behind.
TEST_F(SlotsTest, FastUpFallsByStep) {
    FadeSoundFastUp(Slot, 0.3f, 0.8);
    ASSERT_NEAR(SoundState[Slot], 0.8f, 1e-6);
    FadeSoundFastUp(Slot, 0.3f, 0.0);
    EXPECT_NEAR(SoundState[Slot], 0.5f, 1e-6);
    EXPECT_NEAR(SoundSlotInfo(Slot).Gain, 0.8f, 1e-6);
    FadeSoundFastUp(Slot, 0.3f, 0.1);
    EXPECT_NEAR(SoundState[Slot], 0.2f, 1e-6);
    FadeSoundFastUp(Slot, 0.3f, 0.1);
    EXPECT_NEAR(SoundState[Slot], 0.1f, 1e-6);
}

// Every click restarts slot 11 and takes the latest gain.
TEST_F(SlotsTest, RelayClickSetsGainAndStartsSlotEleven) {
    PlayRelayClick(0.4);
    PlayRelayClick(0.6);
    EXPECT_EQ(SoundSlotInfo(11).StartCount, 2);
    EXPECT_FLOAT_EQ(SourceGain(11), 0.6f);
}

// After FreeSound the slots have no source or data and later calls change nothing; InitSound in an
// empty ScratchFolder reopens the device so loads work again.
TEST_F(SlotsTest, FreeClosesAndInitOpensAgain) {
    LoadSoundSlot(Tone, Slot, true);
    FreeSound();
    EXPECT_FALSE(SoundIsOpen());
    EXPECT_EQ(SoundSlotInfo(Slot).Source, 0u);
    EXPECT_FALSE(SoundSlotInfo(Slot).HasData);
    // Calls after the close do nothing audible and do not fail.
    SetSoundOnOff(1, Slot, 0.5);
    LoadSoundSlot(Tone, Slot, true);
    EXPECT_FALSE(SoundSlotInfo(Slot).HasData);
    {
        ScratchFolder empty;
        InitSound();
    }
    EXPECT_TRUE(SoundIsOpen());
    LoadSoundSlot(Tone, Slot, true);
    EXPECT_TRUE(SoundSlotInfo(Slot).HasData);
}

// The common set as the program ships it, in the data folder.
TEST_F(SlotsTest, CommonSetFromTheShippedDataFillsItsSlots) {
    FreeSound();
    const auto previous = fs::current_path();
    // InitSound finds its set relative to the current folder, so the test switches to the shipped
    // data folder for the call and restores the folder straight after.
    fs::current_path(fs::path(CABSIM_SOURCE_DIR) / "data");
    InitSound();
    fs::current_path(previous);
    EXPECT_EQ(MissingFileCount, 0) << (MissingFileCount ? MissingFiles[1] : "");
    struct Row {
        int slot;
        float gain;
        bool looping;
    } rows[] = {{1, 1.0f, false}, {2, 0.5f, true},   {3, 1.0f, true},  {4, 0.75f, true}, {5, 1.0f, true},
                {6, 0.7f, true},  {8, 1.0f, false},  {9, 1.0f, false}, {11, 0.75f, false}, {12, 0.1f, true},
                {14, 1.0f, true}, {15, 1.0f, true},  {16, 1.0f, true}};
    // Each listed slot has data with its shipped gain and looping; the slots in the list below
    // stay empty.
    for (const Row& row : rows) {
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        EXPECT_TRUE(SoundSlotInfo(row.slot).HasData);
        EXPECT_FLOAT_EQ(SourceGain(row.slot), row.gain);
        EXPECT_EQ(SourceInt(row.slot, AL_LOOPING), row.looping ? AL_TRUE : AL_FALSE);
    }
    for (int slot : {0, 7, 10, 13, 17, 18, 30}) EXPECT_FALSE(SoundSlotInfo(slot).HasData) << "slot " << slot;
}

// Which file a slot wants depends on the vehicle: the missing-file list of an
// empty folder names them.
TEST_F(SlotsTest, CommonSetChoosesFilesByValveAndKlub) {
    struct Case {
        const char* name;
        int16_t type;
        uint8_t klub, klub2;
        std::vector<const char*> wanted;
    } cases[] = {
        {"ChS4", 523, 0, 0, {"395_5.wav", "skorostemer.wav", "395_vypusk.wav"}},
        {"VL82m", 882, 0, 0, {"395_5_367.wav", "395_vypusk_367.wav"}},
        {"VL80t", 880, 0, 0, {"395_5_367.wav", "395_vypusk_367.wav"}},
        {"2ES5K", 23152, 0, 0, {"395_5_367.wav", "395_vypusk_367.wav"}},
        {"EP1M", 31714, 0, 0, {"395_5_367.wav", "395_vypusk_367.wav"}},
        {"KLUB", 523, 1, 0, {"klub_beep.wav"}},
        {"KLUB-U", 523, 0, 1, {"klub_beep.wav"}},
    };
    // In an empty folder 13 files are missing whatever the vehicle, and the list names the variant
    // chosen. Type 523 wants the plain valve files and skorostemer.wav, the other listed types
    // want the _367 valve files, and either KLUB flag wants klub_beep.wav.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetVariables();
        LocomotiveType = c.type;
        KlubFitted = c.klub;
        Klub2Fitted = c.klub2;
        ScratchFolder empty;
        InitSound();
        EXPECT_TRUE(SoundIsOpen());
        EXPECT_EQ(MissingFileCount, 13);
        for (const char* file : c.wanted) {
            EXPECT_TRUE(MissingListHas(std::string("Sound file not found Data\\sound\\") + file)) << file;
        }
        // The slots keep the table's set-up without their sound.
        EXPECT_FLOAT_EQ(SourceGain(12), 0.1f);
        EXPECT_EQ(SourceInt(12, AL_LOOPING), AL_TRUE);
    }
}

// InitSound copies WagonsCoupled into slot 0's state, which lets the first speed update tell a
// real coupling change from the start-up value.
TEST_F(SlotsTest, InitRemembersTheCoupledStateInSlotZero) {
    WagonsCoupled = 0;
    ScratchFolder empty;
    InitSound();
    EXPECT_EQ(float(SoundState[0]), 0.0f);
}

}  // namespace

namespace {

// The engine thread and the simulation thread drive slots at the same time;
// no request may be lost between them.
TEST_F(SlotsTest, TwoThreadsDrivingSlotsLoseNothing) {
    LoadSoundSlot(Tone, Slot, true);
    constexpr int Rounds = 2000;
    // Each thread restarts slot 20 every round, fades its own slot 21 or 22 up for 100 rounds and
    // down for 100, and toggles slot 23 or 24 with i % 2. Slot 20 must count 2 × 2000 = 4000
    // starts, so no start may be lost to the other thread.
    auto drive = [](int fadeSlot) {
        for (int i = 0; i < Rounds; ++i) {
            PlaySoundOnce(Slot, 0.5f);
            FadeSound(fadeSlot, 0.01f, i % 200 < 100 ? 1.0 : 0.0);
            SetSoundOnOff(i % 2, fadeSlot + 2, 0.5);
            (void)SoundSlotInfo(Slot);
        }
    };
    std::thread engine(drive, 21);
    std::thread simulation(drive, 22);
    engine.join();
    simulation.join();
    EXPECT_EQ(SoundSlotInfo(Slot).StartCount, 2 * Rounds);
    // Every call but the first (off, as the slot already was) switches.
    EXPECT_EQ(SoundSlotInfo(23).StartCount + SoundSlotInfo(23).StopCount, Rounds - 1);
    EXPECT_EQ(SoundSlotInfo(24).StartCount + SoundSlotInfo(24).StopCount, Rounds - 1);
}

}  // namespace
