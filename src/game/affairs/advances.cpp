/*
 * Tracks which advances each civilization knows, as bits in game_state, and runs what happens on a
 * discovery. discover draws a candidate advance. A computer player, or any player on turn 0, gets
 * it at once; the human player instead completes the chosen research goal and is asked for the
 * next one. acquire_advance sets the bit and applies the consequences: announcements, an emissary,
 * an embassy on Writing, obsolete Barracks, the first-learner record and the Great Library.
 * Screens, sounds and dialogs go through optional hooks in affairs_screens and affairs_seams, and
 * a missing hook is skipped. Messages are built in the shared message text before they are shown.
 */
#include "game/affairs/advances.h"

#include <cstring>

#include "game/affairs/advance_preferences.h"
#include "game/affairs/affairs_links.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

// Replay event of the first civilization to learn an advance.
constexpr int16_t kReplayFirstAdvance = 5;
// The low three bits of advance_first_learner hold the first learner's slot; record_first_learner
// keeps the other bits as they are.
constexpr int16_t kFirstLearnerBits = 0x07;
constexpr int16_t kRelationEmbassy = 0x40;
constexpr int16_t kSoundAfter = 1;
constexpr int16_t kScienceAdvisor = 6;
constexpr uint32_t kBarracksBit = 1u << 1;  // improvement 2
constexpr int16_t kLastListedImprovement = 23;
constexpr int kGoalMenuSize = kAdvanceCount;

// Accepts slot 0 as well; discover rejects owner 0 separately.
bool is_slot(int16_t owner) {
    return owner >= 0 && owner < kSlotCount;
}

void append_adjective(int16_t owner) {
    append_name_field(game_state.people_adjectives[owner],
                      sizeof game_state.people_adjectives[owner]);
}
void append_plural(int16_t owner) {
    append_name_field(game_state.people_plural_names[owner],
                      sizeof game_state.people_plural_names[owner]);
}

// Without a hook this returns -1, and choose_goal treats that as the first option.
int16_t show_message(const char* text, int16_t advisor, int16_t x, int16_t y) {
    if (affairs_screens().message) return affairs_screens().message(text, advisor, x, y);
    return -1;
}
void show_newspaper() {
    if (affairs_screens().newspaper) affairs_screens().newspaper();
}
void show_help(const char* name) {
    if (affairs_screens().show_help) affairs_screens().show_help(name);
}
void redraw_map() {
    if (affairs_screens().redraw_map) affairs_screens().redraw_map();
}
void play_sound(int16_t command, int16_t level) {
    if (affairs_screens().play_sound) affairs_screens().play_sound(command, level);
}
void show_encyclopaedia(int16_t advance) {
    if (affairs_seams().encyclopaedia_advance) affairs_seams().encyclopaedia_advance(advance);
}
bool dialog_open() {
    return affairs_seams().diplomacy_dialog_open && affairs_seams().diplomacy_dialog_open();
}
bool human_embassy_with(int16_t owner) {
    // The human player number is masked to three bits to index the diplomacy row.
    const int16_t human = game_state.human_player & 7;
    return (game_state.diplomacy[human][owner] & kRelationEmbassy) != 0;
}

// The nation's scholars: scientists once the human player knows Invention.
const char* scholars() {
    return has_advance(game_state.human_player, kInvention) ? "scientists" : "wise men";
}

// The advance every candidate of the draw competes for: the highest of
// random (4 x value), the first on a tie.
int16_t draw_advance(int16_t owner) {
    // A candidate is an advance not yet known whose two prerequisites are known (a prerequisite of
    // -1 counts as known); the human's current goal is excluded. Each candidate rolls random(4 *
    // value), and only a strictly higher roll replaces the best, so the earlier advance wins a
    // tie. The result is -1 when nothing qualifies.
    int16_t best = -1;
    int16_t best_roll = -1;
    for (int16_t a = 0; a < kAdvanceCount; ++a) {
        if (has_advance(owner, a)) continue;
        if (!has_advance(owner, kAdvances[a].prerequisites[0]) ||
            !has_advance(owner, kAdvances[a].prerequisites[1]))
            continue;
        if (owner == game_state.human_player && a == game_state.human_research) continue;
        int16_t roll = random(int16_t(4 * advance_value(owner, a)));
        if (roll > best_roll) {
            best_roll = roll;
            best = a;
        }
    }
    return best;
}

void announce_goal(int16_t owner, int16_t goal) {
    start_text("");
    append_adjective(owner);
    append_text(" ");
    append_text(scholars());
    append_text("\ndiscover the secret\nof ");
    append_text(kAdvances[goal].name);
    // Each Future Tech announcement raises the shared counter and shows the new number.
    if (goal == kFutureTech) {
        game_state.future_tech_count = int16_t(game_state.future_tech_count + 1);
        append_text(" ");
        append_number(game_state.future_tech_count);
    }
    append_text("!\n");
    const int16_t nation = game_state.nation_of_player[owner];
    if (nation >= 0 && nation < kNationCount) play_sound(kNations[nation].wonder_tune, 0);
    // The discovery picture is used when animations are on, the advance is not Future Tech, and
    // the hook exists and returns true. In every other case the newspaper is shown.
    const bool picture = (game_state.game_options & kOptionAnimations) && goal != kFutureTech &&
                         affairs_screens().discovery_picture &&
                         affairs_screens().discovery_picture(goal, message_text());
    if (!picture) show_newspaper();
}

// What the advance lets a civilization build, each line after `separator`.
int16_t append_enabled(int16_t advance, const char* separator) {
    // Lists unit types from game_state, then fixed improvements 0 to 23 whose requirement is the
    // advance, each followed by the separator. Returns how many were listed.
    int16_t listed = 0;
    for (int16_t t = 0; t < kUnitTypeCount; ++t) {
        if (game_state.unit_types[t].requires_advance != advance) continue;
        append_name_field(game_state.unit_types[t].name, sizeof game_state.unit_types[t].name);
        append_text(separator);
        ++listed;
    }
    for (int16_t i = 0; i <= kLastListedImprovement; ++i) {
        if (kImprovements[i].requires_advance != advance) continue;
        append_text(kImprovements[i].name);
        append_text(separator);
        ++listed;
    }
    return listed;
}

void science_advice(int16_t advance) {
    start_text("Science Advisor:\nI recommend we\ndevelop ");
    append_text(kAdvances[advance].name);
    append_text(".\n");
    // Marks where the recommendation ends, so the "So we can build" part can be cut when nothing
    // is listed.
    const size_t first = std::strlen(message_text());
    append_text("So we can build:\n-");
    int16_t listed = append_enabled(advance, "\n-");
    if (listed == 0) {
        message_text()[first] = 0;
    } else {
        // The list ends after the last line's "\n".
        message_text()[std::strlen(message_text()) - 1] = 0;
    }
    // The box moves up 8 pixels per listed line, e.g. 3 lines put it at y = 144.
    show_message(message_text(), -1, 8, int16_t(168 - 8 * listed));
}

void choose_goal() {
    int16_t candidates[kGoalMenuSize];
    const int16_t count = research_goal_candidates(candidates, kGoalMenuSize);
    // When no advance can be chosen, the goal becomes Future Technology without a menu, numbered
    // one past the current count.
    if (count == 0) {
        start_text(" Future Technology ");
        append_number(int16_t(game_state.future_tech_count + 1));
        append_text("\n");
        show_message(message_text(), -1, 100, 80);
        game_state.human_research = kFutureTech;
        return;
    }
    for (;;) {
        start_text("Which discovery should our\n");
        append_text(scholars());
        append_text(" be pursuing, sire?\nPick one...\n ");
        for (int16_t i = 0; i < count; ++i) {
            append_text(kAdvances[candidates[i]].name);
            append_text("\n ");
        }
        // The menu ends with the last option's line.
        message_text()[std::strlen(message_text()) - 1] = 0;
        int16_t choice = show_message(message_text(), kScienceAdvisor, 80, 64);
        // An out-of-range choice, including -1 when there is no hook, selects the first candidate.
        if (choice < 0 || choice >= count) choice = 0;
        // An encyclopaedia request shows the highlighted advance's entry and then asks again.
        if (affairs_screens().encyclopaedia_requested &&
            affairs_screens().encyclopaedia_requested()) {
            show_encyclopaedia(candidates[choice]);
            continue;
        }
        game_state.human_research = candidates[choice];
        return;
    }
}

// Completes the current goal, if it is valid, and clears it. Then it shows first-advance help
// while the owner's count is at most 1, gives science advice at difficulty 0 with instant advice
// on, and always asks for a new goal. Returns the advance gained, or -1.
int16_t human_discovery(int16_t owner, int16_t source, int16_t drawn) {
    const int16_t goal = game_state.human_research;
    int16_t acquired = -1;
    if (goal >= 0 && goal < kAdvanceCount) {
        announce_goal(owner, goal);
        acquire_advance(owner, goal, source);
        play_sound(kSoundAfter, 0);
        game_state.human_research = -1;
        acquired = goal;
    }
    if (game_state.advance_count[owner] <= 1) show_help("*FIRSTDOM");
    if (game_state.difficulty == 0 && (game_state.game_options & kOptionInstantAdvice) &&
        drawn >= 0)
        science_advice(drawn);
    choose_goal();
    return acquired;
}

void announce_acquisition(int16_t owner, int16_t advance, int16_t source) {
    // Source 0 or the owner itself reads as "develop"; any other source reads as "acquire from".
    const bool own = source == 0 || source == owner;
    start_text("");
    append_plural(owner);
    append_text(own ? " develop\n" : " acquire\n");
    append_text(kAdvances[advance].name);
    if (!own) {
        append_text(" from\nthe ");
        if (source == kSourceGreatLibrary)
            append_text("Great Library");
        else if (is_slot(source))
            append_plural(source);
    }
    append_text("!\n ");
    const bool human = owner == game_state.human_player;
    if (!human) append_enabled(advance, "\n ");
    // For a computer owner the box appears only when this is reached, i.e. the human has an
    // embassy with it. The human player sees only Great Library gains here, and no box opens while
    // a diplomacy dialog is open.
    if ((!human || source == kSourceGreatLibrary) && !dialog_open())
        show_message(message_text(), human ? kScienceAdvisor : 0, 100, 80);
}

// Clears improvement 2 in every city of the owner; a status of -1 marks a city record as unused.
void make_barracks_obsolete(int16_t owner, int16_t advance) {
    for (CityRecord& city : game_state.cities)
        if (city.status != -1 && city.owner == owner) city.buildings &= ~kBarracksBit;
    if (owner != game_state.human_player || dialog_open()) return;
    start_text("Development of ");
    append_text(kAdvances[advance].name);
    append_text("\nmakes existing Barracks\nobsolete.\n");
    show_message(message_text(), 3, 80, 100);
}

void record_first_learner(int16_t owner, int16_t advance) {
    int16_t& learner = game_state.advance_first_learner[advance];
    learner = int16_t((learner & ~kFirstLearnerBits) | (owner & kFirstLearnerBits));
    add_replay_event(kReplayFirstAdvance, 2, owner, advance, 0, 0);
    // Wonders are numbered 1 to kWonderCount and sit at kWonderEntryOffset within the improvement
    // table. The news only reports wonders in human-owned cities.
    for (int16_t w = 1; w <= kWonderCount; ++w) {
        if (kImprovements[w + kWonderEntryOffset].obsolete_with != advance) continue;
        const int16_t city = wonder_city_of(w);
        if (city < 0 || game_state.cities[city].owner != game_state.human_player) continue;
        start_text(kAdvances[advance].name);
        append_text(" cancels\nthe effect of\n");
        append_text(kImprovements[w + kWonderEntryOffset].name);
        append_text(".\n");
        show_newspaper();
    }
}

// Gives the advance to the Great Library's owner once at least two civilizations in slots 1 and up
// know it, the owner lacks it, and the wonder is not obsolete. The acquire_advance this triggers
// calls back here, and that call stops because the owner now has the advance.
void great_library(int16_t advance) {
    const int16_t city = wonder_city_of(kWonderGreatLibrary);
    if (city < 0) return;
    const int16_t holder = game_state.cities[city].owner;
    if (!is_slot(holder) || has_advance(holder, advance) ||
        !wonder_in_effect(holder, kWonderGreatLibrary))
        return;
    int16_t knowing = 0;
    for (int16_t s = 1; s < kSlotCount; ++s)
        if (has_advance(s, advance)) ++knowing;
    if (knowing >= 2) acquire_advance(holder, advance, kSourceGreatLibrary);
}

}  // namespace

bool has_advance(int16_t owner, int16_t advance) {
    // -1 stands for "no prerequisite" and always counts as known. Slot 0, and advances from
    // kFutureTech on, are never known. Advance 37, for example, is bit 5 of word 2.
    if (advance == -1) return true;
    if (advance < 0 || advance >= kFutureTech || owner <= 0 || owner >= kSlotCount) return false;
    return (game_state.advance_bits[owner][advance / 16] >> (advance % 16)) & 1;
}

// Base value plus weight times the owner's civilized attitude. For example, base 3 and weight -1
// with attitude 2 give 1. Out-of-range advances are worth 0.
int16_t advance_value(int16_t owner, int16_t advance) {
    if (advance < 0 || advance >= kAdvanceCount) return 0;
    return int16_t(kAdvancePreferences[advance][0] +
                   kAdvancePreferences[advance][1] * civilized_attitude(owner));
}

int16_t first_learner(int16_t advance) {
    if (advance < 0 || advance >= kAdvanceCount) return 0;
    return int16_t(game_state.advance_first_learner[advance] & kFirstLearnerBits);
}

// At difficulty above 0, once two candidates have been found, any further one is hidden when its
// index minus the human's advance count is a multiple of 3. With a count of 10, for example,
// advances 13, 16 and so on are hidden, so the menu changes as the count grows. Returns the number
// written, which is capped at capacity.
int16_t research_goal_candidates(int16_t* out, int16_t capacity) {
    const int16_t human = game_state.human_player;
    int16_t found = 0, written = 0;
    for (int16_t a = 0; a < kAdvanceCount; ++a) {
        if (has_advance(human, a)) continue;
        if (!has_advance(human, kAdvances[a].prerequisites[0]) ||
            !has_advance(human, kAdvances[a].prerequisites[1]))
            continue;
        ++found;
        if (found >= 3 && game_state.difficulty != 0 &&
            (a - game_state.advance_count[human & 7]) % 3 == 0)
            continue;
        if (written < capacity) out[written++] = a;
    }
    return written;
}

int16_t discover(int16_t owner, int16_t source) {
    if (!is_slot(owner) || owner == 0) return -1;
    const int16_t best = draw_advance(owner);
    // A computer player, or any player on turn 0, takes the drawn advance at once. At difficulty 0
    // after turn 0, an advance the human lacks is withheld whenever random(2) is non-zero, and the
    // result is then -1.
    if (owner != game_state.human_player || game_state.turn == 0) {
        if (game_state.difficulty == 0 && game_state.turn != 0 && best >= 0 &&
            !has_advance(game_state.human_player, best) && random(2) != 0)
            return -1;
        // The computer's strategy needs no word of it: it recounts its
        // civilization's state every turn.
        if (best >= 0) acquire_advance(owner, best, source);
        return best;
    }
    return human_discovery(owner, source, best);
}

void acquire_advance(int16_t owner, int16_t advance, int16_t source) {
    if (!is_slot(owner) || advance < 0 || advance >= kAdvanceCount) return;
    if (has_advance(owner, advance)) return;
    // Future Tech sets no bit, so has_advance never reports it, and it can be acquired and counted
    // again and again.
    if (advance != kFutureTech) {
        game_state.advance_bits[owner][advance / 16] |= uint16_t(1u << (advance % 16));
        game_state.advance_source[owner][advance] = int8_t(source);
    }
    // On turn 0 only the bit and the source are recorded: no count, no messages and no side
    // effects.
    if (game_state.turn == 0) return;
    game_state.advance_count[owner] = int16_t(game_state.advance_count[owner] + 1);

    const int16_t human = game_state.human_player;
    const bool is_human_owner = owner == human;
    // First only for a real advance that no slot has recorded yet, since a learner value of 0
    // means none.
    const bool first = advance < kFutureTech && first_learner(advance) == 0;
    if (is_human_owner || human_embassy_with(owner)) {
        announce_acquisition(owner, advance, source);
    } else if (first && has_advance(owner, kNavigation) && !has_advance(human, advance) &&
               random(3) == 0 && affairs_seams().emissary_can_reach &&
               affairs_seams().emissary_can_reach(owner)) {
        if (affairs_seams().emissary_audience) affairs_seams().emissary_audience(owner, advance);
    }

    if (is_human_owner) {
        if (advance != kFutureTech) show_encyclopaedia(advance);
        if (advance == kInvention) {
            if (affairs_screens().reload_portraits) affairs_screens().reload_portraits();
            redraw_map();
        }
        if (!dialog_open()) {
            redraw_map();
            if (advance == kMonarchy) show_help("*MONARCHY");
        }
    } else if (game_state.difficulty == 0 && advance == kWriting && !dialog_open() &&
               !human_embassy_with(owner)) {
        game_state.diplomacy[human & 7][owner] =
            int16_t(game_state.diplomacy[human & 7][owner] | kRelationEmbassy);
        start_text("");
        append_plural(owner);
        append_text(" agree to\nan exchange of ambassadors.\n");
        show_message(message_text(), 1, 80, 100);
        if (affairs_seams().intelligence_report) affairs_seams().intelligence_report();
    }

    if (advance == kGunpowder || advance == kCombustion) make_barracks_obsolete(owner, advance);
    if (first) record_first_learner(owner, advance);
    // Runs after every acquisition, also for other civilizations, since any new learner may make a
    // second knower.
    great_library(advance);
}

int16_t wonder_city_of(int16_t wonder) {
    if (wonder < 1 || wonder > kWonderCount) return -1;
    int16_t city = game_state.wonder_city[wonder];
    return city >= 0 && city < kCityCount ? city : int16_t(-1);
}

bool wonder_obsolete(int16_t wonder) {
    // An invalid wonder counts as obsolete.
    if (wonder < 1 || wonder > kWonderCount) return true;
    int16_t advance = kImprovements[wonder + kWonderEntryOffset].obsolete_with;
    for (int16_t slot = 1; slot < kSlotCount; ++slot)
        if (has_advance(slot, advance) && advance != kNoAdvance) return true;
    return false;
}

bool wonder_in_effect(int16_t owner, int16_t wonder) {
    if (wonder_obsolete(wonder)) return false;
    int16_t city = wonder_city_of(wonder);
    return city >= 0 && game_state.cities[city].owner == owner;
}

// The wonder's city only while the wonder is not obsolete, otherwise -1.
int16_t effective_wonder_city(int16_t wonder) {
    if (wonder_obsolete(wonder)) return -1;
    return wonder_city_of(wonder);
}

}  // namespace game
