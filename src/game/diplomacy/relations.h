// The relation words between civilizations (`diplomacy[c][d]`) and the
// treaty changes that keep both directions in step.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// The bits of a relation word diplomacy[c][d].
inline constexpr int16_t kRelationContact = 0x01;
inline constexpr int16_t kRelationPeace = 0x02;
// Only in a word toward civilization 0: the government-change flag.
inline constexpr int16_t kRelationRevolution = 0x04;
inline constexpr int16_t kRelationBetrayed = 0x08;
inline constexpr int16_t kRelationMetRecently = 0x10;
inline constexpr int16_t kRelationFought = 0x20;
inline constexpr int16_t kRelationEmbassy = 0x40;
inline constexpr int16_t kRelationNuclearWarning = 0x80;
inline constexpr int16_t kRelationTreacheryPlanned = 0x100;
inline constexpr int16_t kRelationSneakAttack = 0x200;

// A civilization's plural name ("Romans") and adjective, without the
// padding of the saved names.
std::string civ_plural(int16_t c);
std::string civ_adjective(int16_t c);
std::string civ_leader(int16_t c);

// True when c's word toward d carries a peace treaty.
bool at_peace(int16_t c, int16_t d);

// Sets `bits` in both words; a new peace treaty is logged and clears the
// fought bits.
void sign_peace(int16_t c, int16_t d, int16_t bits);
// Clears `bits` in both words; a broken peace treaty is logged, and
// cancelling peace also clears the revolution flag.
void cancel_treaty(int16_t c, int16_t d, int16_t bits);
// A civilization leaves the game: its treaties with every other
// civilization end.
void settle_relations(int16_t victim);
// At war: contact without peace.
bool at_war_with(int16_t c, int16_t d);
// The ones whose word carries the bit `bit` toward `d` (the human player's
// embassy is `has_embassy(d)`).
bool relation_has(int16_t c, int16_t d, int16_t bit);
bool has_embassy(int16_t d);
// A civilization's treasury raised by `amount`, held at 32,767.
void change_treasury(int16_t c, int32_t amount);
// Whether the civilization owns the wonder (1..21) in one of its cities.
bool owns_wonder(int16_t c, int16_t wonder);

// A computer civilization's willingness to fight d.
bool wants_war(int16_t c, int16_t d);
// Each gives the other the last advance (by number) it lacks, when both
// have one to give.
void swap_advances(int16_t c, int16_t d);

// Asked before the human player's action against d: 0 without a peace
// treaty, 1 when the player breaks it, -1 when the action is called off
// (by the player, or by the Senate of a Republic or Democracy). The caller
// cancels the treaty itself after a 1.
int16_t confirm_treaty_break(int16_t d);

}  // namespace game
