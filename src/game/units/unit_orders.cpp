/*
 * Carries out the orders a unit receives by key. give_order maps each ORDERS key to a handler that
 * changes the unit's record, deletes the unit, works terrain, or founds, joins or pillages on the
 * unit's square. automatic_key and has_automatic_orders let the turn loop repeat a job or a way
 * home without a key from the player, and every letter automatic_key returns is a key give_order
 * dispatches. Refusals go through refuse, so only the human player sees a note. Founding goes
 * through the found_city hook of player_turn_seams, and pillaging another owner's land posts a
 * task for that owner through unit_links.
 */
#include "game/units/unit_orders.h"

#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/player_turn_links.h"
#include "game/units/stack_tally.h"
#include "game/units/terrain_jobs.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_links.h"
#include "game/units/unit_moves.h"
#include "game/units/unit_movement.h"
#include "game/units/unit_squares.h"

namespace game {

namespace {

// Unit type numbers as unit_rule_type returns them: fighters are kept out of pillaging, and
// carriers count as transports even without cargo capacity.
constexpr int16_t kFighter = 14;
constexpr int16_t kCarrier = 23;
// Cities may only be founded or joined on these rows, bounds included; found_or_join_city does
// nothing outside them.
constexpr int16_t kFirstCityRow = 2, kLastCityRow = 47;
// A city of this size or more refuses settlers that would join it.
constexpr int16_t kJoinLimit = 10;
// Kind and priority of the task posted to the owner of a pillaged square.
constexpr int16_t kThreatTask = 1, kThreatPriority = 4;

// A computer player, or a null key, gets no note.
void refuse(int16_t player, const char* key) {
    if (is_human(player) && key) screen_error_note(key);
}

// A unit whose type has no rule entry counts as a land unit.
int16_t domain_of(const UnitRecord& unit) {
    return unit_rule_type(unit) < 0 ? kDomainLand : unit_rule(unit).domain;
}

// The refusal is looked up before work_terrain runs, so the note describes the square as it stood
// when the order came. A not_settlers step shows *SETTLERS and a refused step shows the note for
// this job and refusal; any other step is silent.
void job_order(int16_t player, int16_t unit, TerrainJob job) {
    const UnitRecord& record = unit_record(player, unit);
    const JobRefusal refusal = job_refusal(player, record.x, record.y, job);
    const JobStep step = work_terrain(player, unit, job);
    if (step == JobStep::not_settlers) refuse(player, "*SETTLERS");
    if (step == JobStep::refused) refuse(player, refusal_note(job, refusal));
}

}  // namespace

// Function-local static hooks, created on first use and kept for the life of the program; callers
// test each hook before calling it.
PlayerTurnSeams& player_turn_seams() {
    static PlayerTurnSeams seams;
    return seams;
}

PlayerTurnScreens& player_turn_screens() {
    static PlayerTurnScreens screens;
    return screens;
}

// goto_x holding kNoneByte means no goto, so either a set job flag or a recorded goto column
// counts.
bool has_automatic_orders(int16_t player, int16_t unit) {
    const UnitRecord& record = unit_record(player, unit);
    return (record.flags & kJobFlags) != 0 || record.goto_x != kNoneByte;
}

// Example: settlers with only kUnitIrrigating get 'i', any other type with it gets 'm'; mining
// together with irrigating gives 'f'. A unit with neither flag, such as one on a goto, gets 'r'.
// Air units get 'h' whatever their flags.
int16_t automatic_key(int16_t player, int16_t unit) {
    const UnitRecord& record = unit_record(player, unit);
    if (domain_of(record) == kDomainAir) return 'h';
    const uint8_t flags = record.flags;
    if (flags & kUnitMining) {
        if (flags & kUnitIrrigating) return 'f';
        if (flags & kUnitBuildingRoad) return 'p';
        return 'm';
    }
    if (flags & kUnitIrrigating) return record.type == kSettlers ? 'i' : 'm';
    return 'r';
}

// Types without a rule entry come back negative and are excluded. Of the rest, only numbers below
// kDiplomat qualify, and fighters are left out.
bool may_pillage(int16_t player, int16_t unit) {
    const int16_t type = unit_rule_type(unit_record(player, unit));
    return type >= 0 && type < kDiplomat && type != kFighter;
}

// A transport needs capacity or the carrier type, and a stack ring with another unit in it: a
// next_in_stack of kNoneByte or of the unit itself means it stands alone.
bool is_transport(int16_t player, int16_t unit) {
    const UnitRecord& record = unit_record(player, unit);
    if (unit_rule_type(record) < 0) return false;
    return (unit_rule(record).capacity > 0 || unit_rule_type(record) == kCarrier) &&
           record.next_in_stack != kNoneByte && record.next_in_stack != unit;
}

void found_or_join_city(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    if (record.type != kSettlers) return refuse(player, "*SETTLERS");
    const int16_t x = record.x, y = record.y;
    // Ocean squares and rows outside kFirstCityRow..kLastCityRow return without any note.
    if (is_ocean(x, y) || y < kFirstCityRow || y > kLastCityRow) return;
    // On a city square the settlers join: the city grows by one and the unit is deleted. A city at
    // kJoinLimit refuses, and a negative city index ends the order silently.
    if (has_city(x, y)) {
        const int16_t city = city_index_at(x, y);
        if (city < 0) return;
        CityRecord& target = game_state.cities[city];
        if (target.size >= kJoinLimit) return refuse(player, "*ADDCITY");
        target.size = uint8_t(target.size + 1);
        delete_unit(player, unit);
        screen_redraw_square(x, y);
        return;
    }
    // Moves are spent before the hook is called, so the settlers cannot act again this turn even
    // if founding fails or no hook is installed.
    record.moves_left = 0;
    if (!player_turn_seams().found_city) return;
    // A non-negative result means a city was founded.
    if (player_turn_seams().found_city(player, x, y, 1) >= 0) {
        // The record may have moved on: the settlers stand where they were.
        if (unit_record(player, unit).type == kSettlers) delete_unit(player, unit);
    }
}

void fortify_order(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    // Only land units fortify. Settlers build a fortress instead when job_refusal allows it;
    // otherwise their job flags and counter are cleared and the human's view is brought to them.
    if (domain_of(record) != kDomainLand) return;
    if (record.type == kSettlers) {
        if (job_refusal(player, record.x, record.y, TerrainJob::fortress) == JobRefusal::none) {
            work_terrain(player, unit, TerrainJob::fortress);
        } else {
            record.flags = uint8_t(record.flags & ~kJobFlags);
            record.counter = 0;
            if (is_human(player)) screen_ensure_visible(record.x, record.y);
        }
        return;
    }
    // Other land units start fortifying and lose their moves; a computer unit standing in a city
    // also takes that city as its home.
    record.flags = uint8_t(record.flags | kUnitFortifying);
    record.moves_left = 0;
    if (!is_human(player) && has_city(record.x, record.y)) {
        const int16_t city = city_index_at(record.x, record.y);
        if (city >= 0) record.home_city = uint8_t(city);
    }
}

void home_order(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    const bool air = domain_of(record) == kDomainAir;
    // nearest_city leaves its distance in last_distance; zero means the unit stands in that city,
    // which becomes its home.
    const int16_t city = nearest_city(record.x, record.y);
    if (city >= 0 && last_distance == 0) {
        record.home_city = uint8_t(city);
        // In a city the way home of an air unit is over.
        if (air) record.flags = uint8_t(record.flags & ~kUnitBuildingRoad);
        if (is_human(player)) screen_redraw_square(record.x, record.y);
        return;
    }
    // Away from a city only air units act. kUnitBuildingRoad marks an air unit on its way home,
    // and one step is taken in the direction nearest_air_base gives, when that lies in 1..8.
    if (!air) return;
    const int16_t direction = nearest_air_base(player, unit);
    if (direction >= 1 && direction <= 8) {
        record.flags = uint8_t(record.flags | kUnitBuildingRoad);
        move_unit_step(player, unit, direction);
        return;
    }
    // With no base in reach, a human's aircraft just drops its way home; a computer's waits on a
    // carrier or is deleted.
    if (is_human(player)) {
        record.flags = uint8_t(record.flags & ~kUnitBuildingRoad);
        return;
    }
    // A computer aircraft already aboard its carrier waits there.
    if (count_type_in_stack(player, unit, kCarrier) > 0) {
        record.flags = uint8_t(record.flags & ~kUnitBuildingRoad);
        record.moves_left = 0;
        return;
    }
    delete_unit(player, unit);
}

void pillage_order(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    const int16_t x = record.x, y = record.y;
    // Pillage is refused on a city square or for a type may_pillage excludes, and does nothing
    // when no moves are left.
    if (has_city(x, y) || !may_pillage(player, unit)) return refuse(player, "*PILLAGE");
    if (record.moves_left == 0) return;
    const int16_t city = nearest_city(x, y);
    // The owner is the low three bits of the nearest city's owner field; with no city there is no
    // owner, and no treaty can be broken.
    const int16_t owner = city >= 0 ? int16_t(game_state.cities[city].owner & 7) : -1;
    // A human asked about breaking a treaty can back out with a negative answer; answer 1 cancels
    // peace before the damage is done.
    if (owner >= 0 && owner != player && is_human(player)) {
        const int16_t answer = confirm_treaty_break(owner);
        if (answer < 0) return;
        if (answer == 1) cancel_treaty(player, owner, kRelationPeace);
    }
    // Each order removes one layer: irrigation and mine together first, else railroad, else road.
    const int16_t bits = improvements_at(x, y);
    if (bits & (kImprovementIrrigation | kImprovementMine))
        remove_improvements(kImprovementIrrigation | kImprovementMine, x, y);
    else if (bits & kImprovementRailroad)
        remove_improvements(kImprovementRailroad, x, y);
    else
        remove_improvements(kImprovementRoad, x, y);
    // Damage to another owner's land ends peace and posts a threat task for that owner at the
    // square, whether the pillager is human or computer.
    if (owner >= 0 && owner != player) {
        if (at_peace(player, owner)) cancel_treaty(player, owner, kRelationPeace);
        unit_links().post_task(owner, kThreatTask, kThreatPriority, x, y);
    }
    record.moves_left = 0;
    if (is_human(player)) copy_known_improvements(x, y);
    screen_redraw_square(x, y);
}

// Returns -1 for a unit that is no transport. After unload_transport, the walk follows
// next_in_stack for at most kUnitsPerSlot steps and stops at kNoneByte, at an index out of range
// or back at the transport, so a broken ring cannot loop forever.
int16_t unload_order(int16_t player, int16_t unit) {
    if (!is_transport(player, unit)) return -1;
    unload_transport(player, unit);
    // Once round the ring from the transport: the first unit that is no ship.
    int16_t at = unit;
    for (int16_t n = 0; n < kUnitsPerSlot; ++n) {
        const uint8_t next = unit_record(player, at).next_in_stack;
        if (next == kNoneByte || next >= kUnitsPerSlot || next == unit) break;
        at = next;
        if (domain_of(unit_record(player, at)) != kDomainSea) return at;
    }
    return -1;
}

// Each order key leaves handled true; any other key sets it false, so the caller can try the key
// as a movement or a command. Only 'u' sets select.
OrderOutcome give_order(int16_t player, int16_t unit, int16_t key) {
    OrderOutcome outcome;
    outcome.handled = true;
    UnitRecord& record = unit_record(player, unit);
    switch (key) {
        // Space ends the unit's moves and changes nothing else.
        case kKeySpace: record.moves_left = 0; break;
        case 'D':
            record.moves_left = 0;
            delete_unit(player, unit);
            break;
        case 'P': pillage_order(player, unit); break;
        case 'b': found_or_join_city(player, unit); break;
        case 'f': fortify_order(player, unit); break;
        case 'h': home_order(player, unit); break;
        case 'i': job_order(player, unit, TerrainJob::irrigation); break;
        case 'm': job_order(player, unit, TerrainJob::mine); break;
        case 'p': job_order(player, unit, TerrainJob::pollution); break;
        case 'r': job_order(player, unit, TerrainJob::road); break;
        case 's':
            record.flags = uint8_t(record.flags | kUnitSentried);
            record.moves_left = 0;
            break;
        case 'u': outcome.select = unload_order(player, unit); break;
        default: outcome.handled = false; break;
    }
    return outcome;
}

}  // namespace game
