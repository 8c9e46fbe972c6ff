// Saved games: DOMIN + slot digit + ".SVE", the byte image of the game
// state, and the same name with "map", a packed picture of the map page.
// Slots 0..3 are the player's, 4..9 the automatic saves.
#pragma once

#include <cstdint>

#include "game/state/game_resume.h"

class PictureSource;

namespace game {

struct GameState;

inline constexpr int16_t kSaveSlotCount = 10;
inline constexpr int16_t kPlayerSaveSlots = 4;
// `save_error` when both new files were written but could not take the old
// pair's place (a failed rename); the old pair stays.
inline constexpr int16_t kSaveNotReplaced = -1;

// Transient save state (never saved).
extern int16_t drive_index;    // 0 = A .. 5 = F
extern int16_t last_slot;      // slot last saved or loaded, -1 none
extern int16_t slots_present;  // bit n: slot n's ".SVE" exists
extern int16_t save_error;     // 0, 1 failed map write, else the C library's error number
                               // or kSaveNotReplaced
extern int16_t loading_flag;   // set while reading, cleared while writing

// "a:DOMIN0.SVE" with the drive letter and the slot digit; "map" in place of
// "SVE" for the map file. `out` holds 13 bytes.
void saved_game_name(int16_t slot, bool map_file, char* out);

// The screens around saving and loading. An empty entry means: the drive
// is accepted as it stands, a choice list gives -1, messages are not shown.
struct SaveScreens {
    int16_t (*choose_drive)() = nullptr;
    void (*pointer_off)() = nullptr;
    void (*pointer_on)() = nullptr;
    void (*save_screen)() = nullptr;
    void (*restore_screen)() = nullptr;
    // A message-only box: the progress (`at_once`: drawn, not waited on)
    // and the report.
    void (*message_only)(const char* text, int16_t x, int16_t y, bool at_once) = nullptr;
    // The report's red panel behind " Game NOT saved.".
    void (*fill_report_panel)() = nullptr;
    // The list of saved games to load: returns the chosen line or -1; the
    // slots whose bit is clear in `present` are empty and cannot be chosen.
    int16_t (*choose_load_slot)(const char* text, uint16_t present) = nullptr;
    // The message box (a choice list gives its choice) and its
    // screen-preserving form.
    int16_t (*message_box)(const char* text, int16_t x, int16_t y) = nullptr;
    int16_t (*message_box_saved)(const char* text, int16_t x, int16_t y) = nullptr;
};
// The game's own screens (save_dialogs.cpp); they are the default.
SaveScreens game_save_screens();
SaveScreens& save_screens();
// The drive question: returns the drive index or -1.
int16_t choose_drive();

// Appends the slot's line for the choice list; returns whether it exists.
// A replacement left part way is settled first.
bool describe_slot(int16_t slot);
// Reads (`loading_flag` set) or writes every field of the game state in
// order; a failed write keeps its error number in `save_error`. Returns the
// bytes transferred.
uint16_t transfer_game_state(int16_t handle);
// The page as a packed 320 x 200 picture; 0 or the writer's error.
uint16_t write_page_picture(uint16_t page, const char* name);

// Writes both files of the slot without any screen: they are written under
// temporary names and replace the old pair only when both are complete; the
// old pair waits under backup names until the new image is in place, so a
// failure at any point leaves the old pair or the new one. A map that cannot
// be written keeps its error number (1 when there is none). Returns
// `save_error`.
int16_t write_saved_game(int16_t slot);
// A replacement left part way is settled first (see write_saved_game).
// Reads and checks both files of the slot, then replaces the game state and
// the map page and rebuilds the sea links. On failure nothing changes and
// `failed_name` (13 bytes) receives the name of the file at fault.
bool read_saved_game(int16_t slot, char* failed_name);

// The checks loading applies to an image: values that would address outside
// the game's tables refuse the file (or are repaired where the game always
// could): type bytes 128..254 mean no unit, 28..127 Militia; a unit off the
// map refuses the file. False: not a game this program can play.
bool check_saved_image(GameState& image);
// A saved map picture placed on the map page; false (nothing changed) when
// it is not a complete 320 x 200 picture.
bool load_map_picture(PictureSource& source);

// The game's commands: slot -1 lets the player choose. `load_game` returns
// the slot loaded or -1.
int16_t load_game(int16_t slot);
void save_game(int16_t slot);

}  // namespace game
