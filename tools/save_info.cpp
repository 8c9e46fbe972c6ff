// Prints a saved game (the 37,856-byte game-state image) as JSON: the
// calendar, each civilization and the cities; with --full every field of
// the image as well; with --city N the game's own evaluation of city N on
// the loaded game (its map file beside it); with --score the score's terms
// for the person's slot.
#include "save_info.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/affairs/research.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/diplomacy/relations.h"
#include "game/flow/save_game.h"
#include "game/reports/score.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "game/units/bribes.h"
#include "game/world/world_headless.h"
#include "json_writer.h"
#include "video/picture_reader.h"

using namespace game;

// Writes the record's members as raw numbers, with no names or decoding. This is the form "--full"
// shows for each city, so production keeps its sign here: 0 and up for unit types, negative for
// improvements.
void JsonWriter::write(const CityRecord& c) {
    begin_object();
    field("buildings", c.buildings);
    field("x", c.x);
    field("y", c.y);
    field("status", c.status);
    field("size", c.size);
    field("seen_size", c.seen_size);
    field("production", c.production);
    field("trade_value", c.trade_value);
    field("owner", c.owner);
    field("food_stock", c.food_stock);
    field("shield_stock", c.shield_stock);
    field("worked_squares", c.worked_squares);
    field("specialist_kinds", c.specialist_kinds);
    field("name_index", c.name_index);
    field("trade_routes", c.trade_routes);
    field("stored_defenders", c.stored_defenders);
    end_object();
}

void JsonWriter::write(const UnitRecord& u) {
    begin_object();
    field("flags", u.flags);
    field("x", u.x);
    field("y", u.y);
    field("type", u.type);
    field("moves_left", u.moves_left);
    field("counter", u.counter);
    field("goto_x", u.goto_x);
    field("goto_y", u.goto_y);
    field("last_direction", u.last_direction);
    field("seen_by_mask", u.seen_by_mask);
    field("next_in_stack", u.next_in_stack);
    field("home_city", u.home_city);
    end_object();
}

// The JSON key "requires" comes from the member requires_advance, so the key and the member name
// differ here alone.
void JsonWriter::write(const UnitTypeRecord& t) {
    begin_object();
    field("name", t.name);
    field("obsolete_by", t.obsolete_by);
    field("domain", t.domain);
    field("moves", t.moves);
    field("range", t.range);
    field("attack", t.attack);
    field("defence", t.defence);
    field("cost", t.cost);
    field("sight", t.sight);
    field("capacity", t.capacity);
    field("role", t.role);
    field("requires", t.requires_advance);
    end_object();
}

namespace {

// Local aliases, so the parser reads like the other tools while the texts stay in save_info.h.
constexpr const char* kUsage = kSaveInfoUsage;
constexpr const char* kHelp = kSaveInfoHelp;

// strnlen stops at the first NUL or at size bytes, so a name that fills its whole field with no
// terminator is still bounded. Trailing spaces are then dropped: "Rome   " becomes "Rome", and a
// field of only spaces becomes "".
std::string trimmed(const char* text, size_t size) {
    std::string s(text, strnlen(text, size));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Non-negative values index the save's own unit-type table. Negative values are improvements:
// production -3 gives entry 3 of kImprovements. production is promoted to int before it is
// negated, so -128 gives 128 and that falls to "?" rather than overflowing.
std::string production_label(const GameState& g, int8_t production) {
    if (production >= 0)
        return production < kUnitTypeCount
                   ? trimmed(g.unit_types[production].name, sizeof g.unit_types[0].name)
                   : "?";
    int entry = -production;
    return entry < kImprovementCount ? kImprovements[entry].name : "?";
}

bool knows_advance(const GameState& g, int slot, int advance) {
    // Each slot's known advances are packed into 16-bit words. Advance 35 is bit 3 of word 2:
    // 35/16 = 2 and 35%16 = 3.
    return (g.advance_bits[slot][advance / 16] >> (advance % 16)) & 1;
}

// Reads only the image passed in, never the global game_state, so it always shows the file's
// values even after a load has changed the live state.
void write_summary(JsonWriter& json, const GameState& g) {
    json.field("turn", g.turn);
    json.field("year", g.year);
    json.key("date");
    // The year is negated as long before it is printed. Year -3000 prints "3000 BC", and year 0
    // counts as AD.
    json.string(std::to_string(g.year < 0 ? -long(g.year) : long(g.year)) +
                (g.year < 0 ? " BC" : " AD"));
    json.field("difficulty", g.difficulty);
    // The name key is omitted, not written as null, when the difficulty is outside the title
    // table.
    if (g.difficulty >= 0 && g.difficulty < kDifficultyCount) {
        json.key("difficulty_name");
        json.string(kDifficultyTitles[g.difficulty], std::strlen(kDifficultyTitles[g.difficulty]));
    }
    json.field("human_player", g.human_player);
    json.field("active_player_mask", g.active_player_mask);

    json.key("civilizations");
    json.begin_array();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int cities = 0, units = 0;
        // The comparison yields 0 or 1, so the loop counts the records that are in use (status not
        // -1) and owned by this slot.
        for (const CityRecord& c : g.cities) cities += c.status != -1 && c.owner == slot;
        // Only unit records below kScratchUnit are counted; records from that index on never add
        // to "units".
        for (int i = 0; i < kScratchUnit; ++i) units += g.units[slot][i].type != -1;
        json.begin_object();
        json.field("slot", int16_t(slot));
        json.key("active");
        json.boolean((g.active_player_mask >> slot) & 1);
        json.field("leader", g.leader_names[slot]);
        json.key("plural");
        json.string(trimmed(g.people_plural_names[slot], sizeof g.people_plural_names[slot]));
        json.field("adjective", g.people_adjectives[slot]);
        json.field("nation", g.nation_of_player[slot]);
        json.field("treasury", g.treasury[slot]);
        json.field("government", g.government[slot]);
        int16_t government = g.government[slot];
        // As with difficulty, "government_name" appears only when the value indexes kGovernments.
        if (government >= 0 && government < kGovernmentCount) {
            json.key("government_name");
            json.string(kGovernments[government].name, std::strlen(kGovernments[government].name));
        }
        json.field("advance_count", g.advance_count[slot]);
        json.key("advances");
        json.begin_array();
        // All 71 advances are tested, and the names come out in table order, not in the order they
        // were learned.
        for (int a = 0; a < 71; ++a)
            if (knows_advance(g, slot, a))
                json.string(kAdvances[a].name, std::strlen(kAdvances[a].name));
        json.end_array();
        json.key("cities");
        json.number(cities);
        json.key("units");
        json.number(units);
        json.end_object();
    }
    json.end_array();

    json.key("cities");
    json.begin_array();
    // Free records are skipped, but "index" stays the record's position, so the indices in the
    // array can have gaps.
    for (int i = 0; i < kCityCount; ++i) {
        const CityRecord& c = g.cities[i];
        if (c.status == -1) continue;
        json.begin_object();
        json.field("index", int16_t(i));
        json.key("name");
        // The name is found through the record's name_index into the name table, not through the
        // record's own index.
        json.string(trimmed(g.city_names[c.name_index], kCityNameSize));
        json.field("owner", c.owner);
        json.field("x", c.x);
        json.field("y", c.y);
        json.field("size", c.size);
        json.field("production", c.production);
        json.key("production_name");
        json.string(production_label(g, c.production));
        json.end_object();
    }
    json.end_array();
}

// The member name is stringized, so each JSON key is exactly the GameState member's name. Renaming
// a member renames its key in the output.
#define FIELD(name) json.field(#name, g.name)

// Only the members listed below are printed, in this order. A member added to GameState is missing
// from "image" until a line is added here.
void write_full(JsonWriter& json, const GameState& g) {
    json.key("image");
    json.begin_object();
    FIELD(turn);
    FIELD(human_player);
    FIELD(human_player_mask);
    FIELD(world_seed);
    FIELD(year);
    FIELD(difficulty);
    FIELD(active_player_mask);
    FIELD(human_research);
    FIELD(leader_names);
    FIELD(people_plural_names);
    FIELD(people_adjectives);
    FIELD(treasury);
    FIELD(research_progress);
    FIELD(units_active);
    FIELD(units_in_production);
    FIELD(advance_count);
    FIELD(advance_bits);
    FIELD(government);
    FIELD(continent_policy);
    FIELD(diplomacy);
    FIELD(city_count);
    FIELD(military_unit_count);
    FIELD(territory_blocks);
    FIELD(settlers_count);
    FIELD(citizen_count);
    FIELD(military_power);
    FIELD(power_rank);
    FIELD(tax_rate);
    FIELD(score_tally);
    FIELD(last_contact_turn);
    FIELD(capital_x);
    FIELD(nation_of_player);
    FIELD(continent_defence);
    FIELD(continent_attack);
    FIELD(continent_cities);
    FIELD(body_sizes);
    FIELD(site_counts);
    FIELD(power_history);
    FIELD(war_history);
    FIELD(cities);
    FIELD(unit_types);
    FIELD(units);
    FIELD(visibility_map);
    FIELD(goal_kind);
    FIELD(goal_priority);
    FIELD(goal_x);
    FIELD(goal_y);
    FIELD(advance_first_learner);
    FIELD(unit_kills);
    FIELD(city_names);
    FIELD(replay_length);
    FIELD(replay_log);
    FIELD(wonder_city);
    FIELD(units_lost);
    FIELD(advance_source);
    FIELD(polluted_squares);
    FIELD(warming_level);
    FIELD(warming_events);
    FIELD(game_options);
    FIELD(block_links);
    FIELD(max_advance_count);
    FIELD(future_tech_count);
    FIELD(rule_flags);
    FIELD(science_rate);
    FIELD(next_history_turn);
    FIELD(historian_points);
    FIELD(spaceships);
    FIELD(game_flags);
    FIELD(spaceship_success);
    FIELD(spaceship_flight_value);
    FIELD(spaceship_arrival_year);
    FIELD(palace_levels);
    FIELD(palace_styles);
    FIELD(name_site_x);
    FIELD(name_site_y);
    FIELD(palace_progress);
    FIELD(peace_turns);
    FIELD(competition);
    FIELD(spaceship_colonists);
    FIELD(spaceship_launch_year);
    FIELD(alternate_nation_mask);
    json.end_object();
}

#undef FIELD

// Reads the whole file when it is exactly one game-state image.
bool read_image(const char* path, GameState& g) {
    FILE* in = std::fopen(path, "rb");
    if (!in) {
        std::fprintf(stderr, "vorrin-tool save-info: cannot open %s: %s\n", path,
                     std::strerror(errno));
        return false;
    }
    // The bytes go straight into the struct, so its layout must match the file byte for byte.
    size_t got = std::fread(&g, 1, sizeof g, in);
    // Any byte left after a full read means the file is longer than one image. Short files and
    // long files are both rejected.
    bool longer = std::fgetc(in) != EOF;
    std::fclose(in);
    if (got != sizeof g || longer) {
        std::fprintf(stderr,
                     "vorrin-tool save-info: %s is not a saved game (a saved game is exactly "
                     "%zu bytes)\n",
                     path, sizeof g);
        return false;
    }
    return true;
}

// Reads in 4096-byte chunks until fread returns 0. An empty file gives an empty vector with ok
// true. ok is false only when the open fails or ferror reports an error, so a read error is not
// mistaken for end of file.
std::vector<uint8_t> read_whole_file(const std::string& path, bool& ok) {
    std::vector<uint8_t> bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    ok = in != nullptr;
    if (!in) return bytes;
    uint8_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    ok = !std::ferror(in);
    std::fclose(in);
    return bytes;
}

// The map file beside the saved game: the same name with "map" for the
// extension (either case).
std::string map_path_of(const std::string& path) {
    std::string base = path;
    size_t dot = base.find_last_of('.');
    size_t slash = base.find_last_of('/');
    // The extension is cut only when the last dot comes after the last '/'. This keeps a dot in a
    // directory name from cutting the path short. Only '/' counts as a separator here.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
    // Each spelling is tried by opening it. For "dir/CIV0.SVE" the tries are dir/CIV0.map,
    // dir/CIV0.MAP and dir/CIV0.Map. If none opens, the lowercase name is returned, and that is
    // the name the later read error reports.
    for (const char* extension : {".map", ".MAP", ".Map"}) {
        std::string candidate = base + extension;
        if (FILE* f = std::fopen(candidate.c_str(), "rb")) {
            std::fclose(f);
            return candidate;
        }
    }
    return base + ".map";
}

// Loads the pair as the game does: the image checked, the map on the map
// page, the image in the game state. The summary keeps the file's values.
bool load_game_pair(const char* path, const GameState& image, int16_t city) {
    // check_saved_image works on a heap copy, so the caller's image keeps the file's values. The
    // copy goes to game_state only after every step succeeds.
    auto checked = std::make_unique<GameState>(image);
    if (!check_saved_image(*checked)) {
        std::fprintf(stderr, "vorrin-tool save-info: %s holds values a game cannot have\n", path);
        return false;
    }
    // The caller must pass -1 or an index below kCityCount, because the index is used without a
    // range check. A free record is refused before the map is read.
    if (city >= 0 && checked->cities[city].status == -1) {
        std::fprintf(stderr, "vorrin-tool save-info: city %d is a free record\n", city);
        return false;
    }
    const std::string map_path = map_path_of(path);
    bool ok = false;
    std::vector<uint8_t> map_bytes = read_whole_file(map_path, ok);
    if (!ok) {
        std::fprintf(stderr, "vorrin-tool save-info: cannot read the map file %s\n",
                     map_path.c_str());
        return false;
    }
    // The headless world is started before the map picture is loaded, and game_state is written
    // only once the map is in place. A failing map leaves game_state as it was before this call.
    start_headless_world(0);
    MemoryPictureSource source(map_bytes);
    if (!load_map_picture(source)) {
        std::fprintf(stderr, "vorrin-tool save-info: %s is not a map picture\n", map_path.c_str());
        return false;
    }
    game_state = *checked;
    // Run after the copy, so it works from the newly loaded state. The city screens and seams are
    // then reset so nothing from an earlier load or evaluation carries into this one.
    derive_conquest_won();
    city_screens() = CityScreens{};
    city_seams() = CitySeams{};
    return true;
}

// The score of the person's slot as the game computes it on the loaded
// game (the survey of its cities included).
void write_score(JsonWriter& json) {
    // The human slot is masked to 0..7 before it indexes anything.
    const int16_t slot = static_cast<int16_t>(game_state.human_player & 7);
    const ScoreTerms terms = score_terms(slot);
    json.key("score");
    json.begin_object();
    json.field("slot", slot);
    json.field("citizens", terms.citizens);
    json.field("wonders", terms.wonders);
    // The spaceship term is reported as 0 until the ship has arrived, whatever the computed term
    // holds.
    json.field("spaceship", terms.spaceship_arrived ? terms.spaceship : int16_t{0});
    json.key("pollution");
    json.number(terms.pollution);
    json.field("peace", terms.peace);
    json.field("future_tech", terms.future_tech);
    json.field("total", terms.total);
    json.end_object();
}

// Requires a load_game_pair that succeeded for this city. Surveying the city fills the global
// city_figures and route_income that are read below, and it can change the loaded state, which is
// why a later score reloads the pair.
void write_city_evaluation(JsonWriter& json, int16_t city) {
    current_city = city;
    process_city(city, kCitySurvey);
    const CityRecord& record = game_state.cities[city];
    const CityFigures& f = city_figures;
    json.key("evaluation");
    json.begin_object();
    json.field("food", f.food);
    json.field("shields", f.shields);
    json.field("trade", f.trade);
    json.field("corruption", f.corruption);
    json.field("luxury", f.luxury);
    json.field("tax", f.tax);
    json.field("science", f.science);
    json.field("happy", f.happy);
    json.field("unhappy", f.unhappy);
    json.field("supported_units", f.supported_units);
    json.field("shield_upkeep", f.shield_upkeep);
    json.field("settlers_supported", f.settlers_supported);
    json.field("units_abroad", f.units_abroad);
    json.field("specialists", f.specialists);
    json.field("worked_squares", record.worked_squares);
    json.end_object();

    // The cost is computed for the city's owner, and turns and buy price are derived from that
    // same cost. This keeps the three figures consistent with one another.
    const int16_t cost = production_cost(record.owner, record.production);
    json.key("production");
    json.begin_object();
    json.field("item", record.production);
    json.key("name");
    // The name is bounded to 24 bytes and stripped of trailing spaces.
    json.string(trimmed(game::production_name(record.production), 24));
    json.field("cost", cost);
    json.field("stock", record.shield_stock);
    json.field("turns", turns_needed(city, cost));
    json.field("buy_price", buy_price(city));
    json.end_object();

    json.key("trade_routes");
    json.begin_array();
    // There are three route slots. An empty slot (kNoneByte) or an out-of-range partner is
    // skipped, and route_income is read at the same slot index, so each income stays paired with
    // its partner.
    for (int slot = 0; slot < 3; ++slot) {
        const uint8_t partner = record.trade_routes[slot];
        if (partner == kNoneByte || partner >= kCityCount) continue;
        json.begin_object();
        json.field("partner", partner);
        json.key("name");
        json.string(
            trimmed(game_state.city_names[game_state.cities[partner].name_index], kCityNameSize));
        json.field("income", route_income[slot]);
        json.end_object();
    }
    json.end_array();
}

void write_science(JsonWriter& json, const GameState& image) {
    // Replaces the loaded game with the raw file image. Bonus, divisor and cost are therefore
    // computed on the file's values, and the checked pair is lost.
    game_state = image;
    json.key("science");
    json.begin_object();
    json.field("research_bonus", game::research_bonus());
    json.field("divisor", game::research_divisor());
    json.key("civilizations");
    json.begin_array();
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        if (!((game_state.active_player_mask >> slot) & 1)) continue;
        // Only the human slot has a goal in the image; every other slot reports -1 and an empty
        // goal_name.
        const int16_t goal = slot == game_state.human_player ? game_state.human_research : int16_t(-1);
        json.begin_object();
        json.field("slot", slot);
        json.field("advance_count", game_state.advance_count[slot]);
        json.field("research_progress", game_state.research_progress[slot]);
        json.field("cost", game::research_cost(slot));
        json.field("goal", goal);
        json.key("goal_name");
        const char* name = goal >= 0 && goal < kAdvanceCount ? kAdvances[goal].name : "";
        json.string(name, std::strlen(name));
        json.end_object();
    }
    json.end_array();
    json.end_object();
}

void write_relations(JsonWriter& json, const GameState& g) {
    struct Bit {
        const char* name;
        int16_t bit;
    };
    // Each flag is printed as its own boolean, in this order, after the raw word.
    static const Bit kBits[] = {
        {"contact", game::kRelationContact},
        {"peace", game::kRelationPeace},
        {"betrayed", game::kRelationBetrayed},
        {"met_recently", game::kRelationMetRecently},
        {"fought", game::kRelationFought},
        {"embassy", game::kRelationEmbassy},
        {"nuclear_warning", game::kRelationNuclearWarning},
        {"treachery_planned", game::kRelationTreacheryPlanned},
        {"sneak_attack", game::kRelationSneakAttack},
    };
    auto active = [&](int s) { return ((g.active_player_mask >> s) & 1) != 0; };
    json.key("relations");
    json.begin_array();
    for (int from = 0; from < kSlotCount; ++from)
        for (int to = 0; to < kSlotCount; ++to) {
            // Both orders of each pair are listed, because diplomacy[from][to] and
            // diplomacy[to][from] are separate words.
            if (from == to || !active(from) || !active(to)) continue;
            const int16_t word = g.diplomacy[from][to];
            json.begin_object();
            json.field("from", int16_t(from));
            json.field("to", int16_t(to));
            json.field("word", word);
            for (const Bit& b : kBits) {
                json.key(b.name);
                json.boolean((word & b.bit) != 0);
            }
            json.key("at_war");
            // True only when contact is set and peace is clear. Contact alone gives true; contact
            // plus peace gives false; a word of 0 gives false.
            json.boolean((word & (game::kRelationContact | game::kRelationPeace)) ==
                         game::kRelationContact);
            json.end_object();
        }
    json.end_array();
    json.key("relation_slots");
    json.begin_array();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!active(slot)) continue;
        json.begin_object();
        json.field("slot", int16_t(slot));
        json.key("revolution");
        // The flag is read from column 0 of each slot's row. For slot 0 this is the diagonal cell
        // that the pair loop above skips.
        json.boolean((g.diplomacy[slot][0] & game::kRelationRevolution) != 0);
        json.field("last_contact_turn", g.last_contact_turn[slot]);
        json.end_object();
    }
    json.end_array();
}

// The prices a diplomat would be asked: inciting each city (null for a
// capital), subverting it (twice that), and bribing each unit that stands
// alone outside a city.
void write_prices(JsonWriter& json, const GameState& image) {
    // Like write_science, this replaces game_state with the file image before pricing.
    game_state = image;
    json.key("prices");
    json.begin_object();
    json.key("cities");
    json.begin_array();
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& c = game_state.cities[i];
        if (c.status == -1) continue;
        const int32_t price = incite_price(i);
        json.begin_object();
        json.field("index", i);
        json.field("owner", c.owner);
        json.field("capital_distance", capital_distance(int16_t(c.owner & 7), c.x, c.y));
        json.key("incite");
        // A negative price is written as null for both incite and subvert. Subvert is doubled in
        // long so that a large int32 price cannot overflow.
        if (price < 0) json.null_value(); else json.number(price);
        json.key("subvert");
        if (price < 0) json.null_value(); else json.number(2 * long(price));
        json.end_object();
    }
    json.end_array();
    // The grids are indexed column by column, x * kMapHeight + y. Cities and units off the map are
    // ignored.
    std::vector<uint8_t> units_on(kMapWidth * kMapHeight, 0);
    std::vector<bool> city_on(kMapWidth * kMapHeight, false);
    auto square = [](int x, int y) { return x * kMapHeight + y; };
    for (const CityRecord& c : game_state.cities)
        if (c.status != -1 && c.x < kMapWidth && c.y < kMapHeight) city_on[square(c.x, c.y)] = true;
    for (int slot = 0; slot < kSlotCount; ++slot)
        for (int u = 0; u < kScratchUnit; ++u) {
            const UnitRecord& r = game_state.units[slot][u];
            // The count stops at 2 because only "exactly one" matters below. Three units on a
            // square count as 2, so none of them is priced.
            if (r.type != -1 && r.x < kMapWidth && r.y < kMapHeight && units_on[square(r.x, r.y)] < 2)
                ++units_on[square(r.x, r.y)];
        }
    json.key("units");
    json.begin_array();
    for (int16_t slot = 0; slot < kSlotCount; ++slot)
        for (int16_t u = 0; u < kScratchUnit; ++u) {
            const UnitRecord& r = game_state.units[slot][u];
            if (r.type == -1 || r.x >= kMapWidth || r.y >= kMapHeight) continue;
            // A unit is priced only when it stands alone on its square and no city is there.
            if (units_on[square(r.x, r.y)] != 1 || city_on[square(r.x, r.y)]) continue;
            const int32_t price = bribe_price(slot, u);
            // A unit with a negative price is left out of the array entirely.
            if (price < 0) continue;
            json.begin_object();
            json.field("slot", slot);
            json.field("unit", u);
            json.field("type", r.type);
            json.field("x", r.x);
            json.field("y", r.y);
            json.key("bribe");
            json.number(price);
            json.end_object();
        }
    json.end_array();
    json.end_object();
}

}  // namespace

int run_save_info(int argc, char** argv) {
    const char* path = nullptr;
    bool full = false;
    long city = -1;
    bool with_city = false;
    bool science = false;
    bool relations = false;
    bool prices = false;
    bool score = false;
    // Options may come in any order. The first argument that does not start with '-' is the file,
    // and any later one is a usage error.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--full")) {
            full = true;
        } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (!std::strcmp(argv[i], "--relations")) {
            relations = true;
        } else if (!std::strcmp(argv[i], "--science")) {
            science = true;
        } else if (!std::strcmp(argv[i], "--prices")) {
            prices = true;
        } else if (!std::strcmp(argv[i], "--score")) {
            score = true;
        } else if (!std::strcmp(argv[i], "--city") && i + 1 < argc) {
            char* end = nullptr;
            city = std::strtol(argv[++i], &end, 10);
            with_city = true;
            // Rejects an empty value and trailing text: "12x" fails here. "-1" parses, and the
            // range check below rejects it.
            if (!*argv[i] || *end) {
                std::fprintf(stderr, "vorrin-tool save-info: --city takes a city index 0..127\n");
                return 1;
            }
        } else if (!path && argv[i][0] != '-') {
            path = argv[i];
        } else {
            std::fputs(kUsage, stderr);
            return 1;
        }
    }
    if (!path) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    if (with_city && (city < 0 || city >= kCityCount)) {
        std::fprintf(stderr, "vorrin-tool save-info: city %ld is not an index 0..127\n", city);
        return 1;
    }
    // The image is held on the heap, and read_image rejects a file whose size is not exactly
    // sizeof(GameState).
    auto image = std::make_unique<GameState>();
    if (!read_image(path, *image)) return 1;
    // With --city the pair is loaded once for both the evaluation and the score. --score alone
    // loads it with no city to check.
    if (with_city && !load_game_pair(path, *image, int16_t(city))) return 1;
    if (score && !with_city && !load_game_pair(path, *image, -1)) return 1;

    JsonWriter json(stdout);
    json.begin_object();
    // The summary always comes first and always shows the file's values. The optional sections
    // follow in a fixed order, whatever order the options were given in.
    write_summary(json, *image);
    if (full) write_full(json, *image);
    if (with_city) write_city_evaluation(json, int16_t(city));
    if (science) write_science(json, *image);
    if (relations) write_relations(json, *image);
    if (prices) write_prices(json, *image);
    if (score) {
        // The score reads the loaded game, which --science replaced.
        if (science || with_city) load_game_pair(path, *image, -1);
        write_score(json);
    }
    json.end_object();
    // Called after the outer object is closed.
    json.finish();
    return 0;
}
