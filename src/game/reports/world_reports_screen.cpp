/*
 * Draws the world reports: wonders with their cities and owners, the top five cities with their
 * citizens and wonders, a small world map of what the human player sees, the demographics with
 * ranks, the power graph, and the historian's ranking. Each report saves the screen first and ends
 * in report_close, which waits for the player and restores it. The top-cities, demographics and
 * historian reports survey cities through report_figures, so opening them may reassign worked
 * squares. The historian also awards points after drawing, so opening it changes the game state.
 */
#include "game/reports/world_reports_screen.h"

#include <algorithm>

#include "game/affairs/advances.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_screen.h"
#include "game/diplomacy/relations.h"
#include "game/reports/replay.h"
#include "game/reports/report_figures.h"
#include "game/reports/report_screen.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/main_screen.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "video/pages.h"

namespace game {

namespace {

// The slot is masked to 0..7 before the colour table is read, so any value picks the colour of its
// low three bits.
uint8_t civ_colour(int16_t civ) {
    return kSlotLightColours[civ & 7];
}

const char* city_name(int16_t city) {
    const CityRecord& c = game_state.cities[city & (kCityCount - 1)];
    return name_field(game_state.city_names[c.name_index], kCityNameSize);
}

// Unlike report_header, this draws no title or nation lines; each caller draws its own heading. It
// pairs with report_close, which restores the saved screen.
void start_screen(uint8_t colour) {
    pointer_off();
    save_screen();
    fill_box(0, 0, 319, 199, colour);
}

}  // namespace

// --- Wonders of the World ------------------------------------------------------

void wonders_report() {
    start_screen(3);
    draw_shadow_text("The Wonders of the World", 100, 12, 15);
    int16_t y = 32;
    for (int16_t w = 1; w <= kWonderCount; ++w) {
        const int16_t held = game_state.wonder_city[w];
        // Wonders never built have city -1 and take no line.
        if (held == -1) continue;
        // The page turns when the next frame would start below 180. The repaint does not save
        // again, so report_close still restores the screen from before the first page.
        if (y > 180) {
            wait_for_key_or_click();
            fill_box(0, 0, 319, 199, 3);
            draw_shadow_text("The Wonders of the World", 100, 12, 15);
            y = 32;
        }
        // The city is looked up again through wonder_city_of. A negative result, or a city no
        // longer in use, is shown as destroyed and framed in slot 0's colour.
        const int16_t city = wonder_city_of(w);
        const bool lost = city < 0 || game_state.cities[city].status == -1;
        const int16_t owner = lost ? int16_t(0) : int16_t(game_state.cities[city].owner & 7);
        // Wonders 1..7 read "The X of City" and later ones "X in City".
        const bool ancient = w <= 7;
        clear_message();
        if (ancient) append_message("The ");
        append_message(kImprovements[w + kWonderEntryOffset].name);
        if (lost) {
            append_message(" (Destroyed)");
        } else {
            append_message(ancient ? " of " : " in ");
            append_message(city_name(city));
            append_message(". (");
            append_message(civ_adjective(owner).c_str());
            append_message(")");
        }
        draw_frame(8, y, 303, 15, civ_colour(owner));
        draw_improvement_icon(int16_t(w + kWonderEntryOffset), 16, int16_t(y + 3));
        char text[80];
        // The text is limited to 270 pixels, so from x 40 it ends inside the frame, whose right
        // edge is at 311.
        fit_text(message_buffer, 270, text, sizeof text);
        draw_text_transparent(text, 40, int16_t(y + 5), 15);
        // Each wonder takes 24 pixels, so a page holds seven, at y 32 through 176.
        y = int16_t(y + 24);
    }
    report_close();
}

// --- Top Five Cities -------------------------------------------------------------

void top_cities_report() {
    int16_t cities[5], scores[5];
    // top_cities surveys its candidates before start_screen, so its work happens before the screen
    // is saved.
    const int16_t n = top_cities(cities, scores);
    start_screen(3);
    draw_shadow_text("The Top Five Cities in the World", 80, 12, 15);
    for (int16_t k = 0; k < n; ++k) {
        // Rows are 32 pixels apart from y 32. The fifth row starts at 160, and its 25-pixel frame
        // ends above the bottom of the screen.
        const int16_t y = int16_t(32 * k + 32);
        const CityRecord& city = game_state.cities[cities[k]];
        const int16_t owner = int16_t(city.owner & 7);
        clear_message();
        append_message_number(int16_t(k + 1));
        append_message(". ");
        append_message(city_name(cities[k]));
        append_message(" (");
        append_message(civ_adjective(owner).c_str());
        append_message(")");
        draw_centred_text(message_buffer, 160, int16_t(y + 3), civ_colour(owner));
        // Surveyed again so that city_figures holds this city's figures when its citizens are
        // drawn.
        survey_city(cities[k]);
        draw_city_citizens(cities[k], 48, int16_t(y + 10), 160);
        int16_t wonders[kWonderCount];
        const int16_t count = wonders_in_city(cities[k], wonders);
        // Wonder icons start 8 pixels past the citizen row, which is 8 pixels per citizen and
        // capped at 160. For example, size 12 starts them at x 152. Icons follow every 19 pixels
        // while x stays below 293.
        int16_t x = int16_t(48 + std::clamp<int16_t>(int16_t(8 * city.size), 0, 160) + 8);
        for (int16_t i = 0; i < count && x < 293; ++i, x = int16_t(x + 19))
            draw_improvement_icon(int16_t(wonders[i] + kWonderEntryOffset), x, int16_t(y + 12));
        draw_frame(8, y, 303, 25, civ_colour(owner));
    }
    report_close();
}

// --- World Map -----------------------------------------------------------------------

namespace {

bool human_sees(int16_t x, int16_t y) {
    const int16_t human = int16_t(game_state.human_player & 7);
    // The visibility map is stored column by column, with one bit per slot in each square.
    return (game_state.visibility_map[x * kMapHeight + y] >> human) & 1;
}

// The vertical shift that centres the human player's units and cities.
int16_t world_map_shift() {
    const int16_t human = int16_t(game_state.human_player & 7);
    for (int16_t x = 0; x < kMapWidth; ++x)
        if (human_sees(x, 0) || human_sees(x, kMapHeight - 1)) return 0;
    int16_t top = kMapHeight, bottom = -1;
    const auto take = [&](int16_t y) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    for (const UnitRecord& u : game_state.units[human])
        if (u.type != -1) take(u.y);
    for (const CityRecord& c : game_state.cities)
        if (c.status != -1 && c.owner == human) take(c.y);
    if (bottom < 0) return 0;
    // The midpoint of the highest and lowest rows holding the human's units or cities moves to row
    // 25. For example, rows 10 to 30 give midpoint 20 and a shift of 5. With no units or cities
    // the shift is 0.
    return int16_t(25 - (top + bottom) / 2);
}

void block(int16_t sx, int16_t sy, int16_t size, uint8_t colour) {
    fill_box(sx, sy, int16_t(sx + size - 1), int16_t(sy + size - 1), colour);
}

}  // namespace

void world_map_report(bool detailed) {
    start_screen(0);
    const int16_t human = int16_t(game_state.human_player & 7);
    // The offset puts the capital's column at map x 40 after wrapping. Each square is 4 pixels
    // wide, so the capital lands near pixel 160.
    const int16_t e = int16_t(40 - game_state.capital_x[human]);
    const int16_t d = world_map_shift();
    const auto screen_x = [&](int16_t x) { return int16_t(4 * wrap_x(int16_t(x + e))); };
    const auto screen_y = [&](int16_t y) { return int16_t(4 * (y + d)); };
    // Rows pushed above 0 or below 196 by the shift are left out entirely: their squares, units
    // and cities.
    const auto on_screen = [&](int16_t y) { return screen_y(y) >= 0 && screen_y(y) <= 196; };
    for (int16_t y = 0; y < kMapHeight; ++y) {
        if (!on_screen(y)) continue;
        for (int16_t x = 0; x < kMapWidth; ++x) {
            if (!human_sees(x, y)) continue;
            const int16_t terrain = terrain_at(x, y);
            // A detailed map copies a 4 x 4 terrain tile from the map page. The column comes from
            // the terrain, and the row alternates with the parity of x + y. Otherwise, and for
            // terrain below 0, a plain block is drawn: one colour for ocean, another for
            // everything else.
            if (detailed && terrain >= 0)
                copy_rect(page_port(kMapPage), int16_t(160 + 4 * terrain), int16_t(111 + 4 * ((x + y) & 1)), 4, 4,
                          screen_port, screen_x(x), screen_y(y));
            else
                block(screen_x(x), screen_y(y), 4, terrain == kOcean ? uint8_t(1) : uint8_t(2));
        }
    }
    const auto city_shown = [&](const CityRecord& c) {
        // A city is shown if it is in use, belongs to the human or has a nonzero seen size, lies
        // on the map, and stands on a square the human sees.
        return c.status != -1 && (c.owner == human || c.seen_size != 0) && c.x < kMapWidth && c.y < kMapHeight &&
               human_sees(c.x, c.y);
    };
    for (int16_t s = 0; s < kSlotCount; ++s)
        for (int16_t u = 0; u < kScratchUnit; ++u) {
            const UnitRecord& unit = game_state.units[s][u];
            if (unit.type == -1 || unit.x >= kMapWidth || unit.y >= kMapHeight || !on_screen(unit.y)) continue;
            // Foreign units are drawn only when the human's bit is set in their seen mask.
            if (s != human && !((unit.seen_by_mask >> human) & 1)) continue;
            const int16_t c = city_index_at(unit.x, unit.y);
            // A unit on a shown city is skipped, because the city's block covers that square.
            if (c >= 0 && city_shown(game_state.cities[c])) continue;
            // A 3 x 3 block offset by one pixel is drawn first, then the unit's colour over it,
            // which leaves a one-pixel edge on two sides.
            block(int16_t(screen_x(unit.x) + 1), int16_t(screen_y(unit.y) + 1), 3, 0);
            block(screen_x(unit.x), screen_y(unit.y), 3, civ_colour(s));
        }
    // Cities are drawn after the units, so their blocks lie on top.
    for (const CityRecord& c : game_state.cities)
        if (city_shown(c) && on_screen(c.y)) block(screen_x(c.x), screen_y(c.y), 4, civ_colour(c.owner));
    report_close();
}

// --- Demographics ----------------------------------------------------------------------

namespace {

constexpr const char* kRowLabels[kDemographicRows] = {
    "Approval Rating:", "Population:",      "GNP:",           "Mfg. Goods:",       "Land Area:",
    "Literacy:",        "Disease:",         "Pollution:",     "Life Expectancy:",  "Family Size:",
    "Military Service:", "Annual Income:", "Productivity:"};
constexpr const char* kRowUnits[kDemographicRows] = {
    "%", "", " million $", " Mtons", ",000 sq.miles", "%", "%", "0 tons/year", " years", " children",
    " years", "$ per capita", ""};
constexpr const char* kShortUnits[kDemographicRows] = {"%", "0000", "M$", " Mtons", ",000", "%", "%",
                                                       "0 tons", " yrs", "", " yrs", "$", ""};

void append_value(int16_t row, int32_t value) {
    // Family size is stored in tenths and printed as whole.tenth; for example, 23 prints as "2.3".
    if (row == kRowFamilySize) {
        append_long(value / 10);
        append_message(".");
        append_long(value % 10 < 0 ? -(value % 10) : value % 10);
    } else {
        append_long(value);
    }
}

const char* rank_suffix(int16_t rank) {
    // Only ranks 1 to 3 get their own suffix; every other rank gets "th".
    return rank == 1 ? "st" : rank == 2 ? "nd" : rank == 3 ? "rd" : "th";
}

}  // namespace

void demographics_report(int16_t slot) {
    Demographics all[kSlotCount];
    // Only active slots and the reporting slot are computed. The other entries stay zero, and slot
    // 0 is never filled.
    for (int16_t c = 1; c < kSlotCount; ++c)
        if (is_active(c) || c == slot) all[c] = demographics_of(c);
    start_screen(1);
    clear_message();
    append_message(civ_adjective(slot).c_str());
    append_message(" Demographics");
    draw_centred_text(message_buffer, 160, 4, 15);
    for (int16_t row = 0; row < kDemographicRows; ++row) {
        const int16_t y = int16_t(24 + 12 * row);
        draw_screen_line(0, int16_t(y - 3), 319, int16_t(y - 3), 9);
        draw_text_transparent(kRowLabels[row], 8, y, 15);
        clear_message();
        // Population has its own formatter and no unit text from the table.
        if (row == kRowPopulation) {
            append_population(all[slot].value[row]);
        } else {
            append_value(row, all[slot].value[row]);
            append_message(kRowUnits[row]);
        }
        draw_text_transparent(message_buffer, 104, y, 15);
        const int16_t rank = demographic_rank(all, row, slot);
        clear_message();
        append_message_number(rank);
        append_message(rank_suffix(rank));
        draw_shadow_text(message_buffer, 192, y, 15);
        const int16_t best = demographic_best(all, row);
        // The leader's value is shown only when another civilization leads and the reporting slot
        // has an embassy with it. It is right-aligned to end at x 318, in the leader's colour.
        if (best < 0 || best == slot || !has_embassy(slot, best)) continue;
        clear_message();
        append_message("(");
        append_message(civ_plural(best).c_str());
        append_message(": ");
        append_value(row, all[best].value[row]);
        append_message(kShortUnits[row]);
        append_message(")");
        draw_text_transparent(message_buffer, int16_t(318 - text_width(message_buffer)), y, civ_colour(best));
    }
    report_close();
}

// --- The power graph ---------------------------------------------------------------------

void power_graph() {
    start_screen(8);
    draw_frame(4, 9, 311, 183, 0);
    set_font(2);
    // A vertical line marks every 50 turns, up to the current turn capped at 600. One pixel stands
    // for two turns, so turn 600 falls at x 304.
    const int16_t last = std::min<int16_t>(game_state.turn, 600);
    for (int16_t turn = 50; turn <= last; turn = int16_t(turn + 50)) {
        const int16_t x = int16_t(turn / 2 + 4);
        draw_screen_line(x, 9, x, 192, 0);
        // Only every second line, each 100 turns, gets a year label.
        if (turn % 100 != 0) continue;
        const int16_t year = turn_to_year(turn);
        clear_message();
        // The year is printed without its sign and followed by BC or AD.
        append_message_number(year < 0 ? int16_t(-year) : year);
        append_message(year < 0 ? "BC" : "AD");
        draw_text_transparent(message_buffer, int16_t(turn / 2), 194, 15);
    }
    set_font(1);
    const int16_t entries = power_graph_entries();
    const int16_t scale = power_graph_scale(entries);
    for (int16_t c = 1; c < kSlotCount; ++c) {
        if (!power_graph_shows(c)) continue;
        // Each civilization's name is listed in its colour at y 8 per slot plus 4, down the left
        // edge.
        draw_text_transparent(civ_adjective(c).c_str(), 8, int16_t(8 * c + 4), civ_colour(c));
        // Each line starts at the bottom-left corner (4, 192).
        int16_t px = 4, py = 192;
        for (int16_t j = 0; j < entries; ++j) {
            // Each recorded entry advances 2 pixels, so 150 entries reach x 302.
            const int16_t x = int16_t(2 * j + 4);
            const int16_t y = power_graph_y(game_state.power_history[j][c], scale);
            draw_screen_line(px, py, x, y, civ_colour(c));
            px = x;
            py = y;
        }
    }
    draw_shadow_text("DOMINARA POWERGraph", 100, 2, 15);
    report_close();
}

// --- The historian -------------------------------------------------------------------------

namespace {

constexpr const char* kHistorians[4] = {"Thucydides", "Tacitus", "Ban Gu", "Al-Tabari"};
constexpr const char* kCategories[kHistorianCategories] = {"WEALTHIEST", "MOST POWERFUL", "MOST ADVANCED",
                                                           "HAPPIEST", "LARGEST"};
constexpr const char* kRankWords[7] = {"Glorious", "Great", "Fine", "Mediocre", "Puny", "Pathetic", "Hopeless"};

}  // namespace

void historian_report() {
    start_screen(3);
    // Both the category and the historian are chosen at random each time the report opens.
    const int16_t category = random(kHistorianCategories);
    const int16_t historian = random(4);
    clear_message();
    append_message(kHistorians[historian]);
    append_message(" completes his epic history:");
    draw_centred_text(message_buffer, 160, 4, 15);
    clear_message();
    append_message("'The ");
    append_message(kCategories[category]);
    append_message(" Civilizations in the World'");
    draw_centred_text(message_buffer, 160, 12, 15);
    int16_t order[kSlotCount];
    const int16_t count = historian_ranking(category, order);
    const int16_t human = int16_t(game_state.human_player & 7);
    int16_t shown = 0;
    // At most seven ranks are drawn, one for each rank word. The word and number follow the rank,
    // so a skipped civilization leaves a gap in the numbers while the shown ones pack into
    // consecutive rows.
    for (int16_t r = 0; r < count && r < 7; ++r) {
        const int16_t c = order[r];
        // Other civilizations are hidden unless the human has an embassy with them; difficulty 0
        // shows every one.
        if (c != human && !has_embassy(human, c) && game_state.difficulty != 0) continue;
        pointer_on();
        // Pauses 60 ticks before each entry, with the pointer shown.
        wait_ticks(60);
        pointer_off();
        const int16_t y = int16_t(32 + 24 * shown++);
        // The palace reflects the points held before this report, because the award comes after
        // the drawing.
        draw_palace_silhouette(c, palace_steps(game_state.historian_points[c]), 128, int16_t(y - 13));
        draw_frame(8, y, 303, 15, civ_colour(c));
        clear_message();
        append_message_number(int16_t(r + 1));
        append_message(". The ");
        append_message(kRankWords[r]);
        append_message(" Civilization of the ");
        append_message(civ_plural(c).c_str());
        append_message(".");
        draw_text_transparent(message_buffer, 40, int16_t(y + 5), 15);
    }
    // Every ranked civilization is awarded, hidden ones included, and the count of reports given
    // grows by one.
    award_historian_points(order, count);
    // Discards keys pressed during the pauses, so they cannot close the report as soon as
    // report_close starts waiting.
    flush_input();
    report_close();
}

}  // namespace game
