/*
 * A test fixture that sets up a small grassland game and replaces the affairs, world and turn
 * screens with recorders. Each screen call appends a ScreenCall to the static calls list. Each
 * call that returns a value takes the next queued entry from answers, or -1 when the queue is
 * empty. SetUp resets every seam and screen table before the recorders go in, and TearDown resets
 * them again so that later tests do not reach the recorders. Helpers count and find recorded calls
 * and read back the last replay record of a given kind.
 */
#include "support/turn_fixture.h"

#include <cstring>

#include "dos/c_library.h"
#include "game/affairs/affairs_links.h"
#include "game/affairs/power_ranking.h"
#include "game/ai/world_event_links.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/flow/game_turn.h"
#include "game/flow/turn_links.h"
#include "game/state/game_links.h"
#include "game/state/game_resume.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "support/game_records.h"
#include "support/program_exit.h"
#include "video/pages.h"

namespace game {

std::vector<ScreenCall> TurnFixture::calls;
std::deque<int16_t> TurnFixture::answers;

namespace {

// Given to game_links as the message buffer; the newspaper recorder records its text as it stands
// at the time of the call.
char g_message[2048];

// Answers are handed out first in, first out: answers {2, 0} give 2, then 0, then -1.
int16_t next_answer() {
    if (TurnFixture::answers.empty()) return -1;
    int16_t answer = TurnFixture::answers.front();
    TurnFixture::answers.pop_front();
    return answer;
}

void record(const char* kind, const char* text, int16_t a = 0, int16_t b = 0, int16_t c = 0) {
    TurnFixture::calls.push_back({kind, text ? text : "", a, b, c});
}

AffairsScreens recording_affairs_screens() {
    AffairsScreens screens;
    screens.message = [](const char* text, int16_t advisor, int16_t x, int16_t y) -> int16_t {
        record("message", text, advisor, x, y);
        return next_answer();
    };
    screens.newspaper = [] { record("newspaper", g_message); };
    screens.show_help = [](const char* name) -> int16_t {
        record("help", name);
        return next_answer();
    };
    screens.redraw_map = [] { record("redraw", ""); };
    screens.cabinet_announcement = [] { record("cabinet", ""); };
    screens.reload_portraits = [] { record("portraits", ""); };
    screens.play_sound = [](int16_t command, int16_t level) {
        record("sound", "", command, level);
    };
    return screens;
}

WorldScreens recording_world_screens() {
    WorldScreens screens;
    screens.message = [](const char* text, int16_t advisor, int16_t x, int16_t y) -> int16_t {
        record("message", text, advisor, x, y);
        return next_answer();
    };
    screens.newspaper = [] { record("newspaper", g_message); };
    screens.play_sound = [](int16_t command, int16_t level) {
        record("sound", "", command, level);
    };
    return screens;
}

TurnScreens recording_turn_screens() {
    TurnScreens screens;
    screens.keyed_message = [](const char* key, int16_t advisor, int16_t x, int16_t y) -> int16_t {
        record("keyed", key, advisor, x, y);
        return next_answer();
    };
    screens.closing_picture = [] { record("closing", ""); };
    screens.archaeologists_report = [] { record("archaeologists", ""); };
    screens.end_of_game = [] { record("end_of_game", ""); };
    screens.conquest_celebration = [] { record("conquest", ""); };
    screens.spaceship_arrival = [](int16_t slot) { record("arrival", "", slot); };
    return screens;
}

}  // namespace

void TurnFixture::SetUp() {
    catch_program_exits();
    set_up_grassland_game(1, -3000);
    name_every_civilization();
    game_state.human_research = -1;
    game_links() = GameLinks{};
    game_links().message_buffer = g_message;
    game_links().message_buffer_size = sizeof g_message;
    // g_message starts empty, so a newspaper recorded before any message is written shows no text
    // left over from an earlier test.
    g_message[0] = 0;
    calls.clear();
    answers.clear();
    review_city = riot_shown_this_turn = false;
    resume_kind = 0;
    load_marker = 0;
    game_end_code = 0;
    conquest_won = false;
    leader_alert = false;
    city_seams() = CitySeams{};
    link_turn_pieces();
    city_screens() = CityScreens{};
    affairs_seams() = AffairsSeams{};
    affairs_screens() = recording_affairs_screens();
    turn_seams() = TurnSeams{};
    turn_screens() = recording_turn_screens();
    world_seams() = WorldSeams{};
    world_screens() = recording_world_screens();
    // A fixed seed makes the game's random draws repeat from run to run.
    dos::srand(1);
}

void TurnFixture::TearDown() {
    city_screens() = CityScreens{};
    city_seams() = CitySeams{};
    affairs_screens() = AffairsScreens{};
    affairs_seams() = AffairsSeams{};
    turn_screens() = TurnScreens{};
    turn_seams() = TurnSeams{};
    world_screens() = WorldScreens{};
    world_seams() = WorldSeams{};
    game_links() = GameLinks{};
}

CityRecord& TurnFixture::make_city(int16_t index, int16_t owner, int16_t x, int16_t y, int16_t size) {
    return place_city(index, owner, x, y, size);
}

void TurnFixture::grant(int16_t owner, int16_t advance) {
    grant_advance(owner, advance);
}

void TurnFixture::fill_map(int16_t terrain) {
    fill_map_with(terrain);
}

int TurnFixture::count(const std::string& kind) const {
    int n = 0;
    for (const ScreenCall& call : calls) n += call.kind == kind;
    return n;
}

// The returned pointer points into calls and is valid only until calls next grows or is cleared.
const ScreenCall* TurnFixture::last(const std::string& kind) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

std::vector<uint8_t> TurnFixture::last_replay(int kind) const {
    // Data bytes per kind, as the log's reader knows them.
    static constexpr int kDataBytes[14] = {0, 4, 1, 1, 0, 2, 2, 0, 2, 4, 2, 3, 4, 2};
    std::vector<uint8_t> found;
    int at = 0;
    // Each record is a 2-byte header followed by the data bytes for its kind, and the kind is
    // taken from the high four bits of the first byte. A first byte of 0x35 is kind 3 with 1 data
    // byte, so the next record starts 3 bytes on.
    while (at + 2 <= game_state.replay_length) {
        const int k = game_state.replay_log[at] >> 4;
        const int n = k < 14 ? kDataBytes[k] : 0;
        // A later match overwrites an earlier one, so the last record of the kind is returned, or
        // an empty vector if there is none.
        if (k == kind)
            found.assign(game_state.replay_log + at + 2, game_state.replay_log + at + 2 + n);
        at += 2 + n;
    }
    return found;
}

}  // namespace game
