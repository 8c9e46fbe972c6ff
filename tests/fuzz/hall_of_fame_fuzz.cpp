// The hall of fame ("fame.dta"): loaded as at the end of a game, every
// record rated and ranked among the famous rulers, a finished game entered
// at the rank its score takes, the list written back and loaded again.
#include "dos/conventional_memory.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "game/reports/hall_of_fame.h"
#include "game/reports/hall_of_fame_screen.h"
#include "game/reports/score.h"
#include "game/state/game_state.h"

namespace fuzz {

namespace {

void load_and_enter(Input input) {
    write_scratch_file(game::kFameFile, input);
    game::load_hall_of_fame();
    for (const game::HallOfFameRecord& record : game::hall_of_fame) {
        game::fame_rating(record.score, record.difficulty);
        game::fame_screen_rank(0, record.score);
        game::fame_record_empty(record);
    }
    for (int16_t score : {int16_t{0}, int16_t{1}, int16_t{500}, int16_t{-1}, int16_t{INT16_MAX}}) {
        game::final_score = score;
        game::insert_fame_record(game::fame_rank(score, game::game_state.difficulty));
    }
    game::save_hall_of_fame();
    game::load_hall_of_fame();
}

}  // namespace

void feed_hall_of_fame(const uint8_t* data, size_t size) {
    static const bool started = [] {
        init_conventional_memory();
        game::clear_game_state();
        game::game_state.human_player = 1;
        game::game_state.difficulty = 4;
        use_scratch_directories();
        return true;
    }();
    (void)started;
    run_guarded(load_and_enter, Input(data, size));
}

}  // namespace fuzz
