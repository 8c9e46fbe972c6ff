// The palace threshold and the switches for sound and palette effects.
#include <cstring>

#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"

namespace {

constexpr int16_t kGameCycles[3][2] = {{96, 103}, {104, 111}, {112, 127}};
constexpr int16_t kGameCycleSpeed = 15;
constexpr int kPaletteChunkSize = 6 + 256 * 3;
constexpr int kBaseColourBytes = 16 * 3;

bool g_cycling = false;
uint8_t g_base_colours[kBaseColourBytes];

}  // namespace

int16_t palace_threshold(int16_t n) {
    int16_t sum = 0;
    for (int16_t i = 0; i <= n; ++i) sum = int16_t(sum + i * (7 - game_state.difficulty));
    return int16_t(sum / 2 + 1);
}

void play_game_sound(int16_t command, int16_t level) {
    if ((game_state.game_options & kOptionSound) && game_links().play_sound)
        game_links().play_sound(command, level);
}

void set_game_cycles() {
    if (!game_links().define_colour_cycle) return;
    for (int16_t i = 0; i < 3; ++i)
        game_links().define_colour_cycle(int16_t(i + 1), kGameCycleSpeed, kGameCycles[i][0],
                                         kGameCycles[i][1]);
}

void start_cycling() {
    if (!game_links().full_colour || g_cycling) return;
    g_cycling = true;
    if (game_links().start_colour_cycle)
        for (int16_t cycle = 1; cycle <= 3; ++cycle) game_links().start_colour_cycle(cycle);
}

void stop_cycling() {
    if (!game_links().full_colour || !g_cycling) return;
    g_cycling = false;
    if (game_links().stop_colour_cycle)
        for (int16_t cycle = 1; cycle <= 3; ++cycle) game_links().stop_colour_cycle(cycle);
}

void set_palette_entry(int16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    if (game_links().full_colour && game_links().set_dac_entry)
        game_links().set_dac_entry(uint8_t(index), red, green, blue);
}

void set_base_colours(const uint8_t* colours) {
    std::memcpy(g_base_colours, colours, kBaseColourBytes);
}

void load_with_base_colours(const char* name) {
    if (!game_links().full_colour) return;
    uint8_t chunk[kPaletteChunkSize] = {};
    if (game_links().load_palette_into) game_links().load_palette_into(name, chunk);
    std::memcpy(chunk + 6, g_base_colours, kBaseColourBytes);
    if (game_links().set_palette_chunk) game_links().set_palette_chunk(chunk);
    set_palette_entry(45, 51, 39, 25);
}
