/*
 * Moves the warming level one step a turn towards a target set by pollution and changes the
 * climate when it peaks, then gives computer civilizations a chance to complete a wonder outright.
 * `warm` keeps `warming_level` and `warming_events` in `game_state` and calls `warming_event`;
 * `computer_wonders` picks random wonders and cities and passes the first pair that clears every
 * check to `complete_wonder`. Both report through the installable `world_screens` and
 * `world_seams`, and skip any entry left empty.
 */
#include "game/ai/world_events.h"

#include <algorithm>

#include "game/affairs/advances.h"
#include "game/affairs/government.h"
#include "game/affairs/research.h"
#include "game/ai/world_event_links.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

constexpr int16_t kWarmingAlarm = 12;
constexpr int16_t kWarmingChange = 17;
constexpr int16_t kReplayWonder = 10;
constexpr int16_t kRelationEmbassy = 0x40;
constexpr int16_t kSoundFadeOut = 1;

void show_newspaper(const char* text) {
    // The message buffer is cleared first so the page carries only this text.
    message_text()[0] = 0;
    append_text(text);
    if (world_screens().newspaper) world_screens().newspaper();
}

int16_t ocean_neighbours(int16_t x, int16_t y) {
    int16_t count = 0;
    // Directions 1..8 are the eight neighbours; x wraps round the map but y does not, so rows past
    // the top or bottom count as no ocean.
    for (int16_t d = 1; d <= 8; ++d) {
        const int16_t nx = wrap_x(int16_t(x + kSquareOffsets[d].dx));
        const int16_t ny = int16_t(y + kSquareOffsets[d].dy);
        if (is_on_map(nx, ny) && terrain_at(nx, ny) == kOcean) ++count;
    }
    return count;
}

void set_terrain(int16_t x, int16_t y, int16_t type) {
    // The map stores a terrain's colour code, not its type number.
    set_terrain_code(x, y, uint8_t(kTerrain[type].colour_code));
}

void warm() {
    int16_t& level = game_state.warming_level;
    const int16_t pull =
        int16_t(game_state.polluted_squares * 2 - game_state.warming_events * 4 - level);
    // sign yields -1, 0 or 1, so the level moves at most one step a turn.
    level = std::clamp<int16_t>(int16_t(level + sign(pull)), 0, 99);
    if (level == kWarmingAlarm && game_state.polluted_squares >= 7)
        show_newspaper("Scientists alarmed by\nrising temperatures.\nGlobal Warming feared!\n");
    if (level >= kWarmingChange) {
        // The count before the increment is passed, so the first change is event 0.
        warming_event(game_state.warming_events);
        game_state.warming_events = int16_t(game_state.warming_events + 1);
        level = 0;
    }
}

int16_t wonder_advance(int16_t w) {
    // Wonder numbers index the improvement table from kWonderEntryOffset on.
    return kImprovements[w + kWonderEntryOffset].requires_advance;
}

bool human_building(int16_t w) {
    const int16_t human = game_state.human_player;
    for (const CityRecord& city : game_state.cities)
        if (city.status != -1 && city.owner == human &&
            city.production == -(w + kWonderEntryOffset))
            return true;
    return false;
}

void complete_wonder(int16_t index, int16_t w) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    const int16_t human = game_state.human_player & 7;
    game_state.wonder_city[w] = index;
    city.shield_stock = 0;
    add_replay_event(kReplayWonder, 2, owner, w, 0, 0);
    const int16_t cost = int16_t(kImprovements[w + kWonderEntryOffset].cost * 10);
    // The owner pays at most a third of its treasury: 300 in gold against a cost of 20 (200) pays
    // 100.
    const int16_t paid = std::min<int16_t>(int16_t(game_state.treasury[owner] / 3), cost);
    game_state.treasury[owner] = int16_t(game_state.treasury[owner] - paid);
    message_text()[0] = 0;
    append_city_name(index);
    append_text(" (");
    append_text(game_state.people_adjectives[owner]);
    append_text(")\nbuilds ");
    append_text(kImprovements[w + kWonderEntryOffset].name);
    append_text(".\n");
    // With the full-screen world map up, the tune, box and encyclopaedia page are skipped, but the
    // payment and research below still happen.
    if (!(world_seams().world_map_shown && world_seams().world_map_shown())) {
        const int16_t nation = game_state.nation_of_player[owner];
        if (world_screens().play_sound && nation >= 0 && nation < kNationCount)
            world_screens().play_sound(kNations[nation].wonder_tune, 0);
        // The box takes advisor heading 5 when the human player has an embassy with the owner,
        // else 2.
        const bool embassy = (game_state.diplomacy[human][owner] & kRelationEmbassy) != 0;
        if (world_screens().message)
            world_screens().message(message_text(), embassy ? 5 : 2, 80, 64);
        if (world_seams().encyclopaedia_wonder) world_seams().encyclopaedia_wonder(w);
        if (world_screens().redraw_main_screen) world_screens().redraw_main_screen();
        if (world_screens().play_sound) world_screens().play_sound(kSoundFadeOut, 0);
    }
    if (w == kWonderVoyage) {
        complete_research_now(owner);
        complete_research_now(owner);
    }
    // Human cities still building the wonder would have nowhere to put it, so each chooses its
    // production again.
    for (int16_t c = 0; c < kCityCount; ++c) {
        const CityRecord& other = game_state.cities[c];
        if (other.status == -1 || other.owner != human ||
            other.production != -(w + kWonderEntryOffset))
            continue;
        set_production(c, choose_production(human, c));
    }
}

void computer_wonders() {
    const int16_t human = game_state.human_player & 7;
    const int16_t difficulty = game_state.difficulty;
    // One try per difficulty level plus one; the first try that completes a wonder ends the turn's
    // chances.
    for (int16_t i = 0; i <= difficulty; ++i) {
        int16_t w = int16_t(random(kWonderCount) + 1);
        // At the lowest level only wonders whose advance the human player has can be completed.
        if (difficulty == 0 && !has_advance(human, wonder_advance(w))) continue;
        if (difficulty <= 1 && human_building(w)) w = kWonderManhattanProject;
        const int16_t index = random(kCityCount);
        const CityRecord& city = game_state.cities[index];
        if (city.status == -1) continue;
        const int16_t owner = city.owner & 7;
        if (game_state.diplomacy[owner][0] & kAnarchyFlag) continue;
        if (w == kWonderManhattanProject && !has_advance(owner, kRocketry)) continue;
        // Only the first try can force the Manhattan Project, when the owner has Rocketry, the
        // human player lacks it and no city holds it yet.
        if (i == 0 && has_advance(owner, kRocketry) && !has_advance(human, kRocketry) &&
            game_state.wonder_city[kWonderManhattanProject] == -1)
            w = kWonderManhattanProject;
        // A human player with Rocketry and less military power than the owner is spared the
        // Manhattan Project.
        if (w == kWonderManhattanProject && has_advance(human, kRocketry) &&
            game_state.military_power[human] < game_state.military_power[owner])
            continue;
        if (owner == human || game_state.wonder_city[w] != -1) continue;
        // The city's size must exceed a tenth of the wonder's cost: a cost of 30 needs size 4 or
        // more.
        if (kImprovements[w + kWonderEntryOffset].cost / 10 >= city.size ||
            !has_advance(owner, wonder_advance(w)))
            continue;
        complete_wonder(index, w);
        return;
    }
}

}  // namespace

void global_warming_and_wonders() {
    warm();
    computer_wonders();
}

void warming_event(int16_t n) {
    show_newspaper("Global temperature\nrises! Icecaps melt.\nSevere Drought.\n");
    const int16_t human = game_state.human_player & 7;
    for (int16_t x = 0; x < kMapWidth; ++x) {
        for (int16_t y = 0; y < kMapHeight; ++y) {
            const int16_t terrain = terrain_at(x, y);
            if (terrain != kDesert && terrain != kPlains && terrain != kGrassland &&
                terrain != kForest)
                continue;
            uint8_t& seen = game_state.visibility_map[x * kMapHeight + y];
            // The threshold falls with each event: 7 ocean neighbours for event 0, 6 for event 1;
            // from event 7 on it is zero or less, so every such square floods.
            if (ocean_neighbours(x, y) >= 7 - n) {
                set_terrain(x, y, terrain == kForest ? kJungle : kSwamp);
                remove_improvements(kImprovementIrrigation | kImprovementMine, x, y);
            } else if ((x * 11 + y * 13) % 8 == n) {
                set_terrain(x, y, terrain == kDesert || terrain == kPlains ? kDesert : kPlains);
            } else {
                continue;
            }
            // Bit 0 of the visibility byte is set for every changed square; the redraw follows
            // only where the human player's bit is set.
            seen = uint8_t(seen | 1);
            if (((seen >> human) & 1) && world_screens().redraw_square)
                world_screens().redraw_square(x, y);
        }
    }
}

}  // namespace game
