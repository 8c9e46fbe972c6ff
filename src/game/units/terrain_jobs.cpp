/*
 * Runs the Settlers' terrain jobs one turn at a time. work_terrain checks the job with
 * job_refusal, keeps it in the unit's job flags and work counter, and compares the counter with
 * job_length. When the counter reaches that length, it calls apply_job to change the square's
 * terrain or improvement bits. The kTerrainWork columns decide whether irrigation or mining works
 * in place, changes the terrain code, or is impossible. irrigation_water supplies the water test
 * for in-place irrigation.
 */
#include "game/units/terrain_jobs.h"

#include "game/affairs/advances.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_squares.h"

namespace game {

namespace {

// Bit of game_state.rule_flags that must be set for irrigation to be allowed at all.
constexpr int16_t kTerrainWorkRule = 2;
constexpr int16_t kPollutionTurns = 4;
constexpr int16_t kFortressExtraTurns = 4;

// Orthogonal neighbours: north, east, south, west.
constexpr int16_t kOrthogonal[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

int16_t terrain_index(int16_t x, int16_t y) {
    const int16_t t = terrain_at(x, y);
    // An out-of-range terrain code reads the Ocean rows of the tables.
    return t >= 0 && t < kTerrainTypeCount ? t : int16_t(kOcean);
}

int16_t move_cost_at(int16_t x, int16_t y) {
    return kTerrain[terrain_index(x, y)].move_cost;
}

// The effect column of the terrain for the job: -1 impossible, -2 or less
// in place, 0 or more the colour code the square turns into.
int16_t work_effect(int16_t x, int16_t y, TerrainJob job) {
    const TerrainWork& work = kTerrainWork[terrain_index(x, y)];
    return job == TerrainJob::irrigation ? work.irrigation : work.mining;
}

}  // namespace

// Fortress and pollution reuse the other jobs' bits in combination, so a job is identified only by
// the exact pattern under kJobFlags, never by a single bit.
uint8_t job_flags(TerrainJob job) {
    switch (job) {
        case TerrainJob::road: return kUnitBuildingRoad;
        case TerrainJob::irrigation: return kUnitIrrigating;
        case TerrainJob::mine: return kUnitMining;
        case TerrainJob::fortress: return kUnitIrrigating | kUnitMining;
        case TerrainJob::pollution: return kUnitMining | kUnitBuildingRoad;
    }
    return 0;
}

bool irrigation_water(int16_t x, int16_t y) {
    if (terrain_at(x, y) == kRiver) return true;
    for (const auto& step : kOrthogonal) {
        const int16_t nx = wrap_x(int16_t(x + step[0])), ny = int16_t(y + step[1]);
        if (!is_on_map(nx, ny)) continue;
        const int16_t t = terrain_at(nx, ny);
        const int16_t bits = improvements_at(nx, ny);
        // A city square never counts as a water source, even on a River or Ocean square.
        if (bits & kImprovementCity) continue;
        if (t == kRiver || t == kOcean || (bits & kImprovementIrrigation)) return true;
    }
    return false;
}

JobRefusal job_refusal(int16_t player, int16_t x, int16_t y, TerrainJob job) {
    const int16_t bits = improvements_at(x, y);
    switch (job) {
        case TerrainJob::road:
            // A square that already has a road can still take a railroad, unless it already has
            // one, the player lacks RailRoad, or it is a city.
            if (bits & kImprovementRoad) {
                if ((bits & kImprovementRailroad) || !has_advance(player, kRailRoad) ||
                    (bits & kImprovementCity))
                    return JobRefusal::done;
            }
            if (terrain_at(x, y) == kRiver && !has_advance(player, kBridgeBuilding))
                return JobRefusal::no_advance;
            return JobRefusal::none;
        case TerrainJob::irrigation: {
            // Irrigation is refused as done when the rule flag is off, not only when the square is
            // already irrigated.
            if (!(game_state.rule_flags & kTerrainWorkRule) || (bits & kImprovementIrrigation))
                return JobRefusal::done;
            const int16_t effect = work_effect(x, y, job);
            if (effect == -1) return JobRefusal::impossible;
            // Only in-place irrigation (an effect below -1) needs water; an effect that changes
            // the terrain needs none.
            if (effect < -1 && !irrigation_water(x, y)) return JobRefusal::no_water;
            return JobRefusal::none;
        }
        case TerrainJob::mine:
            // A square with irrigation can still be mined; in place, the mine replaces the
            // irrigation when it is applied.
            if (bits & kImprovementMine) return JobRefusal::done;
            if (work_effect(x, y, job) == -1) return JobRefusal::impossible;
            return JobRefusal::none;
        case TerrainJob::fortress:
            if (bits & (kImprovementCity | kImprovementFortress)) return JobRefusal::done;
            if (!has_advance(player, kConstruction)) return JobRefusal::no_advance;
            return JobRefusal::none;
        case TerrainJob::pollution:
            return (bits & kImprovementPollution) ? JobRefusal::none : JobRefusal::done;
    }
    return JobRefusal::done;
}

const char* refusal_note(TerrainJob job, JobRefusal refusal) {
    if (refusal == JobRefusal::no_water) return "*NOWATER";
    // job_refusal returns impossible only for irrigation and mining, so every job other than
    // irrigation gets "*NOMINE".
    if (refusal != JobRefusal::impossible) return nullptr;
    return job == TerrainJob::irrigation ? "*NOIRR" : "*NOMINE";
}

int16_t job_length(int16_t x, int16_t y, TerrainJob job) {
    const TerrainWork& work = kTerrainWork[terrain_index(x, y)];
    switch (job) {
        case TerrainJob::road: {
            // With a road already present, the job builds a railroad. For a move cost of 2, a road
            // takes 4 turns and a railroad 8.
            const bool railroad = (improvements_at(x, y) & kImprovementRoad) != 0;
            return int16_t((railroad ? 4 : 2) * move_cost_at(x, y));
        }
        case TerrainJob::irrigation: return work.irrigation_time;
        case TerrainJob::mine: return work.mining_time;
        // For a move cost of 1, this gives 5 turns.
        case TerrainJob::fortress: return int16_t(move_cost_at(x, y) + kFortressExtraTurns);
        case TerrainJob::pollution: return kPollutionTurns;
    }
    return 1;
}

void apply_job(int16_t player, int16_t x, int16_t y, TerrainJob job) {
    switch (job) {
        case TerrainJob::road:
            add_improvements((improvements_at(x, y) & kImprovementRoad) ? kImprovementRailroad
                                                                         : kImprovementRoad,
                             x, y);
            reveal_around(x, y, player, -1, 1);
            break;
        case TerrainJob::irrigation:
        case TerrainJob::mine: {
            const int16_t effect = work_effect(x, y, job);
            if (effect < -1) {
                const bool irrigate = job == TerrainJob::irrigation;
                // In place, irrigation and mine exclude each other: the new bit replaces the other
                // one.
                remove_improvements(irrigate ? kImprovementMine : kImprovementIrrigation, x, y);
                add_improvements(irrigate ? kImprovementIrrigation : kImprovementMine, x, y);
            } else if (effect >= 0) {
                // A terrain change drops both irrigation and mine, since they belonged to the old
                // terrain. An effect of -1 changes nothing here.
                set_terrain_code(x, y, uint8_t(effect));
                remove_improvements(kImprovementIrrigation | kImprovementMine, x, y);
                // The changed square holds no hut.
                visibility(x, y) = uint8_t(visibility(x, y) | 0x01);
            }
            break;
        }
        case TerrainJob::fortress:
            add_improvements(kImprovementFortress, x, y);
            reveal_around(x, y, player, -1, 1);
            break;
        case TerrainJob::pollution:
            // The polluted-square count drops only when a pollution bit is actually removed, so a
            // repeated call cannot push it down twice.
            if (improvements_at(x, y) & kImprovementPollution) {
                remove_improvements(kImprovementPollution, x, y);
                game_state.polluted_squares = int16_t(game_state.polluted_squares - 1);
            }
            break;
    }
    // Refreshes the human player's record of the square's improvements before the redraw, so the
    // screen shows the new state.
    if (is_human(player)) copy_known_improvements(x, y);
    screen_redraw_square(x, y);
}

JobStep work_terrain(int16_t player, int16_t unit, TerrainJob job) {
    UnitRecord& record = unit_record(player, unit);
    // A unit other than Settlers loses any job; its counter is cleared except for air units.
    if (record.type != kSettlers) {
        record.flags = uint8_t(record.flags & ~kJobFlags);
        if (unit_rule_type(record) >= 0 && unit_rule(record).domain != kDomainAir) record.counter = 0;
        return JobStep::not_settlers;
    }
    const int16_t x = record.x, y = record.y;
    if (job_refusal(player, x, y, job) != JobRefusal::none) {
        record.flags = uint8_t(record.flags & ~kJobFlags);
        record.counter = 0;
        return JobStep::refused;
    }
    const uint8_t flags = job_flags(job);
    // Switching jobs restarts the count; continuing the same job keeps it.
    if ((record.flags & kJobFlags) != flags) record.counter = 0;
    record.flags = uint8_t((record.flags & ~kJobFlags) | flags);
    record.moves_left = 0;
    record.goto_x = kNoneByte;
    record.counter = uint8_t(record.counter + 1);
    // The counter is raised before this check. With a length of 4, the first three turns return
    // working and the fourth finishes; a length of 0 or 1 finishes on the first turn.
    if (record.counter < job_length(x, y, job)) return JobStep::working;
    apply_job(player, x, y, job);
    record.flags = uint8_t(record.flags & ~kJobFlags);
    record.counter = 0;
    return JobStep::finished;
}

}  // namespace game
