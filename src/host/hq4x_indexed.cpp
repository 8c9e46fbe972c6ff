// The presentation path: frames of palette indices. The difference test of
// every pair of palette colours is kept in a table and updated only for
// colours that change; a block is rescaled only when a pixel of its 3 x 3
// neighbourhood changed its index or its colour since the previous frame.
// Blocks scaled under the current palette are remembered by their
// neighbourhood, as the game's screens repeat tiles, letters and frames.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "host/hq4x.h"
#include "host/hq4x_blocks.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr std::ptrdiff_t kPitch = kWidth * kHq4xFactor;

constexpr int kCacheBits = 11;
constexpr int kCacheCreditLimit = 256;
constexpr int kCacheRest = 2048;

// One remembered block: its neighbourhood w1..w4, w6..w9 (a byte each) and
// w5, and the palette generation it was scaled under (0: empty).
struct CachedBlock {
    uint64_t around = 0;
    uint32_t generation = 0;
    uint8_t centre = 0;
    uint32_t pixels[16] = {};
};

struct IndexedFrame {
    // False until the first frame and after hq4x_reset.
    bool valid = false;
    // The buffer the previous frame went into (compared, never read).
    const uint32_t* output = nullptr;
    std::array<uint32_t, 256> palette{};
    // The colour-table fields of each palette colour: Y, U and V levels.
    std::array<int16_t, 256> y{};
    std::array<int16_t, 256> u{};
    std::array<int16_t, 256> v{};
    // differ[i][j]: 1 when colours i and j count as different.
    std::array<std::array<uint8_t, 256>, 256> differ{};
    std::array<uint8_t, kWidth * kHeight> indices{};
    // Within a call: the changed pixels of each row widened by one column
    // each way (the blocks of that row they reach), and which rows have any.
    // Both are clear between calls.
    std::array<uint8_t, kWidth * kHeight> touched{};
    std::array<bool, kHeight> row_touched{};
    // Raised whenever a palette colour changes, so that older blocks of the
    // cache no longer match.
    uint32_t generation = 1;
    std::array<CachedBlock, 1 << kCacheBits> cache{};
    // The cache pays where at least about one block in four repeats: hits
    // raise the credit by 3, misses lower it by 1, and when it falls below
    // its lower limit the next blocks are scaled without the cache before it
    // is tried again.
    int cache_credit = 0;
    int cache_rest = 0;
};

IndexedFrame& indexed_frame() {
    static IndexedFrame frame;
    return frame;
}

bool colours_differ(const IndexedFrame& f, uint8_t a, uint8_t b) {
    return f.differ[a][b] != 0;
}

void set_colour(IndexedFrame& f, int c, uint32_t word) {
    const uint32_t entry = hq4x_yuv(word);
    f.palette[c] = word;
    f.y[c] = static_cast<int16_t>(entry >> 16 & 0xFF);
    f.u[c] = static_cast<int16_t>(entry >> 8 & 0xFF);
    f.v[c] = static_cast<int16_t>(entry & 0xFF);
}

// Colour a against every colour: different unless the words are equal or
// they are within 48 levels of Y, 7 of U and 6 of V (the test of
// hq4x_yuv_differ, on the fields taken apart).
void compute_difference_row(IndexedFrame& f, int a) {
    const uint32_t word = f.palette[a];
    const int y = f.y[a], u = f.u[a], v = f.v[a];
    uint8_t* row = f.differ[a].data();
    // Without branches, so that the compiler can do many colours at once:
    // |d| > n is (d + n) > 2n as an unsigned number.
    for (int b = 0; b < 256; ++b) {
        const auto outside = [](int d, int n) {
            return static_cast<unsigned>(d + n) > static_cast<unsigned>(2 * n);
        };
        const bool far = outside(f.y[b] - y, 48) | outside(f.u[b] - u, 7) | outside(f.v[b] - v, 6);
        row[b] = static_cast<uint8_t>(far & (f.palette[b] != word));
    }
}

void rebuild_differences(IndexedFrame& f) {
    for (int a = 0; a < 256; ++a) compute_difference_row(f, a);
}

// Recomputes the differences of colour c against every colour, both ways
// (the test is symmetric).
void update_differences(IndexedFrame& f, int c) {
    compute_difference_row(f, c);
    for (int other = 0; other < 256; ++other) f.differ[other][c] = f.differ[c][other];
}

void new_generation(IndexedFrame& f) {
    if (++f.generation != 0) return;
    for (CachedBlock& block : f.cache) block.generation = 0;
    f.generation = 1;
}

// Scales the block of neighbourhood c[1..9] into `pixels`.
void scale_new_block(const IndexedFrame& f, const uint8_t* c, uint32_t* pixels,
                     std::ptrdiff_t pitch) {
    const uint8_t c5 = c[5];
    unsigned pattern = 0;
    for (int bit = 0; bit < 8; ++bit)
        pattern |= static_cast<unsigned>(colours_differ(f, c5, c[kHq4xPatternNeighbours[bit]]))
                   << bit;
    const Hq4xPatternTests& pair = kHq4xPatternTests[pattern];
    unsigned tests = 0;
    for (int k = 0; k < pair.count; ++k)
        tests |= static_cast<unsigned>(colours_differ(f, c[pair.a[k]], c[pair.b[k]])) << k;
    uint32_t w[10];
    for (int k = 0; k < 10; ++k) w[k] = f.palette[c[k]];
    kHq4xBlockFns[pattern](w, tests, pixels, pitch);
}

void scale_row(IndexedFrame& f, const uint8_t* indices, int y, int x_begin, int x_end,
               uint32_t* output) {
    const uint8_t* above = indices + std::max(y - 1, 0) * kWidth;
    const uint8_t* here = indices + y * kWidth;
    const uint8_t* below = indices + std::min(y + 1, kHeight - 1) * kWidth;
    uint32_t* block =
        output + static_cast<std::ptrdiff_t>(y) * kHq4xFactor * kPitch + x_begin * kHq4xFactor;
    for (int x = x_begin; x < x_end; ++x, block += kHq4xFactor) {
        const int left = x > 0 ? x - 1 : 0;
        const int right = x < kWidth - 1 ? x + 1 : x;
        const uint8_t c5 = here[x];
        const uint8_t c[10] = {0,  above[left], above[x],    above[right], here[left],
                               c5, here[right], below[left], below[x],     below[right]};
        if (((c[1] ^ c5) | (c[2] ^ c5) | (c[3] ^ c5) | (c[4] ^ c5) | (c[6] ^ c5) | (c[7] ^ c5) |
             (c[8] ^ c5) | (c[9] ^ c5)) == 0) {
            hq4x_fill_block(f.palette[c5], block, kPitch);
            continue;
        }
        if (f.cache_rest > 0) {
            --f.cache_rest;
            scale_new_block(f, c, block, kPitch);
            continue;
        }
        uint64_t around = 0;
        for (int k = 9; k >= 1; --k)
            if (k != 5) around = around << 8 | c[k];
        const uint64_t hash = (around ^ c5) * 0x9E3779B97F4A7C15u;
        CachedBlock& cached = f.cache[hash >> (64 - kCacheBits)];
        if (cached.generation == f.generation && cached.around == around && cached.centre == c5) {
            f.cache_credit = std::min(f.cache_credit + 3, kCacheCreditLimit);
        } else {
            scale_new_block(f, c, cached.pixels, 4);
            cached.around = around;
            cached.centre = c5;
            cached.generation = f.generation;
            if (--f.cache_credit < -kCacheCreditLimit) {
                f.cache_credit = 0;
                f.cache_rest = kCacheRest;
            }
        }
        for (int row = 0; row < 4; ++row)
            std::memcpy(block + row * kPitch, cached.pixels + row * 4, 4 * sizeof(uint32_t));
    }
}

void scale_whole_frame(IndexedFrame& f, const uint8_t* indices, const uint32_t* palette,
                       uint32_t* output) {
    for (int c = 0; c < 256; ++c) set_colour(f, c, palette[c]);
    rebuild_differences(f);
    new_generation(f);
    std::memcpy(f.indices.data(), indices, f.indices.size());
    for (int y = 0; y < kHeight; ++y) scale_row(f, indices, y, 0, kWidth, output);
    f.valid = true;
    f.output = output;
}

void scale_changes(IndexedFrame& f, const uint8_t* indices, const uint32_t* palette,
                   uint32_t* output) {
    std::array<bool, 256> recoloured{};
    int recoloured_count = 0;
    for (int c = 0; c < 256; ++c) {
        if (palette[c] == f.palette[c]) continue;
        set_colour(f, c, palette[c]);
        recoloured[c] = true;
        ++recoloured_count;
    }
    // Each colour's update costs two of the whole table's 256 rows.
    if (recoloured_count > 64) {
        rebuild_differences(f);
    } else {
        for (int c = 0; c < 256; ++c)
            if (recoloured[c]) update_differences(f, c);
    }
    const bool any_recoloured = recoloured_count > 0;
    if (any_recoloured) new_generation(f);

    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* now = indices + y * kWidth;
        uint8_t* before = f.indices.data() + y * kWidth;
        if (!any_recoloured && std::memcmp(now, before, kWidth) == 0) continue;
        uint8_t* touched = f.touched.data() + y * kWidth;
        bool row_touched = false;
        for (int x = 0; x < kWidth; ++x) {
            if (now[x] == before[x] && !recoloured[now[x]]) continue;
            touched[std::max(x - 1, 0)] = touched[x] = touched[std::min(x + 1, kWidth - 1)] = 1;
            row_touched = true;
        }
        if (!row_touched) continue;
        f.row_touched[y] = true;
        std::memcpy(before, now, kWidth);
    }

    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* above =
            y > 0 && f.row_touched[y - 1] ? &f.touched[(y - 1) * kWidth] : nullptr;
        const uint8_t* here = f.row_touched[y] ? &f.touched[y * kWidth] : nullptr;
        const uint8_t* below =
            y + 1 < kHeight && f.row_touched[y + 1] ? &f.touched[(y + 1) * kWidth] : nullptr;
        if (!above && !here && !below) continue;
        const auto touched = [&](int x) {
            return (above && above[x]) || (here && here[x]) || (below && below[x]);
        };
        for (int x = 0; x < kWidth; ++x) {
            if (!touched(x)) continue;
            int end = x + 1;
            while (end < kWidth && touched(end)) ++end;
            scale_row(f, indices, y, x, end, output);
            x = end;
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        if (!f.row_touched[y]) continue;
        std::memset(&f.touched[y * kWidth], 0, kWidth);
        f.row_touched[y] = false;
    }
}

}  // namespace

bool hq4x_scale_indexed(const uint8_t* indices, const uint32_t* palette, uint32_t* output) {
    IndexedFrame& f = indexed_frame();
    if (!f.valid || f.output != output)
        scale_whole_frame(f, indices, palette, output);
    else
        scale_changes(f, indices, palette, output);
    return true;
}

void hq4x_reset() {
    indexed_frame().valid = false;
}
