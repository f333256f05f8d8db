// A copy of the shipped "data/" folder for a test that runs the program in a
// folder of its own (the program writes "errors.log" and its recordings
// there, and the test its settings and broken files).
#pragma once

#include <filesystem>

// Makes "to" (which must not exist) a copy of the shipped data. The files of
// its "data/" folder (the pictures, models and sounds, over half a gigabyte,
// which neither the program nor a test writes) are linked rather than copied
// where the file system allows it; everything else (settings, routes,
// languages) is copied, so a test may write or break it freely.
void CopyShippedData(const std::filesystem::path& to);
