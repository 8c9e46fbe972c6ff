/*
 * Settles what a caravan does when it enters a city: establish a trade route, add its shields to a
 * wonder, or keep moving. Foreign cities always get the route; in an own city the human player
 * picks from a menu and the computer takes the wonder when there is one, else the route. It
 * returns true only when a route is made or the shields are added, and in that second case the
 * unit record is freed.
 */
#include "game/cities/caravans.h"

#include <string>

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/trade_routes.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/upheaval_links.h"

namespace game {

namespace {

constexpr int16_t kNearHome = 10;
constexpr int32_t kStockCeiling = 32767;

bool builds_wonder(const CityRecord& city) {
    // Negative production is an improvement entry; entries from kFirstWonderEntry up are wonders.
    return city.production < 0 && -city.production >= kFirstWonderEntry;
}

// The computer's answer in its own city: the wonder first, else a route.
int16_t computer_choice(bool wonder) {
    return wonder ? kCaravanHelpWonder : kCaravanTradeRoute;
}

int16_t human_choice(bool wonder, bool near_home) {
    std::string text = "Will you?\n Keep moving\n Establish trade route\n";
    uint32_t disabled = 0;
    if (wonder) {
        text += " Help build WONDER.\n";
        // Near its home city a caravan can only help a wonder, not open a route.
        if (near_home) disabled |= 1u << kCaravanTradeRoute;
    }
    int16_t choice = -1;
    if (upheaval_screens().menu)
        choice = upheaval_screens().menu(text.c_str(), disabled, 80, 64, kAdvisorNone);
    // A cancel, an index past the last line offered, or a disabled line all fall back to keep
    // moving.
    if (choice < 0 || choice > (wonder ? kCaravanHelpWonder : kCaravanTradeRoute) ||
        ((disabled >> choice) & 1))
        return kCaravanKeepMoving;
    return choice;
}

}  // namespace

bool caravan_enters_city(int16_t player, int16_t unit, int16_t city) {
    if (!is_city_index(city) || player < 0 || player >= kSlotCount || !is_unit_index(unit))
        return false;
    CityRecord& destination = game_state.cities[city];
    const UnitRecord& caravan = unit_record(player, unit);
    if (destination.status == -1 || unit_rule_type(caravan) < 0) return false;
    const bool own = destination.owner == player;
    const bool wonder = own && builds_wonder(destination);
    const int16_t home = caravan.home_city;
    bool near_home = false, same_land = false;
    if (is_city_index(home) && game_state.cities[home].status != -1) {
        const CityRecord& from = game_state.cities[home];
        near_home = distance(from.x, destination.x, from.y, destination.y) < kNearHome;
        same_land = landmass_at(from.x, from.y) == landmass_at(destination.x, destination.y);
    }
    // An own city with no wonder, close to home on the same landmass, offers nothing, so no menu
    // is shown.
    if (own && !wonder && near_home && same_land) return false;
    int16_t choice = kCaravanTradeRoute;
    if (own) choice = is_human(player) ? human_choice(wonder, near_home) : computer_choice(wonder);
    if (choice == kCaravanTradeRoute) return caravan_arrives(player, unit, city) != 0;
    if (choice == kCaravanHelpWonder) {
        // Stock adds ten times the unit's cost, summed in 32 bits and capped at 32767: 120 in
        // stock plus a cost of 5 gives 170.
        const int32_t stock = int32_t(destination.shield_stock) + 10 * int32_t(unit_rule(caravan).cost);
        destination.shield_stock = int16_t(stock > kStockCeiling ? kStockCeiling : stock);
        delete_unit(player, unit);
        return true;
    }
    // Keep moving leaves the unit in place and reports no action.
    return false;
}

}  // namespace game
