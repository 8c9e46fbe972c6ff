/*
 * Draws the advisors' report screens for one player slot: city status, military status followed by
 * military losses, intelligence with a detail page per civilization, attitude, trade and science.
 * Each screen opens with report_header, lays out its lines with a ReportPager that starts a new
 * page when it runs out of room, and ends with report_close. Text is built in the shared message
 * buffer with clear_message and the append calls, then drawn by text_at, so each line must be
 * fully built before it is drawn. Per-city numbers come from city_figures, which survey_city fills
 * for one city at a time.
 */
#include "game/reports/advisor_reports_screen.h"

#include <algorithm>

#include "game/affairs/advances.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_screen.h"
#include "game/diplomacy/relations.h"
#include "game/reports/report_figures.h"
#include "game/reports/report_screen.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_buffer.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"

namespace game {

namespace {

constexpr int16_t kDefenceMinister = 160, kDomesticAdvisor = 200, kScienceAdvisor = 280;
constexpr int16_t kResearchIcon = 12;

// Only the low three bits of `civ` pick the colour, so the index stays within 0..7.
uint8_t civ_colour(int16_t civ) {
    return kSlotLightColours[civ & 7];
}

const char* city_name(int16_t city) {
    // The city index keeps only the bits of kCityCount - 1 before it is used.
    const CityRecord& c = game_state.cities[city & (kCityCount - 1)];
    return name_field(game_state.city_names[c.name_index], kCityNameSize);
}

// Draws whatever the message buffer holds now, so the next clear_message starts the next piece of
// text.
void text_at(int16_t x, int16_t y, uint8_t colour) {
    draw_text_transparent(message_buffer, x, y, colour);
}

// The unit type's line of the military reports: rule line, picture, name.
void unit_type_line(int16_t slot, int16_t type, int16_t k, int16_t y, int16_t name_x, uint8_t line_colour,
                    int16_t line_y) {
    // The rule runs from name_x to the screen's right edge. The unit picture alternates between x
    // 2 and x 18 as k changes from even to odd, and sits 4 pixels above the text.
    draw_screen_line(name_x, line_y, 319, line_y, line_colour);
    draw_icon(unit_icon(slot, type), k % 2 ? int16_t(18) : int16_t(2), int16_t(y - 4));
    draw_text_transparent(name_field(game_state.unit_types[type].name, 12), name_x, y, 15);
}

}  // namespace

// --- City Status ---------------------------------------------------------------

void city_status_report(int16_t slot) {
    report_header("CITY STATUS", 8);
    ReportPager pager("CITY STATUS", 8, 32, 191);
    int16_t cities[kCityCount];
    const int16_t n = cities_of(slot, cities);
    for (int16_t i = 0; i < n; ++i) {
        const int16_t y = pager.line();
        // Must come before the food, shield and trade figures below, which read city_figures for
        // this city.
        survey_city(cities[i]);
        const CityRecord& city = game_state.cities[cities[i]];
        draw_text_transparent(city_name(cities[i]), 8, y, 15);
        clear_message();
        append_message_number(city.size);
        append_message("-");
        append_message_number(city_figures.food);
        append_message("{ ");
        append_message_number(city_figures.shields);
        append_message("| ");
        append_message_number(city_figures.trade);
        append_message("}");
        text_at(80, y, 15);
        clear_message();
        // Negative production values get their name fitted into 96 pixels; other names are
        // appended at full length.
        if (city.production < 0) {
            char name[32];
            fit_text(production_name(city.production), 96, name, sizeof name);
            append_message(name);
        } else {
            append_message(production_name(city.production));
        }
        append_message("\x87 (");
        append_message_number(city.shield_stock);
        append_message("/");
        // The cost is widened before it is multiplied by 10, so a rule cost of 40 shows as 400
        // without the multiplication overflowing 16 bits.
        append_long(int32_t(production_rule_cost(city.production)) * 10);
        append_message(")");
        text_at(172, y, 15);
        pager.advance(8);
    }
    report_close();
}

// --- Military -------------------------------------------------------------------

void military_report(int16_t slot) {
    report_header("MILITARY STATUS", 1);
    draw_advisor_portrait(kDefenceMinister);
    ReportPager pager("MILITARY STATUS", 1, 32, 184);
    int16_t k = 0;
    for (int16_t t = 0; t < kUnitTypeCount; ++t) {
        // k counts only the listed types, so the pictures alternate between the rows actually
        // shown.
        if (!military_type_listed(slot, t)) continue;
        const int16_t y = pager.line();
        const UnitTypeRecord& u = game_state.unit_types[t];
        unit_type_line(slot, t, k++, y, 36, 9, int16_t(y - 2));
        clear_message();
        append_message("(");
        append_message_number(u.attack);
        append_message("/");
        append_message_number(u.defence);
        append_message("/");
        append_message_number(u.moves);
        append_message(")");
        text_at(112, y, 11);
        // A zero count leaves its column blank instead of printing 0.
        if (game_state.units_active[slot][t] != 0) {
            clear_message();
            append_message_number(game_state.units_active[slot][t]);
            append_message(" active");
            text_at(168, y, 15);
        }
        if (game_state.units_in_production[slot][t] != 0) {
            clear_message();
            append_message_number(game_state.units_in_production[slot][t]);
            append_message(" in production");
            text_at(232, y, 11);
        }
        pager.advance(9);
    }
    report_close();
    military_losses_report(slot);
}

void military_losses_report(int16_t slot) {
    report_header("MILITARY LOSSES", 4);
    ReportPager pager("MILITARY LOSSES", 4, 28, 185);
    // Frames the own slot's column from y 25 down to the current line. It is drawn before each
    // page change and once at the end, so every page gets its frame.
    const auto frame_own_column = [&] {
        draw_frame(100, 25, 18, int16_t(pager.y - 25), civ_colour(slot));
    };
    int16_t k = 0;
    // The loop stops one type short of kUnitTypeCount.
    for (int16_t t = 0; t + 1 < kUnitTypeCount; ++t) {
        if (!losses_type_listed(t)) continue;
        // The page is checked here instead of through pager.line, so the frame can be drawn before
        // the page is replaced.
        if (pager.y > pager.bottom) {
            frame_own_column();
            pager.new_page();
        }
        const int16_t y = pager.y;
        unit_type_line(slot, t, k++, y, 36, 8, int16_t(y - 1));
        clear_message();
        append_message_number(game_state.units_lost[slot][t]);
        text_at(104, y, 12);
        int16_t x = 104;
        for (int16_t c = 1; c < kSlotCount; ++c) {
            if (c == slot) continue;
            // x moves 28 pixels for every other slot, even one with no losses, so each slot keeps
            // its own column: with slot 2 as owner, slot 1 is at 132 and slot 3 at 160.
            x = int16_t(x + 28);
            if (game_state.units_lost[c][t] == 0) continue;
            clear_message();
            append_message_number(game_state.units_lost[c][t]);
            text_at(x, y, civ_colour(c));
        }
        pager.advance(7);
    }
    frame_own_column();
    report_close();
}

// --- Intelligence -----------------------------------------------------------

namespace {

// Lists each other slot from 1 up that is at peace or in contact, three to a row at x 16, 112 and
// 208. The next one would land at 304, past 240, so it wraps to x 16 eight pixels lower. Slots
// with neither relation take no place.
void relations_row(int16_t p, int16_t y) {
    int16_t x = 16;
    for (int16_t j = 1; j < kSlotCount; ++j) {
        if (j == p) continue;
        const int16_t word = game_state.diplomacy[p][j];
        clear_message();
        append_message(civ_plural(j).c_str());
        // Peace is tested before contact, so a word with both bits shows PEACE.
        if (word & kRelationPeace)
            append_message(":\x8F PEACE");
        else if (word & kRelationContact)
            append_message(":\x8C WAR");
        else
            continue;
        text_at(x, y, 7);
        x = int16_t(x + 96);
        if (x > 240) {
            x = 16;
            y = int16_t(y + 8);
        }
    }
}

// Block i starts at y 24i + 32. Another civilization the human player has no embassy with gets
// only the note; the human player's own block is always shown in full.
void intelligence_block(int16_t p, int16_t i) {
    const int16_t human = int16_t(game_state.human_player & 7);
    const int16_t y = int16_t(24 * i + 32);
    draw_screen_line(0, int16_t(y - 2), 319, int16_t(y - 2), 9);
    if (p != human && !has_embassy(human, p)) {
        draw_text_transparent("No embassy established.", 96, y, civ_colour(p));
        return;
    }
    clear_message();
    append_message(civ_plural(p).c_str());
    append_message(": ");
    append_message(name_field(game_state.leader_names[p], 14));
    draw_shadow_text(message_buffer, 8, y, 15);
    clear_message();
    // The government index is clamped into the table, so an out-of-range value names the first or
    // last government.
    append_message(kGovernments[std::clamp<int16_t>(game_state.government[p], 0, kGovernmentCount - 1)].name);
    append_message(", ");
    append_message_number(game_state.treasury[p]);
    append_message("$");
    // Unit counts appear only when difficulty is 0 or 1.
    if (game_state.difficulty <= 1) {
        append_message(", ");
        append_message_number(game_state.military_unit_count[p]);
        append_message(" Units.");
    }
    text_at(160, y, civ_colour(p));
    relations_row(p, int16_t(y + 8));
    // The human player's own block gets no INFO button; the others are numbered from 1 in block
    // order.
    if (p != human) {
        clear_message();
        append_message("INFO");
        append_message_number(int16_t(i + 1));
        draw_button(281, int16_t(24 * i + 20), 318, int16_t(24 * i + 29), message_buffer, civ_colour(p));
    }
}

}  // namespace

void intelligence_report() {
    report_header("INTELLIGENCE REPORT", 1);
    int16_t civs[kSlotCount];
    const int16_t n = intelligence_blocks(civs);
    for (int16_t i = 0; i < n; ++i) intelligence_block(civs[i], i);
    pointer_on();
    for (;;) {
        const ReportInput in = wait_report_input();
        int16_t block = -1;
        // Keys and clicks are handled in turn. A digit or a click at x 282 or more that finds no
        // usable block keeps the loop waiting. Any other key, or a click further left, ends the
        // report without a detail page.
        if (in.key != 0) {
            const uint8_t ch = uint8_t(in.key);
            // A digit of a block that does not exist or shows no embassy is
            // ignored; any other key ends the report.
            if (ch >= '1' && ch <= '7') {
                block = intelligence_block_of_key(in.key, civs, n);
                if (block < 0) continue;
            }
        } else if (in.x >= 282) {
            block = intelligence_block_at(in.x, in.y, civs, n);
            if (block < 0) continue;
        }
        pointer_off();
        // The screen is restored after the detail page as well as without one, so both ways out
        // leave the same screen.
        if (block >= 0) intelligence_detail(civs[block]);
        restore_screen();
        pointer_on();
        return;
    }
}

void intelligence_detail(int16_t civ) {
    report_header("INTELLIGENCE REPORT", 1, false);
    clear_message();
    append_message("Subject: the ");
    append_message(civ_plural(civ).c_str());
    draw_shadow_text(message_buffer, 16, 32, 15);
    clear_message();
    append_message("Leader:\x8F ");
    append_message(ruler_title(civ));
    append_message(" ");
    append_message(name_field(game_state.leader_names[civ], 14));
    text_at(16, 44, 9);
    int16_t y = 52;
    const NationRule& nation = kNations[game_state.nation_of_player[civ] & (kNationCount - 1)];
    const struct {
        int8_t trait;
        const char* positive;
        const char* negative;
    } traits[] = {{nation.aggression, "Aggressive", "Friendly"},
                  {nation.expansion, "Expansionistic", "Perfectionist"},
                  {nation.civility, "Civilized", "Militaristic"}};
    for (const auto& t : traits) {
        // A zero trait is left out; a positive one shows the first word and a negative one the
        // second.
        if (t.trait == 0) continue;
        draw_text_transparent(t.trait > 0 ? t.positive : t.negative, 24, y, 7);
        y = int16_t(y + 8);
    }
    const int16_t capital = capital_city(civ);
    clear_message();
    append_message("Capital:\x8F ");
    // A negative capital_city result shows NONE.
    append_message(capital >= 0 ? city_name(capital) : "NONE");
    text_at(16, y, 9);
    y = int16_t(y + 8);
    clear_message();
    append_message("Government:\x8F ");
    append_message(kGovernments[std::clamp<int16_t>(game_state.government[civ], 0, kGovernmentCount - 1)].name);
    text_at(16, y, 9);
    y = int16_t(y + 8);
    clear_message();
    append_message("Treasury:\x8F ");
    append_message_number(game_state.treasury[civ]);
    append_message("$");
    text_at(16, y, 9);
    y = int16_t(y + 8);
    if (game_state.difficulty <= 1) {
        clear_message();
        append_message("Military:\x8F ");
        append_message_number(game_state.military_unit_count[civ]);
        append_message(" Units.");
        text_at(16, y, 9);
        y = int16_t(y + 8);
    }
    draw_text_transparent("Foreign Affairs:", 16, y, 9);
    y = int16_t(y + 8);
    for (int16_t j = 1; j < kSlotCount; ++j) {
        // Only civilizations in contact are listed, and each shows peace or war.
        if (j == civ || !(game_state.diplomacy[civ][j] & kRelationContact)) continue;
        clear_message();
        append_message(game_state.diplomacy[civ][j] & kRelationPeace ? "At\x8F PEACE" : "At\x8C WAR");
        append_message("\x87 with the ");
        append_message(civ_plural(j).c_str());
        append_message(".");
        text_at(24, y, 7);
        y = int16_t(y + 8);
    }
    draw_text_transparent("Technologies:", 16, y, 9);
    y = int16_t(y + 8);
    // Advances are listed from the highest index down, and the list stops once y reaches 192, so
    // on a crowded page the lowest indices are the ones left off. Indices of 67 and above are
    // skipped.
    for (int16_t a = kAdvanceCount - 1; a >= 0 && y < 192; --a) {
        if (!has_advance(civ, a) || a >= 67) continue;
        draw_text_transparent(kAdvances[a].name, 24, y, 7);
        y = int16_t(y + 8);
    }
    pointer_on();
    wait_for_key_or_click();
    pointer_off();
}

// --- Attitude -----------------------------------------------------------------

void attitude_report(int16_t slot) {
    // The icons are drawn in this order, 18 pixels apart, from x 212 on the box filled behind
    // them.
    static constexpr int16_t kHappyBuildings[] = {kBuildingTemple, kBuildingMarketPlace, kBuildingBank,
                                                 kBuildingCathedral, kBuildingColosseum};
    report_header("ATTITUDE SURVEY", 9);
    ReportPager pager("ATTITUDE SURVEY", 9, 32, 190);
    int16_t cities[kCityCount];
    const int16_t n = cities_of(slot, cities);
    for (int16_t i = 0; i < n; ++i) {
        const int16_t y = pager.line();
        survey_city(cities[i]);
        clear_message();
        append_message(city_name(cities[i]));
        append_message(":");
        text_at(16, y, 15);
        // The citizen row alternates between x 80 and x 84 from one city to the next.
        draw_city_citizens(cities[i], i % 2 ? int16_t(84) : int16_t(80), int16_t(y - 3), 124);
        fill_box(212, int16_t(y - 1), 301, int16_t(y + 8), 11);
        int16_t x = 212;
        for (int16_t m : kHappyBuildings)
            if (has_building(game_state.cities[cities[i]], m)) {
                draw_improvement_icon(m, x, int16_t(y - 1));
                x = int16_t(x + 18);
            }
        pager.advance(10);
    }
    const AttitudeTotals t = attitude_totals(slot);
    // pager.y is 10 past the last line after its advance, so y lands 8 below the last city's line.
    // With no cities it is 40, and past 191 the totals go on a new page.
    int16_t y = n > 0 ? int16_t(pager.y - 10 + 8) : int16_t(40);
    if (y > 191) {
        pager.new_page();
        y = pager.y;
    }
    // The totals are cut to the int16 range before percent_of, and the content share is what
    // remains of the sizes after happy and unhappy.
    const int16_t sizes = int16_t(std::min<int32_t>(t.sizes, 32767));
    clear_message();
    append_message("Population: ");
    append_population(citizen_sum(slot));
    append_message(" Happy:");
    percent_of(int16_t(std::min<int32_t>(t.happy, 32767)), sizes);
    append_message("% Content:");
    percent_of(int16_t(std::clamp<int32_t>(t.sizes - t.happy - t.unhappy, -32768, 32767)), sizes);
    append_message("% Unhappy:");
    percent_of(int16_t(std::min<int32_t>(t.unhappy, 32767)), sizes);
    append_message("%");
    text_at(16, y, 15);
    report_close();
}

// --- Trade ------------------------------------------------------------------------

void trade_report(int16_t slot) {
    report_header("TRADE REPORT", 2);
    draw_advisor_portrait(kDomesticAdvisor);
    draw_text_transparent("City Trade", 8, 32, 15);
    ReportPager pager("TRADE REPORT", 2, 40, 179);
    int16_t cities[kCityCount];
    const int16_t n = cities_of(slot, cities);
    for (int16_t i = 0; i < n; ++i) {
        const int16_t y = pager.line();
        survey_city(cities[i]);
        char name[24];
        fit_text(city_name(cities[i]), 62, name, sizeof name);
        draw_shadow_text(name, 16, y, 15);
        clear_message();
        // A city in disorder shows the note instead of its luxury, tax and science figures.
        if (city_status(game_state.cities[cities[i]]) & kCityDisorder) {
            append_message(" \x8C(Disorder)");
        } else {
            append_message(" ");
            append_message_number(city_figures.luxury);
            append_message("\\/");
            append_message_number(city_figures.tax);
            append_message("$/");
            append_message_number(city_figures.science);
            append_message("~");
        }
        text_at(80, y, 10);
        pager.advance(8);
    }
    const TradeFigures t = trade_figures(slot);
    clear_message();
    append_message("Total Income: ");
    append_long(t.income);
    append_message("$");
    text_at(8, int16_t(pager.y + 4), 10);
    if (t.research != 0) {
        clear_message();
        append_message("Discoveries: ");
        append_message_number(t.discovery_turns);
        append_message(" turns");
        text_at(8, int16_t(pager.y + 12), 10);
    }
    draw_text_transparent("Maintenance Costs", 160, 32, 15);
    int16_t y = 40;
    // The right-hand column lists each building from barracks to the last one that has a nonzero
    // cost. It starts again at y 40 on a new page once y passes 176.
    for (int16_t m = kBuildingBarracks; m <= kLastBuilding; ++m) {
        if (t.cost[m] == 0) continue;
        if (y > 176) {
            pager.new_page();
            y = 40;
        }
        clear_message();
        append_message_number(t.count[m]);
        append_message(" ");
        append_message(kImprovements[m].name);
        append_message(", ");
        append_long(t.cost[m]);
        append_message("$");
        text_at(160, y, 14);
        y = int16_t(y + 8);
    }
    clear_message();
    append_message("Total Cost: ");
    append_long(t.total_cost);
    append_message("$");
    text_at(160, int16_t(y + 4), 14);
    report_close();
}

// --- Science ----------------------------------------------------------------------

void science_report(int16_t slot) {
    report_header("SCIENCE REPORT", 1);
    const ScienceFigures s = science_figures(slot);
    // The advisor is drawn only when the bar is narrower than 240 pixels, so a wide bar has the
    // top of the screen to itself.
    if (s.width / 2 < 120) draw_advisor_portrait(kScienceAdvisor);
    const int16_t left = int16_t(160 - s.width / 2);
    fill_box(left, 25, int16_t(left + s.width - 1), 40, 9);
    for (int32_t k = 0; k < s.icons; ++k)
        draw_icon(kResearchIcon, int16_t(left + k * s.spacing / 8), 33);
    const int16_t goal = game_state.human_research;
    // The goal line appears only on the human player's own report and only for a goal from 0 to
    // 66. It is drawn in black one pixel right of the white text as a shadow.
    if (slot == game_state.human_player && goal >= 0 && goal < 67) {
        clear_message();
        append_message("Researching ");
        append_message(kAdvances[goal].name);
        draw_centred_text(message_buffer, 161, 26, 0);
        draw_centred_text(message_buffer, 160, 26, 15);
    }
    ReportPager pager("SCIENCE REPORT", 1, 42, 192);
    int16_t column = 0;
    for (int16_t a = 0; a < 67; ++a) {
        if (!has_advance(slot, a)) continue;
        // Advances fill three columns 100 pixels apart. Past y 189 the next column starts at y 42,
        // and after the third column a new page begins.
        if (pager.y > 189) {
            pager.y = 42;
            if (++column == 3) {
                column = 0;
                pager.new_page();
            }
        }
        draw_text_transparent(kAdvances[a].name, int16_t(8 + 100 * column), pager.y,
                              first_learner(a) == slot ? uint8_t(15) : uint8_t(11));
        pager.advance(7);
    }
    report_close();
}

}  // namespace game
