// vorrin-tool battle GAME.SVE --attacker P:U --toward DIR
//
// Loads a saved game and its map file (the same name with "map"), picks the
// unit U of civilization P and the square in direction DIR (1 north .. 8
// north-west), and prints what an attack there would meet: the defender
// the game would choose, whether the attack may be made, and the attack and
// defence figures the battle would compare. Nothing is written.
#include "battle_inspector.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/save_game.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/combat.h"
#include "game/units/stack_tally.h"
#include "game/world/world_headless.h"
#include "json_writer.h"
#include "pic_tools.h"
#include "video/pages.h"

using namespace game;

namespace {

constexpr const char* kUsage = kBattleUsage;

// Returns 1 so callers can write `return fail(...)` as the tool's exit status.
int fail(const std::string& message) {
    std::fprintf(stderr, "vorrin-tool battle: %s\n", message.c_str());
    return 1;
}

bool parse_number(const char* text, long low, long high, long* out) {
    char* end = nullptr;
    // `errno` is cleared first, so an ERANGE from `strtol` on a huge number can be told apart from
    // a value left over from earlier calls.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // Rejects empty text, trailing characters, overflow and values outside low..high; on rejection
    // `*out` is left as it was.
    if (!*text || *end || errno || value < low || value > high) return false;
    *out = value;
    return true;
}

bool read_image(const char* path, GameState& g, std::string* error) {
    std::FILE* in = std::fopen(path, "rb");
    if (!in) {
        *error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return false;
    }
    // The save file is the raw bytes of `GameState`, read straight into the struct. A short read
    // means the file is smaller than the struct.
    const size_t got = std::fread(&g, 1, sizeof g, in);
    // Trying to read one more byte catches files that are longer than the struct.
    const bool longer = std::fgetc(in) != EOF;
    std::fclose(in);
    if (got != sizeof g || longer) {
        *error = std::string(path) + " is not a saved game (a saved game is exactly " +
                 std::to_string(sizeof g) + " bytes)";
        return false;
    }
    // Beyond the size check, `check_saved_image` must accept the contents before anything uses
    // them.
    if (!check_saved_image(g)) {
        *error = std::string(path) + " is damaged (a civilization, unit or city out of range)";
        return false;
    }
    return true;
}

// GAME.SVE -> GAME.map (or GAME.MAP when only that exists).
std::string map_path_for(const std::string& save) {
    const size_t dot = save.find_last_of('.');
    const size_t slash = save.find_last_of("/\\");
    // A dot counts as the extension only if it comes after the last slash. So "dir.v/GAME" keeps
    // its whole name and becomes "dir.v/GAME.map".
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? save.substr(0, dot)
                                 : save;
    const std::string lower = stem + ".map";
    if (std::FILE* f = std::fopen(lower.c_str(), "rb")) {
        std::fclose(f);
        return lower;
    }
    const std::string upper = stem + ".MAP";
    if (std::FILE* f = std::fopen(upper.c_str(), "rb")) {
        std::fclose(f);
        return upper;
    }
    // When neither spelling exists, the lowercase name is returned, so the later read error names
    // GAME.map.
    return lower;
}

void write_bool_field(JsonWriter& json, const char* name, bool value) {
    json.key(name);
    json.boolean(value);
}

void write_number_field(JsonWriter& json, const char* name, long value) {
    json.key(name);
    json.number(value);
}

}  // namespace

int run_battle(int argc, char** argv) {
    const char* save = nullptr;
    const char* attacker_text = nullptr;
    const char* toward_text = nullptr;
    // The first argument that does not start with '-' is the save file. A second such argument, an
    // unknown option, or an option without its value prints the usage and exits with 1.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--attacker") && i + 1 < argc) {
            attacker_text = argv[++i];
        } else if (!std::strcmp(argv[i], "--toward") && i + 1 < argc) {
            toward_text = argv[++i];
        } else if (!save && argv[i][0] != '-') {
            save = argv[i];
        } else {
            std::fputs(kUsage, stderr);
            return 1;
        }
    }
    if (!save || !attacker_text || !toward_text) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    long player = 0, unit = 0, direction = 0;
    // The attacker is given as P:U; the text before the colon is the slot and the text after it is
    // the unit record.
    const char* colon = std::strchr(attacker_text, ':');
    if (!colon) return fail("--attacker wants P:U, got '" + std::string(attacker_text) + "'");
    const std::string player_text(attacker_text, colon);
    if (!parse_number(player_text.c_str(), 0, kSlotCount - 1, &player))
        return fail("no civilization slot '" + player_text + "' (0..7)");
    if (!parse_number(colon + 1, 0, kScratchUnit - 1, &unit))
        return fail("no unit record '" + std::string(colon + 1) + "' (0..126)");
    if (!parse_number(toward_text, 1, 8, &direction))
        return fail("no direction '" + std::string(toward_text) + "' (1..8)");

    // The save is read into a separate heap copy. The world is started and `game_state` replaced
    // only after both files read correctly, so earlier failures leave them untouched.
    auto staged = std::make_unique<GameState>();
    std::string error;
    if (!read_image(save, *staged, &error)) return fail(error);
    const std::string map = map_path_for(save);
    std::vector<uint8_t> pixels;
    uint16_t width = 0, height = 0;
    if (!read_picture_pixels(map.c_str(), &pixels, &width, &height, &error))
        return fail("map file: " + error);
    if (width != kPageWidth || height != kPageHeight)
        return fail(map + " is not a map file (not a 320 x 200 picture)");

    // The headless world is started before the copy, so the loaded image replaces whatever
    // `start_headless_world` set. Then the map picture is written row by row into the map page.
    start_headless_world(0);
    game_state = *staged;
    for (int16_t y = 0; y < kPageHeight; ++y)
        write_pixel_row(pixels.data() + size_t(y) * kPageWidth, kMapPage, 0, y, kPageWidth);

    const int16_t p = int16_t(player), u = int16_t(unit), d = int16_t(direction);
    const UnitRecord& self = game_state.units[p][u];
    // A negative rule type means the record holds no unit.
    if (unit_rule_type(self) < 0)
        return fail("civilization " + std::to_string(p) + " has no unit " + std::to_string(u));

    // Columns wrap around the map and rows are clamped. For example, a unit at x = 0 moving with
    // dx = -1 targets column kMapWidth - 1, while a unit on row 0 moving north stays on row 0.
    const int16_t tx = int16_t((self.x + kSquareOffsets[d].dx + kMapWidth) % kMapWidth);
    int16_t ty = int16_t(self.y + kSquareOffsets[d].dy);
    if (ty < 0) ty = 0;
    if (ty >= kMapHeight) ty = kMapHeight - 1;
    int16_t found = unit_at(tx, ty);
    // `last_found_owner` is read right after `unit_at`, which leaves it set for the square just
    // searched.
    const int16_t owner = found >= 0 ? last_found_owner : -1;
    // A square held by the attacker's own civilization is reported as having no defender.
    if (owner == p) found = -1;

    JsonWriter json(stdout);
    json.begin_object();
    json.key("attacker");
    json.begin_object();
    write_number_field(json, "slot", p);
    write_number_field(json, "unit", u);
    write_number_field(json, "type", unit_rule_type(self));
    write_bool_field(json, "veteran", (self.flags & kUnitVeteran) != 0);
    write_number_field(json, "moves_left", self.moves_left);
    json.end_object();

    json.key("defender");
    // With no defender, the same keys are written with null or false, so the JSON has one shape in
    // both cases.
    if (found < 0) {
        json.null_value();
        write_bool_field(json, "allowed", false);
        json.key("refusal");
        json.null_value();
        json.key("attack");
        json.null_value();
        json.key("defence");
        json.null_value();
        write_bool_field(json, "stack_dies", false);
        write_bool_field(json, "city_size_loss", false);
    } else {
        // `found` is one unit on the square; `best_defender` picks the one from its owner that
        // would defend.
        const int16_t defender = best_defender(owner, found);
        const UnitRecord& v = game_state.units[owner][defender];
        const int16_t bits = improvements_at(tx, ty);
        // A city index is looked up only when the square's improvement bits mark a city.
        const int16_t city = (bits & kImprovementCity) ? city_index_at(tx, ty) : -1;
        const int16_t terrain = terrain_at(tx, ty);
        json.begin_object();
        write_number_field(json, "slot", owner);
        write_number_field(json, "unit", defender);
        write_number_field(json, "type", unit_rule_type(v));
        write_bool_field(json, "fortified", (v.flags & kUnitFortified) != 0);
        write_bool_field(json, "veteran", (v.flags & kUnitVeteran) != 0);
        json.key("terrain");
        if (terrain >= 0)
            json.string(kTerrain[terrain].name, std::strlen(kTerrain[terrain].name));
        else
            json.null_value();
        write_bool_field(json, "fortress", (bits & kImprovementFortress) != 0);
        write_bool_field(json, "city", city >= 0);
        write_bool_field(json, "walls",
                         city >= 0 && (game_state.cities[city].buildings & 0x80) != 0);
        json.end_object();

        const char* refusal = attack_refusal(p, u, tx, ty, owner, found);
        // `allowed` is true only for a null refusal. An empty refusal string gives `allowed` false
        // with a null reason.
        write_bool_field(json, "allowed", refusal == nullptr);
        json.key("refusal");
        if (refusal && *refusal)
            json.string(refusal, std::strlen(refusal));
        else
            json.null_value();
        const BattleFigures f = battle_figures(p, u, owner, defender);
        // The attack is printed after `fight_attack` adjusts `f.attack` for the two slots; the
        // defence is printed as `battle_figures` gave it.
        write_number_field(json, "attack", fight_attack(p, owner, f.attack));
        write_number_field(json, "defence", f.defence);
        write_bool_field(json, "stack_dies", f.stack_dies);
        // A loss of city size is reported only when the target square holds a city.
        write_bool_field(json, "city_size_loss", city >= 0 && f.city_size_loss);
    }
    json.end_object();
    // Ends the output with a newline after the closing brace.
    json.finish();
    return 0;
}
