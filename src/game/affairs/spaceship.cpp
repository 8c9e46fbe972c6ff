/*
 * Keeps each slot's spaceship as a grid of part codes in game_state.spaceships, column by column
 * with kShipRows cells each. kSpaceshipSlots lists where parts may be fitted, in order, ending in
 * an entry with code -1; the entry choosers pick an empty entry and fit_part writes its code into
 * the grid. spaceship_figures counts the parts joined to structure and derives mass, support,
 * energy, fuel, flight time and success, which record_spaceship_figures stores. Launch and
 * construction flags share game_flags: bit slot marks a launch, bit 8 + slot a begun ship.
 */
#include "game/affairs/spaceship.h"

#include <algorithm>
#include <cstring>

#include "game/affairs/advances.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"

namespace game {

uint16_t component_full_mask = 0;
uint16_t module_full_mask = 0;

// The second field is the weight used for mass: 1 per structure, 4 or 16 for other parts.
const SpacePartKind kSpacePartKinds[kPartKindCount] = {
    {"Structure1", 1, 0, 16, 16, 16},    {"Structure2", 1, 16, 16, 16, 16},
    {"Structure3", 1, 32, 16, 16, 16},   {"Propulsion", 4, 256, 48, 32, 16},
    {"Fuel", 4, 0, 80, 16, 16},          {"NONE", 4, 192, 96, 32, 32},
    {"Habitation", 16, 224, 96, 32, 32}, {"Life Support", 16, 288, 96, 32, 32},
    {"Solar Panel", 4, 0, 96, 32, 32},   {"Support", 16, 256, 96, 32, 32},
};

// Each entry is column, row and part code; codes 0..2 are structure, and the -1 entry stops
// computer_part_entry.
const SpaceshipSlot kSpaceshipSlots[kSpaceshipSlotCount + 1] = {
    {11, 5, 1},  {11, 4, 2},  {11, 6, 1},  {11, 7, 2},  {12, 4, 0},  {13, 4, 0},  {12, 5, 4},
    {13, 5, 3},  {12, 7, 0},  {13, 7, 0},  {12, 6, 4},  {13, 6, 3},  {12, 8, 4},  {13, 8, 3},
    {12, 3, 4},  {13, 3, 3},  {11, 9, 1},  {11, 10, 2}, {12, 10, 0}, {13, 10, 0}, {12, 9, 4},
    {13, 9, 3},  {11, 3, 2},  {11, 2, 1},  {11, 1, 2},  {12, 1, 0},  {13, 1, 0},  {12, 2, 4},
    {13, 2, 3},  {12, 11, 4}, {13, 11, 3}, {12, 0, 4},  {13, 0, 3},  {11, 5, 1},  {11, 4, 2},
    {11, 6, 1},  {11, 7, 2},  {9, 6, 6},   {9, 4, 7},   {11, 3, 2},  {10, 3, 0},  {9, 3, 0},
    {8, 1, 8},   {11, 8, 2},  {10, 8, 0},  {9, 8, 0},   {8, 8, 0},   {7, 8, 0},   {7, 6, 7},
    {8, 3, 0},   {7, 3, 0},   {8, 9, 8},   {7, 4, 6},   {6, 3, 0},   {5, 3, 0},   {5, 4, 7},
    {6, 8, 0},   {5, 8, 0},   {4, 9, 8},   {5, 6, 6},   {4, 3, 0},   {3, 3, 0},   {3, 6, 7},
    {4, 8, 0},   {3, 8, 0},   {4, 1, 8},   {3, 4, 6},   {-1, -1, -1},
};

namespace {

constexpr uint16_t kConstructionFlags = 8;
// Each 10 units of flight time above this costs one point of success.
constexpr int16_t kSlowFlight = 150;

bool structural(uint8_t code) {
    return code < 3;
}

bool wide(int16_t code) {
    return code == kPartPropulsion || code >= kPartHabitation;
}

bool tall(int16_t code) {
    return code >= kPartHabitation;
}

// When lo exceeds hi the result is hi; with no fuel the thrust is 0.
int16_t clamp16(int32_t value, int32_t lo, int32_t hi) {
    // Raised to lo, then lowered to hi, as the game clamps.
    return static_cast<int16_t>(std::min(std::max(value, lo), hi));
}

// Does not mask the slot; callers pass a masked one.
uint8_t& cell(int16_t slot, const SpaceshipSlot& entry) {
    return game_state.spaceships[slot][entry.column * kShipRows + entry.row];
}

// 1 for structure, else the structural neighbours of every cell of the
// part's footprint.
int16_t connection(int16_t slot, const SpaceshipSlot& entry) {
    if (structural(static_cast<uint8_t>(entry.code))) return 1;
    int16_t value = 0;
    const int16_t columns = wide(entry.code) ? 2 : 1, rows = tall(entry.code) ? 2 : 1;
    for (int16_t c = 0; c < columns; ++c)
        for (int16_t r = 0; r < rows; ++r) {
            const int16_t x = static_cast<int16_t>(entry.column + c), y = static_cast<int16_t>(entry.row + r);
            const int16_t dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
            for (int16_t d = 0; d < 4; ++d)
                if (structural(spaceship_cell(slot, static_cast<int16_t>(x + dx[d]), static_cast<int16_t>(y + dy[d]))))
                    ++value;
        }
    return value;
}

}  // namespace

void clear_spaceship_masks() {
    component_full_mask = 0;
    module_full_mask = 0;
}

// Cells off the grid or holding an unknown code read as empty.
uint8_t spaceship_cell(int16_t slot, int16_t column, int16_t row) {
    if (column < 0 || column >= kShipColumns || row < 0 || row >= kShipRows) return kEmptyCell;
    const uint8_t code = game_state.spaceships[slot & 7][column * kShipRows + row];
    return code < kPartKindCount ? code : kEmptyCell;
}

bool slot_entry_empty(int16_t slot, int16_t entry) {
    const SpaceshipSlot& e = kSpaceshipSlots[entry];
    return spaceship_cell(slot, e.column, e.row) == kEmptyCell;
}

// Every occupied entry goes to the visitor with its joined state, but only joined parts count, and
// a cell is counted once for each entry that lists it.
SpaceshipFigures spaceship_figures(int16_t slot, SpacePartVisitor visit) {
    SpaceshipFigures f;
    slot = static_cast<int16_t>(slot & 7);
    for (int16_t i = 0; i < kSpaceshipSlotCount; ++i) {
        const SpaceshipSlot& entry = kSpaceshipSlots[i];
        const uint8_t code = spaceship_cell(slot, entry.column, entry.row);
        if (code == kEmptyCell) continue;
        // The cell's own part, which may differ from the entry's.
        SpaceshipSlot placed = entry;
        placed.code = static_cast<int8_t>(code);
        const bool connected = connection(slot, placed) > 0;
        if (connected) ++f.counts[code];
        if (visit) visit(i, code, connected);
    }
    const int16_t* n = f.counts;
    int32_t mass = 0;
    for (int16_t k = 0; k < kPartKindCount; ++k) mass += int32_t{kSpacePartKinds[k].weight} * n[k];
    f.mass = clamp16(mass, 0, INT16_MAX);
    // The divisors are clamped to 1..99. For example 10 structure, 2 propulsion, 4 fuel, 2
    // habitation, 2 life support and 4 solar panels give mass 114, support 100, energy 200, fuel
    // 200, thrust 20 and flight time 5700 / 21 = 271, so success is 100 - 12 = 88.
    f.support = static_cast<int16_t>(n[kPartLifeSupport] * 100 / clamp16(n[kPartHabitation], 1, 99));
    f.energy = static_cast<int16_t>(n[kPartSolarPanel] * 200 /
                                    clamp16(n[kPartHabitation] + n[kPartLifeSupport], 1, 99));
    f.fuel = static_cast<int16_t>(n[kPartFuel] * 100 / clamp16(n[kPartPropulsion], 1, 99));
    const int32_t thrust = clamp16(n[kPartPropulsion] * 10, 0, n[kPartFuel] * 10);
    f.flight_time = clamp16(int32_t{f.mass} * 50 / (thrust + 1), 0, INT16_MAX);
    int32_t p = clamp16(f.support, 0, 100) * 100 / 100;
    p = clamp16(f.energy, 0, 100) * p / 100;
    if (f.flight_time > kSlowFlight) p -= (f.flight_time - kSlowFlight) / 10;
    f.success = clamp16(p, 0, 100);
    return f;
}

int16_t record_spaceship_figures(int16_t slot, SpaceshipFigures& figures, SpacePartVisitor visit) {
    slot = static_cast<int16_t>(slot & 7);
    figures = spaceship_figures(slot, visit);
    if (!spaceship_launched(slot))
        game_state.spaceship_arrival_year[slot] = clamp16(game_state.year + figures.flight_time / 10, INT16_MIN, INT16_MAX);
    game_state.spaceship_colonists[slot] = figures.counts[kPartHabitation];
    return figures.success;
}

bool spaceship_launched(int16_t slot) {
    return (game_state.game_flags >> (slot & 7)) & 1;
}

bool spaceship_begun(int16_t slot) {
    return (game_state.game_flags >> (kConstructionFlags + (slot & 7))) & 1;
}

// Sets the begun bit only once; a human start also resets the last contact turn of each other slot
// that has begun.
void begin_spaceship(int16_t slot, bool human) {
    if (spaceship_begun(slot)) return;
    if (human)
        for (int16_t s = 1; s < kSlotCount; ++s)
            if (s != slot && spaceship_begun(s)) game_state.last_contact_turn[s] = 0;
    game_state.game_flags = static_cast<uint16_t>(game_state.game_flags | (1u << (kConstructionFlags + (slot & 7))));
}

void clear_spaceship(int16_t slot) {
    slot = static_cast<int16_t>(slot & 7);
    // -1 marks no arrival, which computer_part_entry reads as no rival.
    game_state.spaceship_arrival_year[slot] = -1;
    std::memset(game_state.spaceships[slot], kEmptyCell, sizeof game_state.spaceships[slot]);
}

// Kind k looks for an empty entry whose code / 3 is k, returning it with answer 0. The search
// starts at the body entries for kind 2 or when the ship arrives within 15 years and ahead of the
// human's.
int16_t computer_part_entry(int16_t slot, int16_t kind, int16_t& answer) {
    const GameState& g = game_state;
    const int16_t human = static_cast<int16_t>(g.human_player & 7);
    const int16_t arrival = g.spaceship_arrival_year[slot & 7];
    const int16_t rival = g.spaceship_arrival_year[human];
    const bool hurry = arrival != -1 && arrival - g.year < 15 && (arrival < rival || rival == -1);
    // The advance the next kind of part needs.
    const int16_t next_part = kind == 0 ? 23 : 24;
    const bool next_known = has_advance(slot, kImprovements[next_part].requires_advance);
    int16_t e = -1;
    int16_t i = kind == 2 || hurry ? kBodySlots : 0;
    for (;;) {
        const SpaceshipSlot& entry = kSpaceshipSlots[i];
        if (slot_entry_empty(slot, i)) {
            // e keeps the first empty entry that needs a later kind. Answer 2 means the table
            // ended with none, answer 1 that it ended with one, or, for kinds 0 and 1, that four
            // entries passed it while the advance of improvement 23 (kind 0) or 24 is known.
            if (e == -1 && entry.code >= 3 * kind + 3) e = i;
            if (entry.code / 3 == kind) {
                answer = 0;
                return i;
            }
        }
        ++i;
        if (kSpaceshipSlots[i].code == -1) {
            answer = e == -1 ? 2 : 1;
            return -1;
        }
        if (kind != 2 && e != -1 && i >= e + 4 && next_known) {
            answer = 1;
            return -1;
        }
    }
}

// h and g are the first empty structural entries before and within the body, l and m the last
// fitted other parts there. With nothing fitted, l and m are -1, so m - g < l - h and the front
// entry h is chosen.
int16_t human_structure_entry(int16_t slot) {
    int16_t h = 99, l = -1, g = 99, m = -1;
    for (int16_t i = 0; i < kSpaceshipSlotCount; ++i) {
        const bool body = i >= kBodySlots;
        const bool empty = slot_entry_empty(slot, i);
        if (structural(static_cast<uint8_t>(kSpaceshipSlots[i].code))) {
            int16_t& first = body ? g : h;
            if (empty && first == 99) first = i;
        } else if (!empty) {
            (body ? m : l) = i;
        }
    }
    const int16_t chosen = m - g < l - h ? h : g;
    return chosen == 99 ? int16_t{-1} : chosen;
}

// The first empty entry listing exactly this code, or -1.
int16_t human_part_entry(int16_t slot, int16_t code) {
    for (int16_t i = 0; i < kSpaceshipSlotCount; ++i)
        if (kSpaceshipSlots[i].code == code && slot_entry_empty(slot, i)) return i;
    return -1;
}

// Writes the entry's code into its cell without checking it is empty; entries outside the table
// are ignored.
void fit_part(int16_t slot, int16_t entry) {
    if (entry < 0 || entry >= kSpaceshipSlotCount) return;
    cell(static_cast<int16_t>(slot & 7), kSpaceshipSlots[entry]) = static_cast<uint8_t>(kSpaceshipSlots[entry].code);
}

}  // namespace game
