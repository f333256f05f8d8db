// The benchmarks drive each vehicle of the run table as its drive test
// does: the same settings (with 60 coaches, or as many as the vehicle can
// start, see TrainLength), seed and script of keys and
// clicks (tests/vehicles/helpers/vehicle_runs.h), held on the headless
// engine.
// Once the script has ended the driver moves off, runs, brakes and stops
// again, over and over, and he drives on past a step that did not end as
// the test expects.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/headless_engine.h"
#include "platform/random.h"
#include "state/language.h"
#include "state/settings.h"
#include "tests/vehicles/helpers/drive_script.h"
#include "tests/vehicles/helpers/vehicle_runs.h"

namespace bench {

class VehicleDriver {
public:
    explicit VehicleDriver(const drive::VehicleRun& row) : row_(row) { player_.emplace(row_.Drive, 0, true); }

    // The coaches hauled: 60, unless the row's drive cannot start so many.
    // The ChS2K's automatic notching stops while the motor current stays
    // above its limit; with 60 coaches it stays at notch 9 at about 420 A and
    // the train stands on the sample line's rising start, so the ten minutes
    // would time a standing train. With 18 its README drive ends as the test
    // expects (notch 20 in 111 s of the 120 allowed); with 20 it misses.
    int TrainLength() const { return row_.Drive.Name == "chs2k" ? 18 : 60; }

    // The drive's settings with the train above, read and applied, and its seed.
    void ApplyDriveSettings(bool writeStrip) {
        FixRandomizeSeed(row_.Drive.Seed);
        ParseSettingsLines(drive::SettingsWith(row_, TrainLength(), writeStrip));
        ApplySettings();
        LoadLanguageFile("lang\\" + GetSetting("Lang").ValueText);
        Randomize();
    }

    // The keys for the coming tick, held on the headless engine, and the
    // pointer where the drive's clicks on the plan and the panels put it.
    void BeforeTick() {
        std::vector<int32_t> keys = player_->Keys();
        HeldKeys = std::set<int32_t>(keys.begin(), keys.end());
        if (const std::optional<drive::Pointer> pointer = player_->PointerNow()) {
            PointerAt = QbPoint{pointer->X, pointer->Y};
            LeftButtonHeld = pointer->Left;
            RightButtonHeld = pointer->Right;
        }
    }

    void AfterTick() {
        player_->Ticked();
        if (player_->Done()) {
            player_.emplace(row_.Drive, row_.Drive.DriveAgainFrom, true);
            ++rounds_;
        }
    }

    // Whether the driver has moved off under power: past the first step of
    // the part he drives again, in his first round.
    bool UnderPower() const { return rounds_ > 0 || player_->StepIndex() > row_.Drive.DriveAgainFrom; }

    ~VehicleDriver() { FixRandomizeSeed(0); }
    VehicleDriver(const VehicleDriver&) = delete;
    VehicleDriver& operator=(const VehicleDriver&) = delete;

private:
    const drive::VehicleRun& row_;
    std::optional<drive::Player> player_;
    int rounds_ = 0;
};

// A working folder for a benchmark with every folder of the shipped data
// linked into it, as the program finds them beside it.
inline std::filesystem::path MakeWorkFolder(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path data = fs::path(CABSIM_SOURCE_DIR) / "data";
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.is_directory() && entry.path().filename() != "strips")
            fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    return folder;
}

}  // namespace bench
