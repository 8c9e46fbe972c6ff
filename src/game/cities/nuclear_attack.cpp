/*
 * Resolves a nuclear strike on a square. nuclear_attack warns the human player when a computer
 * civilization fires, plays the blast through the screen link, and calls nuclear_detonation.
 * Detonation makes two passes over the centre and its eight neighbours. The first pass destroys
 * each unit stack outside SDI-protected cities and records kills and betrayal. The second, run
 * only after all strikes, halves cities and pollutes land.
 */
#include "game/cities/nuclear_attack.h"

#include <string>

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_squares.h"
#include "game/units/upheaval_links.h"

namespace game {

namespace {

constexpr int16_t kBlastSquares = 9;  // the centre and its eight neighbours

// Every unit on the square dies (counted as lost when the human player is
// a party); returns how many, and their owner.
int16_t kill_stack(int16_t attacker, int16_t x, int16_t y, int16_t& owner) {
    const int16_t first = unit_at(x, y);
    // Read straight after unit_at, which leaves the owner of the found stack in last_found_owner.
    owner = last_found_owner;
    if (first < 0 || owner < 0 || owner >= kSlotCount) return 0;
    int16_t ring[kUnitsPerSlot];
    // The ring is collected before any deletion, as deleting changes the stack links.
    const int16_t count = take_ring(owner, first, ring);
    const bool was_counting = counting_units_lost;
    // Losses are counted only when the human player is a party, and the previous setting is
    // restored afterwards.
    counting_units_lost = is_human(attacker) || is_human(owner);
    for (int16_t i = 0; i < count; ++i) delete_unit(owner, ring[i]);
    counting_units_lost = was_counting;
    return count;
}

void strike_square(int16_t attacker, int16_t x, int16_t y) {
    const int16_t city = has_city(x, y) ? city_index_at(x, y) : int16_t(-1);
    // An SDI city's square loses no units, but the fallout pass still shrinks the city.
    if (city >= 0 && has_building(game_state.cities[city], kBuildingSdiDefense)) {
        if (human_has_seen(x, y)) {
            const std::string text = "SDI protects " + city_label(city) + ".\n";
            screen_message(text.c_str(), 80, 64, kAdvisorNone);
        }
        return;
    }
    int16_t owner = -1;
    const int16_t dead = kill_stack(attacker, x, y, owner);
    if (dead == 0) return;
    // The tally is indexed by attacker first, then victim.
    int16_t& kills = game_state.unit_kills[attacker][owner];
    kills = int16_t(kills + dead);
    if (owner != attacker) {
        int16_t& word = game_state.diplomacy[owner][attacker];
        // A victim other than the attacker marks betrayal and nuclear warning in its word about
        // the attacker.
        word = int16_t(word | kRelationBetrayed | kRelationNuclearWarning);
    }
}

void fallout(int16_t x, int16_t y) {
    const int16_t city = has_city(x, y) ? city_index_at(x, y) : int16_t(-1);
    if (city >= 0) {
        CityRecord& record = game_state.cities[city];
        // Half, rounded down, is removed: size 7 becomes 4, and size 1 stays 1.
        record.size = uint8_t(record.size - record.size / 2);
    } else if (!is_ocean(x, y) && random(3) != 0) {
        // Land without a city is polluted unless random(3) returns 0; ocean squares never are.
        add_pollution(x, y);
    }
    screen_redraw_square(x, y);
}

}  // namespace

void nuclear_detonation(int16_t attacker, int16_t x, int16_t y) {
    if (attacker < 0 || attacker >= kSlotCount || !is_on_map(x, y)) return;
    // From the last neighbour down to the centre; rows off the map are
    // skipped.
    for (int16_t d = kBlastSquares - 1; d >= 0; --d) {
        int16_t sx, sy;
        if (offset_square(x, y, d, sx, sy)) strike_square(attacker, sx, sy);
    }
    for (int16_t d = kBlastSquares - 1; d >= 0; --d) {
        int16_t sx, sy;
        if (offset_square(x, y, d, sx, sy)) fallout(sx, sy);
    }
}

void nuclear_attack(int16_t attacker, int16_t x, int16_t y) {
    if (attacker < 0 || attacker >= kSlotCount || !is_on_map(x, y)) return;
    if (!is_human(attacker)) {
        const std::string text = civ_plural(attacker) + " use\nnuclear weapons!\n";
        screen_message(text.c_str(), 80, 64, kAdvisorDefenseMinister);
    }
    if (upheaval_screens().nuclear_blast) upheaval_screens().nuclear_blast(x, y);
    nuclear_detonation(attacker, x, y);
}

}  // namespace game
