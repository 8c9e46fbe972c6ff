/*
 * Interprets the saved replay log and supports its playback. next_replay_record walks the log from
 * an offset, splitting each record into a 4-bit kind, a 12-bit turn and a fixed number of data
 * bytes per kind. replay_record_valid filters out records whose fields point outside the game's
 * tables, and replay_record_slot picks the player a line concerns. replay_record_text then writes
 * the line into the shared message buffer. During playback, founded cities are tracked in
 * replay_cities, and per-player nation names switch to each moment's, restored later from a
 * NationNames copy.
 */
#include "game/reports/replay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"

namespace game {

int16_t replay_mode = 0;
int16_t replay_slot = -1;
// 999 is also kNoCity, the value replay_nearest_city leaves when no city is known.
int16_t replay_nearest_distance = 999;
bool conquest_review = false;
int8_t conquest_gallery_count = 0;
uint8_t conquest_gallery[14] = {};
ReplayCity replay_cities[kReplayCities] = {};

namespace {

// Data bytes that follow the two header bytes, indexed by record kind; -1 marks kinds the reader
// rejects.
constexpr int16_t kDataCounts[16] = {-1, 4, 1, 1, 0, 2, 2, 0, 2, 4, 2, 3, 4, 2, -1, -1};
constexpr const char* kGovernmentAdjectives[6] = {"Anarchy",  "Despotism", "Monarchy",
                                                  "Communist", "Republic", "Democratic"};
constexpr int16_t kNoCity = 999;

bool is_slot(int16_t value) {
    return value >= 0 && value < kSlotCount;
}

void append_field(const char* field, size_t size) {
    char text[16] = {};
    // Copies at most 15 bytes into a zeroed buffer, so a name that fills its field without a
    // terminator still ends.
    std::memcpy(text, field, std::min(size, sizeof text - 1));
    append_text(text);
}

void append_plural(int16_t slot) {
    append_field(game_state.people_plural_names[slot], sizeof game_state.people_plural_names[0]);
}

void append_adjective(int16_t slot) {
    append_field(game_state.people_adjectives[slot], sizeof game_state.people_adjectives[0]);
}

void append_site_name(int16_t index) {
    append_field(game_state.city_names[index], kCityNameSize);
}

// Nation of the slot's starting pair: slot + 8 when its bit of the
// alternate-nation mask is set.
int16_t starting_nation(int16_t slot) {
    // Bit n of the mask chooses the second nation of slot n's pair.
    return static_cast<int16_t>((game_state.alternate_nation_mask >> slot) & 1 ? slot + 8 : slot);
}

void copy_field(char* target, size_t size, const char* text) {
    std::memset(target, 0, size);
    // Truncates to size - 1 and zero-fills the rest, so the target ends in 0 whatever the length
    // of text.
    std::memcpy(target, text, std::min(std::strlen(text), size - 1));
}

}  // namespace

void reset_replay() {
    replay_mode = 0;
    replay_slot = -1;
    replay_nearest_distance = 999;
    conquest_review = false;
    conquest_gallery_count = 0;
    std::memset(conquest_gallery, 0xFF, sizeof conquest_gallery);
    for (ReplayCity& city : replay_cities) city = ReplayCity{-1, 0, 0};
}

int16_t turn_to_year(int16_t turn) {
    // Turn 0 is -4000 (4000 BC); for example turn 200 gives 0, turn 250 gives 1000, turn 275 gives
    // 1250, turn 350 gives 1750 and turn 420 gives 1870.
    if (turn <= 250) return static_cast<int16_t>(20 * turn - 4000);
    if (turn <= 300) return static_cast<int16_t>(10 * (turn - 250) + 1000);
    if (turn <= 350) return static_cast<int16_t>(5 * (turn - 300) + 1500);
    if (turn <= 400) return static_cast<int16_t>(2 * (turn - 350) + 1750);
    return static_cast<int16_t>(turn - 400 + 1850);
}

int16_t replay_data_count(int16_t kind) {
    return kind >= 0 && kind < 16 ? kDataCounts[kind] : -1;
}

bool next_replay_record(int16_t& offset, ReplayRecord& record) {
    const int16_t length = std::clamp<int16_t>(game_state.replay_length, 0, kReplayLogSize);
    // A record needs at least its two header bytes before the clamped end of the log.
    if (offset < 0 || offset + 2 > length) return false;
    const uint8_t* bytes = game_state.replay_log + offset;
    // The high nibble of the first byte is the kind, and its low nibble with the second byte forms
    // a 12-bit turn: bytes 0x15 0x2C give kind 1 and turn 0x52C, which is 1324.
    record.kind = static_cast<int16_t>(bytes[0] >> 4);
    record.turn = static_cast<int16_t>(((bytes[0] & 0x0F) << 8) | bytes[1]);
    record.count = replay_data_count(record.kind);
    // An unknown kind or data running past the end stops the walk without moving offset.
    if (record.count < 0 || offset + 2 + record.count > length) return false;
    // Zeroing first makes the unused tail of data read 0 for short records.
    std::memset(record.data, 0, sizeof record.data);
    std::memcpy(record.data, bytes + 2, static_cast<size_t>(record.count));
    offset = static_cast<int16_t>(offset + 2 + record.count);
    return true;
}

bool replay_record_valid(const ReplayRecord& r) {
    const uint8_t* d = r.data;
    // A pair byte packs two slots, one per nibble, and both must be below kSlotCount.
    const auto pair_valid = [](uint8_t byte) { return (byte >> 4) < kSlotCount && (byte & 0x0F) < kSlotCount; };
    switch (r.kind) {
        case kRecordFounded:
        case kRecordCaptured:
            // The destroyed marker 255 is accepted only for founding records; d[2] and d[3] hold
            // the city's square.
            return (is_slot(d[0]) || (r.kind == kRecordFounded && d[0] == kRecordCityRemoved)) &&
                   d[2] < kMapWidth && d[3] < kMapHeight;
        case kRecordWar:
        case kRecordPeace:
            return pair_valid(d[0]);
        case kRecordAdvance:
            return is_slot(d[0]) && d[1] < kAdvanceCount;
        case kRecordFirstUnit:
            return is_slot(d[0]) && d[1] < kUnitTypeCount;
        case kRecordGovernment:
            return is_slot(d[0]) && d[1] < kGovernmentCount;
        case kRecordWonder:
            return is_slot(d[0]) && d[1] >= 1 && d[1] <= kWonderCount;
        case kRecordRanking:
            // A ranking carries eight places in four pair bytes.
            return pair_valid(d[0]) && pair_valid(d[1]) && pair_valid(d[2]) && pair_valid(d[3]);
        case kRecordDestroyed:
            return is_slot(d[0]) && is_slot(d[1]);
        case kRecordHumanState:
            // Its data are a count and a population, so no range is checked.
            return true;
        default:
            return false;
    }
}

int16_t replay_record_slot(const ReplayRecord& r) {
    switch (r.kind) {
        case kRecordFounded:
        case kRecordCaptured:
            // A destroyed-city record concerns no player.
            return r.data[0] == kRecordCityRemoved ? int16_t{-1} : int16_t{r.data[0]};
        case kRecordAdvance:
        case kRecordFirstUnit:
        case kRecordGovernment:
        case kRecordWonder:
        case kRecordDestroyed:
            return r.data[0];
        case kRecordHumanState:
            // This record speaks of the human player's slot, not of a slot in its data.
            return static_cast<int16_t>(game_state.human_player & 7);
        default:
            return -1;
    }
}

void replay_record_text(const ReplayRecord& r) {
    const uint8_t* d = r.data;
    message_text()[0] = 0;
    if (r.kind == kRecordRanking) {
        append_text("*** ");
        for (int16_t i = 0; i < 4; ++i) {
            // Places come two to a byte, place 2i + 1 from the high nibble and 2i + 2 from the low
            // one, and a nibble of 0 leaves its place out; d[0] = 0x31 writes 1: with slot 3's
            // plural and 2: with slot 1's.
            const int16_t high = static_cast<int16_t>(d[i] >> 4), low = static_cast<int16_t>(d[i] & 0x0F);
            if (high != 0) {
                append_number(static_cast<int16_t>(2 * i + 1));
                append_text(":");
                append_plural(high);
                append_text(" ");
            }
            if (low != 0) {
                append_number(static_cast<int16_t>(2 * i + 2));
                append_text(":");
                append_plural(low);
                append_text(" ");
            }
        }
        return;
    }
    const int16_t year = turn_to_year(r.turn);
    // Years print without a sign and are tagged BC or AD, so year 0 shows as 0 AD.
    append_number(year < 0 ? static_cast<int16_t>(-year) : year);
    append_text(year < 0 ? " BC" : " AD");
    append_text(": ");
    switch (r.kind) {
        case kRecordFounded:
            if (d[0] == kRecordCityRemoved) {
                // d[1] indexes the site names in game_state.city_names.
                append_site_name(d[1]);
                append_text(" destroyed");
            } else {
                append_plural(d[0]);
                append_text(" found the city of ");
                append_site_name(d[1]);
            }
            break;
        case kRecordWar:
        case kRecordPeace:
            append_plural(static_cast<int16_t>(d[0] >> 4));
            append_text(r.kind == kRecordWar ? " declare war on " : " make peace with ");
            append_plural(static_cast<int16_t>(d[0] & 0x0F));
            break;
        case kRecordAdvance:
            append_plural(d[0]);
            append_text(" discover ");
            append_text(kAdvances[d[1]].name);
            break;
        case kRecordFirstUnit:
            append_plural(d[0]);
            append_text(" produce first ");
            append_field(game_state.unit_types[d[1]].name, sizeof game_state.unit_types[0].name);
            break;
        case kRecordGovernment:
            append_plural(d[0]);
            append_text(" form ");
            append_text(kGovernmentAdjectives[d[1]]);
            break;
        case kRecordCaptured:
            append_plural(d[0]);
            append_text(" capture ");
            append_site_name(d[1]);
            break;
        case kRecordWonder:
            append_plural(d[0]);
            append_text(" build ");
            // Wonder numbers start at 1 and sit after the first 24 entries of kImprovements;
            // numbers up to 7 get "the" before the name.
            if (d[1] <= 7) append_text("the ");
            append_text(kImprovements[d[1] + 24].name);
            break;
        case kRecordHumanState:
            append_plural(static_cast<int16_t>(game_state.human_player & 7));
            append_text(": ");
            append_number(d[0]);
            append_text(" cities; ");
            // The population is stored big-endian across d[1] and d[2].
            append_population(static_cast<int16_t>((d[1] << 8) | d[2]));
            append_text(" population");
            break;
        case kRecordDestroyed:
            append_adjective(d[0]);
            append_text(" civilization destroyed by ");
            append_plural(d[1]);
            break;
        default:
            break;
    }
}

void replay_add_city(int16_t slot, int16_t x, int16_t y) {
    // Takes the first free entry; when all 128 are taken the city is not recorded.
    for (ReplayCity& city : replay_cities) {
        if (city.owner != -1) continue;
        city = ReplayCity{static_cast<int8_t>(slot), static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
        return;
    }
}

void replay_set_owner(int16_t slot, int16_t x, int16_t y) {
    for (ReplayCity& city : replay_cities) {
        // Matches the first entry on the square, whatever its current owner.
        if (city.x != x || city.y != y) continue;
        city.owner = static_cast<int8_t>(slot);
        return;
    }
}

int16_t replay_nearest_city(int16_t x, int16_t y) {
    int16_t best = 0;
    replay_nearest_distance = kNoCity;
    for (int16_t i = 0; i < kReplayCities; ++i) {
        const ReplayCity& city = replay_cities[i];
        if (city.owner == -1) continue;
        const int16_t d = distance(city.x, x, city.y, y);
        // The strict comparison keeps the lowest index among equally near cities.
        if (d < replay_nearest_distance) {
            replay_nearest_distance = d;
            best = i;
        }
    }
    return best;
}

void set_nation_names(int16_t slot) {
    const int16_t nation = game_state.nation_of_player[slot];
    // A nation out of range leaves the slot's names unchanged.
    if (nation < 0 || nation >= kNationCount) return;
    const NationRule& rule = kNations[nation];
    char* adjective = game_state.people_adjectives[slot];
    char* plural = game_state.people_plural_names[slot];
    copy_field(adjective, sizeof game_state.people_adjectives[0], rule.adjective);
    if (rule.plural[0] != 0) {
        copy_field(plural, sizeof game_state.people_plural_names[0], rule.plural);
    } else {
        char text[16] = {};
        // Without a listed plural, up to 10 characters of the adjective plus an s form it.
        std::snprintf(text, sizeof text, "%.10ss", rule.adjective);
        copy_field(plural, sizeof game_state.people_plural_names[0], text);
    }
}

NationNames keep_nation_names() {
    NationNames kept;
    // Slot 0 is copied too, though restore_nation_names puts back only slots 1..7.
    std::memcpy(kept.nations, game_state.nation_of_player, sizeof kept.nations);
    std::memcpy(kept.plurals, game_state.people_plural_names, sizeof kept.plurals);
    std::memcpy(kept.adjectives, game_state.people_adjectives, sizeof kept.adjectives);
    return kept;
}

void start_nation_switch() {
    for (int16_t s = 1; s < kSlotCount; ++s) {
        // The human player keeps its nation and names.
        if (s == game_state.human_player) continue;
        game_state.nation_of_player[s] = starting_nation(s);
        set_nation_names(s);
    }
}

void restore_nation_names(const NationNames& kept) {
    for (int16_t s = 1; s < kSlotCount; ++s) {
        // Every slot 1..7, the human player's included, gets back its saved nation and names.
        game_state.nation_of_player[s] = kept.nations[s];
        std::memcpy(game_state.people_plural_names[s], kept.plurals[s], sizeof kept.plurals[s]);
        std::memcpy(game_state.people_adjectives[s], kept.adjectives[s], sizeof kept.adjectives[s]);
    }
}

void switch_destroyed_nation(int16_t slot) {
    if (slot < 1 || slot >= kSlotCount) return;
    // Flipping bit 3 swaps between nation n and n + 8, the two nations of a pair as
    // starting_nation chooses them.
    game_state.nation_of_player[slot] = static_cast<int16_t>(game_state.nation_of_player[slot] ^ 8);
    set_nation_names(slot);
}

std::string replay_map_text() {
    std::string text;
    // Each row is kMapWidth characters plus CR LF.
    text.reserve(kMapHeight * 82);
    for (int16_t y = 0; y < kMapHeight; ++y) {
        char line[kMapWidth];
        // A first pass marks land and ocean, so names written in the second pass can run over
        // both.
        for (int16_t x = 0; x < kMapWidth; ++x) line[x] = terrain_at(x, y) == kOcean ? ' ' : '.';
        for (int16_t x = 0; x < kMapWidth; ++x) {
            if (terrain_at(x, y) == kOcean) continue;
            for (int16_t k = 0; k < kCityNameCount; ++k) {
                if (game_state.name_site_x[k] != x || game_state.name_site_y[k] != y) continue;
                // A site whose square still holds a city is '*', otherwise '+'; the first matching
                // name index wins.
                line[x] = (improvements_at(x, y) & kImprovementCity) ? '*' : '+';
                const char* name = game_state.city_names[k];
                // The name follows the marker and is cut at the map's right edge; a site further
                // right on the same row overwrites it.
                for (int16_t i = 0; i < kCityNameSize && name[i] != 0 && x + 1 + i < kMapWidth; ++i)
                    line[x + 1 + i] = name[i];
                break;
            }
        }
        // line has no terminator, so exactly kMapWidth characters are appended.
        text.append(line, kMapWidth);
        text += "\r\n";
    }
    return text;
}

}  // namespace game
