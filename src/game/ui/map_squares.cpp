// Composing a map square and drawing units.
#include "game/ui/map_squares.h"

#include <cstdio>

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/map_view.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace game {

namespace {

// Directions 1 to 8 as offset_square takes them; the sides are the odd ones, so the diagonals are
// even.
constexpr int16_t kNorth = 1, kEast = 3, kSouth = 5, kWest = 7;
constexpr int16_t kSides[4] = {kNorth, kEast, kSouth, kWest};
// Ends a next_in_stack chain.
constexpr uint8_t kNoUnit = 255;

// The neighbour in direction d; false when its row is off the map.
bool neighbour(int16_t x, int16_t y, int16_t d, int16_t& nx, int16_t& ny) {
    return offset_square(x, y, d, nx, ny);
}

// A neighbour off the map fails every test, so the map's edge counts as neither land, river nor
// the same terrain.
template <typename Test>
bool neighbour_is(int16_t x, int16_t y, int16_t d, Test test) {
    int16_t nx, ny;
    return neighbour(x, y, d, nx, ny) && test(nx, ny);
}

// Bit i set when the side i (north, east, south, west) passes the test.
template <typename Test>
int16_t side_mask(int16_t x, int16_t y, Test test) {
    int16_t mask = 0;
    for (int16_t i = 0; i < 4; ++i)
        if (neighbour_is(x, y, kSides[i], test)) mask = int16_t(mask | (1 << i));
    return mask;
}

bool human_has_seen(int16_t x, int16_t y) {
    const int16_t human = game_state.human_player;
    return (game_state.visibility_map[x * kMapHeight + y] >> (human & 7)) & 1;
}

// Sprite 0 stands for no piece.
void draw_piece(uint16_t sprite, int16_t sx, int16_t sy) {
    if (sprite) draw_sprite(screen_port, sx, sy, sprite);
}

// Screen position of a map square; false outside the view or the map.
bool square_on_screen(int16_t x, int16_t y, int16_t& sx, int16_t& sy) {
    if (!is_on_map(x, y)) return false;
    sx = int16_t(kMapViewX + kSquareSize * wrap_x(int16_t(x - view_x)));
    sy = int16_t(kMapViewY + kSquareSize * (y - view_y));
    return sx >= 80 && sx <= 319 && sy >= 8 && sy <= 192;
}

// Bit d - 1 of mask is set when neighbour d is not ocean. Each 8-pixel quarter picks its coast
// piece from the three neighbours touching it: for the top-left quarter, land only to the north
// gives p = 4. Whole-square overlays for six masks and river mouths on the sides follow.
void draw_ocean(int16_t x, int16_t y, int16_t sx, int16_t sy) {
    uint8_t mask = 0;
    for (int16_t d = 1; d <= 8; ++d)
        if (neighbour_is(x, y, d,
                         [](int16_t nx, int16_t ny) { return terrain_at(nx, ny) != kOcean; }))
            mask = uint8_t(mask | (1 << (d - 1)));
    // Three neighbours per quarter, lowest bit first: direction bits d - 1.
    constexpr int16_t kQuarterDirections[4][3] = {{7, 8, 1}, {1, 2, 3}, {3, 4, 5}, {5, 6, 7}};
    constexpr int16_t kQuarterAt[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    for (int16_t q = 0; q < 4; ++q) {
        int16_t p = 0;
        for (int16_t k = 0; k < 3; ++k)
            if (mask & (1 << (kQuarterDirections[q][k] - 1))) p = int16_t(p | (1 << k));
        draw_piece(coast_pieces[p][q], int16_t(sx + kQuarterAt[q][0]),
                   int16_t(sy + kQuarterAt[q][1]));
    }
    for (int16_t i = 0; i < 6; ++i)
        if (mask == kOceanSpecialMasks[i])
            copy_rect(page_port(kMapPage), int16_t(224 + 16 * i), kOceanSpecialY, 16, 16,
                      screen_port, sx, sy);
    for (int16_t i = 0; i < 4; ++i)
        if (neighbour_is(x, y, kSides[i],
                         [](int16_t nx, int16_t ny) { return terrain_at(nx, ny) == kRiver; }))
            draw_piece(river_mouth_pieces[i], sx, sy);
}

// One piece toward each neighbour with a known road, a railroad piece when both squares have
// railroad or city; with no such neighbour a 2-by-2 dot marks the centre, black for railroad,
// colour 6 otherwise.
void draw_roads(int16_t x, int16_t y, int16_t k, int16_t sx, int16_t sy) {
    constexpr int16_t kRailOrCity = kImprovementRailroad | kImprovementCity;
    bool any = false;
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        if (!neighbour(x, y, d, nx, ny)) continue;
        const int16_t nk = known_improvements_at(nx, ny);
        if (!(nk & kImprovementRoad)) continue;
        any = true;
        draw_piece((k & kRailOrCity) && (nk & kRailOrCity) ? railroad_pieces[d] : road_pieces[d],
                   sx, sy);
    }
    if (!any)
        fill_box(int16_t(sx + 7), int16_t(sy + 7), int16_t(sx + 8), int16_t(sy + 8),
                 (k & kImprovementRailroad) ? 0 : 6);
}

// Foreign cities never seen are left out; the rest get the owner-coloured box, their size and an
// entry for naming.
void draw_city(int16_t x, int16_t y, int16_t sx, int16_t sy) {
    const int16_t c = city_index_at(x, y);
    if (c < 0) return;
    const CityRecord& city = game_state.cities[c];
    const bool own = city.owner == game_state.human_player;
    if (!own && city.seen_size == 0) return;
    const uint8_t light = kSlotLightColours[city.owner & 7];
    const uint8_t dark = kSlotDarkColours[city.owner & 7];
    draw_frame(int16_t(sx + 1), int16_t(sy + 1), 13, 13, 15);
    draw_frame(int16_t(sx + 2), int16_t(sy + 1), 12, 12, dark);
    fill_box(int16_t(sx + 2), int16_t(sy + 2), int16_t(sx + 13), int16_t(sy + 13), light);
    draw_icon(kIconCityEmblem, int16_t(sx + 1), int16_t(sy + 1));
    // Colour 5 inside the emblem becomes the owner's dark colour.
    replace_colour(screen_port, int16_t(sx + 2), int16_t(sy + 2), 12, 12, 5, dark);

    if (city.status & kCityDisorder) {
        // A city in disorder shows citizen icon 4 instead of its size.
        draw_piece(citizen_icons[4], int16_t(sx + 5), int16_t(sy + 2));
    } else {
        const int16_t size = own ? city.size : city.seen_size;
        char text[8];
        std::snprintf(text, sizeof text, "%d", size);
        draw_text_transparent(text, int16_t(sx + (size > 9 ? 3 : 6)), int16_t(sy + 5), 0);
    }
    // A black frame when a unit stands there or the first stored defender is set.
    if (unit_at(x, y) != -1 || city.stored_defenders[0] != kNoneByte) draw_frame(sx, sy, 15, 15, 0);
    if (city.buildings & 0x80) draw_icon(kIconWalls, int16_t(sx + 1), int16_t(sy + 1));
    // Past 32 cities in one view the rest go unnamed.
    if (city_label_count < kCityLabelCount) city_labels[city_label_count++] = {sx, sy, c};
}

}  // namespace

// Returns 0 without drawing off the view. Layers go bottom to top, mostly from the known
// improvements, and the city comes last so no fog edge or icon covers it.
int16_t draw_square(int16_t x, int16_t y) {
    int16_t sx, sy;
    if (!square_on_screen(x, y, sx, sy)) return 0;
    const int16_t t = terrain_at(x, y);
    const int16_t k = known_improvements_at(x, y);
    pointer_off();
    if (t == kOcean) {
        draw_ocean(x, y, sx, sy);
    } else {
        copy_rect(page_port(kMapPage), kLandBaseX, kLandBaseY, 16, 16, screen_port, sx, sy);
        if ((k & kImprovementIrrigation) && !(k & kImprovementCity) && !terrain_only_view)
            draw_icon(kIconIrrigation, sx, sy);
        if (t == kRiver) {
            // River pieces join river and ocean neighbours; the river flag of the actual
            // improvements adds 16, selecting the second 16 pieces.
            int16_t mask = side_mask(x, y, [](int16_t nx, int16_t ny) {
                const int16_t n = terrain_at(nx, ny);
                return n == kRiver || n == kOcean;
            });
            if (improvements_at(x, y) & kImprovementRiverSet) mask = int16_t(mask + 16);
            draw_piece(river_pieces[mask], sx, sy);
        } else if (t >= 0 && t < kTerrainTypeCount) {
            const int16_t mask =
                side_mask(x, y, [t](int16_t nx, int16_t ny) { return terrain_at(nx, ny) == t; });
            draw_piece(terrain_pieces[t][mask], sx, sy);
            // The grassland dot follows a fixed pattern: (7x + 11y) & 2 is 0 at (0, 0) but 2 at
            // (1, 0).
            if (t == kGrassland && ((7 * x + 11 * y) & 2) == 0)
                draw_piece(grassland_resource_sprite, int16_t(sx + 4), int16_t(sy + 4));
        }
    }
    if (k & kImprovementPollution) draw_icon(kIconPollution, sx, sy);
    if (k & kImprovementRoad) draw_roads(x, y, k, sx, sy);
    if ((k & kImprovementMine) && !terrain_only_view) draw_icon(kIconMine, sx, sy);
    if (has_special_resource(x, y) && t >= 0) draw_icon(int16_t(kIconSpecialBase + t), sx, sy);
    if (has_hut(t, x, y)) draw_icon(kIconHut, sx, sy);
    if (k & kImprovementFortress) draw_icon(kIconFortress, sx, sy);
    // Each side whose neighbour the human has not seen gets a fog edge.
    for (int16_t i = 0; i < 4; ++i) {
        int16_t nx, ny;
        if (neighbour(x, y, kSides[i], nx, ny) && !human_has_seen(nx, ny))
            draw_piece(fog_pieces[i], sx, sy);
    }
    if ((k & kImprovementCity) && !terrain_only_view) draw_city(x, y, sx, sy);
    pointer_on();
    return 1;
}

// A foreign unit shows only when its seen_by_mask has the human's bit, and no unit is drawn on a
// city square.
void draw_square_and_unit(int16_t x, int16_t y) {
    draw_square(x, y);
    if (terrain_only_view) return;
    const int16_t u = unit_at(x, y);
    if (u < 0) return;
    const int16_t owner = last_found_owner;
    const int16_t human = game_state.human_player;
    if (owner != human && !((game_state.units[owner][u].seen_by_mask >> (human & 7)) & 1)) return;
    if (improvements_at(x, y) & kImprovementCity) return;
    draw_stack_top(owner, u);
}

MapSquareLinks& map_square_links() {
    static MapSquareLinks links;
    return links;
}

// A non-sea unit on ocean in a stack is shown by the first sea unit along next_in_stack; the walk
// stops at kNoUnit, on returning to unit, at an index past the slot or after kUnitsPerSlot steps,
// and then draws unit itself. Elsewhere best_defender picks, or unit when the link is empty.
void draw_stack_top(int16_t slot, int16_t unit) {
    const UnitRecord& r = game_state.units[slot][unit];
    if (r.type < 0 || r.type >= kUnitTypeCount) return;
    if (terrain_at(r.x, r.y) == kOcean && r.next_in_stack != kNoUnit &&
        game_state.unit_types[r.type].domain != kDomainSea) {
        int16_t u = r.next_in_stack;
        for (int16_t guard = 0; guard < kUnitsPerSlot && u != unit && u < kUnitsPerSlot; ++guard) {
            const UnitRecord& s = game_state.units[slot][u];
            if (s.type >= 0 && s.type < kUnitTypeCount &&
                game_state.unit_types[s.type].domain == kDomainSea) {
                draw_unit(slot, u);
                return;
            }
            if (s.next_in_stack == kNoUnit) break;
            u = s.next_in_stack;
        }
        draw_unit(slot, unit);
        return;
    }
    const auto defender = map_square_links().best_defender;
    draw_unit(slot, defender ? defender(slot, unit) : unit);
}

// Also returns 0 for a sentried non-sea unit on ocean, which is not drawn at all.
int16_t draw_unit(int16_t slot, int16_t unit) {
    const UnitRecord& r = game_state.units[slot][unit];
    if (r.type < 0 || r.type >= kUnitTypeCount) return 0;
    int16_t sx, sy;
    if (!square_on_screen(r.x, r.y, sx, sy)) return 0;
    if (terrain_at(r.x, r.y) == kOcean && (r.flags & kUnitSentried) &&
        game_state.unit_types[r.type].domain != kDomainSea)
        return 0;
    pointer_off();
    // A stack first gets the icon one pixel down and right; the unit's own picture covers it but
    // for an edge.
    if (r.next_in_stack != kNoUnit)
        draw_icon(unit_icon(slot, r.type), int16_t(sx + 1), int16_t(sy + 1));
    draw_unit_sprite(slot, unit, sx, sy);
    pointer_on();
    return 1;
}

void draw_unit_sprite(int16_t slot, int16_t unit, int16_t sx, int16_t sy) {
    const UnitRecord& r = game_state.units[slot][unit];
    if (r.type < 0 || r.type >= kUnitTypeCount) return;
    draw_icon(unit_icon(slot, r.type), sx, sy);
    // Letters are colour 9 for slot 1, white otherwise; G for a human unit with a goto target
    // overprints any F.
    const uint8_t colour = slot == 1 ? 9 : 15;
    const int16_t lx = int16_t(sx + 4), ly = int16_t(sy + 7);
    if (r.flags & kUnitFortified)
        draw_icon(kIconWalls, sx, sy);
    else if (r.flags & kUnitFortifying)
        draw_shadow_text("F", lx, ly, colour);
    if (slot == game_state.human_player && r.goto_x != kNoneByte)
        draw_shadow_text("G", lx, ly, colour);
    const uint8_t work = r.flags & (kUnitIrrigating | kUnitMining | kUnitBuildingRoad);
    if (work && game_state.unit_types[r.type].domain != kDomainAir) {
        const char* letter = nullptr;
        if (work == kUnitMining)
            letter = "M";
        else if ((work & 0xC0) == 0xC0)
            letter = "F";
        else if (work == (kUnitMining | kUnitBuildingRoad))
            letter = "P";
        else if (work & kUnitIrrigating)
            letter = r.type == kSettlers ? "I" : "?";
        else if (work == kUnitBuildingRoad)
            letter = "R";
        if (letter) draw_shadow_text(letter, lx, ly, colour);
        draw_frame(int16_t(sx - 1), int16_t(sy - 1), 15, 15, 7);
    }
    // Sentried units have colours 5 and 8 turned to 7.
    if (r.flags & kUnitSentried) {
        replace_colour(screen_port, sx, sy, 16, 16, 5, 7);
        replace_colour(screen_port, sx, sy, 16, 16, 8, 7);
    }
}

}  // namespace game
