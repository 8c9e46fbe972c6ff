/*
 * Chooses the next step, as a direction 1..8, for a unit under a go-to order. goto_step handles a
 * human target one square away directly and sends air units straight on. Other units first try
 * local_route_step, a cost flood inside a 16x16 window around the route target. Failing that,
 * block_route runs a breadth-first search over 4x4 blocks joined by link bits and sets an
 * intermediate target in the next block. When neither search yields a direction, a scored greedy
 * step is taken. The route target and found-cost globals, the cost grid and the queue are shared
 * by every search, so each call can change the target the next one reads.
 */
#include "game/units/goto_route.h"

#include <algorithm>
#include <cstring>

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/zone_of_control.h"

namespace game {

// These hold a square while local_route_step runs, but block coordinates after entry_block returns
// 1. Callers set them before local_route_step, which on failure points them back at the unit's
// go-to.
int16_t route_target_x = 0;
int16_t route_target_y = 0;
// Set to the limit before a flood and lowered to the cost at which the flood reached the unit's
// square. flood skips entries costing more, so it also bounds the search; route_length returns it.
int16_t route_found_cost = 0;

namespace {

// in_window accepts offsets of -7..7 from the target, so only grid indices 1..15 are used on each
// axis.
constexpr int kWindow = 16;
constexpr int16_t kHalfWindow = 8;
// 225 = 15 x 15, the squares in_window admits. The flood stops after that many takes even if
// entries are still pending.
constexpr int kFloodTakes = 225;
// Every flood take pushes at most 8 neighbours; the block search pushes each
// of the 260 blocks once. The queue holds them all, so nothing pending is
// ever overwritten.
constexpr int kQueueSize = 1 + kFloodTakes * 8;
// The type route_length and domain_type use for sea searches; land searches use kMilitia.
constexpr int16_t kTrireme = 16;
constexpr uint8_t kNoOrder = 0xFF;

struct QueueEntry {
    int16_t x;
    int16_t y;
};

// Step costs toward the cached target, in words: a long route inside the
// window keeps its true cost.
int16_t route_cost_grid[kWindow][kWindow];
// The target the grid was last filled for; the grid is reused only when the current target matches
// it.
int16_t route_cache_x = 0;
int16_t route_cache_y = 0;
// Breadth-first levels per block: 0 is unvisited, 1 is the goal block, and each block step adds
// one.
uint8_t block_distance[kBlockColumns * kBlockRows];
// Shared by flood and the block search; each of them starts with head and tail at 0.
QueueEntry g_queue[kQueueSize];

int16_t abs16(int16_t v) {
    return v < 0 ? int16_t(-v) : v;
}

// Cells are indexed relative to the current route target, with x unwrapped. Target (40, 20) and
// square (37, 25) map to [5][13]. Callers check in_window first.
int16_t& cell(int16_t x, int16_t y) {
    return route_cost_grid[x - route_target_x + kHalfWindow][y - route_target_y + kHalfWindow];
}

bool in_window(int16_t x, int16_t y) {
    return abs16(int16_t(x - route_target_x)) < kHalfWindow &&
           abs16(int16_t(y - route_target_y)) < kHalfWindow;
}

// A type outside the table is read as militia.
const UnitTypeRecord& type_of(const UnitRecord& unit) {
    int16_t type = unit.type;
    if (type < 0 || type >= kUnitTypeCount) type = kMilitia;
    return game_state.unit_types[type];
}

// Sea units need ocean; every other domain, air included, needs land.
bool suits(const UnitTypeRecord& type, int16_t x, int16_t y) {
    bool ocean = terrain_at(x, y) == kOcean;
    return type.domain == kDomainSea ? ocean : !ocean;
}

bool has_city(int16_t x, int16_t y) {
    return (improvements_at(x, y) & kImprovementCity) != 0;
}

bool has_road(int16_t x, int16_t y) {
    return (improvements_at(x, y) & kImprovementRoad) != 0;
}

// Costs are in thirds of a move. A unit of 1 move pays 3 everywhere; others pay 3 x the terrain's
// move cost, or 3 when the terrain is unknown. A step from road to road costs 1.
int16_t terrain_step_cost(const UnitTypeRecord& type, int16_t x, int16_t y) {
    if (type.moves <= 1) return 3;
    int16_t terrain = terrain_at(x, y);
    return int16_t(3 * (terrain >= 0 ? kTerrain[terrain].move_cost : 1));
}

// Units standing on the square, whoever owns them.
int16_t units_on_square(int16_t x, int16_t y) {
    int16_t found = unit_at(x, y);
    if (found == -1) return 0;
    return stack_tally(last_found_owner, found, kTallyUnits, 0);
}

void clear_go_to(UnitRecord& unit) {
    unit.goto_x = kNoOrder;
}

// Floods outward from the target, so each cell holds 1 plus the cost from that square to the
// target, and a square is queued again whenever its cost improves. Example: the target holds 1, a
// grassland neighbour of move cost 1 gets 4, and a road square next to a road target gets 2.
// Squares the domain cannot enter are crossed only where they hold a city.
void flood(const UnitRecord& unit, const UnitTypeRecord& type) {
    int head = 0, tail = 0;
    g_queue[tail++] = {route_target_x, route_target_y};
    cell(route_target_x, route_target_y) = 1;
    for (int taken = 0; head < tail && taken < kFloodTakes; ++taken) {
        const QueueEntry entry = g_queue[head++];
        const int16_t c = cell(entry.x, entry.y);
        // Entries costing more than the best found so far, or the limit, are not expanded.
        if (c > route_found_cost) continue;
        const int16_t wx = wrap_x(entry.x);
        // Reaching the unit's square lowers the bound, and that square is not expanded.
        if (wx == unit.x && entry.y == unit.y) {
            route_found_cost = c;
            continue;
        }
        // entry.x stays unwrapped for the grid; only the map lookups use the wrapped column.
        const bool road_here = is_on_map(wx, entry.y) && has_road(wx, entry.y);
        for (int16_t j = 1; j <= 8; ++j) {
            const int16_t nx = int16_t(entry.x + kSquareOffsets[j].dx);
            const int16_t ny = int16_t(entry.y + kSquareOffsets[j].dy);
            if (!in_window(nx, ny)) continue;
            const int16_t wnx = wrap_x(nx);
            if (!is_on_map(wnx, ny)) continue;
            if (!suits(type, wnx, ny) && !has_city(wnx, ny)) continue;
            const int16_t step =
                road_here && has_road(wnx, ny) ? int16_t(1) : terrain_step_cost(type, wnx, ny);
            const int16_t n = int16_t(c + step);
            int16_t& target = cell(nx, ny);
            // 0 marks a cell not yet reached.
            if (target == 0 || target > n) {
                target = n;
                if (tail < kQueueSize) g_queue[tail++] = {nx, ny};
            }
        }
    }
}

// The first square of the four inner squares of block (bx, by) that suits
// a unit of the domain; false when none does.
bool block_entry_square(int16_t bx, int16_t by, const UnitTypeRecord& type, int16_t& x,
                        int16_t& y) {
    static constexpr int8_t kInner[4][2] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
    for (const auto& inner : kInner) {
        int16_t sx = int16_t(4 * bx + inner[0]), sy = int16_t(4 * by + inner[1]);
        if (is_on_map(sx, sy) && suits(type, sx, sy)) {
            x = sx;
            y = sy;
            return true;
        }
    }
    return false;
}

const UnitTypeRecord& domain_type(bool is_sea) {
    return game_state.unit_types[is_sea ? kTrireme : kMilitia];
}

// One byte per block; bit j-1 set lets the block search step in direction j.
const uint8_t* links_for(bool is_sea) {
    return is_sea ? sea_links : game_state.block_links;
}

bool inside_blocks(int16_t bx, int16_t by) {
    return bx >= 0 && bx < kBlockColumns && by >= 0 && by < kBlockRows;
}

// Block columns wrap like the map's columns; rows do not.
int16_t wrap_block_column(int16_t bx) {
    return int16_t((bx + kBlockColumns) % kBlockColumns);
}

}  // namespace

// A zeroed grid makes the next cache test fail, since that test needs a non-zero cell at the unit,
// so the next search floods anew.
void reset_route_cache() {
    std::memset(route_cost_grid, 0, sizeof route_cost_grid);
    route_cache_x = 0;
    route_cache_y = 0;
    route_target_x = 0;
    route_target_y = 0;
    route_found_cost = 0;
}

int16_t local_route_step(int16_t player, int16_t unit_index, int16_t limit) {
    UnitRecord& unit = unit_record(player, unit_index);
    const UnitTypeRecord& type = type_of(unit);
    const int16_t ux = unit.x, uy = unit.y;
    const int16_t tx = route_target_x, ty = route_target_y;
    route_found_cost = 0;
    const bool cached =
        tx == route_cache_x && ty == route_cache_y && in_window(ux, uy) && cell(ux, uy) != 0;
    if (!cached) {
        route_cache_x = tx;
        route_cache_y = ty;
        std::memset(route_cost_grid, 0, sizeof route_cost_grid);
        route_found_cost = limit;
        flood(unit, type);
    }

    int16_t result = -1;
    // If the flood never reached the unit, route_found_cost still equals the limit and no step is
    // taken. With limit 18 and the unit reached at cost 13, the step search goes on.
    if (limit > route_found_cost) {
        int16_t best = 99, best_score = 0;
        for (int16_t j = 1; j <= 8; ++j) {
            int16_t nx = int16_t(ux + kSquareOffsets[j].dx);
            const int16_t ny = int16_t(uy + kSquareOffsets[j].dy);
            // A neighbour more than 72 columns from the target is shifted by the map width to the
            // copy on the target's side, matching the grid's unwrapped x.
            if (nx - tx > 72) nx = int16_t(nx - kMapWidth);
            if (tx - nx > 72) nx = int16_t(nx + kMapWidth);
            if (!in_window(nx, ny)) continue;
            const int16_t wnx = wrap_x(nx);
            if (!is_on_map(wnx, ny)) continue;
            if (!suits(type, wnx, ny) && !has_city(wnx, ny)) continue;
            const int16_t g = cell(nx, ny);
            // A cell of 0 was not reached. The lowest cost wins; at equal cost the lower score
            // wins, counting 4 per unit standing there plus the distance to the target.
            if (g == 0 || g > best) continue;
            const int16_t score = int16_t(4 * units_on_square(wnx, ny) + distance(tx, wnx, ty, ny));
            if (g < best || score < best_score) {
                best = g;
                best_score = score;
                result = j;
            }
        }
    }
    // On failure the target returns to the unit's go-to, so the caller's fallback heads for it.
    if (result == -1) {
        route_target_x = unit.goto_x;
        route_target_y = unit.goto_y;
    }
    return result;
}

// Rejects a pair only when both axes differ by 8 or more. Otherwise it puts a trireme or militia
// in slot 0's scratch record at (x1, y1), runs the step search toward (x2, y2) within the limit,
// then frees the record. It returns the flood's cost, or -1 when no step was found.
int16_t route_length(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool is_sea, int16_t limit) {
    if (abs16(int16_t(x1 - x2)) >= 8 && abs16(int16_t(y1 - y2)) >= 8) return -1;
    UnitRecord& scratch = game_state.units[0][kScratchUnit];
    scratch.x = uint8_t(x1);
    scratch.y = uint8_t(y1);
    scratch.type = int8_t(is_sea ? kTrireme : kMilitia);
    route_target_x = x2;
    route_target_y = y2;
    int16_t r = local_route_step(0, kScratchUnit, limit);
    scratch.type = -1;
    return r != -1 ? route_found_cost : int16_t(-1);
}

int16_t entry_block(int16_t x, int16_t y, bool is_sea) {
    const uint8_t* links = links_for(is_sea);
    const int16_t bx = int16_t(x / 4), by = int16_t(y / 4);
    // A block with any link bits is its own entry, and route_target then holds its block
    // coordinates.
    if (inside_blocks(bx, by) && links[bx * kBlockRows + by] != 0) {
        route_target_x = bx;
        route_target_y = by;
        return 1;
    }
    // route_length overwrites the target, so the target is saved here and put back on failure.
    const int16_t saved_x = route_target_x, saved_y = route_target_y;
    const UnitTypeRecord& type = domain_type(is_sea);
    int16_t best = 99, chosen_x = -1, chosen_y = -1;
    for (int16_t j = 1; j <= 8; ++j) {
        const int16_t nbx = int16_t(bx + kSquareOffsets[j].dx);
        const int16_t nby = int16_t(by + kSquareOffsets[j].dy);
        if (!inside_blocks(nbx, nby) || links[nbx * kBlockRows + nby] == 0) continue;
        // Each neighbour's corner square (4 x bx + 1, 4 x by + 1) is measured against (x, y). Only
        // blocks strictly nearer than the best so far are tried, which runs fewer floods; each
        // trial refills the shared cost grid.
        const int16_t o = distance_of(int16_t(x - (4 * nbx + 1)), int16_t(y - (4 * nby + 1)));
        if (o >= best) continue;
        int16_t sx = 0, sy = 0;
        if (!block_entry_square(nbx, nby, type, sx, sy)) continue;
        // A block is accepted only if a route of cost up to 18 joins its entry square to (x, y).
        if (route_length(sx, sy, x, y, is_sea, 18) != -1) {
            chosen_x = nbx;
            chosen_y = nby;
            best = o;
        }
    }
    if (chosen_x == -1) {
        route_target_x = saved_x;
        route_target_y = saved_y;
        return 0;
    }
    route_target_x = chosen_x;
    route_target_y = chosen_y;
    return 1;
}

// Finds the start and goal blocks with entry_block, then searches breadth-first from the goal
// block until the start block is taken. It picks the start's linked neighbour with the lowest
// level, ties going to the corner nearest the go-to, and targets that block's corner square.
// Returns 1 when the start block was reached.
int16_t block_route(int16_t player, int16_t unit_index) {
    UnitRecord& unit = unit_record(player, unit_index);
    const UnitTypeRecord& type = type_of(unit);
    route_target_x = unit.goto_x;
    route_target_y = unit.goto_y;
    const bool is_sea = type.domain == kDomainSea;
    // A start with no entry block leaves the target at the go-to and returns 0.
    if (!entry_block(unit.x, unit.y, is_sea)) {
        route_target_x = unit.goto_x;
        route_target_y = unit.goto_y;
        return 0;
    }
    const int16_t sbx = route_target_x, sby = route_target_y;
    entry_block(unit.goto_x, unit.goto_y, is_sea);

    const uint8_t* links = links_for(is_sea);
    std::memset(block_distance, 0, sizeof block_distance);
    bool found = false;
    if (inside_blocks(route_target_x, route_target_y)) {
        int head = 0, tail = 0;
        block_distance[route_target_x * kBlockRows + route_target_y] = 1;
        g_queue[tail++] = {route_target_x, route_target_y};
        while (head < tail) {
            const QueueEntry block = g_queue[head++];
            if (block.x == sbx && block.y == sby) {
                found = true;
                break;
            }
            const uint8_t value = block_distance[block.x * kBlockRows + block.y];
            const uint8_t link = links[block.x * kBlockRows + block.y];
            for (int16_t j = 1; j <= 8; ++j) {
                // Link bit j-1 gates each direction, and levels rise by one per step: the goal is
                // 1, its linked neighbours 2.
                if (!(link & (1 << (j - 1)))) continue;
                const int16_t nbx = wrap_block_column(int16_t(block.x + kSquareOffsets[j].dx));
                const int16_t nby = int16_t(block.y + kSquareOffsets[j].dy);
                if (!inside_blocks(nbx, nby)) continue;
                uint8_t& next = block_distance[nbx * kBlockRows + nby];
                if (next == 0 && tail < kQueueSize) {
                    next = uint8_t(value + 1);
                    g_queue[tail++] = {nbx, nby};
                }
            }
        }
    }

    route_target_x = unit.goto_x;
    route_target_y = unit.goto_y;
    // The target has just been reset to the go-to, so a failed search, or a start with no labelled
    // neighbour, leaves it there.
    if (!found) return 0;
    const uint8_t start_link = links[sbx * kBlockRows + sby];
    int16_t best_value = 0, best_distance = 0, winner_x = -1, winner_y = -1;
    for (int16_t j = 1; j <= 8; ++j) {
        if (!(start_link & (1 << (j - 1)))) continue;
        const int16_t nbx = wrap_block_column(int16_t(sbx + kSquareOffsets[j].dx));
        const int16_t nby = int16_t(sby + kSquareOffsets[j].dy);
        if (!inside_blocks(nbx, nby)) continue;
        const int16_t value = block_distance[nbx * kBlockRows + nby];
        if (value == 0) continue;
        const int16_t d =
            distance(int16_t(4 * nbx + 1), unit.goto_x, int16_t(4 * nby + 1), unit.goto_y);
        if (winner_x == -1 || value < best_value || (value == best_value && d < best_distance)) {
            best_value = value;
            best_distance = d;
            winner_x = nbx;
            winner_y = nby;
        }
    }
    if (winner_x != -1) {
        int16_t x = wrap_x(int16_t(4 * winner_x + 1)), y = int16_t(4 * winner_y + 1);
        // When the corner square is off the map or unusable, it moves one column right and, if
        // still unusable, one row down.
        if (!is_on_map(x, y) || !suits(type, x, y)) {
            x = wrap_x(int16_t(x + 1));
            if (!is_on_map(x, y) || !suits(type, x, y)) y = int16_t(y + 1);
        }
        route_target_x = x;
        route_target_y = y;
    }
    return 1;
}

int16_t goto_step(int16_t player, int16_t unit_index) {
    UnitRecord& unit = unit_record(player, unit_index);
    const UnitTypeRecord& type = type_of(unit);
    const int16_t ux = unit.x, uy = unit.y;
    const int16_t gx = unit.goto_x, gy = unit.goto_y;
    const bool human = player == game_state.human_player;

    // A human unit within one square of its go-to has the order cleared and steps straight there.
    // If none of directions 1..8 has that offset, 0 is returned.
    if (human && abs16(int16_t(gx - ux)) <= 1 && abs16(int16_t(gy - uy)) <= 1) {
        clear_go_to(unit);
        const int16_t sx = sign(int16_t(gx - ux)), sy = sign(int16_t(gy - uy));
        for (int16_t j = 1; j <= 8; ++j)
            if (kSquareOffsets[j].dx == sx && kSquareOffsets[j].dy == sy) return j;
        return 0;
    }

    // Air units skip both searches and take the greedy step straight to the go-to.
    if (type.domain == kDomainAir) {
        route_target_x = gx;
        route_target_y = gy;
    } else {
        bool near = false;
        const int16_t adx = abs16(int16_t(gx - ux));
        // A go-to within 6 squares on both axes first tries a local flood with limit 999; the x
        // test also admits the short way across the seam.
        if ((adx < 7 || adx > 73) && abs16(int16_t(gy - uy)) < 7) {
            route_target_x = gx;
            route_target_y = gy;
            int16_t r = local_route_step(player, unit_index, 999);
            if (r != -1) return r;
            near = true;
        }
        // block_route sets an intermediate target, and the local step then runs toward it. If
        // block_route fails, the local step still runs for a far go-to, but a near go-to whose
        // flood already failed falls through to the greedy step.
        if (block_route(player, unit_index) || !near) {
            int16_t r = local_route_step(player, unit_index, 999);
            if (r != -1) return r;
        }
    }

    // The greedy step.
    const int16_t dx = int16_t(route_target_x - ux), dy = int16_t(route_target_y - uy);
    // The metric is the longest axis plus both axes: dx 3, dy -1 gives 3 + 3 + 1 = 7.
    const int16_t d0 = int16_t(std::max(abs16(dx), abs16(dy)) + abs16(dx) + abs16(dy));
    // Already at the target: the order is cleared, the moves are spent, and -1 is returned.
    if (dx == 0 && dy == 0) {
        unit.last_direction = kNoOrder;
        clear_go_to(unit);
        unit.moves_left = 0;
        return -1;
    }
    const bool road_here = has_road(ux, uy);
    const bool zoc_here = zoc_square(player, ux, uy);
    const bool air = type.domain == kDomainAir;
    const int16_t last = unit.last_direction;
    int16_t best = 9999, result = 0;
    for (int16_t j = 1; j <= 8; ++j) {
        const int16_t nx = wrap_x(int16_t(ux + kSquareOffsets[j].dx));
        const int16_t ny = int16_t(uy + kSquareOffsets[j].dy);
        if (!is_on_map(nx, ny)) continue;
        const int16_t rdx = int16_t(dx - kSquareOffsets[j].dx);
        const int16_t rdy = int16_t(dy - kSquareOffsets[j].dy);
        const int16_t d = int16_t(std::max(abs16(rdx), abs16(rdy)) + abs16(rdx) + abs16(rdy));
        // A human unit never takes a step that raises this metric.
        if (human && d > d0) continue;
        const bool own_city = has_city(nx, ny) && square_owner_at(nx, ny) == player;
        const int16_t occupant = unit_owner_at(nx, ny);
        bool allowed;
        // A square holding another player's units may be entered only if it is the mover's own
        // city. A usable square is barred to a non-air unit when both the current square and this
        // one are zoc squares, unless it is an own city. An unusable square is open only to air
        // units and own cities.
        if (occupant != -1 && occupant != player)
            allowed = own_city;
        else if (suits(type, nx, ny))
            allowed = !(zoc_here && !air && zoc_square(player, nx, ny)) || own_city;
        else
            allowed = air || own_city;
        if (!allowed) continue;
        // Ocean squares whose body_size_at is below 5 are skipped.
        if (terrain_at(nx, ny) == kOcean && body_size_at(nx, ny) < 5) continue;
        const int16_t cost =
            road_here && has_road(nx, ny) ? int16_t(1) : terrain_step_cost(type, nx, ny);
        // Score = step cost + 4 x the remaining metric + the remaining |dx| + |dy|, plus the
        // square of the turn from the last direction on a cycle of 8. Last 1 and j 7 differ by 6,
        // counted as 2, which adds 4.
        int16_t score = int16_t(cost + 4 * d + abs16(rdx) + abs16(rdy));
        if (last != kNoOrder) {
            int16_t s = abs16(int16_t(last - j));
            if (s > 4) s = int16_t(8 - s);
            score = int16_t(score + s * s);
        }
        if (score < best) {
            best = score;
            result = j;
        }
    }
    // A best direction equal to last ^ 4 spends the unit's moves and becomes no step, and the
    // order is then cleared below.
    if (last != kNoOrder && (last ^ 4) == result) {
        unit.moves_left = 0;
        result = 0;
    }
    if (result == 0) {
        unit.last_direction = kNoOrder;
        clear_go_to(unit);
        return -1;
    }
    // Kept so the next call can apply the turn penalty.
    unit.last_direction = uint8_t(result);
    return result;
}

}  // namespace game
