// A whole game without a screen, every civilization (the person's slot
// included) played by the computer: the runner of soak tests and
// benchmarks. The new game is made as the game makes one; the questions a
// person would be asked get fixed answers:
//   - difficulty and number of civilizations: as given (the menu's first
//     level, Chieftain, and 7 civilizations by default);
//   - the tribe: the first offered, so the person plays slot 1 with its
//     nation's names and leader;
//   - every message box and question: its first option (0); the end of the
//     game's hall-of-fame question: leave the game;
//   - no automatic saves are written while the game runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct AutoplayOptions {
    uint16_t seed = 0;
    int16_t turns = 0;
    int16_t difficulty = 0;
    int16_t civilizations = 7;
    // Checks the consistency of the game after every turn.
    bool check = false;
    // A turn that takes longer than this (wall clock) fails the run.
    double turn_limit_seconds = 120.0;
};

struct AutoplayResult {
    int16_t turns_played = 0;
    // Empty when every check held; otherwise the broken invariant's name,
    // its detail and the slot (-1 the world) at the turn it broke.
    std::string failed_invariant;
    std::string failure_detail;
    int16_t failure_slot = -1;
    int16_t failure_turn = -1;
    // Wall-clock milliseconds of every turn's end (the game turn), in order.
    std::vector<double> turn_ms;
};

// A fresh memory image and session, the world from srand(seed) and the new
// game's set-up, the pieces linked without screens.
void start_autoplay_game(const AutoplayOptions& options);
// One turn with every civilization in the computer's hands.
void autoplay_turn();
// Plays the game; after every turn (with `check`) the invariants, through
// `save_dir`'s slot 0. Stops early when the game ends. The person's slot is
// handed back (`human_player_mask`) before returning.
AutoplayResult run_autoplay(const AutoplayOptions& options, const std::string& save_dir);

// The invariants any consistent game keeps; empty when all hold, otherwise
// the first broken one's name, with the slot and a detail.
struct InvariantFailure {
    std::string name;
    std::string detail;
    int16_t slot = -1;
};
InvariantFailure check_game_invariants();
// Saves into slot 0 and loads it again: the state and map page must come
// back identical to the byte.
InvariantFailure check_save_round_trip();

}  // namespace game
