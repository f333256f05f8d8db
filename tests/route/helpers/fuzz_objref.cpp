// Fuzz target: an object list, then binding an object of every kind it names.
#include "route/route_objects.h"
#include "tests/route/helpers/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzReset();
    ParseSettingsLines({"MipMapping=1"});
    Winter = static_cast<uint8_t>(size % 2);
    // The fixture folder, so that some named files exist.
    ParseObjectRefLines(FuzzLines(data, size), std::string(CABSIM_SOURCE_DIR) + "/tests/fixtures/route/objects");
    for (int32_t i = 1; i <= ObjRefCount && i <= 50; ++i) AddWorldObject(ObjRefs[i].Name, i, 0, 0, 0, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t i = 1; i <= WorldObjectCount; ++i) {
            BindObjectResources(WorldObjects[i], BindModel);
            BindObjectResources(WorldObjects[i], BindTextures);
        }
    }
    ClearFakeCalls();
    return 0;
}
