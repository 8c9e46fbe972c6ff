// Small questions about squares and units that the movement and combat
// rules ask again and again.
#pragma once

#include <cstdint>

#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"

namespace game {

inline bool is_human(int16_t player) {
    return player == game_state.human_player;
}
inline bool is_ocean(int16_t x, int16_t y) {
    return terrain_at(x, y) == kOcean;
}
inline bool has_city(int16_t x, int16_t y) {
    return (improvements_at(x, y) & kImprovementCity) != 0;
}
inline bool has_fortress(int16_t x, int16_t y) {
    return (improvements_at(x, y) & kImprovementFortress) != 0;
}
inline bool seen_by_human(const UnitRecord& unit) {
    return (unit.seen_by_mask >> (game_state.human_player & 7)) & 1;
}
// The visibility byte of a square: bit c, civilization c has seen it.
inline uint8_t& visibility(int16_t x, int16_t y) {
    return game_state.visibility_map[x * kMapHeight + y];
}
inline bool human_has_seen(int16_t x, int16_t y) {
    return (visibility(x, y) >> (game_state.human_player & 7)) & 1;
}

}  // namespace game
