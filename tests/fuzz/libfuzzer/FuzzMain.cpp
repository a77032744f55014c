// The libFuzzer entry of one target, chosen at build time (scripts/fuzz builds fuzz_<name>).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzTargets.h"

#ifndef VELMORA_FUZZ_TARGET
#error "VELMORA_FUZZ_TARGET names the target"
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Velmora::Fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Velmora::Fuzz::Target target = [] {
        for (const auto& e : Velmora::Fuzz::Targets())
            if (std::strcmp(e.name, VELMORA_FUZZ_TARGET) == 0) return e.run;
        __builtin_trap();
    }();
    target(data, size);
    return 0;
}
