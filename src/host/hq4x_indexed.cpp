// The presentation path: frames of palette indices. The difference test of
// every pair of palette colours is kept as bits and updated only for colours
// that change; a block is rescaled only when a pixel of its 3 x 3
// neighbourhood changed its index or its colour since the previous frame.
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

struct IndexedFrame {
    // False until the first frame and after hq4x_reset.
    bool valid = false;
    // The buffer the previous frame went into (compared, never read).
    const uint32_t* output = nullptr;
    std::array<uint32_t, 256> palette{};
    std::array<uint32_t, 256> yuv{};
    // Bit j % 64 of differ[i][j / 64]: colours i and j count as different.
    std::array<std::array<uint64_t, 4>, 256> differ{};
    std::array<uint8_t, kWidth * kHeight> indices{};
    // Within a call: the changed pixels of each row widened by one column
    // each way (the blocks of that row they reach), and which rows have any.
    // Both are clear between calls.
    std::array<uint8_t, kWidth * kHeight> touched{};
    std::array<bool, kHeight> row_touched{};
};

IndexedFrame& indexed_frame() {
    static IndexedFrame frame;
    return frame;
}

bool colours_differ(const IndexedFrame& f, uint8_t a, uint8_t b) {
    return (f.differ[a][b >> 6] >> (b & 63)) & 1;
}

void set_colours_differ(IndexedFrame& f, int a, int b, bool different) {
    const uint64_t bit = uint64_t{1} << (b & 63);
    if (different)
        f.differ[a][b >> 6] |= bit;
    else
        f.differ[a][b >> 6] &= ~bit;
}

// Recomputes the difference bits of colour c against every colour, both ways.
void update_differences(IndexedFrame& f, int c) {
    for (int other = 0; other < 256; ++other) {
        const bool different =
            f.palette[c] != f.palette[other] && hq4x_yuv_differ(f.yuv[c], f.yuv[other]);
        set_colours_differ(f, c, other, different);
        set_colours_differ(f, other, c, different);
    }
}

void scale_block_at(const IndexedFrame& f, const uint8_t* indices, int x, int y, uint32_t* output) {
    const uint8_t* rows[3] = {
        indices + std::max(y - 1, 0) * kWidth,
        indices + y * kWidth,
        indices + std::min(y + 1, kHeight - 1) * kWidth,
    };
    const int columns[3] = {std::max(x - 1, 0), x, std::min(x + 1, kWidth - 1)};
    uint8_t c[10] = {};
    bool flat = true;
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            c[1 + r * 3 + col] = rows[r][columns[col]];
            flat = flat && rows[r][columns[col]] == rows[1][x];
        }
    }
    uint32_t* block =
        output + static_cast<std::ptrdiff_t>(y) * kHq4xFactor * kPitch + x * kHq4xFactor;
    if (flat) {
        hq4x_fill_block(f.palette[c[5]], block, kPitch);
        return;
    }
    unsigned pattern = 0;
    for (int bit = 0; bit < 8; ++bit)
        pattern |= static_cast<unsigned>(colours_differ(f, c[5], c[kHq4xPatternNeighbours[bit]]))
                   << bit;
    const Hq4xPatternTests& pair = kHq4xPatternTests[pattern];
    unsigned tests = 0;
    for (int k = 0; k < pair.count; ++k)
        tests |= static_cast<unsigned>(colours_differ(f, c[pair.a[k]], c[pair.b[k]])) << k;
    uint32_t w[10] = {};
    for (int k = 1; k <= 9; ++k) w[k] = f.palette[c[k]];
    kHq4xBlockFns[pattern](w, tests, block, kPitch);
}

void scale_whole_frame(IndexedFrame& f, const uint8_t* indices, const uint32_t* palette,
                       uint32_t* output) {
    for (int c = 0; c < 256; ++c) {
        f.palette[c] = palette[c];
        f.yuv[c] = hq4x_yuv(palette[c]);
    }
    for (int c = 0; c < 256; ++c) update_differences(f, c);
    std::memcpy(f.indices.data(), indices, f.indices.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) scale_block_at(f, indices, x, y, output);
    f.valid = true;
    f.output = output;
}

void scale_changes(IndexedFrame& f, const uint8_t* indices, const uint32_t* palette,
                   uint32_t* output) {
    std::array<bool, 256> recoloured{};
    bool any_recoloured = false;
    for (int c = 0; c < 256; ++c) {
        if (palette[c] == f.palette[c]) continue;
        f.palette[c] = palette[c];
        f.yuv[c] = hq4x_yuv(palette[c]);
        recoloured[c] = any_recoloured = true;
    }
    if (any_recoloured)
        for (int c = 0; c < 256; ++c)
            if (recoloured[c]) update_differences(f, c);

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
        for (int x = 0; x < kWidth; ++x)
            if ((above && above[x]) || (here && here[x]) || (below && below[x]))
                scale_block_at(f, indices, x, y, output);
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
