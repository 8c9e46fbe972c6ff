/*
 * Creates city records and looks cities up by name. found_city takes the first free record,
 * reserves a name from the nation's block of the shared name list, and lets a person confirm it
 * through the installed FoundingScreens. It then marks the map square, fills the record, sets the
 * default production and the Palace for a first city, and claims the surrounding land values.
 * Every screen entry is checked before the call, so an empty one skips that step. find_city
 * resolves a typed name and shows the city only when the human player's visibility bit is set at
 * its square.
 */
#include "game/cities/city_founding.h"

#include <cctype>
#include <cstring>

#include "game/affairs/advances.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

constexpr int16_t kReplayCityChange = 1;
// Nations 1..7 and 9..15 each own a block of 16 consecutive names; names from 224 on belong to no
// nation.
constexpr int16_t kNamesPerNation = 16;
constexpr int16_t kSpareNames = 224;
// claim_land walks offsets 0..44; the first 21 take the owner's number and the first 25 are
// checked for the human player's cities.
constexpr int16_t kNeighbourhood = 45;
constexpr int16_t kCityRadius = 21;
constexpr int16_t kKnownRadius = 25;
constexpr int16_t kFirstFreeLandValue = 8;
// A body size above this makes a computer city coastal; a human player's city is coastal next to
// any ocean.
constexpr int16_t kLargeWater = 256;
constexpr int16_t kMaxNameLength = 12;
constexpr int8_t kMusketeers = 4, kRiflemen = 5;
constexpr int16_t kPmaxAdvisor = 4;

bool name_free(int16_t index) {
    // A name is free while no site x is recorded for it; found_city records the site when it takes
    // the name.
    return game_state.name_site_x[index] == kNoneByte;
}

void help_box(const char* key) {
    if (founding_screens().help_box) founding_screens().help_box(key, kPmaxAdvisor, 64, 80);
}

bool only_city_of(int16_t owner, int16_t city) {
    // The city itself is skipped, so this holds while the record being founded is the owner's only
    // live one.
    for (int16_t c = 0; c < kCityCount; ++c)
        if (c != city && game_state.cities[c].status != -1 && game_state.cities[c].owner == owner)
            return false;
    return true;
}

void set_status_bits(CityRecord& city, int16_t owner, int16_t x, int16_t y) {
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        if (!offset_square(x, y, d, nx, ny)) continue;
        const int16_t terrain = terrain_at(nx, ny);
        if (terrain == kOcean && (body_size_at(nx, ny) > kLargeWater || is_human(owner)))
            city.status = int8_t(city.status | kCityCoastal);
        if (terrain == kRiver || terrain == kMountains)
            city.status = int8_t(city.status | kCityRiverOrMountains);
    }
}

void claim_land(int16_t owner, int16_t city, int16_t x, int16_t y) {
    const int16_t human = game_state.human_player;
    for (int16_t i = 0; i < kNeighbourhood; ++i) {
        int16_t sx, sy;
        if (!offset_square(x, y, i, sx, sy)) continue;
        // Outer squares holding 8 or more drop to 8, while values under 8 stay as they are.
        if (i < kCityRadius)
            set_land_value(sx, sy, uint8_t(owner));
        else if (land_value_at(sx, sy) >= kFirstFreeLandValue)
            set_land_value(sx, sy, kFirstFreeLandValue);
        // A computer city founded within 25 offsets of a city square whose unit owner is the human
        // player becomes seen (seen_size 1) and its square is redrawn.
        if (owner != human && i < kKnownRadius && (improvements_at(sx, sy) & kImprovementCity) &&
            unit_owner_at(sx, sy) == human) {
            game_state.cities[city].seen_size = 1;
            if (founding_screens().redraw_square) founding_screens().redraw_square(x, y);
        }
    }
}

}  // namespace

FoundingScreens& founding_screens() {
    static FoundingScreens screens;
    return screens;
}

int16_t first_name_of_nation(int16_t nation) {
    // Nation 3 starts at 32, nation 9 at 112, nation 15 at 208; 0, 8 and anything else get 224.
    if (nation >= 1 && nation <= 7) return int16_t(kNamesPerNation * (nation - 1));
    if (nation >= 9 && nation <= 15) return int16_t(kNamesPerNation * (nation - 2));
    return kSpareNames;
}

int16_t choose_city_name(int16_t owner) {
    // An owner outside the slots reads as nation -1 and takes spare names.
    const int16_t nation = owner >= 0 && owner < kSlotCount ? game_state.nation_of_player[owner] : -1;
    const int16_t first = first_name_of_nation(nation);
    for (int16_t i = first; i < first + kNamesPerNation && i < kCityNameCount; ++i)
        if (name_free(i)) return i;
    for (int16_t i = kSpareNames; i < kCityNameCount; ++i)
        if (name_free(i)) return i;
    for (int16_t i = 0; i < kCityNameCount; ++i)
        if (name_free(i)) return i;
    return 0;
}

void store_city_name(int16_t city, const char* name) {
    if (!is_city_index(city)) return;
    // At most 12 bytes go into 13 zeroed ones, so the copy is always terminated even for a longer
    // name.
    char copy[kMaxNameLength + 1] = {};
    std::strncpy(copy, name, kMaxNameLength);
    char* slot = game_state.city_names[game_state.cities[city].name_index];
    // The whole slot is cleared so no bytes of a longer old name remain.
    std::memset(slot, 0, kCityNameSize);
    std::memcpy(slot, copy, kMaxNameLength);
    // Trailing spaces become terminators from the end back: "AB  " becomes "AB".
    for (int16_t n = int16_t(std::strlen(slot)); n > 0 && slot[n - 1] == ' '; --n) slot[n - 1] = 0;
}

int16_t found_city(int16_t owner, int16_t x, int16_t y, int16_t size) {
    if (owner < 0 || owner >= kSlotCount || !is_on_map(x, y)) return -1;
    int16_t index = -1;
    for (int16_t c = 0; c < kCityCount && index < 0; ++c)
        if (game_state.cities[c].status == -1) index = c;
    if (index < 0) {
        if (is_human(owner)) help_box("*PMAX");
        return -1;
    }
    CityRecord& city = game_state.cities[index];
    const int16_t name = choose_city_name(owner);
    // Recording the site reserves the name before the naming screen; a cancel leaves it reserved
    // while the record stays free.
    game_state.name_site_x[name] = uint8_t(x);
    game_state.name_site_y[name] = uint8_t(y);
    city.name_index = uint8_t(name);
    if (played_by_person(owner) && founding_screens().name_city) {
        // The record stays free until the name is confirmed.
        if (founding_screens().name_city(index) == 0) {
            city.name_index = kNoneByte;
            return -1;
        }
        // Rewrites the confirmed name in place, cut to 12 characters and stripped of trailing
        // spaces.
        store_city_name(index, game_state.city_names[name]);
    }
    add_replay_event(kReplayCityChange, 4, owner, name, x, y);

    remove_improvements(kImprovementMine | kImprovementFortress, x, y);
    add_improvements(kImprovementCity | kImprovementRoad, x, y);
    const int16_t terrain = terrain_at(x, y);
    // An irrigation entry below -1 adds irrigation to the city square; terrain outside the table
    // gets none.
    if (terrain >= 0 && terrain < kTerrainTypeCount && kTerrainWork[terrain].irrigation < -1)
        add_improvements(kImprovementIrrigation, x, y);

    // Status 0 replaces the free mark -1 and makes the record live.
    city.status = 0;
    city.x = uint8_t(x);
    city.y = uint8_t(y);
    city.size = uint8_t(size);
    city.seen_size = 0;
    city.buildings = 0;
    city.trade_value = 0;
    city.food_stock = 0;
    city.shield_stock = 0;
    city.specialist_kinds = 0;
    city.worked_squares = 0;
    for (uint8_t& route : city.trade_routes) route = kNoneByte;
    for (uint8_t& kept : city.stored_defenders) kept = kNoneByte;
    city.owner = int8_t(owner);
    // Militia, Musketeers with Gunpowder, Riflemen with Conscription; the later test wins.
    int8_t production = kMilitia;
    if (has_advance(owner, kGunpowder)) production = kMusketeers;
    if (has_advance(owner, kConscription)) production = kRiflemen;
    city.production = production;
    // Keeps the per-owner count of units in production in step with the choice just made.
    ++game_state.units_in_production[owner][production];
    if (only_city_of(owner, index)) add_building(city, kBuildingPalace);
    game_state.city_count[owner] = int16_t(game_state.city_count[owner] + 1);
    set_status_bits(city, owner, x, y);

    // The person's screens and advice; a civilization the computer plays
    // (the person's own slot too, under autoplay) chooses what to build.
    const bool human = played_by_person(owner);
    if (human && only_city_of(owner, index) && founding_screens().note)
        founding_screens().note("*FIRSTPRODUCT");
    claim_land(owner, index, x, y);
    // Known squares are copied and screens shown only for a person; a computer city chooses
    // production at once.
    if (human) {
        copy_known_improvements(x, y);
        if ((game_state.game_options & kOptionAnimations) && founding_screens().ceremony)
            founding_screens().ceremony(index);
        if (founding_screens().open_city_screen) founding_screens().open_city_screen(index);
        if (founding_screens().redraw_map) founding_screens().redraw_map();
    } else {
        set_production(index, choose_production(owner, index));
        // With the Apollo Program in effect for the human player, a new computer city is seen at
        // once.
        if (wonder_in_effect(game_state.human_player, kWonderApolloProgram)) city.seen_size = 1;
        if (founding_screens().redraw_square) founding_screens().redraw_square(x, y);
    }
    return index;
}

int16_t city_by_name(const char* typed) {
    const size_t length = std::strlen(typed);
    if (length == 0) return -1;
    for (int16_t name = 0; name < kCityNameCount; ++name) {
        const char* candidate = game_state.city_names[name];
        bool same = true;
        // Only typed's length is compared, so this is a prefix match; a shorter candidate fails at
        // its terminator.
        for (size_t i = 0; i < length && same; ++i)
            same = std::tolower(uint8_t(candidate[i])) == std::tolower(uint8_t(typed[i]));
        if (!same) continue;
        // A name with no live city is skipped and the search goes on to the next name.
        for (int16_t c = 0; c < kCityCount; ++c)
            if (game_state.cities[c].status != -1 && game_state.cities[c].name_index == name)
                return c;
    }
    return -1;
}

void find_city() {
    char typed[17] = {};
    if (!founding_screens().ask_city_name || !founding_screens().ask_city_name(typed)) return;
    const int16_t city = city_by_name(typed);
    if (city >= 0) {
        const CityRecord& record = game_state.cities[city];
        // Bit (human_player & 7) of the square's visibility byte; an unseen city gets the same
        // answer as no match.
        if ((game_state.visibility_map[record.x * kMapHeight + record.y] >>
             (game_state.human_player & 7)) & 1) {
            if (founding_screens().show_city) founding_screens().show_city(record.x, record.y);
            return;
        }
    }
    if (founding_screens().unknown_city) founding_screens().unknown_city();
}

}  // namespace game
