// Every committed fuzz input, the seeds and the reproducers of faults found, through its target
// as an ordinary test: a mended fault never returns, and no clang is needed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "support/FreshServices.h"
#include "support/LogCapture.h"

namespace fuzz {

// Test names and failures show the target's name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> committedInputs(std::string_view target) {
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "reproducers"}) {
        const fs::path folder = fs::path(BRENHAVLIN_SOURCE_DIR) / "fuzz" / kind / target;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The targets set up the world they need; each input starts from what the process starts with.
class FuzzReplayTest : public ::testing::TestWithParam<fuzz::Target> {
protected:
    bh::test::FreshServices fresh_;
};

TEST_P(FuzzReplayTest, EveryCommittedInputPassesItsChecks) {
    const fuzz::Target& target = GetParam();
    const std::vector<fs::path> files = committedInputs(target.name);
    ASSERT_FALSE(files.empty()) << "fuzz/corpus/" << target.name << " holds no seeds";
    bh::test::LogCapture quiet;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::vector<std::uint8_t> bytes = bytesOf(file);
        EXPECT_EQ(target.run(bytes), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(fuzz::kTargets),
                         [](const ::testing::TestParamInfo<fuzz::Target>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
