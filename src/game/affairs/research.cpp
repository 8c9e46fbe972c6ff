/*
 * Adds each city's science to its owner's research_progress and completes an advance through
 * discover when the points divided by research_divisor exceed research_cost, which grows with the
 * advance count.
 */
#include "game/affairs/research.h"

#include <algorithm>

#include "game/affairs/advances.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

// Without this rule flag a completion only resets the points; no advance is discovered.
constexpr int16_t kRuleResearchCompletes = 0x08;

int16_t saturated(int32_t value) {
    return int16_t(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

int16_t research_cost_factor(int16_t owner) {
    // Owner is masked to 0..7 before comparing with the human player.
    owner = int16_t(owner & 7);
    const bool human = owner == game_state.human_player;
    int16_t factor =
        human ? int16_t(6 + 2 * game_state.difficulty) : int16_t(14 - game_state.difficulty);
    factor = int16_t(factor + research_bonus());
    if (human) factor = std::max(factor, int16_t(11 - game_state.advance_count[owner]));
    return factor;
}

int16_t research_cost(int16_t owner) {
    owner = int16_t(owner & 7);
    // For example 10 advances at factor 12 cost 120.
    return int16_t(game_state.advance_count[owner] * research_cost_factor(owner));
}

void research_step(int16_t owner, int16_t science, bool city_needs_review) {
    if (owner <= 0 || owner >= kSlotCount) return;
    int16_t& points = game_state.research_progress[owner];
    const bool human = owner == game_state.human_player;
    const bool completes = (game_state.rule_flags & kRuleResearchCompletes) != 0;
    if (human) {
        const int16_t goal = game_state.human_research;
        // A human goal already known, or no goal while points remain, clears the goal and the
        // points, discovering an advance when the rule flag is set.
        if ((goal != -1 && has_advance(owner, goal)) || (goal == -1 && points != 0)) {
            game_state.human_research = -1;
            if (completes) discover(owner, 0);
            points = 0;
        }
    }
    // Government 0 gathers no science.
    if (game_state.government[owner] == 0) science = 0;
    points = saturated(int32_t(points) + science);
    // The easiest level helps a human player who follows: research on an
    // advance some civilization already knows counts twice. Without a goal
    // nothing is known to follow.
    if (human && game_state.difficulty == 0 && first_learner(game_state.human_research) != 0)
        points = saturated(int32_t(points) + science);
    // The wonder adds half the science again, rounded down: 9 gives 4 more.
    if (wonder_in_effect(owner, kWonderSetiProgram))
        points = saturated(int32_t(points) + science / 2);
    // The points stay, so a later city can complete the advance.
    if (human && city_needs_review) return;
    // Strictly greater: points equal to the cost do not complete.
    if (points / research_divisor() > research_cost(owner)) {
        points = 0;
        if (completes) discover(owner, 0);
    }
}

void complete_research_now(int16_t owner) {
    discover(owner, 0);
}

}  // namespace game
