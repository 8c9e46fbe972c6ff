// The graphics driver's hot paths: decoding and encoding a full-screen
// picture, and drawing a line of text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "video/draw_port.h"
#include "video/fonts.h"
#include "video/graphics_driver.h"
#include "video/pages.h"
#include "video/picture_files.h"
#include "video/picture_reader.h"
#include "video/picture_writer.h"

namespace {

std::vector<uint8_t> screen_image() {
    // Terrain-like content: runs of a few colours with scattered detail.
    std::vector<uint8_t> pixels(kPageSize);
    uint32_t seed = 7;
    for (int i = 0; i < kPageSize; ++i) {
        // This is a linear congruential step. When the top byte is below 40 (about one pixel in
        // six), the pixel takes a scattered index; otherwise it takes a band colour.
        seed = seed * 1103515245 + 12345;
        int x = i % kPageWidth, y = i / kPageWidth;
        // Bands are 16 wide and 10 tall, cycling through 12 colours. For example, x = 35, y = 25
        // gives (2 + 2) % 12 = 4.
        pixels[i] = (seed >> 24) < 40 ? uint8_t(seed >> 16) : uint8_t(((x / 16) + (y / 10)) % 12);
    }
    return pixels;
}

void set_up_driver() {
    init_conventional_memory();
    reset_driver_slots();
    mark_slots(0, 38);
    reset_pages();
    // Page 1 is the target used later by the picture load and by the draw port.
    uint16_t segment = allocate_page(1);
    set_page_segment(1, segment);
    // A 1-font file: 8 x 8 glyphs for ' ' .. 'z', every glyph a checker pattern.
    const int first = 32, last = 122, count = last - first + 1, rows = 8;
    // The header starts with four bytes, followed by one byte of 6 for each of the 91 glyphs.
    std::vector<uint8_t> fonts = {1, 0, 0, 0};
    for (int c = 0; c < count; ++c) fonts.push_back(6);
    fonts.insert(fonts.end(), {uint8_t(first), uint8_t(last), 1, 0, rows, 1, 0, 0});
    // Byte 2 records where the bitmap rows begin: 4 + 91 + 8 = 103.
    fonts[2] = uint8_t(fonts.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < count; ++c) fonts.push_back(r % 2 ? 0xA8 : 0x54);
    fonts.push_back(0);
    uint16_t data = 0;
    // The size is rounded up to 16-byte paragraphs; for example, 1000 bytes need 63.
    dos_allocate(uint16_t((kFontFileOffset + fonts.size() + 15) / 16), &data, nullptr);
    std::memcpy(far_pointer(data, kFontFileOffset), fonts.data(), fonts.size());
    start_graphics_driver(data, kFontFileOffset);
}

void BM_decode_full_screen_picture(benchmark::State& state) {
    set_up_driver();
    std::vector<uint8_t> pixels = screen_image();
    // The picture is encoded once outside the loop, so only decoding is timed.
    std::vector<uint8_t> file = encode_picture(pixels.data(), kPageWidth, kPageHeight);
    for (auto _ : state) {
        // A new source is made each iteration, so every decode reads the file from its start.
        MemoryPictureSource source(file);
        benchmark::DoNotOptimize(load_picture_from(source, 1, 0, 0, {}));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPageSize);
    // file_bytes reports the encoded size beside the decode speed.
    state.counters["file_bytes"] = double(file.size());
}
BENCHMARK(BM_decode_full_screen_picture);

void BM_encode_full_screen_picture(benchmark::State& state) {
    std::vector<uint8_t> pixels = screen_image();
    for (auto _ : state) {
        std::vector<uint8_t> file = encode_picture(pixels.data(), kPageWidth, kPageHeight);
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kPageSize);
}
BENCHMARK(BM_encode_full_screen_picture);

void BM_draw_text_line(benchmark::State& state) {
    set_up_driver();
    DrawPort port{1, 0, 0, 319, 199, 0, 15, 1, 1};
    const char* line = "The quick brown fox jumps over the lazy dog 0123456789";
    for (auto _ : state) benchmark::DoNotOptimize(draw_text(port, 2, 50, line));
    // Items are counted in characters, 54 per call.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(std::strlen(line)));
}
BENCHMARK(BM_draw_text_line);

}  // namespace
