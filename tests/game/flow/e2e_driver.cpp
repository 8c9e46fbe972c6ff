/*
 * Drives the running game through a script of steps and keeps what each step saw. run installs
 * feed as the event feed, so the game calls it as it runs. feed hashes the screen at most every 50
 * ms to know when it last changed, and it sends any pending mouse release. It then gives the next
 * step once the step's ready test has held and input has rested. Before giving the step it stores
 * page 0, the palette, the text cells and, outside mode 0x13, the window, all under the step's
 * name. Once the run is over, screen_at, picture_at, find_text, text_row_at and differing_pixels
 * answer from those copies by name.
 */
#include "e2e_driver.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "dos/c_library.h"
#include "dos/driver_slots.h"
#include "dos/program_loader.h"
#include "game/flow/game_main.h"
#include "game/flow/game_turn.h"
#include "game/flow/session.h"
#include "game/flow/startup_values.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/ui/game_graphics.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_box.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/host_clock.h"
#include "host/host_window.h"
#include "host/input.h"
#include "host/png_file.h"
#include "host/process.h"
#include "host/text_screen.h"
#include "host/video.h"
#include "machine.h"
#include "sound/sound_driver.h"
#include "support/frame_capture.h"
#include "support/temporary_directory.h"
#include "video/fonts.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/sprites.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_video.h>

namespace game {

namespace {

// How long, in host nanoseconds, a step's ready test, the last input and (with wait_for_idle) the
// screen must each stand unchanged before the step is given.
constexpr uint64_t kIdleNs = 1'500'000'000;
// The delay between a step's button press and its release.
constexpr uint64_t kReleaseNs = 150'000'000;
// 14 December 2026, 00:00 UTC.
constexpr int32_t kFixedCalendarSeconds = 1'796'947'200;

// The state of one run; every time field holds a host_now_ns value. The maps are keyed by step
// name, so a second step with the same name overwrites the first one's copies.
struct Driver {
    std::vector<E2eStep> steps;
    size_t next = 0;
    uint64_t last_change = 0;
    uint64_t last_key = 0;
    uint64_t hash = 0;
    // The time the screen was last hashed, not a hash.
    uint64_t last_hash = 0;
    // Zero while the current step's ready test has not yet been seen true; any failing test sets
    // it back to zero, so the wait must be unbroken.
    uint64_t ready_since = 0;
    // A pressed button is released a moment later, so the game sees it held.
    E2eStep release;
    // Zero when no release is pending.
    uint64_t release_at = 0;
    std::map<std::string, std::vector<uint8_t>> screens;
    std::map<std::string, std::vector<uint8_t>> dacs;
    std::map<std::string, std::vector<uint8_t>> texts;
    std::map<std::string, PngPicture> windows;
};
// Shared by feed and the test's queries; SetUp replaces it with a fresh Driver.
Driver g_driver;

// A 64-bit FNV-1a hash over every fourth byte of page 0 and the character byte of each text cell.
// Changes only in skipped pixels or in cell attributes go unseen.
uint64_t screen_hash() {
    const uint8_t* p = page_memory(0);
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < kPageSize; i += 4) h = (h ^ p[i]) * 1099511628211ull;
    const uint8_t* t = text_cells();
    for (int i = 0; i < kTextCells * 2; i += 2) h = (h ^ t[i]) * 1099511628211ull;
    return h;
}

// Maps the step's screen point to window coordinates, adding 0.5 to aim at the pixel's centre.
// Without a window, no event is sent.
void push_button(const E2eStep& step, bool down) {
    SDL_Window* window = host_window();
    if (!window) return;
    float wx = 0, wy = 0;
    screen_to_window(float(step.mouse_x) + 0.5f, float(step.mouse_y) + 0.5f, &wx, &wy);
    SDL_Event button{};
    button.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    button.button.windowID = SDL_GetWindowID(window);
    button.button.button = step.mouse_button;
    button.button.down = down;
    button.button.clicks = 1;
    button.button.x = wx;
    button.button.y = wy;
    SDL_PushEvent(&button);
}

// A motion to the step's point and, with a button, a press and a release
// there, through SDL's event queue as the window would report them.
void push_mouse(const E2eStep& step) {
    SDL_Window* window = host_window();
    if (!window) return;
    const SDL_WindowID id = SDL_GetWindowID(window);
    float wx = 0, wy = 0;
    screen_to_window(float(step.mouse_x) + 0.5f, float(step.mouse_y) + 0.5f, &wx, &wy);
    SDL_Event motion{};
    motion.type = SDL_EVENT_MOUSE_MOTION;
    motion.motion.windowID = id;
    motion.motion.x = wx;
    motion.motion.y = wy;
    SDL_PushEvent(&motion);
    // Only the press goes out here; feed sends the release once release_at is reached.
    if (step.mouse_button != 0) push_button(step, true);
}

// The order matters: hashing and the release happen before the step checks, so both go on after
// the last step has been given.
void feed() {
    Driver& d = g_driver;
    uint64_t now = host_now_ns();
    if (now - d.last_hash >= 50'000'000) {
        d.last_hash = now;
        uint64_t h = screen_hash();
        if (h != d.hash) {
            d.hash = h;
            d.last_change = now;
        }
    }
    if (d.release_at != 0 && now >= d.release_at) {
        push_button(d.release, false);
        d.release_at = 0;
    }
    if (d.next >= d.steps.size()) return;
    E2eStep& step = d.steps[d.next];
    // A ready test of nullptr counts as always true.
    if (step.ready && !step.ready()) {
        d.ready_since = 0;
        return;
    }
    // The step's screen must have stood for a while: a key given while the
    // program is still on its way (in a flush of the input) would be lost.
    if (d.ready_since == 0) d.ready_since = now;
    if (now - d.ready_since < kIdleNs) return;
    if (now - d.last_key < kIdleNs) return;
    if (step.wait_for_idle && now - d.last_change < kIdleNs) return;
    // The copies are taken before the step's input is sent, so each one shows the screen the step
    // acted on.
    d.screens[step.name].assign(page_memory(0), page_memory(0) + kPageSize);
    std::vector<uint8_t>& dac = d.dacs[step.name];
    dac.resize(768);
    get_dac_range(0, 256, dac.data());
    d.texts[step.name].assign(text_cells(), text_cells() + kTextCells * 2);
    // picture_at prefers this window picture over one rebuilt from the page.
    if (video_mode() != 0x13) d.windows[step.name] = window_picture();
    d.last_key = now;
    d.ready_since = 0;
    ++d.next;
    // aim gets a reference into the script, so it can move the step's point before the mouse
    // events use it.
    if (step.aim) step.aim(step);
    // At most one input per step, in this precedence: mouse, typed text, kKeyNone (copies only),
    // key 0 (ends the program), otherwise the key.
    if (step.mouse_x >= 0) {
        push_mouse(step);
        if (step.mouse_button != 0) {
            d.release = step;
            d.release_at = now + kReleaseNs;
        }
    } else if (!step.typed.empty()) {
        // Each character is queued as its byte alone, with a zero high byte.
        for (char ch : step.typed) queue_key(uint16_t(uint8_t(ch)));
    } else if (step.key == kKeyNone) {
        // Only the screen is kept.
    } else if (step.key == 0) {
        exit_program(0);
    } else {
        queue_key(step.key);
    }
}

}  // namespace

void E2eTest::SetUp() {
    HostTest::SetUp();
    // The run may use 600 virtual seconds; past that, run returns status -2.
    clock->set_limit(VirtualClock::kStartNs + 600'000'000'000ull);
    reset_game();
    save_dir_ = unique_temporary_directory("vorrin-e2e").string();
    // Removing, then creating, leaves the save directory empty for write_fixture_save.
    std::filesystem::remove_all(save_dir_);
    std::filesystem::create_directories(save_dir_);
    g_driver = Driver{};
}

void E2eTest::reset_game() {
    // One calendar second for every run: the same world seed, the same run.
    dos::set_fixed_time(true, kFixedCalendarSeconds);
    reset_machine();
    reset_session();
    game_links() = GameLinks{};
}

// The feed is cleared first, so no later event loop calls feed with this test's script.
void E2eTest::TearDown() {
    set_event_feed(nullptr);
    dos::set_fixed_time(false, 0);
    std::filesystem::remove_all(save_dir_);
    HostTest::TearDown();
}

// The steps are copied. last_change starts at now, so a step with wait_for_idle waits a full idle
// time from the start.
RunResult E2eTest::run(const std::vector<E2eStep>& steps) {
    g_driver.steps = steps;
    g_driver.next = 0;
    g_driver.ready_since = 0;
    g_driver.last_change = host_now_ns();
    try {
        return run_game(
            [](int16_t argc, char** argv) -> int16_t {
                set_event_feed(feed);
                return game_main(argc, argv);
            },
            // The run compares pages, not the window: the plainest presentation.
            {"--no-filter", "--text-filter", "same", "-d", VORRIN_DATA_DIR, "-s", save_dir_});
    } catch (const VirtualTimeLimit&) {
        return RunResult{-2, "virtual time limit reached"};
    }
}

// On a miss, a failure is recorded and a zeroed page is returned, so callers may index it without
// checks.
const std::vector<uint8_t>& E2eTest::screen_at(const std::string& name) const {
    static const std::vector<uint8_t> none(kPageSize, 0);
    auto it = g_driver.screens.find(name);
    if (it != g_driver.screens.end()) return it->second;
    // A screen the script never reached must not pass as a black one.
    ADD_FAILURE() << "step " << name << " was never reached; " << progress();
    return none;
}

// Lists the names of the steps given so far, in order, for failure messages.
std::string E2eTest::progress() const {
    std::string text = "steps given:";
    for (size_t i = 0; i < g_driver.next && i < g_driver.steps.size(); ++i)
        text += " " + g_driver.steps[i].name;
    return text;
}

// Returns an empty image unless both the page and the palette were kept. Each DAC value is widened
// with dac_to_8bit.
IndexedImage E2eTest::indexed_at(const std::string& name) const {
    IndexedImage image;
    auto screen = g_driver.screens.find(name);
    auto dac = g_driver.dacs.find(name);
    if (screen == g_driver.screens.end() || dac == g_driver.dacs.end()) return image;
    image.width = 320;
    image.height = 200;
    image.pixels = screen->second;
    image.palette.resize(768);
    for (size_t i = 0; i < 768; ++i) image.palette[i] = dac_to_8bit(dac->second[i]);
    return image;
}

// Otherwise each palette index is turned into 0xRRGGBB. An empty picture means the step was never
// reached.
PngPicture E2eTest::picture_at(const std::string& name) const {
    auto window = g_driver.windows.find(name);
    if (window != g_driver.windows.end()) return window->second;
    IndexedImage image = indexed_at(name);
    PngPicture picture;
    if (image.pixels.empty()) return picture;
    picture.width = 320;
    picture.height = 200;
    picture.pixels.resize(320 * 200);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint8_t* c = image.palette.data() + image.pixels[i] * 3;
        picture.pixels[i] = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    }
    return picture;
}

// Writes only when VORRIN_E2E_SCREENS is set and the step was given; a write error is ignored.
void E2eTest::save_png(const std::string& name) const {
    const char* dir = std::getenv("VORRIN_E2E_SCREENS");
    if (!dir || !given(name)) return;
    std::string error;
    write_png(std::string(dir) + "/" + name + ".png", picture_at(name), &error);
}

std::string E2eTest::missing_steps() const {
    std::string missing;
    for (const E2eStep& step : g_driver.steps)
        if (!given(step.name)) missing += (missing.empty() ? "" : " ") + step.name;
    return missing;
}

bool E2eTest::given(const std::string& name) const {
    return g_driver.screens.count(name) != 0;
}

// Returns the character bytes of one text row with trailing spaces trimmed, or an empty string for
// a step never given.
std::string E2eTest::text_row_at(const std::string& name, int row) const {
    auto it = g_driver.texts.find(name);
    if (it == g_driver.texts.end()) return {};
    std::string text;
    for (int c = 0; c < kTextColumns; ++c) text += char(it->second[(row * kTextColumns + c) * 2]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

namespace {

// The letters of `text` in `font`: a mask over the box from the origin to
// the last pixel set, drawn with the data set's font file on page 0 (the
// run is over, its screens are kept).
struct TextMask {
    int width = 0, height = 0;
    std::vector<uint8_t> set;
};

// The font file is read once per process. Drawing clears and overwrites page 0, so this may only
// run after run has ended. The mask is zero by zero when the file is missing, the text is empty or
// nothing is drawn.
TextMask text_mask(const std::string& text, int font) {
    static std::vector<uint8_t> fonts;
    if (fonts.empty()) {
        std::ifstream in(std::string(VORRIN_DATA_DIR) + "/fonts.dm", std::ios::binary);
        fonts.assign(std::istreambuf_iterator<char>(in), {});
    }
    TextMask mask;
    if (fonts.empty() || text.empty()) return mask;
    mark_slots(0, kDriverSlotCount);
    load_font_table(fonts.data(), uint32_t(fonts.size()));
    uint8_t* page = page_memory(0);
    std::fill(page, page + kPageSize, uint8_t(0));
    DrawPort port = page_port(0);
    port.font = uint16_t(font);
    port.text_flags = 0;
    port.text_colour = 1;
    draw_text(port, 0, 0, text.c_str());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (page[y * 320 + x] == 1) {
                mask.width = std::max(mask.width, x + 1);
                mask.height = std::max(mask.height, y + 1);
            }
    mask.set.resize(size_t(mask.width * mask.height));
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) mask.set[size_t(y * mask.width + x)] = page[y * 320 + x] == 1;
    return mask;
}

// Every set pixel of the mask must be one colour. The gaps between a row's first and last set
// pixel must mostly differ from it: with 40 gaps, 5 of that colour gives 40 > 40, false, and the
// spot is accepted; 6 gives 48 > 40 and it is rejected. A mask with no inner gaps never matches.
bool text_stands_at(const std::vector<uint8_t>& screen, const TextMask& mask, int x0, int y0,
                    uint8_t* colour) {
    int first = -1, unset = 0, same = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const uint8_t pixel = screen[size_t((y0 + y) * 320 + x0 + x)];
            if (mask.set[size_t(y * mask.width + x)]) {
                if (first < 0) first = pixel;
                else if (pixel != first) return false;
            }
        }
    if (first < 0) return false;
    // A filled box holds every text; a text shows against what lies between
    // its strokes (the pixels of a row between two of its own).
    for (int y = 0; y < mask.height; ++y) {
        const uint8_t* row = mask.set.data() + y * mask.width;
        int left = 0, right = mask.width - 1;
        while (left < mask.width && !row[left]) ++left;
        while (right > left && !row[right]) --right;
        for (int x = left + 1; x < right; ++x)
            if (!row[x]) {
                ++unset;
                same += screen[size_t((y0 + y) * 320 + x0 + x)] == first;
            }
    }
    if (unset == 0 || same * 8 > unset) return false;
    *colour = uint8_t(first);
    return true;
}

}  // namespace

// Scans top to bottom, then left to right, and returns the first match; without one, place stays
// as constructed.
TextPlace E2eTest::find_text(const std::string& name, const std::string& text, int font) const {
    TextPlace place;
    auto it = g_driver.screens.find(name);
    if (it == g_driver.screens.end()) return place;
    const TextMask mask = text_mask(text, font);
    if (mask.width == 0) return place;
    for (int y = 0; y + mask.height <= 200; ++y)
        for (int x = 0; x + mask.width <= 320; ++x)
            if (text_stands_at(it->second, mask, x, y, &place.colour)) {
                place.x = x;
                place.y = y;
                return place;
            }
    return place;
}

// Counts the pixels that differ in the box; -1 when either step was never given.
int E2eTest::differing_pixels(const std::string& a, const std::string& b, int x, int y, int w,
                              int h) const {
    auto first = g_driver.screens.find(a), second = g_driver.screens.find(b);
    if (first == g_driver.screens.end() || second == g_driver.screens.end()) return -1;
    int count = 0;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            count += first->second[size_t(row * 320 + column)] != second->second[size_t(row * 320 + column)];
    return count;
}

// before_play runs inside the introduction step's ready test. That test is called on each feed
// until the step is given, so before_play may run many times and must bear being repeated.
std::vector<E2eStep> new_game_steps(std::function<void()> before_play) {
    auto at = [](StartupStage stage) { return [stage] { return startup_stage == stage; }; };
    return {
        {"audio", at(StartupStage::start_screen), key_of('1')},
        {"input", at(StartupStage::start_screen), key_of('2')},
        {"title", [] { return startup_stage == StartupStage::title && video_mode() == 0x13; },
         key_of('N'), false},
        {"difficulty", at(StartupStage::difficulty), kKeyEnter},
        {"competition", at(StartupStage::competition), kKeyEnter},
        {"tribe", at(StartupStage::tribe), kKeyEnter},
        {"leader", at(StartupStage::leader_name), key_of('Q'), false},
        {"leader-done", at(StartupStage::leader_name), kKeyEnter, false},
        {"introduction",
         [before_play] {
             if (startup_stage != StartupStage::introduction) return false;
             if (before_play) before_play();
             return true;
         },
         kKeyEnter},
        // On Chieftain the first turn opens with the tour of the screen.
        {"tour", at(StartupStage::playing), kKeyEnter},
    };
}

// The suffix keeps the step names, and so the kept screens, of two quits in one run apart. Only
// the first step waits for ready; the others require only the playing stage.
std::vector<E2eStep> quit_through_menu(std::function<bool()> ready, const std::string& suffix) {
    auto playing = [] { return startup_stage == StartupStage::playing; };
    return {
        {"game-menu" + suffix, std::move(ready), kKeyAltG, false},
        {"quit-line" + suffix, playing, key_of('Q')},
        {"quit" + suffix, playing, kKeyEnter},
        {"yes" + suffix, playing, key_of('Y')},
        {"quit-confirmed" + suffix, playing, kKeyEnter},
    };
}

}  // namespace game
