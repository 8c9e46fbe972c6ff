/*
 * Builds the shared starting world for the computer-player tests. SetUp resets the session and
 * links, fills the map with sea in columns 0..9 and grassland elsewhere, and gives every slot its
 * own nation and government 1. It also routes unit messages and bribe offers into the static
 * messages and events vectors that tests read. TearDown puts the link and screen tables back to
 * their defaults. The helpers write terrain, units, cities and relations straight into game_state,
 * so tests call them after SetUp.
 */
#include "ai_fixture.h"

#include "dos/c_library.h"
#include "game/ai/computer_players.h"
#include "game/ai/strategy.h"
#include "game/cities/city_links.h"
#include "game/diplomacy/relations.h"
#include "game/flow/session.h"
#include "game/state/game_links.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/goto_route.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_links.h"
#include "game/world/world_headless.h"
#include "support/game_records.h"
#include "support/program_exit.h"

namespace game {

// Static, so the lambdas installed in SetUp can record into them without capturing the fixture;
// SetUp clears both before each test.
std::vector<std::string> AiTest::messages;
std::vector<std::string> AiTest::events;

namespace {
// SetUp hands the game links this buffer's address and its size, 1024 bytes.
char g_message[1024];
}

void AiTest::SetUp() {
    catch_program_exits();
    reset_session();
    start_headless_world(1);
    // Reset first, so the assignment does not wipe the buffer fields set just after it.
    game_links() = GameLinks{};
    game_links().message_buffer = g_message;
    game_links().message_buffer_size = sizeof g_message;
    game_state.human_player = kHuman;
    // The mask is built from kHuman: slot 1 gives 1 << 1 = 2.
    game_state.human_player_mask = 1 << kHuman;
    game_state.active_player_mask = 0xFF;
    game_state.turn = 10;
    game_state.year = -3000;
    game_state.difficulty = 2;
    game_state.rule_flags = 15;
    // Each slot plays the nation with its own index, and its goals are cleared so no plan from an
    // earlier test carries over.
    for (int16_t s = 0; s < kSlotCount; ++s) {
        game_state.nation_of_player[s] = s;
        game_state.government[s] = 1;
        clear_goals(s);
    }
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) {
            // x < 10 gives a ten-column sea strip, and both helpers use their default bodies.
            if (x < 10)
                sea(x, y);
            else
                land(x, y);
            // Current and base land value start at 9 everywhere; tests that need other values
            // overwrite the current one over a region.
            set_land_value(x, y, 9);
            set_base_land_value(x, y, 9);
        }
    // Bit 0 is set on every square; a test that lets the person see a square ORs in 1 << kHuman.
    for (uint8_t& square : game_state.visibility_map) square = 0x01;
    game_state.body_sizes[0][1] = 3500;
    game_state.body_sizes[1][2] = 500;
    game_state.site_counts[1] = 100;
    // Tests act as the computer unless they switch; dispatch of posted tasks depends on who is
    // acting.
    acting_player = kComputer;
    counting_units_lost = silent_unit_changes = unit_table_full_told = false;
    messages.clear();
    events.clear();
    unit_screens() = UnitScreens{};
    // Every unit message text is appended to messages and answered with 0.
    unit_screens().message = [](const char* text, int16_t, int16_t, int16_t) -> int16_t {
        messages.push_back(text);
        return 0;
    };
    city_screens() = CityScreens{};
    unit_links() = default_unit_links();
    link_computer_players();
    // Bribe offers are recorded as text like "bribe 2 30,20".
    unit_links().offer_bribe = [](int16_t p, int16_t, int16_t x, int16_t y) {
        events.push_back("bribe " + std::to_string(p) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    // The route cache and the C library seed are reset so every test draws the same numbers.
    reset_route_cache();
    dos::srand(1);
}

// Restores the tables a test may have hooked, including the city seams that SetUp never sets.
void AiTest::TearDown() {
    game_links() = GameLinks{};
    unit_screens() = UnitScreens{};
    unit_links() = default_unit_links();
    city_seams() = CitySeams{};
}

void AiTest::land(int16_t x, int16_t y, uint8_t body) {
    set_terrain_code(x, y, uint8_t(kTerrain[kGrassland].colour_code));
    set_landmass(x, y, body);
}

void AiTest::sea(int16_t x, int16_t y, uint8_t body) {
    set_terrain_code(x, y, uint8_t(kTerrain[kOcean].colour_code));
    set_landmass(x, y, body);
}

int16_t AiTest::place(int16_t player, int8_t type, int16_t x, int16_t y, uint8_t flags) {
    return add_unit_record(player, type, x, y, flags);
}

int16_t AiTest::city(int16_t owner, int16_t x, int16_t y, uint8_t size) {
    return add_city_record(owner, x, y, size);
}

// Both directions get contact without the peace bit; either helper overwrites any earlier
// relation.
void AiTest::war(int16_t c, int16_t d) {
    game_state.diplomacy[c][d] = game_state.diplomacy[d][c] = kRelationContact;
}

void AiTest::peace(int16_t c, int16_t d) {
    game_state.diplomacy[c][d] = game_state.diplomacy[d][c] = kRelationContact | kRelationPeace;
}

}  // namespace game
