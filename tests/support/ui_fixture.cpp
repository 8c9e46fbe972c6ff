/*
 * Builds the headless screen that the toolkit's tests draw on. SetUp brings up the host, video
 * mode, driver slots, pages and sprite heap, and loads a font file that is built once in memory.
 * It then starts the timer and mouse, resets the toolkit's settings and paints page 0 in colour 1.
 * answer_at arms a one-shot event feed that, once the host clock is due, copies page 0 and queues
 * a key; the answered_* helpers read that copy.
 */
#include "support/ui_fixture.h"

#include <cstring>

#include "dos/c_library.h"
#include "dos/driver_slots.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_state.h"
#include "host/host_clock.h"
#include "host/input.h"
#include "host/timing.h"
#include "video/fonts.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/sprites.h"

using namespace game;

namespace {

struct FontShape {
    uint8_t height;
    uint8_t bytes_per_row;  // 1: 4-pixel blocks; 2: 16-pixel blocks
    uint8_t width;
};

constexpr FontShape kFonts[5] = {{8, 1, 5}, {6, 1, 5}, {8, 1, 5}, {8, 1, 5}, {14, 2, 17}};
constexpr uint8_t kFirst = 32, kLast = 127;

// The layout is a count byte, five two-byte little-endian offsets, then for each font 96 widths,
// an 8-byte header and the bitmap; each offset points just past its header, e.g. font 0's bitmap
// starts at 12 + 96 + 8 = 116.
std::vector<uint8_t> build_font_file() {
    std::vector<uint8_t> file(2 + 2 * 5, 0);
    file[0] = 5;
    for (int n = 0; n < 5; ++n) {
        const FontShape& shape = kFonts[n];
        int count = kLast - kFirst + 1;
        for (int c = 0; c < count; ++c) file.push_back(c == 0 ? 2 : shape.width);
        file.insert(file.end(), {kFirst, kLast, shape.bytes_per_row, 0, shape.height, 1, 0, 0});
        uint16_t bitmap = uint16_t(file.size());
        file[2 + 2 * n] = uint8_t(bitmap);
        file[3 + 2 * n] = uint8_t(bitmap >> 8);
        for (int row = 0; row < shape.height; ++row) {
            for (int c = 0; c < count; ++c) {
                // Ink goes on rows 1 to height - 3 and never on the first character; a 1-byte row
                // sets its upper four bits and a 2-byte row sets all sixteen, e.g. height 8 inks
                // rows 1 to 5.
                bool ink = c != 0 && row >= 1 && row < shape.height - 2;
                for (int b = 0; b < shape.bytes_per_row; ++b)
                    file.push_back(ink ? (shape.bytes_per_row == 1 ? 0xF0 : 0xFF) : 0);
            }
        }
    }
    // The driver reads glyph rows as words: room for the last one.
    file.insert(file.end(), {0, 0});
    return file;
}

struct Answer {
    uint64_t at_ns;
    uint16_t key;
    bool pending;
    bool given;
    std::vector<uint8_t> screen;
};
Answer g_answer;

// Runs on every event poll but does nothing until it is armed and the clock has reached at_ns; it
// then fires once, because clearing pending makes later calls return early.
void answer_feed() {
    if (!g_answer.pending || host_now_ns() < g_answer.at_ns) return;
    // The copy is taken before the key is queued, so it shows the screen that was waiting for the
    // key.
    g_answer.screen.assign(page_memory(0), page_memory(0) + kPageSize);
    queue_key(g_answer.key);
    g_answer.pending = false;
    g_answer.given = true;
}

}  // namespace

void UiTest::answer_at(uint64_t at_ns, uint16_t key) {
    g_answer.at_ns = at_ns;
    g_answer.key = key;
    g_answer.pending = true;
    g_answer.given = false;
    set_event_feed(answer_feed);
}

bool UiTest::answered() {
    return g_answer.given;
}

// The copy is read at 320 bytes per row; until an answer is given it is empty and every pixel
// reads 0.
uint8_t UiTest::answered_pixel(int x, int y) {
    return g_answer.screen.empty() ? 0 : g_answer.screen[y * 320 + x];
}

int UiTest::answered_count(int x, int y, int w, int h, uint8_t colour) {
    int count = 0;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            count += answered_pixel(column, row) == colour;
    return count;
}

// Built on first use and kept for the whole process, so every test loads identical bytes.
const std::vector<uint8_t>& test_font_file() {
    static const std::vector<uint8_t> file = build_font_file();
    return file;
}

void UiTest::SetUp() {
    HostTest::SetUp();
    open_window();
    set_video_mode(0x13);
    reset_driver_slots();
    mark_slots(0, kDriverSlotCount);
    reset_pages();
    reset_sprite_heap();
    reset_pointer();
    for (uint16_t page = 1; page <= 3; ++page) set_page_segment(page, allocate_page(page));
    load_font_table(test_font_file().data(), uint32_t(test_font_file().size()));
    timer_start();
    clear_game_state();
    reset_screen_port();
    reset_pointer_counter();
    reset_dialog_settings();
    dialog_ok_button = false;
    dialog_help_requested = false;
    leader_portrait_shown = false;
    stone_panels_enabled = false;
    clear_message();
    mouse_in_use = true;
    mouse_start();
    pointer_on();
    // Each test starts with page 0 all in colour 1, so anything drawn stands out against a known
    // background.
    fill_page(0, 1);
}

void UiTest::TearDown() {
    // Cleared first so that an answer armed in one test can neither fire in nor be read by the
    // next.
    g_answer = Answer{};
    mouse_in_use = false;
    mouse_stop();
    timer_stop();
    HostTest::TearDown();
}

uint8_t UiTest::pixel(int x, int y) {
    return page_memory(0)[y * 320 + x];
}

void UiTest::fill_page(uint16_t page, uint8_t colour) {
    std::memset(page_memory(page), colour, kPageSize);
}

int UiTest::count_colour(int x, int y, int w, int h, uint8_t colour) {
    int count = 0;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) count += pixel(column, row) == colour;
    return count;
}
