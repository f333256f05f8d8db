// Shared set-up of the sound tests: a clean state with the sound unit open on
// OpenAL Soft's null output, a working folder of the test's own, and readers
// of what the real OpenAL source holds.
#pragma once

#include <AL/al.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program/reset.h"
#include "sound/sound.h"
#include "state/variables.h"

namespace sound_test {

namespace fs = std::filesystem;

inline const std::string FixtureFolder = std::string(CABSIM_SOURCE_DIR) + "/tests/fixtures/sound";

// Runs the test in a fresh empty folder and goes back afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        previous_ = fs::current_path();
        static int made = 0;
        folder_ = fs::temp_directory_path() /
                  ("cabsim_sound_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }
    ~ScratchFolder() {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Copies a fixture into the folder under a relative name.
    void Place(const std::string& fixture, const std::string& relative) const {
        fs::create_directories((folder_ / relative).parent_path());
        fs::copy_file(FixtureFolder + "/" + fixture, folder_ / relative, fs::copy_options::overwrite_existing);
    }

private:
    fs::path previous_;
    fs::path folder_;
};

inline ALint SourceInt(int slot, ALenum parameter) {
    ALint value = -1;
    alGetSourcei(SoundSlotInfo(slot).Source, parameter, &value);
    return value;
}

inline float SourceGain(int slot) {
    ALfloat value = -1.0f;
    alGetSourcef(SoundSlotInfo(slot).Source, AL_GAIN, &value);
    return value;
}

inline ALint BufferInt(int slot, ALenum parameter) {
    ALint value = -1;
    alGetBufferi(SoundSlotInfo(slot).Buffer, parameter, &value);
    return value;
}

// Clean state, sound opened in an empty folder (so the common set is all
// missing and every slot starts empty), the missing-file list cleared.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The null output unless the run asks for another one.
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        ResetAllState();
        {
            ScratchFolder empty;
            InitSound();
        }
        ASSERT_TRUE(SoundIsOpen()) << "OpenAL Soft's null output did not open";
        ResetVariables();
    }
    void TearDown() override { ResetSound(); }
};

}  // namespace sound_test
