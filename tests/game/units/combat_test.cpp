/*
 * Checks combat: how battle_figures derives attack and defence, how resolve_battle estimates or
 * fights, and what a fight leaves behind in units, relations, cities and treasuries. An estimate
 * with kBattleEstimate returns 8 × attack / (defence + 1). A real fight draws random(attack) and
 * then random(defence) from the seeded generator, and the attacker wins only on a strictly greater
 * draw. Tests that need a set outcome find a seed with seed_for, which makes the same two draws in
 * advance, and then reseed with it before fighting. Most cases call SetUp again and use difficulty
 * 2, so each one starts from the same world.
 */
#include "game/units/combat.h"

#include <gtest/gtest.h>

#include "dos/c_library.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_movement.h"
#include "units_fixture.h"

namespace game {

namespace {

// Terrain codes passed to land(); the figure table also uses 10 as open ground.
constexpr uint8_t kHillsCode = 12, kForestCode = 2, kMountainsCode = 13;
constexpr int16_t kEast = 3;
constexpr int8_t kPhalanx = 2, kLegion = 3, kArmor = 11, kArtillery = 13, kFighter = 14,
                 kBomber = 15, kTrireme = 16, kBattleship = 21, kTransport = 24;
constexpr uint32_t kWalls = 0x80, kPalace = 0x01;

class CombatTest : public UnitsTest {};

// One battle setup with its expected figures. attacker is a player number, and moves count 3 to a
// full move, as the 2 and 3 cases show.
struct FigureCase {
    const char* what;
    int16_t attacker;
    int8_t attacker_type;
    uint8_t attacker_flags;
    uint8_t attacker_moves;
    int8_t defender_type;
    uint8_t defender_flags;
    uint8_t terrain_code;
    int16_t improvements;  // on the defender's square
    uint32_t buildings;    // of a city there
    int16_t difficulty;
    int16_t attack, defence;
};

TEST_F(CombatTest, defence_figures) {
    // Against the 16 of a phalanx on open ground, forest gives 24; walls, mountains or fortifying
    // on hills give 48; and a fortress on hills gives 64. A veteran turns an attack of 24 into 36
    // and a defence of 16 into 24. With 2 moves of 3, an attack of 24 drops to 16.
    const FigureCase cases[] = {
        {"open ground", kHuman, kLegion, 0, 3, kPhalanx, 0, 10, 0, 0, 2, 24, 16},
        {"fortified phalanx on hills", kHuman, kLegion, 0, 3, kPhalanx, kUnitFortified, kHillsCode,
         0, 0, 2, 24, 48},
        {"phalanx in a fortress on hills", kHuman, kLegion, 0, 3, kPhalanx, kUnitFortified,
         kHillsCode, kImprovementFortress, 0, 2, 24, 64},
        {"walled city on grassland", kHuman, kLegion, 0, 3, kPhalanx, 0, 10, kImprovementCity,
         kWalls, 2, 24, 48},
        {"artillery ignores walls", kHuman, kArtillery, 0, 3, kPhalanx, 0, 10, kImprovementCity,
         kWalls, 2, 96, 16},
        {"forest", kHuman, kLegion, 0, 3, kPhalanx, 0, kForestCode, 0, 0, 2, 24, 24},
        {"mountains", kHuman, kLegion, 0, 3, kPhalanx, 0, kMountainsCode, 0, 0, 2, 24, 48},
        {"a ship takes no terrain", kHuman, kArmor, 0, 3, kBattleship, kUnitFortified, kHillsCode,
         0, 0, 2, 80, 96},
        {"an air unit takes no terrain", kHuman, kArmor, 0, 3, kFighter, 0, kMountainsCode, 0, 0, 2,
         80, 16},
        {"veterans on both sides", kHuman, kLegion, kUnitVeteran, 3, kPhalanx, kUnitVeteran, 10, 0,
         0, 2, 36, 24},
        {"two thirds of a move", kHuman, kLegion, 0, 2, kPhalanx, 0, 10, 0, 0, 2, 16, 16},
        {"barbarians against the human on King", 0, kLegion, 0, 3, kPhalanx, 0, 10, 0, 0, 3, 24,
         16},
        {"barbarians against the human on Chieftain", 0, kLegion, 0, 3, kPhalanx, 0, 10, 0, 0, 0, 6,
         16},
        {"barbarians against a palace", 0, kLegion, 0, 3, kPhalanx, 0, 10, kImprovementCity,
         kPalace, 2, 9, 16},
    };
    for (const FigureCase& c : cases) {
        SetUp();
        game_state.difficulty = c.difficulty;
        land(21, 20, c.terrain_code);
        // Barbarians (player 0) attack the human; the human attacks the rival.
        const int16_t defender_player = c.attacker == kHuman ? kRival : kHuman;
        if (c.improvements & kImprovementCity) {
            const int16_t town = city(defender_player, 21, 20, 4);
            game_state.cities[town].buildings = c.buildings;
            city(defender_player, 60, 40, 4);  // not its last city
        }
        // Fortress cases add the improvement to the defended square.
        if (c.improvements & kImprovementFortress) add_improvements(kImprovementFortress, 21, 20);
        const int16_t a = place(c.attacker, c.attacker_type, 20, 20, c.attacker_flags);
        game_state.units[c.attacker][a].moves_left = c.attacker_moves;
        const int16_t v = place(defender_player, c.defender_type, 21, 20, c.defender_flags);
        const BattleFigures f = battle_figures(c.attacker, a, defender_player, v);
        EXPECT_EQ(f.attack, c.attack) << c.what;
        EXPECT_EQ(f.defence, c.defence) << c.what;
        // On open ground: 8 × 24 / 17 = 11.
        EXPECT_EQ(resolve_battle(c.attacker, a, defender_player, v, kBattleEstimate),
                  8 * c.attack / (c.defence + 1))
            << c.what;
    }
}

TEST_F(CombatTest, barbarians_never_take_a_last_city) {
    const int16_t town = city(kHuman, 21, 20, 4);
    (void)town;
    // A barbarian legion beside the human's only city; its attack figure comes out as 0.
    const int16_t a = place(0, kLegion, 20, 20);
    const int16_t v = place(kHuman, kPhalanx, 21, 20);
    EXPECT_EQ(battle_figures(0, a, kHuman, v).attack, 0);
    // Several seeds are tried, so no single lucky draw can pass; the loop ends once the legion is
    // gone.
    for (uint16_t seed = 1; seed < 20; ++seed) {
        dos::srand(seed);
        EXPECT_EQ(resolve_battle(0, a, kHuman, v, kBattleFight), 0);
        if (game_state.units[0][a].type == -1) break;
    }
}

TEST_F(CombatTest, the_best_defender_prefers_fortified_land_units_and_veterans) {
    sea(30, 30);
    const int16_t ship = place(kRival, kTrireme, 30, 30);
    // Sentried armour aboard the trireme does not count as a defender, so the ship defends itself.
    place(kRival, kArmor, 30, 30, kUnitSentried);  // aboard: does not count
    EXPECT_EQ(best_defender(kRival, ship), ship);
    const int16_t m = place(kRival, kMilitia, 10, 10);
    const int16_t p = place(kRival, kPhalanx, 10, 10);
    const int16_t f = place(kRival, kMilitia, 10, 10, kUnitFortified);
    // The phalanx is chosen over a fortified militia; once that militia is also a veteran, it is
    // chosen instead.
    EXPECT_EQ(best_defender(kRival, m), p);
    game_state.units[kRival][f].flags |= kUnitVeteran;
    EXPECT_EQ(best_defender(kRival, m), f);
    // The search across the whole square gives the same answer.
    EXPECT_EQ(best_defender_on_square(kRival, m), f);
}

// The outcome follows the two draws, the attacker's first.
TEST_F(CombatTest, battle_outcomes_follow_the_draws) {
    int wins = 0, losses = 0;
    for (uint16_t n = 1; n <= 40; ++n) {
        // Forty different seeds, each used in a fresh world.
        const uint16_t seed = uint16_t(n * 7919);
        SetUp();
        game_state.difficulty = 2;
        const int16_t a = place(kHuman, kLegion, 20, 20);
        const int16_t v = place(kRival, kPhalanx, 21, 20);
        const BattleFigures f = battle_figures(kHuman, a, kRival, v);
        dos::srand(seed);
        const int16_t ra = random(f.attack);
        // Draws the two numbers in the order resolve_battle does, then reseeds so the fight
        // repeats them; a tie goes to the defender.
        const int16_t rd = random(f.defence);
        dos::srand(seed);
        const int16_t result = resolve_battle(kHuman, a, kRival, v, kBattleFight);
        EXPECT_EQ(result, ra > rd ? 1 : 0) << seed;
        if (result == 1) {
            ++wins;
            EXPECT_EQ(game_state.units[kRival][v].type, -1);
            // Kills are counted for each pair of players, winner first.
            EXPECT_EQ(game_state.unit_kills[kHuman][kRival], 1);
        } else {
            ++losses;
            EXPECT_EQ(game_state.units[kHuman][a].type, -1);
            EXPECT_EQ(game_state.unit_kills[kRival][kHuman], 1);
        }
        // Both directions get the Fought flag, whichever side wins.
        EXPECT_TRUE(game_state.diplomacy[kHuman][kRival] & kRelationFought);
        EXPECT_TRUE(game_state.diplomacy[kRival][kHuman] & kRelationFought);
    }
    // Across the forty seeds each outcome occurs at least once, so both branches above ran.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

TEST_F(CombatTest, a_settler_never_wins) {
    for (uint16_t seed = 1; seed <= 20; ++seed) {
        SetUp();
        // Over twenty seeds, settlers lose every fight.
        const int16_t a = place(kHuman, kSettlers, 20, 20);
        const int16_t v = place(kRival, kMilitia, 21, 20);
        dos::srand(seed);
        EXPECT_EQ(resolve_battle(kHuman, a, kRival, v, kBattleFight), 0);
    }
}

// Finds a seed for which the human's armor beats a militia, and one for which
// it loses.
uint16_t seed_for(bool attacker_wins, int16_t attack, int16_t defence) {
    // Tries up to 999 seeds, making the same two draws a fight makes. A return of 0 means no seed
    // gave the wanted outcome, and callers assert against that.
    for (uint16_t n = 1; n < 1000; ++n) {
        const uint16_t seed = uint16_t(n * 7919);
        dos::srand(seed);
        const int16_t ra = random(attack);
        const int16_t rd = random(defence);
        if ((ra > rd) == attacker_wins) return seed;
    }
    return 0;
}

TEST_F(CombatTest, a_stack_in_the_open_dies_whole_and_in_a_fortress_only_the_defender) {
    for (bool fortress : {false, true}) {
        SetUp();
        game_state.difficulty = 2;
        sea(21, 20);
        sea(40, 40);
        const int16_t a = place(kHuman, kBattleship, 20, 21);
        sea(20, 21);
        // A transport with 12 land units: the whole ring, more than a walk of 10.
        const int16_t v = place(kRival, kTransport, 21, 20);
        // Twelve sentried phalanxes aboard the transport, which is itself the defender.
        for (int16_t i = 0; i < 12; ++i) place(kRival, kPhalanx, 21, 20, kUnitSentried);
        if (fortress) {
            // The fortress case turns the transport's square into land with a fortress.
            land(21, 20);
            add_improvements(kImprovementFortress, 21, 20);
        }
        const BattleFigures f = battle_figures(kHuman, a, kRival, v);
        // A seed for which the battleship wins.
        const uint16_t seed = seed_for(true, f.attack, f.defence);
        ASSERT_NE(seed, 0);
        dos::srand(seed);
        // Switched on only around this fight; the units_lost tallies below are read with it set.
        counting_units_lost = true;
        EXPECT_EQ(resolve_battle(kHuman, a, kRival, v, kBattleFight), 1);
        counting_units_lost = false;
        int16_t left = 0;
        for (int16_t i = 0; i < kUnitsPerSlot; ++i)
            if (game_state.units[kRival][i].type != -1) ++left;
        if (fortress) {
            // In a fortress only the transport dies: twelve units remain and one kill is counted.
            EXPECT_EQ(left, 12);
            EXPECT_EQ(game_state.unit_kills[kHuman][kRival], 1);
        } else {
            EXPECT_EQ(left, 0);
            // In the open the transport and all twelve phalanxes go: 13 kills, 12 phalanxes and 1
            // transport lost, an empty square and a single summary message.
            EXPECT_EQ(game_state.unit_kills[kHuman][kRival], 13);
            EXPECT_EQ(game_state.units_active[kRival][kPhalanx], 0);
            EXPECT_EQ(game_state.units_lost[kRival][kPhalanx], 12);
            EXPECT_EQ(game_state.units_lost[kRival][kTransport], 1);
            EXPECT_EQ(unit_at(21, 20), -1);
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.back(), "13 units destroyed.\n");
        }
    }
}

// moves is moves_left before the step, and moves_after is moves_left afterwards. answer is the
// reply to the 2/3 prompt, or -1 where no prompt is shown.
struct AttackCase {
    const char* what;
    uint8_t moves;
    int8_t type;
    int16_t answer;
    bool fought;
    uint8_t moves_after;
};

TEST_F(CombatTest, attacking_with_less_than_a_full_move_asks_first) {
    // Three is one full move: 9 less one move leaves 6, all 24 of a bomber's moves go, and an
    // attack at 2 uses both. Only fewer than 3 moves brings up the prompt.
    const AttackCase cases[] = {
        {"cancel changes nothing", 2, kArmor, 0, false, 2},
        {"attack at 2/3", 2, kArmor, 1, true, 0},
        {"a full attack costs one move", 9, kArmor, -1, true, 6},
        {"a bomber spends every move", 24, kBomber, -1, true, 0},
    };
    for (const AttackCase& c : cases) {
        SetUp();
        game_state.difficulty = 2;
        const int16_t a = place(kHuman, c.type, 20, 20);
        UnitRecord& r = game_state.units[kHuman][a];
        r.moves_left = c.moves;
        // A go-to order that every case must clear, even a cancelled one.
        r.goto_x = 50;
        const int16_t v = place(kRival, kSettlers, 21, 20);
        // Settlers have defence 1: find a seed for which the attack wins.
        const BattleFigures f = battle_figures(kHuman, a, kRival, v);
        // A seed for a won attack, so whether the fight happens depends only on the reply.
        dos::srand(seed_for(true, f.attack, f.defence));
        next_answer = c.answer;
        move_unit_step(kHuman, a, kEast);
        // rfind at position 0 tests whether the first message starts with the prompt.
        const bool asked = !messages.empty() && messages[0].rfind("Attack at\n", 0) == 0;
        EXPECT_EQ(asked, c.moves < 3) << c.what;
        if (asked) {
            EXPECT_EQ(messages[0], "Attack at\n2/3 strength?\n Cancel\n Attack\n");
        }
        EXPECT_EQ(game_state.units[kRival][v].type == -1, c.fought) << c.what;
        EXPECT_EQ(r.moves_left, c.moves_after) << c.what;
        EXPECT_EQ(r.goto_x, kNoneByte) << c.what;
        EXPECT_EQ(r.x, 20) << c.what;  // the attacker never moves in
    }
}

TEST_F(CombatTest, refusals_by_domain) {
    sea(21, 20);
    sea(20, 21);
    const int16_t ship = place(kHuman, kTrireme, 20, 21);
    // Armour aboard a trireme at sea.
    const int16_t aboard = place(kHuman, kArmor, 20, 21, kUnitSentried);
    (void)ship;
    const int16_t target = place(kRival, kPhalanx, 21, 21);
    // The target's square is land, so an attack from aboard ship is refused as amphibious.
    land(21, 21);
    EXPECT_STREQ(attack_refusal(kHuman, aboard, 21, 21, kRival, target), "*AMPHIB");
    const int16_t tank = place(kHuman, kArmor, 30, 30);
    const int16_t plane = place(kRival, kFighter, 31, 30);
    EXPECT_STREQ(attack_refusal(kHuman, tank, 31, 30, kRival, plane), "*FIGHTER");
    const int16_t fighter = place(kHuman, kFighter, 30, 31);
    // A fighter may attack a fighter, so no refusal is given.
    EXPECT_EQ(attack_refusal(kHuman, fighter, 31, 30, kRival, plane), nullptr);
    const int16_t diplomat = place(kHuman, kDiplomat, 32, 31);
    EXPECT_STREQ(attack_refusal(kHuman, diplomat, 31, 30, kRival, plane), "");
    // A move into the fighter's square is refused the same way and shown once as a note.
    move_unit_step(kHuman, tank, kEast);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "*FIGHTER");
}

TEST_F(CombatTest, a_won_attack_on_a_city_costs_it_one_size_unless_walled) {
    for (bool walls : {false, true}) {
        SetUp();
        game_state.difficulty = 2;
        const int16_t town = city(kRival, 21, 20, 3);
        city(kRival, 60, 40, 3);
        if (walls) game_state.cities[town].buildings = kWalls;
        const int16_t a = place(kHuman, kArmor, 20, 20);
        const int16_t v = place(kRival, kMilitia, 21, 20);
        // With a second militia the stack does not die with the defender, so the city stays the
        // rival's.
        place(kRival, kMilitia, 21, 20);
        const BattleFigures f = battle_figures(kHuman, a, kRival, v);
        EXPECT_FALSE(f.stack_dies);
        dos::srand(seed_for(true, f.attack, f.defence));
        move_unit_step(kHuman, a, kEast);
        // Without walls a won attack takes one size, from 3 to 2; walls keep it at 3. Status bit
        // 0x10 is set in both cases.
        EXPECT_EQ(game_state.cities[town].size, walls ? 3 : 2) << walls;
        EXPECT_EQ(game_state.cities[town].status & 0x10, 0x10) << walls;
        EXPECT_EQ(unit_at(21, 20) >= 0, true);  // one defender is left
    }
}

TEST_F(CombatTest, a_barbarian_leader_pays_a_ransom) {
    game_state.difficulty = 2;
    game_state.treasury[kHuman] = 32700;
    const int16_t a = place(kHuman, kArmor, 20, 20);
    // A barbarian diplomat as the defender.
    const int16_t v = place(0, kDiplomat, 21, 20);
    const BattleFigures f = battle_figures(kHuman, a, 0, v);
    dos::srand(seed_for(true, f.attack, f.defence));
    EXPECT_EQ(resolve_battle(kHuman, a, 0, v, kBattleFight), 1);
    // The ransom saturates the treasury at 32767, up from 32700.
    EXPECT_EQ(game_state.treasury[kHuman], 32767);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), "*LEADER");
}

TEST_F(CombatTest, an_attack_under_a_treaty_is_a_sneak_attack_and_ends_it) {
    game_state.difficulty = 2;
    sign_peace(kHuman, kRival, kRelationPeace);
    // The rival is flagged for a sneak attack while at peace.
    game_state.diplomacy[kRival][kHuman] |= kRelationSneakAttack;
    const int16_t a = place(kRival, kArmor, 20, 20);
    const int16_t v = place(kHuman, kPhalanx, 21, 20);
    // Any result of 0 or more means the fight took place rather than being called off.
    EXPECT_GE(resolve_battle(kRival, a, kHuman, v, kBattleFight), 0);
    EXPECT_FALSE(at_peace(kHuman, kRival));
    EXPECT_EQ(game_state.diplomacy[kRival][kHuman] & kRelationSneakAttack, 0);
    // Two messages, in order: the sneak attack, then the end of the treaty.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Sneak attack by\nBabylonian forces!\n");
    EXPECT_EQ(messages[1], "Romans cancel\npeace treaty\nwith Babylonians.\n");
}

TEST_F(CombatTest, the_human_calling_off_at_the_treaty_question_changes_nothing) {
    game_state.difficulty = 2;
    sign_peace(kHuman, kRival, kRelationPeace);
    const int16_t a = place(kHuman, kArmor, 20, 20);
    const int16_t v = place(kRival, kPhalanx, 21, 20);
    // A go-to order that calling off must still clear.
    game_state.units[kHuman][a].goto_x = 40;
    next_answer = 0;  // "Cancel action."
    // -1 means the fight never started, so the peace, the defender and the Fought flag are all
    // untouched.
    EXPECT_EQ(resolve_battle(kHuman, a, kRival, v, kBattleFight), -1);
    EXPECT_TRUE(at_peace(kHuman, kRival));
    EXPECT_EQ(game_state.units[kHuman][a].goto_x, kNoneByte);
    EXPECT_EQ(game_state.units[kRival][v].type, kPhalanx);
    EXPECT_EQ(game_state.diplomacy[kHuman][kRival] & kRelationFought, 0);
}

TEST_F(CombatTest, the_last_defender_of_a_human_city_wakes_the_neighbours) {
    game_state.difficulty = 2;
    // The human's city has a single defender; a second city keeps it from being the human's last.
    city(kHuman, 21, 20, 3);
    city(kHuman, 60, 40, 3);
    const int16_t a = place(kRival, kArmor, 20, 20);
    const int16_t v = place(kHuman, kMilitia, 21, 20);
    // A fortified rival unit next to the city; the win clears all of its flags.
    const int16_t sleeper = place(kRival, kPhalanx, 22, 21, kUnitFortified);
    sea(25, 20);
    // Player 3's transport with a phalanx aboard; the win sets its go-to to the city square.
    const int16_t ship = place(3, kTransport, 25, 20);
    place(3, kPhalanx, 25, 20, kUnitSentried);
    const BattleFigures f = battle_figures(kRival, a, kHuman, v);
    dos::srand(seed_for(true, f.attack, f.defence));
    EXPECT_EQ(resolve_battle(kRival, a, kHuman, v, kBattleFight), 1);
    EXPECT_EQ(game_state.units[kRival][sleeper].flags, 0);
    EXPECT_EQ(game_state.units[3][ship].goto_x, 21);
    EXPECT_EQ(game_state.units[3][ship].goto_y, 20);
}

}  // namespace

}  // namespace game
