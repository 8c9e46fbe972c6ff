// The game's own screens for the city routines: advisor boxes, newspaper
// pages with their sound, squares redrawn where the human player sees them.
// The riot and celebration views and the new building's city view; the
// encyclopaedia comes with the encyclopaedia (until then nothing opens).
#include "game/affairs/newspaper_screen.h"
#include "game/cities/city_links.h"
#include "game/cities/city_screen.h"
#include "game/cities/city_view_screen.h"
#include "game/cities/production_screen.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_squares.h"
#include "game/ui/message_box.h"
#include "game/ui/notes.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"

namespace game {

namespace {

constexpr int16_t kViewCentreDx = 7, kViewCentreDy = 6;

void advisor_box(const char* text, int16_t advisor, int16_t x, int16_t y) {
    dialog_advisor = advisor;
    message_box(text, x, y);
}

void newspaper_page(int16_t city, int16_t sound) {
    if (sound != 0) play_game_sound(sound, 0);
    newspaper(city);
}

void effect(int16_t number) {
    play_game_sound(number, 0);
}

void redraw_seen_square(int16_t x, int16_t y) {
    draw_square_and_unit(x, y);
}

void show_map_square(int16_t x, int16_t y) {
    draw_map_view(game_state.human_player, static_cast<int16_t>(x - kViewCentreDx),
                  static_cast<int16_t>(y - kViewCentreDy));
}

// The stage view leaves the screen as it is; the map comes back after the
// figures have passed.
void after_animation() {
    redraw_main_screen();
    start_cycling();
}

void riot_view(int16_t city) {
    city_view(city, kViewStage);
    riot_animation();
    after_animation();
}

void celebration_view(int16_t city) {
    city_view(city, kViewStage);
    celebration_animation();
    after_animation();
}

bool building_view(int16_t city, int16_t improvement) {
    city_view(city, improvement);
    return true;
}

}  // namespace

CityScreens game_city_screens() {
    CityScreens screens;
    screens.message = advisor_box;
    screens.newspaper = newspaper_page;
    screens.play_effect = effect;
    screens.redraw_square = redraw_seen_square;
    screens.show_square = show_map_square;
    screens.draw_status_panel = draw_status_panel;
    screens.redraw_map = redraw_main_screen;
    screens.draw_city_map = draw_city_screen_map;
    screens.draw_square_yield = draw_city_square_yield;
    screens.run_city_screen = run_city_screen;
    screens.production_menu = production_menu_screen;
    screens.choice_box = choice_box_screen;
    screens.production_advice = production_advice_screen;
    screens.show_help = show_help_topic;
    screens.riot_view = riot_view;
    screens.celebration_view = celebration_view;
    screens.building_view = building_view;
    return screens;
}

}  // namespace game
