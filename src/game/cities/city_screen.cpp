/*
 * Draws and runs the city screen. open_city_screen saves the view and the screen, then calls
 * process_city in screen mode. It repeats while an action has set the Opening's reopen flag and
 * the city still exists. run_city_screen draws every region through draw_rest, waits for a key or
 * click, and passes it to act, whose answer either redraws in place, closes, or reopens for a
 * fresh evaluation. The drawn figures come from the shared city_figures, and the hit rectangles in
 * act repeat the coordinates the drawing routines use, so moving a region means changing both.
 */
#include "game/cities/city_screen.h"

#include <cstring>
#include <initializer_list>

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/cities/city_view_screen.h"
#include "game/cities/city_work.h"
#include "game/cities/trade_routes.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_squares.h"
#include "game/ui/map_view.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/input.h"
#include "host/timing.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace game {

// Chooses the panel shown in the lower middle area. It is reset to kPanelInfo on each opening and
// changed by the panel buttons or keys.
int16_t city_panel = kPanelInfo;

namespace {

// Icons of the city screen (the small icons of the icon page).
constexpr int16_t kIconFood = 8, kIconShield = 9, kIconTrade = 10, kIconEmpty = 11;
constexpr int16_t kIconScience = 12, kIconTax = 13, kIconLuxury = 14;
// The icons of a Temple, Colosseum or Cathedral on the HAPPY panel stand
// one icon width apart.
constexpr int16_t kBuildingMarkStep = 16;
// Citizens: 0/1 happy, 2/3 content, 4/5 unhappy, 5 + kind the specialists.
constexpr int16_t kCitizenStep = 8;
constexpr uint8_t kShortfallColour = 12, kOverflowColour = 4, kCorruptionColour = 8;
constexpr uint8_t kOutline = 1, kForeignWorkColour = 12, kUnhappyMarkColour = 12;
constexpr int16_t kMapX = 160, kMapY = 56;
constexpr int16_t kBuildingsLines = 16;
constexpr int16_t kInfoUnitLimit = 18;
constexpr uint16_t kKeyEnter = 13, kKeySpace = 32, kKeyEscape = 27;
constexpr uint16_t kKeyUp = 0x4800, kKeyDown = 0x5000, kKeyLeft = 0x4B00, kKeyRight = 0x4D00;

// What one opening of the screen keeps between its evaluations.
struct Opening {
    // Index into building_lines of the first shown line. MORE advances it by 16, and
    // draw_buildings puts it back to 0 once it passes the end, so paging cycles.
    int16_t improvement_page = 0;
    // Set by draw_buildings when lines remain past this page; a MORE click is only recognized
    // then.
    bool more = false;
    // The owner's unit slots standing in the city, in the order the info panel shows them, so a
    // click or cursor position maps back to a slot.
    int16_t units[kInfoUnitLimit];
    int16_t unit_count = 0;
    bool reopen = false;  // an action left the screen to come back to it
};
// Reset to its defaults at each opening.
Opening g_open;

uint8_t page_colour(uint8_t colour) {
    return colour;
}

// Sprites may stand partly outside their area: they are drawn through a
// port clipped to it, never wrapped round the page.
// A sprite at (x, y) cut to the screen rectangle (x1, y1)..(x2, y2).
void sprite_in(uint16_t sprite, int16_t x, int16_t y, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (sprite == 0) return;
    // The port's origin moves to the area's corner and its limits become the area's size, so the
    // sprite position is passed relative to that corner. Sprite 0 means no picture.
    DrawPort port = screen_port;
    port.x_origin = x1;
    port.y_origin = y1;
    port.x_limit = static_cast<int16_t>(x2 - x1);
    port.y_limit = static_cast<int16_t>(y2 - y1);
    draw_sprite_clipped(port, static_cast<int16_t>(x - x1), static_cast<int16_t>(y - y1), sprite);
}

void icon_in(int16_t index, int16_t x, int16_t y, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // An index outside the icon table draws nothing.
    if (index < 0 || index >= kGameIconCount) return;
    sprite_in(game_icons[index], x, y, x1, y1, x2, y2);
}

void improvement_icon_in(int16_t improvement, int16_t x, int16_t y, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (improvement < 1 || improvement >= kImprovementIconCount) return;
    sprite_in(improvement_icons[improvement], x, y, x1, y1, x2, y2);
}

void icon_on_screen(int16_t index, int16_t x, int16_t y) {
    icon_in(index, x, y, 0, 0, 319, 199);
}

void citizen(int16_t sprite, int16_t x, int16_t y, int16_t x2) {
    // Only faces 0 to 8 are drawn. The port keeps the screen origin and only its right limit moves
    // to x2, so a crowded row is cut off at its end.
    if (sprite < 0 || sprite > 8 || citizen_icons[sprite] == 0) return;
    DrawPort port = screen_port;
    port.x_limit = x2;
    draw_sprite_clipped(port, x, y, citizen_icons[sprite]);
}

int16_t step_for(int16_t width, int16_t count, int16_t hi) {
    // Spacing for count icons in width pixels, counting room for one more. Example: 116 px and 7
    // icons give 116 / 8 = 14, clamped to 8 when hi is 8.
    return clamp_word(width / (count + 1), 1, hi);
}

// A row of `count` icons from x; returns the x after them.
int16_t icon_row(int16_t icon, int16_t count, int16_t x, int16_t y, int16_t step, int16_t x2) {
    for (int16_t i = 0; i < count; ++i, x = static_cast<int16_t>(x + step)) icon_in(icon, x, y, 0, 0, x2, 199);
    return x;
}

void recolour(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t from, uint8_t to) {
    if (w <= 0 || h <= 0) return;
    replace_colour(screen_port, x, y, static_cast<uint16_t>(w), static_cast<uint16_t>(h), from, to);
}

// The index is masked with kCityCount - 1 instead of being range-checked.
const CityRecord& record(int16_t city) {
    return game_state.cities[city & (kCityCount - 1)];
}

bool owner_is_human(int16_t city) {
    return record(city).owner == game_state.human_player;
}

// --- The regions ---------------------------------------------------------

void draw_title(int16_t city) {
    draw_box(2, 1, 208, 21);
    // The title is built by appending to the shared message buffer, so the buffer is cleared
    // first.
    message_text()[0] = 0;
    append_city_name(city);
    append_text(" (Pop:");
    append_population(population_figure(record(city).size));
    append_text(")");
    draw_centred_text(message_text(), 104, 2, 15);
    // The buffer would otherwise become the city view's caption.
    message_text()[0] = 0;
}

// The citizens row of the city screen and of the HAPPY panel: happy,
// content, unhappy, a gap, the specialists; the first `overflow` unhappy
// faces recoloured. Returns the x where the specialists start.
int16_t citizens_row(int16_t city, int16_t x, int16_t y, int16_t width, int16_t happy, int16_t unhappy,
                     int16_t overflow) {
    const CityRecord& c = record(city);
    const int16_t specialists = city_figures.specialists;
    // Content faces are whatever remains of the size after happy, unhappy and specialists, never
    // fewer than 0.
    const int16_t content = clamp_word(c.size - happy - unhappy - specialists, 0, 99);
    const int16_t total = static_cast<int16_t>(c.size + 1);
    // The spacing counts one spare place. Example: size 7 in 192 px gives 192 / 8 = 24, clamped to
    // 8.
    const int16_t step = clamp_word(width / total, 1, kCitizenStep);
    const int16_t x2 = static_cast<int16_t>(x + width);
    // i & 1 alternates between the two pictures of each mood.
    for (int16_t i = 0; i < happy; ++i, x = static_cast<int16_t>(x + step)) citizen(int16_t(i & 1), x, y, x2);
    for (int16_t i = 0; i < content; ++i, x = static_cast<int16_t>(x + step))
        citizen(int16_t(2 + (i & 1)), x, y, x2);
    for (int16_t i = 0; i < unhappy; ++i, x = static_cast<int16_t>(x + step)) {
        citizen(int16_t(4 + (i & 1)), x, y, x2);
        // Only the first `overflow` unhappy faces are recoloured, from colour 15 to
        // kOverflowColour, over one step of width and 16 rows.
        if (i < overflow) recolour(x, y, step, 16, 15, kOverflowColour);
    }
    // A 4 px gap comes before the specialists; their first x is returned so a click can be mapped
    // onto them.
    x = static_cast<int16_t>(x + 4);
    const int16_t first = x;
    for (int16_t s = 0; s < specialists; ++s, x = static_cast<int16_t>(x + step)) {
        current_city = city;
        int16_t kind = specialist_kind(s);
        // Specialist kind 0 uses face 8 (5 + 3); every other kind uses face 5 + kind.
        citizen(static_cast<int16_t>(5 + (kind == 0 ? 3 : kind)), x, y, x2);
    }
    return first;
}

// Where the specialists start on the top row and how far apart they stand, as last drawn; act
// reads both to hit-test clicks.
int16_t specialist_start_x = 0, specialist_step = kCitizenStep;

void draw_citizens_row(int16_t city) {
    const CityRecord& c = record(city);
    // This repeats citizens_row's spacing for width 192, so act turns a click's x into the same
    // slot that was drawn there.
    specialist_step = clamp_word(192 / (c.size + 1), 1, kCitizenStep);
    specialist_start_x = citizens_row(city, 8, 8, 192, city_figures.happy, city_figures.unhappy,
                                      city_figures.unhappy_overflow);
}

void draw_resources(int16_t city) {
    const CityRecord& c = record(city);
    const CityFigures& f = city_figures;
    draw_box(2, 23, 124, 65);
    draw_text_transparent("City Resources", 8, 25, 15);
    const int16_t owner = c.owner;
    // Food: eaten, a gap, the surplus; a shortfall drawn as recoloured icons.
    const int16_t eaten = static_cast<int16_t>(2 * c.size + settler_food(owner) * f.settlers_supported);
    // Draws min(total, used) icons, then a gap, then the difference; when used is larger, the
    // extra icons are recoloured. Example: 5 food against 7 eaten gives 5 icons, a 4 px gap, then
    // 2 icons in kShortfallColour, spaced 116 / 8 = 14 clamped to 8.
    auto split_row = [](int16_t icon, int16_t total, int16_t used, int16_t y, int16_t gap) {
        const int16_t shown = total > used ? total : used;
        const int16_t step = step_for(116, shown, 8);
        int16_t x = 8;
        const int16_t first = total < used ? total : used;
        x = icon_row(icon, first, x, y, step, 123);
        x = static_cast<int16_t>(x + gap);
        if (total >= used) {
            icon_row(icon, static_cast<int16_t>(total - used), x, y, step, 123);
        } else {
            const int16_t start = x;
            x = icon_row(icon, static_cast<int16_t>(used - total), x, y, step, 123);
            recolour(start, y, static_cast<int16_t>(x - start), 8, 15, kShortfallColour);
        }
    };
    split_row(kIconFood, f.food, eaten, 33, 4);
    split_row(kIconShield, f.shields, f.shield_upkeep, 41, 4);
    {
        // Trade is drawn, then after a 2 px gap the corruption lost, recoloured; the spacing
        // counts both.
        const int16_t step = step_for(116, static_cast<int16_t>(f.trade + f.corruption), 8);
        int16_t x = icon_row(kIconTrade, f.trade, 8, 49, step, 123);
        x = static_cast<int16_t>(x + 2);
        const int16_t start = x;
        x = icon_row(kIconTrade, f.corruption, x, 49, step, 123);
        recolour(start, 49, static_cast<int16_t>(x - start), 8, 15, kCorruptionColour);
    }
    // One halved spacing serves luxury, tax and science. Example: a total of 10 with corruption
    // gives 224 / 12 = 18, clamped to 16, then 8.
    const int16_t step =
        static_cast<int16_t>(clamp_word(224 / (f.luxury + f.tax + f.science + f.corruption + 2), 1, 16) / 2);
    int16_t x = icon_row(kIconLuxury, f.luxury, 8, 57, step, 123);
    x = icon_row(kIconTax, f.tax, static_cast<int16_t>(x + 8), 57, step, 123);
    icon_row(kIconScience, f.science, static_cast<int16_t>(x + 8), 57, step, 123);
}

// The small unhappy mark beside a supported unit's picture.
void unhappy_mark(int16_t x, int16_t y) {
    // The mark is skipped when its 3 x 3 box would pass the supported-units area's edge at x 124
    // or y 103.
    if (x + 2 > 124 || y + 2 > 103) return;
    fill_box(x, y, static_cast<int16_t>(x + 2), static_cast<int16_t>(y + 2), kUnhappyMarkColour);
}

void draw_supported_units(int16_t city) {
    const CityRecord& c = record(city);
    const int16_t owner = c.owner;
    const int16_t government = game_state.government[owner];
    // Up to Despotism the first `size` supported units cost no shields; under later governments
    // none are free.
    int16_t n = 0, free_units = government <= kGovernmentDespotism ? c.size : int16_t(0);
    // Military units abroad make citizens unhappy under the Republic (one
    // each) and Democracy (two), one fewer with Women's Suffrage.
    int16_t abroad_marks = 0;
    if (government >= kGovernmentRepublic) {
        abroad_marks = government == kGovernmentRepublic ? int16_t(1) : int16_t(2);
        if (wonder_in_effect(owner, kWonderWomensSuffrage)) abroad_marks = static_cast<int16_t>(abroad_marks - 1);
    }
    for (int16_t u = 0; u < kUnitsPerSlot - 1; ++u) {
        const UnitRecord& unit = game_state.units[owner][u];
        if (unit.type == -1 || unit.home_city != city) continue;
        // Pictures are placed six per row, 16 px apart.
        const int16_t x = static_cast<int16_t>(8 + 16 * (n % 6)), y = static_cast<int16_t>(69 + 16 * (n / 6));
        n = static_cast<int16_t>(n + 1);
        // Two rows fit above the food storage; the rest is clipped.
        icon_in(unit_icon(owner, unit.type), x, y, 0, 66, 124, 103);
        if (unit.type >= kDiplomat) continue;  // Diplomats and Caravans cost nothing
        // A shield icon appears only once the free allowance is used up.
        if (free_units > 0) --free_units;
        else icon_in(kIconShield, static_cast<int16_t>(x + 4), static_cast<int16_t>(y + 9), 0, 66, 124, 103);
        // Type 0 units show one food icon, plus a second from Monarchy upward.
        if (unit.type == 0) {
            icon_in(kIconFood, x, static_cast<int16_t>(y + 9), 0, 66, 124, 103);
            if (government >= kGovernmentMonarchy)
                icon_in(kIconFood, static_cast<int16_t>(x + 3), static_cast<int16_t>(y + 9), 0, 66, 124, 103);
        }
        // Each unit abroad gets abroad_marks marks stacked 4 px apart down its right side.
        if (unit_is_abroad(c, unit))
            for (int16_t m = 0; m < abroad_marks; ++m) unhappy_mark(static_cast<int16_t>(x + 12), static_cast<int16_t>(y + 1 + 4 * m));
    }
}

void draw_city_map_squares(int16_t city) {
    const CityRecord& c = record(city);
    draw_box(127, 23, 208, 104);
    const int16_t human = game_state.human_player;
    for (int16_t k = 0; k < kCitySquareCount; ++k) {
        int16_t x, y;
        // Squares off the map are left as the box background.
        if (!city_square_at(c, k, x, y)) continue;
        const int16_t sx = static_cast<int16_t>(kMapX + 16 * city_squares[k].dx);
        const int16_t sy = static_cast<int16_t>(kMapY + 16 * city_squares[k].dy);
        // The visibility map holds one bit per player per square at x * kMapHeight + y. Squares
        // the human player has not seen are drawn black.
        if (!((game_state.visibility_map[x * kMapHeight + y] >> (human & 7)) & 1)) {
            fill_box(sx, sy, static_cast<int16_t>(sx + 15), static_cast<int16_t>(sy + 15), 0);
            continue;
        }
        draw_square_and_unit(x, y);
        // An outer square that is not worked and that city_square_blocked reports gets a frame in
        // kForeignWorkColour; square 0, the centre, never does.
        if (k != 0 && !((c.worked_squares >> k) & 1u) && city_square_blocked(k))
            draw_frame(sx, sy, 16, 16, kForeignWorkColour);
    }
}

void draw_food_storage(int16_t city) {
    const CityRecord& c = record(city);
    // The factor is kept at least 1 because it divides 80 below.
    const int16_t factor = cost_factor(c.owner) > 0 ? cost_factor(c.owner) : int16_t(1);
    // Example for a human owner with factor 10: rows are 80 / 10 = 8 px apart, and the box ends at
    // 106 + 12 + 80 = 198.
    const int16_t row = static_cast<int16_t>(80 / factor);
    draw_box(2, 106, 91, static_cast<int16_t>(106 + 12 + row * factor));
    draw_text_transparent("Food Storage", 8, 108, 15);
    const int16_t size = c.size > 0 ? int16_t(c.size) : int16_t(1);
    // Each row holds size + 1 icons, so a full store of (size + 1) x factor food, as food_box
    // gives, fills exactly factor rows.
    const int16_t per_row = static_cast<int16_t>(size + 1);
    const int16_t column = clamp_word(80 / size, 1, 8);
    const int16_t bottom = static_cast<int16_t>(106 + 12 + row * factor);
    for (int16_t i = 0; i < c.food_stock; ++i)
        icon_in(kIconFood, static_cast<int16_t>(4 + column * (i % per_row)),
                static_cast<int16_t>(116 + row * (i / per_row)), 3, 107, 90, static_cast<int16_t>(bottom - 1));
    if (has_building(c, kBuildingGranary)) draw_screen_line(3, 155, 90, 155, 15);
}

void draw_production(int16_t city) {
    const CityRecord& c = record(city);
    const int16_t owner = c.owner;
    const int16_t factor = cost_factor(owner) > 0 ? cost_factor(owner) : int16_t(1);
    const int16_t cost = production_cost(owner, c.production);
    const int16_t rows = shield_rows_needed(static_cast<int16_t>(cost / factor), c.shield_stock);
    const int16_t per_row = static_cast<int16_t>(factor * rows);
    // Example: cost 40 with 10 shields per row needs (40 + 9) / 10 = 4 rows, so bottom is 117 + 32
    // + 2 = 151. The box is then kept between 118 and 188.
    const int16_t bottom = static_cast<int16_t>(117 + 8 * ((cost + per_row - 1) / (per_row > 0 ? per_row : 1)) + 2);
    draw_box(230, 99, 317, clamp_word(bottom, 118, 188));
    // A negative production is shown by its name fitted into 86 px; any other production by its
    // unit picture.
    if (c.production < 0) {
        char name[32];
        fit_text(production_name(c.production), 86, name, sizeof name);
        draw_centred_text(name, 274, 100, 15);
    } else {
        icon_in(unit_icon(owner, c.production), 264, 100, 0, 0, 319, 199);
    }
    const int16_t step = clamp_word(84 / (per_row > 0 ? per_row : 1), 1, 8);
    for (int16_t i = 0; i < c.shield_stock; ++i)
        icon_in(kIconShield, static_cast<int16_t>(232 + step * (i % per_row)),
                static_cast<int16_t>(117 + 8 * (i / per_row)), 231, 116, 316, 188);
    // Only the human player's city gets the CHANGE/AUTO. and BUY buttons, whose rectangles act
    // tests.
    if (!owner_is_human(city)) return;
    const bool automatic = (city_status(c) & kCityAutomatic) != 0;
    draw_button(231, 106, 263, 114, automatic ? "AUTO." : "CHANGE", 9);
    draw_button(294, 106, 311, 114, "BUY", 9);
}

// Lines of the buildings list: wonders (w + 24) then improvements.
int16_t building_lines(int16_t city, int16_t* lines) {
    const CityRecord& c = record(city);
    int16_t n = 0;
    // Wonders come first, each stored as w + kLastImprovement, so values above kLastImprovement
    // mark wonder lines for draw_buildings and sell_line. Then come the owned buildings from 1 to
    // kLastBuilding. Callers pass arrays of kImprovementCount entries.
    for (int16_t w = 1; w < kImprovementCount - kLastImprovement; ++w)
        if (wonder_city_of(w) == city) lines[n++] = static_cast<int16_t>(w + kLastImprovement);
    for (int16_t m = 1; m <= kLastBuilding; ++m)
        if (has_building(c, m)) lines[n++] = m;
    return n;
}

void draw_buildings(int16_t city, int16_t highlight) {
    draw_box(211, 1, 317, 97);
    int16_t lines[kImprovementCount];
    const int16_t n = building_lines(city, lines);
    if (g_open.improvement_page >= n) g_open.improvement_page = 0;
    g_open.more = n - g_open.improvement_page > kBuildingsLines;
    for (int16_t i = 0; i < kBuildingsLines && g_open.improvement_page + i < n; ++i) {
        const int16_t m = lines[g_open.improvement_page + i];
        const int16_t y = static_cast<int16_t>(2 + 6 * i);
        char name[32];
        const bool wonder = m > kLastImprovement;
        fit_text(kImprovements[m].name, wonder ? 63 : 56, name, sizeof name);
        if (i == highlight) fill_box(212, y, 316, static_cast<int16_t>(y + 5), 9);
        // Wonder pictures alternate between two x positions on odd and even lines, clipped to the
        // list box.
        if (wonder) improvement_icon_in(m, (i & 1) ? 233 : 213, y, 212, 2, 316, 96);
        draw_text_transparent(name, 253, y, 15);
        // The $ marks lines that can be sold: improvements other than the Palace.
        if (!wonder && m != kBuildingPalace) draw_text_transparent("$", 309, y, 14);
    }
    if (g_open.more) draw_button(287, 88, 315, 96, "MORE", 9);
}

void draw_panel_buttons() {
    static constexpr const char* kLabels[4] = {"INFO", "HAPPY", "MAP", "VIEW"};
    static constexpr int16_t kX[5] = {95, 129, 161, 194, 226};
    for (int16_t i = 0; i < 4; ++i) {
        draw_button(kX[i], 106, kX[i + 1], 114, kLabels[i], 9);
        // The selected panel's button has colour 9 swapped for 15.
        if (i == city_panel) recolour(kX[i], 106, static_cast<int16_t>(kX[i + 1] - kX[i] + 1), 9, 9, 15);
    }
}

void collect_units_in_city(int16_t city) {
    const CityRecord& c = record(city);
    g_open.unit_count = 0;
    // At most kInfoUnitLimit units are kept, and the last unit slot is not scanned.
    for (int16_t u = 0; u < kUnitsPerSlot - 1 && g_open.unit_count < kInfoUnitLimit; ++u) {
        const UnitRecord& unit = game_state.units[c.owner][u];
        if (unit.type != -1 && unit.x == c.x && unit.y == c.y) g_open.units[g_open.unit_count++] = u;
    }
}

void draw_info_panel(int16_t city, int16_t cursor) {
    const CityRecord& c = record(city);
    collect_units_in_city(city);
    for (int16_t i = 0; i < g_open.unit_count; ++i) {
        const UnitRecord& unit = game_state.units[c.owner][g_open.units[i]];
        const int16_t x = static_cast<int16_t>(100 + 18 * (i % 6)), y = static_cast<int16_t>(116 + 16 * (i / 6));
        icon_in(unit_icon(c.owner, unit.type), x, y, 96, 115, 226, 196);
        // A unit whose home index is out of range or freed shows "."; otherwise it shows the first
        // four characters of the home city's name, copied out of the shared message buffer, which
        // is cleared again afterwards.
        char home[6] = ".";
        if (unit.home_city < kCityCount && game_state.cities[unit.home_city].status != -1) {
            message_text()[0] = 0;
            append_city_name(unit.home_city);
            std::strncpy(home, message_text(), 4);
            home[4] = 0;
            message_text()[0] = 0;
        }
        // The home label is drawn in font 2, then font 1 is set back for the rest of the screen.
        set_font(2);
        draw_text_transparent(home, x, static_cast<int16_t>(y + 15), 15);
        set_font(1);
        if (i == cursor) draw_frame(x, y, 16, 16, 15);
    }
    for (int16_t r = 0; r < 3; ++r) {
        const uint8_t partner = c.trade_routes[r];
        // A route entry of kCityCount or more is skipped.
        if (partner >= kCityCount) continue;
        message_text()[0] = 0;
        append_city_name(partner);
        append_text(":+");
        append_number(route_income[r]);
        append_text("} ");
        draw_text_transparent(message_text(), 98, static_cast<int16_t>(179 + 6 * r), 15);
        message_text()[0] = 0;
    }
    const int16_t p = pollution_dots(city);
    if (p > 0) {
        // Pollution dots spread over 100 px: 20 dots stand 100 / 20 = 5 px apart, and every other
        // dot sits one pixel lower.
        const int16_t step = clamp_word(100 / clamp_word(p, 1, 99), 1, 8);
        for (int16_t i = 0; i < p; ++i)
            icon_in(kIconEmpty, static_cast<int16_t>(98 + step * i), static_cast<int16_t>(161 + (i & 1)), 96, 115,
                    226, 196);
    }
}

// The HAPPY panel: the citizens row after each stage of the happiness
// count, each row 16 px below the last over a rule, with the marks of what
// changed the moods at its right.
void draw_happy_panel(int16_t city) {
    const CityFigures& f = city_figures;
    const CityRecord& c = record(city);
    int16_t y = 117;
    // Each row draws its rule 15 px below y, then the faces of one stage of the happiness count.
    auto row = [&](const CityFigures::Moods& moods) {
        draw_screen_line(98, static_cast<int16_t>(y + 15), 224, static_cast<int16_t>(y + 15), kOutline);
        citizens_row(city, 100, y, 92, moods.happy, moods.unhappy, f.unhappy_overflow);
    };
    auto marks = [&](int16_t icon, int16_t count) {
        // Marks run leftwards 4 px apart from 208 and stop below 196, so at most four are drawn.
        int16_t x = 208;
        for (int16_t i = 0; i < count && x >= 196; ++i, x = static_cast<int16_t>(x - 4))
            icon_in(icon, x, static_cast<int16_t>(y + 4), 96, 115, 226, 196);
    };
    row(f.moods[kMoodsLuxuries]);
    if (f.moods[kMoodsLuxuries].happy > 0) icon_in(kIconLuxury, 208, static_cast<int16_t>(y + 4), 96, 115, 226, 196);
    y = static_cast<int16_t>(y + 16);
    int16_t x = 208;
    bool buildings = false;
    for (int16_t m : {kBuildingTemple, kBuildingColosseum, kBuildingCathedral})
        if (has_building(c, m)) {
            // The buildings row is drawn once, at the first of the three buildings found. When the
            // city has none of them, the row and its 16 px are left out.
            if (!buildings) row(f.moods[kMoodsBuildings]);
            buildings = true;
            improvement_icon_in(m, x, static_cast<int16_t>(y + 3), 96, 115, 226, 196);
            x = static_cast<int16_t>(x - kBuildingMarkStep);
        }
    if (buildings) y = static_cast<int16_t>(y + 16);
    row(f.moods[kMoodsMilitary]);
    marks(kIconShield, f.military_marks);
    y = static_cast<int16_t>(y + 16);
    const CityFigures::Moods& before = f.moods[kMoodsMilitary];
    const CityFigures::Moods& after = f.moods[kMoodsWonders];
    // The wonders row appears only when wonders changed the happy or unhappy count after the
    // military stage.
    if (after.happy != before.happy || after.unhappy != before.unhappy) {
        row(after);
        draw_text_transparent("WONDERS", 190, static_cast<int16_t>(y + 5), 15);
    }
}

void draw_map_panel(int16_t city) {
    const CityRecord& c = record(city);
    const int16_t human = game_state.human_player & 7;
    const int16_t centre = game_state.capital_x[human];
    for (int16_t mx = 0; mx < kMapWidth; ++mx)
        for (int16_t my = 0; my < kMapHeight; ++my) {
            if (!((game_state.visibility_map[mx * kMapHeight + my] >> human) & 1)) continue;
            // Columns are rotated so the human player's capital column lands in the middle: mx
            // equal to centre gives (W + W / 2) % W = W / 2. Each square becomes a 2 x 2 dot every
            // 1.5 px.
            const int16_t col = static_cast<int16_t>((mx - centre + kMapWidth + kMapWidth / 2) % kMapWidth);
            const int16_t px = static_cast<int16_t>(101 + col * 3 / 2), py = static_cast<int16_t>(117 + my * 3 / 2);
            const uint8_t colour = terrain_at(mx, my) == kOcean ? 1 : 2;
            // Dots beyond the panel's right or bottom edge are dropped.
            if (px <= 220 && py <= 191) fill_box(px, py, static_cast<int16_t>(px + 1), static_cast<int16_t>(py + 1), colour);
        }
    auto mark = [&](int16_t mx, int16_t my, uint8_t colour) {
        const int16_t col = static_cast<int16_t>((mx - centre + kMapWidth + kMapWidth / 2) % kMapWidth);
        const int16_t px = static_cast<int16_t>(101 + col * 3 / 2), py = static_cast<int16_t>(117 + my * 3 / 2);
        if (px <= 220 && py <= 191) fill_box(px, py, static_cast<int16_t>(px + 1), static_cast<int16_t>(py + 1), colour);
    };
    // Marks are drawn after the terrain and overwrite it: units homed here in colour 7, trade
    // partners in 10, and the city itself last in 15.
    for (const UnitRecord& unit : game_state.units[c.owner])
        if (unit.type != -1 && unit.home_city == city) mark(unit.x, unit.y, 7);
    for (uint8_t partner : c.trade_routes)
        if (partner < kCityCount) mark(game_state.cities[partner].x, game_state.cities[partner].y, 10);
    mark(c.x, c.y, 15);
}

void draw_panels(int16_t city, int16_t cursor) {
    draw_panel_buttons();
    draw_box(95, 115, 227, 197);
    switch (city_panel) {
        case kPanelInfo: draw_info_panel(city, cursor); break;
        case kPanelHappy: draw_happy_panel(city); break;
        case kPanelMap: draw_map_panel(city); break;
        // The VIEW panel draws nothing here; run_city_screen shows the city view instead.
        default: break;
    }
}

void draw_rest(int16_t city, int16_t cursor = -1, int16_t highlight = -1) {
    // Each pass draws the citizens row first, which also refreshes the specialist click geometry
    // used by act. cursor marks a unit in the info panel and highlight marks a buildings line; -1
    // marks neither.
    draw_citizens_row(city);
    draw_resources(city);
    draw_supported_units(city);
    draw_food_storage(city);
    draw_production(city);
    draw_buildings(city, highlight);
    draw_panels(city, cursor);
    if (owner_is_human(city)) {
        draw_button(231, 190, 272, 198, "RENAME", 9);
        draw_button(284, 190, 316, 198, "EXIT", 12);
    }
}

// --- Input ----------------------------------------------------------------

struct Input {
    uint16_t key = 0;     // 0: a click
    uint16_t buttons = 0;  // of the click
    int16_t x = 0, y = 0;
};

// Waits until the button is up, then for a key or a click; the CHANGE
// button flashes meanwhile when the production cannot complete.
Input wait_input(int16_t city, bool flash) {
    // Waiting for the buttons to be released keeps a click that is still held from being read as
    // the next input.
    do {
        poll_mouse();
    } while (game_mouse.buttons & 3);
    int16_t ticks = 0;
    bool swapped = false;
    take_vblank_count();
    for (;;) {
        if (key_available()) return Input{read_game_key(), 0, 0, 0};
        poll_mouse();
        if (game_mouse.buttons & 3) {
            Input in{0, game_mouse.buttons, game_mouse.x, game_mouse.y};
            // A click made while the button shows the swapped colours puts colour 9 back before
            // returning.
            if (swapped) recolour(231, 106, 33, 9, 14, 9);
            return in;
        }
        if (flash && owner_is_human(city)) {
            ticks = static_cast<int16_t>(ticks + static_cast<int16_t>(take_vblank_count()));
            // Every 10 ticks, colours 9 and 14 swap within the CHANGE button's 33 x 9 area.
            if (ticks >= 10) {
                ticks = 0;
                swapped = !swapped;
                recolour(231, 106, 33, 9, swapped ? 9 : 14, swapped ? 14 : 9);
            }
        }
    }
}

bool inside(const Input& in, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Only clicks can hit a rectangle, never a key; the bounds are inclusive.
    return in.key == 0 && in.x >= x1 && in.x <= x2 && in.y >= y1 && in.y <= y2;
}

// A keyboard cursor over a list; returns the chosen entry or -1.
template <typename Draw>
int16_t list_cursor(int16_t count, int16_t row, Draw draw) {
    // An empty list answers -1 at once. Left and right move by one, up and down by `row`, and the
    // position is clamped, so moving past either end stays on the first or last entry.
    if (count <= 0) return -1;
    int16_t at = 0;
    for (;;) {
        draw(at);
        const uint16_t key = read_game_key();
        if (key == kKeyEscape) return -1;
        if (key == kKeyEnter || key == kKeySpace) return at;
        if (key == kKeyLeft) at = static_cast<int16_t>(at - 1);
        if (key == kKeyRight) at = static_cast<int16_t>(at + 1);
        if (key == kKeyUp) at = static_cast<int16_t>(at - row);
        if (key == kKeyDown) at = static_cast<int16_t>(at + row);
        at = clamp_word(at, 0, count - 1);
    }
}

// Keypad directions of the square cursor.
int16_t square_cursor(int16_t city) {
    int16_t dx = 0, dy = 0;
    for (;;) {
        const int16_t sx = static_cast<int16_t>(kMapX + 16 * dx), sy = static_cast<int16_t>(kMapY + 16 * dy);
        // Each pass redraws the squares and re-evaluates the city before drawing the frame that
        // marks the cursor.
        draw_city_map_squares(city);
        evaluate_city_changes(city);
        draw_frame(sx, sy, 16, 16, 15);
        const uint16_t key = read_game_key();
        if (key == kKeyEscape) return -1;
        if (key == kKeyEnter || key == kKeySpace) return city_square_index(dx, dy);
        int16_t ndx = dx, ndy = dy;
        switch (key) {
            case kKeyUp: case 0x4838: --ndy; break;
            case kKeyDown: case 0x5032: ++ndy; break;
            case kKeyLeft: case 0x4B34: --ndx; break;
            case kKeyRight: case 0x4D36: ++ndx; break;
            case 0x4737: case 0x4700: --ndx; --ndy; break;
            case 0x4939: case 0x4900: ++ndx; --ndy; break;
            case 0x4F31: case 0x4F00: --ndx; ++ndy; break;
            case 0x5133: case 0x5100: ++ndx; ++ndy; break;
            default: break;
        }
        // A move is kept only when the new offset is one of the city's squares, so the cursor
        // never leaves the city area.
        if (city_square_index(ndx, ndy) >= 0) {
            dx = ndx;
            dy = ndy;
        }
    }
}

void sell_line(int16_t city, int16_t line) {
    int16_t lines[kImprovementCount];
    const int16_t n = building_lines(city, lines);
    // `line` counts from the top of the shown page. Wonder lines and positions past the end sell
    // nothing.
    const int16_t at = static_cast<int16_t>(g_open.improvement_page + line);
    if (at < 0 || at >= n || lines[at] > kLastImprovement) return;
    // Selling City Walls sets map_redraw_needed, so the main map is redrawn on leaving instead of
    // the saved screen being restored.
    if (lines[at] == kBuildingCityWalls) map_redraw_needed = true;
    sell_improvement(city, lines[at]);
}

enum class Next { redraw, stay_closed, reopen };

Next act(int16_t city, const Input& in) {
    CityRecord& c = game_state.cities[city];
    // Once the city has sold a building this turn, both selling paths only redraw.
    const bool sold = (city_status(c) & kCitySoldThisTurn) != 0;
    const uint16_t key = in.key;
    // Maps a CityChange::closes answer to closing the screen; any other answer redraws.
    auto change = [](CityChange result) { return result == CityChange::closes ? Next::stay_closed : Next::redraw; };
    // The A key or a right-button click on CHANGE toggles automatic production; turning it on
    // chooses a production at once. This test comes before the plain CHANGE case, which would
    // otherwise take any click on that button.
    if (key == 'A' || (inside(in, 231, 106, 263, 114) && (in.buttons & 2))) {
        const bool on = !(city_status(c) & kCityAutomatic);
        set_city_status(c, kCityAutomatic, on);
        if (on) set_production(city, choose_production(c.owner, city));
        return Next::redraw;
    }
    // CHANGE leaves automatic mode, chooses again and reopens so the city is evaluated afresh.
    if (key == 'c' || inside(in, 231, 106, 263, 114)) {
        set_city_status(c, kCityAutomatic, false);
        set_production(city, choose_production(c.owner, city));
        return Next::reopen;
    }
    if (key == 'b' || inside(in, 296, 106, 319, 114)) {
        buy_production(city);
        return Next::reopen;
    }
    static constexpr uint16_t kPanelKeys[4] = {'i', 'h', 'm', 'v'};
    static constexpr int16_t kPanelX[5] = {95, 129, 161, 194, 227};
    // Each panel button's hit area ends one pixel before the next button's x.
    for (int16_t p = 0; p < 4; ++p)
        if (key == kPanelKeys[p] || inside(in, kPanelX[p], 106, static_cast<int16_t>(kPanelX[p + 1] - 1), 114)) {
            city_panel = p;
            return Next::redraw;
        }
    // The a key moves to the info panel and lets the cursor pick one of the listed units to wake;
    // the cursor moves six places per row.
    if (key == 'a') {
        city_panel = kPanelInfo;
        const int16_t owner = c.owner;
        const int16_t at = list_cursor(g_open.unit_count, 6, [&](int16_t cursor) {
            draw_box(95, 115, 227, 197);
            draw_info_panel(city, cursor);
        });
        if (at >= 0) wake_city_unit(owner, g_open.units[at]);
        return Next::redraw;
    }
    if (key == 's') {
        if (sold) return Next::redraw;
        int16_t lines[kImprovementCount];
        const int16_t n = building_lines(city, lines);
        const int16_t shown = clamp_word(n - g_open.improvement_page, 0, kBuildingsLines);
        // The cursor walks only the lines of the current page.
        const int16_t at = list_cursor(shown, 1, [&](int16_t cursor) { draw_buildings(city, cursor); });
        if (at < 0) return Next::redraw;
        sell_line(city, at);
        return Next::reopen;
    }
    // Digits 1 to 9 cycle specialists 0 to 8.
    if (key >= '1' && key <= '9') return change(cycle_specialist(city, static_cast<int16_t>(key - '1')));
    if (key == 'p') {
        const int16_t k = square_cursor(city);
        if (k < 0) return Next::redraw;
        return change(toggle_city_square(city, k));
    }
    if (key == 'M' || (g_open.more && inside(in, 287, 88, 315, 96))) {
        g_open.improvement_page = static_cast<int16_t>(g_open.improvement_page + kBuildingsLines);
        return Next::redraw;
    }
    if (key == 'r' || inside(in, 231, 190, 272, 198)) {
        if (city_screens().rename_city) city_screens().rename_city(city);
        map_redraw_needed = true;
        return Next::reopen;
    }
    // Any other key closes the screen; past this point the input is a click.
    if (key != 0) return Next::stay_closed;
    // Clicks.
    if (inside(in, specialist_start_x, 8, 207, 23) && city_figures.specialists > 0) {
        // Example: start 120, step 8, a click at x 137 gives slot (137 - 120) / 8 = 2.
        const int16_t slot = static_cast<int16_t>((in.x - specialist_start_x) / specialist_step);
        return change(cycle_specialist(city, slot));
    }
    if (inside(in, 300, 2, 319, 93)) {
        if (sold) return Next::redraw;
        sell_line(city, static_cast<int16_t>((in.y - 2) / 6));
        return Next::reopen;
    }
    if (city_panel == kPanelInfo && inside(in, 100, 116, 207, 163)) {
        // Example: a click at (120, 135) gives 20 / 18 + 6 x (19 / 16) = 1 + 6 = 7. The % 18 < 16
        // test ignores the 2 px gaps between pictures.
        const int16_t i = static_cast<int16_t>((in.x - 100) / 18 + 6 * ((in.y - 116) / 16));
        if ((in.x - 100) % 18 < 16 && i < g_open.unit_count) {
            wake_city_unit(c.owner, g_open.units[i]);
            return Next::redraw;
        }
        return Next::stay_closed;
    }
    if (inside(in, 128, 24, 207, 103)) {
        // Adding 32 keeps the dividend positive, so the division rounds down. Example: x 150 gives
        // (150 - 128) / 16 - 2 = -1, where (150 - 160) / 16 would give 0. The area 128..207 yields
        // offsets -2 to 2.
        const int16_t dx = static_cast<int16_t>((in.x - kMapX + 32) / 16 - 2);
        const int16_t dy = static_cast<int16_t>((in.y - kMapY + 32) / 16 - 2);
        const int16_t k = city_square_index(dx, dy);
        // Clicking the centre square, or a corner outside the city area, closes the screen without
        // a change.
        if (k < 0 || k == kCityCentreSquare) return Next::stay_closed;
        return change(toggle_city_square(city, k));
    }
    return Next::stay_closed;
}

}  // namespace

void draw_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // The rectangle (x1, y1)..(x2, y2) is inclusive, hence the + 1 on width and height.
    fill_background(x1, y1, static_cast<int16_t>(x2 - x1 + 1), static_cast<int16_t>(y2 - y1 + 1));
    draw_frame(x1, y1, static_cast<int16_t>(x2 - x1 + 1), static_cast<int16_t>(y2 - y1 + 1), kOutline);
}

void fill_background(int16_t x, int16_t y, int16_t w, int16_t h) {
    // The icon page's 16 x 16 pattern is not part of the free pictures yet:
    // the fallback colour stands for it.
    fill_box(x, y, static_cast<int16_t>(x + w - 1), static_cast<int16_t>(y + h - 1), page_colour(9));
}

void draw_button(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* label, uint8_t colour) {
    fill_box(x1, y1, x2, y2, colour);
    // The bevel is light at the top and left and dark at the bottom and right. Colour 9 gives
    // light 7, dark 1 and a label in 9 ^ 8 = 1; colour 12 gives light 7, dark 4 and a label in 4.
    const uint8_t light = colour > 7 ? uint8_t(7) : static_cast<uint8_t>(colour + 8);
    const uint8_t dark = colour >= 8 ? static_cast<uint8_t>(colour - 8) : uint8_t(8);
    draw_screen_line(x1, y1, x2, y1, light);
    draw_screen_line(x1, y1, x1, y2, light);
    draw_screen_line(x1, y2, x2, y2, dark);
    draw_screen_line(x2, y1, x2, y2, dark);
    draw_centred_text(label, static_cast<int16_t>((x1 + x2) / 2 + 1), static_cast<int16_t>((y1 + y2) / 2 - 2),
                      static_cast<uint8_t>(colour ^ 8));
}

void draw_city_citizens(int16_t city, int16_t x, int16_t y, int16_t width) {
    citizens_row(city, x, y, width, city_figures.happy, city_figures.unhappy, city_figures.unhappy_overflow);
}

void draw_city_screen_map(int16_t city) {
    pointer_off();
    fill_box(0, 0, 319, 199, 0);
    draw_title(city);
    const CityRecord& c = record(city);
    // The view is moved to the city here; open_city_screen restores view_x and view_y on leaving.
    view_x = static_cast<int16_t>(c.x - 5);
    view_y = static_cast<int16_t>(c.y - 3);
    draw_city_map_squares(city);
    pointer_on();
}

void draw_city_square_yield(int16_t, int16_t index, int16_t food, int16_t shields, int16_t trade) {
    const int16_t dx = city_squares[index].dx, dy = city_squares[index].dy;
    const int16_t total = static_cast<int16_t>(food + shields + trade);
    const int16_t x0 = static_cast<int16_t>(161 + 16 * dx), y0 = static_cast<int16_t>(57 + 16 * dy);
    // A square with no yield shows the empty icon, offset 4 px into the square.
    if (total == 0) {
        icon_on_screen(kIconEmpty, static_cast<int16_t>(165 + 16 * dx), static_cast<int16_t>(61 + 16 * dy));
        return;
    }
    // Spacing shrinks with the total: up to 4 icons stand 8 px apart, 5 or 6 stand 5 px apart, and
    // more stand 3 px apart.
    const int16_t step = total <= 4 ? int16_t(8) : total <= 6 ? int16_t(5) : int16_t(3);
    int16_t x = 0, y = 0;
    const int16_t counts[3] = {food, shields, trade};
    const int16_t icons[3] = {kIconFood, kIconShield, kIconTrade};
    for (int16_t kind = 0; kind < 3; ++kind)
        for (int16_t i = 0; i < counts[kind]; ++i) {
            // Icons wrap to a row 8 px lower once x reaches 8 + step and the icon would pass the
            // square. Example with step 5: icons stand at 0, 5 and 10, and the fourth (x 15, at
            // least 13) starts the next row.
            if (x >= 8 + step && x + 7 > 15) {
                x = 0;
                y = static_cast<int16_t>(y + 8);
            }
            icon_in(icons[kind], static_cast<int16_t>(x0 + x), static_cast<int16_t>(y0 + y), static_cast<int16_t>(x0 - 1),
                    static_cast<int16_t>(y0 - 1), static_cast<int16_t>(x0 + 14), static_cast<int16_t>(y0 + 14));
            x = static_cast<int16_t>(x + step);
        }
}

void run_city_screen(int16_t city) {
    for (;;) {
        pointer_off();
        draw_rest(city);
        pointer_on();
        // The VIEW panel shows the city view, asks for the main map to be redrawn, and leaves.
        if (city_panel == kPanelView) {
            city_view(city, kViewPanel);
            map_redraw_needed = true;
            return;
        }
        const Input in = wait_input(city, production_blocked(city));
        // A computer player's city is only shown; any input closes it.
        if (!owner_is_human(city)) return;
        switch (act(city, in)) {
            case Next::stay_closed: return;
            // Returning with reopen set sends control back to open_city_screen, whose loop runs
            // process_city again.
            case Next::reopen: g_open.reopen = true; return;
            case Next::redraw:
                draw_city_screen_map(city);
                evaluate_city_changes(city);
                break;
        }
    }
}

void open_city_screen(int16_t owner, int16_t city) {
    if (!is_city_index(city) || game_state.cities[city].status == -1) return;
    (void)owner;
    const int16_t saved_x = view_x, saved_y = view_y;
    save_screen();
    map_redraw_needed = false;
    city_panel = kPanelInfo;
    // Each opening starts on the info panel with a fresh Opening.
    g_open = Opening{};
    do {
        g_open.reopen = false;
        current_city = city;
        process_city(city, kCityScreen);
    } while (g_open.reopen && game_state.cities[city].status != -1);
    view_x = saved_x;
    view_y = saved_y;
    // When something on the map changed, the main screen is redrawn instead of the pixels saved on
    // entry being restored.
    if (map_redraw_needed) {
        if (city_screens().redraw_map) city_screens().redraw_map();
    } else {
        restore_screen();
    }
}

}  // namespace game
