/*
 * Give back the two folders fixed by the path macros at build time.
 */
#include "tests/support/build_dirs.h"

const char* CabsimSourceDir() { return CABSIM_SOURCE_PATH; }

const char* CabsimBinaryDir() { return CABSIM_BINARY_PATH; }
