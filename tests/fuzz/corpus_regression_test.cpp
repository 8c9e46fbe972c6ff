// Every file of every fuzz corpus (the seeds and the inputs that once
// crashed, hung or leaked) fed through the same entry as its harness, under
// the sanitizers of the test build: a reader that breaks again fails here
// without clang or libFuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace fuzz {

// Names the reader in test listings instead of dumping the record's bytes.
void PrintTo(const FuzzTarget& target, std::ostream* os) { *os << target.name; }

}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpus_files(const char* target) {
    std::vector<fs::path> files;
    const fs::path folder = fs::path(VORRIN_FUZZ_CORPUS) / target;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpus : public ::testing::TestWithParam<fuzz::FuzzTarget> {};

TEST_P(FuzzCorpus, every_input_runs_through_its_reader) {
    const fuzz::FuzzTarget& target = GetParam();
    const std::vector<fs::path> files = corpus_files(target.name);
    ASSERT_FALSE(files.empty()) << "no corpus for " << target.name;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        target.feed(bytes.data(), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpus, ::testing::ValuesIn(fuzz::kFuzzTargets),
                         [](const ::testing::TestParamInfo<fuzz::FuzzTarget>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
