// A diplomat in a foreign city: the human player's menu of missions
// (embassy, investigation, theft, sabotage, incitement, audience) and the
// computer diplomat that always steals. Also the way a diplomat or caravan
// steps into a city at all.
#pragma once

#include <cstdint>

namespace game {

// The options of the human player's mission menu.
enum DiplomatMission : int16_t {
    kMissionEmbassy = 0,
    kMissionInvestigate = 1,
    kMissionSteal = 2,
    kMissionSabotage = 3,
    kMissionIncite = 4,
    kMissionMeetKing = 5,
};

// The diplomat `unit` of `player` has entered the foreign `city`.
void diplomat_mission(int16_t city, int16_t player, int16_t unit);
// The lines of the human player's mission menu that cannot be chosen (bit
// per `DiplomatMission`).
uint32_t disabled_missions(int16_t city);

// A diplomat or caravan of `player` steps into `city`: true when the step
// was taken over (the mission ran, or the unit may not enter), false when
// the unit walks in like any other.
bool city_mission(int16_t player, int16_t unit, int16_t city);

}  // namespace game
