// The replay log of a saved game (its length word and 4,096 bytes), read
// back as the replay does: record by record, each checked, its line built,
// the cities of the replay founded and taken, the nations switched as
// they fall, the squares around a changed city matched to their nearest
// city, and the world written as text as the written replay begins. The
// replay's drawing is left out; what it draws comes from these answers.
// Input: the length word, then the log.
#include <algorithm>
#include <cstring>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "game/flow/autoplay.h"
#include "game/reports/replay.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"

namespace fuzz {

namespace {

using namespace game;

// The squares the replay repaints around a city that changed hands.
void match_area(int16_t x, int16_t y) {
    for (int16_t row = std::clamp<int16_t>(static_cast<int16_t>(y - 5), 2, 49);
         row < std::clamp<int16_t>(static_cast<int16_t>(y + 5), 2, 49); ++row)
        for (int16_t column = std::clamp<int16_t>(static_cast<int16_t>(x - 5), 0, 80);
             column < std::clamp<int16_t>(static_cast<int16_t>(x + 5), 0, 80); ++column) {
            const ReplayCity& city = replay_cities[replay_nearest_city(column, row)];
            if (replay_nearest_distance < 6) landmass_at(city.x, city.y);
        }
}

void replay(Input input) {
    game_state.replay_length = static_cast<int16_t>(input_word(input, 0));
    std::memset(game_state.replay_log, 0, sizeof game_state.replay_log);
    if (input.size() > 2)
        std::memcpy(game_state.replay_log, input.data() + 2,
                    std::min(input.size() - 2, sizeof game_state.replay_log));
    reset_replay();
    replay_mode = kReplayWrite;
    replay_map_text();
    for (ReplayCity& city : replay_cities) city.owner = -1;
    const NationNames kept = keep_nation_names();
    start_nation_switch();
    int16_t offset = 0;
    ReplayRecord record;
    while (next_replay_record(offset, record)) {
        if (!replay_record_valid(record)) continue;
        const uint8_t* d = record.data;
        message_text()[0] = '\0';
        replay_record_text(record);
        replay_slot = replay_record_slot(record);
        const bool city_change = record.kind == kRecordFounded || record.kind == kRecordCaptured;
        if (city_change && d[0] != kRecordCityRemoved)
            (record.kind == kRecordFounded ? replay_add_city : replay_set_owner)(d[0], d[2], d[3]);
        if (city_change) {
            if (d[0] == kRecordCityRemoved) replay_set_owner(-1, d[2], d[3]);
            match_area(d[2], d[3]);
        }
        if (record.kind == kRecordDestroyed) {
            turn_to_year(record.turn);
            switch_destroyed_nation(d[0]);
        }
    }
    restore_nation_names(kept);
}

}  // namespace

void feed_replay_log(const uint8_t* data, size_t size) {
    static const bool started = [] {
        AutoplayOptions options;
        options.seed = 2;
        start_autoplay_game(options);
        return true;
    }();
    (void)started;
    run_guarded(replay, Input(data, size));
}

}  // namespace fuzz
