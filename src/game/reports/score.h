// The score of a civilization: its citizens judged with 40 % luxuries, 20
// per wonder, a spaceship that has arrived, peace in AD years and future
// advances, less pollution, or the fixed bonus of an early conquest.
#pragma once

#include <cstdint>

namespace game {

// Results of the last computation of the score.
extern int16_t final_score;
extern int16_t citizens_score;
extern int16_t achievements_score;

inline constexpr int16_t kWonderPoints = 20;

// Every term as it was added; `spaceship` is the ship's points (counted in
// the total only once the ship has arrived), `pollution` is negative or 0.
struct ScoreTerms {
    int16_t citizens = 0;
    int16_t wonders = 0;
    int16_t spaceship = 0;
    bool spaceship_shown = false;    // the ship has colonists and a chance
    bool spaceship_arrived = false;  // launched, and its arrival year has come
    int32_t pollution = 0;
    int16_t peace = 0;
    int16_t future_tech = 0;
    int16_t bonus = -1;       // the conquest bonus, -1 without a conquest
    bool bonus_used = false;  // the bonus replaced the total
    int16_t total = 0;
};

// The citizen icons of one city in the order the score report lays them
// out: happy, content, unhappy (alternating the two pictures of each), then
// the specialists. `icon` is the city screen's citizen icon 0..8.
using CitizenIconSink = void (*)(int16_t icon);

// The citizens term: every city of the slot judged in survey mode with its
// tax rate set to leave 40 % of trade to luxuries (the survey may reassign
// worked squares, as the game's own does; each city's changes stand). The
// tax rate is restored.
int16_t score_citizens(int16_t slot, CitizenIconSink icons);
// Whether wonder w (1..21) stands in a city of the slot.
bool wonder_held_by(int16_t w, int16_t slot);
// The terms and the total for the slot; sets `final_score`,
// `citizens_score` and `achievements_score`.
ScoreTerms score_terms(int16_t slot, CitizenIconSink icons = nullptr);

}  // namespace game
