// The libFuzzer entry of one harness; the build names its feed.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::VORRIN_FUZZ_FEED(data, size);
    return 0;
}
