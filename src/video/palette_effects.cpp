/*
 * Keeps one palette fade and eight colour cycles as file-level state that only ever touches the
 * DAC. A fade snapshots the current DAC, and each fade_step writes a precomputed blend and
 * computes the next one until the step count runs out. A colour cycle copies a run of DAC entries
 * once, doubled so that every rotation is one contiguous window. Each colour_cycle_step counts a
 * cycle's speed down and writes that window shifted by one entry. A cycle must be defined before
 * it is started, and defining it again stops it.
 */
#include "video/palette_effects.h"

#include <algorithm>
#include <cstring>

#include "host/timing.h"
#include "host/video.h"

namespace {

constexpr int kComponents = 256 * 3;

struct Fade {
    uint8_t start[kComponents];
    uint8_t target[kComponents];
    uint8_t next[kComponents];
    uint16_t weight = 0;
    uint16_t weight_step = 0;
    uint16_t remaining = 0;
};

struct ColourCycle {
    int16_t step = 0;  // -3 or +3 palette bytes
    int16_t position = 0;
    int16_t byte_count = 0;
    uint8_t first = 0;
    uint16_t speed = 0;
    uint16_t countdown = 0;  // 0: stopped
    // Holds n entries plus n - 1 repeated, 6n - 3 bytes, at most 93, so a 3n-byte window starting
    // below 3n stays inside.
    uint8_t colours[93] = {};
};

Fade g_fade;
ColourCycle g_cycles[8];

// Rounds by bit 15: with w = 32768, start 0 and target 63, the sum is 2,064,384, giving 31 plus 1,
// so 32. At the saturated weight 65535 the result equals the target exactly.
void compute_next_palette() {
    uint32_t w = g_fade.weight;
    for (int i = 0; i < kComponents; ++i) {
        uint32_t sum = g_fade.target[i] * w + g_fade.start[i] * (65535 - w);
        g_fade.next[i] = uint8_t((sum >> 16) + ((sum >> 15) & 1));
    }
    g_fade.weight =
        uint16_t(std::min<uint32_t>(uint32_t(g_fade.weight) + g_fade.weight_step, 65535));
}

// A fade only advances while the timer service runs; stopped, it would
// never end, so its target is applied at once.
void wait_for_fade() {
    while (g_fade.remaining) {
        if (!timer_enabled()) {
            g_fade.remaining = 0;
            set_dac_range(0, 256, g_fade.target);
            return;
        }
        service_and_sleep();
    }
}

}  // namespace

void begin_fade(uint16_t duration, const uint8_t* target_colours) {
    // A zero low byte changes nothing, and a fade that is already running keeps going.
    if ((duration & 0xFF) == 0) return;
    if (!timer_enabled()) {
        g_fade.remaining = 0;
        set_dac_range(0, 256, target_colours);
        return;
    }
    start_fade_steps(duration, target_colours);
}

void start_fade_steps(uint16_t duration, const uint8_t* target_colours) {
    uint16_t steps = uint16_t((duration & 0xFF) * 6);
    if (steps == 0) return;
    get_dac_range(0, 256, g_fade.start);
    std::memcpy(g_fade.target, target_colours, kComponents);
    // steps is a multiple of 6, so steps - 1 is at least 5. For duration 1 there are 6 steps with
    // a weight_step of 13107; the fifth reaches 65535, so the last two show the target.
    g_fade.weight_step = uint16_t(65536u / uint16_t(steps - 1));
    g_fade.weight = g_fade.weight_step;
    compute_next_palette();
    g_fade.remaining = steps;
}

bool fade_running() {
    return g_fade.remaining != 0;
}

void fade_to_palette(uint16_t duration, const uint8_t* palette_chunk) {
    begin_fade(duration, palette_chunk + 6);
    wait_for_fade();
}

void fade_to_colour(uint16_t duration, uint8_t red, uint8_t green, uint8_t blue) {
    uint8_t target[kComponents];
    for (int i = 0; i < 256; ++i) {
        target[3 * i] = red;
        target[3 * i + 1] = green;
        target[3 * i + 2] = blue;
    }
    begin_fade(duration, target);
    wait_for_fade();
}

void fade_step() {
    if (!g_fade.remaining) return;
    set_dac_range(0, 256, g_fade.next);
    --g_fade.remaining;
    compute_next_palette();
}

void define_colour_cycle(uint16_t cycle, uint16_t speed, uint16_t first, uint16_t last) {
    if (cycle < 1 || cycle > 8 || last <= first) return;
    ColourCycle& c = g_cycles[cycle - 1];
    // Only the first 16 entries of a longer range cycle: first 32 and last 63 cycle entries 32 to
    // 47.
    int n = std::min<int>(last - first + 1, 16);
    c = ColourCycle{};
    get_dac_range(first, uint16_t(n), c.colours);
    std::memcpy(c.colours + 3 * n, c.colours, size_t(3 * (n - 1)));
    c.byte_count = int16_t(3 * n);
    c.first = uint8_t(first);
    c.speed = speed;
}

void start_colour_cycle(int16_t direction) {
    int k = direction < 0 ? -direction : direction;
    if (k < 1 || k > 8) return;
    ColourCycle& c = g_cycles[k - 1];
    c.step = direction > 0 ? 3 : -3;
    // With a speed of 0 the countdown stays 0, so the cycle never runs.
    c.countdown = c.speed;
}

void stop_colour_cycle(uint16_t cycle) {
    if (cycle >= 1 && cycle <= 8) g_cycles[cycle - 1].countdown = 0;
}

void colour_cycle_step() {
    for (ColourCycle& c : g_cycles) {
        if (c.countdown == 0) continue;
        if (--c.countdown != 0) continue;
        c.countdown = c.speed;
        // Moving the window back one entry moves each colour to the next higher index. With n = 4
        // (12 bytes) and step +3, position 0 becomes -3 and wraps to 9.
        int16_t position = int16_t(c.position - c.step);
        if (position < 0) position = int16_t(position + c.byte_count);
        if (position >= c.byte_count) position = 0;
        c.position = position;
        set_dac_range(c.first, uint16_t(c.byte_count / 3), c.colours + position);
    }
}

void reset_palette_effects() {
    g_fade.remaining = 0;
    for (ColourCycle& c : g_cycles) c = ColourCycle{};
}
