// The pull-down menus of the map screen's menu bar: GAME, ORDERS, ADVISORS,
// WORLD and DOMINAPEDIA. Most items put a key code into `pending_command`,
// which the unit turn dispatches as if it had been typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class MenuTitle : int16_t { game, orders, advisors, world, dominapedia };
inline constexpr int16_t kMenuTitleWidth = 60;

// The key code the last menu gave, -1 none.
extern int16_t pending_command;

// A menu's text with the lines that cannot be chosen and the key code of
// each option line.
struct MenuText {
    std::string text;
    uint32_t disabled = 0;
    std::vector<int16_t> keys;
};
MenuText game_menu();
MenuText orders_menu(int16_t player, int16_t unit);
MenuText advisors_menu();
MenuText world_menu();
MenuText dominapedia_menu();
inline constexpr const char* kOptionsMenu =
    "Options:\n Instant Advice\n AutoSave\n End of Turn\n Animations\n Sound\n Enemy Moves\n"
    " Dominapedia Text\n Palace\n";

// GAME menu lines.
enum GameMenuLine : int16_t {
    kGameTax,
    kGameLuxuries,
    kGameFindCity,
    kGameOptions,
    kGameSave,
    kGameRevolution,
    kGameBlank,
    kGameRetire,
    kGameQuit,
    kGameReplay,
};

// Opens menu `which` (0..4, or -1 for the one under the pointer) for the
// player and the selected unit (128 none) and leaves its key in
// `pending_command`.
void open_menu(int16_t player, int16_t unit, int16_t which);
// Toggles option `bit` of the player's options (Alt-V does it for Sound).
void toggle_option(int16_t bit);

}  // namespace game
