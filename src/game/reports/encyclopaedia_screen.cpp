/*
 * Draws the encyclopaedia: the alphabetical index pages and the page of one entry, with its
 * picture, its texts and its rule facts. encyclopaedia calls encyclopaedia_index in a loop; that
 * call draws one page, takes a choice by mouse or by keys, and opens encyclopaedia_page for the
 * chosen entry. MORE moves the first shown entry on by one page's worth of places, and EXIT ends
 * the loop and restores the main screen. The per-kind wrappers at the end open a page straight
 * from the game, and such a page then clears its area and restarts colour cycling itself. Picture
 * sheets are loaded into a hidden page and copied piece by piece to the screen, and the game
 * palette is set back afterwards.
 */
#include "game/reports/encyclopaedia_screen.h"

#include <cstdio>
#include <cstring>

#include "game/affairs/advances.h"
#include "game/diplomacy/relations.h"
#include "game/reports/encyclopaedia_index.h"
#include "game/reports/report_screen.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/ui/disk_check.h"
#include "game/ui/keyed_text.h"
#include "game/ui/main_screen.h"
#include "game/ui/message_buffer.h"
#include "game/ui/notes.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "video/pages.h"
#include "video/picture_files.h"

namespace game {

namespace {

// The hidden page the picture sheets are loaded into before their pieces are copied to the screen.
constexpr uint16_t kSheetPage = 1;
constexpr int16_t kGameDisk = 0, kCityPictureDisk = 1, kPictureDisk = 3;
constexpr uint16_t kKeyEnter = 13, kKeySpace = 32, kKeyEscape = 27;
// Arrow keys arrive with their scan code in the high byte and zero in the low byte.
constexpr uint16_t kKeyUp = 0x4800, kKeyDown = 0x5000, kKeyLeft = 0x4B00, kKeyRight = 0x4D00;
// These must match the constants of the same names in encyclopaedia_index.cpp, which turn clicks
// back into places.
constexpr int16_t kIndexLeft = 10, kIndexTop = 16, kIndexRowHeight = 7;
// A palette entry set to light grey as the background of picture pages; it is set again after
// sheets whose palette loads may overwrite it.
constexpr uint8_t kGrey = 253;
// A click that named no entry.
constexpr int16_t kNoPlace = -3;
// Improvements with a picture on the city view's sheet.
constexpr int16_t kFirstPictured = 2, kLastPictured = 21;

// --- The index -------------------------------------------------------------

struct IndexPage {
    // Holds the whole listing, while listed counts only the entries on the current page, so keys
    // and clicks stay within it.
    IndexEntry entries[kIndexCapacity];
    int16_t count = 0;  // entries of the whole listing
    int16_t listed = 0;  // entries drawn on this page
};

// The title is drawn twice, one pixel apart, to give it a shadow; MORE is drawn only in the
// all-sections listing.
void draw_index_frame(int16_t section) {
    fill_box(0, 0, 319, 199, 14);
    fill_box(60, 2, 259, 10, 15);
    draw_centred_text("ENCYCLOPAEDIA of DOMINARA", 161, 4, 0);
    draw_centred_text("ENCYCLOPAEDIA of DOMINARA", 160, 3, 10);
    draw_text_transparent("EXIT", 286, 4, 12);
    if (section == kSectionAll) draw_text_transparent("MORE", 8, 4, 12);
    fill_box(2, 14, 317, 197, 15);
}

void draw_index_entries(IndexPage& page, int16_t first, int16_t section) {
    const int16_t w = index_column_width(section);
    const int16_t places = index_page_places(section);
    page.listed = 0;
    // Places run down a column first: column p/26 and row p%26. Example: p = 30 at width 100 is
    // drawn at x = 110, y = 16 + 4*7 = 44.
    for (int16_t p = 0; p < places && first + p < page.count; ++p) {
        const IndexEntry& e = page.entries[first + p];
        char name[32];
        fit_text(entry_name(e.section, e.entry), w, name, sizeof name);
        const int16_t x = int16_t(kIndexLeft + (p / kIndexRows) * w);
        const int16_t y = int16_t(kIndexTop + (p % kIndexRows) * kIndexRowHeight);
        draw_text_transparent(name, x, y, 0);
        ++page.listed;
    }
}

void highlight(int16_t section, int16_t place, bool on) {
    const int16_t w = index_column_width(section);
    // This swaps colours 15 and 10 in the place's box, which begins 2 pixels left of and 1 pixel
    // above the name, so a second call with on false restores it.
    const int16_t column = int16_t(place / kIndexRows), row = int16_t(place % kIndexRows);
    replace_colour(screen_port, int16_t(column * w + 8), int16_t(row * kIndexRowHeight + 15), uint16_t(w - 2), 8,
                   on ? 15 : 10, on ? 10 : 15);
}

// The keyboard's choice: a place, kIndexMore or kIndexExit.
int16_t choose_by_keys(int16_t section, int16_t listed) {
    // With nothing listed, only the MORE and EXIT keys end the wait.
    if (listed <= 0) {
        for (;;) {
            const uint16_t key = read_game_key();
            if (key == 'm') return kIndexMore;
            if (key == kKeyEscape || key == 'x') return kIndexExit;
        }
    }
    // The highlight is removed before each key is acted on, so no stale highlight is left behind.
    // Up and down step one place and wrap between columns; left and right jump 26 places; any move
    // outside 0..listed-1 is ignored.
    int16_t at = 0;
    for (;;) {
        highlight(section, at, true);
        const uint16_t key = read_game_key();
        highlight(section, at, false);
        if (key == 'm') return kIndexMore;
        if (key == kKeyEscape || key == 'x') return kIndexExit;
        if (key == kKeyEnter || key == kKeySpace) return at;
        int16_t next = at;
        if (key == kKeyUp) next = int16_t(at - 1);
        if (key == kKeyDown) next = int16_t(at + 1);
        if (key == kKeyLeft) next = int16_t(at - kIndexRows);
        if (key == kKeyRight) next = int16_t(at + kIndexRows);
        if (next >= 0 && next < listed) at = next;
    }
}

int16_t choose_by_mouse(int16_t section, int16_t listed) {
    const ReportInput in = wait_report_input();
    // Any key, or a press with buttons bit value 2, leaves the index.
    if (in.key != 0 || (in.buttons & 2)) return kIndexExit;
    const int16_t place = index_place_at(section, in.x, in.y, listed);
    // On the top line, a click within one column width of the left edge means MORE and any other
    // means EXIT. Example: width 100, x = 50 gives MORE and x = 290 gives EXIT.
    if (place == -1) return in.x - kIndexLeft < index_column_width(section) ? kIndexMore : kIndexExit;
    return place < 0 ? kNoPlace : place;
}

// --- The page --------------------------------------------------------------

struct PageLayout {
    // pictures says whether the picture disks are present; background is the fill colour; centre
    // is the x of the titles, moved right when a picture takes the left side.
    bool pictures = false;
    uint8_t background = 255;
    int16_t centre = 160;
};

// The piece is clipped to the 320x200 sheet and then centred on (cx, cy). Example: x = 221 and w =
// 110 clip to w = 99.
void copy_piece(int16_t x, int16_t y, int16_t w, int16_t h, int16_t cx, int16_t cy) {
    if (x + w > 320) w = int16_t(320 - x);
    if (y + h > 200) h = int16_t(200 - y);
    if (w <= 0 || h <= 0) return;
    copy_rect(page_port(kSheetPage), x, y, uint16_t(w), uint16_t(h), screen_port, int16_t(cx - w / 2),
              int16_t(cy - h / 2));
}

void draw_picture(int16_t entry, int16_t section) {
    char sheet[13];
    switch (section) {
    case kSectionAdvances: {
        const int16_t i = advance_picture_position(entry);
        if (i < 0) return;
        std::strcpy(sheet, "iconpg1.pic");
        // Nine advance pictures lie on each sheet in a 3x3 grid. Position 13 selects iconpg2.pic,
        // cell 4, column 1 and row 1, so the piece starts at (112, 70).
        sheet[6] = char('1' + i / 9);
        load_picture_only(kSheetPage, sheet);
        load_palette("iconpg1.pal");
        copy_piece(int16_t((i % 3) * 111 + 1), int16_t(((i % 9) / 3) * 69 + 1), 110, 68, 62, 42);
        return;
    }
    case kSectionImprovements: {
        // Only improvements 2 to 21 have a piece on the city view's sheet.
        if (entry < kFirstPictured || entry > kLastPictured) return;
        load_picture_only(kSheetPage, "citypix2.pic");
        load_palette("hill.pal");
        const SheetRect r = improvement_piece_rect(entry);
        copy_rect(page_port(kSheetPage), r.x, r.y, r.width, r.height, screen_port, 37, 17);
        return;
    }
    case kSectionUnits: {
        const int16_t i = unit_picture_position(entry);
        if (i < 0) return;
        std::strcpy(sheet, "iconpga.pic");
        // Six unit pictures lie on each sheet, two across and three down. Position 7 selects
        // iconpgb.pic, the right column (x 161) and the top row (y 0).
        sheet[6] = char('a' + i / 6);
        load_picture_only(kSheetPage, sheet);
        load_palette("iconpga.pal");
        copy_piece(i % 2 ? int16_t(161) : int16_t(1), int16_t(((i % 6) / 2) * 61), 158, 61, 88, 42);
        return;
    }
    case kSectionTerrain: {
        const int16_t i = terrain_picture_position(entry);
        if (i < 0) return;
        std::strcpy(sheet, "iconpgt1.pic");
        // Six terrain pictures lie on each sheet, three across and two down; the sheet digit is
        // the ninth character of the name.
        sheet[7] = char('1' + i / 6);
        load_picture_only(kSheetPage, sheet);
        load_palette("sp256.pal");
        copy_piece(int16_t((i % 3) * 107 + 1), int16_t(((i % 6) / 3) * 87 + 5), 106, 77, 76, 46);
        return;
    }
    default:
        return;
    }
}

const char* subtitle(int16_t entry, int16_t section) {
    switch (section) {
    case kSectionAdvances:
        return "Civilization Advance";
    case kSectionImprovements:
        // Entries from kFirstWonderEntry on are wonders.
        return entry >= kFirstWonderEntry ? "Wonder of the World" : "City Improvement";
    case kSectionUnits:
        return "Military Unit";
    case kSectionTerrain:
        return "Terrain Type";
    default:
        return "Game Concept";
    }
}

void line(const char* text, int16_t x, int16_t& y, uint8_t colour, int16_t step = 8) {
    // Text is drawn only while y is at most 184, so it stops above the lower border. y still
    // advances, so every later line is skipped as well.
    if (y <= 184) draw_text_transparent(text, x, y, colour);
    y = int16_t(y + step);
}

// Each line is built in the shared message buffer, so it must be drawn before the next start_line
// clears that buffer.
void start_line(const char* text) {
    clear_message();
    append_message(text);
}

void advance_facts(int16_t advance, int16_t y, const PageLayout& layout) {
    char needs[64];
    // A prerequisite line is followed by a 16-pixel gap; "Allows:" appears only when something
    // follows.
    if (advance_requires_text(advance, needs, sizeof needs)) line(needs, 32, y, 1, 16);
    const AdvanceFollowers f = advance_followers(advance);
    if (f.total() > 0) line("Allows: ", 32, y, 1);
    for (int16_t i = 0; i < f.advance_count; ++i) {
        start_line(kAdvances[f.advances[i]].name);
        if (f.other_prerequisite[i] >= 0) {
            append_message(" (with ");
            append_message(kAdvances[f.other_prerequisite[i]].name);
            append_message(")");
        }
        line(message_buffer, 40, y, 9);
    }
    for (int16_t i = 0; i < f.unit_count; ++i) {
        if (y <= 184) draw_icon(unit_icon(1, f.units[i]), 40, int16_t(y - 4));
        start_line(entry_name(kSectionUnits, f.units[i]));
        append_message(" unit");
        line(message_buffer, 60, y, 12, 12);
    }
    for (int16_t i = 0; i < f.improvement_count; ++i) {
        const int16_t m = f.improvements[i];
        if (y <= 184) draw_improvement_icon(m, 40, int16_t(y - 2));
        start_line(kImprovements[m].name);
        append_message(m >= kFirstWonderEntry ? " Wonder" : " improvement");
        line(message_buffer, 60, y, 2, 12);
    }
    // The & 7 keeps the human player's number within the eight slots. The source line is drawn at
    // a fixed y of 48, below the subtitle, and only for an advance the human holds.
    const int16_t human = int16_t(game_state.human_player & 7);
    const int16_t source = game_state.advance_source[human][advance];
    if (!has_advance(human, advance) || source == -1) return;
    if (source == kSourceGreatLibrary) {
        start_line("(from Great Library)");
    } else if (source > 0 && source < kSlotCount && source != human) {
        start_line("(Taken from ");
        append_message(civ_plural(source).c_str());
        append_message(")");
    } else {
        start_line("(Discovered)");
    }
    draw_centred_text(message_buffer, layout.centre, 48, 7);
}

void requires_line(int16_t advance, int16_t x, int16_t& y, bool nuclear) {
    if (advance < 0 || advance >= kEncyclopaediaAdvances) return;
    start_line("Requires ");
    append_message(kAdvances[advance].name);
    // Used for the unit type kNuclear, whose second requirement is fixed text rather than a table
    // field.
    if (nuclear) append_message(" and Nuclear Fission");
    line(message_buffer, x, y, 9);
}

void improvement_facts(int16_t m, int16_t y) {
    requires_line(kImprovements[m].requires_advance, 12, y, false);
    start_line("Cost: ");
    // Costs are stored in tens, so a cost of 6 shows as 60 shields.
    append_message_number(int16_t(kImprovements[m].cost * 10));
    append_message(" shields.");
    line(message_buffer, 12, y, 9);
    start_line("Maintenance: $");
    append_message_number(kImprovements[m].upkeep);
    line(message_buffer, 12, y, 12);
}

void unit_facts(int16_t t, int16_t y) {
    const UnitTypeRecord& u = game_state.unit_types[t];
    // Unit facts start at x = 100, to the right of the unit picture.
    requires_line(u.requires_advance, 100, y, t == kNuclear);
    start_line("Cost: ");
    append_message_number(int16_t(u.cost * 10));
    append_message(" resources.");
    line(message_buffer, 100, y, 9);
    start_line("Attack Strength: ");
    append_message_number(u.attack);
    line(message_buffer, 100, y, 12);
    start_line("Defense Strength: ");
    append_message_number(u.defence);
    line(message_buffer, 100, y, 12);
    start_line("Movement Rate: ");
    append_message_number(u.moves);
    line(message_buffer, 100, y, 0);
}

// The yields of one terrain row; false when it would show nothing.
bool terrain_rows(int16_t row, int16_t base, int16_t& y) {
    const TerrainRule& t = kTerrain[row];
    const TerrainWork& work = kTerrainWork[base];
    bool shown = false;
    if (t.food > 0) {
        start_line("Food: ");
        append_message_number(t.food);
        if (t.food >= 3) append_message("*");
        // A value of -2 or less adds food - 1 - irrigation. Example: food 2 with -2 gives 3. A
        // star marks values that the first footnote in terrain_facts reduces under Despotism or
        // Anarchy.
        if (work.irrigation <= -2) {
            append_message(" (");
            append_message_number(int16_t(t.food - 1 - work.irrigation));
            if (t.food >= 2) append_message("*");
            append_message(" with Irrigation)");
        }
        append_message(" units.");
        line(message_buffer, 16, y, 9);
        shown = true;
    }
    if (t.shields > 0 || work.mining <= -2) {
        start_line("Production: ");
        // Grassland and river show their shield yield after "0/".
        if (base == kGrassland || base == kRiver) append_message("0/");
        append_message_number(t.shields);
        if (work.mining <= -2) {
            const int16_t mined = int16_t(t.shields - 1 - work.mining);
            append_message(" (");
            append_message_number(mined);
            if (mined >= 4) append_message("*");
            append_message(" with Mining)");
        }
        append_message(" units.");
        line(message_buffer, 16, y, 9);
        shown = true;
    }
    // Desert, plains and grassland always show a trade line with the road value, trade + 1; the %
    // mark refers to the Republic and Democracy footnote.
    const bool roads = base == kDesert || base == kPlains || base == kGrassland;
    if (t.trade > 0 || roads) {
        start_line("Trade: ");
        append_message_number(t.trade);
        if (t.trade != 0) append_message("%");
        if (t.trade >= 3) append_message("*");
        if (roads) {
            append_message(" (");
            append_message_number(int16_t(t.trade + 1));
            append_message("% with Roads)");
        }
        line(message_buffer, 16, y, 9);
        shown = true;
    }
    return shown;
}

void terrain_facts(int16_t terrain, int16_t y) {
    for (int16_t variant = 0; variant < 2; ++variant) {
        const int16_t row = terrain_row(terrain, variant == 1);
        // The second row is the variant that terrain_row gives; it is skipped when the base
        // terrain's food is 2. An Arctic row with no yields says "nothing".
        if (variant == 1 && kTerrain[terrain].food == 2) break;
        line(kTerrain[row].name, 12, y, 1);
        if (!terrain_rows(row, terrain, y) && row == kArctic) line("nothing", 16, y, 9);
    }
    line("*  -1 if government is Despotism/Anarchy.", 12, y, 9);
    line("%  +1 if government is Republic/Democracy.", 12, y, 9);
    start_line("Movement cost: ");
    append_message_number(kTerrain[terrain].move_cost);
    append_message(" MP");
    line(message_buffer, 12, y, 9);
    start_line("Defense bonus: +");
    // Stored in halves: 3 shows +50% and 2 shows +0%.
    append_message_number(int16_t(50 * kTerrain[terrain].defence_halves - 100));
    append_message("%");
    line(message_buffer, 12, y, 12);
}

// The long and short texts; returns the y where the facts start.
int16_t draw_texts(int16_t entry, int16_t section, const PageLayout& layout) {
    char file[13];
    // Section 2 reads blurb2.txt, for example. The key is "*" followed by the upper-cased name,
    // stopped at 37 characters so that '2' and the ending zero still fit.
    std::strcpy(file, "blurb0.txt");
    file[5] = char('0' + section);
    char key[40] = "*";
    const char* name = entry_name(section, entry);
    size_t n = 1;
    for (; *name && n < sizeof key - 2; ++name) key[n++] = *name >= 'a' && *name <= 'z' ? char(*name - 32) : *name;
    key[n] = 0;
    // The long text appears only with the option set; after a key or click, the area below y 76 is
    // cleared for the facts.
    if (game_state.game_options & kOptionDominapediaText) {
        clear_message();
        if (read_keyed_text(file, key) > 0) {
            draw_wrapped_text(37, 12, 76, 1);
            pointer_on();
            wait_for_key_or_click();
            pointer_off();
            fill_box(8, 76, 311, 191, layout.background);
        }
    }
    // Advances have no short text. Any other section draws the "2" text from y 76, and its facts
    // start 8 pixels below that text; a negative read result leaves the facts at 76.
    if (section == kSectionAdvances) return 76;
    key[n] = '2';
    key[n + 1] = 0;
    clear_message();
    if (read_keyed_text(file, key) < 0) return 76;
    return int16_t(draw_wrapped_text(36, 12, 76, 1) + 8);
}

}  // namespace

// --- Entry points -------------------------------------------------------------

int16_t encyclopaedia_index(int16_t first, int16_t section) {
    // Static so the large listing stays off the stack; it is rebuilt on every call. A first entry
    // outside the listing starts the page from 0.
    static IndexPage page;
    page.count = build_index(section, page.entries, kIndexCapacity);
    if (first < 0 || first >= page.count) first = 0;
    draw_index_frame(section);
    draw_index_entries(page, first, section);
    pointer_on();
    const int16_t place = mouse_in_use ? choose_by_mouse(section, page.listed) : choose_by_keys(section, page.listed);
    pointer_off();
    if (place == kIndexMore || place == kIndexExit) return place;
    // A click that named no entry returns 0, and the caller then draws the same page again.
    if (place < 0) return 0;
    // Places count from the page's first entry, so the listing index is first + place.
    const IndexEntry e = page.entries[first + place];
    ensure_disk(kPictureDisk, 1);
    encyclopaedia_page(e.entry, e.section, true);
    // Discards the key or click that closed the page, so that the next index page does not read
    // it.
    flush_input();
    return place;
}

void encyclopaedia(int16_t section) {
    stop_cycling();
    pointer_off();
    int16_t first = 0;
    const int16_t places = index_page_places(section);
    IndexEntry entries[kIndexCapacity];
    // A second copy of the listing, built only to know its length for paging.
    const int16_t count = build_index(section, entries, kIndexCapacity);
    for (;;) {
        const int16_t result = encyclopaedia_index(first, section);
        if (result == kIndexExit) break;
        // MORE pages on while entries remain, else back to the start.
        if (result == kIndexMore) first = first + places < count ? int16_t(first + places) : int16_t(0);
    }
    ensure_disk(kGameDisk, 1);
    redraw_main_screen();
    start_cycling();
    pointer_on();
}

void encyclopaedia_page(int16_t entry, int16_t section, bool from_index) {
    // An invalid section or entry returns without drawing or touching the screen state.
    if (section < 0 || section >= kSectionCount || entry < first_entry(section) || entry >= end_entry(section)) return;
    stop_cycling();
    pointer_off();
    PageLayout layout;
    // Pictures need the picture disk, and improvements also need the city picture disk; checking
    // with 0 decides whether to draw rather than waiting for the disk.
    layout.pictures = ensure_disk(kPictureDisk, 0) != 0 &&
                      (section != kSectionImprovements || ensure_disk(kCityPictureDisk, 0) != 0);
    layout.background = layout.pictures ? kGrey : uint8_t(255);
    if (layout.pictures) set_palette_entry(kGrey, 61, 61, 61);
    const bool wonder = section == kSectionImprovements && entry >= kFirstWonderEntry;
    // Concepts and wonders have no picture, so their titles stay at the screen's centre.
    if (layout.pictures && section != kSectionConcepts && !wonder)
        layout.centre = section == kSectionUnits ? int16_t(224) : int16_t(204);
    fill_box(0, 0, 319, 199, layout.background);
    if (layout.pictures) {
        draw_picture(entry, section);
        // Terrain and improvement palette loads may overwrite the grey entry, so it is set again.
        if (section == kSectionTerrain || section == kSectionImprovements) set_palette_entry(kGrey, 61, 61, 61);
    }
    draw_stone_border();
    set_font(7);
    draw_centred_text(subtitle(entry, section), layout.centre, 36, 7);
    if (section == kSectionUnits) draw_icon(unit_icon(1, entry), 216, 48);
    char name[40];
    size_t n = 0;
    for (const char* s = entry_name(section, entry); *s && n < sizeof name - 1; ++s)
        name[n++] = *s >= 'a' && *s <= 'z' ? char(*s - 32) : *s;
    name[n] = 0;
    set_font(6);
    draw_centred_text(name, layout.centre, 20, 0);
    set_font(7);
    // Pages without pictures skip the texts, and their facts start at 76.
    const int16_t y = layout.pictures ? draw_texts(entry, section, layout) : int16_t(76);
    switch (section) {
    case kSectionAdvances:
        advance_facts(entry, y, layout);
        break;
    case kSectionImprovements:
        improvement_facts(entry, y);
        break;
    case kSectionUnits:
        unit_facts(entry, y);
        break;
    case kSectionTerrain:
        terrain_facts(entry, y);
        break;
    default:
        break;
    }
    set_font(1);
    pointer_on();
    wait_for_key_or_click();
    pointer_off();
    // The game disk and palette are restored only after a picture page, because only those loaded
    // sheet palettes.
    if (layout.pictures) {
        ensure_disk(kGameDisk, 1);
        set_game_palette();
    }
    // A page opened from the game clears its frame interior and restarts cycling; a page opened
    // from the index leaves the redrawing to the index.
    if (!from_index) {
        fill_box(8, 8, 311, 191, 0);
        start_cycling();
    }
    pointer_on();
}

void encyclopaedia_advance_page(int16_t advance) {
    encyclopaedia_page(advance, kSectionAdvances, false);
}

void encyclopaedia_improvement_page(int16_t improvement) {
    encyclopaedia_page(improvement, kSectionImprovements, false);
}

void encyclopaedia_wonder_page(int16_t wonder) {
    // Wonders 1 to kWonderCount map to improvement entries by a fixed offset; any other number
    // opens nothing.
    if (wonder >= 1 && wonder <= kWonderCount) encyclopaedia_improvement_page(int16_t(wonder + kWonderEntryOffset));
}

void encyclopaedia_unit_page(int16_t type) {
    encyclopaedia_page(type, kSectionUnits, false);
}

void encyclopaedia_terrain_page(int16_t terrain) {
    // Numbers for the special terrain variants are turned back into their base terrain.
    if (terrain >= kSpecialTerrainOffset) terrain = int16_t(terrain - kSpecialTerrainOffset);
    encyclopaedia_page(terrain, kSectionTerrain, false);
}

void encyclopaedia_production_page(int16_t production) {
    // A production of 0 or more is a unit type; a negative one is an improvement number negated.
    if (production >= 0) encyclopaedia_unit_page(production);
    else encyclopaedia_improvement_page(int16_t(-production));
}

}  // namespace game
