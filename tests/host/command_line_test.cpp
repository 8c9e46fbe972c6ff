/*
 * Checks parse_command_line: its defaults, the -d and -s directory options and their length limit,
 * the cap on arguments passed through to the game, and the graphics and text filter options. The
 * parse helper puts a program name in front, as argv[0] would hold it, and passes pointers into
 * its own vector of strings. The filter cases are table-driven: each row gives the arguments and
 * either the expected refusal or the filters that result.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CommandLine parse(std::vector<std::string> args) {
    // The arguments under test start at index 1, after the program name.
    args.insert(args.begin(), "vorrin");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return parse_command_line(int(argv.size()), argv.data());
}

TEST(CommandLineTest, no_arguments_gives_the_defaults) {
    CommandLine cl = parse({});
    EXPECT_FALSE(cl.usage);
    EXPECT_EQ(cl.game_dir, ".");
    EXPECT_EQ(cl.save_dir, ".");
    EXPECT_TRUE(cl.game_args.empty());
    EXPECT_EQ(cl.filters.graphics, GraphicsFilter::hq4x);
    EXPECT_EQ(cl.filters.text, TextFilter::sharp);
    EXPECT_TRUE(cl.filters.text_layer);
}

TEST(CommandLineTest, directories) {
    CommandLine only_save = parse({"-s", "saves"});
    EXPECT_EQ(only_save.game_dir, ".");
    EXPECT_EQ(only_save.save_dir, "saves");

    // When -s is absent, the save directory follows -d.
    CommandLine only_game = parse({"-d", "data"});
    EXPECT_EQ(only_game.game_dir, "data");
    EXPECT_EQ(only_game.save_dir, "data");

    // An option without a value is not an error: it is passed on to the game and the default
    // stays.
    CommandLine dangling = parse({"-d"});
    EXPECT_EQ(dangling.game_dir, ".");
    EXPECT_EQ(dangling.game_args, std::vector<std::string>{"-d"});

    // A trailing -s passes through, while the earlier -d still sets both directories.
    CommandLine dangling_save = parse({"-d", "x", "-s"});
    EXPECT_EQ(dangling_save.save_dir, "x");
    EXPECT_EQ(dangling_save.game_args, std::vector<std::string>{"-s"});
}

TEST(CommandLineTest, directory_of_1023_characters_is_kept_and_longer_ones_refused) {
    // kMaxDirectoryLength characters are accepted; one more sets usage, for -d and -s alike.
    const std::string longest(kMaxDirectoryLength, 'a');
    EXPECT_EQ(parse({"-d", longest}).game_dir, longest);
    EXPECT_FALSE(parse({"-d", longest}).usage);
    EXPECT_TRUE(parse({"-d", longest + "b"}).usage);
    EXPECT_TRUE(parse({"-s", longest + "b"}).usage);
}

TEST(CommandLineTest, pass_through_arguments_stop_at_fourteen) {
    std::vector<std::string> args;
    // Of 20 arguments only the first 14, arg0..arg13, are kept.
    for (int i = 0; i < 20; ++i) args.push_back("arg" + std::to_string(i));
    CommandLine cl = parse(args);
    ASSERT_EQ(cl.game_args.size(), 14u);
    EXPECT_EQ(cl.game_args.front(), "arg0");
    EXPECT_EQ(cl.game_args.back(), "arg13");
}

TEST(CommandLineTest, unknown_options_pass_to_the_game) {
    // Names that merely begin like known options, such as --filterx or --no-filter=1, are not
    // taken for them.
    CommandLine cl = parse({"-x", "--filterx", "--no-filter=1", "play"});
    EXPECT_FALSE(cl.usage);
    EXPECT_EQ(cl.game_args, (std::vector<std::string>{"-x", "--filterx", "--no-filter=1", "play"}));
}

// When usage is true the parse refused, and the filter fields are not checked.
struct FilterCase {
    std::vector<std::string> args;
    bool usage;
    GraphicsFilter graphics;
    TextFilter text;
    bool text_layer;
};

class CommandLineFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CommandLineFilterTest, selects_filters_or_refuses) {
    const FilterCase& c = GetParam();
    CommandLine cl = parse(c.args);
    EXPECT_EQ(cl.usage, c.usage);
    if (c.usage) return;
    EXPECT_EQ(cl.filters.graphics, c.graphics);
    EXPECT_EQ(cl.filters.text, c.text);
    EXPECT_EQ(cl.filters.text_layer, c.text_layer);
    // Filter options are consumed and are not passed on to the game.
    EXPECT_TRUE(cl.game_args.empty());
}

using G = GraphicsFilter;
using T = TextFilter;
// Later options win: --no-filter selects nearest and a later --filter replaces it, while
// --text-filter same clears text_layer and a later --text-filter sets it again. Values are
// case-sensitive and "same" is valid only for text. A missing or empty value, -h or --help each
// set usage.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineFilterTest,
    ::testing::Values(
        FilterCase{{"--filter", "sharp"}, false, G::sharp, T::sharp, true},
        FilterCase{{"--filter=bilinear"}, false, G::bilinear, T::sharp, true},
        FilterCase{{"--filter=nearest"}, false, G::nearest, T::sharp, true},
        FilterCase{{"--filter", "bilinear", "--no-filter"}, false, G::nearest, T::sharp, true},
        FilterCase{{"--no-filter", "--filter", "hq4x"}, false, G::hq4x, T::sharp, true},
        FilterCase{{"--text-filter", "same"}, false, G::hq4x, T::sharp, false},
        FilterCase{{"--text-filter", "same", "--text-filter", "nearest"},
                   false,
                   G::hq4x,
                   T::nearest,
                   true},
        FilterCase{{"--text-filter=bilinear"}, false, G::hq4x, T::bilinear, true},
        FilterCase{{"--filter"}, true, G::hq4x, T::sharp, true},
        FilterCase{{"--filter", "HQ4X"}, true, G::hq4x, T::sharp, true},
        FilterCase{{"--filter", "same"}, true, G::hq4x, T::sharp, true},
        FilterCase{{"--filter="}, true, G::hq4x, T::sharp, true},
        FilterCase{{"--text-filter"}, true, G::hq4x, T::sharp, true},
        FilterCase{{"--text-filter", "hq4x"}, true, G::hq4x, T::sharp, true},
        FilterCase{{"--text-filter=samex"}, true, G::hq4x, T::sharp, true},
        FilterCase{{"--filter", "sharp", "-h"}, true, G::hq4x, T::sharp, true},
        FilterCase{{"-d", "x", "--help"}, true, G::hq4x, T::sharp, true}));

}  // namespace
