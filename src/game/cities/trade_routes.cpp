/*
 * Settles a caravan's arrival in a city. The revenue is computed from the distance and both
 * cities' trade values, then paid once into both the treasury and research. The home city may also
 * gain a trade route in one of its three slots, replacing the partner worth least if that worth is
 * below the destination's. For a human owner a message reports the arrival. The unit is then
 * deleted and the slot written.
 */
#include "game/cities/trade_routes.h"

#include "game/affairs/advances.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/state/game_links.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

constexpr int kRouteSlots = 3;

// A partner's worth to the home city: its net trade, doubled abroad.
int16_t route_worth(int16_t partner, int16_t owner) {
    const CityRecord& city = game_state.cities[partner];
    return static_cast<int16_t>(city.owner != owner ? 2 * city.trade_value : city.trade_value);
}

// The slot the new route takes, -1 when it takes none.
int route_slot_for(const CityRecord& home, int16_t owner, int16_t destination) {
    const int16_t value = route_worth(destination, owner);
    int16_t lowest = value;
    int found = -1;
    for (int slot = 0; slot < kRouteSlots; ++slot) {
        const uint8_t partner = home.trade_routes[slot];
        if (partner == destination) return -1;
        int16_t count = (partner == kNoneByte || partner >= kCityCount) ? int16_t(-1)
                                                                        : route_worth(partner, owner);
        if (count < lowest) {
            lowest = count;
            found = slot;
        }
    }
    return found;
}

}  // namespace

int16_t caravan_revenue(int16_t owner, int16_t home, int16_t destination) {
    const CityRecord& from = game_state.cities[home];
    const CityRecord& to = game_state.cities[destination];
    // Example: distance 14 and trade values 10 and 14 give (14+10)*24/24 = 24. The same landmass
    // halves this to 12, and a destination of the caravan's own owner halves it again to 6.
    // RailRoad known to the destination's owner cuts a third, leaving 4, and Flight cuts another
    // third, leaving 3 (integer division at each step).
    int16_t r = static_cast<int16_t>((distance(from.x, to.x, from.y, to.y) + 10) *
                                     (to.trade_value + from.trade_value) / 24);
    if (landmass_at(from.x, from.y) == landmass_at(to.x, to.y)) r = static_cast<int16_t>(r / 2);
    if (to.owner == owner) r = static_cast<int16_t>(r / 2);
    if (has_advance(to.owner, kRailRoad)) r = static_cast<int16_t>(r - r / 3);
    if (has_advance(to.owner, kFlight)) r = static_cast<int16_t>(r - r / 3);
    return r;
}

int16_t caravan_arrives(int16_t owner, int16_t unit, int16_t destination) {
    // Returns 1 on every path, invalid arguments included.
    if (owner < 0 || owner >= kSlotCount || unit < 0 || unit >= kUnitsPerSlot ||
        !is_city_index(destination))
        return 1;
    const int16_t home = game_state.units[owner][unit].home_city;
    if (!is_city_index(home) || game_state.cities[home].status == -1) {
        // A caravan without a home city brings nothing.
        delete_unit(owner, unit);
        return 1;
    }
    CityRecord& home_city = game_state.cities[home];
    const int16_t r = caravan_revenue(owner, home, destination);
    add_to_treasury(owner, r);
    add_to_research(owner, r);
    // The slot is chosen before the message, so the text can say whether a route was established.
    const int slot = route_slot_for(home_city, owner, destination);
    if (is_human(owner)) {
        message_text()[0] = 0;
        append_text(kCaravanGoods[unit % 8]);
        append_text(" caravan from ");
        append_city_name(home);
        append_text("\narrives in ");
        append_city_name(destination);
        append_text(slot >= 0 ? "\nTrade route established\nRevenue: $" : "\nRevenue: $");
        append_number(r);
        append_text(".\n");
        show_city_message(message_text(), -1, 80, 80);
        if (city_screens().draw_status_panel) city_screens().draw_status_panel();
    }
    delete_unit(owner, unit);
    // The route is written only when a slot was found, after the unit has been deleted.
    if (slot >= 0) home_city.trade_routes[slot] = static_cast<uint8_t>(destination);
    return 1;
}

}  // namespace game
