/*
 * Declares the save-info subcommand's entry point and its two texts. kSaveInfoUsage is the one
 * line printed to stderr when the arguments are wrong or no file is named. kSaveInfoHelp is
 * printed to stdout for --help, and the tool table also lists it as this command's usage text.
 * Because the help text spells out each JSON key the command writes, any key added, renamed or
 * dropped in save_info.cpp has to be changed here as well to stay accurate.
 */
#pragma once

// vorrin-tool save-info FILE.SVE [--full] [--city N] [--science] [--prices] [--score] [--relations]: a saved game as JSON.
inline constexpr const char* kSaveInfoUsage =
    "usage: vorrin-tool save-info FILE.SVE [--full] [--city N] [--science] [--prices] [--score] [--relations]\n";
// What --help prints: the usage and what the output holds.
inline constexpr const char* kSaveInfoHelp =
    "usage: vorrin-tool save-info FILE.SVE [--full] [--city N] [--science] [--prices] [--score] [--relations]\n"
    "Prints a saved game as JSON: calendar, civilizations and cities.\n"
    "  --full    adds \"image\", every field of the saved image.\n"
    "  --city N  loads the game with its map file (FILE.map beside FILE.SVE),\n"
    "            checks the pair as loading does and evaluates city N (0..127)\n"
    "            with the game's own city evaluation in survey mode. Adds:\n"
    "  \"evaluation\": food, shields (with factory and power), trade (with the\n"
    "      trade routes), corruption (after the routes), luxury, tax, science\n"
    "      (after specialists and buildings), happy, unhappy, supported_units,\n"
    "      shield_upkeep, settlers_supported, units_abroad (supported military\n"
    "      units away from the city), specialists, worked_squares (the city's\n"
    "      new 32-bit work mask: bits 0..20 the worked city squares, bits 26..31\n"
    "      the specialists; unsigned).\n"
    "  \"production\": item (unit type 0..27, or minus the improvement number),\n"
    "      name, cost (shields for the owner), stock (shields stored), turns\n"
    "      (turns to complete at the evaluated surplus), buy_price (gold to\n"
    "      complete now at the player's price).\n"
    "  \"trade_routes\": one entry per route: partner (city index), name and\n"
    "      income (trade the route adds each turn).\n"
    "  --science adds \"science\": research_bonus and divisor (as the game\n"
    "      computes them on the loaded game) and \"civilizations\", one entry\n"
    "      per active civilization: slot, advance_count, research_progress,\n"
    "      cost (research_progress / divisor must exceed it to complete an\n"
    "      advance), goal (the human player's research goal, -1 none; 71\n"
    "      Future Technology) and goal_name (\"\" without a goal).\n"
    "  --prices adds \"prices\": \"cities\", one entry per city: index, owner,\n"
    "      capital_distance (to the owner's nearest Palace, at most 16), incite\n"
    "      (the gold a diplomat is asked to incite a revolt; null for a capital)\n"
    "      and subvert (twice that); \"units\", one entry per unit standing alone\n"
    "      outside a city: slot, unit, type, x, y and bribe (the gold it asks to\n"
    "      desert). Prices are whole numbers, never negative.\n"
    "  --score  loads the game with its map file (as --city does) and adds\n"
    "      \"score\": slot (the person's slot), citizens, wonders, spaceship (the\n"
    "      points added: 0 until the ship has arrived), pollution (the term as\n"
    "      added: negative or 0), peace, future_tech and total, each as the\n"
    "      game's score computes it (the citizens term surveys every city of\n"
    "      the slot, each city's changes carried to the next).\n"
    "  --relations adds \"relations\", one entry per ordered pair of active\n"
    "      slots: from, to, word (the relation word) and its bits contact,\n"
    "      peace, betrayed, met_recently, fought, embassy, nuclear_warning,\n"
    "      treachery_planned, sneak_attack, with at_war (contact without\n"
    "      peace); and \"relation_slots\", per active slot: slot, revolution\n"
    "      (the government-change flag) and last_contact_turn.\n"
    "Exit status 1: unreadable or invalid file pair, a free city record or N\n"
    "outside 0..127.\n";

// argv[0] is the command's name, so parsing starts at argv[1]. Returns 0 after printing the JSON
// or the help. Returns 1 for a wrong call, an index outside 0..kCityCount-1, a file that is not
// exactly one image, or a pair that fails to load. The JSON goes to stdout and every message to
// stderr.
int run_save_info(int argc, char** argv);
