/*
 * Carries out the capture of a city in numbered steps: contact timers, the loss of a capital and
 * spaceship, plunder, the city's shrinking or destruction, and the gold. Then come the change of
 * owner and land, the news, a taken advance, the old owner's units, disorder and production, and
 * the check whether the loser is gone. Each helper above capture_city serves one step, and
 * most_central_city and take_advance are also public. Plunder is worked out from the old owner's
 * treasury before the city changes hands, and `owner` keeps the old owner after city.owner is
 * rewritten.
 */
#include "game/units/city_capture.h"

#include <string>

#include "game/affairs/advances.h"
#include "game/affairs/spaceship.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"
#include "game/units/city_removal.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_links.h"
#include "game/units/unit_squares.h"

namespace game {

namespace {

constexpr uint32_t kPalace = 1u << 0;
constexpr uint32_t kTemple = 1u << 3;
constexpr uint32_t kCourthouse = 1u << 6;
constexpr uint32_t kCathedral = 1u << 10;
// This production value sets a city to build a new Palace.
constexpr int16_t kPalaceProduction = -1;
constexpr int16_t kReplayCityCaptured = 9;
constexpr int16_t kRepublic = 4;
constexpr int16_t kTreasuryCeiling = 32767;
constexpr int16_t kSoundAfterNews = 1;
constexpr uint8_t kAttacked = 0x10;
// These status bits are cleared when a standing city changes hands.
constexpr uint8_t kTurnMarks = 0x04 | 0x20 | 0x40;
constexpr uint8_t kCapturedClears = kCityDisorder | 0x04 | kAttacked | kCityCelebrating;
// The launched bits of game_flags for players 1..7, which leave out bit 0 and the building bits
// 8..15.
constexpr uint16_t kLaunchedBits = 0x00FE;

bool has_embassy(int16_t with) {
    return (game_state.diplomacy[game_state.human_player & 7][with & 7] & kRelationEmbassy) != 0;
}

void lose_capital(int16_t owner, int16_t city, int16_t mode) {
    // Only a computer owner losing a city by conquest reacts here; a human owner simply loses the
    // Palace.
    if (is_human(owner) || mode != kCaptureConquest) return;
    bool split = false;
    // A civil war is tried only when the owner has more than four cities and the human player's
    // power rank is lower than the owner's.
    if (game_state.city_count[owner] > 4 &&
        game_state.power_rank[game_state.human_player & 7] < game_state.power_rank[owner])
        split = unit_links().civil_war(owner);
    if (split) return;
    const int16_t central = most_central_city(owner, city);
    // Without a split, the remaining city with the smallest total distance to the owner's other
    // cities starts building a Palace; when no city remains, nothing changes.
    if (central >= 0) game_state.cities[central].production = int8_t(kPalaceProduction);
}

void lose_spaceship(int16_t owner) {
    const uint16_t launched = uint16_t(1u << owner);
    const uint16_t building = uint16_t(1u << (8 + owner));
    const uint16_t flags = game_state.game_flags;
    // Player 0 and a player with neither a launched nor a building spaceship are skipped.
    if (!(flags & (launched | building)) || owner == 0) return;
    std::string text = civ_adjective(owner) + " spaceship\n";
    text +=
        (flags & launched & kLaunchedBits) ? "returns to Earth.\n" : "construction cancelled.\n";
    screen_message(text.c_str(), 80, 64, kAdvisorNone);
    game_state.game_flags = uint16_t(flags & ~(launched | building));
    clear_spaceship(owner);
    game_state.spaceship_launch_year[owner] = -1;
    game_state.spaceship_colonists[owner] = 0;
}

std::string city_name(const CityRecord& city) {
    const char* name = game_state.city_names[city.name_index];
    size_t n = 0;
    while (n < kCityNameSize && name[n]) ++n;
    while (n > 0 && name[n - 1] == ' ') --n;
    return std::string(name, n);
}

void claim_radius(int16_t taker, int16_t x, int16_t y) {
    for (int16_t i = 0; i < kCitySquareCount; ++i) {
        int16_t sx, sy;
        // Only squares for which offset_square succeeds get the taker's land value.
        if (offset_square(x, y, i, sx, sy)) set_land_value(sx, sy, uint8_t(taker));
    }
}

void tell_capture(int16_t taker, int16_t owner, int16_t city, bool stands, int16_t plunder) {
    CityRecord& record = game_state.cities[city];
    const std::string name = city_name(record);
    // A human taker or owner gets the full news; otherwise a spies' report goes out only when the
    // human player has an embassy with either side.
    if (is_human(taker) || is_human(owner)) {
        if (is_human(owner)) screen_ensure_visible(record.x, record.y);
        screen_redraw_square(record.x, record.y);
        const std::string text = civ_plural(taker) + " capture\n" + name + ". " +
                                 std::to_string(plunder) + " gold\npieces plundered.\n";
        const int16_t nation = game_state.nation_of_player[taker & 7];
        if (nation >= 0 && nation < kNationCount) play_game_sound(kNations[nation].anthem_tune, 0);
        if (unit_screens().capture_news)
            unit_screens().capture_news(city, text.c_str());
        else
            screen_message(text.c_str(), 80, 64, kAdvisorNone);
        play_game_sound(kSoundAfterNews, 0);
        // seen_size becomes 0 for a human taker and the current size for a computer taker.
        if (stands) record.seen_size = is_human(taker) ? 0 : record.size;
    } else if (has_embassy(taker) || has_embassy(owner)) {
        const std::string text = "Spies report:\n" + civ_plural(taker) +
                                 (stands ? " capture\nthe " : " destroy\nthe ") +
                                 civ_adjective(owner) + " city\nof " + name + ".\n";
        screen_message(text.c_str(), 80, 64, kAdvisorSpies);
    }
}

}  // namespace

int16_t most_central_city(int16_t owner, int16_t lost) {
    int16_t best = -1;
    int32_t best_sum = 0;
    for (int16_t c = 0; c < kCityCount; ++c) {
        const CityRecord& city = game_state.cities[c];
        // Sums each candidate's distances to all the owner's other cities, leaving out the lost
        // city; the smallest sum wins, and ties keep the lower index.
        if (c == lost || city.status == -1 || city.owner != owner) continue;
        int32_t sum = 0;
        for (int16_t o = 0; o < kCityCount; ++o) {
            const CityRecord& other = game_state.cities[o];
            if (o == lost || o == c || other.status == -1 || other.owner != owner) continue;
            sum += distance(city.x, other.x, city.y, other.y);
        }
        if (best < 0 || sum < best_sum) best = c, best_sum = sum;
    }
    return best;
}

int16_t city_plunder(int16_t city) {
    // The city index is masked to 0..127 and the owner to 0..7.
    const CityRecord& record = game_state.cities[city & 127];
    const int16_t owner = record.owner & 7;
    const int32_t treasury = game_state.treasury[owner];
    if (treasury <= 0) return 0;
    // Plunder is the city's share of the treasury by citizens: treasury 300, size 4 and 11
    // citizens give 300 * 4 / 12 = 100; the result is kept between 0 and the treasury.
    const int32_t plunder = treasury * record.size / (int32_t(game_state.citizen_count[owner]) + 1);
    return int16_t(plunder < 0 ? 0 : plunder > treasury ? treasury : plunder);
}

void capture_city(int16_t a, int16_t c, int16_t mode, int16_t taker_unit) {
    if (a < 0 || a >= kSlotCount || c < 0 || c >= kCityCount) return;
    CityRecord& city = game_state.cities[c];
    if (city.status == -1) return;
    const int16_t owner = city.owner & 7;
    const int16_t x = city.x, y = city.y;
    // 1. Talks are held off.
    if (is_human(a)) game_state.last_contact_turn[owner] = -2;
    if (is_human(owner)) game_state.last_contact_turn[a] = -1;
    // 2, 3. The capital and the spaceship.
    if (city.buildings & kPalace) {
        lose_capital(owner, c, mode);
        lose_spaceship(owner);
    }
    // 4. Plunder.
    const int16_t plunder = city_plunder(c);
    // 5. The city itself.
    city.stored_defenders[0] = city.stored_defenders[1] = kNoneByte;
    bool stands = true;
    // The barbarians (player 0) destroy the city instead of taking it when the capturing unit's
    // attack is below 3.
    const bool weak_barbarian = a == 0 && is_unit_index(taker_unit) &&
                                unit_rule_type(unit_record(a, taker_unit)) >= 0 &&
                                unit_rule(unit_record(a, taker_unit)).attack < 3;
    if (weak_barbarian) {
        stands = false;
    } else {
        city.shield_stock = 0;
        // Disorder, attack and celebration marks and bit 0x04 are dropped.
        city.status = int8_t(uint8_t(city.status) & ~kCapturedClears);
        city.buildings &= ~(kPalace | kTemple | kCourthouse | kCathedral);
        if (mode == kCaptureConquest) {
            // The mask 0xAAAA, shifted by random(2), keeps alternate bits among the low 16
            // buildings and clears every bit above 15.
            city.buildings &= uint32_t(0xAAAAu >> random(2));
            // Conquest always costs one citizen, so a city of size 1 falls to 0 and is destroyed;
            // other modes shrink only cities of size 2 or more.
            city.size = uint8_t(city.size > 0 ? city.size - 1 : 0);
        } else if (city.size >= 2) {
            city.size = uint8_t(city.size - 1);
        }
        stands = city.size > 0;
    }
    // x and y were copied at the start, so the square is still known once the record is destroyed.
    if (!stands) destroy_city(c, x, y);
    // 6. The gold.
    game_state.treasury[owner] = int16_t(game_state.treasury[owner] - plunder);
    if (a != 0) {
        const int32_t sum = int32_t(game_state.treasury[a]) + plunder;
        // The taker's treasury is capped at 32767.
        game_state.treasury[a] = int16_t(sum > kTreasuryCeiling ? kTreasuryCeiling : sum);
    }
    // 7, 8. The city changes hands.
    if (stands) {
        add_replay_event(kReplayCityCaptured, 4, a, city.name_index, x, y);
        unit_links().drop_goals(a, x, y, 4);
        city.status = int8_t(uint8_t(city.status) & ~kTurnMarks);
        claim_radius(a, x, y);
        city.owner = int8_t(a);
        // City counts move only when the city stands.
        game_state.city_count[owner] = int16_t(game_state.city_count[owner] - 1);
        game_state.city_count[a] = int16_t(game_state.city_count[a] + 1);
    }
    // 9. The news.
    tell_capture(a, owner, c, stands, plunder);
    // 10. An advance.
    take_advance(a, owner);
    // 11. The square and the units of the old owner that the city kept.
    set_square_owner(a, x, y);
    // Units of the old owner homed in the city are deleted unless the city stands and they are on
    // its square; the scratch unit is left out.
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& unit = game_state.units[owner][u];
        if (unit.type == -1 || unit.home_city != c) continue;
        if (stands && unit.x == x && unit.y == y) continue;
        delete_unit(owner, u);
    }
    if (stands) {
        // 12. A people under a lesser government riots.
        if (is_human(a) && game_state.government[a] < kRepublic)
            city.status = int8_t(uint8_t(city.status) | kCityDisorder);
        // 13. Production.
        if (city.production >= 0 && city.production < kUnitTypeCount) {
            // The old owner's count of this unit type in production falls by one; the taker's
            // count rises below once a computer taker has chosen production.
            int16_t& building = game_state.units_in_production[owner][city.production];
            building = int16_t(building - 1);
        }
        // A human taker opens the city screen; a computer taker picks production through
        // unit_links, and that choice is counted.
        if (is_human(a)) {
            unit_links().open_city_screen(c);
        } else {
            unit_links().choose_production(c);
            if (city.production >= 0 && city.production < kUnitTypeCount) {
                int16_t& building = game_state.units_in_production[a][city.production];
                building = int16_t(building + 1);
            }
        }
    }
    // 14. The loser may be gone.
    unit_links().civilization_destroyed(owner, a);
}

void take_advance(int16_t a, int16_t loser) {
    // Player 0 neither takes nor loses advances this way, and players out of range are ignored.
    if (a <= 0 || loser <= 0 || a >= kSlotCount || loser >= kSlotCount) return;
    int16_t candidates[kAdvanceCount];
    int16_t count = 0;
    // Candidates are gathered from the highest advance down, so the list starts with the highest
    // index.
    for (int16_t advance = kAdvanceCount - 1; advance >= 0; --advance)
        if (has_advance(loser, advance) && !has_advance(a, advance)) candidates[count++] = advance;
    if (count == 0) return;
    int16_t chosen = -1;
    if (is_human(a)) {
        std::string text = "Select one...\n";
        for (int16_t i = 0; i < count; ++i)
            text += std::string(" ") + kAdvances[candidates[i]].name + "\n";
        // The choice cannot be refused; without a screen the first is taken.
        int16_t answer = screen_message(text.c_str(), 80, 32, kAdvisorNone);
        // With a message screen the question repeats until a listed line is chosen; the answer
        // indexes the candidates in the order listed.
        while (unit_screens().message && (answer < 0 || answer >= count))
            answer = screen_message(text.c_str(), 80, 32, kAdvisorNone);
        if (answer < 0 || answer >= count) answer = 0;
        chosen = candidates[answer];
    } else {
        int16_t best = 0;
        for (int16_t i = 0; i < count; ++i) {
            const int16_t value = advance_value(a, candidates[i]);
            // The computer takes the candidate with the highest advance_value; ties keep the
            // earlier, higher-index candidate.
            if (chosen < 0 || value > best) chosen = candidates[i], best = value;
        }
        if (is_human(loser)) {
            const std::string text = civ_plural(a) + " take\n" + kAdvances[chosen].name + "!\n";
            screen_message(text.c_str(), 80, 64, kAdvisorNone);
        }
    }
    acquire_advance(a, chosen, loser);
    // A computer taker replans once the advance is acquired.
    if (!is_human(a)) unit_links().replan(a);
}

}  // namespace game
