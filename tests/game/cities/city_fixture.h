// A cleared game on an all-Grassland map with every square seen, the city
// screens replaced by recorders and the seams left empty.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/state/game_state.h"

namespace game {

struct CityScreenCall {
    std::string kind;  // "message", "newspaper", "choice", "menu", ...
    std::string text;
    int16_t a = 0, b = 0, c = 0;
};

class CityTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A city of `owner` at (x, y) in record `index`.
    CityRecord& make_city(int16_t index, int16_t owner, int16_t x, int16_t y, int16_t size);
    // Terrain (type 0..11) and improvement bits of one city square.
    void set_square(const CityRecord& city, int16_t k, int16_t terrain, int16_t improvements = 0);
    static void add_square_bits(int16_t x, int16_t y, int16_t bits);
    // Every square of the map becomes the terrain.
    void fill_map(int16_t terrain);
    int16_t add_unit(int16_t owner, int16_t type, int16_t x, int16_t y, int16_t home);
    void grant(int16_t owner, int16_t advance);
    // A square in the middle of the map where Grassland keeps its shield
    // and no special resource lies.
    static void plain_square(int16_t& x, int16_t& y);
    int count(const std::string& kind) const;
    const CityScreenCall* last(const std::string& kind) const;

    static std::vector<CityScreenCall> calls;
    static int16_t menu_answer;
    static int16_t choice_answer;
};

}  // namespace game
