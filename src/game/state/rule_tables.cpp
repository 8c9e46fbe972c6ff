// The rule tables, transcribed as the game defines them.
#include "game/state/rule_tables.h"

namespace game {

namespace {
// Short aliases that keep each row on one line: kNo marks a field that asks for no advance, and
// kNever stands for kUnreachable.
constexpr int16_t kNo = kNoAdvance;
constexpr int16_t kNever = kUnreachable;
}  // namespace

// Each advance gives its name and two prerequisite advances; when only one is needed it stands
// first and kNo fills the second slot. Seven rows need none: Alphabet, Masonry, Bronze Working,
// Ceremonial Burial, Horseback Riding, The Wheel and Pottery. Navigation, for example, asks for
// MapMaking, which needs Alphabet alone, and for Astronomy, which needs Mysticism and Mathematics.
// The last five rows, and only those, carry kNever in both slots.
constexpr AdvanceRule kAdvances[kAdvanceCount] = {
    {"Alphabet", {kNo, kNo}},
    {"Code of Laws", {kAlphabet, kNo}},
    {"Currency", {kBronzeWorking, kNo}},
    {"Atomic Theory", {kTheoryOfGravity, kPhysics}},
    {"Democracy", {kPhilosophy, kLiteracy}},
    {"Monarchy", {kCeremonialBurial, kCodeOfLaws}},
    {"Astronomy", {kMysticism, kMathematics}},
    {"MapMaking", {kAlphabet, kNo}},
    {"Navigation", {kMapMaking, kAstronomy}},
    {"Mathematics", {kAlphabet, kMasonry}},
    {"Medicine", {kPhilosophy, kTrade}},
    {"Physics", {kMathematics, kNavigation}},
    {"Engineering", {kTheWheel, kConstruction}},
    {"University", {kMathematics, kPhilosophy}},
    {"Magnetism", {kNavigation, kPhysics}},
    {"Electronics", {kEngineering, kElectricity}},
    {"Masonry", {kNo, kNo}},
    {"Bronze Working", {kNo, kNo}},
    {"Iron Working", {kBronzeWorking, kNo}},
    {"Bridge Building", {kIronWorking, kConstruction}},
    {"Invention", {kEngineering, kLiteracy}},
    {"Computers", {kMathematics, kElectronics}},
    {"Writing", {kAlphabet, kNo}},
    {"Steam Engine", {kPhysics, kInvention}},
    {"Trade", {kCurrency, kCodeOfLaws}},
    {"Ceremonial Burial", {kNo, kNo}},
    {"Mysticism", {kCeremonialBurial, kNo}},
    {"Nuclear Fission", {kMassProduction, kAtomicTheory}},
    {"Philosophy", {kMysticism, kLiteracy}},
    {"Religion", {kPhilosophy, kWriting}},
    {"Literacy", {kWriting, kCodeOfLaws}},
    {"Horseback Riding", {kNo, kNo}},
    {"Feudalism", {kMasonry, kMonarchy}},
    {"The Wheel", {kNo, kNo}},
    {"Gunpowder", {kInvention, kIronWorking}},
    {"Industrialization", {kRailRoad, kBanking}},
    {"Chemistry", {kUniversity, kMedicine}},
    {"Combustion", {kRefining, kExplosives}},
    {"Flight", {kCombustion, kPhysics}},
    {"Advanced Flight", {kFlight, kElectricity}},
    {"Space Flight", {kComputers, kRocketry}},
    {"Mass Production", {kAutomobile, kTheCorporation}},
    {"Pottery", {kNo, kNo}},
    {"Communism", {kPhilosophy, kIndustrialization}},
    {"The Republic", {kCodeOfLaws, kLiteracy}},
    {"Construction", {kMasonry, kCurrency}},
    {"Rocketry", {kAdvancedFlight, kElectronics}},
    {"The Corporation", {kBanking, kIndustrialization}},
    {"Metallurgy", {kGunpowder, kUniversity}},
    {"RailRoad", {kSteamEngine, kBridgeBuilding}},
    {"Nuclear Power", {kNuclearFission, kElectronics}},
    {"Theory of Gravity", {kAstronomy, kUniversity}},
    {"Steel", {kMetallurgy, kIndustrialization}},
    {"Banking", {kTrade, kTheRepublic}},
    {"Electricity", {kMetallurgy, kMagnetism}},
    {"Refining", {kChemistry, kTheCorporation}},
    {"Explosives", {kGunpowder, kChemistry}},
    {"SuperConductor", {kPlastics, kMassProduction}},
    {"Automobile", {kCombustion, kSteel}},
    {"Genetic Engineering", {kMedicine, kTheCorporation}},
    {"Plastics", {kRefining, kSpaceFlight}},
    {"Recycling", {kMassProduction, kDemocracy}},
    {"Chivalry", {kFeudalism, kHorsebackRiding}},
    {"Robotics", {kPlastics, kComputers}},
    {"Conscription", {kTheRepublic, kExplosives}},
    {"Labor Union", {kMassProduction, kCommunism}},
    {"Fusion Power", {kNuclearPower, kSuperConductor}},
    {"1", {kNever, kNever}},
    {"2", {kNever, kNever}},
    {"3", {kNever, kNever}},
    {"4", {kNever, kNever}},
    {"Future Tech.", {kNever, kNever}},
};

// Each row holds a name, two numbers, an advance in the fourth field (kNo for NONE and Barracks)
// and an advance in the fifth. Every row before Pyramids has kNever in the fifth field; from
// Pyramids on, some rows name an advance there, as Pyramids names Communism and Great Library
// names University. The second number is 0 for NONE, Barracks, the three SS rows and every row
// from Pyramids on, and 1 to 6 for the rest.
constexpr ImprovementRule kImprovements[kImprovementCount] = {
    {"NONE", 8, 0, kNo, kNever},
    {"Palace", 20, 5, kMasonry, kNever},
    {"Barracks", 4, 0, kNo, kNever},
    {"Granary", 6, 1, kPottery, kNever},
    {"Temple", 4, 1, kCeremonialBurial, kNever},
    {"MarketPlace", 8, 1, kCurrency, kNever},
    {"Library", 8, 1, kWriting, kNever},
    {"Courthouse", 8, 1, kCodeOfLaws, kNever},
    {"City Walls", 12, 2, kMasonry, kNever},
    {"Aqueduct", 12, 2, kConstruction, kNever},
    {"Bank", 12, 3, kBanking, kNever},
    {"Cathedral", 16, 3, kReligion, kNever},
    {"University", 16, 3, kUniversity, kNever},
    {"Mass Transit", 16, 4, kMassProduction, kNever},
    {"Colosseum", 10, 4, kConstruction, kNever},
    {"Factory", 20, 4, kIndustrialization, kNever},
    {"Mfg. Plant", 32, 6, kRobotics, kNever},
    {"SDI Defense", 20, 4, kSuperConductor, kNever},
    {"Recycling Cntr.", 20, 2, kRecycling, kNever},
    {"Power Plant", 16, 4, kRefining, kNever},
    {"Hydro Plant", 24, 4, kElectronics, kNever},
    {"Nuclear Plant", 16, 2, kNuclearPower, kNever},
    {"SS Structural", 8, 0, kSpaceFlight, kNever},
    {"SS Component", 16, 0, kPlastics, kNever},
    {"SS Module", 32, 0, kRobotics, kNever},
    {"Pyramids", 30, 0, kMasonry, kCommunism},
    {"Hanging Gardens", 30, 0, kPottery, kInvention},
    {"Colossus", 20, 0, kBronzeWorking, kElectricity},
    {"Lighthouse", 20, 0, kMapMaking, kMagnetism},
    {"Great Library", 30, 0, kLiteracy, kUniversity},
    {"Oracle", 30, 0, kMysticism, kReligion},
    {"Great Wall", 30, 0, kMasonry, kGunpowder},
    {"Zheng He's Fleet", 40, 0, kNavigation, kNever},
    {"Giotto's Chapel", 30, 0, kReligion, kCommunism},
    {"Tycho's Observatory", 30, 0, kAstronomy, kNever},
    {"Moliere's Theatre", 40, 0, kMedicine, kElectronics},
    {"Galileo's College", 40, 0, kTheoryOfGravity, kNuclearFission},
    {"Palestrina's Cathedral", 40, 0, kReligion, kNever},
    {"Humboldt's Voyage", 30, 0, kRailRoad, kNever},
    {"Hoover Dam", 60, 0, kElectronics, kNever},
    {"Women's Suffrage", 60, 0, kIndustrialization, kNever},
    {"Manhattan Project", 60, 0, kNuclearFission, kNever},
    {"United Nations", 60, 0, kCommunism, kNever},
    {"Apollo Program", 60, 0, kSpaceFlight, kNever},
    {"SETI Program", 60, 0, kComputers, kNever},
    {"Cure for Cancer", 60, 0, kGeneticEngineering, kNever},
};

// Rows 0 to 11 are the base types in type order, and the row of a special variant is its type +
// 12, so Oasis at row 12 belongs to Desert and Fish at row 22 to Ocean. The Grassland and River
// variant rows repeat their base rows exactly. Defence counts halves: Desert's 2 is one whole and
// Mountains' 6 is three. Each base row's colour code maps back to its type through pixel_terrain,
// as Hills' 12 gives pixel_terrain[12] = 4, so changing a code here needs the matching change
// there.
constexpr TerrainRule kTerrain[2 * kTerrainTypeCount] = {
    // name, move, defence halves, food, shields, trade, colour code
    {"Desert", 1, 2, 0, 1, 0, 14},
    {"Plains", 1, 2, 1, 1, 0, 6},
    {"Grassland", 1, 2, 2, 1, 0, 10},
    {"Forest", 2, 3, 1, 2, 0, 2},
    {"Hills", 2, 4, 1, 0, 0, 12},
    {"Mountains", 3, 6, 0, 1, 0, 13},
    {"Tundra", 1, 2, 1, 0, 0, 7},
    {"Arctic", 2, 2, 0, 0, 0, 15},
    {"Swamp", 2, 3, 1, 0, 0, 3},
    {"Jungle", 2, 3, 1, 0, 0, 11},
    {"Ocean", 1, 2, 1, 0, 2, 1},
    {"River", 1, 3, 2, 1, 1, 9},
    // The special variants keep the move cost and defence of their base.
    {"Oasis", 1, 2, 3, 1, 0, 14},
    {"Horses", 1, 2, 1, 3, 0, 6},
    {"Grassland", 1, 2, 2, 1, 0, 10},
    {"Game", 2, 3, 3, 2, 0, 2},
    {"Coal", 2, 4, 1, 2, 0, 12},
    {"Gold", 3, 6, 0, 1, 6, 13},
    {"Game", 1, 2, 3, 0, 0, 7},
    {"Seals", 2, 2, 2, 0, 0, 15},
    {"Oil", 2, 3, 1, 4, 0, 3},
    {"Gems", 2, 3, 1, 0, 4, 11},
    {"Fish", 1, 2, 3, 0, 2, 1},
    {"River", 1, 3, 2, 1, 1, 9},
};

// Maps colour codes 0..15 to terrain types, the inverse of the colour codes on kTerrain's base
// rows; codes 0, 4, 5 and 8 belong to no terrain and give -1.
constexpr int8_t pixel_terrain[16] = {-1, 10, 3, 8, -1, -1, 1, 6, -1, 11, 2, 9, 4, 5, 0, 7};

// A positive irrigation or mining value is the colour code of the terrain the square becomes, not
// a type. Forest's 6 is Plains' code, and Swamp's 10 and 2 are the codes of Grassland and Forest,
// read back through pixel_terrain. A negative value v keeps the terrain and adds -v - 1, as the
// row comments show: -2 gives +1, -4 gives +3 and -1 gives nothing. In the last pair, Grassland's
// {0, 1} is set only for the column after Monarchy.
constexpr TerrainWork kTerrainWork[kTerrainTypeCount] = {
    // irrigation, time, mining, time, worth irrigating before/after Monarchy
    {-2, 5, -2, 5, {0, 0}},    // Desert: +1 food, +1 shield
    {-2, 5, 2, 15, {1, 1}},    // Plains: +1 food, becomes Forest
    {-2, 5, 2, 10, {0, 1}},    // Grassland: +1 food, becomes Forest
    {6, 5, -1, 5, {0, 0}},     // Forest: becomes Plains
    {-2, 10, -4, 10, {1, 1}},  // Hills: +1 food, +3 shields
    {-1, 0, -2, 10, {0, 0}},   // Mountains: +1 shield
    {-1, 0, -1, 0, {0, 0}},    // Tundra
    {-1, 0, -1, 0, {0, 0}},    // Arctic
    {10, 15, 2, 15, {0, 0}},   // Swamp: becomes Grassland, becomes Forest
    {10, 15, 2, 15, {0, 0}},   // Jungle: becomes Grassland, becomes Forest
    {-1, 0, -1, 0, {0, 0}},    // Ocean
    {-2, 5, -1, 0, {0, 1}},    // River: +1 food
};

// Obsolete-by and requires are both advances. Militia and Phalanx become obsolete with Gunpowder,
// the advance Musketeers require, and Legion, Musketeers and Cavalry with Conscription, which
// Riflemen require. Domain 1 holds only Fighter, Bomber and Nuclear, the only rows with a non-zero
// range; domain 2 holds Trireme through Transport. Capacity is non-zero only for Trireme (2), Sail
// (3), Frigate (4) and Transport (8), and Settlers alone has role 0.
constexpr UnitTypeRecord kDefaultUnitTypes[kUnitTypeCount] = {
    // name, obsolete by, domain, moves, range, attack, defence, cost, sight,
    // capacity, role, requires
    {"Settlers", kNever, 0, 1, 0, 0, 1, 4, 0, 0, 0, kNo},
    {"Militia", kGunpowder, 0, 1, 0, 1, 1, 1, 0, 0, 2, kNo},
    {"Phalanx", kGunpowder, 0, 1, 0, 1, 2, 2, 0, 0, 2, kBronzeWorking},
    {"Legion", kConscription, 0, 1, 0, 3, 1, 2, 0, 0, 1, kIronWorking},
    {"Musketeers", kConscription, 0, 1, 0, 2, 3, 3, 0, 0, 2, kGunpowder},
    {"Riflemen", kNever, 0, 1, 0, 3, 5, 3, 0, 0, 2, kConscription},
    {"Cavalry", kConscription, 0, 2, 0, 2, 1, 2, 0, 0, 1, kHorsebackRiding},
    {"Knights", kAutomobile, 0, 2, 0, 4, 2, 4, 0, 0, 1, kChivalry},
    {"Catapult", kMetallurgy, 0, 1, 0, 6, 1, 4, 0, 0, 1, kMathematics},
    {"Cannon", kRobotics, 0, 1, 0, 8, 1, 4, 0, 0, 1, kMetallurgy},
    {"Chariot", kChivalry, 0, 2, 0, 4, 1, 4, 0, 0, 1, kTheWheel},
    {"Armor", kNever, 0, 3, 0, 10, 5, 8, 0, 0, 1, kAutomobile},
    {"Mech. Inf.", kNever, 0, 3, 0, 6, 6, 5, 0, 0, 2, kLaborUnion},
    {"Artillery", kNever, 0, 2, 0, 12, 2, 6, 0, 0, 1, kRobotics},
    {"Fighter", kNever, 1, 10, 1, 4, 2, 6, 2, 0, 4, kFlight},
    {"Bomber", kNever, 1, 8, 2, 12, 1, 12, 2, 0, 1, kAdvancedFlight},
    {"Trireme", kNavigation, 2, 3, 0, 1, 0, 4, 0, 2, 5, kMapMaking},
    {"Sail", kMagnetism, 2, 3, 0, 1, 1, 4, 0, 3, 5, kNavigation},
    {"Frigate", kIndustrialization, 2, 3, 0, 2, 2, 4, 0, 4, 5, kMagnetism},
    {"Ironclad", kCombustion, 2, 4, 0, 4, 4, 6, 0, 0, 3, kSteamEngine},
    {"Cruiser", kNever, 2, 6, 0, 6, 6, 8, 3, 0, 3, kCombustion},
    {"Battleship", kNever, 2, 4, 0, 18, 12, 16, 3, 0, 3, kSteel},
    {"Submarine", kNever, 2, 3, 0, 8, 2, 5, 3, 0, 3, kMassProduction},
    {"Carrier", kNever, 2, 5, 0, 1, 12, 16, 3, 0, 3, kAdvancedFlight},
    {"Transport", kNever, 2, 4, 0, 0, 3, 5, 0, 8, 5, kIndustrialization},
    {"Nuclear", kNever, 1, 16, 1, 99, 0, 16, 0, 0, 1, kRocketry},
    {"Diplomat", kNever, 0, 2, 0, 0, 0, 3, 0, 0, 6, kWriting},
    {"Caravan", kNever, 0, 1, 0, 0, 1, 5, 0, 0, 6, kTrade},
};

// Each row holds a name and two title columns; the two titles are equal except for Despotism and
// Monarchy.
constexpr GovernmentRule kGovernments[kGovernmentCount] = {
    {"Anarchy", "Mr.", "Mr."},
    {"Despotism", "Emperor", "Empress"},
    {"Monarchy", "King ", "Queen"},
    {"Communist", "Comrade", "Comrade"},
    {"Republic", "President", "President"},
    {"Democratic", "President", "President"},
};

// Aggression, expansion and civility are -1, 0 or 1, and reset_leader_traits copies them into
// leader_traits. Rows 0 and 8 carry zero traits, an Earth start of 0, 0 and 36 for both tunes, and
// row 8 has no names at all. The plural is empty except for Germans, French, Chinese and English.
constexpr NationRule kNations[kNationCount] = {
    // leader, plural, adjective, aggression, expansion, civility, wonder
    // tune, anthem tune, Earth start
    {"Alaric", "", "", 0, 0, 0, 36, 36, 0, 0},
    {"Augustus", "", "Roman", 0, 1, 1, 24, 10, 36, 19},
    {"Nabopolassar", "", "Babylonian", -1, -1, 1, 28, 14, 45, 22},
    {"Bismarck", "Germans", "German", 1, -1, 1, 32, 18, 38, 15},
    {"Thutmose", "", "Egyptian", 0, 0, 1, 21, 7, 41, 24},
    {"Jefferson", "", "American", -1, 0, 1, 19, 5, 12, 18},
    {"Pericles", "", "Greek", 0, 1, -1, 26, 12, 39, 18},
    {"Ashoka", "", "Indian", -1, -1, 0, 31, 17, 57, 24},
    {"", "", "", 0, 0, 0, 36, 36, 0, 0},
    {"Peter", "", "Russian", 1, 0, -1, 25, 11, 44, 12},
    {"Cetshwayo", "", "Zulu", 1, 0, 0, 22, 8, 42, 42},
    {"Charlemagne", "French", "French", 1, 1, 1, 23, 9, 33, 16},
    {"Itzcoatl", "", "Aztec", 0, -1, 1, 20, 6, 5, 23},
    {"Qin Shi Huang", "Chinese", "Chinese", 0, 0, 1, 29, 15, 66, 19},
    {"Victoria", "English", "English", 0, 1, 0, 27, 13, 31, 14},
    {"Kublai Khan", "", "Mongol", 1, 1, -1, 30, 16, 49, 19},
};

// Maps each nation to a picture number 0..13, one for each of the 14 entries of kLeaderFaces;
// every number appears once except 3, which nations 0, 8 and 10 share.
constexpr int8_t kLeaderPortraits[kNationCount] = {3, 10, 7, 12, 1, 4, 13, 2, 3, 8, 3, 11, 9, 6, 0, 5};
constexpr LeaderFace kLeaderFaces[kLeaderPictureCount] = {
    {43, 29}, {49, 29}, {43, 33}, {41, 29}, {38, 20}, {40, 46}, {37, 32},
    {38, 37}, {40, 26}, {34, 35}, {40, 22}, {34, 42}, {38, 22}, {41, 19}};

// A nation outside 0..15 gets picture 0, not the 3 that nation 0 has.
int16_t leader_portrait(int16_t nation) {
    return nation >= 0 && nation < kNationCount ? kLeaderPortraits[nation] : int16_t(0);
}

// Both colour tables are indexed by slot 0..7; slots 0 and 6 share dark colour 4.
constexpr uint8_t kSlotLightColours[kSlotCount] = {12, 15, 10, 9, 14, 11, 13, 7};
constexpr uint8_t kSlotDarkColours[kSlotCount] = {4, 7, 2, 1, 10, 3, 4, 8};

// These three arrays are indexed by difficulty 0..4, from easiest to toughest, and must keep the
// same order.
constexpr const char* const kDifficultyMenuNames[kDifficultyCount] = {
    "Chieftain (easiest)", "Warlord", "Prince", "King", "Emperor (toughest)"};
constexpr const char* const kDifficultyTitles[kDifficultyCount] = {"Chief", "Lord", "Prince",
                                                                   "King", "Emperor"};
constexpr const char* const kDifficultyFameLabels[kDifficultyCount] = {
    "(Chieftan)", "(Warlord)", "(Prince)", "(King)", "(Emperor)"};

// Eight goods, indexed 0..7.
constexpr const char* const kCaravanGoods[8] = {"Silk", "Silver", "Wine", "Copper",
                                                "Gems", "Dye",    "Salt", "Spice"};

// clang-format off
constexpr SquareOffset kSquareOffsets[kSquareOffsetCount] = {
    {0, 0},
    // the eight directions
    {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
    // distance 2 without the corners, then the corners
    {0, -2}, {1, -2}, {2, -1}, {2, 0}, {2, 1}, {1, 2}, {0, 2}, {-1, 2}, {-2, 1}, {-2, 0},
    {-2, -1}, {-1, -2},
    {2, 2}, {2, -2}, {-2, -2}, {-2, 2},
    // distance 3 without the corners, then the corners
    {0, -3}, {1, -3}, {2, -3}, {3, -2}, {3, -1}, {3, 0}, {3, 1}, {3, 2}, {2, 3}, {1, 3},
    {0, 3}, {-1, 3}, {-2, 3}, {-3, 2}, {-3, 1}, {-3, 0}, {-3, -1}, {-3, -2}, {-2, -3},
    {-1, -3},
    {3, 3}, {3, -3}, {-3, 3}, {-3, -3},
};
// clang-format on

constexpr SquareOffset city_squares[kCitySquareCount] = {
    {0, -1},  {1, 0},  {0, 1}, {-1, 0}, {1, -1}, {1, 1},   {-1, 1},
    {-1, -1}, {0, -2}, {2, 0}, {0, 2},  {-2, 0}, {-1, -2}, {1, -2},
    {2, -1},  {2, 1},  {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {0, 0},
};

// clang-format off
constexpr const char* const kDefaultCityNames[kCityNameCount] = {
    // nation 1
    "Rome", "Caesarea", "Carthage", "Nicopolis", "Byzantium", "Brundisium", "Syracuse",
    "Antioch", "Palmyra", "Cyrene", "Gordion", "Tyrus", "Jerusalem", "Seleucia", "Ravenna",
    "Artaxata",
    // nation 2
    "Babylon", "Sumer", "Uruk", "Nineveh", "Ashur", "Ellipi", "Akkad", "Eridu", "Kish",
    "Nippur", "Shuruppak", "Zariqum", "Izibia", "Nimrud", "Arbela", "Zamua",
    // nation 3
    "Berlin", "Leipzig", "Hamburg", "Bremen", "Frankfurt", "Bonn", "Nuremberg", "Cologne",
    "Hannover", "Munich", "Stuttgart", "Heidelburg", "Salzburg", "Konigsberg", "Dortmund",
    "Brandenburg",
    // nation 4
    "Thebes", "Memphis", "Oryx", "Heliopolis", "Gaza", "Alexandria", "Byblos", "Cairo",
    "Coptos", "Edfu", "Pithom", "Busiris", "Athribis", "Mendes", "Tanis", "Abydos",
    // nation 5
    "Washington", "New York", "Boston", "Philadelphia", "Atlanta", "Chicago", "Buffalo",
    "St.Louis", "Detroit", "New Orleans", "Baltimore", "Denver", "Cincinnati", "Dallas",
    "Los Angeles", "Las Vegas",
    // nation 6
    "Athens", "Sparta", "Corinth", "Delphi", "Eretria", "Pharsalos", "Argos", "Mycenae",
    "Herakleia", "Antioch", "Ephesos", "Rhodes", "Knossos", "Troy", "Pergamon", "Miletos",
    // nation 7
    "Delhi", "Bombay", "Madras", "Bangalore", "Calcutta", "Lahore", "Karachi", "Kolhapur",
    "Jaipur", "Hyderabad", "Bengal", "Chittagong", "Punjab", "Dacca", "Indus", "Ganges",
    // nation 9
    "Moscow", "Leningrad", "Kiev", "Minsk", "Smolensk", "Odessa", "Sevastopol", "Tblisi",
    "Sverdlovsk", "Yakutsk", "Vladivostok", "Novograd", "Krasnoyarsk", "Riga", "Rostov",
    "Astrakhan",
    // nation 10
    "Zimbabwe", "Ulundi", "Bapedi", "Hlobane", "Isandhlwana", "Intombe", "Mpondo", "Ngome",
    "Swazi", "Tugela", "Umtata", "Umfolozi", "Ibabanago", "Isipezi", "Amatikulu", "Zunguin",
    // nation 11
    "Paris", "Orleans", "Lyons", "Tours", "Chartres", "Bordeaux", "Rouen", "Avignon",
    "Marseilles", "Grenoble", "Dijon", "Amiens", "Cherbourg", "Poitiers", "Toulouse",
    "Bayonne",
    // nation 12
    "Tenochtitlan", "Chiauhtia", "Chapultepec", "Coatepec", "Ayotzinco", "Itzapalapa",
    "Iztapam", "Mitxcoac", "Tacubaya", "Tecamac", "Tepezinco", "Ticoman", "Tlaxcala",
    "Xaltocan", "Xicalango", "Zumpanco",
    // nation 13
    "Peking", "Shanghai", "Canton", "Nanking", "Tsingtao", "Hangchow", "Tientsin", "Tatung",
    "Macao", "Anyang", "Shantung", "Chinan", "Kaifeng", "Ningpo", "Paoting", "Yangchow",
    // nation 14
    "London", "Coventry", "Birmingham", "Dover", "Nottingham", "York", "Liverpool",
    "Brighton", "Oxford", "Reading", "Exeter", "Cambridge", "Hastings", "Canterbury",
    "Banbury", "Newcastle",
    // nation 15
    "Samarkand", "Bokhara", "Nishapur", "Karakorum", "Kashgar", "Tabriz", "Aleppo", "Kabul",
    "Ormuz", "Basra", "Khanbalyk", "Khorasan", "Shangtu", "Kazan", "Quinsay", "Kerman",
    // spare names
    "Mecca", "Naples", "Sidon", "Tyre", "Tarsus", "Issus", "Cunaxa", "Cremona", "Cannae",
    "Capua", "Turin", "Genoa", "Utica", "Crete", "Damascus", "Verona",
    // spare names
    "Salamis", "Lisbon", "Hamburg", "Prague", "Salzburg", "Bergen", "Venice", "Milan",
    "Ghent", "Pisa", "Cordoba", "Seville", "Dublin", "Toronto", "Melbourne", "Sydney",
};
// clang-format on

}  // namespace game
