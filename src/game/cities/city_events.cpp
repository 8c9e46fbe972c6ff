/*
 * Picks one random event for a city. Draws 0..6 each test one natural disaster that needs a
 * terrain near the city and a missing improvement, and draws 7..9 test unrest. Disasters shrink
 * the city, empty its stocks or remove an improvement. Unrest evaluates the city in survey mode
 * and, when unhappy citizens outnumber happy ones, empties both stocks and may hand the city to
 * the civilization it admires. city_event clears the shared message buffer first and announce
 * shows what collected there at the end.
 */
#include "game/cities/city_events.h"

#include <string>

#include "game/affairs/advances.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/cities/city_revolts.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_buffer.h"
#include "game/units/unit_squares.h"
#include "game/units/upheaval_links.h"

namespace game {

namespace {

// The improvements a disaster may strike: bits 1..20 of `buildings`.
constexpr uint32_t kStrikableBuildings = 0x001FFFFEu;
// random(24) yields bits 0..23; bits 0 and 21..23 are outside kStrikableBuildings, so draws of
// those always miss.
constexpr int16_t kImprovementDraw = 24;
// Used as the try limit only after a strikable bit is known to be set; the draw can still return
// -1 if every try misses.
constexpr int16_t kEndlessDraws = 32767;
constexpr int16_t kDefectionCities = 4;
constexpr int16_t kTextWidth = 40;
constexpr int16_t kDomesticAdvisor = 4;
constexpr int16_t kTravelers = 2;
constexpr const char* kUnrestHeadings[3] = {"Rioting in ", "Corruption in ", "Scandal in "};

// True once the owner has the advance the improvement's table entry requires; most disasters
// strike only then.
bool knows_requirement(int16_t owner, int16_t improvement) {
    return has_advance(owner, kImprovements[improvement].requires_advance);
}

// Fills in the substitution values city_event set (1 is the city name, 0 a struck improvement) and
// wraps to 40 columns; a negative read result skips both.
void disaster_text(const char* key) {
    if (read_keyed_text("help.txt", key) < 0) return;
    substitute_values();
    wrap_text(kTextWidth);
}

// Removes size/divisor citizens, rounded down: size 7 with divisor 4 becomes 6, and size 3 with
// divisor 4 stays 3.
void shrink(CityRecord& city, int16_t divisor) {
    city.size = uint8_t(city.size - city.size / divisor);
}

// Removes a drawn improvement; its number, or -1 when the city has none
// that a disaster strikes.
int16_t strike_improvement(CityRecord& city) {
    // Checked first so the long draw loop runs only when a hit is possible.
    if (!(city.buildings & kStrikableBuildings)) return -1;
    const int16_t improvement = draw_present_improvement(city, kEndlessDraws);
    if (improvement >= 0) remove_building(city, improvement);
    return improvement;
}

// What the unhappy citizens ask for.
const char* demand(const CityRecord& city, int16_t owner) {
    // The first missing of Temple, Courthouse and Marketplace; a Cathedral only once Religion is
    // known; otherwise lower taxes.
    if (!has_building(city, kBuildingTemple)) return "TEMPLE\n";
    if (!has_building(city, kBuildingCourthouse)) return "COURTHOUSE\n";
    if (!has_building(city, kBuildingMarketPlace)) return "MARKETPLACE\n";
    if (has_advance(owner, kReligion) && !has_building(city, kBuildingCathedral))
        return "CATHEDRAL\n";
    return "lower taxes.\n";
}

// The people of a city without a Palace, whose owner has four cities or
// more, may go over to the civilization of the city they admire.
void defect(int16_t index, int16_t owner) {
    const CityRecord& city = game_state.cities[index];
    if (has_building(city, kBuildingPalace) || game_state.city_count[owner] < kDefectionCities)
        return;
    const int16_t admired = most_admired_city(index);
    // No admired city, or one of the same owner, leaves the city where it is.
    if (admired < 0 || game_state.cities[admired].owner == owner) return;
    if (human_has_seen(city.x, city.y)) {
        const std::string text = "Residents of " + city_label(index) + " admire\nthe prosperity of " +
                                 city_label(admired) + ".\n";
        show_city_message(text.c_str(), -1, 80, 80);
    }
    // The revolt happens whether or not the message was shown.
    city_revolts(index, game_state.cities[admired].owner);
}

void unrest(int16_t index, int16_t owner) {
    CityRecord& city = game_state.cities[index];
    // process_city evaluates current_city, so it is set before the survey; the result is read from
    // city_figures.
    current_city = index;
    process_city(index, kCitySurvey);
    // A tie between happy and unhappy is calm.
    if (city_figures.happy >= city_figures.unhappy) return;
    append_message(kUnrestHeadings[random(3)]);
    append_message(city_label(index).c_str());
    append_message("!\nCitizens demand ");
    append_message(demand(city, owner));
    // For a person the text is shown and cleared here; otherwise it stays for announce to show its
    // first line to a human who has seen the city.
    if (played_by_person(owner)) {
        show_city_message(message_buffer, -1, 100, 80);
        redraw_city_square(city.x, city.y);
        clear_message();
    }
    city.food_stock = 0;
    city.shield_stock = 0;
    defect(index, owner);
}

void announce(int16_t index, int16_t owner) {
    if (message_length() == 0) return;
    const CityRecord& city = game_state.cities[index];
    if (played_by_person(owner)) {
        show_city_message(message_buffer, kDomesticAdvisor, 100, 80);
        redraw_city_square(city.x, city.y);
    } else if (human_has_seen(city.x, city.y)) {
        // Keeps the first line with its newline: "Rioting in X!\nCitizens demand TEMPLE\n" gives
        // "Rioting in X!\n"; text without a newline is shown whole.
        const std::string text = message_buffer;
        const size_t end = text.find('\n');
        const std::string first = end == std::string::npos ? text : text.substr(0, end + 1);
        show_city_message(first.c_str(), kTravelers, 100, 64);
        if (city_screens().show_square) city_screens().show_square(city.x, city.y);
    }
}

}  // namespace

uint16_t city_terrain_mask(const CityRecord& city) {
    uint16_t mask = 0;
    // Offset 0 is the city square, 1..8 its neighbours; off-map offsets are skipped and terrain
    // outside 0..15 adds no bit.
    for (int16_t d = 0; d <= 8; ++d) {
        int16_t x, y;
        if (!offset_square(city.x, city.y, d, x, y)) continue;
        const int16_t terrain = terrain_at(x, y);
        if (terrain >= 0 && terrain < 16) mask = uint16_t(mask | (1u << terrain));
    }
    return mask;
}

int16_t draw_present_improvement(const CityRecord& city, int16_t tries) {
    if (!(city.buildings & kStrikableBuildings)) return -1;
    for (int16_t i = 0; i < tries; ++i) {
        const int16_t bit = random(kImprovementDraw);
        // A hit needs the bit both strikable and set in the city; bit b returns improvement b + 1,
        // so bit 1 gives 2.
        if ((kStrikableBuildings >> bit) & (city.buildings >> bit) & 1u) return int16_t(bit + 1);
    }
    return -1;
}

void city_event(int16_t index) {
    if (!is_city_index(index) || game_state.cities[index].status == -1) return;
    CityRecord& city = game_state.cities[index];
    // Only the low three bits of owner are used as the slot.
    const int16_t owner = int16_t(city.owner & 7);
    const uint16_t mask = city_terrain_mask(city);
    const std::string name = city_label(index);
    set_substitution_value(1, name.c_str());
    clear_message();
    // Each case does nothing when its conditions fail; 7, 8 and 9 all reach unrest, three chances
    // in ten.
    switch (random(10)) {
    case 0:
        if (mask & (1u << kHills)) {
            const int16_t lost = strike_improvement(city);
            if (lost >= 0) {
                append_message(("Earthquake in " + name + "!\n").c_str());
                append_message(kImprovements[lost].name);
                append_message(" destroyed.\n");
            }
        }
        break;
    case 1:
        if (!has_advance(owner, kMedicine) && !has_building(city, kBuildingAqueduct) &&
            knows_requirement(owner, kBuildingAqueduct)) {
            disaster_text("*D1");
            shrink(city, 4);
        }
        break;
    case 2:
        if ((mask & (1u << kRiver)) && !has_building(city, kBuildingCityWalls) &&
            knows_requirement(owner, kBuildingCityWalls)) {
            disaster_text("*D2");
            if (city.size > 1) shrink(city, 4);
        }
        break;
    case 3:
        if ((mask & (1u << kMountains)) && !has_building(city, kBuildingTemple) &&
            knows_requirement(owner, kBuildingTemple)) {
            disaster_text("*D3");
            if (city.size > 1) shrink(city, 3);
        }
        break;
    case 4:
        if (city.size != 0 && !has_building(city, kBuildingGranary) &&
            knows_requirement(owner, kBuildingGranary)) {
            disaster_text("*D4");
            // Food stock is lost before a third of the citizens, rounded down.
            city.food_stock = 0;
            shrink(city, 3);
            append_message("Citizens demand GRANARY.\n");
        }
        break;
    case 5:
        if ((city.buildings & kStrikableBuildings) && !has_building(city, kBuildingAqueduct) &&
            knows_requirement(owner, kBuildingAqueduct)) {
            const int16_t lost = strike_improvement(city);
            if (lost >= 0) {
                set_substitution_value(0, kImprovements[lost].name);
                disaster_text("*D5");
            }
        }
        break;
    case 6:
        // No advance is checked: a city with ocean among its nine squares and no Barracks can lose
        // both stocks.
        if ((mask & (1u << kOcean)) && !has_building(city, kBuildingBarracks)) {
            disaster_text("*D6");
            city.food_stock = 0;
            city.shield_stock = 0;
        }
        break;
    default:
        unrest(index, owner);
        break;
    }
    // A city that ceased to exist or changed hands during the event, as defect can cause, gets no
    // announcement.
    if (city.status != -1 && city.owner == owner) announce(index, owner);
}

}  // namespace game
