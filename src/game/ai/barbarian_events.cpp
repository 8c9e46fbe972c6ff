/*
 * Brings barbarians into the world on each turn from barbarian_start_turn onward. A sea raid, on
 * every eighth turn until anyone knows Automobile, puts a ship carrying sentried soldiers and a
 * leader on a random square of a large ocean. An uprising picks a random city of the human player,
 * rolls a chance from the treasury and the city's size, looks for a land square near it, may
 * report it, and creates a band of units there. Both square searches are bounded and create
 * nothing if no square fits.
 */
#include "game/ai/barbarian_events.h"

#include <algorithm>

#include "game/affairs/advances.h"
#include "game/ai/world_event_links.h"
#include "game/cities/city_economy.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

constexpr int8_t kLegion = 3, kMusketeers = 4, kCavalry = 6, kKnights = 7, kCannon = 9,
                 kChariot = 10;
constexpr int8_t kSail = 17, kFrigate = 18;
// How many squares a sea raid looks at before it gives up this turn.
constexpr int16_t kRaidTries = 500;
constexpr int16_t kUprisingTries = 98;
// The ocean body must be larger than 15 squares for a raid to appear.
constexpr int16_t kRaidOceanSize = 15;
// An uprising square must be at least this far from its nearest city.
constexpr int16_t kUprisingDistance = 6;

bool anyone_knows(int16_t advance) {
    return first_learner(advance) != 0;
}

bool unoccupied(int16_t x, int16_t y) {
    return unit_owner_at(x, y) < 0;
}

// A barbarian unit on the square, sentried; -1 when the table is full.
int16_t barbarian_unit(int8_t type, int16_t x, int16_t y) {
    const int16_t unit = create_unit(0, type, x, y);
    if (unit >= 0) {
        UnitRecord& record = game_state.units[0][unit];
        record.flags = uint8_t(record.flags | kUnitSentried);
    }
    return unit;
}

void sea_raid() {
    // Raids come on turns 7, 15, 23 and so on.
    if (game_state.turn % 8 != 7 || anyone_knows(kAutomobile)) return;
    int16_t x = 0, y = 0;
    bool found = false;
    for (int16_t tries = 0; tries < kRaidTries && !found; ++tries) {
        x = random(kMapWidth);
        // Rows 3 to 46 only.
        y = int16_t(random(44) + 3);
        found =
            terrain_at(x, y) == kOcean && unoccupied(x, y) && body_size_at(x, y) > kRaidOceanSize;
    }
    if (!found) return;
    // Turn 200 gives 2 soldiers on a sail; from turn 300 there are 3 soldiers on a frigate.
    const int16_t n = std::clamp<int16_t>(int16_t(game_state.turn / 150 + 1), 1, 3);
    // The ship sails by its orders; the raiders aboard are sentried.
    if (create_unit(0, n > 2 ? kFrigate : kSail, x, y) < 0) return;
    const int8_t soldier = anyone_knows(kExplosives) ? kKnights : kLegion;
    for (int16_t j = 0; j < n; ++j) barbarian_unit(soldier, x, y);
    barbarian_unit(kDiplomat, x, y);
}

// near is set to the square's nearest city whether or not the square fits. The square must be
// land, unoccupied, free of foreign units next to it, at least kUprisingDistance from that city
// (read from last_distance right after the call), and on the city's landmass.
bool uprising_square(int16_t x, int16_t y, int16_t& near) {
    if (!is_on_map(x, y)) return false;
    near = nearest_city(x, y);
    if (near < 0 || last_distance < kUprisingDistance) return false;
    const CityRecord& city = game_state.cities[near];
    return !foreign_unit_next_to(0, x, y) && terrain_at(x, y) != kOcean && unoccupied(x, y) &&
           landmass_at(x, y) == landmass_at(city.x, city.y);
}

void uprising() {
    const int16_t index = random(kCityCount);
    const CityRecord& city = game_state.cities[index];
    const int16_t human = game_state.human_player & 7;
    if (city.status == -1 || city.owner != human) return;
    // The treasury times the size passes a word in a rich empire.
    const int32_t chance = int32_t(game_state.treasury[human]) * city.size /
                           (int32_t(game_state.citizen_count[human]) + 1);
    if (random(100) >= chance) return;
    int16_t x = 0, y = 0, near = -1;
    bool found = false;
    for (int16_t tries = 0; tries < kUprisingTries && !found; ++tries) {
        // Offsets from −6 to +6; x wraps around the map, y does not.
        x = wrap_x(int16_t(city.x + random(13) - 6));
        y = int16_t(city.y + random(13) - 6);
        found = uprising_square(x, y, near);
    }
    if (!found) return;
    // The target is the square's nearest city, which may belong to another player than the city
    // that was picked.
    const CityRecord& target = game_state.cities[near];
    const bool human_city = target.owner == human;
    const uint8_t seen = game_state.visibility_map[x * kMapHeight + y];
    // The report needs a human-owned target and the human's bit in the square's visibility byte;
    // the wording follows the world's era.
    if (human_city && ((seen >> human) & 1)) {
        if (world_screens().show_square) world_screens().show_square(x, y);
        message_text()[0] = 0;
        append_text("Travellers report:\n");
        if (anyone_knows(kIndustrialization))
            append_text("Guerrilla uprising\nnear ");
        else if (anyone_knows(kGunpowder))
            append_text("Native unrest\nnear ");
        else
            append_text("Barbarian uprising\nnear ");
        append_city_name(near);
        append_text("!\n");
        if (world_screens().message) world_screens().message(message_text(), 2, 100, 32);
    }
    // The loop makes n fighters and then the leader at j = n. Bit 1 of j makes pairs alternate: j
    // = 0 and 1 are light units, 2 and 3 heavy, and so on.
    const int16_t n = std::clamp<int16_t>(random(int16_t(city.size / 2)), 2, 99);
    const bool modern = anyone_knows(kIndustrialization);
    for (int16_t j = 0; j <= n; ++j) {
        int8_t type = kDiplomat;
        if (j < n) {
            const bool heavy = (j & 2) != 0;
            type = modern ? (heavy ? kCannon : kMusketeers) : (heavy ? kChariot : kCavalry);
        }
        const int16_t unit = create_unit(0, type, x, y);
        // Creation stops at the first failure, so a full unit table can leave the band without its
        // leader.
        if (unit < 0) break;
        // The new units are seen by exactly those players who can see the square.
        game_state.units[0][unit].seen_by_mask = seen;
    }
    if (human_city && world_screens().redraw_square) world_screens().redraw_square(x, y);
}

}  // namespace

// Difficulty 0 starts at turn 150 and difficulty 4 at turn 30.
int16_t barbarian_start_turn() {
    return int16_t((5 - game_state.difficulty) * 30);
}

void barbarian_events() {
    if (game_state.turn < barbarian_start_turn()) return;
    sea_raid();
    uprising();
}

}  // namespace game
