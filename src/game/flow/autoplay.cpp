/*
 * Plays a game with no screen. Every link that would open a screen is emptied, each question is
 * answered 0, and the person's slot runs through the computer's task and unit turns. A run first
 * makes a new game through the ordinary set-up steps or loads a saved one. It then points saves at
 * the given directory and plays turn after turn with the person's mask cleared, timing each turn.
 * After each turn a watchdog can stop the run, and so can, with checking on, the unit and city
 * invariants and a save and load through slot 0. The first failure is recorded with its slot and
 * turn.
 */
#include "game/flow/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "game/affairs/affairs_links.h"
#include "game/ai/computer_players.h"
#include "game/ai/computer_unit_turn.h"
#include "game/ai/strategy.h"
#include "game/ai/world_event_links.h"
#include "game/cities/city_founding.h"
#include "game/cities/city_links.h"
#include "game/diplomacy/audience.h"
#include "game/flow/civilization_setup.h"
#include "game/flow/game_main.h"
#include "game/flow/game_turn.h"
#include "game/flow/new_game.h"
#include "game/flow/save_game.h"
#include "game/flow/session.h"
#include "game/flow/turn_links.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_display.h"
#include "game/units/player_turn_links.h"
#include "game/units/upheaval_links.h"
#include "game/world/world_headless.h"
#include "host/process.h"
#include "video/pages.h"

namespace game {

namespace {

// The tribe offered first; the person's slot is kFirstTribe % 8, which is slot 1.
constexpr int16_t kFirstTribe = 1;
// The round-trip check writes and reads this slot in the save directory, replacing whatever was
// saved there.
constexpr int16_t kCheckSlot = 0;

// Stands in for every message box, so every question gets its first option.
int16_t first_option(const char*, int16_t, int16_t) {
    return 0;
}

// The person's slot plays as the computer's: its plans and its units.
void person_turn() {
    // The slot is masked to 0..7, and its tasks are rebuilt before its units move, as for a
    // computer slot.
    const int16_t person = int16_t(game_state.human_player & 7);
    rebuild_tasks(person);
    computer_unit_turn(person);
}

// Reports 0 for every autosave request and writes nothing.
int16_t no_autosave(int16_t) {
    return 0;
}

// Installs the state layer and the computer players, then empties each screen table and seam by
// assigning a default-constructed one.
void link_without_screens() {
    link_game_state_layer();
    link_computer_players();
    game_links().message_box = first_option;
    game_links().message_box_saved = first_option;
    game_links().play_sound = nullptr;
    unit_screens() = UnitScreens{};
    city_screens() = CityScreens{};
    affairs_screens() = AffairsScreens{};
    world_screens() = WorldScreens{};
    upheaval_screens() = UpheavalScreens{};
    audience_screens() = AudienceScreens{};
    // Pieces that open a screen of their own for the person's slot.
    affairs_seams().encyclopaedia_advance = nullptr;
    affairs_seams().intelligence_report = nullptr;
    world_seams().encyclopaedia_wonder = nullptr;
    upheaval_seams().intelligence_report = nullptr;
    player_turn_seams() = PlayerTurnSeams{};
    founding_screens() = FoundingScreens{};
    turn_screens() = TurnScreens{};
    save_screens() = SaveScreens{};
    set_destruction_box(first_option);
    // The turn seams are cleared first so no screen hook survives; only the computer-run pieces
    // are filled in after that.
    TurnSeams& seams = turn_seams();
    seams = TurnSeams{};
    seams.human_unit_turn = person_turn;
    seams.computer_unit_turn = computer_unit_turn;
    seams.computer_strategy = computer_strategy;
    seams.reissue_goals = rebuild_tasks;
    seams.autosave = no_autosave;
}

// The steps of the new game's set-up that follow the player's answers.
void set_up_new_game(int16_t difficulty, int16_t civilizations) {
    GameState& g = game_state;
    g.difficulty = difficulty;
    // civilizations minus one, held to 2..6. For example, 7 gives 6 and a mask of 255 >> 0 = 255;
    // 3 gives 2 and 255 >> 4 = 15 (slots 0..3).
    const int16_t competition = int16_t(std::max<int>(2, std::min<int>(6, civilizations - 1)));
    g.competition = competition;
    g.active_player_mask = int16_t(255 >> (6 - competition));
    clear_new_game_state();
    // The easiest level turns on instant advice.
    if (g.difficulty == 0) g.game_options = uint16_t(g.game_options | kOptionInstantAdvice);
    g.human_research = -1;
    g.next_history_turn = int16_t(80 + random(50));
    // Palace pieces 3..5 and 9..11 start built at level 0; the rest start at -1.
    for (int16_t i = 0; i < 12; ++i) {
        const bool built = (i >= 3 && i <= 5) || (i >= 9 && i <= 11);
        g.palace_levels[i] = built ? 0 : -1;
        g.palace_styles[i] = 0;
    }
    g.human_player = int16_t(kFirstTribe % 8);
    g.leader_names[g.human_player][0] = '\0';
    name_the_tribe(kFirstTribe);
    // Every slot is set up, with kill counts toward every slot zeroed, before balance_starts reads
    // all the first units.
    for (int16_t s = 0; s < kSlotCount; ++s) {
        set_up_civilization(s);
        for (int16_t t = 0; t < kSlotCount; ++t) g.unit_kills[s][t] = 0;
    }
    balance_starts();
    finish_human_player();
    for (int16_t s = 0; s < kSlotCount; ++s) clear_goals(s);
}

// A detail line, printf-style.
template <class... Args>
std::string detail(const char* format, Args... args) {
    // snprintf cuts off text past 159 characters.
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

InvariantFailure broken(const char* name, int16_t slot, const std::string& text) {
    return InvariantFailure{name, text, slot};
}

InvariantFailure check_units() {
    const GameState& g = game_state;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        // Only entries below kScratchUnit are checked, and type -1 marks an empty entry.
        for (int16_t u = 0; u < kScratchUnit; ++u) {
            const UnitRecord& unit = g.units[s][u];
            if (unit.type == -1) continue;
            if (unit.type < 0 || unit.type >= kUnitTypeCount)
                return broken("unit_type", s, detail("unit %d has type %d", u, unit.type));
            if (unit.x >= kMapWidth || unit.y >= kMapHeight)
                return broken("unit_on_map", s, detail("unit %d at (%d,%d)", u, unit.x, unit.y));
            // kNoneByte means no home; otherwise the home city must be in range and live.
            if (unit.home_city != kNoneByte &&
                (unit.home_city >= kCityCount || g.cities[unit.home_city].status == -1))
                return broken("home_city", s, detail("unit %d homed in city %d", u, unit.home_city));
            // The square's owner mark must name this slot.
            const int16_t owner = unit_owner_at(unit.x, unit.y);
            if (owner != s)
                return broken("one_slot_per_square", s,
                              detail("unit %d at (%d,%d) on a square marked %d", u, unit.x, unit.y, owner));
            // The ring: closed, on one square, holding every unit of the square.
            int16_t members = 0, at = u;
            // Walks next_in_stack from u, and kNoneByte stops the walk. An index past the slot, or
            // more members than a slot holds, means the walk never returns to u. Example: units 4,
            // 7 and 9 on one square, linked 4 to 7 to 9 to 4, give 3 members.
            do {
                const UnitRecord& member = g.units[s][at];
                if (member.type == -1 || member.x != unit.x || member.y != unit.y)
                    return broken("stack_ring", s, detail("unit %d: its ring reaches unit %d off its square", u, at));
                ++members;
                if (member.next_in_stack == kNoneByte) break;
                if (member.next_in_stack >= kUnitsPerSlot || members > kUnitsPerSlot)
                    return broken("stack_ring", s, detail("unit %d: its ring is not closed", u));
                at = member.next_in_stack;
            } while (at != u);
            // Stopping on kNoneByte is allowed only for a unit alone; a chain that ends at another
            // unit is not a ring.
            if (g.units[s][at].next_in_stack == kNoneByte && at != u)
                return broken("stack_ring", s, detail("unit %d: its ring ends at unit %d", u, at));
            // Every live unit of the slot on that square must be in the ring, so the two counts
            // must match.
            int16_t on_square = 0;
            for (const UnitRecord& other : g.units[s])
                if (other.type != -1 && other.x == unit.x && other.y == unit.y) ++on_square;
            if (on_square != members)
                return broken("stack_ring", s,
                              detail("unit %d: its ring holds %d of the %d units at (%d,%d)", u, members,
                                     on_square, unit.x, unit.y));
        }
    }
    return {};
}

InvariantFailure check_cities() {
    const GameState& g = game_state;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = g.cities[i];
        if (city.status == -1) continue;
        const int16_t owner = int16_t(city.owner);
        if (owner < 0 || owner >= kSlotCount) return broken("city_owner", -1, detail("city %d owned by %d", i, owner));
        // A live city needs an on-map land square carrying the city improvement bit.
        if (city.x >= kMapWidth || city.y >= kMapHeight || terrain_at(city.x, city.y) == kOcean ||
            !(improvements_at(city.x, city.y) & kImprovementCity))
            return broken("city_on_land", owner, detail("city %d at (%d,%d)", i, city.x, city.y));
        // Each pair is compared once, each city against the ones after it.
        for (int16_t j = int16_t(i + 1); j < kCityCount; ++j) {
            const CityRecord& other = g.cities[j];
            if (other.status != -1 && other.x == city.x && other.y == city.y)
                return broken("one_city_per_square", owner, detail("city %d shares its square with city %d", i, j));
        }
        // kNoneByte marks an empty route. A route may not point at the city itself, or at a dead
        // or out-of-range city.
        for (uint8_t partner : city.trade_routes)
            if (partner != kNoneByte && (partner >= kCityCount || partner == i || g.cities[partner].status == -1))
                return broken("trade_route", owner, detail("city %d trades with city %d", i, partner));
        // The low six bits of a stored defender hold its unit type.
        for (uint8_t folded : city.stored_defenders)
            if (folded != kNoneByte && (folded & 0x3F) >= kUnitTypeCount)
                return broken("stored_defender", owner, detail("city %d keeps unit type %d", i, folded & 0x3F));
    }
    for (int16_t w = 1; w <= kWonderCount; ++w) {
        const int16_t city = g.wonder_city[w];
        // -1 never built, 128 built and since destroyed.
        if (city == -1 || city == kCityCount) continue;
        if (city < 0 || city >= kCityCount || g.cities[city].status == -1)
            return broken("wonder_city", -1, detail("wonder %d in city %d", w, city));
    }
    return {};
}

}  // namespace

InvariantFailure check_game_invariants() {
    // Cities are checked only when the units pass, so only the first failure is reported.
    InvariantFailure failure = check_units();
    if (failure.name.empty()) failure = check_cities();
    return failure;
}

InvariantFailure check_save_round_trip() {
    // The state and map page are copied before writing so the reloaded bytes can be compared
    // against them.
    auto before = std::make_unique<GameState>(game_state);
    auto map = std::make_unique<uint8_t[]>(kPageSize);
    std::memcpy(map.get(), page_memory(kMapPage), kPageSize);
    if (write_saved_game(kCheckSlot) != 0)
        return broken("save_round_trip", -1, detail("the save could not be written (error %d)", save_error));
    char failed[16] = {};
    if (!read_saved_game(kCheckSlot, failed))
        return broken("save_round_trip", -1, detail("the save does not load: %s", failed));
    const uint8_t* a = game_state_bytes(*before);
    const uint8_t* b = game_state_bytes(game_state);
    for (size_t i = 0; i < kSavedGameSize; ++i)
        if (a[i] != b[i]) {
            // On a state mismatch, the copy taken before the save is put back; a map mismatch
            // leaves the loaded page as it is.
            std::memcpy(&game_state, before.get(), sizeof game_state);
            return broken("save_round_trip", -1, detail("state byte %zu changed", i));
        }
    for (size_t i = 0; i < kPageSize; ++i)
        if (map[i] != page_memory(kMapPage)[i])
            return broken("save_round_trip", -1, detail("map byte %zu changed", i));
    return {};
}

void start_autoplay_game(const AutoplayOptions& options) {
    reset_session();
    make_headless_world(options.seed, WorldParameters{}, false);
    link_without_screens();
    set_up_new_game(options.difficulty, options.civilizations);
    // run_autoplay plays only while game_end_code is 0.
    game_end_code = 0;
}

bool continue_autoplay_game(const AutoplayOptions& options, std::string& failed_name) {
    reset_session();
    start_headless_world(options.seed);
    link_without_screens();
    // Both directory arguments point at load_dir, so load_game reads the slot from there.
    set_directories(options.load_dir.c_str(), options.load_dir.c_str());
    game_end_code = 0;
    // load_game returns the slot on success and anything else is a failure. The report names
    // DOMIN<slot>.SVE inside load_dir.
    if (load_game(options.load_slot) == options.load_slot) return true;
    char name[16] = {};
    std::snprintf(name, sizeof name, "DOMIN%d.SVE", options.load_slot);
    failed_name = (std::filesystem::path(options.load_dir) / name).string();
    return false;
}

void autoplay_turn() {
    // The person's mask is cleared so game_turn treats every slot as the computer's. It is put
    // back afterwards so saves and checks see the person's slot.
    const int16_t person = game_state.human_player_mask;
    game_state.human_player_mask = 0;
    game_turn();
    game_state.human_player_mask = person;
}

AutoplayResult run_autoplay(const AutoplayOptions& options, const std::string& save_dir) {
    AutoplayResult result;
    // A negative load_slot means a new game.
    if (options.load_slot < 0) {
        start_autoplay_game(options);
    } else if (!continue_autoplay_game(options, result.load_failure)) {
        // A load failure returns with no turn played and load_failure set.
        return result;
    }
    // From here on, saves, the round-trip check included, go to save_dir, whichever directory the
    // game was loaded from.
    set_directories(save_dir.c_str(), save_dir.c_str());
    // Stops after options.turns turns or when the game ends.
    for (int16_t t = 0; t < options.turns && game_end_code == 0; ++t) {
        // The turn number is read before the turn runs, so a failure reports the turn that was
        // played.
        const int16_t turn = game_state.turn;
        const auto start = std::chrono::steady_clock::now();
        autoplay_turn();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        result.turn_ms.push_back(ms);
        result.turns_played = int16_t(t + 1);
        InvariantFailure failure;
        // A runaway_player of 0 or more reports a unit that kept acting. Otherwise a turn over the
        // limit fails, where 120 seconds means 120000 ms.
        if (runaway_player >= 0)
            failure = broken("watchdog", runaway_player, detail("unit %d kept acting past every bound", runaway_unit));
        else if (ms > options.turn_limit_seconds * 1000.0)
            failure = broken("watchdog", -1, detail("the turn took %.0f ms", ms));
        // The invariants and the round trip run only with check on and no watchdog failure, and
        // the round trip only when the invariants hold.
        if (failure.name.empty() && options.check) {
            failure = check_game_invariants();
            if (failure.name.empty()) failure = check_save_round_trip();
        }
        // The first failure is recorded and ends the run.
        if (!failure.name.empty()) {
            result.failed_invariant = failure.name;
            result.failure_detail = failure.detail;
            result.failure_slot = failure.slot;
            result.failure_turn = turn;
            break;
        }
    }
    return result;
}

}  // namespace game
