// The palace threshold and the switches for sound and palette effects.
#include <cstring>

#include "dos/interrupt_services.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "video/graphics_driver.h"
#include "video/palette_effects.h"
#include "video/picture_files.h"

namespace game {

namespace {

// These are three palette index ranges, defined as cycles 1..3 at speed 15. Each pair gives the
// first and last index.
constexpr int16_t kGameCycles[3][2] = {{96, 103}, {104, 111}, {112, 127}};
constexpr int16_t kGameCycleSpeed = 15;
// Sixteen RGB triples are kept by `set_base_colours` and written over each loaded palette chunk.
constexpr int kBaseColourBytes = 16 * 3;

bool g_cycling = false;
uint8_t g_base_colours[kBaseColourBytes];

}  // namespace

// This flag gates cycling, single palette entries and palette loading; when it is false those
// calls do nothing.
bool full_colour = true;

void reset_colour_switches() {
    g_cycling = false;
    std::memset(g_base_colours, 0, sizeof g_base_colours);
}

int16_t palace_threshold(int16_t n) {
    int16_t sum = 0;
    // The sum is triangular, scaled by 7 - difficulty, then halved plus one: difficulty 2 and n 3
    // give 5 * (0+1+2+3) = 30, so 16.
    for (int16_t i = 0; i <= n; ++i) sum = int16_t(sum + i * (7 - game_state.difficulty));
    return int16_t(sum / 2 + 1);
}

int16_t civilized_attitude(int16_t owner) {
    const int16_t nation = game_state.nation_of_player[owner & 7];
    // A nation outside the table yields attitude 0.
    if (nation < 0 || nation >= kNationCount) return 0;
    return kNations[nation].civility;
}

void play_game_sound(int16_t command, int16_t level) {
    // Sound plays only when the sound option bit is set and a driver link is installed.
    if ((game_state.game_options & kOptionSound) && game_links().play_sound)
        game_links().play_sound(command, level);
}

void set_game_cycles() {
    for (int16_t i = 0; i < 3; ++i)
        define_colour_cycle(uint16_t(i + 1), kGameCycleSpeed, uint16_t(kGameCycles[i][0]),
                            uint16_t(kGameCycles[i][1]));
}

void start_cycling() {
    // `g_cycling` makes start and stop idempotent, so repeated calls do not restart or re-stop the
    // cycles.
    if (!full_colour || g_cycling) return;
    g_cycling = true;
    for (int16_t cycle = 1; cycle <= 3; ++cycle) start_colour_cycle(cycle);
}

void stop_cycling() {
    if (!full_colour || !g_cycling) return;
    g_cycling = false;
    for (uint16_t cycle = 1; cycle <= 3; ++cycle) stop_colour_cycle(cycle);
}

void set_palette_entry(int16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    if (!full_colour) return;
    RegisterBlock r{};
    // Video BIOS function 0x1010 sets one DAC register: BX holds the index, DH red, CH green and
    // CL blue.
    r.set_ax(0x1010);
    r.set_bx(uint16_t(index));
    r.dh = red;
    r.ch = green;
    r.cl = blue;
    int86(0x10, &r, &r);
}

void set_base_colours(const uint8_t* colours) {
    std::memcpy(g_base_colours, colours, kBaseColourBytes);
}

void load_with_base_colours(const char* name) {
    if (!full_colour) return;
    uint8_t chunk[kPaletteChunkSize] = {};
    load_palette_into(name, chunk, sizeof chunk);
    // The first six bytes of the chunk are kept and the next 48 take the base colours. Entry 45 is
    // set after the chunk is applied, so it overrides the chunk.
    std::memcpy(chunk + 6, g_base_colours, kBaseColourBytes);
    set_palette_chunk(chunk);
    set_palette_entry(45, 51, 39, 25);
}

}  // namespace game
