#include "game/state/game_links.h"
#include "game/state/game_utilities.h"
#include "host/process.h"

namespace {

int16_t shared_rand() {
    if (!game_links().rand) fatal_error("random: no generator linked");
    return game_links().rand();
}

}  // namespace

int16_t random(int16_t n) {
    return int16_t((int32_t(n) * shared_rand()) >> 15);
}

int16_t sign(int16_t value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}
