// The colour table and the scaling of XRGB8888 pictures.
#include "host/hq4x.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "host/hq4x_blocks.h"

namespace {

constexpr uint32_t kColourCount = 1u << 24;
constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 200;

}  // namespace

int hq4x_available(GraphicsFilter filter) {
    // Only hq4x has a prescale factor; every other filter reports 0.
    return filter == GraphicsFilter::hq4x ? kHq4xFactor : 0;
}

uint32_t hq4x_yuv(uint32_t colour) {
    const double r = (colour >> 16) & 0xFF;
    const double g = (colour >> 8) & 0xFF;
    const double b = colour & 0xFF;
    // Each value is truncated toward zero after its weighted sum, and 0x8080 then recentres u and
    // v, which can be negative. For pure blue (0, 0, 255), y = 29, u = 127 and v = -20.
    const int y = static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b);
    const int u = static_cast<int>(-0.169 * r - 0.331 * g + 0.5 * b);
    const int v = static_cast<int>(0.5 * r - 0.419 * g - 0.081 * b);
    return static_cast<uint32_t>(y * 65536 + u * 256 + v + 0x8080);
}

// The table holds hq4x_yuv of every colour. Each of the formula's products
// depends on one component only and the sums keep the formula's order, so
// taking the products from per-component lists gives the very same doubles.
const uint32_t* hq4x_yuv_table() {
    // The lambda runs once, on the first call, even when the first calls come at the same time; it
    // fills 2^24 words (64 MiB).
    static const std::unique_ptr<uint32_t[]> table = [] {
        double y_r[256], y_g[256], y_b[256], u_r[256], u_g[256], u_b[256];
        double v_r[256], v_g[256], v_b[256];
        for (int c = 0; c < 256; ++c) {
            const double x = c;
            y_r[c] = 0.299 * x, y_g[c] = 0.587 * x, y_b[c] = 0.114 * x;
            // u_g, v_g and v_b hold magnitudes; the loops below subtract them, so the formula's
            // negative terms come in the same order.
            u_r[c] = -0.169 * x, u_g[c] = 0.331 * x, u_b[c] = 0.5 * x;
            v_r[c] = 0.5 * x, v_g[c] = 0.419 * x, v_b[c] = 0.081 * x;
        }
        auto entries = std::make_unique_for_overwrite<uint32_t[]>(kColourCount);
        uint32_t* entry = entries.get();
        // Entries run in r, g, b order, so colour 0xRRGGBB is its own index.
        for (int r = 0; r < 256; ++r) {
            for (int g = 0; g < 256; ++g) {
                // The red and green parts are summed once per (r, g) pair, so the inner loop only
                // adds blue.
                const double y_rg = y_r[r] + y_g[g];
                const double u_rg = u_r[r] - u_g[g];
                const double v_rg = v_r[r] - v_g[g];
                for (int b = 0; b < 256; ++b) {
                    const int y = static_cast<int>(y_rg + y_b[b]);
                    const int u = static_cast<int>(u_rg + u_b[b]);
                    const int v = static_cast<int>(v_rg - v_b[b]);
                    *entry++ = static_cast<uint32_t>(y * 65536 + u * 256 + v + 0x8080);
                }
            }
        }
        return entries;
    }();
    return table.get();
}

bool hq4x_scale_image(const uint32_t* input, int width, int height, uint32_t* output) {
    // Sizes below 1 are refused with false and nothing written; output must hold width * height *
    // kHq4xFactor² words.
    if (width < 1 || height < 1) return false;
    const uint32_t* table = hq4x_yuv_table();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<uint32_t> yuv(count);
    // The top byte is masked off so the lookup stays within the table's 2^24 entries.
    for (std::size_t i = 0; i < count; ++i) yuv[i] = table[input[i] & 0xFFFFFF];

    const std::ptrdiff_t pitch = static_cast<std::ptrdiff_t>(width) * kHq4xFactor;
    // Indices 1 to 9 hold the 3 x 3 neighbourhood in reading order, so index 5 is the centre
    // pixel.
    uint32_t w[10] = {};
    uint32_t y[10] = {};
    for (int row = 0; row < height; ++row) {
        // Past the picture's edge the nearest row or column repeats.
        const std::ptrdiff_t rows[3] = {
            static_cast<std::ptrdiff_t>(std::max(row - 1, 0)) * width,
            static_cast<std::ptrdiff_t>(row) * width,
            static_cast<std::ptrdiff_t>(std::min(row + 1, height - 1)) * width,
        };
        uint32_t* block = output + static_cast<std::ptrdiff_t>(row) * kHq4xFactor * pitch;
        for (int x = 0; x < width; ++x, block += kHq4xFactor) {
            const int columns[3] = {std::max(x - 1, 0), x, std::min(x + 1, width - 1)};
            bool flat = true;
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    const std::ptrdiff_t at = rows[r] + columns[c];
                    w[1 + r * 3 + c] = input[at];
                    y[1 + r * 3 + c] = yuv[at];
                    flat = flat && input[at] == input[rows[1] + x];
                }
            }
            if (flat) {
                // A neighbourhood of one colour needs no pattern and fills the whole block with
                // it.
                hq4x_fill_block(w[5], block, pitch);
                continue;
            }
            const auto differ = [&](int a, int b) {
                // Two pixels differ only when their words differ and hq4x_yuv_differ also reports
                // their YUV values as different.
                return w[a] != w[b] && hq4x_yuv_differ(y[a], y[b]);
            };
            unsigned pattern = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (differ(5, kHq4xPatternNeighbours[bit])) pattern |= 1u << bit;
            const Hq4xPatternTests& pair = kHq4xPatternTests[pattern];
            unsigned tests = 0;
            // The pattern's own pixel pairs are compared too; bit k of tests holds pair k, and the
            // block function receives both.
            for (int k = 0; k < pair.count; ++k)
                if (differ(pair.a[k], pair.b[k])) tests |= 1u << k;
            kHq4xBlockFns[pattern](w, tests, block, pitch);
        }
    }
    return true;
}

bool hq4x_scale(const uint32_t* input, uint32_t* output) {
    return hq4x_scale_image(input, kFrameWidth, kFrameHeight, output);
}
