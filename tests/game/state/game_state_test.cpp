/*
 * Pins the saved-game layout of GameState byte by byte. The record sizes are checked first, then
 * single fields written through the structure are located by offset in a zeroed image, checking
 * that no other byte changed. A filled image must survive a trip through a file of kSavedGameSize
 * bytes unchanged; narrowing stores must truncate into the right bytes; and the fixture's new-game
 * state must carry the expected defaults and tables.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/state/rule_tables.h"
#include "state_fixture.h"

namespace game {

namespace {

using GameStateTest = StateTest;

// Copies the state's bytes as they lie in memory, which is also what a save writes.
std::vector<uint8_t> image_of(const GameState& state) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&state);
    return std::vector<uint8_t>(bytes, bytes + sizeof state);
}

// The total must equal the save-file size; each record size fixes the stride used in the offset
// arithmetic below.
TEST_F(GameStateTest, saved_image_is_37856_bytes_of_records) {
    EXPECT_EQ(sizeof(GameState), 37856u);
    EXPECT_EQ(sizeof(CityRecord), 28u);
    EXPECT_EQ(sizeof(UnitRecord), 12u);
    EXPECT_EQ(sizeof(UnitTypeRecord), 34u);
}

// A field written through the structure lands at the file offset of the
// layout, little-endian.
struct FieldCase {
    // Shown in failure messages only.
    const char* name;
    // Writes one field of a zeroed state.
    std::function<void(GameState&)> write;
    // Byte position of the field within the image.
    size_t offset;
    // Expected bytes, little-endian: year -4000 is 0xF060, stored as 0x60 then 0xF0.
    std::vector<uint8_t> bytes;
};

TEST_F(GameStateTest, fields_land_at_their_file_offsets) {
    const FieldCase cases[] = {
        {"turn", [](GameState& g) { g.turn = 0x0102; }, 0, {0x02, 0x01}},
        {"year", [](GameState& g) { g.year = -4000; }, 8, {0x60, 0xF0}},
        {"leader_names[3]", [](GameState& g) { g.leader_names[3][0] = 'Q'; }, 16 + 3 * 14, {'Q'}},
        {"treasury[7]", [](GameState& g) { g.treasury[7] = 30000; }, 312 + 14, {0x30, 0x75}},
        {"advance_bits[2][4]",
         [](GameState& g) { g.advance_bits[2][4] = 0x8001; },
         1256 + 2 * 10 + 8,
         {0x01, 0x80}},
        {"body_sizes ocean 1",
         [](GameState& g) { g.body_sizes[1][1] = 300; },
         2696 + 130,
         {0x2C, 0x01}},
        {"cities[1].worked_squares",
         [](GameState& g) { g.cities[1].worked_squares = 0x04100001; },
         5384 + 28 + 16,
         {0x01, 0x00, 0x10, 0x04}},
        {"unit_types[27].requires",
         [](GameState& g) { g.unit_types[27].requires_advance = 24; },
         8968 + 27 * 34 + 32,
         {24, 0}},
        {"units[7][127].home_city",
         [](GameState& g) { g.units[7][127].home_city = 9; },
         9920 + (7 * 128 + 127) * 12 + 11,
         {9}},
        {"visibility_map (79, 49)",
         [](GameState& g) { g.visibility_map[79 * 50 + 49] = 0x81; },
         22208 + 3999,
         {0x81}},
        {"city_names[255] flag",
         [](GameState& g) { g.city_names[255][12] = 7; },
         26992 + 255 * 13 + 12,
         {7}},
        {"wonder_city[21]", [](GameState& g) { g.wonder_city[21] = 128; }, 34418 + 42, {128, 0}},
        {"advance_source[1][71]",
         [](GameState& g) { g.advance_source[1][71] = 3; },
         34910 + 72 + 71,
         {3}},
        {"game_options", [](GameState& g) { g.game_options = 0x00FB; }, 35492, {0xFB, 0}},
        {"spaceships[7][179]",
         [](GameState& g) { g.spaceships[7][179] = 0x5A; },
         35794 + 7 * 180 + 179,
         {0x5A}},
        {"name_site_y[255]", [](GameState& g) { g.name_site_y[255] = 49; }, 37560 + 255, {49}},
        {"alternate_nation_mask",
         [](GameState& g) { g.alternate_nation_mask = 0x0082; },
         37854,
         {0x82, 0}},
    };
    // Each case starts from a value-initialised, all-zero state, so any non-zero byte comes from
    // the write.
    for (const FieldCase& c : cases) {
        GameState state{};
        c.write(state);
        std::vector<uint8_t> image = image_of(state);
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(image[c.offset + i], c.bytes[i]) << c.name << " byte " << i;
        // Counting non-zero bytes against the expected ones catches a write that spills into a
        // neighbouring field. The last case ends at 37854 + 2 = 37856, the structure's size.
        size_t non_zero = 0;
        for (uint8_t b : image) non_zero += b != 0;
        size_t expected_non_zero = 0;
        for (uint8_t b : c.bytes) expected_non_zero += b != 0;
        EXPECT_EQ(non_zero, expected_non_zero) << c.name << " touched other bytes";
    }
}

// Fills every byte from a fixed-seed linear congruential generator, so the data is varied yet the
// same on every run.
TEST_F(GameStateTest, image_written_and_read_back_is_byte_identical) {
    uint32_t x = 12345;
    uint8_t* bytes = game_state_bytes(game_state);
    for (size_t i = 0; i < sizeof game_state; ++i) {
        x = x * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of this generator cycle with short periods.
        bytes[i] = uint8_t(x >> 16);
    }
    std::vector<uint8_t> original = image_of(game_state);

    // Named with the process id so that concurrent test runs do not share the file.
    auto dir = std::filesystem::temp_directory_path() /
               ("vorrin_state_layout_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "DOMIN0.SVE";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&game_state), sizeof game_state);
    }
    // The written file must be exactly the saved-game size, with no padding or header.
    EXPECT_EQ(std::filesystem::file_size(path), kSavedGameSize);

    // Cleared before reading, so equality proves the read restored every byte.
    std::memset(&game_state, 0, sizeof game_state);
    {
        std::ifstream in(path, std::ios::binary);
        in.read(reinterpret_cast<char*>(&game_state), sizeof game_state);
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(image_of(game_state), original);
}

// 0x1234 keeps its low byte 0x34 in a byte-wide field; -30 stored in a signed byte is 0xE2.
TEST_F(GameStateTest, values_are_cut_to_the_width_of_their_field) {
    int16_t value = 0x1234;
    game_state.cities[0].size = uint8_t(value);
    game_state.cities[0].production = int8_t(-30);
    game_state.units[1][0].moves_left = uint8_t(value);
    EXPECT_EQ(game_state.cities[0].size, 0x34);
    // The neighbouring byte stays 0, so the narrow store wrote one byte only.
    EXPECT_EQ(game_state.cities[0].seen_size, 0);
    std::vector<uint8_t> image = image_of(game_state);
    // Production is byte 9 of city 0's record.
    EXPECT_EQ(image[5384 + 9], 0xE2);
    // Moves left is byte 4 of units[1][0], the first record of slot 1 after slot 0's 128 records
    // of 12 bytes.
    EXPECT_EQ(image[9920 + 128 * 12 + 4], 0x34);
}

// Relies on the fixture leaving the state as a new game would start it.
TEST_F(GameStateTest, new_game_starts_from_the_cleared_state) {
    const GameState& g = game_state;
    EXPECT_EQ(g.year, -4000);
    EXPECT_EQ(g.rule_flags, 15);
    EXPECT_EQ(g.game_options, 250);
    EXPECT_EQ(g.turn, 0);
    for (const CityRecord& city : g.cities) {
        EXPECT_EQ(city.status, -1);
        EXPECT_EQ(city.name_index, 255);
    }
    for (const auto& slot : g.units)
        for (const UnitRecord& unit : slot) {
            EXPECT_EQ(unit.type, -1);
            EXPECT_EQ(unit.next_in_stack, 255);
        }
    for (int16_t w : g.wonder_city) EXPECT_EQ(w, -1);
    for (int16_t a : g.advance_first_learner) EXPECT_EQ(a, 0);
    for (uint8_t v : g.visibility_map) EXPECT_EQ(v, 0);
    for (int i = 0; i < kCityNameCount; ++i) {
        EXPECT_EQ(g.name_site_x[i], 255);
        EXPECT_EQ(g.name_site_y[i], 255);
    }
    for (const auto& slot : g.advance_source)
        for (int8_t source : slot) EXPECT_EQ(source, -1);
    // Unit types are copied whole from the rules table.
    EXPECT_EQ(std::memcmp(g.unit_types, kDefaultUnitTypes, sizeof g.unit_types), 0);
    EXPECT_EQ(std::memcmp(g.city_names[0], "Rome        ", 13), 0);
    // Name entries are 13 bytes, padded with spaces, and index 67 is 16 × 4 + 3.
    EXPECT_EQ(std::memcmp(g.city_names[16 * 4 + 3], "Philadelphia", 13), 0);
    EXPECT_EQ(std::memcmp(g.city_names[255], "Sydney      ", 13), 0);
}

}  // namespace

}  // namespace game
