/*
 * Runs the main menu until a way into a game is chosen, then builds the world and loads the game's
 * graphics. run_main_menu takes main_menu_choice as the answer when it is set and asks otherwise,
 * then fades the title music. It starts a new world, loads a game, uses Earth or customises the
 * world, while a failed load and the hall of fame go back to the menu. game_was_loaded then
 * decides whether a world is created.
 */
#include "game/flow/main_menu.h"

#include "game/flow/save_game.h"
#include "game/flow/startup_values.h"
#include "game/reports/hall_of_fame.h"
#include "game/reports/hall_of_fame_screen.h"
#include "game/state/game_links.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/ui/disk_check.h"
#include "game/ui/game_graphics.h"
#include "game/ui/message_box.h"
#include "game/ui/notes.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/world/creation_story_screen.h"
#include "sound/sound_driver.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/picture_files.h"

namespace game {

bool game_was_loaded = false;

namespace {

constexpr int16_t kSoundFadeOut = 1;
constexpr uint16_t kFadeStartPosition = 5270;
constexpr uint16_t kBarLength = 288;
constexpr int16_t kWorldQuestionX = 210;

struct WorldQuestion {
    const char* text;
    const char* help;
    int16_t y;
};

constexpr WorldQuestion kWorldQuestions[4] = {
    {"LAND MASS:\n Small\n Normal\n Large\n", "Land", 11},
    {"TEMPERATURE:\n Cool\n Temperate\n Warm\n", "Temperature", 61},
    {"CLIMATE:\n Arid\n Normal\n Wet\n", "Climate", 111},
    {"AGE:\n 3 billion years\n 4 billion years\n 5 billion years\n", "Age", 161},
};

// The title music ends on a bar boundary.
void fade_title_music() {
    // Busy-waits until the position lies before 5270 or at 5269 plus a multiple of 288, such as
    // 5557, then starts the fade-out.
    for (;;) {
        uint16_t position = sound_position();
        if (position < kFadeStartPosition || (position - 5269) % kBarLength == 0) break;
    }
    play_game_sound(kSoundFadeOut, 0);
}

// The question's place on the picture's plain face is repainted before each
// asking: the box draws no background of its own there, and a repeated
// question would otherwise stand over the previous answer's bar.
void clear_world_question(const WorldQuestion& question) {
    pointer_off();
    copy_rect(page_port(1), kWorldQuestionX, question.y, 320 - kWorldQuestionX, 50, screen_port,
              kWorldQuestionX, question.y);
    pointer_on();
}

int16_t ask_world_question(const WorldQuestion& question) {
    // An escaped box is asked again; a help request shows the topic and asks again with the
    // player's line selected.
    int16_t selected = 1;
    for (;;) {
        clear_world_question(question);
        dialog_default = selected;
        dialog_help_available = true;
        int16_t answer = message_box(question.text, kWorldQuestionX, question.y);
        if (answer < 0) continue;
        if (dialog_help_requested) {
            show_help_topic(question.help);
            selected = answer;
            continue;
        }
        return answer;
    }
}

// The list as it stands in "fame.dta"; the screen under it comes back.
void view_hall_of_fame() {
    // The screen is saved before the list and restored after it, with the pointer hidden around
    // each copy.
    load_hall_of_fame();
    pointer_off();
    save_screen();
    pointer_on();
    show_hall_of_fame(-1);
    pointer_off();
    restore_screen();
    pointer_on();
}

// The saved-game list over the drive screen; the screen before it comes
// back when nothing was loaded (the menu is drawn over it again).
int16_t load_from_menu() {
    pointer_off();
    save_screen();
    pointer_on();
    int16_t slot = load_game(-1);
    if (slot < 0) {
        pointer_off();
        restore_screen();
        pointer_on();
    }
    return slot;
}

}  // namespace

void customise_world() {
    ensure_disk(7, 1);
    // custom.pic stays on page 1 so that clear_world_question can repaint from it.
    load_picture_with_palette(1, "custom.pic");
    pointer_off();
    copy_rect(page_port(1), 0, 0, 320, 200, screen_port, 0, 0);
    pointer_on();
    world_parameters.land_mass = ask_world_question(kWorldQuestions[0]);
    world_parameters.temperature = ask_world_question(kWorldQuestions[1]);
    world_parameters.climate = ask_world_question(kWorldQuestions[2]);
    world_parameters.age = ask_world_question(kWorldQuestions[3]);
}

void run_main_menu() {
    game_was_loaded = false;
    const char* map_picture = "sp299.pic";
    for (;;) {
        startup_stage = StartupStage::main_menu;
        // A preset main_menu_choice is taken without asking; only the failed-load and hall-of-fame
        // paths reset it to -1.
        if (main_menu_choice == -1)
            main_menu_choice = message_box(
                " Start a New Game\n Load a Saved Game\n EARTH\n Customize World\n View Hall of "
                "Fame\n",
                100, 140);
        if (main_menu_choice < 0) continue;
        // The music fades for every accepted choice, the hall of fame included.
        fade_title_music();
        int16_t choice = main_menu_choice;
        if (choice == 0) {
            world_parameters = WorldParameters{};
            earth_map = false;
            break;
        }
        if (choice == 1) {
            if (load_from_menu() < 0) {
                main_menu_choice = -1;
                continue;
            }
            pointer_off();
            fill_box(0, 0, 319, 199, 7);
            pointer_on();
            game_was_loaded = true;
            break;
        }
        if (choice == 2) {
            world_parameters = WorldParameters{};
            earth_map = true;
            break;
        }
        if (choice == 3) {
            earth_map = false;
            customise_world();
            break;
        }
        // Choice 4, and any other answer, shows the hall of fame.
        view_hall_of_fame();
        main_menu_choice = -1;
    }

    // A loaded game brings its own world; otherwise the world is created, and the lower right 160
    // x 150 of the map picture on page 1 is copied onto the map page.
    if (!game_was_loaded) {
        startup_stage = StartupStage::world;
        create_world_with_story(world_parameters, earth_map);
        load_picture_only(1, map_picture);
        copy_rect(page_port(1), 160, 50, 160, 150, page_port(kMapPage), 160, 50);
        ensure_disk(0, 1);
    }
    load_game_graphics();
    stone_panels_enabled = true;
    // The fade runs only in full colour and only for a new world.
    if (full_colour && !game_was_loaded) fade_to_colour(5, 0, 0, 0);
    pointer_off();
    fill_box(0, 0, 319, 199, 0);
    pointer_on();
    load_palette("sp257.pic");
    set_game_cycles();
    // pointer_on is called once more when pointer_counter is below 1.
    if (pointer_counter() < 1) pointer_on();
}

}  // namespace game
