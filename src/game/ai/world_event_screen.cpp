// The game's own screens for the world's events: advisor boxes over a saved
// screen, the newspaper, sounds and the map view.
#include "game/affairs/newspaper_screen.h"
#include "game/ai/world_event_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_squares.h"
#include "game/ui/message_box.h"

namespace game {

namespace {

constexpr int16_t kViewCentreDx = 7, kViewCentreDy = 6;

void newspaper_page() {
    newspaper(-1);
}

void sound(int16_t command, int16_t level) {
    play_game_sound(command, level);
}

void show_square(int16_t x, int16_t y) {
    draw_map_view(game_state.human_player, int16_t(x - kViewCentreDx), int16_t(y - kViewCentreDy));
}

}  // namespace

WorldScreens game_world_screens() {
    WorldScreens screens;
    screens.message = advisor_box_saved;
    screens.newspaper = newspaper_page;
    screens.play_sound = sound;
    screens.redraw_main_screen = redraw_main_screen;
    screens.show_square = show_square;
    screens.redraw_square = draw_square_and_unit;
    return screens;
}

WorldScreens& world_screens() {
    static WorldScreens screens = game_world_screens();
    return screens;
}

WorldSeams& world_seams() {
    static WorldSeams seams;
    return seams;
}

}  // namespace game
