// An audience through the whole program on a loaded game: the human player
// ends the turn, a computer civilization beaten in its war sends an
// emissary, the player receives him, the leader's portrait fills the
// screen, and the appeal for gold is accepted: both treasuries rise, the
// two make peace and the player is at war with the appellant's enemy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_driver.h"
#include "e2e_fixture.h"
#include "game/diplomacy/audience.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_box.h"
#include "support/game_records.h"

namespace game {

namespace {

constexpr int16_t kHuman = 1, kRival = 2, kEnemy = 3;

// A grassland world at turn 8, the rival's turn for appeals: the rival (2)
// fought the enemy (3), which is twice as strong and at peace with the
// human player (1).
void write_fixture_game(const std::string& dir) {
    start_fixture_game(11, 3, 8, -3600, 1);
    GameState& g = game_state;
    for (int16_t s = 1; s <= 3; ++s) {
        // No taxes and no research: the treasuries change only by the
        // appeal, and no discovery interrupts the turn.
        g.tax_rate[s] = 0;
        g.science_rate[s] = 0;
        g.last_contact_turn[s] = -1;
    }
    g.treasury[kHuman] = 120;
    g.treasury[kRival] = 480;
    g.military_power[kRival] = 10;
    g.military_power[kEnemy] = 25;
    auto both = [&](int16_t c, int16_t d, int16_t bits) {
        g.diplomacy[c][d] = bits;
        g.diplomacy[d][c] = bits;
    };
    both(kRival, kEnemy, kRelationContact | kRelationFought);
    both(kHuman, kEnemy, kRelationContact | kRelationPeace);
    both(kHuman, kRival, kRelationContact);
    g.capital_x[kHuman] = 20;
    add_city_record(kHuman, 20, 20, 3);
    add_city_record(kRival, 40, 20, 3);
    add_city_record(kEnemy, 60, 30, 3);
    for (int16_t c = 0; c < 3; ++c) g.city_count[c + 1] = 1;
    write_fixture_save(dir);
}

bool region_varies(const std::vector<uint8_t>& screen, int x0, int y0, int w, int h) {
    if (screen.size() < 320u * 200u) return false;
    const uint8_t first = screen[size_t(y0) * 320 + size_t(x0)];
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (screen[size_t(y) * 320 + size_t(x)] != first) return true;
    return false;
}

class E2eAudience : public E2eTest {};

TEST_F(E2eAudience, an_emissary_is_received_and_the_appeal_for_gold_accepted) {
    write_fixture_game(save_dir_);
    bool portrait_shown = false;
    int16_t treasury_before = 0, rival_before = 0;
    std::vector<E2eStep> steps = load_fixture_steps();
    std::vector<E2eStep> more = {
        // No units: "End of Turn" blinks until Enter.
        {"end-turn",
         [] { return startup_stage == StartupStage::playing && acting_player == kHuman; },
         kKeyEnter, false},
        // "Will you receive him?" Yes.
        {"question",
         [&] {
             treasury_before = game_state.treasury[kHuman];
             rival_before = game_state.treasury[kRival];
             return acting_player == kRival && !audience_open;
         },
         kKeyEnter},
        // The leader greets the player before the portrait.
        {"portrait",
         [&] {
             portrait_shown = audience_open && leader_portrait_shown;
             return audience_open;
         },
         kKeyEnter},
        {"appeal", [] { return audience_open; }, kKeyDown},
        {"send-gold", [] { return audience_open; }, kKeyEnter},
        // The historian's report of the new turn.
        {"historian", [] { return !audience_open && game_state.turn == 9; }, kKeyEnter},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    for (const E2eStep& step : quit_through_menu(
             [] { return !audience_open && game_state.turn == 9 && acting_player == kHuman; }))
        steps.push_back(step);
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, 3) << result.message << "; " << progress();
    EXPECT_TRUE(portrait_shown);
    // The leader's figure stands where the map was.
    EXPECT_TRUE(region_varies(screen_at("portrait"), 90, 0, 139, 133));
    EXPECT_NE(screen_at("question"), screen_at("portrait"));
    // 480 / 100 = 4 fifties: 200 gold to each.
    EXPECT_EQ(game_state.treasury[kHuman] - treasury_before, 200);
    EXPECT_EQ(game_state.treasury[kRival] - rival_before, 200);
    EXPECT_TRUE(at_peace(kHuman, kRival));
    EXPECT_TRUE(at_peace(kRival, kHuman));
    EXPECT_TRUE(at_war_with(kHuman, kEnemy));
    EXPECT_TRUE(game_state.diplomacy[kEnemy][kHuman] & kRelationBetrayed);
    EXPECT_FALSE(game_state.diplomacy[kRival][kEnemy] & kRelationFought);
}

}  // namespace

}  // namespace game
