/*
 * `random` multiplies the C `rand` value by n and drops 15 bits; `sign` returns -1, 0 or 1.
 */
#include "dos/c_library.h"
#include "game/state/game_utilities.h"

namespace game {

int16_t random(int16_t n) {
    return int16_t((int32_t(n) * dos::rand()) >> 15);
}

int16_t sign(int16_t value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

}  // namespace game
