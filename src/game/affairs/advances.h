// Knowing and acquiring advances, and the wonders they make obsolete: the known bits, the research
// preference of a civilization, research completions (the draw of a computer civilization, the
// announcement and goal menu of the human player) and the acquisition with its announcements and
// side effects.
#pragma once

#include <cstdint>

namespace game {

// `advance_source` of an advance from the Great Library.
inline constexpr int16_t kSourceGreatLibrary = -2;

// True for -1; false for 71 and above and for civilization 0; otherwise the
// owner's bit.
bool has_advance(int16_t owner, int16_t advance);
// The preference value of an advance to the owner: base + weight x the
// nation's civilized/militaristic attitude.
int16_t advance_value(int16_t owner, int16_t advance);
// The civilization recorded as the first to know the advance (low 3 bits of
// `advance_first_learner`), 0 none; 0 for an index outside the table.
int16_t first_learner(int16_t advance);
// A research completion: a computer civilization (or any civilization on
// turn 0) draws an advance and acquires it; the human player's goal is
// announced and acquired and a new goal chosen. Returns the advance drawn
// (the goal acquired for the human player) or -1.
int16_t discover(int16_t owner, int16_t source);
// Gives an advance with its announcements and side effects. `source` is the
// giving civilization, 0 or the owner for own research, -2 the Great Library.
void acquire_advance(int16_t owner, int16_t advance, int16_t source);

// The human player's goal menu: the advances offered, in advance order (the
// player lacks them and knows their prerequisites; from the third candidate
// on, every third by advance number is left out except at the easiest
// level). Returns how many were written (at most `capacity`).
int16_t research_goal_candidates(int16_t* out, int16_t capacity);

// Wonders of the world: which city holds one and whether it still works
// for its owner (no civilization has learned the advance that ends it).
// Wonder numbers (improvement number - 24).
enum Wonder : int16_t {
    kWonderPyramids = 1,
    kWonderHangingGardens = 2,
    kWonderColossus = 3,
    kWonderGreatLibrary = 5,
    kWonderOracle = 6,
    kWonderChapel = 9,
    kWonderObservatory = 10,
    kWonderTheatre = 11,
    kWonderCollege = 12,
    kWonderCathedral = 13,
    kWonderVoyage = 14,
    kWonderHooverDam = 15,
    kWonderWomensSuffrage = 16,
    kWonderManhattanProject = 17,
    kWonderApolloProgram = 19,
    kWonderSetiProgram = 20,
    kWonderCureForCancer = 21,
};

// The city of wonder w (1..21): -1 when not built, since destroyed or the
// saved value is no city index.
int16_t wonder_city_of(int16_t wonder);
bool wonder_obsolete(int16_t wonder);
bool wonder_in_effect(int16_t owner, int16_t wonder);
int16_t effective_wonder_city(int16_t wonder);

}  // namespace game
