/*
 * Connects the computer players' planning to the unit and city link tables. Each entry is a lambda
 * that forwards to the strategy functions. The re-planning links do nothing for players a person
 * controls.
 */
#include "game/ai/computer_players.h"

#include "game/ai/strategy.h"
#include "game/cities/city_links.h"
#include "game/units/unit_links.h"

namespace game {

void link_computer_players() {
    UnitLinks& links = unit_links();
    // The link gives kind and priority before the square, while post_task takes the square first,
    // so the lambda reorders them.
    links.post_task = [](int16_t player, int16_t kind, int16_t priority, int16_t x, int16_t y) {
        post_task(player, x, y, kind, priority);
    };
    // Movement and capture drop the city sites round a square.
    links.drop_goals = [](int16_t player, int16_t x, int16_t y, int16_t radius) {
        drop_goals(player, kRoleSettlers, x, y, radius);
    };
    links.replan_continent = [](int16_t player, int16_t x, int16_t y) {
        if (computer_controlled(player)) replan_continent(player, continent_of(x, y));
    };
    links.replan = [](int16_t player) {
        if (computer_controlled(player)) replan_continent(player, -1);
    };
    city_seams().at_war = [] { return at_war; };
    city_seams().shared_continent_mask = [] { return shared_continent_mask; };
}

}  // namespace game
