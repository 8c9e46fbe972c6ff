// The spaceship screen with its moving stars: the ship and its figures,
// the choice of a part, the launch, the view of other nations' ships; and
// the arrival of a ship at Alpha Centauri.
#pragma once

#include <cstdint>

namespace game {

// The ship's figures and chance of success (0..100). It is shown for the
// human player, or any slot with the "Enemy Moves" option; frames > 0: that
// many frames or until a key or click; frames < 0: until a key or a click,
// and the human player's ship may be launched when `launch_offered`. The
// caller has opened the screen.
int16_t evaluate_spaceship(int16_t slot, int16_t frames, bool launch_offered);
// A computer civilization's part: 0 placed, 1 no slot for this kind now,
// 2 none of a later kind either.
int16_t add_spaceship_part(int16_t slot, int16_t kind);
// The human player chooses where a finished part goes.
void place_spaceship_part(int16_t slot, int16_t kind);
void launch_spaceship(int16_t slot);
// "Which nation?": the ships under construction.
void view_spaceships();
void open_spaceship_screen();
void close_spaceship_screen();
void starfield_step();
// The arrival screen of the slot's ship.
void spaceship_arrival(int16_t slot);

// The screen's pictures, stars and frame counter back to their start.
void reset_spaceship_screen();

}  // namespace game
