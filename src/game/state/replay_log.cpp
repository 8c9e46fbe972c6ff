/*
 * Each record is two header bytes, the kind in the top nibble with a 12-bit turn after it, then
 * the data bytes, appended at game_state.replay_length.
 */
#include "game/state/replay_log.h"

#include "game/state/game_state.h"

namespace game {

void add_replay_event(int16_t kind, int16_t count, int16_t b1, int16_t b2, int16_t b3, int16_t b4) {
    if (count < 0 || count > 4) return;
    int16_t length = game_state.replay_length;
    if (length < 0 || length + count > kReplayLogSize - 3) return;
    uint8_t* log = game_state.replay_log + length;
    uint16_t turn = uint16_t(game_state.turn);
    // Turn 300 (0x12C) with kind 3 gives the bytes 0x31 and 0x2C.
    log[0] = uint8_t((kind << 4) + ((turn >> 8) & 0x0F));
    log[1] = uint8_t(turn & 0xFF);
    const int16_t data[4] = {b1, b2, b3, b4};
    for (int16_t i = 0; i < count; ++i) log[2 + i] = uint8_t(data[i]);
    game_state.replay_length = int16_t(length + 2 + count);
}

}  // namespace game
