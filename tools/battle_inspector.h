#pragma once

// vorrin-tool battle GAME.SVE --attacker P:U --toward DIR: the game's own
// estimate of an attack on a loaded game, as JSON.
int run_battle(int argc, char** argv);
