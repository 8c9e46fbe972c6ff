// The spaceship of a civilization: its parts fitted into a 15 x 12 grid,
// the parts connected to the structure, the figures of the ship (mass,
// support, energy, fuel, flight time, chance of success), and where the
// next part of each kind goes.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kShipColumns = 15;
inline constexpr int16_t kShipRows = 12;
inline constexpr int16_t kPartKindCount = 10;
inline constexpr uint8_t kEmptyCell = 0xFF;

// Part codes: 0..2 structure (picture variants), 3 propulsion, 4 fuel,
// 6 habitation, 7 life support, 8 solar panel. code / 3 is the kind of
// production: 0 structural, 1 component, 2 module.
enum SpacePartCode : int16_t {
    kPartPropulsion = 3,
    kPartFuel = 4,
    kPartHabitation = 6,
    kPartLifeSupport = 7,
    kPartSolarPanel = 8,
};

struct SpacePartKind {
    const char* name;
    int16_t weight;  // hundreds of tons
    int16_t x, y, width, height;  // the picture in "docker.pic"
};
extern const SpacePartKind kSpacePartKinds[kPartKindCount];

struct SpaceshipSlot {
    int8_t column, row, code;
};
inline constexpr int16_t kSpaceshipSlotCount = 67;
inline constexpr int16_t kBodySlots = 33;  // entries 33 onward: the body
extern const SpaceshipSlot kSpaceshipSlots[kSpaceshipSlotCount + 1];

// Bit i: option i of the component / module menu found no empty slot.
// Cleared at a new game and at a load.
extern uint16_t component_full_mask;
extern uint16_t module_full_mask;
void clear_spaceship_masks();

// The part code in a cell, kEmptyCell for an empty cell, a cell outside the
// grid or a byte that is no part (10 or more).
uint8_t spaceship_cell(int16_t slot, int16_t column, int16_t row);
bool slot_entry_empty(int16_t slot, int16_t entry);

struct SpaceshipFigures {
    int16_t counts[kPartKindCount] = {};  // connected parts per code
    int16_t mass = 0;                     // hundreds of tons
    int16_t support = 0;                  // percent
    int16_t energy = 0;
    int16_t fuel = 0;
    int16_t flight_time = 0;              // tenths of a year
    int16_t success = 0;                  // percent 0..100
};
// Called for each part of the slot list that is in place, in list order.
using SpacePartVisitor = void (*)(int16_t entry, int16_t code, bool connected);
// The figures of the slot's ship. Does not change the game.
SpaceshipFigures spaceship_figures(int16_t slot, SpacePartVisitor visit = nullptr);
// The figures, and their effect on the game: the arrival year of an
// unlaunched ship and the colonists. Returns the chance of success.
int16_t record_spaceship_figures(int16_t slot, SpaceshipFigures& figures, SpacePartVisitor visit = nullptr);

bool spaceship_launched(int16_t slot);
bool spaceship_begun(int16_t slot);  // the construction flag
// Sets the construction flag; the first part of the human player's ship
// makes every other builder forget its last contact.
void begin_spaceship(int16_t slot, bool human);
void clear_spaceship(int16_t slot);

// The entry a computer civilization's part of `kind` takes, or -1 with
// `answer` 1 (no slot for this kind now) or 2 (none of a later kind either).
int16_t computer_part_entry(int16_t slot, int16_t kind, int16_t& answer);
// The entry the human player's structural part takes (-1: none).
int16_t human_structure_entry(int16_t slot);
// The first empty entry for a component or module of `code` (-1: none).
int16_t human_part_entry(int16_t slot, int16_t code);
void fit_part(int16_t slot, int16_t entry);

}  // namespace game
