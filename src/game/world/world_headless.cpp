/*
 * Brings up a bare machine for building worlds without a window. It sets up the memory arena and
 * the driver slots with the graphics ones marked, resets the pages, gives the scratch page and the
 * map page memory of their own, clears the game state and seeds the generator. make_headless_world
 * then runs create_world with no story.
 */
#include "game/world/world_headless.h"

#include "dos/c_library.h"
#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "host/process.h"
#include "video/pages.h"

namespace game {

namespace {

constexpr uint16_t kGraphicsSlotCount = 38;

void bind_page(uint16_t page) {
    uint16_t segment = allocate_page(page);
    // A segment of 0 means the allocation failed, and the page is never bound to it.
    if (segment == 0) fatal_error("world: no memory for a page");
    set_page_segment(page, segment);
}

}  // namespace

void start_headless_world(uint16_t seed) {
    init_conventional_memory();
    reset_driver_slots();
    mark_slots(0, kGraphicsSlotCount);
    reset_pages();
    bind_page(kWorldScratchPage);
    bind_page(kMapPage);
    clear_game_state();
    game_state.world_seed = int16_t(seed & 0x7FFF);
    dos::srand(seed);
}

WorldSummary make_headless_world(uint16_t seed, const WorldParameters& parameters, bool earth) {
    start_headless_world(seed);
    return create_world(parameters, earth, nullptr);
}

}  // namespace game
