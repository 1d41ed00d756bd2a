// FuzzMain: the libFuzzer entry of a binary built from exactly one target.
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::targets().size() != 1) {
        std::fprintf(stderr, "fuzz: %zu targets linked, expected 1\n", fuzz::targets().size());
        std::abort();
    }
    fuzz::setUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::targets().front().entry(data, size);
    return 0;
}
