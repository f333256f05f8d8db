#pragma once

// Where the sources and the build lie, for test programs that read fixtures
// or write pictures. Every test file sees this header (it is included on the
// command line) and reaches the two folders through calls, so no test file's
// compile line names the checkout: a second checkout's build then compiles
// them to the same objects and the compiler cache can serve them.
const char* CabsimSourceDir();
const char* CabsimBinaryDir();

#define CABSIM_SOURCE_DIR (::CabsimSourceDir())
#define CABSIM_BINARY_DIR (::CabsimBinaryDir())
