/*
 * Runs a computer civilization's unit turn. computer_unit_turn refills moves unless resume_kind is
 * 1, reveals around each unit, then passes over the units, handing each movable one to
 * control_unit. control_unit draws one key at a time from the unit's job, its orders or its goto
 * route and feeds it to dispatch_computer_key. That function moves the unit or calls the
 * terrain-job, pillage, settle, fortify and go-home handlers. Terrain jobs keep their state in the
 * unit's work flags and counter across turns and finish when the counter reaches the job length.
 * The seams let another dispatcher or founding routine replace the built-in ones.
 */
#include "game/ai/computer_unit_turn.h"

#include <algorithm>

#include "game/affairs/advances.h"
#include "game/ai/computer_founding.h"
#include "game/ai/strategy.h"
#include "game/ai/unit_orders.h"
#include "game/state/game_resume.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/goto_route.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_links.h"
#include "game/units/unit_movement.h"
#include "game/units/unit_moves.h"
#include "game/units/unit_squares.h"

namespace game {

// Written by control_unit when a unit reaches the key limit; -1 means no unit has.
int16_t runaway_player = -1;
int16_t runaway_unit = -1;

namespace {

// The three work bits. Two jobs have no bit of their own and are encoded as pairs: fortress as
// irrigating plus mining, pollution clean-up as mining plus road.
constexpr uint8_t kWorkFlags = kUnitIrrigating | kUnitMining | kUnitBuildingRoad;
constexpr uint8_t kFortressJob = kUnitIrrigating | kUnitMining;
constexpr uint8_t kPollutionJob = kUnitMining | kUnitBuildingRoad;
// Settlers join one of their own cities only while it is below this size.
constexpr int16_t kMaxSize = 10;
// Far beyond what any unit needs in one turn (railroads included): a unit
// still acting after this many keys is running away.
constexpr int16_t kKeyLimit = 256;
// Upper bound on passes over the units, so units that keep their moves cannot hold the turn
// forever.
constexpr int16_t kPassLimit = 16;

bool alive(int16_t player, int16_t unit) {
    return unit_rule_type(unit_record(player, unit)) >= 0;
}

void stop(UnitRecord& unit) {
    unit.moves_left = 0;
}

// The length of a terrain job in turns; 0 when it cannot be done here.
int16_t job_length(int16_t player, const UnitRecord& unit, uint8_t job) {
    // Ocean and unknown terrain give 0 for every job. The pollution and fortress pairs are
    // compared whole. Example: a road on terrain of move cost 2 takes 4 turns, and the railroad
    // over it takes 8.
    const int16_t x = unit.x, y = unit.y;
    const int16_t t = terrain_at(x, y);
    if (t < 0 || t >= kTerrainTypeCount || t == kOcean) return 0;
    const int16_t bits = improvements_at(x, y);
    const TerrainWork& work = kTerrainWork[t];
    if (job == kPollutionJob) return (bits & kImprovementPollution) ? 4 : 0;
    if (job == kFortressJob) {
        // A fortress needs Construction and a square with neither a city nor a fortress; it takes
        // the terrain's move cost plus 4 turns.
        if ((bits & (kImprovementCity | kImprovementFortress)) || !has_advance(player, kConstruction)) return 0;
        return int16_t(terrain_rule_at(x, y).move_cost + 4);
    }
    if (job == kUnitBuildingRoad) {
        // Rivers need Bridge Building before a road. An existing road is upgraded to railroad only
        // with the RailRoad advance and outside cities; otherwise the job is refused.
        if (t == kRiver && !has_advance(player, kBridgeBuilding)) return 0;
        if (!(bits & kImprovementRoad)) return int16_t(2 * terrain_rule_at(x, y).move_cost);
        if (!(bits & kImprovementRailroad) && has_advance(player, kRailRoad) && !(bits & kImprovementCity))
            return int16_t(4 * terrain_rule_at(x, y).move_cost);
        return 0;
    }
    if (job == kUnitIrrigating) {
        // Irrigation needs bit value 2 of the rule flags and an unirrigated square. An irrigation
        // value of -1 forbids it, and a value of -2 or below means irrigating in place, which
        // needs water nearby.
        if (!(game_state.rule_flags & 2) || (bits & kImprovementIrrigation) || work.irrigation == -1) return 0;
        if (work.irrigation <= -2 && !water_for_irrigation(x, y)) return 0;
        return work.irrigation_time;
    }
    if (job == kUnitMining) {
        if ((bits & kImprovementMine) || work.mining == -1) return 0;
        return work.mining_time;
    }
    return 0;
}

// Applies a completed job to the unit's square, then clears the unit's job bits and counter so it
// is free for new orders.
void finish_job(int16_t player, int16_t unit, uint8_t job) {
    UnitRecord& record = unit_record(player, unit);
    const int16_t x = record.x, y = record.y;
    const int16_t t = terrain_at(x, y);
    const int16_t bits = improvements_at(x, y);
    if (job == kPollutionJob) {
        remove_improvements(kImprovementPollution, x, y);
        // The polluted-square count falls with each clean-up but never below 0.
        game_state.polluted_squares = int16_t(std::max(0, game_state.polluted_squares - 1));
    } else if (job == kFortressJob) {
        add_improvements(kImprovementFortress, x, y);
        reveal_around(x, y, player, unit, 0);
    } else if (job == kUnitBuildingRoad) {
        // The road job builds a road on bare land and a railroad where a road stands, matching the
        // two lengths job_length gives.
        add_improvements((bits & kImprovementRoad) ? kImprovementRailroad : kImprovementRoad, x, y);
        reveal_around(x, y, player, unit, 0);
    } else {
        const bool irrigate = job == kUnitIrrigating;
        const int16_t effect = irrigate ? kTerrainWork[t].irrigation : kTerrainWork[t].mining;
        // A value of -2 or below adds the improvement in place and removes the other one. A value
        // of 0 or above turns the square into that terrain code, drops both improvements and sets
        // bit 0 of its visibility.
        if (effect <= -2) {
            remove_improvements(irrigate ? kImprovementMine : kImprovementIrrigation, x, y);
            add_improvements(irrigate ? kImprovementIrrigation : kImprovementMine, x, y);
        } else if (effect >= 0) {
            set_terrain_code(x, y, uint8_t(effect));
            remove_improvements(kImprovementIrrigation | kImprovementMine, x, y);
            visibility(x, y) = uint8_t(visibility(x, y) | 1);
        }
    }
    record.flags = uint8_t(record.flags & ~kWorkFlags);
    record.counter = 0;
}

// Works one turn of a job. Every call uses up the unit's moves and raises the counter once, so a
// job of length 4 finishes on the fourth turn it is carried on.
void terrain_job(int16_t player, int16_t unit, uint8_t job) {
    UnitRecord& record = unit_record(player, unit);
    // Only settlers do terrain work. Any other unit, or a job that is impossible here, just loses
    // its job bits and its turn.
    const int16_t length = record.type == kSettlers ? job_length(player, record, job) : int16_t(0);
    if (length == 0) {
        record.flags = uint8_t(record.flags & ~kWorkFlags);
        record.counter = 0;
        stop(record);
        return;
    }
    record.flags = uint8_t((record.flags & ~kWorkFlags) | job);
    // Starting work cancels any goto, so on later turns control_unit takes the job key instead of
    // following the route.
    record.goto_x = kNoneByte;
    stop(record);
    record.counter = uint8_t(record.counter + 1);
    if (record.counter >= length) finish_job(player, unit, job);
}

// Removes one layer per use: irrigation or mine first, then a railroad, then the road. Squares
// with a city are left alone, and unit types from kDiplomat up, as well as type 14, do nothing.
void pillage(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    const int16_t x = record.x, y = record.y;
    if (has_city(x, y) || record.type >= kDiplomat || record.type == 14) return;
    const int16_t bits = improvements_at(x, y);
    if (bits & (kImprovementIrrigation | kImprovementMine))
        remove_improvements(kImprovementIrrigation | kImprovementMine, x, y);
    else if (bits & kImprovementRailroad)
        remove_improvements(kImprovementRailroad, x, y);
    else
        remove_improvements(kImprovementRoad, x, y);
    // When the nearest city belongs to another player, its owner is sent a task through the unit
    // links for this square: kind 1 at priority 4.
    const int16_t city = nearest_city(x, y);
    if (city >= 0 && (game_state.cities[city].owner & 7) != player)
        unit_links().post_task(int16_t(game_state.cities[city].owner & 7), 1, 4, x, y);
    stop(record);
}

// On land within rows 2 to 47, settlers in one of their own cities below kMaxSize grow it by one
// and are deleted; in any other city they stop. Elsewhere they stop first and then the found_city
// seam is asked, so a missing seam leaves them idle for the turn.
void settle(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    if (record.type != kSettlers || is_ocean(record.x, record.y) || record.y < 2 || record.y > 47) return;
    const int16_t city = city_index_at(record.x, record.y);
    if (city >= 0) {
        CityRecord& target = game_state.cities[city];
        if (target.size < kMaxSize && (target.owner & 7) == player) {
            target.size = uint8_t(target.size + 1);
            delete_unit(player, unit);
        } else {
            stop(record);
        }
        return;
    }
    stop(record);
    if (computer_turn_seams().found_city) computer_turn_seams().found_city(player, unit);
}

// Acts on land units only. Settlers start the fortress job. Other units take the fortifying flag,
// lose their turn and take a city they stand in as their home. computer_unit_turn turns fortifying
// into fortified the next time the unit has moves.
void fortify(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    const UnitTypeRecord& rule = unit_rule(record);
    if (rule.domain != kDomainLand) return;
    if (record.type == kSettlers) {
        terrain_job(player, unit, kFortressJob);
        return;
    }
    record.flags = uint8_t(record.flags | kUnitFortifying);
    stop(record);
    const int16_t city = has_city(record.x, record.y) ? city_index_at(record.x, record.y) : int16_t(-1);
    if (city >= 0) record.home_city = uint8_t(city);
}

// In a city the unit drops any job and stops, and it is rehomed there when the city is its
// player's. Outside a city only air units act: they fly one step toward the nearest air base, and
// one with no direction 1..8 to go is deleted.
void go_home(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    const int16_t city = has_city(record.x, record.y) ? city_index_at(record.x, record.y) : int16_t(-1);
    if (city >= 0) {
        if ((game_state.cities[city].owner & 7) == player) record.home_city = uint8_t(city);
        record.flags = uint8_t(record.flags & ~kWorkFlags);
        stop(record);
        return;
    }
    if (unit_rule(record).domain != kDomainAir) return;
    const int16_t d = nearest_air_base(player, unit);
    if (d < 1 || d > 8) {
        delete_unit(player, unit);
        return;
    }
    // The road bit marks the air unit as heading home. job_key gives 'h' to any air unit with a
    // work bit, so control_unit repeats this step while the unit has moves.
    record.flags = uint8_t(record.flags | kUnitBuildingRoad);
    move_unit_step(player, unit, d);
}

// The key a unit with a job in progress gets every turn.
int16_t job_key(const UnitRecord& unit) {
    // The combined pairs are tested before the single bits they contain. Irrigation by a unit
    // other than settlers maps to 'm'.
    const uint8_t work = unit.flags & kWorkFlags;
    if (unit_rule(unit).domain == kDomainAir) return 'h';
    if (work == kFortressJob) return 'f';
    if (work == kPollutionJob) return 'p';
    if (work & kUnitMining) return 'm';
    if (work & kUnitIrrigating) return unit.type == kSettlers ? 'i' : 'm';
    return 'r';
}

// One unit under control until it has no moves left.
void control_unit(int16_t player, int16_t unit) {
    // Counts only answers from the orders, not job keys or goto steps.
    int16_t answers = 0;
    // keys counts every dispatched key. From kKeyLimit on, the unit is recorded as runaway and
    // stopped.
    for (int16_t keys = 0; alive(player, unit); ++keys) {
        UnitRecord& record = unit_record(player, unit);
        if (record.moves_left == 0) return;
        if (keys >= kKeyLimit) {
            runaway_player = player;
            runaway_unit = unit;
            stop(record);
            return;
        }
        int16_t key;
        // A unit with a job skips its orders; the job's key is replayed each turn until finish_job
        // or a refusal clears the bits.
        if (record.flags & kWorkFlags) {
            key = job_key(record);
        } else {
            key = computer_unit_order(player, unit);
            if (!alive(player, unit)) return;
            if (key != kFollowGoto) record.goto_x = kNoneByte;
            // The fifth answer without the moves used up stops the unit.
            if (++answers >= kAnswerCap) {
                record.goto_x = kNoneByte;
                record.last_direction = kNoneByte;
                dispatch_computer_key(player, unit, kNoOrders);
                if (alive(player, unit)) stop(unit_record(player, unit));
                return;
            }
            // With a route set, the step comes from goto_step. A route that is off the map or
            // already reached is dropped, and the orders' key is used. A goto_step result outside
            // 1..8 also drops the route, but that result is still dispatched.
            if (record.goto_x != kNoneByte) {
                if (!is_on_map(record.goto_x, record.goto_y) ||
                    (record.goto_x == record.x && record.goto_y == record.y)) {
                    record.goto_x = kNoneByte;
                } else {
                    key = goto_step(player, unit);
                    if (key < 1 || key > 8) record.goto_x = kNoneByte;
                }
            } else if (key == kFollowGoto) {
                record.last_direction = kNoneByte;
            }
        }
        dispatch_computer_key(player, unit, key);
    }
}

}  // namespace

bool water_for_irrigation(int16_t x, int16_t y) {
    if (terrain_at(x, y) == kRiver) return true;
    // Only the odd directions 1, 3, 5 and 7 are tried; squares offset_square cannot give are
    // skipped.
    for (int16_t d = 1; d <= 7; d += 2) {
        int16_t nx, ny;
        if (!offset_square(x, y, d, nx, ny)) continue;
        const int16_t t = terrain_at(nx, ny);
        if (t == kRiver || t == kOcean) return true;
        if ((improvements_at(nx, ny) & kImprovementIrrigation) && !has_city(nx, ny)) return true;
    }
    return false;
}

ComputerTurnSeams& computer_turn_seams() {
    // Built on first use, with the computer's own founding as the default and no dispatcher.
    static ComputerTurnSeams seams = [] {
        ComputerTurnSeams defaults;
        defaults.found_city = settlers_found_city;
        return defaults;
    }();
    return seams;
}

void dispatch_computer_key(int16_t player, int16_t unit, int16_t key) {
    // A set dispatch_order takes every key, before the aliveness check here.
    if (computer_turn_seams().dispatch_order) {
        computer_turn_seams().dispatch_order(player, unit, key);
        return;
    }
    if (!alive(player, unit)) return;
    UnitRecord& record = unit_record(player, unit);
    if (key >= 1 && key <= 8) {
        move_unit_step(player, unit, key);
        return;
    }
    switch (key) {
    case ' ':
    case 's':
        // 's' also sentries the unit, so computer_unit_turn skips it while that flag stays set.
        if (key == 's') record.flags = uint8_t(record.flags | kUnitSentried);
        stop(record);
        break;
    case 'D':
        delete_unit(player, unit);
        break;
    case 'P':
        pillage(player, unit);
        break;
    case 'b':
        settle(player, unit);
        break;
    case 'f':
        fortify(player, unit);
        break;
    case 'h':
        go_home(player, unit);
        break;
    case 'i':
        terrain_job(player, unit, kUnitIrrigating);
        break;
    case 'm':
        terrain_job(player, unit, kUnitMining);
        break;
    case 'p':
        terrain_job(player, unit, kPollutionJob);
        break;
    case 'r':
        terrain_job(player, unit, kUnitBuildingRoad);
        break;
    case 'u':
        unload_transport(player, unit);
        break;
    default:
        break;
    }
}

void computer_unit_turn(int16_t player) {
    if (player < 0 || player >= kSlotCount) return;
    // Unless resume_kind is 1, moves are refilled first; with 1, the moves held before stay as
    // they are.
    if (resume_kind != 1) refill_unit_moves(player);
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        UnitRecord& record = unit_record(player, u);
        if (unit_rule_type(record) >= 0 && is_on_map(record.x, record.y))
            reveal_around(record.x, record.y, player, u, 0);
    }
    for (int16_t pass = 0; pass < kPassLimit; ++pass) {
        bool complete = true;
        for (int16_t u = 0; u < kScratchUnit; ++u) {
            UnitRecord& record = unit_record(player, u);
            if (unit_rule_type(record) < 0) continue;
            if ((record.flags & (kUnitSentried | kUnitFortified)) || record.moves_left == 0) continue;
            // A unit fortifying from an earlier order becomes fortified here without acting.
            if (record.flags & kUnitFortifying) {
                record.flags = uint8_t((record.flags & ~kUnitFortifying) | kUnitFortified);
                continue;
            }
            control_unit(player, u);
            if (!alive(player, u)) continue;
            // A unit out of moves ends its move. One that still has moves makes the pass
            // incomplete and is tried again, up to kPassLimit passes.
            if (unit_record(player, u).moves_left < 1)
                end_unit_move(player, u);
            else
                complete = false;
        }
        if (complete) return;
    }
}

}  // namespace game
