/*
 * Hands out the reward for a hut that a civilization's unit has entered. open_hut checks the
 * player and unit, reads how far the hut is from the nearest city, then rolls one of four
 * outcomes. The helpers carry out each outcome: gold, mercenaries, an advanced tribe, scrolls or a
 * horde. Messages reach only human players, and any outcome that cannot be carried out falls back
 * to gold.
 */
#include "game/units/huts.h"

#include "game/affairs/advances.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_squares.h"
#include "game/units/upheaval_links.h"

namespace game {

namespace {

// Unit types passed to create_unit for mercenaries and barbarians.
constexpr int8_t kLegion = 3;
constexpr int8_t kCavalry = 6;
// After this year, the scroll outcome gives gold instead.
constexpr int16_t kScrollsLastYear = 1000;
// Steps through advances modulo kAdvanceCount, so the search can wrap around the advance list and
// revisit advances.
constexpr int16_t kScrollTries = 999;
// A distance below this counts as near a city: mercenaries instead of an advanced tribe or a
// horde.
constexpr int16_t kNearCity = 4;
// The low three bits of the land value must exceed this for an advanced tribe.
constexpr int16_t kRichLand = 4;
constexpr int16_t kTreasuryCeiling = 32767;

void tell(int16_t player, const char* text) {
    if (is_human(player)) screen_message(text, 80, 64, kAdvisorNone);
}

void give_gold(int16_t player) {
    tell(player, "You have discovered\nvaluable metal deposits\nworth 50$\n");
    // The sum is taken in 32 bits, so 32760 + 50 = 32810 is clamped to 32767 instead of wrapping
    // negative.
    const int32_t sum = int32_t(game_state.treasury[player]) + kHutGold;
    game_state.treasury[player] = int16_t(sum > kTreasuryCeiling ? kTreasuryCeiling : sum);
}

void give_mercenaries(int16_t player, int16_t x, int16_t y) {
    tell(player, "You have discovered\na friendly tribe of\nskilled mercenaries.\n");
    create_unit(player, random(2) == 0 ? kCavalry : kLegion, x, y);
}

// An advanced tribe becomes a city of the player; with no room in the city
// table (or nobody to found it) the tribe pays in gold instead.
void meet_advanced_tribe(int16_t player, int16_t x, int16_t y) {
    // Without room in the city table or without an installed founding call, the tribe pays gold.
    if (!city_table_has_room() || !upheaval_seams().found_city) {
        give_gold(player);
        return;
    }
    tell(player, "You have discovered\nan advanced tribe.\n");
    upheaval_seams().found_city(player, x, y);
}

bool knows_prerequisites(int16_t player, int16_t advance) {
    const AdvanceRule& rule = kAdvances[advance];
    return has_advance(player, rule.prerequisites[0]) && has_advance(player, rule.prerequisites[1]);
}

// Scrolls of ancient wisdom: from a random advance upward, the first one the
// player lacks and could research now. False when none was found.
bool read_scrolls(int16_t player) {
    const int16_t start = random(kAdvanceCount);
    for (int16_t i = 0; i < kScrollTries; ++i) {
        // With start 5, the tries check advances 5, 6, … and then wrap to 0.
        const int16_t advance = int16_t((start + i) % kAdvanceCount);
        // Skips advances the player already has or cannot yet research.
        if (has_advance(player, advance) || !knows_prerequisites(player, advance)) continue;
        tell(player, "You have discovered\nscrolls of ancient wisdom.\n");
        acquire_advance(player, advance, player);
        return true;
    }
    return false;
}

// Barbarians on the free land squares round the hut: direction 1, then every
// step-th direction, the step the wider the fewer cities the player has.
void unleash_horde(int16_t player, int16_t x, int16_t y) {
    tell(player, "You have unleashed\na horde of barbarians!\n");
    // Four minus the city count, kept in 1..4. One city gives step 3 (directions 1, 4, 7), two
    // give 2 (1, 3, 5, 7), and three or more give 1 (all eight).
    int32_t step = 4 - int32_t(game_state.city_count[player]);
    step = step < 1 ? 1 : step > 4 ? 4 : step;
    for (int16_t d = 1; d <= 8; d = int16_t(d + step)) {
        int16_t nx, ny;
        // Skips directions that offset_square rejects.
        if (!offset_square(x, y, d, nx, ny)) continue;
        // Barbarians appear only on empty land squares without a city.
        if (has_city(nx, ny) || is_ocean(nx, ny) || unit_at(nx, ny) >= 0) continue;
        const int16_t terrain = terrain_at(nx, ny);
        // Terrain with a move cost under 3 gets cavalry; rough or unknown terrain gets a legion.
        const bool open = terrain >= 0 && kTerrain[terrain].move_cost < 3;
        // Barbarian units belong to player 0.
        const int16_t made = create_unit(0, open ? kCavalry : kLegion, nx, ny);
        // A failed creation only loses that one barbarian.
        if (made < 0) continue;
        UnitRecord& barbarian = unit_record(0, made);
        // Sets the player's bit so the new barbarian is visible to the player who opened the hut.
        barbarian.seen_by_mask = uint8_t(barbarian.seen_by_mask | (1u << player));
    }
}

}  // namespace

void open_hut(int16_t player, int16_t unit) {
    // Player 0 (barbarians), out-of-range slots and bad unit indices get nothing.
    if (player <= 0 || player >= kSlotCount || !is_unit_index(unit)) return;
    const UnitRecord& record = unit_record(player, unit);
    if (unit_rule_type(record) < 0 || unit_rule(record).domain == kDomainAir) return;
    const int16_t x = record.x, y = record.y;
    // nearest_city must run first, because it sets last_distance.
    nearest_city(x, y);
    const int16_t d = last_distance;
    // Outcomes 0, 1 and 3 each depend on distance, date or land; outcome 2 is always gold.
    switch (random(4)) {
    case 0:
        if (d < kNearCity)
            give_mercenaries(player, x, y);
        else if ((land_value_at(x, y) & 7) > kRichLand)
            meet_advanced_tribe(player, x, y);
        else
            give_gold(player);
        break;
    case 1:
        // Short-circuit order means scrolls are sought only after turn 0 and up to
        // kScrollsLastYear. If no advance is found, the reward is gold.
        if (game_state.turn == 0 || game_state.year > kScrollsLastYear || !read_scrolls(player))
            give_gold(player);
        break;
    case 2:
        give_gold(player);
        break;
    default:
        // A horde needs a hut far from cities and a player with at least one city; otherwise the
        // player gets mercenaries.
        if (d >= kNearCity && game_state.city_count[player] > 0)
            unleash_horde(player, x, y);
        else
            give_mercenaries(player, x, y);
        break;
    }
    // Only a human's screen is redrawn, to show the hut gone and any new units.
    if (is_human(player)) screen_redraw_square(x, y);
}

}  // namespace game
