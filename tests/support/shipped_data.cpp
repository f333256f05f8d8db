/*
 * Rebuilds the source data folder under the given path. The recursive walk visits each folder
 * before its contents, so a folder exists before its files are placed in it.
 */
#include "tests/support/shipped_data.h"

#include <system_error>

namespace fs = std::filesystem;

void CopyShippedData(const fs::path& to) {
    const fs::path from = fs::path(CABSIM_SOURCE_DIR) / "data";
    fs::create_directories(to);
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path target = to / relative;
        if (it->is_directory()) {
            fs::create_directory(target);
            continue;
        }
        // A copy of every picture for every test wrote gigabytes a run.
        if (*relative.begin() == "data") {
            std::error_code failed;
            fs::create_hard_link(it->path(), target, failed);
            if (!failed) continue;
        }
        fs::copy_file(it->path(), target);
    }
}
