/*
 * Builds a world on a scratch page laid out like the map page. Terrain codes sit in columns 0..79
 * and rows 0..49, body numbers in rows 50..99, land values in columns 80..159, and river marks in
 * rows 150..199, while columns 160 and up serve as scratch. A random world stacks random blobs of
 * land into heights, then fix_coast, temperature, moisture, age and rivers turn the heights into
 * terrain. For a random world and for Earth (loaded from "map.pic") alike, number_bodies then
 * numbers land and sea bodies, copies the page to the map page, and builds the block links, sea
 * links, land values and poles. The story is advanced between steps so the screen keeps running.
 */
#include "game/world/world_generation.h"

#include <algorithm>
#include <cstring>

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/goto_route.h"
#include "video/pages.h"
#include "video/picture_files.h"

namespace game {

namespace {

// Terrain colour codes as the terrain layer stores them.
enum TerrainCode : uint8_t {
    kCodeOcean = 1,
    kCodeForest = 2,
    kCodeSwamp = 3,
    kCodePlains = 6,
    kCodeTundra = 7,
    kCodeRiver = 9,
    kCodeGrassland = 10,
    kCodeJungle = 11,
    kCodeHills = 12,
    kCodeMountains = 13,
    kCodeDesert = 14,
    kCodeArctic = 15,
};

constexpr int16_t kScratchColumn = 160;  // blob marks and the river backup
constexpr int16_t kRiverMarkRow = 50;    // river marks before they move on
constexpr int16_t kHighNibbleRow = 150;  // improvement bits 0x10..0x80
constexpr uint8_t kRiverMark = 8;        // becomes improvement bit 0x80
// cut_rivers stops after this many attempts whether they succeed or not.
constexpr int16_t kMaxRiverAttempts = 256;
// Source picks before a river attempt gives up; only reached by a world
// with almost no Hills (a world with none stops making rivers at once).
constexpr int32_t kMaxSourcePicks = 1 << 20;
// Provisional body numbers are indexes into a table of this size, and 0 means no body.
constexpr int kBodyTableSize = 256;  // provisional body numbers 1..255
// Fifteen places are ranked, but only the first fourteen get their own final numbers.
constexpr int kRankedPlaces = 15;

// The page the world is built on, addressed like the map page.
uint8_t* work_page() {
    return page_memory(kWorldScratchPage);
}

uint8_t get(int16_t x, int16_t y) {
    // Off-page reads give 0, which fix_coast treats as sea.
    if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) return 0;
    return work_page()[y * kPageWidth + x];
}

void put(int16_t x, int16_t y, uint8_t value) {
    // Off-page writes are dropped, so callers may step one square past an edge.
    if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) return;
    work_page()[y * kPageWidth + x] = value;
}

void fill(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t value) {
    // Unlike put, fill does no bounds check, so the rectangle must lie on the page.
    for (int16_t row = y; row < y + height; ++row)
        std::memset(work_page() + row * kPageWidth + x, value, size_t(width));
}

// Copies a rectangle within page 1 (the regions never overlap).
void copy_within(int16_t x, int16_t y, int16_t width, int16_t height, int16_t to_x, int16_t to_y) {
    uint8_t* page = work_page();
    // memmove copies row by row, so each row copy is correct by itself.
    for (int16_t row = 0; row < height; ++row)
        std::memmove(page + (to_y + row) * kPageWidth + to_x, page + (y + row) * kPageWidth + x,
                     size_t(width));
}

void copy_to_map_page() {
    std::memcpy(page_memory(kMapPage), work_page(), kPageSize);
}

bool on_map(int16_t x, int16_t y) {
    return x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight;
}

bool is_ocean(int16_t x, int16_t y) {
    // Squares off the map are not ocean, so map edges never block a lake or end a river here.
    return on_map(x, y) && get(x, y) == kCodeOcean;
}

int16_t abs16(int16_t v) {
    return v < 0 ? int16_t(-v) : v;
}

void advance(CreationStory* story) {
    if (story) story->advance();
}

// *Coast and diagonal fix*: a two-square sea border, and no two land squares
// that touch only at a corner.
void fix_coast() {
    // The page still holds heights here, with 0 for sea; the two outer rows and columns are
    // zeroed.
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y : {int16_t(0), int16_t(1), int16_t(48), int16_t(49)}) put(x, y, 0);
    for (int16_t y = 0; y < kMapHeight; ++y)
        for (int16_t x : {int16_t(0), int16_t(1), int16_t(78), int16_t(79)}) put(x, y, 0);
    for (int16_t x = 1; x <= 78; ++x) {
        for (int16_t y = 1; y <= 48; ++y) {
            // Bits are 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right, so 6 and 9 are the
            // two diagonal-only pairs.
            int pattern = (get(x, y) ? 1 : 0) | (get(int16_t(x + 1), y) ? 2 : 0) |
                          (get(x, int16_t(y + 1)) ? 4 : 0) |
                          (get(int16_t(x + 1), int16_t(y + 1)) ? 8 : 0);
            if (pattern == 6 || pattern == 9) {
                // All three other squares of the window are set to height 1, including any that
                // were already higher land.
                put(int16_t(x + 1), y, 1);
                put(x, int16_t(y + 1), 1);
                put(int16_t(x + 1), int16_t(y + 1), 1);
                // After the loop's increment, the next window tested is the one to the left on the
                // same row, and the rest of that column is scanned again before the outer loop
                // returns to x.
                if (x > 0) --x;
                if (y > 0) --y;
            }
        }
    }
}

// *Temperature*: heights become terrain; lowland by latitude. Columns
// outside, rows inside.
void apply_temperature(const WorldParameters& p) {
    for (int16_t x = 0; x < kMapWidth; ++x) {
        for (int16_t y = 0; y < kMapHeight; ++y) {
            uint8_t height = get(x, y);
            uint8_t code;
            // Height is how many blobs covered the square: 0 is sea, 1 lowland, 2 Hills, and 3 or
            // more Mountains.
            if (height == 0) {
                code = kCodeOcean;
            } else if (height == 2) {
                code = kCodeHills;
            } else if (height >= 3) {
                code = kCodeMountains;
            } else {
                // For example, at y = 5 with random(8) returning 3, d = |29 - 3 - 5| = 21, and
                // with temperature 1, t = (21 + 1 - 1) / 6 = 3, giving Tundra; at y = 25 with the
                // same roll, d = 1 and t = 0, giving Desert.
                int16_t d = abs16(int16_t(29 - random(8) - y));
                int16_t t = int16_t((d + 1 - p.temperature) / 6);
                code = t <= 0   ? kCodeDesert
                       : t <= 2 ? kCodePlains
                       : t <= 4 ? kCodeTundra
                                : kCodeArctic;
            }
            put(x, y, code);
        }
    }
}

// *Moisture*: a west-to-east and an east-to-west sweep over every row.
void apply_moisture(const WorldParameters& p) {
    const int16_t c_factor = p.climate;
    for (int16_t y = 0; y < kMapHeight; ++y) {
        // c is the distance from row 25, so both passes depend on latitude.
        const int16_t c = abs16(int16_t(25 - y));
        int16_t m = 0;
        for (int16_t x = 0; x < kMapWidth; ++x) {
            uint8_t code = get(x, y);
            if (code == kCodeOcean) {
                // Moisture rises by one per ocean square up to a cap; at y = 25 with climate 1,
                // the cap is 12 + 4 = 16.
                if (m < abs16(int16_t(12 - c)) + c_factor * 4) ++m;
            } else if (m > 0) {
                // Each land square reached while moisture is above 0 spends a random amount and
                // gets wetter. A square with no moisture left is unchanged.
                m = int16_t(m - random(int16_t(7 - c_factor * 2)));
                switch (code) {
                    case kCodePlains:
                        code = kCodeGrassland;
                        break;
                    case kCodeTundra:
                        code = kCodeArctic;
                        break;
                    case kCodeHills:
                        code = kCodeForest;
                        break;
                    case kCodeDesert:
                        code = kCodePlains;
                        break;
                    case kCodeMountains:
                        m = int16_t(m - 3);
                        break;
                    default:
                        break;
                }
                put(x, y, code);
            }
        }
        // The reverse pass sees the first pass's results, so Desert can become Plains and then
        // Grassland in one row.
        m = 0;
        for (int16_t x = kMapWidth - 1; x >= 0; --x) {
            uint8_t code = get(x, y);
            if (code == kCodeOcean) {
                // This cap is much lower: at y = 25 with climate 1 it is 0 + 1 = 1.
                if (m < c / 2 + c_factor) ++m;
            } else if (m > 0) {
                m = int16_t(m - random(int16_t(7 - c_factor * 2)));
                switch (code) {
                    case kCodeSwamp:
                        code = kCodeForest;
                        break;
                    case kCodeHills:
                        code = kCodeForest;
                        break;
                    case kCodePlains:
                        code = kCodeGrassland;
                        break;
                    case kCodeDesert:
                        code = kCodePlains;
                        break;
                    case kCodeGrassland:
                        code = c < 10 ? kCodeJungle : kCodeSwamp;
                        // Setting moisture to -2 leaves the following land dry until ocean squares
                        // bring it back above 0.
                        m = -2;
                        break;
                    case kCodeMountains:
                        m = int16_t(m - 3);
                        code = kCodeForest;
                        break;
                    default:
                        break;
                }
                put(x, y, code);
            }
        }
    }
}

// *Age*: random squares and random one-square steps from them weather the
// land; a step off the map changes nothing.
void apply_age(const WorldParameters& p) {
    // For example, age 1 gives 1600 steps: even steps pick a random square, odd steps move one
    // square from it.
    const int16_t count = int16_t(p.age * 800 + 800);
    int16_t x = 0, y = 0;
    for (int16_t i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            x = random(kMapWidth);
            y = random(kMapHeight);
        } else {
            // kSquareOffsets entries 1..8 are the eight neighbours.
            int16_t d = int16_t(random(8) + 1);
            int16_t nx = int16_t(x + kSquareOffsets[d].dx);
            int16_t ny = int16_t(y + kSquareOffsets[d].dy);
            // The step is skipped and the position is kept, so the next random pick starts fresh
            // anyway.
            if (!on_map(nx, ny)) continue;
            x = nx;
            y = ny;
        }
        uint8_t code = get(x, y);
        // Each visit moves a square one stage on: Forest, Jungle, Swamp, Grassland and back to
        // Forest; Plains, Tundra and Arctic climb towards Mountains; Desert becomes Plains.
        switch (code) {
            case kCodeForest:
                code = kCodeJungle;
                break;
            case kCodeSwamp:
                code = kCodeGrassland;
                break;
            case kCodePlains:
                code = kCodeHills;
                break;
            case kCodeTundra:
                code = kCodeHills;
                break;
            case kCodeGrassland:
                code = kCodeForest;
                break;
            case kCodeJungle:
                code = kCodeSwamp;
                break;
            case kCodeHills:
                code = kCodeMountains;
                break;
            case kCodeDesert:
                code = kCodePlains;
                break;
            case kCodeArctic:
                code = kCodeMountains;
                break;
            case kCodeMountains: {
                bool lake = true;
                // A Mountains square becomes an inland lake only when none of the neighbours at
                // offsets 2, 4, 6 and 8 is ocean.
                for (int d = 2; d <= 8; d += 2)
                    if (is_ocean(int16_t(x + kSquareOffsets[d].dx),
                                 int16_t(y + kSquareOffsets[d].dy)))
                        lake = false;
                if (lake) code = kCodeOcean;
                break;
            }
            default:
                break;
        }
        put(x, y, code);
    }
}

bool any_hills() {
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y)
            if (get(x, y) == kCodeHills) return true;
    return false;
}

// One pass of the numbering: land squares first, then ocean squares.
void number_pass(bool ocean) {
    // The visibility map is used as scratch for provisional numbers, indexed column-major, and is
    // cleared on each pass.
    uint8_t* numbers = game_state.visibility_map;
    std::memset(numbers, 0, sizeof game_state.visibility_map);
    int32_t sizes[kBodyTableSize] = {};
    auto belongs = [&](int16_t x, int16_t y) { return (get(x, y) == kCodeOcean) == ocean; };
    auto number_at = [&](int16_t x, int16_t y) -> uint8_t& { return numbers[x * kMapHeight + y]; };

    // Squares belong to a body when they touch the current run on the left or any of the three
    // squares above.
    for (int16_t y = 0; y < kMapHeight; ++y) {
        int16_t r = -1;
        for (int16_t x = 0; x < kMapWidth; ++x) {
            if (!belongs(x, y)) {
                r = -1;
                continue;
            }
            if (y > 0) {
                for (int16_t ax = int16_t(x - 1); ax <= x + 1; ++ax) {
                    if (ax < 0 || ax > 79) continue;
                    // The last numbered square above wins as the run's number.
                    int16_t b = number_at(ax, int16_t(y - 1));
                    if (b == 0) continue;
                    // Two bodies meet: every square of r in rows 0..y is renumbered b, and the
                    // sizes are merged. For example, a run numbered 3 that reaches a square under
                    // body 5 turns all 3s into 5s.
                    if (r != -1 && r != b) {
                        for (int16_t rx = 0; rx < kMapWidth; ++rx)
                            for (int16_t ry = 0; ry <= y; ++ry)
                                if (number_at(rx, ry) == r) number_at(rx, ry) = uint8_t(b);
                        sizes[b] += sizes[r];
                        sizes[r] = 0;
                    }
                    r = b;
                }
            }
            // A run with no numbered neighbour takes the lowest free number.
            if (r == -1) {
                r = kBodyTableSize - 1;  // shared when every number is in use
                for (int16_t n = 1; n < kBodyTableSize; ++n)
                    if (sizes[n] == 0) {
                        r = n;
                        break;
                    }
            }
            number_at(x, y) = uint8_t(r);
            ++sizes[r];
        }
    }

    // Rank by falling size; a later number of equal size stays behind.
    int16_t places[kRankedPlaces + 1] = {};
    int16_t placed = 0;
    uint8_t final_number[kBodyTableSize] = {};
    for (int16_t n = 1; n < kBodyTableSize; ++n) {
        if (sizes[n] == 0) continue;
        int16_t at = placed;
        // The strict test puts a body after any of equal size that was placed earlier.
        for (int16_t i = 0; i < placed; ++i)
            if (sizes[places[i]] < sizes[n]) {
                at = i;
                break;
            }
        // A body that ranks below fifteenth is not placed.
        if (at >= kRankedPlaces) continue;
        int16_t last = int16_t(std::min<int>(placed, kRankedPlaces - 1));
        for (int16_t i = last; i > at; --i) places[i] = places[i - 1];
        places[at] = n;
        if (placed < kRankedPlaces) ++placed;
    }
    // Every body gets 15 first, so only the fourteen largest override it, and the fifteenth place
    // shares 15 with the rest.
    for (int16_t n = 1; n < kBodyTableSize; ++n)
        if (sizes[n] != 0) final_number[n] = 15;
    for (int16_t i = 0; i < placed && i < 14; ++i) final_number[places[i]] = uint8_t(i + 1);

    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) {
            uint8_t final = final_number[number_at(x, y)];
            // Final numbers go to rows 50..99. The land and ocean passes cover opposite squares,
            // so the two passes fill the band between them.
            if (final) put(x, int16_t(y + 50), final);
        }

    // Index 0 holds land sizes and index 1 holds ocean sizes.
    int16_t* body_sizes = game_state.body_sizes[ocean ? 1 : 0];
    body_sizes[0] = 0;
    for (int16_t i = 0; i < 14; ++i)
        body_sizes[i + 1] = i < placed ? int16_t(sizes[places[i]]) : int16_t(0);
    body_sizes[15] = 1;
    // Entries 16..63 take the sizes left under provisional numbers 16..63.
    for (int16_t n = 16; n < 64; ++n) body_sizes[n] = int16_t(sizes[n]);
}

// The first square of the block's four inner squares that is land (or sea);
// false when none is, or the block lies off the map.
bool block_square(int16_t bx, int16_t by, bool sea, int16_t& x, int16_t& y) {
    // Blocks are 4x4 squares, and only the middle four squares are tried, in this order.
    static constexpr int8_t kInner[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (const auto& inner : kInner) {
        int16_t sx = int16_t(4 * bx + inner[0]), sy = int16_t(4 * by + inner[1]);
        if (!is_on_map(sx, sy)) continue;
        if ((terrain_at(sx, sy) == kOcean) == sea) {
            x = sx;
            y = sy;
            return true;
        }
    }
    return false;
}

bool inside_blocks(int16_t bx, int16_t by) {
    return bx >= 0 && bx < kBlockColumns && by >= 0 && by < kBlockRows;
}

// *Block links*: short land routes between neighbouring blocks.
void build_block_links() {
    uint8_t* links = game_state.block_links;
    std::memset(links, 0, sizeof game_state.block_links);
    for (int16_t bx = 0; bx < kBlockColumns; ++bx) {
        for (int16_t by = 0; by < kBlockRows; ++by) {
            int16_t x = 0, y = 0;
            if (!block_square(bx, by, false, x, y)) continue;
            // Only offsets 1..4 are tried from each block; the other four directions are set from
            // the neighbour's side.
            for (int16_t k = 1; k <= 4; ++k) {
                int16_t nbx = int16_t(bx + kSquareOffsets[k].dx);
                int16_t nby = int16_t(by + kSquareOffsets[k].dy);
                int16_t nx = 0, ny = 0;
                if (!block_square(nbx, nby, false, nx, ny)) continue;
                if (landmass_at(x, y) != landmass_at(nx, ny)) continue;
                if (route_length(x, y, nx, ny, false, 20) == -1) continue;
                // Bit k - 1 is set here, and bit (k + 3) % 8, the bit for offset k + 4, on the
                // neighbour. For example, k = 1 sets bit 0 here and bit 4 there.
                links[bx * kBlockRows + by] |= uint8_t(1 << (k - 1));
                if (inside_blocks(nbx, nby))
                    links[nbx * kBlockRows + nby] |= uint8_t(1 << ((k + 3) % 8));
            }
        }
    }
}

// *Land values*: every square that could hold a city is graded 8..15.
void compute_land_values() {
    int16_t base_value[2 * kTerrainTypeCount];
    for (int16_t v = 0; v < 2 * kTerrainTypeCount; ++v) {
        const TerrainRule& rule = kTerrain[v];
        const int16_t base_type = int16_t(v % kTerrainTypeCount);
        // A terrain is worth three per food plus trade, and shields count double except on
        // Grassland and River.
        int16_t value = int16_t(rule.food * 3 + rule.trade);
        if (base_type != kGrassland && base_type != kRiver)
            value = int16_t(value + rule.shields * 2);
        const TerrainWork& work = kTerrainWork[base_type];
        // Work that costs less than -1 adds to the value; for example, an irrigation value of -3
        // adds 2 * 2 = 4.
        if (work.mining <= -2)
            value = int16_t(value + (-1 - work.mining));
        else if (work.irrigation <= -2)
            value = int16_t(value + 2 * (-1 - work.irrigation));
        base_value[v] = value;
    }
    std::memset(game_state.site_counts, 0, sizeof game_state.site_counts);
    for (int16_t x = 0; x < kMapWidth; ++x) {
        for (int16_t y = 0; y < kMapHeight; ++y) {
            uint8_t value = 0;
            int16_t centre = terrain_at(x, y);
            // Only Grassland, River and Plains squares at least two squares from every map edge
            // are graded; every other square gets 0.
            if (x >= 2 && x <= 77 && y >= 2 && y <= 47 &&
                (centre == kGrassland || centre == kRiver || centre == kPlains)) {
                int16_t s = 0;
                // Entries 0..20 cover the city radius; the centre counts four times, the eight
                // neighbours twice, and the outer ring once.
                for (int entry = 0; entry <= 20; ++entry) {
                    int16_t sx = int16_t(x + kSquareOffsets[entry].dx);
                    int16_t sy = int16_t(y + kSquareOffsets[entry].dy);
                    int16_t e = terrain_at(sx, sy);
                    if (e < 0) continue;
                    int16_t bonus = 0;
                    // Grassland and River gain 2 on squares whose coordinates fit this pattern,
                    // and squares with a special resource are read at e + 12.
                    if ((e == kGrassland || e == kRiver) && ((-sx - sy) & 2) == 0) bonus = 2;
                    int16_t row = has_special_resource(sx, sy) ? int16_t(e + 12) : e;
                    int16_t f = int16_t(base_value[row] + bonus);
                    if (entry <= 8) f = int16_t(f * 2);
                    if (entry == 0) f = int16_t(f * 2);
                    s = int16_t(s + f);
                }
                // A non-Plains centre off that same pattern loses 16.
                if (centre != kPlains && ((-x - y) & 2) != 0) s = int16_t(s - 16);
                // For example, s = 200 gives (200 - 120) / 8 = 10 and a value of 10 / 2 + 8 = 13,
                // while s = 100 gives -2, which is clamped to 1 and gives 8.
                int16_t graded = std::clamp<int16_t>(int16_t((s - 120) / 8), 1, 15);
                value = uint8_t(graded / 2 + 8);
                // Sites are counted per landmass number, taken modulo 16.
                ++game_state.site_counts[landmass_at(x, y) & 15];
            }
            // The same value is written at both copies of the value layer.
            put(int16_t(x + 80), y, value);
            put(int16_t(x + 80), int16_t(y + 50), value);
        }
    }
}

// *Poles*: Arctic top and bottom rows, with Tundra scattered over the two
// outer rows at each end.
void draw_poles() {
    for (int16_t x = 0; x < kMapWidth; ++x) {
        put(x, 0, kCodeArctic);
        put(x, 49, kCodeArctic);
    }
    // Up to 80 Tundra squares are placed; random picks may land on the same square.
    for (int i = 0; i < 20; ++i)
        for (int16_t y : {int16_t(0), int16_t(1), int16_t(48), int16_t(49)})
            put(random(kMapWidth), y, kCodeTundra);
}

}  // namespace

// One river attempt from a Hills square; false when none can be found.
bool river_attempt(WorldSummary& summary) {
    // Rows 0..99 are backed up, which covers the terrain and the river marks, so a failed river
    // can be undone completely.
    copy_within(0, 0, 160, 100, kScratchColumn, 0);
    // Rivers only ever turn Hills into River, so a world without Hills has
    // no source left.
    if (!any_hills()) return false;
    int16_t x = 0, y = 0;
    bool found = false;
    // The search gives up after kMaxSourcePicks tries.
    for (int32_t pick = 0; pick < kMaxSourcePicks && !found; ++pick) {
        x = random(kMapWidth);
        y = random(kMapHeight);
        found = get(x, y) == kCodeHills;
    }
    ++summary.river_attempts;
    // A failed search still counts as an attempt, so cut_rivers' attempt cap ends the loop.
    if (!found) return true;
    const int16_t source_x = x, source_y = y;
    // The starting direction is even, so the river begins heading along one of the even offsets.
    int16_t e = int16_t(random(4) * 2);
    int16_t k = 0;
    bool touched = false;
    uint8_t next = 0;
    for (;;) {
        put(x, y, kCodeRiver);
        touched = false;
        // The river stops after marking a square with ocean at any odd offset.
        for (int d = 1; d <= 7; d += 2)
            if (is_ocean(int16_t(x + kSquareOffsets[d].dx), int16_t(y + kSquareOffsets[d].dy)))
                touched = true;
        // On even steps g is e or e + 2; on odd steps it is e + 6 or e, taken mod 8. For example,
        // with e = 2, the river turns by at most one even offset each way and keeps its general
        // heading.
        int16_t g = int16_t((random(2) * 2 + e + (k % 2 ? 6 : 0)) % 8);
        // The mark is made only for turns below e ^ 4; with e = 2, that is any g below 6.
        if (g < (e ^ 4)) put(x, int16_t(y + kRiverMarkRow), kRiverMark);
        x = int16_t(x + kSquareOffsets[g + 1].dx);
        y = int16_t(y + kSquareOffsets[g + 1].dy);
        ++k;
        next = on_map(x, y) ? get(x, y) : uint8_t(kCodeOcean);
        // The river ends when it reaches the sea or goes off the map, meets a river, or runs into
        // Mountains.
        if (touched || next == kCodeOcean || next == kCodeRiver || next == kCodeMountains) break;
        e = g;
    }
    // A river is kept only if it reached the sea or another river after at least five steps, and
    // Forest within entries 1..21 of its source becomes Jungle.
    if ((touched || next == kCodeRiver) && k >= 5) {
        for (int entry = 1; entry <= 21; ++entry) {
            int16_t fx = int16_t(source_x + kSquareOffsets[entry].dx);
            int16_t fy = int16_t(source_y + kSquareOffsets[entry].dy);
            if (on_map(fx, fy) && get(fx, fy) == kCodeForest) put(fx, fy, kCodeJungle);
        }
        ++summary.rivers;
    } else {
        copy_within(kScratchColumn, 0, 160, 100, 0, 0);
    }
    return true;
}

void cut_rivers(const WorldParameters& p, WorldSummary& summary, CreationStory* story) {
    // For example, land mass 1 and climate 1 want (1 + 1) * 2 + 6 = 10 rivers.
    const int16_t wanted = int16_t((p.land_mass + p.climate) * 2 + 6);
    while (summary.rivers < wanted && summary.river_attempts < kMaxRiverAttempts) {
        if (!river_attempt(summary)) break;
        advance(story);
    }
    // The marks move to rows 150..199 and rows 50..99 are cleared, because number_pass writes body
    // numbers there next.
    copy_within(0, kRiverMarkRow, kMapWidth, kMapHeight, 0, kHighNibbleRow);
    fill(0, kRiverMarkRow, kMapWidth, kMapHeight, 0);
}

void build_sea_links(CreationStory* story) {
    std::memset(sea_links, 0, sizeof sea_links);
    for (int16_t bx = 0; bx < kBlockColumns; ++bx) {
        // Only block rows 0..11 are linked by sea.
        for (int16_t by = 0; by < 12; ++by) {
            int16_t x = 0, y = 0;
            if (!block_square(bx, by, true, x, y)) continue;
            int16_t body = landmass_at(x, y);
            for (int16_t k = 1; k <= 8; ++k) {
                int16_t dx = kSquareOffsets[k].dx, dy = kSquareOffsets[k].dy;
                int16_t nbx = int16_t(bx + dx), nby = int16_t(by + dy);
                int16_t nx = 0, ny = 0;
                if (!block_square(nbx, nby, true, nx, ny)) continue;
                if (landmass_at(nx, ny) != body) continue;
                // The walk starts at the block's corner square and takes five steps towards the
                // neighbour. Each 2x2 window on the way must hold at least two ocean squares.
                int16_t wx = int16_t(4 * bx + 1), wy = int16_t(4 * by + 1);
                bool completed = true;
                for (int step = 0; step < 5 && completed; ++step) {
                    wx = int16_t(wx + dx);
                    wy = int16_t(wy + dy);
                    int count = 0;
                    for (int16_t cx = wx; cx <= wx + 1; ++cx)
                        for (int16_t cy = wy; cy <= wy + 1; ++cy)
                            if (is_on_map(cx, cy) && terrain_at(cx, cy) == kOcean) ++count;
                    if (count < 2) completed = false;
                }
                // Offset 3 from the last block row is linked without the walk test.
                if (!completed && !(k == 3 && by == 11)) continue;
                if (nby >= 12) continue;
                sea_links[bx * kBlockRows + by] |= uint8_t(1 << (k - 1));
                if (inside_blocks(nbx, nby))
                    sea_links[nbx * kBlockRows + nby] |= uint8_t(1 << ((k + 3) % 8));
            }
        }
        // The story is advanced once per block column.
        advance(story);
    }
    // The map wraps: the outer columns are joined across the seam.
    for (int16_t by = 0; by < 12; ++by) {
        // Column 0 gets bits 5..7 and column 19 gets bits 1..3.
        sea_links[0 * kBlockRows + by] |= 0xE0;
        sea_links[19 * kBlockRows + by] |= 0x0E;
    }
    // The four corner blocks lose the seam link that would leave the block rows.
    sea_links[0 * kBlockRows + 0] &= uint8_t(~0x80);
    sea_links[0 * kBlockRows + 11] &= uint8_t(~0x20);
    sea_links[19 * kBlockRows + 0] &= uint8_t(~0x02);
    sea_links[19 * kBlockRows + 11] &= uint8_t(~0x08);
}

void number_bodies(CreationStory* story) {
    // Land is numbered before ocean; each pass clears the scratch numbering but keeps the other
    // pass's numbers in rows 50..99.
    number_pass(false);
    number_pass(true);
    // The map page is written here after numbering, and again at the end, after the land values
    // and poles.
    copy_to_map_page();
    build_block_links();
    build_sea_links(story);
    compute_land_values();
    draw_poles();
}

WorldSummary build_world(const WorldParameters& parameters, bool earth, CreationStory* story) {
    WorldSummary summary;
    reset_route_cache();
    if (!earth) {
        if (story) story->start();
        fill(0, 0, kPageWidth, kPageHeight, 0);
        // For example, land mass 1 aims for 960 squares of raised height.
        const int16_t target = int16_t(parameters.land_mass * 320 + 640);
        while (summary.land_counter < target) {
            fill(kScratchColumn, 0, kMapWidth, kMapHeight, 0);
            // Each blob starts at a random square away from the map edges and is first drawn on
            // cleared scratch columns.
            int16_t x = int16_t(random(72) + 4);
            int16_t y = int16_t(random(34) + 8);
            int16_t n = int16_t(random(64) + 1);
            // A random walk of up to n steps, moving along odd offsets, marks an L of three
            // squares at each step.
            do {
                put(int16_t(x + kScratchColumn), y, 1);
                put(int16_t(x + 1 + kScratchColumn), y, 1);
                put(int16_t(x + kScratchColumn), int16_t(y + 1), 1);
                int16_t d = int16_t(random(4) * 2 + 1);
                x = int16_t(x + kSquareOffsets[d].dx);
                y = int16_t(y + kSquareOffsets[d].dy);
                --n;
            } while (n != 0 && x > 2 && x < 77 && y > 2 && y < 46);
            for (int16_t bx = 0; bx < kMapWidth; ++bx)
                for (int16_t by = 0; by < kMapHeight; ++by)
                    if (get(int16_t(bx + kScratchColumn), by)) {
                        // Each marked square raises the height by one and counts toward the
                        // target, so overlapping blobs build Hills and Mountains.
                        put(bx, by, uint8_t(get(bx, by) + 1));
                        ++summary.land_counter;
                    }
            ++summary.land_blobs;
            advance(story);
        }
        fix_coast();
        apply_temperature(parameters);
        apply_moisture(parameters);
        apply_age(parameters);
        cut_rivers(parameters, summary, story);
        // Clears all scratch columns, including the river backup.
        fill(kScratchColumn, 0, 160, 200, 0);
    }
    // For Earth, the page already holds "map.pic" and the story was never started.
    number_bodies(story);
    if (story) story->finish();
    copy_to_map_page();
    return summary;
}

WorldSummary create_world(const WorldParameters& parameters, bool earth, CreationStory* story) {
    if (earth) load_picture_with_palette(kWorldScratchPage, "map.pic");
    return build_world(parameters, earth, story);
}

}  // namespace game
