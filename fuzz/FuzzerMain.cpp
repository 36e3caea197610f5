// The libFuzzer entry of one target, chosen when it is built (BRENHAVLIN_FUZZ_TARGET).

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "platform/Log.h"

namespace {

fuzz::TargetFunction chosenTarget() {
    for (const fuzz::Target& target : fuzz::kTargets) {
        if (target.name == BRENHAVLIN_FUZZ_TARGET) return target.run;
    }
    std::fprintf(stderr, "no fuzz target named %s\n", BRENHAVLIN_FUZZ_TARGET);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pf::setLogSink([](const std::string&) {});  // millions of runs: the game's log lines only cost time
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::TargetFunction run = chosenTarget();
    const fuzz::Verdict verdict = run(fuzz::Input(data, size));
    if (!verdict.empty()) {
        std::fprintf(stderr, "fuzz target %s: %s\n", BRENHAVLIN_FUZZ_TARGET, verdict.c_str());
        std::abort();
    }
    return 0;
}
