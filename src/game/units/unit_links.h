// The calls unit movement and combat make into pieces of the game that
// stand beside them: huts, diplomats and caravans, nuclear attacks, the
// computer players' plans, first contact, civil war, production and the
// city screen, the end of a civilization. Each entry starts as a default that does the least that
// is honest (named in unit_links.cpp with the piece that replaces it); the pieces install theirs,
// tests their recorders.
#pragma once

#include <cstdint>

namespace game {

struct UnitLinks {
    // A hut entered at (x, y).
    void (*open_hut)(int16_t player, int16_t unit, int16_t x, int16_t y);
    // A diplomat or caravan stepping into a city (a diplomat's own city
    // lets it walk in); true when the mission took the step over.
    bool (*city_mission)(int16_t player, int16_t unit, int16_t city);
    // A diplomat stepping onto a foreign unit outside a city.
    void (*offer_bribe)(int16_t player, int16_t unit, int16_t x, int16_t y);
    // A nuclear unit detonating over (x, y); the unit is gone afterwards.
    void (*nuclear_attack)(int16_t player, int16_t unit, int16_t x, int16_t y);
    // The computer's plans: a task of `kind` and `priority` at (x, y); the
    // goals near a city dropped; the continent re-planned after a loss; the
    // plans redone after an advance was taken.
    void (*post_task)(int16_t player, int16_t kind, int16_t priority, int16_t x, int16_t y);
    void (*drop_goals)(int16_t player, int16_t x, int16_t y, int16_t radius);
    void (*replan_continent)(int16_t player, int16_t x, int16_t y);
    void (*replan)(int16_t player);
    // Units of c came next to units of d at (x, y).
    void (*encounter)(int16_t c, int16_t d, int16_t x, int16_t y);
    // Whether the civilization splits after losing its capital.
    bool (*civil_war)(int16_t player);
    // A computer civilization chooses what a (captured) city builds.
    void (*choose_production)(int16_t city);
    // The human player's city screen for a city just taken.
    void (*open_city_screen)(int16_t city);
    // Whether the victim, having lost a city to the destroyer, is out of
    // the game (the game's sequence installs its rule at start-up).
    void (*civilization_destroyed)(int16_t victim, int16_t destroyer);
    // The fortified defenders a city keeps folded into its record come back
    // as units on its square (the city turn's rule, installed at start-up).
    void (*unfold_defenders)(int16_t city);
};
UnitLinks& unit_links();
// The defaults, for a test or piece that wants them back.
UnitLinks default_unit_links();

}  // namespace game
