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
    // With a slot (0..9), the game saved there in `load_dir` is played on
    // instead of a new one; `seed` then only seeds the generator.
    int16_t load_slot = -1;
    std::string load_dir;
};

struct AutoplayResult {
    int16_t turns_played = 0;
    // The file at fault when the saved game to play on does not load; no
    // turn is played then.
    std::string load_failure;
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
// A fresh memory image and session, the game of `options.load_slot` loaded
// as the game loads one, the pieces linked without screens. Returns false
// with the file at fault in `failed_name` when the game does not load.
bool continue_autoplay_game(const AutoplayOptions& options, std::string& failed_name);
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
