/*
 * Plays one turn of the game. Each slot from 0 up to kSlotCount-1 moves through play_slot. Then
 * the world events, the year advance, the fifty-turn autosave and replay entries, the score terms
 * and palace growth run, and last the end conditions are checked. Screens and other pieces are
 * reached through turn_screens, world_screens and turn_seams, and a call through them is skipped
 * when its entry is unset. game_end_code is shared with game_main: when it is set during a slot,
 * the turn stops early and game_main's loop ends.
 */
#include "game/flow/game_turn.h"

#include <algorithm>
#include <cstring>

#include "game/affairs/government.h"
#include "game/affairs/power_ranking.h"
#include "game/affairs/research.h"
#include "game/ai/barbarian_events.h"
#include "game/ai/world_event_links.h"
#include "game/ai/world_events.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_events.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/flow/save_game.h"
#include "game/flow/turn_links.h"
#include "game/reports/score.h"
#include "game/state/game_links.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"

namespace game {

// 0 while playing. play_slot sets -1 when the human has neither Settlers nor a city, game_over
// sets 1 to quit, and play_slot treats kEndRetire (2) as retirement.
int16_t game_end_code = 0;
// The slot whose spaceship arrived this turn, or -1. After a conquest game_over sets it to -1, so
// no arrival is announced.
int16_t arrived_slot = -1;

namespace {

// A treasury above this is cut back to it during each slot's move.
constexpr int16_t kTreasuryLimit = 30000;
constexpr int16_t kAutosaveEvery = 50;
constexpr int16_t kFirstAutosaveSlot = 4;
constexpr int16_t kAutosaveSlots = 6;
constexpr int16_t kReplayHumanState = 11;
constexpr int16_t kReplayRanking = 12;
constexpr int16_t kDisasterTurn = 51;
constexpr int16_t kSoundFadeOut = 1;
constexpr int16_t kReignEnd = 2100;
constexpr int16_t kRetirementWarning = 2080;
constexpr int16_t kLastPalaceStep = 38;
constexpr int16_t kEndRetire = 2;
constexpr uint8_t kIndicatorWaiting = 8;
constexpr uint8_t kIndicatorMoving = 15;

TurnScreens& screens() {
    return turn_screens();
}
// Each wrapper calls its hook only when the hook is set, so a missing screen does nothing.
void pointer_off() {
    if (screens().pointer_off) screens().pointer_off();
}
void pointer_on() {
    if (screens().pointer_on) screens().pointer_on();
}
void draw_status_panel() {
    if (screens().draw_status_panel) screens().draw_status_panel();
}
void redraw_main_screen() {
    if (world_screens().redraw_main_screen) world_screens().redraw_main_screen();
}
void play_sound(int16_t command, int16_t level) {
    if (world_screens().play_sound) world_screens().play_sound(command, level);
}
void show_newspaper() {
    if (world_screens().newspaper) world_screens().newspaper();
}
void newspaper_text(const char* text) {
    message_text()[0] = 0;
    append_text(text);
    show_newspaper();
}
int16_t keyed_message(const char* key, int16_t advisor) {
    return screens().keyed_message ? screens().keyed_message(key, advisor, 80, 80) : -1;
}
void closing_picture() {
    if (screens().closing_picture) screens().closing_picture();
}

// Bit s of active_player_mask marks slot s as still in the game.
bool in_game(int16_t slot) {
    return (game_state.active_player_mask >> slot) & 1;
}

// A human with no cities and no Settlers unit has lost; play_slot ends the game on it.
bool human_has_settlers_or_city() {
    const int16_t human = game_state.human_player & 7;
    if (game_state.city_count[human] > 0) return true;
    for (const UnitRecord& unit : game_state.units[human])
        if (unit.type == kSettlers) return true;
    return false;
}

// With first 0 only slots still in the game count. With first 1 every slot from 1 counts, in the
// game or not. When no slot counts, the result is 0.
int16_t highest_advance_count(int16_t first) {
    int16_t highest = 0;
    for (int16_t s = first; s < kSlotCount; ++s)
        if (first != 0 || in_game(s)) highest = std::max(highest, game_state.advance_count[s]);
    return highest;
}

// Returns true when the turn ends here (the game is over or left).
bool play_slot(int16_t c) {
    const int16_t human = game_state.human_player;
    const bool is_human = c == human;
    game_state.score_tally[c] = 0;
    // score_tally is cleared even for slots that are out. While resume_kind is set, the slots
    // before the human are skipped.
    if (!in_game(c) || (c < human && resume_kind != 0)) return false;
    acting_player = c;
    if (screens().turn_indicator) screens().turn_indicator(kIndicatorWaiting);
    if (is_human) pointer_on();
    // City turns and anarchy run only when resume_kind is 0.
    if (resume_kind == 0) {
        run_city_turns(c);
        anarchy_step(c);
    }
    game_state.treasury[c] = std::min(game_state.treasury[c], kTreasuryLimit);
    // Slot 0 and the human skip computer diplomacy, strategy and goals; slot 0's units still move
    // through computer_unit_turn.
    if (c != 0 && !is_human) {
        if (turn_seams().computer_diplomacy) turn_seams().computer_diplomacy(c);
        if (turn_seams().computer_strategy) turn_seams().computer_strategy(c);
        if (turn_seams().reissue_goals) turn_seams().reissue_goals(c);
    }
    if (screens().turn_indicator) screens().turn_indicator(kIndicatorMoving);
    if (is_human) {
        draw_status_panel();
        if (!human_has_settlers_or_city()) {
            if (screens().archaeologists_report) screens().archaeologists_report();
            game_end_code = -1;
        }
        // Peace turns are counted only from year 1 onward.
        if (game_state.year >= 1) game_state.peace_turns = int16_t(game_state.peace_turns + 1);
    }
    // A human who has just lost plays no units.
    if (game_end_code == 0) {
        if (is_human) {
            if (turn_seams().human_unit_turn) turn_seams().human_unit_turn();
        } else if (turn_seams().computer_unit_turn) {
            turn_seams().computer_unit_turn(c);
        }
    }
    // resume_kind is cleared by the first slot that gets this far, so later slots run their city
    // turns as usual.
    resume_kind = 0;
    if (is_human) pointer_off();
    // A conquest does not stop the slots. Any other end code stops game_turn before the year
    // advances, and only retirement shows the end-of-game screens here.
    if (game_end_code != 0 && !conquest_won) {
        if (game_end_code == kEndRetire) {
            if (screens().end_of_game) screens().end_of_game();
            closing_picture();
        }
        return true;
    }
    return false;
}

void city_disasters() {
    // There are two random draws per turn from turn 51. A draw is skipped for an empty record, for
    // an owner with fewer than two cities, or for a city below size 5. The same city can be drawn
    // twice.
    if (game_state.turn < kDisasterTurn) return;
    for (int16_t i = 0; i < 2; ++i) {
        const int16_t index = random(kCityCount);
        const CityRecord& city = game_state.cities[index];
        if (city.status == -1 || game_state.city_count[city.owner & 7] < 2 || city.size < 5)
            continue;
        city_event(index);
    }
}

void taxes_warning(int16_t t0) {
    const int16_t human = game_state.human_player & 7;
    // t0 is the human treasury when the turn began. With 50 now and 60 before, (50-60)*10+50 =
    // -50, so the warning shows; with 54 before, -40+50 = 10, so it does not. The warning also
    // needs two or more cities, less than 100 gold and the human still in human_player_mask.
    const int32_t treasury = game_state.treasury[human];
    if (game_end_code != 0 || game_state.city_count[human] < 2 || treasury >= 100) return;
    // Ten more turns like this one would empty the treasury.
    if ((treasury - t0) * 10 + treasury >= 0) return;
    if (!((game_state.human_player_mask >> human) & 1)) return;
    keyed_message("*TAXES", 4);
}

void every_fifty_turns() {
    // This runs after the turn counter has moved, so it acts on turns 50, 100 and so on.
    if (game_state.turn % kAutosaveEvery != 0) return;
    if (game_state.game_options & kOptionAutoSave) {
        // autosave_slot cycles through slots 4 to 9.
        const int16_t slot = autosave_slot(game_state.turn);
        if (turn_seams().autosave)
            turn_seams().autosave(slot);
        else
            write_saved_game(slot);
    }
    // Here every slot from 1 counts, whether it is in the game or not.
    game_state.max_advance_count = highest_advance_count(1);
    const int16_t human = game_state.human_player & 7;
    const int16_t population = citizen_total(human);
    message_text()[0] = 0;
    // The city count goes in whole, and the citizen total is split into its high and low bytes.
    add_replay_event(kReplayHumanState, 3, game_state.city_count[human],
                     int16_t((population >> 8) & 0xFF), int16_t(population & 0xFF), 0);
    // slot_of_rank[r] holds the slot ranked r. Ranks outside 1..7 are dropped and ranks no slot
    // holds stay 0. When two slots share a rank, the higher slot wins.
    int16_t slot_of_rank[8] = {};
    for (int16_t s = 1; s < kSlotCount; ++s) {
        const int16_t rank = game_state.power_rank[s];
        if (rank >= 1 && rank <= 7) slot_of_rank[rank] = s;
    }
    // Two slots go in each byte. bytes[0] holds rank 7 high and rank 6 low, bytes[1] ranks 5 and
    // 4, bytes[2] ranks 3 and 2, and bytes[3] rank 1 with 0 below it. Slots 3 and 5 at ranks 7 and
    // 6 give 3*16+5 = 53.
    int16_t bytes[4];
    for (int16_t i = 0; i < 4; ++i) {
        const int16_t high = slot_of_rank[7 - 2 * i];
        const int16_t low = 6 - 2 * i >= 1 ? slot_of_rank[6 - 2 * i] : 0;
        bytes[i] = int16_t(high * 16 + low);
    }
    add_replay_event(kReplayRanking, 4, bytes[0], bytes[1], bytes[2], bytes[3]);
}

void tally_score_terms() {
    // Each wonder held by a valid city adds 25 to its owner's tally.
    for (int16_t w = 1; w <= kWonderCount; ++w) {
        const int16_t city = game_state.wonder_city[w];
        if (city < 0 || city >= kCityCount) continue;
        const int16_t owner = game_state.cities[city].owner & 7;
        game_state.score_tally[owner] = int16_t(game_state.score_tally[owner] + 25);
    }
    const int16_t human = game_state.human_player & 7;
    // The human loses 10 per polluted square, except while load_marker is -3. That turn only moves
    // it to -2, and the next deduction then resets -2 to 0.
    if (load_marker != -3) {
        game_state.score_tally[human] =
            int16_t(game_state.score_tally[human] - 10 * game_state.polluted_squares);
        if (load_marker == -2) load_marker = 0;
    } else {
        load_marker = -2;
    }
}

void palace_growth() {
    const int16_t human = game_state.human_player & 7;
    // Growth needs the palace option, an unscored game and a palace in one of the human's cities.
    if (!(game_state.game_options & kOptionPalace) || (game_state.game_flags & kGameScored)) return;
    bool palace = false;
    for (const CityRecord& city : game_state.cities)
        if (city.status != -1 && city.owner == human && has_building(city, kBuildingPalace))
            palace = true;
    if (!palace) return;
    const int16_t score = score_terms(human).total;
    // At most one step is taken per turn: when the score reaches the threshold of the next step,
    // progress rises by one. The palace screen is offered while progress stays below 38.
    if (score < palace_threshold(int16_t(game_state.palace_progress + 1))) return;
    game_state.palace_progress = int16_t(game_state.palace_progress + 1);
    if (game_state.palace_progress < kLastPalaceStep && turn_seams().palace_screen)
        turn_seams().palace_screen();
}

void append_leader(int16_t slot) {
    // The buffer is one byte longer than the fixed-width field and zeroed, so a name filling the
    // whole field still ends in a terminator.
    char name[sizeof game_state.leader_names[0] + 1] = {};
    std::memcpy(name, game_state.leader_names[slot], sizeof game_state.leader_names[slot]);
    append_text(name);
}

void retirement_warning() {
    if (!retirement_warning_due()) return;
    const int16_t human = game_state.human_player & 7;
    const int16_t government =
        std::clamp<int16_t>(game_state.government[human], 0, kGovernmentCount - 1);
    const int16_t nation = game_state.nation_of_player[human];
    message_text()[0] = 0;
    append_text(nation == kFemaleLeaderNation ? kGovernments[government].female_title
                                              : kGovernments[government].title);
    append_text(" ");
    append_leader(human);
    append_text("\nplans retirement\nin 20 years.\n");
    show_newspaper();
}

// Shows each ending that applies: conquest, spaceship arrival, end of reign. end_of_game runs only
// if kGameScored was clear, and the flag is set after it. Playing on and reaching game_over again
// therefore shows no second score.
void game_over() {
    const int16_t human = game_state.human_player & 7;
    pointer_off();
    message_text()[0] = 0;
    append_text("*** GAME OVER ***\n");
    if (conquest_won) {
        arrived_slot = -1;
        newspaper_text("Your civilization\nhas conquered\nthe entire planet!\n");
        if (screens().conquest_celebration) screens().conquest_celebration();
    }
    if (arrived_slot > 0) {
        if (screens().spaceship_arrival) screens().spaceship_arrival(arrived_slot);
        redraw_main_screen();
        message_text()[0] = 0;
        append_text("*** GAME OVER ***\n");
        append_text(game_state.people_adjectives[arrived_slot]);
        append_text(" spaceship\narrives at Alpha Centauri.\n");
        show_newspaper();
    }
    if (reign_over()) {
        message_text()[0] = 0;
        append_text("*** GAME OVER ***\n");
        append_leader(human);
        append_text(" dynasty\nends after glorious\n6000 year reign!\n");
        const int16_t nation = game_state.nation_of_player[human];
        // A nation outside the table plays no anthem.
        if (nation >= 0 && nation < kNationCount) play_sound(kNations[nation].anthem_tune, 3);
        show_newspaper();
        play_sound(kSoundFadeOut, 0);
    }
    pointer_on();
    if (!(game_state.game_flags & kGameScored) && screens().end_of_game) screens().end_of_game();
    redraw_main_screen();
    game_state.game_flags = uint16_t(game_state.game_flags | kGameScored);
    if (conquest_won) {
        game_end_code = 1;
    } else {
        // The first choice leaves the game; so does Escape.
        const int16_t answer = keyed_message("*FAME", -1);
        // game_end_code stays 0 only for answer 1; a conquest always ends the game.
        game_end_code = answer == 1 ? 0 : 1;
    }
    if (game_end_code != 0) closing_picture();
}

}  // namespace

TurnSeams& turn_seams() {
    // By default the human's unit turn goes to human_turn_stand_in until another piece replaces
    // the entry.
    static TurnSeams seams = [] {
        TurnSeams defaults;
        defaults.human_unit_turn = human_turn_stand_in;
        return defaults;
    }();
    return seams;
}

TurnScreens& turn_screens() {
    // Filled once from game_turn_screens on first use; later changes go to this shared copy.
    static TurnScreens own = game_turn_screens();
    return own;
}

// Years before 1000 advance by 20, before 1500 by 10, before 1750 by 5, and before 1850 by 2 (by 1
// with a spaceship in flight). After that they advance by 1.
int16_t year_step(int16_t year, bool ship_in_flight) {
    int16_t step = 1;
    if (year < 1000)
        step = 20;
    else if (year < 1500)
        step = 10;
    else if (year < 1750)
        step = 5;
    else if (year < 1850)
        step = ship_in_flight ? 1 : 2;
    return step;
}

int16_t next_year(int16_t year, bool ship_in_flight) {
    // Year 0 becomes 1 and 21 becomes 20. So -20 gives 1, then 1+20 = 21 gives 20, then 40, and
    // the years stay on multiples of 20.
    year = int16_t(year + year_step(year, ship_in_flight));
    if (year == 0) year = 1;
    if (year == 21) year = 20;
    return year;
}

int16_t autosave_slot(int16_t turn) {
    // Turn 50 gives (1-1)%6+4 = 4, turn 300 gives 9, and turn 350 wraps back to 4.
    return int16_t((turn / kAutosaveEvery - 1) % kAutosaveSlots + kFirstAutosaveSlot);
}

int16_t arriving_slot(int16_t previous_year, int16_t year) {
    // Only slots whose bit s is set in game_flags are considered, and the arrival year must fall
    // after previous_year and no later than year. Slots are scanned from the highest down, so the
    // highest arriving slot wins; the result is -1 when none arrives.
    for (int16_t s = kSlotCount - 1; s >= 1; --s) {
        if (!(game_state.game_flags & (1u << s))) continue;
        const int16_t arrival = game_state.spaceship_arrival_year[s];
        if (arrival > previous_year && arrival <= year) return s;
    }
    return -1;
}

bool retirement_warning_due() {
    // Only an exact match counts. At difficulty 2 the warning comes in 2040 and reign_over in
    // 2060, which is 20 years later at every difficulty.
    return game_state.year + 20 * game_state.difficulty == kRetirementWarning;
}

bool reign_over() {
    return game_state.year + 20 * game_state.difficulty == kReignEnd;
}

void link_turn_pieces() {
    city_seams().accumulate_research = [](int16_t owner, int16_t points) {
        research_step(owner, points, review_city);
    };
}

void game_turn() {
    // t0 keeps the human treasury for taxes_warning. The per-turn flags reset before any slot
    // plays. When play_slot returns true the turn ends at once, skipping the world events and the
    // year advance.
    const int16_t human = game_state.human_player & 7;
    pointer_off();
    if (screens().start_cycling) screens().start_cycling();
    const int16_t t0 = game_state.treasury[human];
    unit_table_full_told = false;
    riot_shown_this_turn = false;
    game_state.max_advance_count = highest_advance_count(0);
    if (game_state.turn == 0) {
        if (screens().first_turn_view) screens().first_turn_view();
        play_sound(kSoundFadeOut, 0);
    }
    for (int16_t c = 0; c < kSlotCount; ++c)
        if (play_slot(c)) return;
    acting_player = -1;

    pointer_on();
    barbarian_events();
    global_warming_and_wonders();
    city_disasters();
    power_ranking();
    taxes_warning(t0);

    // The previous year and the in-flight flag are taken before the year changes, for the doubling
    // check and arriving_slot.
    const int16_t previous_year = game_state.year;
    game_state.turn = int16_t(game_state.turn + 1);
    const bool ship_in_flight = (game_state.game_flags & kLaunchedMask) != 0;
    game_state.year = next_year(game_state.year, ship_in_flight);
    // The year 0 is skipped (it becomes 1 AD) and research counts double.
    if (previous_year + year_step(previous_year, ship_in_flight) == 0)
        for (int16_t& points : game_state.research_progress) points = int16_t(points * 2);
    every_fifty_turns();

    if (game_state.turn >= game_state.next_history_turn) {
        // The next historian report is scheduled 20 turns plus random(40) ahead.
        game_state.next_history_turn = int16_t(game_state.turn + 20 + random(40));
        if (turn_seams().historian_report) turn_seams().historian_report();
    }
    tally_score_terms();
    palace_growth();
    draw_status_panel();
    arrived_slot = arriving_slot(previous_year, game_state.year);
    retirement_warning();
    // The game ends when a spaceship arrived, a conquest was won or the reign is over.
    if (arrived_slot == -1 && !conquest_won && !reign_over()) return;
    game_over();
}

}  // namespace game
