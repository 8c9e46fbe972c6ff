// A saved game: the ".SVE" image and the map file written as slot 0 and
// loaded by the game's own command, which reads both, checks the image and
// the map picture and only then takes them; the slot's line in the load
// list is built from the image as well. A game that loads must then keep
// the invariants of a consistent game, checked the way the soak runs do
// (a broken one is no crash; reading any table out of its bounds is).
// Input: the image (its first 37,856 bytes), then the map file.
#include <algorithm>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "game/flow/autoplay.h"
#include "game/flow/save_game.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"

namespace fuzz {

namespace {

void load_slot(Input input) {
    const size_t image_size = std::min(input.size(), game::kSavedGameSize);
    write_scratch_file("DOMIN0.SVE", input.first(image_size));
    write_scratch_file("DOMIN0.map", input.subspan(image_size));
    game::message_text()[0] = '\0';
    game::describe_slot(0);
    game::drive_index = 0;
    if (game::load_game(0) == 0) game::check_game_invariants();
}

}  // namespace

void feed_saved_game(const uint8_t* data, size_t size) {
    static const bool started = [] {
        game::AutoplayOptions options;
        options.seed = 1;
        game::start_autoplay_game(options);
        use_scratch_directories();
        return true;
    }();
    (void)started;
    run_guarded(load_slot, Input(data, size));
}

}  // namespace fuzz
