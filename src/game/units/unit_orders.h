// The orders a unit takes: the keys of the ORDERS menu (no orders, disband,
// pillage, found or join a city, fortify, home city or return, the terrain
// jobs, sentry, unload) and the keys that come back by themselves for a
// unit with a job or a way home in progress.
#pragma once

#include <cstdint>

namespace game {

// Key codes the orders and commands use.
inline constexpr int16_t kKeySpace = ' ';
inline constexpr int16_t kKeyQuit = 0x1000;
inline constexpr int16_t kKeyRevolution = -2;

// The key a unit with a job or a way home in progress receives (air units
// always 'h'; then by the flags: 0x40 'i' for settlers, 'm' for others;
// 0x80 'm', 'f' with 0x40, 'p' with 0x02; else 'r').
int16_t automatic_key(int16_t player, int16_t unit);
// True when the unit's key comes by itself: a job in progress or a goto.
bool has_automatic_orders(int16_t player, int16_t unit);

// What an order did.
struct OrderOutcome {
    bool handled = false;   // the key is an order
    int16_t select = -1;    // the unit that takes the selection (unload)
};
// Carries out the order `key` for the unit. Keys that are no order come
// back not handled.
OrderOutcome give_order(int16_t player, int16_t unit, int16_t key);

// The single orders, for the menus and the tests.
void found_or_join_city(int16_t player, int16_t unit);
void fortify_order(int16_t player, int16_t unit);
void home_order(int16_t player, int16_t unit);
void pillage_order(int16_t player, int16_t unit);
// The unit that follows the transport in its stack and is no ship, or -1.
int16_t unload_order(int16_t player, int16_t unit);
// Pillaging is open to land and sea units below the diplomats except
// fighters.
bool may_pillage(int16_t player, int16_t unit);
bool is_transport(int16_t player, int16_t unit);

}  // namespace game
