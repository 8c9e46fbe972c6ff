/*
 * Handles a caravan or diplomat moving into a city. city_mission routes caravans to
 * caravan_enters_city and diplomats entering foreign cities to diplomat_mission, which clears the
 * go-to and branches on who moves. A human player picks from a menu whose unavailable lines come
 * from disabled_missions. A computer diplomat steals an advance and falls back to sabotage. Most
 * missions delete the diplomat once done; the audience leaves it in place with no moves, and some
 * refusals leave it untouched.
 */
#include "game/cities/diplomat_missions.h"

#include <string>

#include "game/affairs/advances.h"
#include "game/cities/caravans.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_events.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_revolts.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/units/bribes.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_squares.h"
#include "game/units/upheaval_links.h"

namespace game {

namespace {

// Passed to draw_present_improvement when picking a building to destroy.
constexpr int16_t kSabotageTries = 98;
constexpr int16_t kPause = 30;

bool human_party(int16_t a, int16_t b) {
    return is_human(a) || is_human(b);
}

void spies_report(int16_t diplomat_owner, int16_t city_owner, const std::string& text) {
    // Reports appear only when the human player owns the diplomat or the city.
    if (human_party(diplomat_owner, city_owner))
        screen_message(text.c_str(), 80, 64, kAdvisorSpies);
}

std::string production_label(int16_t production) {
    const char* name = production_name(production);
    // At most 24 characters are taken and trailing spaces dropped, so a name padded with spaces
    // prints without them.
    size_t n = 0;
    while (n < 24 && name[n]) ++n;
    while (n > 0 && name[n - 1] == ' ') --n;
    return std::string(name, n);
}

// Steals the first advance from a random start upward that the owner knows
// and the thief lacks. False when there is none.
bool steal_technology(int16_t city, int16_t thief, int16_t unit) {
    CityRecord& record = game_state.cities[city];
    const int16_t owner = int16_t(record.owner & 7);
    // Starting at a random advance and wrapping by modulo varies which advance is taken.
    const int16_t start = random(kAdvanceCount);
    for (int16_t i = 0; i < kAdvanceCount; ++i) {
        const int16_t advance = int16_t((start + i) % kAdvanceCount);
        if (!has_advance(owner, advance) || has_advance(thief, advance)) continue;
        // Slot 0 gains nothing, yet the city is still marked and the diplomat still spent.
        if (thief != 0) acquire_advance(thief, advance, owner);
        spies_report(thief, owner, civ_plural(thief) + " steal\n" + kAdvances[advance].name + ".\n");
        set_city_status(record, kCityTechnologyStolen, true);
        delete_unit(thief, unit);
        return true;
    }
    // The diplomat survives a failed theft.
    return false;
}

void sabotage(int16_t city, int16_t player, int16_t unit) {
    CityRecord& record = game_state.cities[city];
    const int16_t owner = int16_t(record.owner & 7);
    std::string text;
    int16_t destroyed = -1;
    // An empty shield stock always tries to destroy a building; otherwise a coin toss decides. If
    // no building is drawn, the production's shields are wiped instead.
    if (record.shield_stock == 0 || random(2) == 0)
        destroyed = draw_present_improvement(record, kSabotageTries);
    if (destroyed >= 0) {
        remove_building(record, destroyed);
        text = std::string(kImprovements[destroyed].name) + " destroyed\n";
    } else {
        record.shield_stock = 0;
        text = production_label(record.production) + " production sabotaged\n";
    }
    spies_report(player, owner, text + "in " + city_label(city) + ".\n");
    delete_unit(player, unit);
}

void incite(int16_t city, int16_t player, int16_t unit) {
    const CityRecord& record = game_state.cities[city];
    const int16_t owner = int16_t(record.owner & 7);
    const int32_t price = incite_price(city);
    // A negative price ends the visit with the diplomat kept.
    if (price < 0) return;
    std::string text = "Dissidents in " + city_label(city) + "\nwill revolt for $" +
                       std::to_string(price) + ".\n";
    const bool incite_affordable = can_pay(player, price);
    // The menu lines are 0 Forget it, 1 Incite and 2 Subvert; when the price cannot be paid only
    // the offer shows and nothing follows. Subverting also needs twice the price and peace with
    // the owner.
    if (incite_affordable) text += " Forget it.\n Incite revolt\n";
    if (incite_affordable && can_pay(player, 2 * price) && at_peace(player, owner))
        text += " Subvert city ($x2)\n";
    int16_t choice = -1;
    if (upheaval_screens().menu)
        choice = upheaval_screens().menu(text.c_str(), 0, 80, 64, kAdvisorSpies);
    if (!incite_affordable || (choice != 1 && choice != 2)) return;
    // Only inciting breaks a peace treaty and marks betrayal in the owner's word; subverting at
    // peace keeps the treaty.
    if (choice == 1 && at_peace(player, owner)) {
        cancel_treaty(player, owner, kRelationPeace);
        int16_t& word = game_state.diplomacy[owner][player];
        word = int16_t(word | kRelationBetrayed);
    }
    // Choice 1 pays the price and choice 2 pays double.
    pay(player, price * choice);
    city_revolts(city, player);
    delete_unit(player, unit);
    if (upheaval_screens().draw_status_panel) upheaval_screens().draw_status_panel();
}

void computer_mission(int16_t city, int16_t player, int16_t unit) {
    const CityRecord& record = game_state.cities[city];
    const int16_t owner = int16_t(record.owner & 7);
    // Against a human owner, a diplomat at peace simply vanishes; otherwise it is made visible to
    // the owner and drawn on screen before acting.
    if (is_human(owner)) {
        if (at_peace(owner, player)) {
            delete_unit(player, unit);
            return;
        }
        UnitRecord& diplomat = unit_record(player, unit);
        diplomat.seen_by_mask = uint8_t(diplomat.seen_by_mask | (1u << owner));
        screen_ensure_visible(record.x, record.y);
        screen_draw_unit(player, unit);
        screen_pause(kPause);
    }
    // A city already robbed, or one with nothing new to steal, is sabotaged instead.
    if ((city_status(record) & kCityTechnologyStolen) || !steal_technology(city, player, unit))
        sabotage(city, player, unit);
}

void human_mission(int16_t city, int16_t player, int16_t unit) {
    const CityRecord& record = game_state.cities[city];
    const int16_t owner = int16_t(record.owner & 7);
    const std::string text = civ_adjective(player) + " diplomat arrives\nin " + city_label(city) +
                             "...\n Establish Embassy\n Investigate City\n Steal Technology\n"
                             " Industrial Sabotage\n Incite a Revolt\n Meet with King\n";
    const uint32_t disabled = disabled_missions(city);
    int16_t choice = -1;
    if (upheaval_screens().menu)
        choice = upheaval_screens().menu(text.c_str(), disabled, 80, 64, kAdvisorNone);
    // Cancelled, out-of-range and disabled choices do nothing beyond the cleared go-to.
    if (choice < 0 || choice > kMissionMeetKing || ((disabled >> choice) & 1)) return;
    switch (choice) {
    case kMissionEmbassy: {
        int16_t& word = game_state.diplomacy[player][owner];
        word = int16_t(word | kRelationEmbassy);
        delete_unit(player, unit);
        if (upheaval_seams().intelligence_report) upheaval_seams().intelligence_report(owner);
        break;
    }
    case kMissionInvestigate:
        // The diplomat is spent before the city is shown.
        delete_unit(player, unit);
        if (upheaval_screens().view_city) upheaval_screens().view_city(city);
        break;
    case kMissionSteal: {
        // A negative answer aborts with the diplomat kept; a positive one cancels the peace first.
        const int16_t treaty = confirm_treaty_break(owner);
        if (treaty < 0) return;
        if (treaty > 0) cancel_treaty(player, owner, kRelationPeace);
        if (!steal_technology(city, player, unit))
            screen_message("No new technology found.\n", 80, 64, kAdvisorSpies);
        break;
    }
    case kMissionSabotage:
        sabotage(city, player, unit);
        break;
    case kMissionIncite:
        incite(city, player, unit);
        break;
    default:
        if (upheaval_seams().audience) upheaval_seams().audience(owner);
        // The type is checked again, since the audience may have removed the unit.
        if (unit_record(player, unit).type != -1) unit_record(player, unit).moves_left = 0;
        break;
    }
}

}  // namespace

uint32_t disabled_missions(int16_t city) {
    if (!is_city_index(city)) return 0;
    const CityRecord& record = game_state.cities[city];
    const int16_t owner = int16_t(record.owner & 7);
    const int16_t human = int16_t(game_state.human_player & 7);
    uint32_t disabled = 0;
    // Reads the human player's embassies, whoever owns the diplomat. Owner 0 offers no embassy or
    // audience, and a palace city cannot be incited.
    if (owner == 0 || (game_state.diplomacy[human][owner] & kRelationEmbassy))
        disabled |= 1u << kMissionEmbassy;
    if (city_status(record) & kCityTechnologyStolen) disabled |= 1u << kMissionSteal;
    if (has_building(record, kBuildingPalace)) disabled |= 1u << kMissionIncite;
    if (owner == 0) disabled |= 1u << kMissionMeetKing;
    return disabled;
}

void diplomat_mission(int16_t city, int16_t player, int16_t unit) {
    if (!is_city_index(city) || game_state.cities[city].status == -1) return;
    if (player < 0 || player >= kSlotCount || !is_unit_index(unit)) return;
    UnitRecord& diplomat = unit_record(player, unit);
    if (unit_rule_type(diplomat) < 0) return;
    // The go-to target is dropped whatever mission follows, so an aborted visit leaves the
    // diplomat standing.
    diplomat.goto_x = kNoneByte;
    if (is_human(player))
        human_mission(city, player, unit);
    else
        computer_mission(city, player, unit);
}

bool city_mission(int16_t player, int16_t unit, int16_t city) {
    if (!is_city_index(city) || player < 0 || player >= kSlotCount || !is_unit_index(unit))
        return false;
    const CityRecord& record = game_state.cities[city];
    UnitRecord& self = unit_record(player, unit);
    const int16_t type = unit_rule_type(self);
    const bool foreign = record.owner != player;
    if (type == kCaravan) {
        // A foreign-bound caravan at sea is halted, and returning true keeps it out.
        if (foreign && is_ocean(self.x, self.y)) {
            self.goto_x = kNoneByte;
            return true;
        }
        return caravan_enters_city(player, unit, city);
    }
    // Other unit types, and diplomats entering their own city, walk in normally.
    if (type != kDiplomat || !foreign) return false;
    if (is_ocean(self.x, self.y)) {
        self.goto_x = kNoneByte;
        return true;
    }
    diplomat_mission(city, player, unit);
    return true;
}

}  // namespace game
