// The benchmarks drive the ChS4 as its drive test does: the same settings
// (with 60 coaches), seed and script of keys (tests/vehicles/helpers/
// chs4_drive.h), held on the headless engine. Once the script has ended the
// driver moves off, runs, brakes and stops again, over and over, and he
// drives on past a step that did not end as the test expects.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/headless_engine.h"
#include "platform/random.h"
#include "render/language.h"
#include "state/settings.h"
#include "tests/vehicles/helpers/chs4_drive.h"
#include "tests/vehicles/helpers/drive_script.h"

namespace bench {

class Chs4Driver {
public:
    Chs4Driver() : run_(chs4_drive::Chs4Run(watch_)) { player_.emplace(run_, 0, true); }

    // The drive's settings with 60 coaches, read and applied, and its seed.
    void ApplyDriveSettings(bool writeStrip) {
        std::vector<std::string> lines = run_.Settings;
        lines.push_back("WagonsAmount=60");
        lines.push_back(writeStrip ? "IsWriteStrip=1" : "IsWriteStrip=0");
        FixRandomizeSeed(run_.Seed);
        ParseSettingsLines(lines);
        ApplySettings();
        LoadLanguageFile("lang\\" + GetSetting("Lang").ValueText);
        Randomize();
    }

    // The keys for the coming tick, held on the headless engine.
    void BeforeTick() {
        std::vector<int32_t> keys = player_->Keys();
        HeldKeys = std::set<int32_t>(keys.begin(), keys.end());
    }

    void AfterTick() {
        player_->Ticked();
        if (player_->Done()) player_.emplace(run_, run_.DriveAgainFrom, true);
    }

    ~Chs4Driver() { FixRandomizeSeed(0); }
    Chs4Driver(const Chs4Driver&) = delete;
    Chs4Driver& operator=(const Chs4Driver&) = delete;

private:
    chs4_drive::Watch watch_;
    drive::Run run_;
    std::optional<drive::Player> player_;
};

// A working folder for a benchmark with the sample route and the language
// file, as the program finds them beside it.
inline std::filesystem::path MakeWorkFolder(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "routes");
    fs::create_directory_symlink(fs::path(CABSIM_SOURCE_DIR) / "data/routes/sample", folder / "routes/sample");
    fs::create_directory_symlink(fs::path(CABSIM_SOURCE_DIR) / "data/lang", folder / "lang");
    return folder;
}

}  // namespace bench
