/*
 * Finishes, chooses, buys and sells what each city produces. A production value of zero or more is
 * a unit type, and a negative value is an improvement or wonder entry with its sign flipped.
 * complete_production passes a finished unit to complete_unit and a building or wonder to
 * complete_improvement. It then lets an automatic human city pick again and lets a computer city
 * spend gold. choose_production saves the shared city figures, runs a survey, and either shows a
 * person the menu or scores every offered item, where the lowest score wins. set_production keeps
 * units_in_production equal to what the cities are building.
 */
#include "game/cities/city_economy.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "game/affairs/advances.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/cities/trade_routes.h"
#include "game/state/replay_log.h"
#include "game/state/game_links.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

// Event codes passed to add_replay_event: the first time any civilization builds a unit type, and
// a finished wonder.
constexpr int16_t kReplayFirstUnit = 6;
constexpr int16_t kReplayWonder = 10;
constexpr int16_t kFirstBuiltFlag = 0x08;  // in `advance_first_learner` of the unit type
// Bits tested in game_state.diplomacy[a][b].
constexpr int16_t kEmbassy = 0x40;
constexpr int16_t kPeace = 0x02;
// Unit type indices, compared directly with production values.
constexpr int16_t kFighter = 14;
constexpr int16_t kBomber = 15;
constexpr int16_t kCarrier = 23;
constexpr int16_t kKnights = 7;
constexpr int16_t kLegion = 3;
// Score for items that other_score does not want. It is finite, so score_items still counts such
// an item, and it can win only when nothing better is offered. It stays above the threshold of 500
// that automatic cities use.
constexpr int16_t kWorstScore = 16383;
// Above this many items, a menu shown to a person who is not automated is split into a page of
// units and a page of everything else.
constexpr int16_t kMenuPageLimit = 30;

bool is_computer(int16_t owner) {
    return !played_by_person(owner);
}
bool has_launched(int16_t owner) {
    // The low byte of game_flags holds one launch bit per slot; owner & 7 keeps the shift within
    // 0..7.
    return (game_state.game_flags >> (owner & 7)) & 1;
}
bool construction_started(int16_t owner) {
    // The second byte of game_flags holds one bit per slot for a spaceship whose construction has
    // started.
    return (game_state.game_flags >> (8 + (owner & 7))) & 1;
}
int16_t human_slot() {
    return static_cast<int16_t>(game_state.human_player & 7);
}
bool is_unit_production(int16_t production) {
    return production >= 0 && production < kUnitTypeCount;
}
bool is_spaceship_part(int16_t production) {
    // Production values are negated entries, so the range test is reversed: a value lies between
    // -Structural and -Module.
    return production <= -kBuildingSsStructural && production >= -kBuildingSsModule;
}


void add_stock(CityRecord& city, int32_t amount) {
    // Clamped so that a large stock plus a large amount saturates instead of wrapping; for
    // example, 32000 + 1000 stays at 32767.
    city.shield_stock = static_cast<int16_t>(std::clamp<int32_t>(city.shield_stock + amount, INT16_MIN, INT16_MAX));
}

// The foreign city of another computer civilization with the best net
// trade, the first on ties; -1 when none.
int16_t best_caravan_destination(int16_t owner) {
    // Skips empty records, the owner's own cities and every city played by a person; the strict >
    // keeps the lower index on equal trade.
    int16_t best = -1;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = game_state.cities[i];
        if (city.status == -1 || city.owner == owner || played_by_person(city.owner)) continue;
        if (best < 0 || city.trade_value > game_state.cities[best].trade_value) best = i;
    }
    return best;
}

// Returns false when the city is gone.
bool complete_unit(int16_t index) {
    // Early returns of true leave the stock untouched, so the unit waits: production is not a
    // unit, the stock is short, or on difficulty 0 a size-1 city would build Settlers.
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    const int16_t type = city.production;
    if (!is_unit_production(type)) return true;
    const int16_t cost = production_cost(owner, type);
    if (city.shield_stock < cost) return true;
    if (game_state.difficulty == 0 && city.size == 1 && type == kSettlers) return true;
    // The cost is paid before the unit is created. A computer Diplomat is never created, so its
    // shields are spent and unit stays -1.
    city.shield_stock = static_cast<int16_t>(city.shield_stock - cost);
    int16_t unit = -1;
    if (!(is_computer(owner) && type == kDiplomat)) unit = create_unit(owner, type, city.x, city.y);
    if (unit >= 0) {
        // The first-built bit is set only after the replay event fires, so each unit type is
        // logged once.
        int16_t& first_built = game_state.advance_first_learner[type];
        if (!(first_built & kFirstBuiltFlag)) {
            add_replay_event(kReplayFirstUnit, 2, owner, type, 0, 0);
            first_built = static_cast<int16_t>(first_built | kFirstBuiltFlag);
        }
        UnitRecord& record = game_state.units[owner][unit];
        if (has_building(city, kBuildingBarracks)) record.flags = static_cast<uint8_t>(record.flags | kUnitVeteran);
        // Settlers cost a citizen unless the city is size 1 and the owner has only one city. A
        // size-1 city among several reaches size 0 and is destroyed; false tells the caller not to
        // touch the record again.
        if (type == kSettlers && (city.size >= 2 || game_state.city_count[owner] >= 2)) {
            city.size = static_cast<uint8_t>(city.size - 1);
            if (city.size == 0) {
                destroy_city_record(index);
                return false;
            }
        }
    }
    // Humans lose any leftover stock, and so does an owner whose unit was not created. Computers
    // keep the surplus beyond the cost for the next item.
    if (is_human(owner) || unit < 0) {
        city.shield_stock = 0;
        if (is_human(owner) && unit >= 0 &&
            (type == kSettlers || type == kDiplomat || type == kCaravan)) {
            message_text()[0] = 0;
            append_city_name(index);
            append_text(" builds ");
            append_text(game_state.unit_types[type].name);
            append_text(".\n");
            show_city_message(message_text(), 3, 80, 80);
            review_city = true;
        }
        return true;
    }
    // A computer Caravan is sent straight to the best foreign computer city. When a Nuclear brings
    // the owner's active count to exactly one, last_contact_turn for that owner is reset to -1.
    if (is_computer(owner)) {
        if (type == kCaravan) {
            int16_t destination = best_caravan_destination(owner);
            if (destination >= 0) caravan_arrives(owner, unit, destination);
        }
        if (type == kNuclear && game_state.units_active[owner][kNuclear] == 1)
            game_state.last_contact_turn[owner] = -1;
    }
    return true;
}

// Announces a finished building or wonder. For a person it sets review_city. For a computer wonder
// it writes 0xFF into the whole visibility byte of the city square.
void announce_building(int16_t index, int16_t m) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    message_text()[0] = 0;
    append_city_name(index);
    append_text(" builds\n");
    append_text(kImprovements[m].name);
    append_text(".\n");
    if (played_by_person(owner)) review_city = true;
    else if (m >= kFirstWonderEntry && is_on_map(city.x, city.y))
        game_state.visibility_map[city.x * kMapHeight + city.y] = 0xFF;
    bool shown = false;
    // The animated view is tried only for a human with animations on, and not for spaceship parts,
    // the Palace or automatic cities. If that view is absent or returns false, the newspaper is
    // shown instead.
    if (is_human(owner) && (game_state.game_options & kOptionAnimations) && !is_spaceship_part(int16_t(-m)) &&
        m != kBuildingPalace && !(city_status(city) & kCityAutomatic) && city_screens().building_view)
        shown = city_screens().building_view(index, m);
    if (!shown) show_city_newspaper(index, 0);
    // Clearing the stock here also discards the surplus that complete_improvement left after
    // subtracting the cost.
    city.shield_stock = 0;
}

void fit_spaceship_part(int16_t index, int16_t m) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    // Once the owner has launched, further parts are spent without effect.
    if (has_launched(owner)) return;
    // Offset 0, 1 or 2 from the structural entry, passed to the spaceship hooks.
    const int16_t kind = static_cast<int16_t>(m - kBuildingSsStructural);
    if (is_human(owner)) {
        if (city_seams().place_spaceship_part) city_seams().place_spaceship_part(owner, kind);
        return;
    }
    // Without the spaceship the part is spent unfitted.
    if (!city_seams().add_spaceship_part) return;
    // An answer of 0 means the part was placed.
    int16_t answer = city_seams().add_spaceship_part(owner, kind);
    const bool placed = answer == 0;
    // A refused structural or component part is refunded into the stock, and production moves on
    // from Structural to Component to Module. The answer is lowered by one, so an answer of 1
    // becomes 0 and does not launch, while 2 becomes 1 and does.
    if (m != kBuildingSsModule && answer != 0) {
        add_stock(city, production_cost(owner, int16_t(-m)));
        if (city.production == -kBuildingSsStructural) set_production(index, -kBuildingSsComponent);
        else if (city.production == -kBuildingSsComponent) set_production(index, -kBuildingSsModule);
        answer = static_cast<int16_t>(answer - 1);
    }
    bool launch = answer != 0;
    const int16_t human = human_slot();
    // After a placement, launch is decided again once flight value reaches 40 and the human knows
    // Space Flight. It launches at 76 or more, or when the human's power_rank is numerically
    // higher, or when the human has launched and this ship would arrive no later, or when the
    // human has started building and this treasury exceeds 1000.
    if (placed && game_state.spaceship_flight_value >= 40 && has_advance(human, kSpaceFlight)) {
        launch = game_state.spaceship_flight_value >= 76 ||
                 game_state.power_rank[human] > game_state.power_rank[owner] ||
                 (has_launched(human) &&
                  game_state.spaceship_arrival_year[owner] <= game_state.spaceship_arrival_year[human]) ||
                 (construction_started(human) && game_state.treasury[owner] > 1000);
    }
    if (launch && city_seams().launch_spaceship) city_seams().launch_spaceship(owner);
}

// Takes the Palace from every live city of the owner, then gives it to this city, so the owner
// keeps exactly one.
void move_palace(int16_t index) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    for (CityRecord& other : game_state.cities)
        if (other.status != -1 && other.owner == owner) remove_building(other, kBuildingPalace);
    add_building(city, kBuildingPalace);
    game_state.capital_x[owner] = city.x;
    const int16_t human = human_slot();
    // The move is reported for the human's own capital, or for a computer's capital when the human
    // holds an embassy with that computer.
    if (is_human(owner) || (game_state.diplomacy[human][owner] & kEmbassy)) {
        message_text()[0] = 0;
        if (is_computer(owner)) append_text("Diplomats report:\n");
        append_text(game_state.people_adjectives[owner]);
        append_text(" capital\nmoved to ");
        append_city_name(index);
        append_text(".\n");
        show_city_message(message_text(), 5, 80, 80);
    }
}

// For every live city on the map that belongs to someone else, this records its current size as
// seen and sets the owner's visibility bit on that square.
void reveal_cities_to_human(int16_t owner) {
    for (CityRecord& city : game_state.cities) {
        if (city.status == -1 || city.owner == owner || !is_on_map(city.x, city.y)) continue;
        city.seen_size = city.size;
        game_state.visibility_map[city.x * kMapHeight + city.y] |= static_cast<uint8_t>(1u << (owner & 7));
        redraw_city_square(city.x, city.y);
    }
}

// Returns true when an improvement or wonder was refused.
bool complete_improvement(int16_t index) {
    // Returns false when production is not a building or the stock is short, and the city simply
    // keeps collecting. Returns true, keeping the stock, when the building already stands or the
    // wonder was built elsewhere.
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    const int16_t m = static_cast<int16_t>(-city.production);
    if (m < 1 || m >= kImprovementCount) return false;
    const int16_t cost = production_cost(owner, city.production);
    if (city.shield_stock < cost) return false;
    const bool wonder = m >= kFirstWonderEntry;
    if (m <= kLastImprovement && has_building(city, m)) return true;
    if (wonder) {
        const int16_t w = wonder_of_entry(m);
        if (game_state.wonder_city[w] != -1) return true;
        // The wonder is claimed for this city before anything else runs, so wonder_offered drops
        // it for everyone.
        game_state.wonder_city[w] = index;
        add_replay_event(kReplayWonder, 2, owner, w, 0, 0);
    }
    if (m == kWonderManhattanProject + kWonderEntryOffset) {
        message_text()[0] = 0;
        append_text("Sensors report a\nNUCLEAR WEAPONS test\nnear ");
        append_city_name(index);
        append_text("!\n");
        show_city_newspaper(-1, 36);
        play_city_effect(1);
    }
    add_building(city, m);
    city.shield_stock = static_cast<int16_t>(city.shield_stock - cost);
    // Every wonder is announced, and announce_building then empties the stock. A computer's
    // ordinary building keeps its surplus.
    if (played_by_person(owner) || wonder) announce_building(index, m);
    if (is_computer(owner) && !wonder) {
        // Switching away from the Palace first matters: choose_after_survey would otherwise return
        // the current -Palace production unchanged.
        if (m == kBuildingPalace) set_production(index, -kBuildingBarracks);
        set_production(index, choose_production(owner, index));
    }
    // This runs after the computer's new choice, so the Structural-to-Component step in
    // fit_spaceship_part applies only if the new choice is that part again.
    if (m >= kBuildingSsStructural && m <= kBuildingSsModule) fit_spaceship_part(index, m);
    if (m == kBuildingPalace) move_palace(index);
    // Voyage grants two research completions at once.
    if (m == kWonderVoyage + kWonderEntryOffset && city_seams().complete_research) {
        city_seams().complete_research(owner);
        city_seams().complete_research(owner);
    }
    if (m == kWonderApolloProgram + kWonderEntryOffset && is_human(owner)) reveal_cities_to_human(owner);
    return false;
}

// Each later rule overwrites spend, so the last one that applies decides. Role match gives
// treasury/64, a spaceship part after the human has started gives treasury/128, and disorder on a
// building gives the missing shields up to treasury/8. A unit with no unit in the city or an
// automatic city, the Palace, or the first Nuclear give the missing shields up to treasury/3 or
// treasury/4.
void computer_purchase(int16_t index) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    const int32_t treasury = game_state.treasury[owner];
    int32_t spend = 0;
    const int16_t production = city.production;
    const int32_t cost = production_cost(owner, production);
    const bool stocked = city.shield_stock > 0;
    const int32_t missing = cost - city.shield_stock;
    const int16_t landmass = static_cast<int16_t>(landmass_at(city.x, city.y) & 15);
    const int16_t policy = game_state.continent_policy[owner][landmass];
    const bool disorder = (city_status(city) & kCityDisorder) != 0;
    const int16_t surplus =
        disorder ? int16_t(0) : static_cast<int16_t>(city_figures.shields - city_figures.shield_upkeep);
    if ((policy == 1 || policy == 2 || policy == 5) && surplus != 0 && is_unit_production(production) &&
        game_state.unit_types[production].role == policy)
        spend = treasury / 64;
    if (construction_started(human_slot()) && is_spaceship_part(production)) spend = treasury / 128;
    // The clamp floor of 0 covers a stock already above the cost.
    if (disorder && production < 0 && stocked) spend = std::clamp<int32_t>(missing, 0, std::max<int32_t>(0, treasury / 8));
    if ((unit_owner_at(city.x, city.y) < 0 || (city_status(city) & kCityAutomatic)) &&
        is_unit_production(production) && stocked)
        spend = std::clamp<int32_t>(missing, 0, std::max<int32_t>(0, treasury / 3));
    if (production == -kBuildingPalace && stocked)
        spend = std::clamp<int32_t>(missing, 0, std::max<int32_t>(0, treasury / 3));
    if (production == kNuclear && game_state.units_active[owner][kNuclear] == 0 && stocked)
        spend = std::clamp<int32_t>(missing, 0, std::max<int32_t>(0, treasury / 4));
    // Rich treasuries always add a little. For example, a treasury of 4096 adds 8.
    if (treasury >= 2001) spend += treasury / 512;
    // A treasury in debt buys nothing.
    if (treasury <= 0) spend = 0;
    add_stock(city, spend);
    // Each shield costs two gold. For example, with a treasury of 1200 and a unit costing 40 with
    // 10 in stock in an empty city, 30 shields are bought for 60 gold.
    add_to_treasury(owner, -2 * spend);
    set_city_status(city, kCityAutomatic, false);
}

// --- The choice -----------------------------------------------------------

struct Inputs {
    // Policy recorded for the city's landmass, as continent_policy index & 15.
    int16_t policy;
    bool military;
    // 2 when no unit of the owner stands in the city, 1 when defenders are too few, 0 otherwise.
    int16_t defence_need;
    // Food left after settler upkeep and two food per citizen.
    int16_t food_surplus;
    int16_t landmass;
    int32_t unit_count;
    // Per unit type, the owner's units plus stored city defenders on this landmass.
    int16_t on_landmass[kUnitTypeCount];
    // Per unit type, 1 for this city plus one for each other city of the owner on this landmass
    // building that type.
    int16_t building_here[kUnitTypeCount];
};

bool knows(int16_t owner, int16_t advance) {
    return has_advance(owner, advance);
}

// Requires the advance and rejects types whose obsoleting advance, if valid, is known. Sea units
// need a coastal city. A Nuclear also needs Manhattan Project built by anyone and Nuclear Fission.
bool unit_offered(int16_t owner, const CityRecord& city, int16_t type) {
    const UnitTypeRecord& rule = game_state.unit_types[type];
    if (!knows(owner, rule.requires_advance)) return false;
    if (rule.obsolete_by >= 0 && rule.obsolete_by < kAdvanceCount && knows(owner, rule.obsolete_by))
        return false;
    if (rule.domain == kDomainSea && !(city_status(city) & kCityCoastal)) return false;
    if (type == kNuclear && (game_state.wonder_city[kWonderManhattanProject] == -1 ||
                             !knows(owner, kNuclearFission)))
        return false;
    return true;
}

// True when Hoover Dam is in effect for the city's owner and stands on the same landmass.
bool hoover_landmass(const CityRecord& city) {
    const int16_t dam = wonder_city_of(kWonderHooverDam);
    if (!wonder_in_effect(city.owner, kWonderHooverDam) || dam < 0) return false;
    const CityRecord& other = game_state.cities[dam];
    return landmass_at(city.x, city.y) == landmass_at(other.x, other.y);
}

bool improvement_offered(int16_t owner, const CityRecord& city, int16_t m) {
    // Without bit 4 of rule_flags no improvement is offered at all; wonders are unaffected.
    if (!(game_state.rule_flags & 4)) return false;
    if (!knows(owner, kImprovements[m].requires_advance) || has_building(city, m)) return false;
    switch (m) {
        case kBuildingCourthouse:
            return !has_building(city, kBuildingPalace);
        case kBuildingFactory:
            return !has_building(city, kBuildingMfgPlant);
        case kBuildingBank:
            // Bank and University need their prerequisite building, unless its advance is still
            // unknown.
            return has_building(city, kBuildingMarketPlace) ||
                   !knows(owner, kImprovements[kBuildingMarketPlace].requires_advance);
        case kBuildingUniversity:
            return has_building(city, kBuildingLibrary) ||
                   !knows(owner, kImprovements[kBuildingLibrary].requires_advance);
        default:
            break;
    }
    if (m == kBuildingHydroPlant && !(city_status(city) & kCityRiverOrMountains)) return false;
    if (m == kBuildingPowerPlant && !has_building(city, kBuildingFactory)) return false;
    // Only one plant from Power Plant through Nuclear Plant per city, and none on a Hoover Dam
    // landmass.
    if (m >= kBuildingPowerPlant && m <= kBuildingNuclearPlant &&
        (has_building(city, kBuildingPowerPlant) || has_building(city, kBuildingHydroPlant) ||
         has_building(city, kBuildingNuclearPlant) || hoover_landmass(city)))
        return false;
    // Spaceship parts need Apollo Program built somewhere and no launch by the owner.
    if (m >= kBuildingSsStructural && m <= kBuildingSsModule &&
        (game_state.wonder_city[kWonderApolloProgram] == -1 || has_launched(owner)))
        return false;
    return true;
}

bool wonder_offered(int16_t owner, int16_t m) {
    return game_state.wonder_city[wonder_of_entry(m)] == -1 && knows(owner, kImprovements[m].requires_advance);
}

// The menu's items in order (production values).
int16_t offered_items(int16_t owner, const CityRecord& city, int16_t* items) {
    int16_t n = 0;
    for (int16_t type = 0; type < kUnitTypeCount; ++type)
        if (unit_offered(owner, city, type)) items[n++] = type;
    for (int16_t m = 1; m <= kLastImprovement; ++m)
        if (improvement_offered(owner, city, m)) items[n++] = static_cast<int16_t>(-m);
    for (int16_t m = kFirstWonderEntry; m < kImprovementCount; ++m)
        if (wonder_offered(owner, m)) items[n++] = static_cast<int16_t>(-m);
    return n;
}

Inputs gather_inputs(int16_t owner, int16_t index) {
    const CityRecord& city = game_state.cities[index];
    Inputs in{};
    in.landmass = landmass_at(city.x, city.y);
    in.policy = game_state.continent_policy[owner][in.landmass & 15];
    const bool alert = city_seams().leader_alert && city_seams().leader_alert();
    // Policy 5 counts as military only while the leader alert hook reports true.
    in.military = in.policy == 1 || in.policy == 2 || (in.policy == 5 && alert);
    const int16_t first = unit_at(city.x, city.y);
    // unit_at sets last_found_owner; a foreign unit counts the same as an empty city.
    if (first < 0 || last_found_owner != owner) {
        in.defence_need = 2;
    } else {
        int16_t defenders = 0;
        if (city_seams().defensive_units) {
            defenders = city_seams().defensive_units(owner, first, kUnitsPerSlot);
        } else {
            for (const UnitRecord& unit : game_state.units[owner])
                if (unit.type >= 0 && unit.type < kUnitTypeCount && unit.x == city.x && unit.y == city.y &&
                    game_state.unit_types[unit.type].role == 2)
                    ++defenders;
        }
        // Defenders are units of role 2. For example, a size-8 city under a military policy needs
        // 8/4+1 = 3; with 2 defenders, defence_need is 1.
        in.defence_need = defenders < city.size / 4 + (in.military ? 1 : 0) ? int16_t(1) : int16_t(0);
    }
    in.food_surplus = static_cast<int16_t>(city_figures.food - settler_food(owner) * city_figures.settlers_supported -
                                           2 * city.size);
    // Starting at 1 counts this city itself.
    for (int16_t t = 0; t < kUnitTypeCount; ++t) in.building_here[t] = 1;
    // Slots from kScratchUnit upward are left out of both counts.
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& unit = game_state.units[owner][u];
        if (unit.type < 0 || unit.type >= kUnitTypeCount) continue;
        ++in.unit_count;
        if (landmass_at(unit.x, unit.y) == in.landmass) ++in.on_landmass[unit.type];
    }
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& other = game_state.cities[i];
        if (other.status == -1 || other.owner != owner || landmass_at(other.x, other.y) != in.landmass) continue;
        // Stored defenders hold the unit type in the low six bits.
        for (uint8_t stored : other.stored_defenders)
            if (stored != kNoneByte && (stored & 0x3F) < kUnitTypeCount) ++in.on_landmass[stored & 0x3F];
        if (i != index && is_unit_production(other.production)) ++in.building_here[other.production];
    }
    return in;
}

bool human_knows_more_in_a_word(int16_t owner) {
    // Picks one of five words of advance bits at random. True when the human has any advance in
    // that word that the owner lacks.
    const int16_t word = random(5);
    const int16_t human = human_slot();
    return (game_state.advance_bits[human][word] & ~game_state.advance_bits[owner][word]) != 0;
}

// Improvements, wonders, Diplomat and Caravan.
int32_t other_score(int16_t owner, int16_t index, const Inputs& in, int16_t item, bool automatic) {
    const CityRecord& city = game_state.cities[index];
    const CityFigures& f = city_figures;
    const bool disorder = (city_status(city) & kCityDisorder) != 0;
    const int16_t human = human_slot();
    int32_t score = 999;
    bool military = false;
    switch (item) {
        case -kBuildingBarracks: score = 5; military = true; break;
        case -kBuildingGranary: score = f.shields < 3 ? 8 : 4; break;
        case -kBuildingTemple: score = disorder ? -4 : 999; break;
        case -kBuildingMarketPlace: score = disorder ? -3 : 10 - f.trade / 2; break;
        case -kBuildingLibrary:
        case -kBuildingBank: score = 10 - f.trade / 3; break;
        case -kBuildingCourthouse: score = 12 - 2 * f.corruption; break;
        case -kBuildingCityWalls:
            score = 10 - city.size / 2 - (has_building(city, kBuildingPalace) ? 4 : 0);
            military = true;
            break;
        case -kBuildingAqueduct:
            // For example, a size-9 city with a food surplus of 4 gives 10-2 = 8 <= 9, so the
            // score is 14-9-2 = 3.
            score = 10 - in.food_surplus / 2 <= city.size ? 14 - city.size - in.food_surplus / 2 : 999;
            break;
        case -kBuildingCathedral: score = disorder ? -2 : 999; break;
        case -kBuildingUniversity: score = 10 - f.trade / 4; break;
        case -kBuildingColosseum: score = disorder ? -1 : 999; break;
        case -kBuildingFactory:
        case -kBuildingHydroPlant: score = 13 - f.shields / 2; break;
        case -kBuildingMfgPlant:
        case -kBuildingRecyclingCenter:
        case -kBuildingNuclearPlant: score = 12 - f.shields / 8; break;
        case -kBuildingPowerPlant: score = 12 - f.shields / 5; break;
        case -kBuildingSsStructural:
            score = (has_launched(owner) || has_launched(human)) ? 999 : construction_started(human) ? 2 : 4;
            break;
        case kCaravan:
            // A Caravan is scored only while the third trade route slot is free. Each used slot
            // adds 2, with a floor of 3.
            if (city.trade_routes[2] == kNoneByte) {
                score = 10 - f.trade / 2 + 2 * ((city.trade_routes[0] != kNoneByte) + (city.trade_routes[1] != kNoneByte));
                score = std::max<int32_t>(score, 3);
                if (is_human(owner) && automatic) score = 999;
            }
            break;
        case kDiplomat:
            // A Diplomat is wanted only when the human slot is above 0, not at peace, none is in
            // production, the shared-continent hook sets this owner's bit, and the random word
            // test passes. The score is the advance lead plus 10, clamped to 5..10.
            if (human >= 1 && !(game_state.diplomacy[human][owner] & kPeace) &&
                game_state.units_in_production[owner][kDiplomat] == 0 && city_seams().shared_continent_mask &&
                ((city_seams().shared_continent_mask() >> owner) & 1) && human_knows_more_in_a_word(owner))
                score = std::clamp<int32_t>(game_state.advance_count[owner] - game_state.advance_count[human] + 10, 5, 10);
            break;
        default: break;
    }
    if (score < 400) {
        // An item whose military flag differs from the policy's costs double. For example, a
        // Granary in a 2-shield city under a peaceful policy with attitude 0 scores 8*10*3/3 = 80.
        score *= military == in.military ? 10 : 20;
        score = score * 3 / (civilized_attitude(owner) + 3);
    } else {
        score = kWorstScore;
    }
    // Barracks raise every score by a quarter, kWorstScore included (to 20478), which favors other
    // cities.
    if (has_building(city, kBuildingBarracks)) score += score / 4;
    return score;
}

// Units 0..25; INT32_MAX when the unit is not considered.
int32_t unit_score(int16_t owner, int16_t index, const Inputs& in, int16_t type) {
    const CityRecord& city = game_state.cities[index];
    const UnitTypeRecord& rule = game_state.unit_types[type];
    const int16_t human = human_slot();
    const int16_t sf = settler_food(owner);
    // Carriers are never built, and Militia never beyond Despotism. Nuclear stops at 4 active or 2
    // in production.
    if (type == kCarrier) return INT32_MAX;
    // Settlers are skipped when food is short and settlers already exist or another city on the
    // landmass is building them.
    if (type == kSettlers && in.food_surplus <= sf &&
        (game_state.units_active[owner][kSettlers] > 0 || in.building_here[kSettlers] > 1))
        return INT32_MAX;
    if (type == kMilitia && game_state.government[owner] > kGovernmentDespotism) return INT32_MAX;
    if (type == kNuclear &&
        (game_state.units_active[owner][kNuclear] >= 4 || game_state.units_in_production[owner][kNuclear] >= 2))
        return INT32_MAX;
    if (type == kFighter) {
        const int32_t fighters = game_state.units_active[owner][kFighter] + game_state.units_in_production[owner][kFighter];
        // Fighters are built only while twice their number is below the human's Bombers, and not
        // at peace with the human.
        if (!(2 * fighters < game_state.units_active[human][kBomber] && !(game_state.diplomacy[owner][human] & kPeace)))
            return INT32_MAX;
    }
    int32_t base;
    if (rule.domain == kDomainLand) {
        // Land units score worse the more are already on the landmass or being built there.
        base = in.building_here[type] * 2 + in.on_landmass[type];
    } else {
        const int16_t defence = game_state.continent_defence[owner][in.landmass & 15];
        // Sea and air units need a continent defence of at least 8. Their base grows with the
        // share they already hold among all units.
        if (defence < 8) return INT32_MAX;
        base = int32_t(defence) * (2 * game_state.units_in_production[owner][type] + game_state.units_active[owner][type]) /
               (in.unit_count + 1);
    }
    if (in.defence_need > 0) {
        if (rule.role != 2) return INT32_MAX;
        // Any defence need restricts the choice to role-2 units, and an empty city (need 2) gives
        // base 1, half of the base 2 for too few defenders.
        base = 2 / in.defence_need;
    }
    if (rule.role != 0 && rule.role != 2) {
        base *= 2;
        if (rule.role != in.policy) base *= 2;
    }
    if (rule.role == 5) {
        if (in.policy != 5) return INT32_MAX;
        base = base * 3 / 2;
    }
    // Faster, stronger units lower the score. For example, cost 1 with attack 1, defence 1 and 1
    // move gives strength 4, so (1+2)*16*1/4 = 12.
    const int32_t strength = int32_t(rule.attack + rule.defence) * (rule.moves + 1);
    // A unit type with neither attack nor defence is never chosen.
    if (strength <= 0) return INT32_MAX;
    const int32_t factor =
        type == kSettlers ? (has_building(city, kBuildingGranary) ? 4 : 6) - civilized_attitude(owner) : 16;
    int32_t score = (rule.cost + 2) * factor * base / strength;
    if (rule.role == 3) score *= in.military ? 4 : 2;
    if (rule.domain == kDomainAir) score *= 2;
    if (in.unit_count > 120) score *= 4;
    const bool war = city_seams().at_war && city_seams().at_war();
    // The score doubles when not at war, or when a non-military city's shields do not exceed its
    // supported units.
    if ((!in.military && city_figures.shields <= city_figures.supported_units) || !war) score *= 2;
    return score;
}

struct Choice {
    int16_t best_unit = kNoChoice;
    int32_t best_unit_score = INT32_MAX;
    int16_t best_other = kNoChoice;
    int32_t best_other_score = INT32_MAX;
    int16_t best = kNoChoice;
};

// Only types below kDiplomat go through unit_score. The strict < keeps the earliest item on equal
// scores. Skipped items never change any best.
Choice score_items(int16_t owner, int16_t index, const int16_t* items, int16_t count, bool automatic) {
    Inputs in = gather_inputs(owner, index);
    Choice choice;
    int32_t best_score = INT32_MAX;
    for (int16_t i = 0; i < count; ++i) {
        const int16_t item = items[i];
        const bool unit = item >= 0 && item < kDiplomat;
        int32_t score = unit ? unit_score(owner, index, in, item) : other_score(owner, index, in, item, automatic);
        if (score == INT32_MAX) continue;
        if (unit && score < choice.best_unit_score) {
            choice.best_unit = item;
            choice.best_unit_score = score;
        }
        if (!unit && score < choice.best_other_score) {
            choice.best_other = item;
            choice.best_other_score = score;
        }
        if (score < best_score) {
            best_score = score;
            choice.best = item;
        }
    }
    return choice;
}

void append_item_line(int16_t index, int16_t item) {
    if (item >= 0) {
        const UnitTypeRecord& rule = game_state.unit_types[item];
        append_text(rule.name);
        // turns_to_build appends " (n turns"; the closing parenthesis is added below.
        turns_to_build(index, rule.cost);
        append_text(", ADM:");
        append_number(rule.attack);
        append_text("/");
        append_number(rule.defence);
        append_text("/");
        append_number(rule.moves);
    } else {
        const int16_t m = static_cast<int16_t>(-item);
        if (m >= kFirstWonderEntry) {
            const int16_t obsolete = kImprovements[m].obsolete_with;
            // A wonder is starred once anyone has learnt the advance that makes it obsolete.
            if (obsolete >= 0 && obsolete < kAdvanceCount && game_state.advance_first_learner[obsolete] != 0)
                append_text("*");
        }
        append_text(kImprovements[m].name);
        turns_to_build(index, kImprovements[m].cost);
    }
    append_text(")\n ");
}

// The menu for a person; returns the production or kNoChoice.
int16_t production_menu(int16_t owner, int16_t index, const int16_t* items, int16_t count, bool automatic) {
    CityRecord& city = game_state.cities[index];
    // Without the menu hook the current production stays.
    if (!city_screens().production_menu) return city.production;
    bool advised = false;
    const bool paged = count > kMenuPageLimit && !automatic;
    int16_t first_other = 0;
    while (first_other < count && items[first_other] >= 0) ++first_other;
    // Paging opens on the second page when the city is already building a non-unit.
    int16_t page = paged && city.production < 0 ? 1 : 0;
    for (;;) {
        // Advice is computed at most once per call, even when the menu is redrawn after paging or
        // the encyclopaedia.
        if (is_human(owner) && (game_state.game_options & kOptionInstantAdvice) && !advised &&
            city_screens().production_advice) {
            Choice choice = score_items(owner, index, items, count, false);
            city_screens().production_advice(choice.best_unit, choice.best_other);
        }
        advised = true;
        int16_t from = 0, to = count;
        if (paged) {
            from = page == 0 ? int16_t(0) : first_other;
            to = page == 0 ? first_other : count;
        }
        message_text()[0] = 0;
        append_text("What shall we build in ");
        append_city_name(index);
        append_text("?\n ");
        int16_t preselect = -1;
        for (int16_t i = from; i < to; ++i) {
            if (items[i] == city.production) preselect = static_cast<int16_t>(i - from);
            append_item_line(index, items[i]);
        }
        if (paged) append_text("more...\n");
        int16_t option = city_screens().production_menu(message_text(), preselect);
        if (option < 0) return city.production;
        // On a paged menu, the entry just past the items is "more..." and flips the page.
        if (paged && option == to - from) {
            page = static_cast<int16_t>(1 - page);
            continue;
        }
        if (option >= to - from) return city.production;
        const int16_t item = items[from + option];
        // When the encyclopaedia was asked for, the chosen item's entry is shown and the menu
        // comes back.
        if (city_screens().encyclopaedia_requested && city_screens().encyclopaedia_requested()) {
            if (city_screens().show_encyclopaedia) city_screens().show_encyclopaedia(item);
            continue;
        }
        return item;
    }
}

}  // namespace

int16_t production_rule_cost(int16_t production) {
    if (is_unit_production(production)) return game_state.unit_types[production].cost;
    if (production < 0 && -production < kImprovementCount) return kImprovements[-production].cost;
    return 0;
}

int16_t production_cost(int16_t owner, int16_t production) {
    // The rule cost scaled by the owner's cost_factor, truncated to 16 bits.
    return static_cast<int16_t>(production_rule_cost(production) * cost_factor(owner));
}

const char* production_name(int16_t production) {
    if (is_unit_production(production)) return game_state.unit_types[production].name;
    if (production < 0 && -production < kImprovementCount) return kImprovements[-production].name;
    return "";
}

void set_production(int16_t index, int16_t production) {
    // kNoChoice and invalid indices leave production unchanged.
    if (!is_city_index(index) || production == kNoChoice) return;
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner & 7;
    // The old unit type is uncounted and the new one counted, so units_in_production always
    // mirrors the cities.
    if (is_unit_production(city.production))
        --game_state.units_in_production[owner][city.production];
    city.production = static_cast<int8_t>(production);
    if (is_unit_production(city.production))
        ++game_state.units_in_production[owner][city.production];
}

void complete_production(int16_t index) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    bool refused = false;
    if (city.production >= 0) {
        // False means the Settlers emptied and destroyed the city.
        if (!complete_unit(index)) return;
    } else {
        refused = complete_improvement(index);
    }
    if (city.status == -1) return;
    // An automatic human city picks again once the stock is spent or the item was refused;
    // kNoChoice turns automation off.
    if (is_human(owner) && (city_status(city) & kCityAutomatic) && (city.shield_stock == 0 || refused)) {
        int16_t choice = choose_production(owner, index);
        if (choice == kNoChoice)
            set_city_status(city, kCityAutomatic, false);
        else
            set_production(index, choice);
    }
    if (is_computer(owner)) computer_purchase(index);
}

namespace {

int16_t choose_after_survey(int16_t owner, int16_t index) {
    current_city = index;
    // The survey refills city_figures for this city, which gather_inputs and other_score read.
    process_city(index, kCitySurvey);
    CityRecord& city = game_state.cities[index];
    const bool automatic = is_human(owner) && (city_status(city) & kCityAutomatic);
    int16_t items[kUnitTypeCount + kImprovementCount];
    const int16_t count = offered_items(owner, city, items);

    if (played_by_person(owner) && !automatic) return production_menu(owner, index, items, count, automatic);

    if (!is_human(owner)) {
        int32_t units = 0;
        for (int16_t u = 0; u < kScratchUnit; ++u) units += game_state.units[owner][u].type != -1;
        // A computer with no units under Despotism or earlier builds Militia. Owner 0 builds
        // Knights once any other slot knows Philosophy, and Legion before that.
        if (units == 0 && game_state.government[owner] <= kGovernmentDespotism) return kMilitia;
        if (owner == 0) {
            for (int16_t slot = 1; slot < kSlotCount; ++slot)
                if (has_advance(slot, kPhilosophy)) return kKnights;
            return kLegion;
        }
    }
    Choice choice = score_items(owner, index, items, count, automatic);
    // Automatic cities take only a non-unit item scoring 500 or less, or kNoChoice.
    if (automatic) return choice.best_other_score <= 500 ? choice.best_other : kNoChoice;
    if (city.production == -kBuildingPalace) return city.production;
    return choice.best == kNoChoice ? city.production : choice.best;
}

}  // namespace

int16_t choose_production(int16_t owner, int16_t index) {
    // current_city and current_owner are saved and restored as well, because the survey changes
    // them.
    if (!is_city_index(index) || owner < 0 || owner >= kSlotCount) return kNoChoice;
    // The choice may come in the middle of a city's turn: the survey it
    // makes must not leave its figures to the rest of that turn, whose
    // trade would otherwise take its routes twice.
    const CityFigures figures = city_figures;
    int16_t incomes[3];
    std::copy(std::begin(route_income), std::end(route_income), incomes);
    const int16_t city = current_city, owner_before = current_owner;
    const int16_t choice = choose_after_survey(owner, index);
    city_figures = figures;
    std::copy(std::begin(incomes), std::end(incomes), route_income);
    current_city = city;
    current_owner = owner_before;
    return choice;
}

int16_t turns_needed(int16_t index, int16_t shields) {
    const CityRecord& city = game_state.cities[index];
    // The surplus is clamped to 1..99, so a stalled city never divides by zero.
    const int16_t surplus = clamp_word(city_figures.shields - city_figures.shield_upkeep, 1, 99);
    // Rounded up. For example, 300 shields with 50 in stock and a surplus of 10 gives (249)/10+1 =
    // 25. A stock already full gives 1.
    return clamp_word((int32_t(shields) - city.shield_stock - 1) / surplus + 1, 1, 999);
}

void turns_to_build(int16_t index, int16_t cost) {
    // Rule costs are counted in tens of shields.
    const int16_t n = turns_needed(index, static_cast<int16_t>(cost * 10));
    append_text(" (");
    append_number(n);
    append_text(n == 1 ? " turn" : " turns");
}

int16_t buy_price(int16_t index) {
    const CityRecord& city = game_state.cities[index];
    // Remaining shields are clamped to 0..999.
    const int32_t remaining = std::clamp<int32_t>(int32_t(production_rule_cost(city.production)) * 10 - city.shield_stock, 0, 999);
    int32_t price;
    if (city.production >= 0) {
        // Units grow quadratically. For example, 30 remaining gives 45+60 = 105, doubled to 210
        // with an empty stock. Wonders past kLastBuilding cost double.
        price = remaining * remaining / 20 + 2 * remaining;
    } else {
        price = 2 * remaining;
        if (-city.production > kLastBuilding) price *= 2;
    }
    if (city.shield_stock == 0) price *= 2;
    return static_cast<int16_t>(std::min<int32_t>(price, INT16_MAX));
}

bool buy_production(int16_t index) {
    if (!is_city_index(index)) return false;
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner & 7;
    const int16_t price = buy_price(index);
    message_text()[0] = 0;
    append_text("Cost to complete\n");
    append_text(production_name(city.production));
    append_text(": $");
    append_number(price);
    append_text("\nTreasury: $");
    append_number(game_state.treasury[owner]);
    append_text("\n");
    bool offered = false;
    // Civil disorder blocks buying units only. Buildings can still be bought when affordable.
    if (city.production >= 0 && (city_status(city) & kCityDisorder)) {
        append_text("CIVIL DISORDER\n");
    } else if (game_state.treasury[owner] >= price) {
        append_text(" Yes\n No\n");
        offered = true;
    }
    int16_t answer = city_screens().choice_box ? city_screens().choice_box(message_text(), 100, 80) : -1;
    // Answer 0 is Yes. The treasury is checked again because the price must still be covered.
    if (!offered || answer != 0 || game_state.treasury[owner] < price) return false;
    // The stock is filled to exactly the full cost.
    city.shield_stock = static_cast<int16_t>(production_rule_cost(city.production) * 10);
    add_to_treasury(owner, -price);
    return true;
}

bool sell_improvement(int16_t index, int16_t improvement) {
    if (!is_city_index(index) || improvement < 1 || improvement > kLastBuilding) return false;
    CityRecord& city = game_state.cities[index];
    // Each city may sell once per turn, and only a building it has.
    if ((city_status(city) & kCitySoldThisTurn) || !has_building(city, improvement)) return false;
    const int16_t value = static_cast<int16_t>(kImprovements[improvement].cost * 10);
    message_text()[0] = 0;
    append_text("Do you want to sell\nyour ");
    append_text(kImprovements[improvement].name);
    append_text(" for ");
    append_number(value);
    append_text("$?\n No.\n Yes.\n");
    int16_t answer = city_screens().choice_box ? city_screens().choice_box(message_text(), 128, 80) : -1;
    // Answer 1 is "Yes.", listed after "No.".
    if (answer != 1) return false;
    add_to_treasury(city.owner, value);
    remove_building(city, improvement);
    set_city_status(city, kCitySoldThisTurn, true);
    // City walls change how the city is drawn on the map.
    if (improvement == kBuildingCityWalls) map_redraw_needed = true;
    return true;
}

}  // namespace game
