/*
 * Runs one player's turn of unit moves. unit_turn resets the shared unit_turn_state, refills
 * moves, and repeats selection_pass over the unit slots until a pass completes; a human player may
 * then wait in the End of Turn state. Each unit goes through run_unit and give_control, which get
 * a key from the player's screen, an automatic order, a goto step or the computer hook, and pass
 * it to dispatch_key; clicks go to dispatch_click. dispatch_key tries unit orders first, then
 * movement, then player commands. Screens and seams are optional hooks, tested before each call.
 */
#include "game/units/unit_turn.h"

#include <algorithm>
#include <cstring>

#include "game/affairs/government.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/leader_traits.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"
#include "game/ui/map_view.h"
#include "game/units/goto_route.h"
#include "game/units/menu_bar.h"
#include "game/units/settler_advice.h"
#include "game/units/stack_tally.h"
#include "game/units/terrain_jobs.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_moves.h"
#include "game/units/unit_movement.h"
#include "game/units/unit_orders.h"
#include "game/units/unit_squares.h"

namespace game {

// Shared by every function below and reset at the start of each unit_turn.
UnitTurnState unit_turn_state;

namespace {

constexpr int16_t kKeyBackspace = 8, kKeyTab = 9, kKeyEnter = 13, kKeyEscape = 27;
// Extended keys hold the scan code in the high byte and zero in the low byte.
constexpr int16_t kKeyF1 = 0x3B00, kKeyF10 = 0x4400;
constexpr int16_t kKeyAltG = 0x2200, kKeyAltO = 0x1800, kKeyAltA = 0x1E00, kKeyAltW = 0x1100,
                  kKeyAltC = 0x2E00, kKeyAltH = 0x2300, kKeyAltV = 0x2F00, kKeyAltM = 0x3200,
                  kKeyAltR = 0x1300;
// Scan codes of the movement keys, direction 1 (north) to 8 (north-west).
constexpr int16_t kDirectionScanCodes[9] = {0, 0x48, 0x49, 0x4D, 0x51, 0x50, 0x4F, 0x4B, 0x47};
// The keypad digits with NumLock on, direction 1 to 8.
constexpr int16_t kKeypadDigits[9] = {0,      0x4838, 0x4939, 0x4D36, 0x5133,
                                      0x5032, 0x4F31, 0x4B34, 0x4737};
// Squares the view moves for one keypad digit.
constexpr int16_t kKeypadScroll = 4;
// Ticks paused before recentring on a unit outside the view's interior.
constexpr int16_t kRecentrePause = 30;
constexpr int16_t kMenuBarBottom = 8;
constexpr int16_t kLeftPanelRight = 80;
constexpr int16_t kMiniMapTop = 8, kMiniMapBottom = 57, kPalaceBottom = 71;
// Turns on which the two help texts appear without being asked for.
constexpr int16_t kHelp1Turns[2] = {20, 60}, kHelp2Turns[2] = {40, 80};
constexpr int16_t kSoundBit = 4;
constexpr int16_t kCarrier = 23;

UnitTurnState& st() {
    return unit_turn_state;
}

PlayerTurnScreens& screens() {
    return player_turn_screens();
}

// kScratchUnit never counts as a unit, and neither does a slot whose type has no rule entry.
bool unit_exists(int16_t player, int16_t unit) {
    return is_unit_index(unit) && unit != kScratchUnit &&
           unit_rule_type(unit_record(player, unit)) >= 0;
}

bool selected_exists(int16_t player) {
    return st().selected != kNoUnitSelected && unit_exists(player, st().selected);
}

void help_text(const char* key, bool asked) {
    if (screens().help_text) screens().help_text(key, asked);
}

void pause(int16_t ticks) {
    if (screens().pause) screens().pause(ticks);
}

void recentre(int16_t x, int16_t y) {
    if (screens().recentre) screens().recentre(x, y);
}

void draw_panel(int16_t player) {
    if (screens().draw_unit_panel) screens().draw_unit_panel(player, st().selected);
}

void leave_look_mode() {
    if (!st().look_mode) return;
    st().look_mode = false;
    if (screens().look_cursor) screens().look_cursor(st().look_x, st().look_y, false);
}

// Changing the selection ends goto mode and look mode; selecting the same unit again keeps them.
// The panel is redrawn either way.
void select_unit(int16_t player, int16_t unit) {
    if (unit != st().selected) {
        st().goto_mode = false;
        leave_look_mode();
    }
    st().selected = unit;
    draw_panel(player);
}

void show_plain(const char* text) {
    if (screens().message) screens().message(text);
}

bool in_view(int16_t x, int16_t y) {
    // The column wraps around the map width: with view_x three columns before the east edge, x 1
    // gives column 4. Rows do not wrap.
    const int16_t column = int16_t((x - view_x + kMapWidth) % kMapWidth);
    const int16_t row = int16_t(y - view_y);
    return column < kMapViewColumns && row >= 0 && row < kMapViewRows;
}

// ---- the tax and luxuries menus ----

void append_percent(std::string& text, int16_t tenths) {
    // Rates are held in tenths: 3 writes "30".
    text += std::to_string(tenths * 10);
}

// ---- commands ----

void rate_menu(int16_t player, bool luxuries) {
    clamp_rates(player);
    const int16_t tax = game_state.tax_rate[player], science = game_state.science_rate[player];
    const std::string text = luxuries ? luxury_menu_text(player) : tax_menu_text(player);
    // Luxuries are what tax and science leave of 10, so the luxury menu preselects 10 - tax -
    // science, while the tax menu preselects the tax row. A negative choice cancels.
    const int16_t preselect = luxuries ? int16_t(10 - tax - science) : tax;
    if (!screens().choice) return;
    const int16_t k = screens().choice(text.c_str(), 64, 32, preselect);
    if (k < 0) return;
    if (luxuries)
        apply_luxury_choice(player, k);
    else
        apply_tax_choice(player, k);
    if (screens().redraw_map) screens().redraw_map();
    draw_panel(player);
}

void quit_question() {
    if (!screens().choice) return;
    const int16_t requested = game_end_code;
    const int16_t answer =
        screens().choice("Are you sure you\nwant to Quit?\n Keep Playing\n Yes, Quit\n", 100, 80, 0);
    // Yes keeps an end code of 2 and otherwise sets 1; any other answer clears the code, so a
    // requested quit is called off.
    if (answer == 1)
        game_end_code = requested == 2 ? int16_t(2) : int16_t(1);
    else
        game_end_code = 0;
}

void randomize_leaders() {
    for (int16_t n = 0; n < kNationCount; ++n) {
        LeaderTraits& traits = leader_traits[n];
        traits.aggression = int8_t(random(3) - 1);
        traits.expansion = int8_t(random(3) - 1);
        traits.civility = int8_t(random(3) - 1);
    }
    leader_traits_changed = true;
    show_plain("Leaders randomized.\n");
}

void report(ReportKind which) {
    if (player_turn_seams().show_report) {
        player_turn_seams().show_report(which);
        if (screens().redraw_map) screens().redraw_map();
    }
}

void move_look_cursor(int16_t direction) {
    // The old cursor is erased before the move and the new one drawn after it. x wraps, y is
    // clamped to the map rows, and the view recentres when the cursor leaves it.
    const SquareOffset step = kSquareOffsets[direction];
    if (screens().look_cursor) screens().look_cursor(st().look_x, st().look_y, false);
    st().look_x = wrap_x(int16_t(st().look_x + step.dx));
    st().look_y = std::clamp<int16_t>(int16_t(st().look_y + step.dy), 0, kMapHeight - 1);
    if (!in_view(st().look_x, st().look_y)) recentre(st().look_x, st().look_y);
    if (screens().look_cursor) screens().look_cursor(st().look_x, st().look_y, true);
}

void toggle_look_mode(int16_t player) {
    if (st().look_mode) return leave_look_mode();
    st().look_mode = true;
    // Look mode starts on the selected unit when it is in view; otherwise it starts 7 columns and
    // 6 rows from the view's corner.
    if (selected_exists(player)) {
        const UnitRecord& unit = unit_record(player, st().selected);
        if (in_view(unit.x, unit.y)) {
            st().look_x = unit.x;
            st().look_y = unit.y;
        } else {
            st().look_x = wrap_x(int16_t(view_x + 7));
            st().look_y = int16_t(view_y + 6);
        }
    } else {
        st().look_x = wrap_x(int16_t(view_x + 7));
        st().look_y = int16_t(view_y + 6);
    }
    if (screens().look_cursor) screens().look_cursor(st().look_x, st().look_y, true);
}

void end_turn_request() {
    st().turn_ended = true;
}

bool command(int16_t player, int16_t key) {
    switch (key) {
        case kKeyTab: toggle_look_mode(player); return true;
        case kKeyEscape: leave_look_mode(); return true;
        // Enter in look mode acts as a left click on the cursor's square, turned back into screen
        // pixels. Otherwise Enter and Space end the turn only when no unit is selected.
        case kKeyEnter:
            if (st().look_mode) {
                dispatch_click(player,
                               int16_t(kMapViewX + kSquareSize * ((st().look_x - view_x + kMapWidth) % kMapWidth)),
                               int16_t(kMapViewY + kSquareSize * (st().look_y - view_y)), 1);
                return true;
            }
            if (st().selected == kNoUnitSelected) end_turn_request();
            return true;
        case kKeySpace:
            if (st().selected == kNoUnitSelected) end_turn_request();
            return true;
        case '+':
        case '=': rate_menu(player, false); return true;
        case '-':
        case '_': rate_menu(player, true); return true;
        case '/':
        case '?':
            if (player_turn_seams().find_city) player_turn_seams().find_city();
            return true;
        case 'S':
            if (game_state.turn != 0 && player_turn_seams().save_game) player_turn_seams().save_game();
            return true;
        case 't':
            if (screens().terrain_view) screens().terrain_view();
            return true;
        case kKeyQuit: quit_question(); return true;
        case kKeyRevolution:
            start_revolution();
            draw_panel(player);
            return true;
        // The five Alt menu keys open the menu at the same position in kMenus. A command chosen
        // there comes back in pending_command and is dispatched; 0 and -1 mean none.
        case kKeyAltG: case kKeyAltO: case kKeyAltA: case kKeyAltW: case kKeyAltC: {
            constexpr int16_t kMenus[5] = {kKeyAltG, kKeyAltO, kKeyAltA, kKeyAltW, kKeyAltC};
            const int16_t which = int16_t(std::find(kMenus, kMenus + 5, key) - kMenus);
            open_menu(player, st().selected, which);
            if (pending_command != -1 && pending_command != 0) dispatch_key(player, pending_command);
            return true;
        }
        case kKeyAltH:
            help_text("*HELP1", true);
            help_text("*HELP2", true);
            return true;
        case kKeyAltV:
            toggle_option(kSoundBit);
            show_plain((game_state.game_options & kOptionSound) ? "Sounds ON\n" : "Sounds OFF\n");
            return true;
        case kKeyAltM:
            if (screens().reset_pointer) screens().reset_pointer();
            return true;
        case kKeyAltR: randomize_leaders(); return true;
        default: break;
    }
    // F1..F10 give report kinds 0..9 from the high byte: F3, kKeyF1 plus 0x200, gives kind 2.
    if (key >= kKeyF1 && key <= kKeyF10 && (key & 0xFF) == 0) {
        report(ReportKind((key - kKeyF1) >> 8));
        return true;
    }
    // Keypad digits scroll the view kKeypadScroll squares in their direction; x wraps and rows are
    // clamped to 0..kLastViewY.
    for (int16_t d = 1; d <= 8; ++d) {
        if (key != kKeypadDigits[d]) continue;
        const SquareOffset step = kSquareOffsets[d];
        if (screens().move_view)
            screens().move_view(wrap_x(int16_t(view_x + kKeypadScroll * step.dx)),
                                std::clamp<int16_t>(int16_t(view_y + kKeypadScroll * step.dy), 0,
                                                    kLastViewY));
        return true;
    }
    return false;
}

// ---- giving control ----

// The key of the player for the selected unit (or the End of Turn state);
// a click is dispatched here and gives no key.
int16_t player_key(int16_t player) {
    if (!screens().wait_input) {
        // Without a screen nobody is there to answer: the turn ends.
        if (st().selected == kNoUnitSelected) end_turn_request();
        return kKeySpace;
    }
    // A click is handled here and gives key 0, which callers take as no key.
    const TurnInput input = screens().wait_input(player, st().selected);
    if (input.button != 0) {
        dispatch_click(player, input.x, input.y, input.button);
        return 0;
    }
    return input.key;
}

void give_control(int16_t player) {
    const int16_t unit = st().selected;
    UnitRecord& record = unit_record(player, unit);
    const bool human = is_human(player);
    int16_t key = 0;
    // A human unit with automatic orders gets its automatic key until its answers count reaches
    // kAnswerCap; after that its orders are dropped and the player is asked. answers only grows
    // when an automatic key left the unit's moves and square unchanged, so a stuck job or route
    // ends after kAnswerCap tries.
    if (human && has_automatic_orders(player, unit) && st().answers[unit] < kAnswerCap) {
        key = automatic_key(player, unit);
    } else if (human) {
        if (has_automatic_orders(player, unit)) {
            // A job or route that leads nowhere: the unit is the player's again.
            record.flags = uint8_t(record.flags & ~kJobFlags);
            record.goto_x = kNoneByte;
        }
        st().orders_given = true;
        draw_panel(player);
        if (game_state.turn == 0 && !st().first_move_shown) {
            st().first_move_shown = true;
            set_substitution_value(0, game_state.people_plural_names[player & 7]);
            help_text("*FIRSTMOVE", false);
        }
        if (record.type == kSettlers && !st().settler_advice_shown) {
            st().settler_advice_shown = true;
            settler_advice(player, unit);
        }
        // If the key or click changed the selection or removed the unit, the key is dropped; key 0
        // means a click that was already handled. A human's key goes straight to dispatch_key,
        // skipping the goto step below.
        const int16_t before = st().selected;
        key = player_key(player);
        if (st().selected != before || !unit_exists(player, unit)) return;
        if (key == 0) return;
        return dispatch_key(player, key);
    } else {
        // A computer unit takes its key from the hook, or Space when there is none, and any
        // non-zero key cancels its goto. After kAnswerCap calls its goto and last direction are
        // cleared and it is given Space.
        key = player_turn_seams().computer_unit_order
                  ? player_turn_seams().computer_unit_order(player, unit)
                  : kKeySpace;
        if (key != 0) record.goto_x = kNoneByte;
        if (++st().answers[unit] >= kAnswerCap) {
            record.goto_x = kNoneByte;
            record.last_direction = kNoneByte;
            key = kKeySpace;
        }
    }
    if (!unit_exists(player, unit)) return;
    // A unit still on a goto takes its key from goto_step, overriding the key chosen above;
    // without a goto its last direction is forgotten.
    if (record.goto_x != kNoneByte)
        key = goto_step(player, unit);
    else
        record.last_direction = kNoneByte;
    // Moves and square before the key, used to tell whether an automatic key achieved anything.
    const uint8_t moves = record.moves_left, x = record.x, y = record.y;
    dispatch_key(player, key);
    if (human && unit_exists(player, unit) && record.moves_left == moves && record.x == x &&
        record.y == y && has_automatic_orders(player, unit))
        ++st().answers[unit];
}

// Gives the unit control until it has no moves, waits, dies, the selection
// moves on, or a quit is pending.
void run_unit(int16_t player, int16_t unit) {
    // waited is cleared for each unit. The loop works on st().selected, which may differ from unit
    // after a click, and stops on a quit, a wait, the end of the turn, an empty or vanished
    // selection, or no moves left.
    select_unit(player, unit);
    st().waited = false;
    while (game_end_code == 0 && !st().waited && !st().turn_ended) {
        const int16_t now = st().selected;
        if (now == kNoUnitSelected || !unit_exists(player, now)) break;
        if (unit_record(player, now).moves_left == 0) break;
        give_control(player);
    }
}

// The unit after its orders: the end of its move, or the pass incomplete.
bool after_orders(int16_t player, int16_t unit) {
    // A vanished unit counts as finished. A unit with moves left makes the pass incomplete, so
    // selection_pass runs again.
    if (!unit_exists(player, unit)) return true;
    if (unit_record(player, unit).moves_left < 1) {
        end_unit_move(player, unit);
        return true;
    }
    return false;
}

bool fortify_in_place(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    // Always returns true. Fortifying becomes fortified. Only a human unit fortified in its own
    // home city, with no foreign unit on any of the eight neighbours, has the city's defenders
    // folded.
    record.flags = uint8_t((record.flags & ~kUnitFortifying) | kUnitFortified);
    record.moves_left = 0;
    if (!is_human(player) || record.home_city == kNoneByte || !has_city(record.x, record.y))
        return true;
    const int16_t city = city_index_at(record.x, record.y);
    if (city < 0 || city != record.home_city) return true;
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        if (!offset_square(record.x, record.y, d, nx, ny)) continue;
        const int16_t owner = unit_owner_at(nx, ny);
        if (unit_at(nx, ny) >= 0 && owner != player) return true;
    }
    if (player_turn_seams().fold_defenders) player_turn_seams().fold_defenders(city);
    return true;
}

// One pass over the unit slots; true when it ended complete.
bool selection_pass(int16_t player) {
    bool complete = true;
    const bool human = is_human(player);
    for (int16_t u = 0; u < kUnitsPerSlot; ++u) {
        if (game_end_code != 0 || st().turn_ended) return true;
        if (u == st().resume_slot) st().resume = true;
        if (!unit_exists(player, u)) continue;
        UnitRecord& record = unit_record(player, u);
        // On the first pass every existing unit reveals its surroundings once, without a redraw.
        // Sentried, fortified and spent units are skipped.
        if (st().first_pass) reveal_around(record.x, record.y, player, u, 0);
        if ((record.flags & (kUnitSentried | kUnitFortified)) || record.moves_left == 0) continue;
        if (record.flags & kUnitFortifying) {
            fortify_in_place(player, u);
            continue;
        }
        // A human unit with no job that stands outside the view's interior is deferred until
        // resume is set, which happens when the loop reaches resume_slot. After the pause and
        // recentre, resume is cleared and resume_slot becomes the slot before this one, so further
        // off-view units wait until the loop passes that slot again.
        if (human && !(record.flags & kJobFlags) && !in_view_interior(record.x, record.y)) {
            if (!st().resume) {
                complete = false;
                continue;
            }
            pause(kRecentrePause);
            recentre(record.x, record.y);
            st().resume = false;
            st().resume_slot = int16_t((u + kUnitsPerSlot - 1) % kUnitsPerSlot);
            // On turn 0 the panel shows the unit straight after the recentre.
            if (game_state.turn == 0) {
                st().selected = u;
                draw_panel(player);
            }
        }
        run_unit(player, u);
        // A click during run_unit may have picked another unit; that unit is settled too, and it
        // can also leave the pass incomplete.
        const int16_t picked = st().selected;
        if (!after_orders(player, u)) complete = false;
        if (picked != u && picked != kNoUnitSelected && !after_orders(player, picked))
            complete = false;
    }
    return complete;
}

// Waits in the End of Turn state; a unit picked meanwhile is run.
void end_of_turn_state(int16_t player) {
    // A click during the wait may select a unit; that unit is run and settled, and the selection
    // is cleared again. Otherwise a non-zero key is dispatched as a command.
    select_unit(player, kNoUnitSelected);
    while (game_end_code == 0 && !st().turn_ended) {
        const int16_t key = player_key(player);
        if (st().selected != kNoUnitSelected) {
            const int16_t unit = st().selected;
            run_unit(player, unit);
            if (unit_exists(player, unit)) after_orders(player, unit);
            select_unit(player, kNoUnitSelected);
            continue;
        }
        if (key != 0) dispatch_key(player, key);
    }
}

}  // namespace

void reset_unit_turn_state() {
    unit_turn_state = UnitTurnState{};
}

// Like in_view, but the outer ring of view squares is left out, so a unit on the view's edge
// counts as outside.
bool in_view_interior(int16_t x, int16_t y) {
    const int16_t column = int16_t((x - view_x + kMapWidth) % kMapWidth);
    const int16_t row = int16_t(y - view_y);
    return column >= 1 && column < kMapViewColumns - 1 && row >= 1 && row < kMapViewRows - 1;
}

int16_t key_direction(int16_t key) {
    // Keys 1..8 are directions as they stand. An extended key whose high byte equals
    // kDirectionScanCodes[d] gives d; any other key gives 0.
    if (key >= 1 && key <= 8) return key;
    for (int16_t d = 1; d <= 8; ++d)
        if ((key & 0xFF) == 0 && ((key >> 8) & 0xFF) == kDirectionScanCodes[d]) return d;
    return 0;
}

std::string tax_menu_text(int16_t player) {
    // Rows k run from 0 to tax + science, and the row index is the new tax: with tax 4 and science
    // 5, the rows run from "0% Tax, (90% Science)" to "90% Tax, (0% Science)".
    const int16_t total = int16_t(game_state.tax_rate[player] + game_state.science_rate[player]);
    std::string text = "Select new Tax rate:\n ";
    for (int16_t k = 0; k <= total; ++k) {
        append_percent(text, k);
        text += "% Tax, (";
        append_percent(text, int16_t(total - k));
        text += "% Science)\n ";
    }
    return text;
}

std::string luxury_menu_text(int16_t player) {
    const int16_t tax = game_state.tax_rate[player];
    std::string text = "Select new Luxuries rate:\n ";
    // Rows k run from 0 to 10 - tax, and science shows what tax and k leave of 100: tax 4 with k 2
    // reads "20% Luxuries, (40% Science)".
    for (int16_t k = 0; k <= 10 - tax; ++k) {
        append_percent(text, k);
        text += "% Luxuries, (";
        text += std::to_string(100 - 10 * k - 10 * tax);
        text += "% Science)\n ";
    }
    return text;
}

void clamp_rates(int16_t player) {
    int16_t& tax = game_state.tax_rate[player];
    int16_t& science = game_state.science_rate[player];
    // Tax is clamped to 0..10 and science to what tax leaves, so after the call tax plus science
    // never exceeds 10.
    tax = std::clamp<int16_t>(tax, 0, 10);
    science = std::clamp<int16_t>(science, 0, int16_t(10 - tax));
}

void apply_tax_choice(int16_t player, int16_t k) {
    clamp_rates(player);
    // The sum of tax and science stays the same: a total of 9 with k 6 gives tax 6 and science 3.
    // A k outside 0..total is clamped.
    const int16_t total = int16_t(game_state.tax_rate[player] + game_state.science_rate[player]);
    k = std::clamp<int16_t>(k, 0, total);
    game_state.tax_rate[player] = k;
    game_state.science_rate[player] = int16_t(total - k);
}

void apply_luxury_choice(int16_t player, int16_t k) {
    clamp_rates(player);
    // Tax stays as it is, and only science is written, as what luxuries k and tax leave of 10.
    const int16_t tax = game_state.tax_rate[player];
    k = std::clamp<int16_t>(k, 0, int16_t(10 - tax));
    game_state.science_rate[player] = int16_t(10 - k - tax);
}

bool goto_square_allowed(int16_t player, int16_t unit, int16_t x, int16_t y) {
    // A goto target must be on the map and seen by the human. Air units may go anywhere and a city
    // takes any domain; otherwise sea units need ocean and land units need land.
    if (!is_on_map(x, y) || !human_has_seen(x, y)) return false;
    const UnitRecord& record = unit_record(player, unit);
    if (unit_rule_type(record) < 0) return false;
    const int16_t domain = unit_rule(record).domain;
    if (domain == kDomainAir || has_city(x, y)) return true;
    return (domain == kDomainSea) == is_ocean(x, y);
}

void dispatch_key(int16_t player, int16_t key) {
    const bool unit_selected = selected_exists(player);
    if (unit_selected) {
        const int16_t unit = st().selected;
        // For a selected unit, 'w' and 'g' are taken before give_order. An order that selects
        // another unit moves the selection; otherwise the panel is redrawn while the unit lives.
        // Keys that are no order fall through to movement, 'c' and the commands.
        if (key == 'w') {
            st().waited = true;
            return;
        }
        if (key == 'g') {
            st().goto_mode = !st().goto_mode;
            // Turning goto mode off also leaves look mode.
            if (!st().goto_mode) leave_look_mode();
            return;
        }
        // Space in look mode is no order.
        const OrderOutcome outcome = give_order(player, unit, key);
        if (outcome.handled) {
            if (outcome.select >= 0)
                select_unit(player, outcome.select);
            else if (unit_exists(player, unit))
                draw_panel(player);
            return;
        }
    }
    if (const int16_t direction = key_direction(key)) {
        // In look mode a direction moves the cursor instead of the unit.
        if (st().look_mode) return move_look_cursor(direction);
        if (!unit_selected) return;
        move_unit_step(player, st().selected, direction);
        if (selected_exists(player)) draw_panel(player);
        return;
    }
    if (key == 'c') {
        if (st().look_mode)
            recentre(st().look_x, st().look_y);
        else if (unit_selected)
            recentre(unit_record(player, st().selected).x, unit_record(player, st().selected).y);
        return;
    }
    // Only the human player gets commands; a computer's unknown key is ignored.
    if (is_human(player)) command(player, key);
}

void dispatch_click(int16_t player, int16_t mx, int16_t my, int16_t button) {
    // Clicks are sorted by screen area: first the menu bar, then the left panel, then the map.
    if (my < kMenuBarBottom) {
        // The menu index is the click's x divided by kMenuTitleWidth, clamped to 0..4.
        open_menu(player, st().selected, int16_t(std::clamp<int16_t>(int16_t(mx / kMenuTitleWidth), 0, 4)));
        if (pending_command != -1 && pending_command != 0) dispatch_key(player, pending_command);
        return;
    }
    // In the left panel: the mini map, the palace below it, and below that the end of the turn
    // when no unit is selected.
    if (mx < kLeftPanelRight) {
        if (my >= kMiniMapTop && my <= kMiniMapBottom) {
            if (screens().mini_map_click) screens().mini_map_click(mx, my);
        } else if (my <= kPalaceBottom) {
            if (player_turn_seams().palace_view) {
                player_turn_seams().palace_view();
                if (screens().redraw_map) screens().redraw_map();
            }
        } else if (st().selected == kNoUnitSelected) {
            end_turn_request();
        }
        return;
    }
    // Pixels become map squares counted from the view's corner, with x wrapping around the map; a
    // row off the map is ignored.
    const int16_t x = int16_t((view_x + (mx - kMapViewX) / kSquareSize + kMapWidth) % kMapWidth);
    const int16_t y = int16_t(view_y + (my - kMapViewY) / kSquareSize);
    if (y < 0 || y >= kMapHeight) return;
    const bool unit_selected = selected_exists(player);
    // Button 2 on a square next to the selected unit sets a one-square goto; elsewhere it opens
    // the terrain page for a square the human has seen.
    if (button == 2) {
        if (unit_selected) {
            UnitRecord& unit = unit_record(player, st().selected);
            if (distance(unit.x, x, unit.y, y) == 1) {
                unit.goto_x = uint8_t(x);
                unit.goto_y = uint8_t(y);
                return;
            }
        }
        if (human_has_seen(x, y) && player_turn_seams().terrain_page) {
            player_turn_seams().terrain_page(terrain_at(x, y));
            if (screens().redraw_map) screens().redraw_map();
        }
        return;
    }
    // In goto mode a left click sets the target if goto_square_allowed agrees and leaves both
    // modes; a refused square keeps goto mode on.
    if (st().goto_mode && unit_selected) {
        if (goto_square_allowed(player, st().selected, x, y)) {
            UnitRecord& unit = unit_record(player, st().selected);
            unit.goto_x = uint8_t(x);
            unit.goto_y = uint8_t(y);
            st().goto_mode = false;
            leave_look_mode();
        }
        return;
    }
    if (has_city(x, y)) {
        const int16_t city = city_index_at(x, y);
        if (city >= 0 && game_state.cities[city].owner == player) {
            if (player_turn_seams().open_city_screen) player_turn_seams().open_city_screen(city);
            if (screens().redraw_map) screens().redraw_map();
            return;
        }
    }
    // A click on the player's own stack wakes the unit chosen from it and clears every flag except
    // kUnitNearForeign and kUnitVeteran, which drops jobs and fortifying. The unit is selected
    // only if it was neither sentried nor fortified and still has moves; otherwise its square is
    // just redrawn.
    const int16_t found = unit_at(x, y);
    if (found >= 0 && last_found_owner == player) {
        const int16_t picked =
            screens().choose_from_stack ? screens().choose_from_stack(player, found) : -1;
        if (picked < 0 || !unit_exists(player, picked)) return;
        UnitRecord& unit = unit_record(player, picked);
        const bool resting = (unit.flags & (kUnitSentried | kUnitFortified)) != 0;
        wake_unit(player, picked);
        unit.flags = uint8_t(unit.flags & (kUnitNearForeign | kUnitVeteran));
        unit.goto_x = kNoneByte;
        if (!resting && unit.moves_left > 0)
            select_unit(player, picked);
        else
            screen_redraw_square(unit.x, unit.y);
        return;
    }
    // A click on any other square recentres the view there.
    recentre(x, y);
}

void unit_turn(int16_t player) {
    if (player < 0 || player >= kSlotCount) return;
    reset_unit_turn_state();
    st().player = player;
    const bool human = is_human(player);
    // A human player gets its bit in human_player_mask and its rates clamped, and the help texts
    // appear on their set turns.
    if (human) {
        game_state.human_player_mask = int16_t(game_state.human_player_mask | (1 << player));
        clamp_rates(player);
        for (int16_t t : kHelp1Turns)
            if (game_state.turn == t) help_text("*HELP1", false);
        for (int16_t t : kHelp2Turns)
            if (game_state.turn == t) help_text("*HELP2", false);
    }
    refill_unit_moves(player);
    // Passes repeat until one completes. A computer stops after a complete pass; so does a human
    // who gave orders while the End of Turn option is off. Otherwise the human waits once in the
    // End of Turn state.
    for (;;) {
        const bool complete = selection_pass(player);
        st().first_pass = false;
        if (game_end_code != 0 || st().turn_ended) break;
        if (!complete) continue;
        if (!human) break;
        if (st().orders_given && !(game_state.game_options & kOptionEndOfTurn)) break;
        end_of_turn_state(player);
        break;
    }
    // No unit stays selected once the turn is over.
    st().selected = kNoUnitSelected;
}

}  // namespace game
