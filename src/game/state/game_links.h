// The calls the game-state layer makes into layers that sit beside it: the
// message box and message buffer and the sound driver. Start-up fills the
// table once; tests install their own recorders. An empty entry does nothing.
#pragma once

#include <cstdint>

namespace game {

struct GameLinks {
    // The message box and its screen-preserving form; return the choice.
    int16_t (*message_box)(const char* text, int16_t x, int16_t y) = nullptr;
    int16_t (*message_box_saved)(const char* text, int16_t x, int16_t y) = nullptr;
    // The sound driver's `play_sound` (command, level).
    int16_t (*play_sound)(int16_t command, int16_t level) = nullptr;
    // The shared message buffer the text builders append to; null selects a
    // buffer of this layer's own.
    char* message_buffer = nullptr;
    uint16_t message_buffer_size = 0;
    // Set in the 256-colour mode (the only mode this port runs in).
    bool full_colour = true;
};

GameLinks& game_links();

// The message buffer the text builders append to, and its size.
char* message_text();
uint16_t message_text_size();

}  // namespace game
