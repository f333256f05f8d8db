#include <cstdio>

#include "platform/paths.h"
#include "shell/program.h"
#include "shell/variables.h"

// Runs once when the engine quits, while its GL context still exists.
void OnEngineFree() {
    // "errors.log" lists the missing files, one per line, in code page 1251.
    if (std::FILE* log = OpenFile("errors.log", "wb")) {
        for (int32_t i = 1; i <= MissingFileCount; ++i) std::fprintf(log, "%s\r\n", MissingFiles[i].c_str());
        std::fclose(log);
    }
}
