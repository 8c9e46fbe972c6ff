// The computer players joined to the rest of the game: the plans that unit
// movement, combat and the cities call through their link tables.
#pragma once

namespace game {

// Fills the unit links (tasks, goals, re-planning) and the cities' strategy
// seams (war, shared continents); start-up and the headless runner call it.
void link_computer_players();

}  // namespace game
