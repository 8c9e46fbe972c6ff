// The game's rules as constant tables: advances, improvements and wonders,
// terrain and terrain work, unit types, governments, nations, the square
// offsets, the city names and a few small lists. The unit types and the city
// names are copied into the game state at a new game (a saved game carries
// its own copies).
#pragma once

#include <cstdint>

#include "game/state/game_state.h"

namespace game {

// Advance numbers.
enum Advance : int16_t {
    kAlphabet = 0,
    kCodeOfLaws = 1,
    kCurrency = 2,
    kAtomicTheory = 3,
    kDemocracy = 4,
    kMonarchy = 5,
    kAstronomy = 6,
    kMapMaking = 7,
    kNavigation = 8,
    kMathematics = 9,
    kMedicine = 10,
    kPhysics = 11,
    kEngineering = 12,
    kUniversity = 13,
    kMagnetism = 14,
    kElectronics = 15,
    kMasonry = 16,
    kBronzeWorking = 17,
    kIronWorking = 18,
    kBridgeBuilding = 19,
    kInvention = 20,
    kComputers = 21,
    kWriting = 22,
    kSteamEngine = 23,
    kTrade = 24,
    kCeremonialBurial = 25,
    kMysticism = 26,
    kNuclearFission = 27,
    kPhilosophy = 28,
    kReligion = 29,
    kLiteracy = 30,
    kHorsebackRiding = 31,
    kFeudalism = 32,
    kTheWheel = 33,
    kGunpowder = 34,
    kIndustrialization = 35,
    kChemistry = 36,
    kCombustion = 37,
    kFlight = 38,
    kAdvancedFlight = 39,
    kSpaceFlight = 40,
    kMassProduction = 41,
    kPottery = 42,
    kCommunism = 43,
    kTheRepublic = 44,
    kConstruction = 45,
    kRocketry = 46,
    kTheCorporation = 47,
    kMetallurgy = 48,
    kRailRoad = 49,
    kNuclearPower = 50,
    kTheoryOfGravity = 51,
    kSteel = 52,
    kBanking = 53,
    kElectricity = 54,
    kRefining = 55,
    kExplosives = 56,
    kSuperConductor = 57,
    kAutomobile = 58,
    kGeneticEngineering = 59,
    kPlastics = 60,
    kRecycling = 61,
    kChivalry = 62,
    kRobotics = 63,
    kConscription = 64,
    kLaborUnion = 65,
    kFusionPower = 66,
    kFutureTech = 71,
    kNoAdvance = -1,
    kUnreachable = 127,  // also "never" in the obsolete columns
};

struct AdvanceRule {
    const char* name;
    int16_t prerequisites[2];  // -1 none, 127 unreachable
};
extern const AdvanceRule kAdvances[kAdvanceCount];

// Entries 0 (NONE), 1..21 city improvements, 22..24 spaceship parts, 25..45
// wonders (wonder number = entry - 24).
inline constexpr int kImprovementCount = 46;
inline constexpr int kFirstWonderEntry = 25;
inline constexpr int kWonderEntryOffset = 24;
struct ImprovementRule {
    const char* name;
    int16_t cost;    // tens of shields
    int16_t upkeep;  // gold per turn
    int16_t requires_advance;
    int16_t obsolete_with;  // wonders only; 127 never (and for the others)
};
extern const ImprovementRule kImprovements[kImprovementCount];

// Terrain types; rows 12..23 are the special-resource variants of 0..11.
enum TerrainType : int16_t {
    kDesert = 0,
    kPlains = 1,
    kGrassland = 2,
    kForest = 3,
    kHills = 4,
    kMountains = 5,
    kTundra = 6,
    kArctic = 7,
    kSwamp = 8,
    kJungle = 9,
    kOcean = 10,
    kRiver = 11,
};
inline constexpr int kTerrainTypeCount = 12;
inline constexpr int kSpecialTerrainOffset = 12;
struct TerrainRule {
    const char* name;
    int16_t move_cost;
    int16_t defence_halves;
    int16_t food;
    int16_t shields;
    int16_t trade;
    int16_t colour_code;  // the value stored in the terrain layer
};
extern const TerrainRule kTerrain[2 * kTerrainTypeCount];

// Terrain type of each terrain-layer colour code, -1 for codes that are none.
extern const int8_t pixel_terrain[16];

// Effects: -1 impossible; -2 or less adds (-1 - effect) food or shields;
// 0 or more turns the square into the terrain of that colour code.
struct TerrainWork {
    int16_t irrigation;
    int16_t irrigation_time;
    int16_t mining;
    int16_t mining_time;
    int16_t worth_irrigating[2];  // before, after the owner knows Monarchy
};
extern const TerrainWork kTerrainWork[kTerrainTypeCount];

// Unit type numbers used by the rules.
inline constexpr int8_t kSettlers = 0;
inline constexpr int8_t kMilitia = 1;
inline constexpr int8_t kNuclear = 25;
inline constexpr int8_t kDiplomat = 26;
inline constexpr int8_t kCaravan = 27;
inline constexpr int16_t kDomainLand = 0;
inline constexpr int16_t kDomainAir = 1;
inline constexpr int16_t kDomainSea = 2;
extern const UnitTypeRecord kDefaultUnitTypes[kUnitTypeCount];

inline constexpr int kGovernmentCount = 6;
struct GovernmentRule {
    const char* name;
    const char* title;         // the leader's title
    const char* female_title;  // the title of nation 14's leader
};
extern const GovernmentRule kGovernments[kGovernmentCount];

// Nations: slot s plays nation s or s + 8; rows 0 (barbarians) and 8 are not
// playable.
inline constexpr int kNationCount = 16;
inline constexpr int kFemaleLeaderNation = 14;
struct NationRule {
    const char* leader;
    const char* plural;  // empty: adjective + "s"
    const char* adjective;
    int8_t aggression;  // 1 aggressive, -1 friendly
    int8_t expansion;   // 1 expansionistic, -1 perfectionist
    int8_t civility;    // 1 civilized, -1 militaristic
    int16_t wonder_tune;
    int16_t anthem_tune;
    uint8_t earth_start_x;
    uint8_t earth_start_y;
};
extern const NationRule kNations[kNationCount];
inline constexpr const char* kBarbarianAdjective = "Barbarian";
inline constexpr const char* kBarbarianPlural = "Barbarians";

// Leaders' pictures: the picture number ("king" + two digits + ".pic") of
// each nation 0..15, shared by the audiences and the conquest gallery; the
// leader's figure (139 x 133 at (181, 67) of the picture) and where the face
// pieces (59 x 49 at (1, 51) and (1, 151)) go on it, from its corner.
inline constexpr int kLeaderPictureCount = 14;
extern const int8_t kLeaderPortraits[kNationCount];
struct LeaderFace {
    int16_t x;
    int16_t y;
};
extern const LeaderFace kLeaderFaces[kLeaderPictureCount];
// The picture number of a nation, 0 for one outside the table.
int16_t leader_portrait(int16_t nation);

// Palette indices per slot 0..7.
extern const uint8_t kSlotLightColours[kSlotCount];
extern const uint8_t kSlotDarkColours[kSlotCount];

inline constexpr int kDifficultyCount = 5;
extern const char* const kDifficultyMenuNames[kDifficultyCount];
extern const char* const kDifficultyTitles[kDifficultyCount];
extern const char* const kDifficultyFameLabels[kDifficultyCount];

extern const char* const kCaravanGoods[8];

// Square offsets in rings: entry 0 the square itself, 1..8 the directions
// (1 north, clockwise to 8 north-west), 9..24 distance 2, 25..48 distance 3.
struct SquareOffset {
    int8_t dx;
    int8_t dy;
};
inline constexpr int kSquareOffsetCount = 49;
extern const SquareOffset kSquareOffsets[kSquareOffsetCount];
inline constexpr int16_t opposite_direction(int16_t d) {
    return int16_t((d + 3) % 8 + 1);
}

// The 21 squares a city works, in the bit order of
// `CityRecord::worked_squares` (index 20 is the city's own square).
inline constexpr int kCitySquareCount = 21;
extern const SquareOffset city_squares[kCitySquareCount];

// Sixteen blocks of sixteen: blocks 0..13 belong to nations 1..7 and 9..15,
// blocks 14 and 15 are spare names.
extern const char* const kDefaultCityNames[kCityNameCount];

// Terrain row of a base type, with the special variant when `special`.
inline constexpr int16_t terrain_row(int16_t type, bool special) {
    return special ? int16_t(type + kSpecialTerrainOffset) : type;
}
inline constexpr int16_t wonder_of_entry(int16_t entry) {
    return int16_t(entry - kWonderEntryOffset);
}

}  // namespace game
