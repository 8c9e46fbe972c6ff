#include "game/units/unit_links.h"

#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/units/bribes.h"
#include "game/units/huts.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

void hut_reward(int16_t player, int16_t unit, int16_t, int16_t) {
    open_hut(player, unit);
}

// The missions and the caravans' choices are the cities' rules, installed
// at start-up; without them the unit simply walks in; it takes no city
// (only military units do).
bool enter_without_mission(int16_t, int16_t, int16_t) {
    return false;
}

// The lone unit on the square is offered a bribe.
void bribe_at(int16_t player, int16_t, int16_t x, int16_t y) {
    const int16_t target = unit_at(x, y);
    if (target >= 0) bribe_unit(last_found_owner, target, player);
}

// The blast and its fallout are the cities' rules, installed at start-up;
// without them the missile is spent and nothing else happens.
void spend_missile(int16_t player, int16_t unit, int16_t, int16_t) {
    delete_unit(player, unit);
}

// The computer's plans come with its strategy; until then nothing is
// planned.
void no_task(int16_t, int16_t, int16_t, int16_t, int16_t) {}
void no_goals(int16_t, int16_t, int16_t, int16_t) {}
void no_continent_plan(int16_t, int16_t, int16_t) {}
void no_plan(int16_t) {}

// First contact: the game installs the relations' meeting (the audience and
// the computer pairs' treaties) at start-up; without it the two are in touch
// and met recently.
void touch(int16_t c, int16_t d, int16_t, int16_t) {
    if (c <= 0 || d <= 0 || c >= kSlotCount || d >= kSlotCount) return;
    constexpr int16_t kInTouch = kRelationContact | kRelationMetRecently;
    game_state.diplomacy[c][d] = int16_t(game_state.diplomacy[c][d] | kInTouch);
    game_state.diplomacy[d][c] = int16_t(game_state.diplomacy[d][c] | kInTouch);
}

// Civil war: the game installs the split at start-up; without it no
// civilization splits.
bool no_civil_war(int16_t) {
    return false;
}

// Production choice and the city screen come with the cities; until then
// a taken city keeps what it was building and no screen opens.
void keep_production(int16_t) {}
void no_city_screen(int16_t) {}

// The end of a civilization is the game sequence's rule, installed at
// start-up; without it the turn loop's recount finds a civilization
// without cities.
void no_verdict(int16_t, int16_t) {}

// The folded garrison is the city turn's, installed at start-up; without it
// the garrison stays in the record.
void keep_garrison_folded(int16_t) {}

}  // namespace

UnitLinks default_unit_links() {
    return UnitLinks{hut_reward,
                     enter_without_mission,
                     bribe_at,
                     spend_missile,
                     no_task,
                     no_goals,
                     no_continent_plan,
                     no_plan,
                     touch,
                     no_civil_war,
                     keep_production,
                     no_city_screen,
                     no_verdict,
                     keep_garrison_folded};
}

UnitLinks& unit_links() {
    static UnitLinks links = default_unit_links();
    return links;
}

}  // namespace game
