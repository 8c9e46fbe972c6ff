// The calls the game-state layer makes into layers that sit beside it: the
// C library's shared generator, the message box and message buffer, the
// sound driver, the picture loader and the palette operations. Start-up
// fills the table once; tests install their own recorders. An empty entry
// does nothing (the generator alone is required: an unlinked generator is
// fatal).
#pragma once

#include <cstdint>

struct GameLinks {
    // `rand` of the C library: 0..32767 from the one shared generator.
    int16_t (*rand)() = nullptr;
    // The message box and its screen-preserving form; return the choice.
    int16_t (*message_box)(const char* text, int16_t x, int16_t y) = nullptr;
    int16_t (*message_box_saved)(const char* text, int16_t x, int16_t y) = nullptr;
    // The sound driver's `play_sound` (command, level).
    int16_t (*play_sound)(int16_t command, int16_t level) = nullptr;
    // `load_palette_into` (name, buffer): the picture file's "M0" chunk.
    void (*load_palette_into)(const char* name, uint8_t* buffer) = nullptr;
    // `set_palette_chunk`: applies an "M0" chunk to the palette.
    void (*set_palette_chunk)(const uint8_t* chunk) = nullptr;
    // One palette entry through the video service.
    void (*set_dac_entry)(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) = nullptr;
    // Colour cycling.
    void (*define_colour_cycle)(int16_t cycle, int16_t speed, int16_t first,
                                int16_t last) = nullptr;
    void (*start_colour_cycle)(int16_t direction) = nullptr;
    void (*stop_colour_cycle)(int16_t cycle) = nullptr;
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
