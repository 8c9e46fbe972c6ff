// The per-turn pass over a civilization's cities, what a city's turn does
// once its figures are known, pollution, and the defenders a person's city
// keeps inside its record.
#pragma once

#include <cstdint>

void run_city_turns(int16_t owner);
// The end of a city's turn (turn mode of the evaluation, figures known).
void end_city_turn(int16_t city);
// Pollution on a square that has none; counts it.
void add_pollution(int16_t x, int16_t y);
void unfold_defenders(int16_t city);
void fold_defenders(int16_t city);

// A city that starved or emptied goes (through city removal), and its owner
// may be gone with it.
void destroy_city_record(int16_t city);
// A unit of another civilization on one of the eight squares next to (x, y).
bool foreign_unit_next_to(int16_t owner, int16_t x, int16_t y);
