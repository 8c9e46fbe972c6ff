// The small rules every city routine shares.
#include <algorithm>

#include "game/affairs/advances.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"

namespace game {

// These are shared state of the city routines. city_figures holds the figures most_admired_city
// and the city screen read after process_city.
CityFigures city_figures;
int16_t route_income[3];
int16_t current_city = 0;
int16_t current_owner = 0;
bool review_city = false;
bool riot_shown_this_turn = false;
bool map_redraw_needed = false;
int16_t ai_unit_need[kSlotCount];
int16_t ai_trade_need[kSlotCount];

namespace {
// Default-initialized, so each entry starts with the default given in CitySeams.
CitySeams g_seams;
}  // namespace

CitySeams& city_seams() {
    return g_seams;
}

// Built from game_city_screens on first use. Callers get a reference and can replace entries,
// which is how other screens can be installed.
CityScreens& city_screens() {
    static CityScreens screens = game_city_screens();
    return screens;
}

// Each wrapper calls its entry only when it is set; an empty entry shows nothing.
void show_city_message(const char* text, int16_t advisor, int16_t x, int16_t y) {
    if (city_screens().message) city_screens().message(text, advisor, x, y);
}

void show_city_newspaper(int16_t city, int16_t sound) {
    if (city_screens().newspaper) city_screens().newspaper(city, sound);
}

void play_city_effect(int16_t effect) {
    if (city_screens().play_effect) city_screens().play_effect(effect);
}

void redraw_city_square(int16_t x, int16_t y) {
    if (city_screens().redraw_square) city_screens().redraw_square(x, y);
}

// Linear search of the city squares by offset; it answers -1 for an offset outside the city area.
int16_t city_square_index(int16_t dx, int16_t dy) {
    for (int16_t i = 0; i < kCitySquareCount; ++i)
        if (city_squares[i].dx == dx && city_squares[i].dy == dy) return i;
    return -1;
}

// x wraps around the map but y does not, so the answer is false only for squares beyond the top or
// bottom.
bool city_square_at(const CityRecord& city, int16_t index, int16_t& x, int16_t& y) {
    x = wrap_x(int16_t(city.x + city_squares[index].dx));
    y = int16_t(city.y + city_squares[index].dy);
    return is_on_map(x, y);
}

bool is_city_index(int16_t city) {
    return city >= 0 && city < kCityCount;
}

bool is_human(int16_t owner) {
    return owner == game_state.human_player;
}

// Answers true when the owner's bit is set in human_player_mask; owners outside the slot range
// answer false.
bool played_by_person(int16_t owner) {
    return owner >= 0 && owner < kSlotCount && ((game_state.human_player_mask >> owner) & 1);
}

// Improvement m is stored as bit m - 1 of buildings, so 1..32 fit the 32-bit word.
bool has_building(const CityRecord& city, int16_t improvement) {
    if (improvement < 1 || improvement > 32) return false;
    return (city.buildings >> (improvement - 1)) & 1u;
}

void add_building(CityRecord& city, int16_t improvement) {
    if (improvement >= 1 && improvement <= kLastBuilding)
        city.buildings |= uint32_t(1) << (improvement - 1);
}

void remove_building(CityRecord& city, int16_t improvement) {
    if (improvement >= 1 && improvement <= 32) city.buildings &= ~(uint32_t(1) << (improvement - 1));
}

// Human players use 10. A computer player uses 16 - 2 x difficulty, and 2 less when the year is
// not negative, the human ranks 7th in power and the difficulty is at least 2. Example: difficulty
// 3 gives 10, or 8 with that reduction.
int16_t cost_factor(int16_t owner) {
    if (is_human(owner)) return 10;
    int16_t factor = int16_t(16 - 2 * game_state.difficulty);
    int16_t human = std::clamp<int16_t>(game_state.human_player, 0, kSlotCount - 1);
    if (game_state.year >= 0 && game_state.power_rank[human] == 7 && game_state.difficulty >= 2)
        factor = int16_t(factor - 2);
    return factor;
}

// One food per settler up to Despotism, two under later governments.
int16_t settler_food(int16_t owner) {
    int16_t government = game_state.government[owner & 7];
    return government <= kGovernmentDespotism ? 1 : 2;
}

// Example: a size 3 city of the human player needs (3 + 1) x 10 = 40 food.
int16_t food_box(const CityRecord& city) {
    return int16_t((city.size + 1) * cost_factor(city.owner));
}

namespace {
// Clamps to the int16_t range instead of wrapping around.
int16_t saturated(int32_t value) {
    return int16_t(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}
}  // namespace

// Example: a treasury of 32000 plus 1000 saturates at 32767.
void add_to_treasury(int16_t owner, int32_t amount) {
    int16_t& treasury = game_state.treasury[owner & 7];
    treasury = saturated(int32_t(treasury) + amount);
}

void add_to_research(int16_t owner, int32_t amount) {
    int16_t& progress = game_state.research_progress[owner & 7];
    progress = saturated(int32_t(progress) + amount);
}

}  // namespace game
