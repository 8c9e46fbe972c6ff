/*
 * Builds a city's view grid from the city record and a private generator seeded with the sum of
 * the name's character codes. A random walk lays the houses, then come street rows and diagonals,
 * the Great Wall corner, grid wonders and improvements placed by random trials, and the Hydro
 * Plant and Aqueduct at fixed cells. The generator is drawn from in a fixed order, so adding,
 * dropping or reordering any draw changes every city's picture.
 */
#include "game/cities/city_view_layout.h"

#include <initializer_list>

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"

namespace game {

namespace {

constexpr int16_t kWalkStartC = 9, kWalkStartR = 11;
constexpr int16_t kWalkCentreR = 10;
// Counts steps that land on an occupied cell; once this passes 999 the walk stops, even with fewer
// than 8 × size houses placed.
constexpr int16_t kIdleStepLimit = 999;
// For the first 400 (wonders) or 350 (improvements) of the 500 trials, a site must touch a house
// or building. Later trials drop that test, and if all 500 fail the building is left out of the
// grid.
constexpr int16_t kWonderAttempts = 500, kWonderWaiver = 400;
constexpr int16_t kImprovementAttempts = 500, kImprovementWaiver = 350;
constexpr int16_t kGreatWall = 7;
// Index 0 is unused because directions are drawn as next(8) + 1; directions 1..8 run clockwise
// from north.
constexpr int16_t kStepDx[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
constexpr int16_t kStepDy[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};

struct Cell {
    int16_t dc, dr;
};
// The cells a wonder or an improvement stands on, its anchor first.
constexpr Cell kWonderFoot[] = {{0, 0}, {1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}};
constexpr Cell kWonderClear[] = {{0, 0}, {1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}};
constexpr Cell kSmallFoot[] = {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
// These cells are marked covered after placement, so later sites cannot overlap this one.
constexpr Cell kWonderCover[] = {{1, 0},  {2, 0}, {0, 1},  {1, 1}, {2, 1},
                                 {-1, 1}, {1, -1}, {2, -1}, {3, -1}};
constexpr Cell kSmallCover[] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};

bool is_house(int8_t v) {
    return v >= 0 && v <= 9;
}
bool is_building(int8_t v) {
    return v > kCellCovered;
}

template <size_t N>
bool any_of_cells(const CityViewLayout& l, int16_t c, int16_t r, const Cell (&cells)[N], bool (*test)(int8_t)) {
    for (const Cell& k : cells)
        if (test(l.at(static_cast<int16_t>(c + k.dc), static_cast<int16_t>(r + k.dr)))) return true;
    return false;
}

bool house_or_building(int8_t v) {
    return is_house(v) || is_building(v);
}
// True for covered cells and buildings alike but not for houses or streets, so a building may be
// placed over houses.
bool above_covered_line(int8_t v) {
    return v > 14;
}
bool street(int8_t v) {
    return v == kCellStreet;
}

// One building into the grid: anchor draws, the three tests, the cover.
template <size_t F, size_t C, size_t V>
void place(CityViewLayout& l, ViewRandom& rng, int8_t code, int16_t columns, int16_t attempts, int16_t waiver,
           const Cell (&foot)[F], const Cell (&clear)[C], const Cell (&cover)[V]) {
    for (int16_t attempt = 0; attempt < attempts; ++attempt) {
        const int16_t c = static_cast<int16_t>(rng.next(columns) + 1);
        const int16_t r = static_cast<int16_t>(rng.next(10) + 1);
        if (attempt < waiver && !any_of_cells(l, c, r, foot, house_or_building)) continue;
        if (any_of_cells(l, c, r, clear, above_covered_line)) continue;
        if (any_of_cells(l, c, r, kSmallFoot, street)) continue;
        l.set(c, r, code);
        for (const Cell& k : cover) l.set(static_cast<int16_t>(c + k.dc), static_cast<int16_t>(r + k.dr), kCellCovered);
        const int16_t below_c = static_cast<int16_t>(c + 1), below_r = static_cast<int16_t>(r + 2);
        // For anchors in rows 1..6, the cell one column right and two rows down is emptied when
        // its code's low three bits are clear, for example a house of type 0 or 8. Anchor (4, 3)
        // tests (5, 5).
        if (r < 7 && (l.at(below_c, below_r) & 7) == 0) l.set(below_c, below_r, kCellEmpty);
        return;
    }
}

}  // namespace

// A linear congruential step: bits 16..30 give 0..32767, which is scaled to 0..n-1. A value of
// 16384 with n = 10 gives 163840 >> 15 = 5.
int16_t ViewRandom::next(int16_t n) {
    seed = seed * 214013u + 2531011u;
    const int32_t value = static_cast<int32_t>((seed >> 16) & 0x7FFF);
    return static_cast<int16_t>((int32_t(n) * value) >> 15);
}

int8_t CityViewLayout::at(int16_t c, int16_t r) const {
    if (c < 0 || c >= kViewColumns || r < 0 || r >= kViewRows) return kCellEmpty;
    return cells[r][c];
}

void CityViewLayout::set(int16_t c, int16_t r, int8_t code) {
    if (c < 0 || c >= kViewColumns || r < 0 || r >= kViewRows) return;
    cells[r][c] = code;
}

bool is_fixed_wonder(int16_t wonder) {
    return wonder == kWonderPyramids || wonder == kWonderColossus || wonder == kGreatWall ||
           wonder == kWonderHooverDam;
}

// The shared message buffer is emptied before and after, so any text held there is lost; the sum
// wraps at 65536.
uint16_t city_view_seed(int16_t city) {
    message_text()[0] = 0;
    append_city_name(city);
    uint16_t sum = 0;
    for (const char* p = message_text(); *p; ++p) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(*p));
    message_text()[0] = 0;
    return sum;
}

void build_city_view_layout(int16_t index, CityViewLayout& l) {
    const CityRecord& city = game_state.cities[index & (kCityCount - 1)];
    ViewRandom rng{city_view_seed(index)};
    const int16_t owner = city.owner & 7;
    const int16_t t = static_cast<int16_t>(game_state.advance_count[owner] / 2);
    const int16_t n = city.size;
    for (auto& row : l.cells)
        for (int8_t& cell : row) cell = kCellEmpty;

    // Houses: a random walk from the bottom middle.
    int16_t c = kWalkStartC, r = kWalkStartR;
    for (int16_t placed = 0, idle = 0; placed < 8 * n && idle <= kIdleStepLimit;) {
        if (l.at(c, r) == kCellEmpty) {
            const int16_t d = distance_of(static_cast<int16_t>(c - kWalkStartC), static_cast<int16_t>(r - kWalkCentreR));
            // With t = 20, n = 8 and d = 2, 18 / 3 − next(2) is 6 or 5, inside the clamp 3..8.
            // Types above 9 become 9.
            const int16_t type = clamp_word((t - d) / 3 - rng.next(2), t / 6, n / 4 + 6);
            l.set(c, r, static_cast<int8_t>(type < 9 ? type : 9));
            placed = static_cast<int16_t>(placed + 1);
            // A house placed far out sends the walk back to the start: with n = 2 this happens
            // from d = 5.
            if (8 * n < d * d) {
                c = kWalkStartC;
                r = kWalkStartR;
            }
        } else {
            idle = static_cast<int16_t>(idle + 1);
        }
        const int16_t direction = static_cast<int16_t>(rng.next(8) + 1);
        c = clamp_word(c + kStepDx[direction], 0, kViewColumns - 1);
        r = clamp_word(r + kStepDy[direction], 0, kViewRows - 1);
    }

    // Streets: two rows and two diagonals.
    const int16_t first_row = static_cast<int16_t>(rng.next(2) + 4);
    l.street_row = static_cast<int16_t>(rng.next(2) + 8);
    for (int16_t row : {first_row, l.street_row}) {
        for (int16_t col = 2; col <= 16; ++col) l.set(col, row, kCellStreet);
        l.set(0, row, kCellEmpty);
        l.set(18, row, kCellEmpty);
    }
    // Column d − (row + 1) / 2 moves one column left every two rows: d = 9 gives column 8 in rows
    // 1–2 and column 7 in rows 3–4.
    const int16_t diagonals[2] = {static_cast<int16_t>(rng.next(4) + 9), static_cast<int16_t>(rng.next(4) + 14)};
    for (int16_t d : diagonals)
        for (int16_t row = 1; row < kViewRows; ++row)
            l.set(static_cast<int16_t>(d - (row + 1) / 2), row, kCellStreet);

    // Covered before any placement, so no grid wonder or improvement takes the top-left corner.
    if (wonder_city_of(kGreatWall) == index)
        for (Cell k : {Cell{0, 0}, Cell{1, 0}, Cell{2, 0}, Cell{0, 1}, Cell{1, 1}, Cell{0, 2}})
            l.set(k.dc, k.dr, kCellCovered);

    for (int16_t w = 1; w <= kWonderCount; ++w) {
        if (is_fixed_wonder(w) || wonder_city_of(w) != index) continue;
        place(l, rng, static_cast<int8_t>(w + kWonderCellBase), 15, kWonderAttempts, kWonderWaiver, kWonderFoot,
              kWonderClear, kWonderCover);
    }
    // Highest number first, so higher-numbered improvements get first pick of sites. The five
    // skipped ones are set at fixed cells below or drawn as pieces.
    for (int16_t i = kLastBuilding; i >= kBuildingBarracks; --i) {
        if (!has_building(city, i) || i == kBuildingCityWalls || i == kBuildingAqueduct ||
            i == kBuildingMassTransit || i == kBuildingPowerPlant || i == kBuildingHydroPlant)
            continue;
        place(l, rng, static_cast<int8_t>(i + kImprovementCellBase), 16, kImprovementAttempts, kImprovementWaiver,
              kSmallFoot, kSmallFoot, kSmallCover);
    }
    // Set after placement, overwriting whatever already stood on these cells.
    if (has_building(city, kBuildingHydroPlant)) {
        l.set(17, 7, static_cast<int8_t>(kBuildingHydroPlant + kImprovementCellBase));
        l.set(17, 8, kCellCovered);
        l.set(18, 7, kCellCovered);
        l.set(18, 8, kCellCovered);
    }
    if (has_building(city, kBuildingAqueduct)) {
        // The anchor sits at column 0, one row above the second street row, and covers (1..2, s −
        // 1) and (0..2, s).
        const int16_t s = l.street_row;
        l.set(0, static_cast<int16_t>(s - 1), static_cast<int8_t>(kBuildingAqueduct + kImprovementCellBase));
        for (Cell k : {Cell{1, -1}, Cell{2, -1}, Cell{0, 0}, Cell{1, 0}, Cell{2, 0}})
            l.set(k.dc, static_cast<int16_t>(s + k.dr), kCellCovered);
    }
}

// Only streets change and the test ignores streets, so the scan order does not matter. Covered
// cells do not count as neighbours.
void prune_lonely_streets(CityViewLayout& l) {
    for (int16_t r = 0; r < kViewRows; ++r)
        for (int16_t c = 0; c < kViewColumns; ++c) {
            if (l.at(c, r) != kCellStreet) continue;
            bool near = false;
            for (int16_t dr = -1; dr <= 1 && !near; ++dr)
                for (int16_t dc = -1; dc <= 1 && !near; ++dc)
                    if ((dr || dc) && house_or_building(l.at(static_cast<int16_t>(c + dc), static_cast<int16_t>(r + dr))))
                        near = true;
            if (!near) l.set(c, r, kCellEmpty);
        }
}

// Odd rows sit half a cell to the right, so north and south shift with row parity. (5, 3) tests
// (6, 2), (6, 3), (5, 4) and (4, 3), while (5, 4) tests (5, 3), (6, 4), (4, 5) and (4, 4).
int16_t street_mask(const CityViewLayout& l, int16_t c, int16_t r) {
    const int16_t odd = static_cast<int16_t>(r & 1), even = static_cast<int16_t>(1 - odd);
    int16_t mask = 0;
    if (l.at(static_cast<int16_t>(c + odd), static_cast<int16_t>(r - 1)) == kCellStreet) mask |= 1;
    if (l.at(static_cast<int16_t>(c + 1), r) == kCellStreet) mask |= 2;
    if (l.at(static_cast<int16_t>(c - even), static_cast<int16_t>(r + 1)) == kCellStreet) mask |= 4;
    if (l.at(static_cast<int16_t>(c - 1), r) == kCellStreet) mask |= 8;
    return mask;
}

}  // namespace game
