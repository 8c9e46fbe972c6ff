/*
 * Computes a civilization's score. score_citizens surveys each of the slot's cities with its tax
 * rate set to six less its science rate, passes each city's citizen icons to an optional sink, and
 * restores the rate at the end. score_terms adds the wonders, an arrived spaceship, pollution,
 * peace and future advances. A conquest bonus then replaces the total when it is not smaller. The
 * results are also stored in the shared score globals and in the first score tally entry.
 */
#include "game/reports/score.h"

#include <algorithm>

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"

namespace game {

int16_t final_score = 0;
int16_t citizens_score = 0;
int16_t achievements_score = 0;

namespace {

constexpr int16_t kFullLuxuryShare = 6;
constexpr int16_t kPeaceCap = 100;
constexpr int16_t kFutureTechPoints = 5;
constexpr int32_t kPollutionPoints = 10;

// Clamps a 32-bit sum into the int16 range, so an overflowing total stops at the limit instead of
// wrapping.
int16_t saturate(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

void place_city_icons(const CityRecord& city, CitizenIconSink icons) {
    const CityFigures& f = city_figures;
    // Content citizens are whatever remains of the size after the happy, unhappy and specialist
    // counts. For example, size 8 with 3 happy, 2 unhappy and 1 specialist gives 2 content icons.
    const int16_t content = static_cast<int16_t>(city.size - f.happy - f.unhappy - f.specialists);
    for (int16_t j = 0; j < f.happy; ++j) icons(static_cast<int16_t>(j & 1));
    for (int16_t j = 0; j < content; ++j) icons(static_cast<int16_t>(2 + (j & 1)));
    for (int16_t j = 0; j < f.unhappy; ++j) icons(static_cast<int16_t>(4 + (j & 1)));
    // Specialist kinds are clamped to 1..3, so specialist icons are always 6..8.
    for (int16_t l = 0; l < f.specialists; ++l)
        icons(static_cast<int16_t>(5 + std::clamp<int16_t>(specialist_kind(l), 1, 3)));
}

}  // namespace

int16_t score_citizens(int16_t slot, CitizenIconSink icons) {
    const int16_t saved_tax = game_state.tax_rate[slot];
    // The rate is changed before any survey because process_city works from it. It is restored
    // only after the last city, so every city is judged at the same rate.
    game_state.tax_rate[slot] = static_cast<int16_t>(kFullLuxuryShare - game_state.science_rate[slot]);
    int32_t sum = 0;
    for (int16_t c = 0; c < kCityCount; ++c) {
        const CityRecord& city = game_state.cities[c];
        if (city.status == -1 || city.owner != slot) continue;
        current_city = c;
        process_city(c, kCitySurvey);
        if (icons) place_city_icons(city, icons);
        // Each city adds its size plus happy minus unhappy citizens. For example, size 6 with 2
        // happy and 1 unhappy adds 7.
        sum += city.size + city_figures.happy - city_figures.unhappy;
    }
    game_state.tax_rate[slot] = saved_tax;
    return saturate(sum);
}

bool wonder_held_by(int16_t w, int16_t slot) {
    const int16_t city = game_state.wonder_city[w];
    // An index outside the city table, including a negative one, counts as not held.
    if (city < 0 || city >= kCityCount) return false;
    const CityRecord& record = game_state.cities[city];
    return record.status != -1 && record.owner == slot;
}

ScoreTerms score_terms(int16_t slot, CitizenIconSink icons) {
    const GameState& g = game_state;
    ScoreTerms terms;
    terms.citizens = score_citizens(slot, icons);
    for (int16_t w = 1; w <= kWonderCount; ++w)
        if (wonder_held_by(w, slot)) terms.wonders = static_cast<int16_t>(terms.wonders + kWonderPoints);
    int32_t total = int32_t{terms.citizens} + terms.wonders;

    const int16_t colonists = g.spaceship_colonists[slot];
    if (colonists != 0 && g.spaceship_success != 0) {
        terms.spaceship_shown = true;
        // The points are colonists times the success value, halved, and never negative. For
        // example, 100 colonists at 60 give 3000; larger products saturate at 32767.
        terms.spaceship = saturate(std::max<int32_t>(int32_t{colonists} * g.spaceship_success / 2, 0));
        // A ship counts once its arrival year has come: the calendar may
        // step over the year itself.
        const int16_t arrival = g.spaceship_arrival_year[slot];
        // Besides the year test, the slot's own bit of game_flags must be set and the arrival year
        // must not be -1.
        terms.spaceship_arrived = ((g.game_flags >> slot) & 1) && arrival != -1 && arrival <= g.year;
        if (terms.spaceship_arrived) total += terms.spaceship;
    }
    // Each polluted square costs 10 points; 7 squares give -70. The value is kept in 32 bits.
    if (g.polluted_squares != 0) terms.pollution = -kPollutionPoints * g.polluted_squares;
    total += terms.pollution;
    if (g.year > 0 && g.peace_turns != 0)
        terms.peace = saturate(std::clamp<int32_t>(3 * int32_t{g.peace_turns}, 0, kPeaceCap));
    total += terms.peace;
    if (g.future_tech_count != 0)
        terms.future_tech = saturate(int32_t{kFutureTechPoints} * g.future_tech_count);
    total += terms.future_tech;

    if (conquest_won)
        terms.bonus = saturate(100 * int32_t{g.competition} - 2 * int32_t{g.turn} + 1500);
    total = std::max<int32_t>(total, 0);
    // The total is floored at 0 first. The bonus replaces it only when the bonus is at least as
    // large. Without a conquest the bonus stays -1, so the ordinary total is used.
    if (terms.bonus < total) {
        terms.total = saturate(total);
    } else {
        terms.bonus_used = true;
        terms.total = terms.bonus;
    }
    game_state.score_tally[0] = terms.total;
    citizens_score = terms.citizens;
    achievements_score = terms.wonders;
    final_score = terms.total;
    return terms;
}

}  // namespace game
