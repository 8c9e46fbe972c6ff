/*
 * Tests the host input layer by feeding ScriptedInput events, timed on the fixture's virtual
 * clock, into a real window. Keyboard reads come back as 16-bit key words: for letters the
 * character is in the low byte, and an extended key first reads as 0 and then as its scan code.
 * Mouse state is checked in 320 x 200 game coordinates. Queued events are taken up by service_host
 * or by a read that waits, so most tests script events first and then service or read.
 */
#include "host/input.h"

#include <SDL3/SDL_video.h>
#include <gtest/gtest.h>

#include <vector>

#include "host/host_window.h"
#include "host/text_screen.h"
#include "host/timing.h"
#include "host/video.h"
#include "support/harness.h"

namespace {

// Each test starts from HostTest's setup and then opens the window that mouse and window-size
// events need.
class InputTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        open_window();
    }
    uint64_t now() { return clock->now_ns(); }
    // Static because the motion hook is a plain function pointer with no context. The test that
    // installs the hook clears it before use.
    static std::vector<int16_t> g_motions;
    static void record_motion(int16_t x, int16_t y) {
        g_motions.push_back(x);
        g_motions.push_back(y);
    }
    ScriptedInput input;
};
std::vector<int16_t> InputTest::g_motions;

TEST_F(InputTest, left_arrow_reads_as_zero_then_its_scan_code) {
    // Scheduled 300 ms ahead, so read_char must wait in virtual time for it; 0x4B is the left
    // arrow's scan code, which the second read returns.
    input.key(now() + 300'000'000, SDL_SCANCODE_LEFT);
    EXPECT_EQ(read_char(), 0);
    EXPECT_GE(now(), VirtualClock::kStartNs + 300'000'000);  // waited in virtual time
    // -1 marks a scan code still owed after the 0, as opposed to 0 for nothing at all.
    EXPECT_EQ(key_available(), -1);                          // the pending scan code
    EXPECT_EQ(read_char(), 0x4B);
    EXPECT_EQ(key_available(), 0);
}

TEST_F(InputTest, sixteenth_unread_key_is_lost) {
    const SDL_Scancode letters[16] = {
        SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D,
        SDL_SCANCODE_E, SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H,
        SDL_SCANCODE_I, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L,
        SDL_SCANCODE_M, SDL_SCANCODE_N, SDL_SCANCODE_O, SDL_SCANCODE_P};
    // Sixteen keys go in before anything is read; the buffer keeps fifteen, 'a' to 'o', and 'p' is
    // lost.
    for (SDL_Scancode key : letters) input.key(now(), key);
    service_host();
    // Only the low byte, the character, is compared, so the scan code in the high byte does not
    // matter here.
    for (char expected = 'a'; expected <= 'o'; ++expected) EXPECT_EQ(read_key() & 0xFF, expected);
    EXPECT_EQ(key_available(), 0);
}

TEST_F(InputTest, read_key_takes_the_queue_and_leaves_the_pending_scan_code) {
    // Queued directly, skipping translation: read_char takes 0x4800 and returns 0, keeping 0x48
    // pending; read_key then takes the whole next word, 0x1E61, and the pending 0x48 is still
    // returned by the last read_char.
    queue_key(0x4800);
    queue_key(0x1E61);
    EXPECT_EQ(read_char(), 0);
    EXPECT_EQ(read_key(), 0x1E61);
    EXPECT_EQ(read_char(), 0x48);
}

TEST_F(InputTest, read_key_echo_prints_the_character) {
    set_cursor(3, 4);
    input.key(now(), SDL_SCANCODE_Q, SDL_KMOD_LSHIFT);
    EXPECT_EQ(read_key_echo(), 0x151);
    // Cell (3, 4) is at byte (3 * 80 + 4) * 2 = 488, its glyph byte.
    EXPECT_EQ(text_cells()[(3 * 80 + 4) * 2], 'Q');
}

TEST_F(InputTest, click_without_motion_is_reported_after_release) {
    // -1 from mouse_start means a mouse is present.
    EXPECT_EQ(mouse_start(), -1);
    input.click(now(), 160, 100);
    service_host();
    // Press and release are both handled in one service call, so the button is already up, yet the
    // press count still reports 1 and is cleared by reading it.
    EXPECT_EQ(mouse_buttons(), 0);
    EXPECT_EQ(read_mouse_presses(), 1);
    EXPECT_EQ(read_mouse_presses(), 0);
}

TEST_F(InputTest, middle_button_alone_changes_nothing_visible) {
    mouse_start();
    input.press(now(), 160, 100, SDL_BUTTON_MIDDLE);
    input.release(now() + 1'000'000, 160, 100, SDL_BUTTON_MIDDLE);
    service_host();
    EXPECT_EQ(mouse_buttons(), 0);
    clock->advance(1'000'000);
    EXPECT_EQ(read_mouse_presses(), 0);
}

TEST_F(InputTest, right_button_held_is_bit_1) {
    mouse_start();
    input.press(now(), 10, 20, SDL_BUTTON_RIGHT);
    service_host();
    EXPECT_EQ(mouse_buttons(), 2);
    int16_t x, y;
    mouse_position(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST_F(InputTest, click_in_the_left_bar_of_a_wide_window_reports_x_0) {
    // Resizing and syncing the window before servicing lets the host see the new size before the
    // press is mapped.
    SDL_SetWindowSize(host_window(), 1200, 600);
    SDL_SyncWindow(host_window());
    service_host();
    mouse_start();
    input.press_in_window(now(), 50, 300);
    service_host();
    int16_t x, y;
    mouse_position(&x, &y);
    EXPECT_EQ(x, 0);
    // Window y 300 is half of 600 and maps to row 100 of 200; the press at x 50 lies in the side
    // bar and clamps to 0.
    EXPECT_EQ(y, 100);
    EXPECT_EQ(mouse_buttons(), 1);
}

TEST_F(InputTest, motion_moves_the_pointer_through_the_hook_while_the_mouse_is_present) {
    g_motions.clear();
    set_pointer_motion_hook(record_motion);
    // Motion before mouse_start neither calls the hook nor moves the pointer.
    input.move(now(), 20, 30);  // no mouse yet: ignored
    service_host();
    EXPECT_TRUE(g_motions.empty());

    mouse_start();
    input.move(now(), 100, 50);
    // A press at the position already reached brings no second hook call, so exactly one pair is
    // recorded.
    input.press(now(), 100, 50);  // no motion: no pointer redraw
    service_host();
    EXPECT_EQ(g_motions, (std::vector<int16_t>{100, 50}));

    mouse_stop();
    input.move(now(), 5, 5);
    service_host();
    int16_t x, y;
    mouse_position(&x, &y);
    // After mouse_stop, motion to (5, 5) is ignored and the last position (100, 50) stays.
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_FALSE(mouse_present());
}

TEST_F(InputTest, mouse_start_centres_the_mouse) {
    mouse_start();
    input.move(now(), 30, 40);
    service_host();
    // Calling mouse_start a second time still re-centres to (160, 100) and clears the buttons.
    mouse_start();
    int16_t x, y;
    mouse_position(&x, &y);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(mouse_buttons(), 0);
}

TEST_F(InputTest, closing_the_window_ends_the_program_with_status_0) {
    // Video is shut down first, so the window used here is the one run_game opens.
    shutdown_video();
    ScriptedInput script;
    script.close_window(now() + 2'000'000'000);
    RunResult r = run_game([](int16_t, char**) -> int16_t {
        read_key();
        return 3;
    });
    // The close event arrives while read_key is waiting; the program ends with status 0 instead of
    // the 3 the game function would return.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.message, "");
}

}  // namespace
