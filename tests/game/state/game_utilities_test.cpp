/*
 * Checks the game's shared helpers against fixed numbers: random scaling, sign, distances on a map
 * 80 squares wide that wraps in x, nearest city and unit searches that leave their distance in
 * last_distance, text builders that append to the message buffer and stop at its end, palace
 * thresholds, sound gated by the game options, palette cycling and base colours, and far memory
 * copy and release. The fixture resets the message text before each test, and add_city fills just
 * enough of a city record for the searches.
 */
#include "game/state/game_utilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dos/driver_slots.h"
#include "dos/temporary_directories.h"
#include "host/video.h"
#include "state_fixture.h"
#include "video/palette_effects.h"
#include "video/picture_writer.h"
#include "support/program_exit.h"

namespace game {

namespace {

class GameUtilitiesTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        // Text builders append to whatever the buffer holds, so each test starts from an empty
        // string.
        message_text()[0] = 0;
    }
    static std::string text() { return message_text(); }

    // Status 0 marks the record as in use, while -1 marks a free record, as the search tests show.
    static CityRecord& add_city(int16_t index, int16_t owner, int16_t x, int16_t y,
                                uint8_t size = 1) {
        CityRecord& city = game_state.cities[index];
        city.status = 0;
        city.owner = int8_t(owner);
        city.x = uint8_t(x);
        city.y = uint8_t(y);
        city.size = size;
        return city;
    }
};

TEST_F(GameUtilitiesTest, random_scales_the_shared_generator) {
    // After srand (1) the generator gives 41, 18467, 6334.
    EXPECT_EQ(random(100), 41 * 100 >> 15);
    // Each call takes the generator's next value v and returns v × n >> 15: 18467 × 100 is
    // 1846700, and shifting by 15 gives 56.
    EXPECT_EQ(random(100), 18467 * 100 >> 15);
    EXPECT_EQ(random(32767), int16_t((int32_t(6334) * 32767) >> 15));
    for (int i = 0; i < 1000; ++i) {
        int16_t r = random(6);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 6);
    }
    // With n = 1 the product is below 32768, so the result is always 0.
    EXPECT_EQ(random(1), 0);
}

TEST_F(GameUtilitiesTest, sign_of_values) {
    EXPECT_EQ(sign(-32768), -1);
    EXPECT_EQ(sign(-1), -1);
    EXPECT_EQ(sign(0), 0);
    EXPECT_EQ(sign(7), 1);
}

TEST_F(GameUtilitiesTest, distances) {
    const struct {
        int16_t dx, dy, expected;
    } of[] = {{3, 2, 4}, {1, 1, 1}, {0, 0, 0}, {-3, 2, 4}, {2, -5, 6}, {0, 7, 7}};
    // The cases fit the larger difference plus half the smaller one, rounded down: 2 and -5 give 5
    // + 1 = 6.
    for (const auto& c : of) EXPECT_EQ(distance_of(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;

    // The arguments are the two x values, then the two y values. x 0 and 79 are one square apart
    // across the seam.
    EXPECT_EQ(distance(0, 79, 5, 5), 1);
    EXPECT_EQ(distance(79, 0, 5, 5), 1);
    EXPECT_EQ(distance(0, 40, 0, 0), 40);
    // Differences above 40 are taken the short way round: 80 − 41 = 39.
    EXPECT_EQ(distance(0, 41, 0, 0), 39);
    // dx 2 and dy 6 give 6 + 2 / 2 = 7.
    EXPECT_EQ(distance(10, 12, 3, 9), 7);

    // The cases fit twice the wrapped x difference plus the y difference: 2 × 3 + 1 = 7, -78 wraps
    // to 2 giving 4, and 41 wraps to 39 giving 80.
    EXPECT_EQ(weighted_distance(3, 1), 7);
    EXPECT_EQ(weighted_distance(-78, 0), 4);
    EXPECT_EQ(weighted_distance(41, 2), 2 + 2 * 39);
}

TEST_F(GameUtilitiesTest, wrap_x_takes_one_step_round_the_seam) {
    EXPECT_EQ(wrap_x(-1), 79);
    EXPECT_EQ(wrap_x(-80), 0);
    EXPECT_EQ(wrap_x(0), 0);
    EXPECT_EQ(wrap_x(79), 79);
    EXPECT_EQ(wrap_x(78 + 3), 1);
    // Only one step of 80 is removed, so 160 is still outside the map.
    EXPECT_EQ(wrap_x(160), 80);  // one step only
}

TEST_F(GameUtilitiesTest, nearest_city_without_cities) {
    // With no city the search returns -1 and leaves 999 as the distance.
    EXPECT_EQ(nearest_city(10, 10), -1);
    EXPECT_EQ(last_distance, 999);
}

TEST_F(GameUtilitiesTest, nearest_city_takes_the_lowest_index_on_a_tie) {
    add_city(9, 1, 12, 10);
    add_city(4, 2, 8, 10);
    add_city(2, 3, 30, 30);
    // Cities 9 and 4 are both 2 from (10, 10); the lower index wins.
    EXPECT_EQ(nearest_city(10, 10), 4);
    EXPECT_EQ(last_distance, 2);
    add_city(1, 3, 79, 10);  // across the seam
    // City 1 at x 79 is one square from x 0 across the seam.
    EXPECT_EQ(nearest_city(0, 10), 1);
    EXPECT_EQ(last_distance, 1);
    game_state.cities[1].status = -1;
    // With city 1 freed, city 4 at x 8 is 8 away, nearer than city 9 at x 12.
    EXPECT_EQ(nearest_city(0, 10), 4);
    EXPECT_EQ(last_distance, 8);
}

TEST_F(GameUtilitiesTest, nearest_unit_skips_the_exception_and_free_records) {
    EXPECT_EQ(nearest_unit(3, -1, 5, 5), -1);
    EXPECT_EQ(last_distance, 999);
    UnitRecord* units = game_state.units[3];
    units[0] = {0, 5, 5, 1, 0, 0, 255, 0, 255, 0, 255, 255};
    units[6] = {0, 7, 5, 1, 0, 0, 255, 0, 255, 0, 255, 255};
    units[2] = {0, 5, 6, -1, 0, 0, 255, 0, 255, 0, 255, 255};
    // Unit 0 is passed as the exception and unit 2, one square away, is a free record, so unit 6,
    // two squares away, is found.
    EXPECT_EQ(nearest_unit(3, 0, 5, 5), 6);
    EXPECT_EQ(last_distance, 2);
    EXPECT_EQ(nearest_unit(3, -1, 5, 5), 0);
    EXPECT_EQ(last_distance, 0);
    // Slot 2 has no units, so the search returns -1.
    EXPECT_EQ(nearest_unit(2, -1, 5, 5), -1);
}

TEST_F(GameUtilitiesTest, city_index_at_gives_no_message) {
    add_city(5, 1, 3, 3);
    EXPECT_EQ(city_index_at(3, 3), 5);
    EXPECT_EQ(city_index_at(3, 4), -1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GameUtilitiesTest, population_texts) {
    const struct {
        int16_t n;
        const char* text;
    } cases[] = {{0, "00,000"},      {5, "50,000"},        {99, "990,000"},   {100, "1,000,000"},
                 {123, "1,230,000"}, {1005, "10,050,000"}, {110, "1,100,000"}};
    // The count is in units of 10,000 people: 123 gives 1,230,000. Zero prints as 00,000.
    for (const auto& c : cases) {
        message_text()[0] = 0;
        append_population(c.n);
        EXPECT_EQ(text(), c.text) << c.n;
    }
}

TEST_F(GameUtilitiesTest, citizen_total_counts_triangular_sizes) {
    add_city(0, 2, 1, 1, 3);
    // A city of size n holds 1 + 2 + … + n: size 3 gives 6, also appended as 60,000.
    EXPECT_EQ(citizen_total(2), 6);
    EXPECT_EQ(text(), "60,000");
    add_city(1, 2, 5, 1, 4);
    add_city(2, 3, 9, 1, 9);
    message_text()[0] = 0;
    // 6 + 10 for sizes 3 and 4; the size 9 city belongs to slot 3.
    EXPECT_EQ(citizen_total(2), 16);
    EXPECT_EQ(text(), "160,000");
}

TEST_F(GameUtilitiesTest, dates) {
    game_state.year = -4000;
    append_date();
    EXPECT_EQ(text(), "4000 BC");
    message_text()[0] = 0;
    game_state.year = 1;
    append_date();
    EXPECT_EQ(text(), "1 AD");
}

TEST_F(GameUtilitiesTest, city_names) {
    CityRecord& city = add_city(3, 1, 1, 1);
    city.name_index = 16;
    append_text("In ");
    append_city_name(3);
    append_text("!");
    // Name index 16 selects the stored entry, whose trailing spaces are copied too.
    EXPECT_EQ(text(), "In Babylon     !");  // the entry as stored, padding included
    message_text()[0] = 0;
    append_city_name(-1);
    EXPECT_EQ(text(), "NONE");
    // A name entry without its zero byte stops after 13 bytes.
    std::memset(game_state.city_names[16], 'x', 13);
    message_text()[0] = 0;
    append_city_name(3);
    // With every byte of the entry 'x', the copy stops at the entry's 13-byte width.
    EXPECT_EQ(text(), std::string(13, 'x'));
}

TEST_F(GameUtilitiesTest, text_builders_stop_at_the_end_of_the_buffer) {
    char small[8] = {};
    game_links().message_buffer = small;
    game_links().message_buffer_size = sizeof small;
    append_text("abc");
    append_population(1005);
    // An 8-byte buffer holds 7 characters and the closing zero: "abc" plus the first four of
    // "10,050,000".
    EXPECT_STREQ(small, "abc10,0");
}

TEST_F(GameUtilitiesTest, palace_threshold_by_difficulty) {
    game_state.difficulty = 0;
    EXPECT_EQ(palace_threshold(1), 4);
    EXPECT_EQ(palace_threshold(0), 1);
    // That is 42 / 2 + 1 = 22. The expected value for 1 at difficulty 0, 4, fits the same form, 7
    // / 2 + 1.
    EXPECT_EQ(palace_threshold(3), (0 + 7 + 14 + 21) / 2 + 1);
    game_state.difficulty = 4;
    EXPECT_EQ(palace_threshold(1), 2);
}

// The hook is a captureless lambda, so its calls are recorded in a static log.
struct Calls {
    static inline std::vector<std::string> log;
};

TEST_F(GameUtilitiesTest, game_sound_only_with_the_sound_option) {
    Calls::log.clear();
    game_links().play_sound = [](int16_t command, int16_t level) -> int16_t {
        Calls::log.push_back(std::to_string(command) + "/" + std::to_string(level));
        return 0;
    };
    game_state.game_options = kNewGameOptions;
    play_game_sound(5, 2);
    game_state.game_options = kNewGameOptionsWithoutSound;
    play_game_sound(6, 2);
    // Only the call made with sound in the options reaches the hook.
    EXPECT_EQ(Calls::log, std::vector<std::string>{"5/2"});
}

TEST_F(GameUtilitiesTest, cycling_switches_rotate_the_game_cycles_until_stopped) {
    reset_palette_effects();
    uint8_t ramp[32 * 3];
    for (int i = 0; i < 32 * 3; ++i) ramp[i] = uint8_t(i % 64);
    set_dac_range(96, 32, ramp);
    auto dac_96 = [] {
        uint8_t rgb[3];
        get_dac_range(96, 1, rgb);
        return std::vector<uint8_t>(rgb, rgb + 3);
    };
    const std::vector<uint8_t> before = dac_96();

    // Stopping first clears any cycling state left by earlier code, so the start below begins from
    // a known state.
    stop_cycling();  // settle the remembered state
    set_game_cycles();
    start_cycling();
    // Fifteen steps must move DAC entry 96, which was loaded with a ramp.
    for (int i = 0; i < 15; ++i) colour_cycle_step();
    const std::vector<uint8_t> rotated = dac_96();
    EXPECT_NE(rotated, before);

    stop_cycling();
    for (int i = 0; i < 45; ++i) colour_cycle_step();
    // Once stopped, further steps leave the palette as it was.
    EXPECT_EQ(dac_96(), rotated);

    game_links().full_colour = false;
    start_cycling();
    for (int i = 0; i < 45; ++i) colour_cycle_step();
    // Without full colour, starting has no effect.
    EXPECT_EQ(dac_96(), rotated);
    reset_palette_effects();
}

TEST_F(GameUtilitiesTest, palette_with_base_colours) {
    TemporaryDirectories dirs;
    mark_slots(0, 38);  // the graphics driver's operations
    uint8_t colours[256 * 3];
    std::memset(colours, 63, sizeof colours);
    const uint8_t pixel = 0;
    const PictureGraphicsPalette palette{0, 256, colours};
    // A one-pixel picture whose palette sets every entry to 63.
    const std::vector<uint8_t> file = encode_picture(&pixel, 1, 1, &palette);
    TemporaryDirectories::write_file(dirs.game() + "/king01.pic",
                                     std::string(file.begin(), file.end()));

    uint8_t base[48];
    for (int i = 0; i < 48; ++i) base[i] = uint8_t(i);
    set_base_colours(base);
    load_with_base_colours("king01.pic");
    uint8_t dac[256 * 3];
    get_dac_range(0, 256, dac);
    // The first 16 entries take the base colours and entry 16 the picture's.
    EXPECT_EQ(std::memcmp(dac, base, 48), 0);
    EXPECT_EQ(dac[48], 63);
    // Entry 45 must end as 51, 39, 25, neither the picture's 63 nor a base colour.
    EXPECT_EQ(dac[45 * 3 + 0], 51);
    EXPECT_EQ(dac[45 * 3 + 1], 39);
    EXPECT_EQ(dac[45 * 3 + 2], 25);

    // Without the 256-colour driver neither the palette nor single entries change.
    set_dac_colour(3, 0, 0, 0);
    game_links().full_colour = false;
    load_with_base_colours("king01.pic");
    set_palette_entry(3, 1, 2, 3);
    get_dac_range(0, 256, dac);
    // Entry 3 keeps the 0 set just before, so neither the load nor the single-entry write changed
    // it without full colour.
    EXPECT_EQ(dac[9], 0);
}

TEST_F(GameUtilitiesTest, far_copy_and_release) {
    init_conventional_memory();
    uint16_t a = 0, b = 0;
    ASSERT_EQ(dos_allocate(2, &a, nullptr), kDosOk);
    ASSERT_EQ(dos_allocate(2, &b, nullptr), kDosOk);
    std::memcpy(far_pointer(a, 0), "vorrin!", 8);
    // Addresses are given as offset then segment, source first: 8 bytes from offset 0 of a go to
    // offset 4 of b.
    copy_far({0, a}, {4, b}, 8);
    EXPECT_STREQ(reinterpret_cast<const char*>(far_pointer(b, 4)), "vorrin!");

    EXPECT_EQ(release_far(b, "units"), kDosOk);
    EXPECT_TRUE(messages.empty());
    // Releasing a block that was never allocated fails and puts up a saved message box at (100,
    // 80) naming the caller's label.
    EXPECT_EQ(release_far(0x1234, "sprites"), kDosBadBlock);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "MEM.ERR:sprites\n");
    EXPECT_EQ(messages[0].x, 100);
    EXPECT_EQ(messages[0].y, 80);
    EXPECT_TRUE(messages[0].saved);
}

}  // namespace

}  // namespace game
