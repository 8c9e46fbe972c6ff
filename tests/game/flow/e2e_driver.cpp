#include "e2e_driver.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "dos/driver_slots.h"
#include "dos/program_loader.h"
#include "game/ui/game_graphics.h"
#include "game/flow/game_main.h"
#include "game/flow/game_turn.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_box.h"
#include "game/flow/startup_values.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "host/host_clock.h"
#include "host/input.h"
#include "host/process.h"
#include "host/text_screen.h"
#include "host/video.h"
#include "sound/sound_driver.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/png_file.h"
#include "video/sprites.h"

namespace game {

namespace {

constexpr uint64_t kIdleNs = 1'500'000'000;

struct Driver {
    std::vector<E2eStep> steps;
    size_t next = 0;
    uint64_t last_change = 0;
    uint64_t last_key = 0;
    uint64_t hash = 0;
    uint64_t last_hash = 0;
    uint64_t ready_since = 0;
    std::map<std::string, std::vector<uint8_t>> screens;
    std::map<std::string, std::vector<uint8_t>> texts;
};
Driver g_driver;

uint64_t screen_hash() {
    const uint8_t* p = page_memory(0);
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < kPageSize; i += 4) h = (h ^ p[i]) * 1099511628211ull;
    const uint8_t* t = text_cells();
    for (int i = 0; i < kTextCells * 2; i += 2) h = (h ^ t[i]) * 1099511628211ull;
    return h;
}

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
    if (d.next >= d.steps.size()) return;
    const E2eStep& step = d.steps[d.next];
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
    d.screens[step.name].assign(page_memory(0), page_memory(0) + kPageSize);
    d.texts[step.name].assign(text_cells(), text_cells() + kTextCells * 2);
    d.last_key = now;
    d.ready_since = 0;
    ++d.next;
    if (step.key == 0)
        exit_program(0);
    else
        queue_key(step.key);
}

}  // namespace

void E2eTest::SetUp() {
    HostTest::SetUp();
    clock->set_limit(VirtualClock::kStartNs + 600'000'000'000ull);
    reset_program_loader();
    reset_driver_slots();
    reset_pages();
    reset_sprite_heap();
    reset_pointer();
    reset_sound_driver();
    reset_palette_effects();
    clear_keyed_text_cache();
    reset_pointer_counter();
    reset_dialog_settings();
    reset_screen_port();
    stone_panels_enabled = false;
    mouse_in_use = false;
    main_menu_choice = -2;
    earth_map = false;
    world_parameters = WorldParameters{};
    low_memory = false;
    game_end_code = 0;
    conquest_won = false;
    game_links() = GameLinks{};
    save_dir_ = std::filesystem::temp_directory_path() /
                ("vorrin-e2e-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(save_dir_);
    std::filesystem::create_directories(save_dir_);
    g_driver = Driver{};
}

void E2eTest::TearDown() {
    set_event_feed(nullptr);
    std::filesystem::remove_all(save_dir_);
    HostTest::TearDown();
}

RunResult E2eTest::run(const std::vector<E2eStep>& steps) {
    g_driver.steps = steps;
    g_driver.last_change = host_now_ns();
    try {
        return run_game(
            [](int16_t argc, char** argv) -> int16_t {
                set_event_feed(feed);
                return game_main(argc, argv);
            },
            {"-d", VORRIN_DATA_DIR, "-s", save_dir_});
    } catch (const VirtualTimeLimit&) {
        return RunResult{-2, "virtual time limit reached"};
    }
}

const std::vector<uint8_t>& E2eTest::screen_at(const std::string& name) const {
    static const std::vector<uint8_t> none(kPageSize, 0);
    auto it = g_driver.screens.find(name);
    return it == g_driver.screens.end() ? none : it->second;
}

std::string E2eTest::progress() const {
    std::string text = "steps given:";
    for (size_t i = 0; i < g_driver.next && i < g_driver.steps.size(); ++i)
        text += " " + g_driver.steps[i].name;
    return text;
}

void E2eTest::save_png(const std::string& name) const {
    const char* dir = std::getenv("VORRIN_E2E_SCREENS");
    if (!dir) return;
    uint8_t dac[768];
    get_dac_range(0, 256, dac);
    const std::vector<uint8_t>& screen = screen_at(name);
    PngPicture picture;
    picture.width = 320;
    picture.height = 200;
    picture.pixels.resize(320 * 200);
    for (int i = 0; i < 320 * 200; ++i) {
        const uint8_t* c = dac + screen[i] * 3;
        picture.pixels[i] = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    }
    std::string error;
    write_png(std::string(dir) + "/" + name + ".png", picture, &error);
}

bool E2eTest::given(const std::string& name) const {
    return g_driver.screens.count(name) != 0;
}

std::string E2eTest::text_row_at(const std::string& name, int row) const {
    auto it = g_driver.texts.find(name);
    if (it == g_driver.texts.end()) return {};
    std::string text;
    for (int c = 0; c < kTextColumns; ++c) text += char(it->second[(row * kTextColumns + c) * 2]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace game
