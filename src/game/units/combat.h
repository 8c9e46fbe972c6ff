// Attacks and battles: whether an attack may be made, which unit defends,
// the battle itself with one draw per side, and what it does to both
// stacks, to a city and to the relations of the two civilizations.
#pragma once

#include <cstdint>

namespace game {

enum BattleMode : int16_t {
    kBattleEstimate = 0,  // the odds figure, nothing changes
    kBattleFight = 1,
};

// Mode 0: the odds figure 8 x A / (D + 1). Mode 1: 1 when the attacker
// won, 0 when it lost (it is deleted), -1 when the human player called the
// attack off at the treaty question.
int16_t resolve_battle(int16_t attacker, int16_t attacker_unit, int16_t defender,
                       int16_t defender_unit, int16_t mode);

// The figures the battle compares, before the difficulty and the draw.
struct BattleFigures {
    int16_t attack;
    int16_t defence;
    bool city_raid;       // barbarians against a city: a win is drawn twice
    bool stack_dies;      // outside cities and fortresses a lost stack dies whole
    bool city_size_loss;  // a won attack on a city takes one of its size
};
BattleFigures battle_figures(int16_t attacker, int16_t attacker_unit, int16_t defender,
                             int16_t defender_unit);

// The attack figure the draw uses: A after the difficulty's handicaps
// (a non-barbarian attacker halved against the human player below Prince,
// doubled for the human player on Chieftain).
int16_t fight_attack(int16_t attacker, int16_t defender, int16_t attack);

// The unit of the stack that defends it (the first 10 units of the ring).
int16_t best_defender(int16_t player, int16_t unit);
// The same over every unit of the player standing on the unit's square;
// the unit itself when no other scores above 0.
int16_t best_defender_on_square(int16_t player, int16_t unit);

// The refusal of an attack from (the unit's square) toward a square held by
// `defender`'s unit, before any question: the note key ("*AMPHIB",
// "*FIGHTER"), "" when the attack is simply not made, or null when it may
// be made.
const char* attack_refusal(int16_t player, int16_t unit, int16_t tx, int16_t ty, int16_t defender,
                           int16_t defender_unit);

// The attack of `move_unit_step` onto (tx, ty), held by `defender`'s unit.
void attack_step(int16_t player, int16_t unit, int16_t direction, int16_t tx, int16_t ty,
                 int16_t defender, int16_t defender_unit);

}  // namespace game
