// "fonts.dm": the font table read as the graphics driver reads it at its
// start, then every character of every font measured and drawn, with and
// without the extra rows. The file is held in a buffer of its own size, so
// a read past its end is caught.
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "video/draw_port.h"
#include "video/fonts.h"

namespace fuzz {

namespace {

constexpr uint16_t kMostFontsDrawn = 16;

std::vector<uint8_t> g_file;

void read_and_draw(Input input) {
    g_file.assign(input.begin(), input.end());
    load_font_table(g_file.data(), static_cast<uint32_t>(g_file.size()));
    char text[0x80 - 0x20 + 1] = {};
    for (int c = 0x20; c < 0x80; ++c) text[c - 0x20] = static_cast<char>(c);
    const uint16_t fonts = input_word(input, 0) < kMostFontsDrawn ? input_word(input, 0) : kMostFontsDrawn;
    for (uint16_t font = 1; font <= fonts; ++font) {
        for (const uint16_t flags : {uint16_t{0}, uint16_t{1}}) {
            DrawPort port = page_port(1);
            port.font = font;
            port.text_flags = flags;
            for (uint8_t c = 0; c < 0x80; ++c) char_width(font, c);
            font_height(font);
            draw_text(port, 0, 0, text);
            draw_text(port, 300, 190, text);
        }
    }
}

}  // namespace

void feed_fonts(const uint8_t* data, size_t size) {
    start_video_machine();
    run_guarded(read_and_draw, Input(data, size));
}

}  // namespace fuzz
