/*
 * Computes the figures behind the reports from game_state, mostly by surveying each city with
 * process_city and reading city_figures, which every survey overwrites. Surveys also change
 * current_city, so callers should not rely on it afterwards. Rankings cover slots 1 to
 * kSlotCount-1 that are marked active, and values stored as 16-bit words are clamped to that
 * range. Results are returned by value in plain structs, or written into caller arrays sized for
 * kCityCount cities, kWonderCount wonders, five top cities or the slot count.
 */
#include "game/reports/report_figures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/affairs/advances.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_work.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/research_bonus.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_input.h"

namespace game {

namespace {

constexpr int16_t kMaxWord = 32767;

int32_t clamp32(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// Saturates rather than wrapping; for example, 40000 becomes 32767.
int16_t word(int32_t v) {
    return int16_t(clamp32(v, -32768, kMaxWord));
}

bool knows(int16_t civ, int16_t advance) {
    return has_advance(civ, advance);
}

}  // namespace

// Appends the percentage to the message and returns it. For a of 300 or more, it computes a·10 /
// (b/10); for example, a 500 and b 2000 give 5000/200 = 25. Otherwise, or when b/10 is 0, it
// computes a·100 / b; for example, a 50 and b 200 give 25. A b of 0 gives 0.
int16_t percent_of(int16_t a, int16_t b) {
    int32_t value = 0;
    if (a >= 300 && b / 10 != 0)
        value = int32_t(a) * 10 / (b / 10);
    else if (b != 0)
        value = int32_t(a) * 100 / b;
    const int16_t result = word(value);
    append_message_number(result);
    return result;
}

void append_long(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", long(value));
    append_message(text);
}

// city_figures holds this city's results until the next survey.
void survey_city(int16_t city) {
    current_city = city;
    process_city(city, kCitySurvey);
}

// Cities with status -1 are skipped. out must hold kCityCount entries.
int16_t cities_of(int16_t slot, int16_t* out) {
    int16_t n = 0;
    for (int16_t c = 0; c < kCityCount; ++c) {
        const CityRecord& city = game_state.cities[c];
        if (city.status != -1 && city.owner == slot) out[n++] = c;
    }
    return n;
}

bool is_active(int16_t slot) {
    return slot >= 0 && slot < kSlotCount && ((game_state.active_player_mask >> slot) & 1) != 0;
}

bool has_embassy(int16_t from, int16_t with) {
    return (game_state.diplomacy[from & 7][with & 7] & kRelationEmbassy) != 0;
}

// Returns one of four rotating static buffers, so up to four results stay valid at once and the
// fifth call reuses the first. The copy stops at a NUL, at size, or at 31 characters, whichever
// comes first.
const char* name_field(const char* field, int size) {
    static char text[4][32];
    static int next = 0;
    char* out = text[next];
    next = (next + 1) % 4;
    const size_t n = strnlen(field, size_t(std::min(size, 31)));
    std::memcpy(out, field, n);
    out[n] = 0;
    return out;
}

const char* ruler_title(int16_t slot) {
    // The government is clamped so that kGovernments stays within range.
    const int16_t government = int16_t(std::clamp<int16_t>(game_state.government[slot & 7], 0, kGovernmentCount - 1));
    const GovernmentRule& rule = kGovernments[government];
    return game_state.nation_of_player[slot & 7] == kFemaleLeaderNation ? rule.female_title : rule.title;
}

// --- Military ------------------------------------------------------------------

bool military_type_listed(int16_t slot, int16_t type) {
    // A type is listed if the slot has any of it, active or in production.
    return game_state.units_active[slot & 7][type] > 0 || game_state.units_in_production[slot & 7][type] > 0;
}

bool losses_type_listed(int16_t type) {
    // A type is listed if any slot has lost at least one of it.
    for (int16_t c = 0; c < kSlotCount; ++c)
        if (game_state.units_lost[c][type] != 0) return true;
    return false;
}

// --- Intelligence ----------------------------------------------------------

int16_t intelligence_blocks(int16_t* civs) {
    // Only active slots from 1 up get a block. civs needs room for kSlotCount-1 entries.
    int16_t n = 0;
    for (int16_t p = 1; p < kSlotCount; ++p)
        if (is_active(p)) civs[n++] = p;
    return n;
}

bool intelligence_detail_allowed(int16_t civ) {
    const int16_t human = int16_t(game_state.human_player & 7);
    // There is no detail for the human's own block or for a civilization without the human's
    // embassy.
    return civ != human && has_embassy(human, civ);
}

// Only keys '1'..'7' (low byte) are read, naming blocks 0..6.
int16_t intelligence_block_of_key(uint16_t key, const int16_t* civs, int16_t count) {
    const uint8_t ch = uint8_t(key);
    if (ch < '1' || ch > '7') return -1;
    const int16_t block = int16_t(ch - '1');
    return block < count && intelligence_detail_allowed(civs[block]) ? block : int16_t(-1);
}

int16_t intelligence_block_at(int16_t x, int16_t y, const int16_t* civs, int16_t count) {
    // The INFO button of block i stands at 24 i + 20 .. 24 i + 29, above the
    // block's own line: a click names the block whose button row it hits.
    if (x < 282 || y < 20) return -1;
    // For example, a click at x 290, y 50 gives block (50-20)/24 = 1.
    const int16_t block = int16_t((y - 20) / 24);
    return block < count && intelligence_detail_allowed(civs[block]) ? block : int16_t(-1);
}

// Scans every city, so the last city found with a palace wins. Returns -1 when there is none.
int16_t capital_city(int16_t civ) {
    int16_t capital = -1;
    for (int16_t c = 0; c < kCityCount; ++c) {
        const CityRecord& city = game_state.cities[c];
        if (city.status != -1 && city.owner == civ && has_building(city, kBuildingPalace)) capital = c;
    }
    return capital;
}

// --- Attitude --------------------------------------------------------------------

AttitudeTotals attitude_totals(int16_t slot) {
    AttitudeTotals t;
    int16_t cities[kCityCount];
    const int16_t n = cities_of(slot, cities);
    for (int16_t i = 0; i < n; ++i) {
        survey_city(cities[i]);
        t.sizes += game_state.cities[cities[i]].size;
        t.happy += city_figures.happy;
        t.unhappy += city_figures.unhappy;
    }
    // Raised to 1 when the slot has no cities, so it is never zero.
    if (t.sizes == 0) t.sizes = 1;
    return t;
}

// --- Trade -------------------------------------------------------------------------

int16_t building_upkeep(int16_t improvement, int16_t barracks_extra) {
    const int16_t upkeep = kImprovements[improvement].upkeep;
    return improvement == kBuildingBarracks ? int16_t(upkeep + barracks_extra) : upkeep;
}

TradeFigures trade_figures(int16_t slot) {
    TradeFigures t;
    // Difficulty/2, plus 1 each for Gunpowder and Combustion. For example, difficulty 3 with both
    // known gives 3.
    t.barracks_extra = int16_t(game_state.difficulty / 2 + (knows(slot, kGunpowder) ? 1 : 0) +
                               (knows(slot, kCombustion) ? 1 : 0));
    int16_t cities[kCityCount];
    const int16_t n = cities_of(slot, cities);
    for (int16_t i = 0; i < n; ++i) {
        survey_city(cities[i]);
        const CityRecord& city = game_state.cities[cities[i]];
        // A city in disorder adds no tax or science but still pays upkeep.
        if (!(city_status(city) & kCityDisorder)) {
            t.income += city_figures.tax;
            t.research += city_figures.science;
        }
        for (int16_t m = kBuildingBarracks; m <= kLastBuilding; ++m)
            if (has_building(city, m)) {
                t.cost[m] += building_upkeep(m, t.barracks_extra);
                ++t.count[m];
            }
    }
    for (int16_t m = kBuildingBarracks; m <= kLastBuilding; ++m) t.total_cost += t.cost[m];
    // SETI adds half of the research.
    if (wonder_in_effect(slot, kWonderSetiProgram)) t.research += t.research / 2;
    if (t.research > 0) {
        const int16_t human = int16_t(game_state.human_player & 7);
        // points = the human's advance count × era (1 for BC, 2 before 1750, 3 after) ×
        // (2·difficulty + 6). For example, 10 advances, AD 1800 and difficulty 2 give 300, and
        // with research 25 that is 12 turns.
        const int32_t era = game_state.year < 0 ? 1 : game_state.year < 1750 ? 2 : 3;
        const int32_t points = int32_t(game_state.advance_count[human]) * era * (2 * game_state.difficulty + 6);
        t.discovery_turns = word(points / t.research);
    }
    return t;
}

// --- Science -------------------------------------------------------------------------

ScienceFigures science_figures(int16_t slot) {
    ScienceFigures s;
    const int16_t count = game_state.advance_count[slot & 7];
    // For example, bonus 0, difficulty 2 and 5 advances give cost max(10, 6) = 10. The AD total is
    // 100, the spacing is 2432/101 = 24, and the width is 100·24/8 + 8 = 308, clamped to 304.
    s.cost = std::max<int32_t>(research_bonus() + 2 * game_state.difficulty + 6, 11 - count);
    s.total = s.cost * count * (game_state.year < 0 ? 1 : 2);
    s.spacing = int16_t(clamp32(2432 / (s.total + 1), 1, 64));
    s.width = int16_t(clamp32(s.total * s.spacing / 8 + 8, 8, 304));
    s.icons = clamp32(game_state.research_progress[slot & 7], 0, s.total);
    return s;
}

// --- Top five cities ----------------------------------------------------------------

int16_t wonders_in_city(int16_t city, int16_t* out) {
    int16_t n = 0;
    // Wonders are numbered 1..kWonderCount, and out needs kWonderCount entries.
    for (int16_t w = 1; w <= kWonderCount; ++w)
        if (wonder_city_of(w) == city) out[n++] = w;
    return n;
}

// Score is size + happy − unhappy + 10 per wonder. out and scores hold at most five entries, best
// first.
int16_t top_cities(int16_t* out, int16_t* scores) {
    int16_t n = 0;
    for (int16_t c = 0; c < kCityCount; ++c) {
        if (game_state.cities[c].status == -1) continue;
        survey_city(c);
        int16_t wonders[kWonderCount];
        const int16_t score = int16_t(game_state.cities[c].size + city_figures.happy - city_figures.unhappy +
                                      10 * wonders_in_city(c, wonders));
        // A later city passes an earlier one only with a higher score.
        int16_t at = n;
        while (at > 0 && score > scores[at - 1]) --at;
        // A score not above the fifth entry is dropped.
        if (at >= 5) continue;
        // Starting at min(n, 4) drops the old fifth entry when the list is full.
        for (int16_t k = int16_t(std::min<int16_t>(n, 4)); k > at; --k) {
            out[k] = out[k - 1];
            scores[k] = scores[k - 1];
        }
        out[at] = c;
        scores[at] = score;
        if (n < 5) ++n;
    }
    return n;
}

// --- Demographics --------------------------------------------------------------------

Demographics demographics_of(int16_t civ) {
    // a starts at 1, so it is the total size plus one and every division by it is safe even
    // without cities.
    int32_t a = 1, b = 0, g = 0, f = 0, p = 0, food = 0, t = 0, h = 0, l = 0;
    int16_t cities[kCityCount];
    const int16_t n = cities_of(civ, cities);
    for (int16_t i = 0; i < n; ++i) {
        survey_city(cities[i]);
        const CityRecord& city = game_state.cities[cities[i]];
        const CityFigures& x = city_figures;
        a += city.size;
        b += city.size + x.happy - x.unhappy;
        g += x.tax + 2 * x.luxury;
        f += x.shields;
        p += std::max<int16_t>(pollution_dots(cities[i]), 0);
        food += x.food - 2 * city.size;
        t += x.food + x.shields + x.trade;
        if (has_building(city, kBuildingGranary) || has_building(city, kBuildingAqueduct)) h += city.size;
        if (has_building(city, kBuildingLibrary) || has_building(city, kBuildingUniversity)) l += city.size;
    }
    int32_t land = 0;
    // Only land in rows 2..47 whose land value names this civilization is counted as its area.
    for (int16_t y = 2; y <= 47; ++y)
        for (int16_t x = 0; x < kMapWidth; ++x)
            if (land_value_at(x, y) == civ && terrain_at(x, y) != kOcean) ++land;
    Demographics d;
    int32_t* v = d.value;
    v[kRowApproval] = b * 50 / a;
    v[kRowPopulation] = citizen_sum(civ);
    v[kRowGnp] = g;
    v[kRowManufacturing] = f;
    v[kRowLandArea] = land;
    // For example, total size 20 (a 21) with 10 in library cities gives (10+42)·2/21 = 4. Each of
    // the four advances doubles this, so 64 with all of them, capped at 100.
    int32_t literacy = (l + 2 * a) * 2 / a;
    for (int16_t adv : {kAlphabet, kWriting, kLiteracy, kUniversity})
        if (knows(civ, adv)) literacy *= 2;
    v[kRowLiteracy] = std::min<int32_t>(literacy, 100);
    // The more size in granary or aqueduct cities, the lower the value. With h 0 it is 50, and
    // Medicine halves it.
    v[kRowDisease] = a * 50 / (a + h);
    if (knows(civ, kMedicine)) v[kRowDisease] /= 2;
    v[kRowPollution] = p;
    v[kRowLifeExpectancy] = clamp32(1500 / (v[kRowDisease] + 20) - p * 10 / a, 20, 99);
    v[kRowFamilySize] = food * 40 / a + 20;
    v[kRowMilitaryService] = int32_t(game_state.military_unit_count[civ & 7]) * 10 / a;
    v[kRowAnnualIncome] = g * game_state.advance_count[civ & 7] / a;
    v[kRowProductivity] = t * 10 / a;
    return d;
}

// Disease and pollution are negated so that lower is better. Family size is divided by 10 so that
// close values tie.
int32_t ranking_value(int16_t row, int32_t value) {
    if (row == kRowDisease || row == kRowPollution) return -value;
    if (row == kRowFamilySize) return value / 10;
    return value;
}

// The rank is 1 plus the number of active slots with a strictly greater value, so tied slots share
// a rank.
int16_t demographic_rank(const Demographics* all, int16_t row, int16_t slot) {
    const int32_t own = ranking_value(row, all[slot].value[row]);
    int16_t rank = 1;
    for (int16_t c = 1; c < kSlotCount; ++c)
        if (is_active(c) && ranking_value(row, all[c].value[row]) > own) ++rank;
    return rank;
}

// Returns the first active slot with the top value, so ties go to the lower slot. Returns -1 when
// no slot is active.
int16_t demographic_best(const Demographics* all, int16_t row) {
    int16_t best = -1;
    for (int16_t c = 1; c < kSlotCount; ++c)
        if (is_active(c) &&
            (best < 0 || ranking_value(row, all[c].value[row]) > ranking_value(row, all[best].value[row])))
            best = c;
    return best;
}

// --- The power graph -------------------------------------------------------------------

bool power_graph_shows(int16_t civ) {
    // Slots up to competition + 1 are drawn even when inactive.
    return is_active(civ) || civ <= game_state.competition + 1;
}

int16_t power_graph_entries() {
    if (game_state.turn < 0) return 0;
    // One entry per four turns; for example, turn 10 gives 3, capped at kHistoryRows.
    return int16_t(std::min<int32_t>(game_state.turn / 4 + 1, kHistoryRows));
}

int16_t power_graph_scale(int16_t entries) {
    // Never below 50, so small values do not fill the graph.
    int16_t scale = 50;
    for (int16_t j = 0; j < entries; ++j)
        for (int16_t c = 1; c < kSlotCount; ++c)
            if (power_graph_shows(c)) scale = std::max<int16_t>(scale, game_state.power_history[j][c]);
    return scale;
}

int16_t power_graph_y(int16_t value, int16_t scale) {
    // 0 maps to y 192 and scale to y 12; for example, value 25 with scale 50 gives 102.
    return int16_t(192 - int32_t(value) * 180 / std::max<int16_t>(scale, 1));
}

// --- The historian ---------------------------------------------------------------------

int32_t historian_value(int16_t civ, int16_t category) {
    // Category 0 is treasury, 1 is military power, 2 is advances and 4 is total city size. Any
    // other category sums size + happy − unhappy over surveyed cities.
    switch (category) {
    case 0:
        return game_state.treasury[civ];
    case 1:
        return game_state.military_power[civ];
    case 2:
        return game_state.advance_count[civ];
    default: {
        int32_t sum = 0;
        int16_t cities[kCityCount];
        const int16_t n = cities_of(civ, cities);
        for (int16_t i = 0; i < n; ++i) {
            const CityRecord& city = game_state.cities[cities[i]];
            if (category == 4) {
                sum += city.size;
                continue;
            }
            survey_city(cities[i]);
            sum += city.size + city_figures.happy - city_figures.unhappy;
        }
        return sum;
    }
    }
}

int16_t historian_ranking(int16_t category, int16_t* order) {
    int32_t value[kSlotCount] = {};
    bool ranked[kSlotCount] = {};
    int16_t n = 0;
    for (int16_t c = 1; c < kSlotCount; ++c)
        if (is_active(c)) value[c] = historian_value(c, category);
    for (;;) {
        int16_t best = -1;
        for (int16_t c = 1; c < kSlotCount; ++c)
            if (is_active(c) && !ranked[c] && (best < 0 || value[c] >= value[best])) best = c;
        if (best < 0) return n;
        ranked[best] = true;
        order[n++] = best;
    }
}

// Ranks 1, 2, 3… earn 7, 6, 5… points. Slot 0's entry counts the times points were awarded.
void award_historian_points(const int16_t* order, int16_t count) {
    for (int16_t r = 0; r < count; ++r) {
        int16_t& points = game_state.historian_points[order[r] & 7];
        points = word(int32_t(points) + 7 - r);
    }
    int16_t& given = game_state.historian_points[0];
    given = word(int32_t(given) + 1);
}

// Counts the n for which 5·(1+…+n) is below points. For example, 30 gives 2 (sums 5, 15) and 31
// gives 3. Points of 0 or less give 0.
int16_t palace_steps(int16_t points) {
    int32_t sum = 0;
    int16_t n = 0;
    // The sum runs in 32 bits, so the largest points still end the count.
    while (sum < points) {
        ++n;
        sum += 5 * n;
    }
    return int16_t(std::max<int16_t>(int16_t(n - 1), 0));
}

}  // namespace game
