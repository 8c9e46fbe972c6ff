/*
 * Builds saved games straight from the game state and gives the keys that load them.
 * start_fixture_world lays a uniform headless world, start_fixture_game sets the turn, year,
 * difficulty and players on top of it, the caller then adds its cities and units, and
 * write_fixture_save writes the raw state with the map page. The save must come last, since it
 * copies game_state byte for byte as it stands.
 */
#include "e2e_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/world/world_headless.h"
#include "host/video.h"
#include "video/pages.h"
#include "video/picture_writer.h"

namespace game {

std::function<bool()> at_stage(StartupStage stage) {
    return [stage] { return startup_stage == stage; };
}

void start_fixture_world(uint16_t seed) {
    start_headless_world(seed);
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) {
            // Terrain code 10 is the grassland code the player-turn test also uses; every square
            // shares landmass 1.
            set_terrain_code(x, y, 10);
            set_landmass(x, y, 1);
            set_land_value(x, y, 8);
            set_base_land_value(x, y, 8);
            set_known_map(x, y, 2);
            // The visibility map is column-major: square (x, y) sits at x * kMapHeight + y.
            game_state.visibility_map[x * kMapHeight + y] = 0xFF;  // seen, no huts
        }
    // Landmass 1's size is set to 4000 squares, the count the header gives for it.
    game_state.body_sizes[0][1] = 4000;
}

void name_fixture_civilization(int16_t slot) {
    GameState& g = game_state;
    g.nation_of_player[slot] = int8_t(slot);
    std::snprintf(g.leader_names[slot], sizeof g.leader_names[slot], "%s", kNations[slot].leader);
    std::snprintf(g.people_adjectives[slot], sizeof g.people_adjectives[slot], "%s",
                  kNations[slot].adjective);
    // The plural is the adjective with an "s" appended.
    std::snprintf(g.people_plural_names[slot], sizeof g.people_plural_names[slot], "%ss",
                  kNations[slot].adjective);
    g.government[slot] = 1;
}

void start_fixture_game(uint16_t seed, int16_t civilizations, int16_t turn, int16_t year,
                        int16_t difficulty) {
    start_fixture_world(seed);
    GameState& g = game_state;
    g.turn = turn;
    g.year = year;
    g.difficulty = difficulty;
    g.human_player = 1;
    g.human_player_mask = 1 << 1;
    // Slot 0 is always included: with 2 civilizations, (1 << 3) - 1 = 7 sets bits 0, 1 and 2.
    g.active_player_mask = int16_t((1 << (civilizations + 1)) - 1);
    g.competition = civilizations;
    g.rule_flags = 15;
    g.game_options = kNewGameOptionsWithoutSound & ~kOptionInstantAdvice;
    for (int16_t s = 1; s <= civilizations; ++s) name_fixture_civilization(s);
}

void write_fixture_save(const std::string& dir) {
    // Raw bytes of game_state, so the loader reads back exactly the fields set above.
    std::ofstream(dir + "/DOMIN0.SVE", std::ios::binary)
        .write(reinterpret_cast<const char*>(&game_state), sizeof game_state);
    const std::vector<uint8_t> map =
        encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight, nullptr);
    std::ofstream(dir + "/DOMIN0.MAP", std::ios::binary)
        .write(reinterpret_cast<const char*>(map.data()), std::streamsize(map.size()));
}

std::vector<E2eStep> load_fixture_steps(bool mouse) {
    return {
        {"audio", at_stage(StartupStage::start_screen), key_of('1')},
        {"input", at_stage(StartupStage::start_screen), key_of(mouse ? '1' : '2')},
        {"title", [] { return startup_stage == StartupStage::title && video_mode() == 0x13; },
         key_of('L'), false},
        {"drive", at_stage(StartupStage::main_menu), kKeyEnter},
        {"slot", at_stage(StartupStage::main_menu), kKeyEnter},
    };
}

}  // namespace game
