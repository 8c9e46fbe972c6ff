// The hq4x scaler against the plain evaluation of its rules: a whole new
// frame, and a frame where only the mouse pointer moved.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "../tests/host/hq4x_oracle.h"
#include "host/hq4x.h"
#include "host/hq4x_rules_text.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// The scaler writes 4 x 4 output pixels per input pixel: 320 * 200 * 16 = 1,024,000 words.
constexpr std::size_t kOutSize = kWidth * kHeight * 16;

// Both frames share one palette and differ only where the pointer is drawn.
struct Scene {
    std::array<uint32_t, 256> palette{};
    std::vector<uint8_t> before;  // pointer at (150, 90)
    std::vector<uint8_t> after;   // pointer moved to (153, 92)
};

void draw_pointer(std::vector<uint8_t>& indices, int px, int py) {
    // An arrow: white inside a black outline, 10 x 16.
    for (int y = 0; y < 16; ++y) {
        // Rows 0 to 10 widen by one pixel per row, and rows 11 to 15 narrow as 16 - y. Row 12, for
        // example, is 4 wide, with outline pixels at x = 0 and x = 3.
        const int w = y < 11 ? y + 1 : 16 - y;
        // Widths are capped at 10, so row 10 (w = 11) loses its right outline pixel at x = 10.
        for (int x = 0; x < w && x < 10; ++x) {
            // The bottom row is drawn entirely in the outline colour.
            const bool outline = x == 0 || x == w - 1 || y == 15;
            indices[(py + y) * kWidth + px + x] = outline ? 0 : 15;
        }
    }
}

// A screen like the game's: a menu bar and a side panel of flat colours with
// lines of text-like dots, and a map of 16 x 16 terrain tiles with dithered
// patterns of two or three colours each.
Scene make_scene(bool noise) {
    Scene scene;
    // A fixed seed makes the palette, tiles and dots the same on every run.
    std::mt19937 rng(7);
    for (int i = 0; i < 256; ++i) {
        const uint32_t r = rng() % 64, g = rng() % 64, b = rng() % 64;
        // Each 6-bit channel becomes 8 bits by repeating its top bits. For example, 63 becomes 252
        // | 3 = 255, and 32 becomes 128 | 2 = 130.
        scene.palette[i] = ((r << 2 | r >> 4) << 16) | ((g << 2 | g >> 4) << 8) | (b << 2 | b >> 4);
    }
    // Indices 0 and 15 are pinned to black and white, the pointer's outline and fill.
    scene.palette[0] = 0x000000;
    scene.palette[15] = 0xFFFFFF;
    std::vector<uint8_t> indices(kWidth * kHeight, 7);
    if (noise) {
        // In noise mode every pixel gets a random index, so no two neighbours are likely to match.
        for (uint8_t& index : indices) index = static_cast<uint8_t>(rng());
    } else {
        std::array<std::array<uint8_t, 256>, 6> tiles{};
        for (auto& tile : tiles) {
            // Each tile has a base index from 32 to 95; about one pixel in five is base + 1 or
            // base + 2, which gives the dither.
            const auto base = static_cast<uint8_t>(32 + rng() % 64);
            for (uint8_t& pixel : tile)
                pixel = static_cast<uint8_t>(rng() % 5 == 0 ? base + 1 + rng() % 2 : base);
        }
        // The map area starts at x = 80 and y = 8. For x = 96, y = 8 the tile is (1 * 7 + 0) % 6 =
        // 1. Because 80 is a multiple of 16, x % 16 equals the column within the tile.
        for (int y = 8; y < kHeight; ++y)
            for (int x = 80; x < kWidth; ++x)
                indices[y * kWidth + x] =
                    tiles[((x - 80) / 16 * 7 + (y - 8) / 16 * 3) % 6][(y - 8) % 16 * 16 + x % 16];
        // There are twenty rows of text dots, seven pixels tall every nine rows, starting at y =
        // 12. The last one starts at y = 183 and ends at 189; the bound at kHeight keeps rows on
        // screen.
        for (int line = 0; line < 20; ++line)
            for (int x = 4; x < 76; ++x)
                for (int y = 12 + line * 9; y < 19 + line * 9 && y < kHeight; ++y)
                    if (rng() % 3 == 0) indices[y * kWidth + x] = 0;
        // Row 8 is drawn solid black under the bar, and row 3 gets scattered dots.
        for (int x = 0; x < kWidth; ++x) {
            indices[x + 8 * kWidth] = 0;
            if (rng() % 3 == 0) indices[x + 3 * kWidth] = 0;
        }
    }
    // Both frames copy the same background before their pointers are drawn, so they differ only
    // around (150, 90) to (163, 108).
    scene.before = indices;
    scene.after = indices;
    draw_pointer(scene.before, 150, 90);
    draw_pointer(scene.after, 153, 92);
    return scene;
}

// The word-input scaler and the oracle take 32-bit colours, so indices are looked up in the
// palette once, outside the timed loops.
std::vector<uint32_t> words(const std::vector<uint8_t>& indices,
                            const std::array<uint32_t, 256>& palette) {
    std::vector<uint32_t> in(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) in[i] = palette[indices[i]];
    return in;
}

const hq4x_oracle::Rules& oracle_rules() {
    // The function-local static is parsed on the first call only; later calls return the same
    // rules.
    static const hq4x_oracle::Rules rules = hq4x_oracle::parse(kHq4xRulesText);
    return rules;
}

struct TableYuv {
    const uint32_t* table = hq4x_yuv_table();
    // Only the low 24 bits index the table, so the top byte of a colour is ignored; the table must
    // cover every 24-bit colour.
    uint32_t operator()(uint32_t colour) const { return table[colour & 0xFFFFFF]; }
};

// Argument 0: the game-like screen; 1: random indices (every block busy).
void BM_Hq4xFullFrame(benchmark::State& state) {
    const Scene scene = make_scene(state.range(0) == 1);
    std::vector<uint32_t> out(kOutSize);
    for (auto _ : state) {
        // The scaler is reset before every frame, so each iteration pays for a whole frame.
        hq4x_reset();
        hq4x_scale_indexed(scene.before.data(), scene.palette.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Hq4xFullFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Hq4xPointerMoved(benchmark::State& state) {
    const Scene scene = make_scene(state.range(0) == 1);
    std::vector<uint32_t> out(kOutSize);
    hq4x_reset();
    // An untimed first frame primes the scaler with `before`; each timed frame after it then
    // differs from the previous one only around the pointer.
    hq4x_scale_indexed(scene.before.data(), scene.palette.data(), out.data());
    bool moved = false;
    for (auto _ : state) {
        // The loop alternates after, before, after, and so on.
        moved = !moved;
        const std::vector<uint8_t>& frame = moved ? scene.after : scene.before;
        hq4x_scale_indexed(frame.data(), scene.palette.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Hq4xPointerMoved)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A fade: every palette colour changes between two frames.
void BM_Hq4xPaletteFadeStep(benchmark::State& state) {
    const Scene scene = make_scene(state.range(0) == 1);
    std::array<uint32_t, 256> darker = scene.palette;
    // Halving each channel: the mask clears the bit each channel receives from its neighbour. For
    // example, 0x010203 >> 1 is 0x008101, which the mask turns into 0x000101.
    for (uint32_t& colour : darker) colour = (colour >> 1) & 0x7F7F7F;
    std::vector<uint32_t> out(kOutSize);
    hq4x_reset();
    hq4x_scale_indexed(scene.before.data(), scene.palette.data(), out.data());
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        // The indices stay the same and only the palette alternates, so every colour differs from
        // the previous frame.
        hq4x_scale_indexed(scene.before.data(), (dark ? darker : scene.palette).data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Hq4xPaletteFadeStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Hq4xScaleWords(benchmark::State& state) {
    const Scene scene = make_scene(state.range(0) == 1);
    const std::vector<uint32_t> in = words(scene.before, scene.palette);
    std::vector<uint32_t> out(kOutSize);
    // The call puts the table's first use before the timed loop.
    hq4x_yuv_table();
    for (auto _ : state) {
        // hq4x_scale takes colours directly, so no palette lookup is timed here.
        hq4x_scale(in.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Hq4xScaleWords)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The oracle has no memory of the previous frame: a moved pointer costs it a
// whole frame. Each colour conversion uses the formula, or with
// `_table` the scaler's colour table.
template <typename Yuv>
void oracle_frames(benchmark::State& state, bool pointer_moves) {
    const Scene scene = make_scene(state.range(0) == 1);
    const std::vector<uint32_t> before = words(scene.before, scene.palette);
    const std::vector<uint32_t> after = words(scene.after, scene.palette);
    std::vector<uint32_t> out(kOutSize);
    const Yuv yuv;
    bool moved = false;
    for (auto _ : state) {
        // When pointer_moves is false, moved stays false and every iteration scales `before`; when
        // it is true, the frames alternate.
        moved = pointer_moves && !moved;
        // The rules are parsed on the first timed iteration, because oracle_rules is first called
        // here.
        hq4x_oracle::scale(oracle_rules(), (moved ? after : before).data(), kWidth, kHeight,
                           out.data(), yuv);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Hq4xOracleFullFrame(benchmark::State& state) {
    oracle_frames<hq4x_oracle::FormulaYuv>(state, false);
}
BENCHMARK(BM_Hq4xOracleFullFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Hq4xOraclePointerMoved(benchmark::State& state) {
    oracle_frames<hq4x_oracle::FormulaYuv>(state, true);
}
// This benchmark is registered for the game-like screen only.
BENCHMARK(BM_Hq4xOraclePointerMoved)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Hq4xOracleFullFrame_table(benchmark::State& state) {
    oracle_frames<TableYuv>(state, false);
}
BENCHMARK(BM_Hq4xOracleFullFrame_table)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
