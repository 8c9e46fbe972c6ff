// Changes of government: the human player's choice after Anarchy, a computer
// civilization's change with its announcement, the end of Anarchy and the
// revolution the human player orders.
#pragma once

#include <cstdint>

namespace game {

enum Government : int16_t {
    kGovernmentAnarchy = 0,
    kGovernmentDespotism = 1,
    kGovernmentMonarchy = 2,
    kGovernmentCommunism = 3,
    kGovernmentRepublic = 4,
    kGovernmentDemocracy = 5,
};

// In a civilization's relation word toward civilization 0: the first
// four-turn step of an Anarchy is still to come.
inline constexpr int16_t kAnarchyFlag = 0x04;

// g = 0 starts Anarchy. Otherwise a civilization played by a person chooses
// in a dialog (g is not used) and a computer civilization takes g.
void set_government(int16_t owner, int16_t g);
// Ends a civilization's Anarchy on a turn divisible by 4 (at once with the
// Pyramids in effect); the human player's flag delays it one step. Called
// once per turn after the civilization's cities.
void anarchy_step(int16_t owner);
// The governments offered to the owner, 1..5 in order: those whose advance
// it knows, all five with the Pyramids in effect. Returns how many.
int16_t governments_offered(int16_t owner, int16_t* out);
// A government falls (a second turn of disorder under Democracy):
// set_government (owner, 0).
void fall_into_anarchy(int16_t owner);
// The human player's REVOLUTION command: the help text "*REV"; when
// confirmed, Anarchy and the news of the revolt. Returns whether it began.
bool start_revolution();

}  // namespace game
