/*
 * Builds the text of the unit panel. unit_panel_lines returns one PanelLine per row, in this
 * order: the nation, the type name, Veteran when set, the moves, the home city, then the terrain
 * and improvements of the unit's square. Each line carries its x position.
 */
#include "game/units/unit_panel.h"

#include <algorithm>
#include <cstring>

#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"

namespace game {

// moves_left counts thirds of a move: 7 reads "Moves: 2.1". The whole part is clamped to 0..99.
// For air units the bracket adds counter times the type's moves to the whole part, so 7 left with
// counter 2 and a type with 3 moves reads "(8)".
std::string unit_moves_text(int16_t player, int16_t unit) {
    const UnitRecord& record = unit_record(player, unit);
    std::string text = "Moves: ";
    text += std::to_string(std::clamp(record.moves_left / 3, 0, 99));
    if (record.moves_left % 3) {
        text += '.';
        text += std::to_string(record.moves_left % 3);
    }
    if (unit_rule_type(record) >= 0 && unit_rule(record).domain == kDomainAir) {
        text += '(';
        text += std::to_string(record.moves_left / 3 + record.counter * unit_rule(record).moves);
        text += ')';
    }
    return text;
}

std::vector<PanelLine> unit_panel_lines(int16_t player, int16_t unit) {
    std::vector<PanelLine> lines;
    const UnitRecord& record = unit_record(player, unit);
    // A unit without a rule entry gets no lines at all.
    if (unit_rule_type(record) < 0) return lines;
    lines.push_back({civ_adjective(player), 4});
    lines.push_back({unit_rule(record).name, 4});
    if (record.flags & kUnitVeteran) lines.push_back({"Veteran", 8});
    lines.push_back({unit_moves_text(player, unit), 4});
    std::string home = "NONE";
    // The home name shows only for an index below kCityCount whose city status is not -1; strnlen
    // keeps the read within kCityNameSize - 1 characters.
    if (record.home_city < kCityCount && game_state.cities[record.home_city].status != -1)
    {
        const char* name = game_state.city_names[game_state.cities[record.home_city].name_index];
        home.assign(name, strnlen(name, kCityNameSize - 1));
    }
    lines.push_back({home, 4});
    const int16_t terrain = terrain_at(record.x, record.y);
    if (terrain >= 0 && terrain < kTerrainTypeCount)
        lines.push_back({std::string("(") + kTerrain[terrain].name + ")", 4});
    const int16_t bits = improvements_at(record.x, record.y);
    // Railroad hides road and irrigation hides mining, so each pair gives at most one line.
    if (bits & kImprovementRailroad)
        lines.push_back({"(RailRoad)", 4});
    else if (bits & kImprovementRoad)
        lines.push_back({"(Road)", 4});
    if (bits & kImprovementIrrigation)
        lines.push_back({"(Irrigation)", 4});
    else if (bits & kImprovementMine)
        lines.push_back({"(Mining)", 4});
    if (bits & kImprovementPollution) lines.push_back({"(Pollution)", 4});
    return lines;
}

}  // namespace game
