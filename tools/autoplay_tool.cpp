// vorrin-tool autoplay --seed N --turns T [--difficulty D] [--civs C]
// [--out DIR] [--check] [--load DIR2/DOMINn.SVE]
//
// Makes a new game as the game does (the world from srand(N)) and lets the
// computer play every civilization for T turns. Writes DIR/DOMIN0.SVE and
// DIR/DOMIN0.map, a saved game in which the person plays slot 1, and prints
// one JSON object: {seed, turns, year, civilizations_alive, cities, units,
// end_of_turn_ms: {median, p95, max}} with the times of the last 100 turns.
// The same arguments give the same files. With --load the game saved in
// slot n of DIR2 (another directory than DIR) is played on for T turns;
// --seed is then optional and only seeds the generator.
#include "autoplay_tool.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/autoplay.h"
#include "game/flow/save_game.h"
#include "game/state/game_state.h"
#include "host/process.h"

using namespace game;

namespace {

constexpr size_t kMeasuredTurns = 100;

bool parse_number(const char* text, long low, long high, long* out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < low || value > high) return false;
    *out = value;
    return true;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index = size_t(fraction * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// The slot of a saved game's name: DOMIN0.SVE to DOMIN9.SVE in any case.
int16_t saved_game_slot(const std::string& name) {
    if (name.size() != 10) return -1;
    std::string upper = name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (upper.compare(0, 5, "DOMIN") != 0 || upper.compare(6, 4, ".SVE") != 0) return -1;
    if (upper[5] < '0' || upper[5] > '9') return -1;
    return int16_t(upper[5] - '0');
}

int16_t civilizations_alive() {
    int16_t alive = 0;
    for (int16_t s = 1; s < kSlotCount; ++s) {
        if (!((game_state.active_player_mask >> s) & 1)) continue;
        bool present = false;
        for (const CityRecord& city : game_state.cities)
            if (city.status != -1 && city.owner == s) present = true;
        for (const UnitRecord& unit : game_state.units[s])
            if (unit.type != -1) present = true;
        if (present) ++alive;
    }
    return alive;
}

long count_cities() {
    long n = 0;
    for (const CityRecord& city : game_state.cities)
        if (city.status != -1) ++n;
    return n;
}

long count_units() {
    long n = 0;
    for (const auto& slot : game_state.units)
        for (int16_t u = 0; u < kScratchUnit; ++u)
            if (slot[u].type != -1) ++n;
    return n;
}

}  // namespace

int run_autoplay_tool(int argc, char** argv) {
    long seed = -1, turns = -1, difficulty = 0, civilizations = 7;
    std::string out = ".";
    std::string load;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long* target = nullptr;
        long low = 0, high = 0;
        if (arg == "--seed") {
            target = &seed;
            high = 65535;
        } else if (arg == "--turns") {
            target = &turns;
            high = 10000;
        } else if (arg == "--difficulty") {
            target = &difficulty;
            high = 4;
        } else if (arg == "--civs") {
            target = &civilizations;
            low = 3;
            high = 7;
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
            continue;
        } else if (arg == "--load" && i + 1 < argc) {
            load = argv[++i];
            continue;
        } else if (arg == "--check") {
            check = true;
            continue;
        } else {
            std::fprintf(stderr, "autoplay: unexpected argument '%s'\n%s", arg.c_str(), kAutoplayUsage);
            return 1;
        }
        if (i + 1 >= argc || !parse_number(argv[++i], low, high, target)) {
            std::fprintf(stderr, "autoplay: %s takes %ld..%ld\n%s", arg.c_str(), low, high, kAutoplayUsage);
            return 1;
        }
    }
    if (!load.empty() && seed < 0) seed = 0;
    if (seed < 0 || turns < 0) {
        std::fputs(kAutoplayUsage, stderr);
        return 1;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(out, error)) {
        std::fprintf(stderr, "autoplay: %s is not a directory\n", out.c_str());
        return 1;
    }

    AutoplayOptions options;
    if (!load.empty()) {
        const std::filesystem::path file(load);
        options.load_slot = saved_game_slot(file.filename().string());
        options.load_dir = file.has_parent_path() ? file.parent_path().string() : ".";
        if (options.load_slot < 0 || !std::filesystem::is_regular_file(file, error)) {
            std::fprintf(stderr, "autoplay: %s is not a saved game (DOMIN0.SVE..DOMIN9.SVE)\n", load.c_str());
            return 1;
        }
        if (std::filesystem::equivalent(options.load_dir, out, error)) {
            std::fprintf(stderr, "autoplay: --load takes a game from another directory than --out\n");
            return 1;
        }
    }

    // The saved game's names; the game finds the map file in any letter
    // case, so an older pair must not stand beside the new one.
    const std::filesystem::path directory(out);
    for (const char* name : {"DOMIN0.SVE", "DOMIN0.MAP", "DOMIN0.map"})
        std::filesystem::remove(directory / name, error);

    options.seed = uint16_t(seed);
    options.turns = int16_t(turns);
    options.difficulty = int16_t(difficulty);
    options.civilizations = int16_t(civilizations);
    options.check = check;
    const AutoplayResult result = run_autoplay(options, out);
    if (!result.load_failure.empty()) {
        std::fprintf(stderr, "autoplay: the saved game %s (or its map) does not load\n", result.load_failure.c_str());
        return 1;
    }

    if (write_saved_game(0) != 0) {
        std::fprintf(stderr, "autoplay: cannot write the saved game in %s\n", out.c_str());
        return 1;
    }
    std::filesystem::rename(directory / "DOMIN0.MAP", directory / "DOMIN0.map", error);
    if (!result.failed_invariant.empty()) {
        std::printf("turn %d slot %d invariant %s: %s\n", result.failure_turn, result.failure_slot,
                    result.failed_invariant.c_str(), result.failure_detail.c_str());
        return 1;
    }
    const size_t measured = std::min(kMeasuredTurns, result.turn_ms.size());
    const std::vector<double> last(result.turn_ms.end() - long(measured), result.turn_ms.end());
    std::printf(
        "{\"seed\": %ld, \"turns\": %d, \"year\": %d, \"civilizations_alive\": %d, \"cities\": %ld, "
        "\"units\": %ld, \"end_of_turn_ms\": {\"median\": %.3f, \"p95\": %.3f, \"max\": %.3f}}\n",
        seed, result.turns_played, game_state.year, civilizations_alive(), count_cities(), count_units(),
        percentile(last, 0.5), percentile(last, 0.95), last.empty() ? 0.0 : *std::max_element(last.begin(), last.end()));
    return 0;
}
