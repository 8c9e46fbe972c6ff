/*
 * Moves a city to another civilization without a battle. city_revolts picks the taker, either the
 * one given or the owner of most_admired_city. It then reveals the 21 squares around the city to
 * the taker, announces the change and moves the owner's nearby units over through turn_units.
 * Finally it hands the city to capture_city, with animations switched off when fewer than two disk
 * sets are present. most_admired_city evaluates other cities with process_city in survey mode,
 * reads the resulting city_figures, and leaves current_city set to the last city it surveyed.
 */
#include "game/cities/city_revolts.h"

#include <string>

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/ui/disk_check.h"
#include "game/units/city_capture.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_squares.h"
#include "game/units/upheaval_links.h"

namespace game {

namespace {

constexpr int16_t kAdmirationFloor = 4;
constexpr int16_t kSightSquares = 21;  // the city square and the 20 around it
constexpr int16_t kNeighbourSquares = 9;
constexpr int16_t kAnimationDiskSets = 2;

// Holds what is needed to remake a turned unit after the owner's record has been deleted.
struct TurnedUnit {
    int16_t type, x, y;
};

// Reads the embassy bit from the human player's row of the diplomacy table for the given
// civilization; both indexes are masked to 0..7.
bool human_has_embassy(int16_t with) {
    const int16_t human = game_state.human_player & 7;
    return (game_state.diplomacy[human][with & 7] & kRelationEmbassy) != 0;
}

void announce(int16_t city, int16_t owner, int16_t taker) {
    const CityRecord& record = game_state.cities[city];
    // No message is shown unless the human player owns the city, is the taker, or has an embassy
    // with either of them.
    if (!is_human(owner) && !is_human(taker) && !human_has_embassy(owner) &&
        !human_has_embassy(taker))
        return;
    // The map view moves to the city only when the human player has seen its square.
    if (human_has_seen(record.x, record.y)) screen_ensure_visible(record.x, record.y);
    std::string text = civ_plural(owner);
    // A taker of 0 is worded as a declaration of independence; any other taker is worded as a
    // civil war under that civilization's influence.
    if (taker == 0)
        text += " declare\nindependence in\n" + city_label(city) + ".\n";
    else
        text += " rebel!\nCivil War in\n" + city_label(city) + ".\n" + civ_adjective(taker) +
                " influence\nsuspected.\n";
    screen_message(text.c_str(), 80, 64, kAdvisorNone);
}

// The owner's units in the city and on the neighbouring squares without a
// city change sides: deleted, then made anew for the taker, homed in the
// city. A unit the taker's full table cannot hold is lost.
void turn_units(int16_t city, int16_t owner, int16_t taker) {
    const CityRecord& record = game_state.cities[city];
    TurnedUnit turned[kUnitsPerSlot];
    int16_t count = 0;
    // Direction 0 is the city square itself. A neighbouring square that holds a city keeps its
    // units.
    for (int16_t d = 0; d < kNeighbourSquares; ++d) {
        int16_t x, y;
        if (!offset_square(record.x, record.y, d, x, y)) continue;
        if (d > 0 && has_city(x, y)) continue;
        // Each matching unit is recorded and then deleted within the same scan.
        for (int16_t u = 0; u < kScratchUnit; ++u) {
            const UnitRecord& unit = game_state.units[owner][u];
            const int16_t type = unit_rule_type(unit);
            if (type < 0 || unit.x != x || unit.y != y) continue;
            turned[count++] = TurnedUnit{type, x, y};
            delete_unit(owner, u);
        }
    }
    for (int16_t i = 0; i < count; ++i) {
        const int16_t made = create_unit(taker, turned[i].type, turned[i].x, turned[i].y);
        // When create_unit gives a negative answer, the unit is lost.
        if (made < 0) continue;
        UnitRecord& unit = unit_record(taker, made);
        // The old owner's bit is added to seen_by_mask, so the old owner still sees the turned
        // unit.
        unit.seen_by_mask = uint8_t(unit.seen_by_mask | (1u << owner));
        unit.home_city = uint8_t(city);
    }
}

}  // namespace

int16_t most_admired_city(int16_t city) {
    if (!is_city_index(city)) return -1;
    const CityRecord& self = game_state.cities[city];
    int16_t best = -1;
    int16_t best_value = kAdmirationFloor;
    // Only records below `city` are walked, and the walk ends at the first freed record.
    for (int16_t c = 0; c < kCityCount && c != city; ++c) {
        const CityRecord& other = game_state.cities[c];
        if (other.status == -1) break;
        const int16_t d = distance(self.x, other.x, self.y, other.y);
        // A city at distance 0 is skipped, which also keeps the division below from dividing by
        // zero.
        if (d == 0) continue;
        current_city = c;
        process_city(c, kCitySurvey);
        // Example: 6 happy and 2 unhappy at distance 16 give 4 x 32 / 16 = 8, which is above the
        // floor of 4. The same city at distance 40 scores 128 / 40 = 3 and is passed over. On ties
        // the earlier city stays, because only a strictly larger value replaces best.
        const int32_t value = (int32_t(city_figures.happy) - city_figures.unhappy) * 32 / d;
        if (value > best_value) {
            best_value = int16_t(value);
            best = c;
        }
    }
    return best;
}

void city_revolts(int16_t city, int16_t taker) {
    if (!is_city_index(city) || game_state.cities[city].status == -1) return;
    CityRecord& record = game_state.cities[city];
    const int16_t owner = int16_t(record.owner & 7);
    if (taker < 0) {
        const int16_t admired = most_admired_city(city);
        if (admired < 0) return;
        taker = game_state.cities[admired].owner;
    }
    // Nothing happens for an out-of-range taker, or when the taker would be the owner itself.
    if (taker < 0 || taker >= kSlotCount || taker == owner) return;
    for (int16_t d = 0; d < kSightSquares; ++d) {
        int16_t x, y;
        // The taker gains sight of the city square and its 20 surrounding squares before the
        // announcement and the capture.
        if (offset_square(record.x, record.y, d, x, y))
            visibility(x, y) = uint8_t(visibility(x, y) | (1u << taker));
    }
    announce(city, owner, taker);
    turn_units(city, owner, taker);
    // Without the pictures of the second disk set the news is the
    // newspaper's.
    const uint16_t options = game_state.game_options;
    // The option bits are saved whole. Animations are cleared for the capture, and afterwards only
    // the animation bit is put back from the saved copy, so any other option changes made during
    // the capture are kept.
    if (disk_groups < kAnimationDiskSets)
        game_state.game_options = uint16_t(options & ~kOptionAnimations);
    capture_city(taker, city, kCaptureWithoutFighting);
    if (disk_groups < kAnimationDiskSets)
        game_state.game_options =
            uint16_t((game_state.game_options & ~kOptionAnimations) | (options & kOptionAnimations));
}

}  // namespace game
