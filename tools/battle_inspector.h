#pragma once

// vorrin-tool battle GAME.SVE --attacker P:U --toward DIR: the game's own
// estimate of an attack on a loaded game, as JSON.
inline constexpr const char* kBattleUsage =
    "usage: vorrin-tool battle GAME.SVE --attacker P:U --toward DIR\n"
    "  P the civilization slot 0..7, U its unit record 0..126, DIR 1 (north) .. 8 (north-west);\n"
    "  the map file GAME.map is read from beside GAME.SVE\n";

int run_battle(int argc, char** argv);
