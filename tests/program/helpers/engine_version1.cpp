// An engine library too old for the program.
#include <cstdint>
extern "C" __attribute__((visibility("default"))) uint8_t DLL_ver() {
    return 1;
}
