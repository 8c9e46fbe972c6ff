/*
 * Prices diplomat actions from the victim's treasury and its distance to the victim's capital,
 * then carries out a unit bribe. capital_distance feeds both incite_price and bribe_price.
 * bribe_unit takes the price and checks it with can_pay. It asks a human briber through the
 * upheaval menu, or applies the half-treasury rule to a computer briber, and tells a human owner.
 * It then replaces the unit with a new one for the briber and finally takes the gold with pay.
 */
#include "game/units/bribes.h"

#include <string>

#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_squares.h"
#include "game/units/upheaval_links.h"

namespace game {

namespace {

constexpr uint32_t kPalace = 1u << 0;
// This is also the answer when the player has no city with a Palace, so a civilization without a
// capital is priced as if it were far away.
constexpr int16_t kFarFromCapital = 16;
constexpr int32_t kInciteBase = 1000;
constexpr int32_t kBribeBase = 750;
constexpr int16_t kPause = 30;

// A damaged save may hold a negative treasury: it counts as empty, so the
// price never drops below the base.
int32_t treasury_of(int16_t player) {
    // Only the low three bits of the player index the treasury.
    const int32_t treasury = game_state.treasury[player & 7];
    return treasury < 0 ? 0 : treasury;
}

std::string type_name(int16_t type) {
    const char* name = game_state.unit_types[type].name;
    size_t n = 0;
    while (n < sizeof game_state.unit_types[type].name && name[n]) ++n;
    while (n > 0 && name[n - 1] == ' ') --n;
    return std::string(name, n);
}

bool stands_alone(int16_t owner, int16_t unit) {
    int16_t ring[kUnitsPerSlot];
    // The unit stands alone when take_ring reports exactly one member.
    return take_ring(owner, unit, ring) == 1;
}

}  // namespace

int16_t capital_distance(int16_t player, int16_t x, int16_t y) {
    int16_t best = kFarFromCapital;
    for (const CityRecord& city : game_state.cities) {
        // Skips free records (status -1), other players' cities and cities without the Palace bit.
        if (city.status == -1 || city.owner != player || !(city.buildings & kPalace)) continue;
        const int16_t d = distance(x, city.x, y, city.y);
        if (d < best) best = d;
    }
    return best;
}

int32_t incite_price(int16_t city) {
    if (city < 0 || city >= kCityCount) return -1;
    const CityRecord& record = game_state.cities[city];
    if (record.status == -1) return -1;
    const int16_t owner = int16_t(record.owner & 7);
    const int16_t k = capital_distance(owner, record.x, record.y);
    // A distance of 0 means the city is its owner's capital, which cannot be incited.
    if (k == 0) return -1;
    // The division comes before the multiplication by size: treasury 500, distance 3 and size 4
    // give 1500 / 6 * 4 = 1000, or 500 in disorder.
    int32_t price = (treasury_of(owner) + kInciteBase) / (k + 3) * record.size;
    if (uint8_t(record.status) & kCityDisorder) price /= 2;
    return price;
}

int32_t bribe_price(int16_t owner, int16_t unit) {
    if (owner < 0 || owner >= kSlotCount || !is_unit_index(unit)) return -1;
    const UnitRecord& record = unit_record(owner, unit);
    const int16_t type = unit_rule_type(record);
    if (type < 0) return -1;
    const int16_t k = capital_distance(owner, record.x, record.y);
    const int32_t cost = unit_rule(record).cost < 0 ? 0 : unit_rule(record).cost;
    // Treasury 250, distance 2 and cost 30 give 1000 / 4 * 30 = 7500, halved to 3750 for every
    // type but 0.
    int32_t price = (treasury_of(owner) + kBribeBase) / (k + 2) * cost;
    if (type != 0) price /= 2;
    return price;
}

bool can_pay(int16_t player, int32_t price) {
    // A negative price, such as -1 from bribe_price, is never payable.
    return price >= 0 && price <= int32_t(game_state.treasury[player & 7]);
}

void pay(int16_t player, int32_t price) {
    int16_t& treasury = game_state.treasury[player & 7];
    // The difference is cut back to 16 bits, and callers check can_pay first.
    treasury = int16_t(int32_t(treasury) - price);
}

void bribe_unit(int16_t owner, int16_t unit, int16_t briber) {
    // Also refuses the scratch unit slot and a briber buying from itself.
    if (owner < 0 || owner >= kSlotCount || briber < 0 || briber >= kSlotCount ||
        owner == briber || !is_unit_index(unit) || unit == kScratchUnit)
        return;
    UnitRecord& record = unit_record(owner, unit);
    const int16_t type = unit_rule_type(record);
    if (type < 0 || !stands_alone(owner, unit)) return;
    const int32_t price = bribe_price(owner, unit);
    // Nobody pays for a unit that could not exist.
    const bool affordable = can_pay(briber, price) && unit_table_has_room(briber);
    if (is_human(briber)) {
        std::string text = civ_adjective(owner) + " " + type_name(type) + "\nwill desert for " +
                           std::to_string(price) + "$.\nTreasury: " +
                           std::to_string(game_state.treasury[briber]) + "$.\n";
        if (affordable) text += " Forget it.\n Pay\n";
        int16_t choice = -1;
        if (upheaval_screens().menu)
            choice = upheaval_screens().menu(text.c_str(), 0, 80, 64, kAdvisorNone);
        if (!affordable || choice != 1) return;
    } else if (!affordable || price > int32_t(game_state.treasury[briber]) / 2) {
        return;
    }
    // The position is kept before the old record is deleted, so the new unit is created on the
    // same square.
    const int16_t x = record.x, y = record.y;
    if (is_human(owner)) {
        screen_ensure_visible(x, y);
        const std::string text = civ_adjective(owner) + " " + type_name(type) + " unit\nbribed by " +
                                 civ_plural(briber) + ".\n";
        screen_message(text.c_str(), 80, 64, kAdvisorSpies);
    }
    delete_unit(owner, unit);
    const int16_t bought = create_unit(briber, type, x, y);
    if (bought >= 0) {
        UnitRecord& turned = unit_record(briber, bought);
        // Sets the old owner's bit in the new unit's seen_by_mask.
        turned.seen_by_mask = uint8_t(turned.seen_by_mask | (1u << owner));
    }
    pay(briber, price);
    if (is_human(briber) && upheaval_screens().draw_status_panel)
        upheaval_screens().draw_status_panel();
    if (is_human(owner)) screen_pause(kPause);
}

}  // namespace game
