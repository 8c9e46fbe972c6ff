// Keyed texts of the free data set: every key of every keyed text file is
// found, through a scan first and through the remembered index afterwards,
// with the same text both times.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/ui/keyed_text.h"
#include "game/ui/message_buffer.h"
#include "host/process.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Collects the key lines of a keyed text file. Reading starts at byte 528, where the first key
// line of these files begins past the front index. A trailing carriage return is dropped, and each
// line starting with '*' is kept whole as a key.
std::vector<std::string> keys_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::vector<std::string> keys;
    in.seekg(528);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '*') keys.push_back(line);
    }
    return keys;
}

// Takes one file name per instantiation, and a file absent from the data set skips the test. The
// keyed text cache is cleared on both sides, so remembered offsets never carry over between files
// or into other tests.
class DataSetKeyedText : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (!fs::exists(fs::path(VORRIN_DATA_DIR) / GetParam()))
            GTEST_SKIP() << "no " << GetParam() << " in the data set";
        set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
        clear_keyed_text_cache();
    }
    void TearDown() override {
        clear_keyed_text_cache();
        set_directories(".", ".");
    }
};

// The first read of a key has no cached offset to use; the second may use the one the first
// remembered. Both must return the same line count, at least one, and leave the same buffer text.
TEST_P(DataSetKeyedText, every_key_is_found_twice_with_the_same_text) {
    std::vector<std::string> keys = keys_of(fs::path(VORRIN_DATA_DIR) / GetParam());
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        clear_message();
        int16_t first = read_keyed_text(GetParam(), key.c_str());
        std::string text = message_buffer;
        clear_message();
        int16_t second = read_keyed_text(GetParam(), key.c_str());
        EXPECT_GE(first, 1) << key;
        EXPECT_EQ(first, second) << key;
        EXPECT_EQ(text, message_buffer) << key;
    }
}

TEST_P(DataSetKeyedText, texts_substitute_and_wrap_into_lines) {
    // One value per placeholder, in the order $US, $THEM, $BUCKS, $RPLC1, $RPLC2, matching the
    // indices the SubstituteValues tests use.
    const char* values[kSubstitutionCount] = {"Romans", "Greeks", "250", "Caesar", "7"};
    for (int i = 0; i < kSubstitutionCount; ++i) set_substitution_value(i, values[i]);
    for (const std::string& key : keys_of(fs::path(VORRIN_DATA_DIR) / GetParam())) {
        clear_message();
        ASSERT_GE(read_keyed_text(GetParam(), key.c_str()), 1) << key;
        substitute_values();
        wrap_text(80);
        std::string text = message_buffer;
        // After substitution and wrapping at 80 columns, no '^' break mark and no placeholder may
        // be left.
        EXPECT_EQ(text.find('^'), std::string::npos) << key;
        for (const char* placeholder : {"$US", "$THEM", "$BUCKS", "$RPLC1", "$RPLC2"})
            EXPECT_EQ(text.find(placeholder), std::string::npos) << key;
        if (text.empty()) continue;  // the closing key line of the file
        EXPECT_EQ(text.back(), '\n') << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DataSetKeyedText,
                         ::testing::Values("king.txt", "help.txt", "error.txt", "produce.txt"),
                         [](const auto& info) {
                             // Names each instantiation by the file name up to its dot, e.g.
                             // king.txt gives king.
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace

}  // namespace game
