#include "mkdata/required_keys.h"

const char* const kUnitNames[28] = {
    "Settlers",   "Militia",   "Phalanx", "Legion",    "Musketeers", "Riflemen",   "Cavalry",
    "Knights",    "Catapult",  "Cannon",  "Chariot",   "Armor",      "Mech. Inf.", "Artillery",
    "Fighter",    "Bomber",    "Trireme", "Sail",      "Frigate",    "Ironclad",   "Cruiser",
    "Battleship", "Submarine", "Carrier", "Transport", "Nuclear",    "Diplomat",   "Caravan"};

// Wonders 32..38 carry names of this project's choosing; the game's rule
// table must use the same spellings.
const char* const kImprovementNames[46] = {"NONE",
                                           "Palace",
                                           "Barracks",
                                           "Granary",
                                           "Temple",
                                           "MarketPlace",
                                           "Library",
                                           "Courthouse",
                                           "City Walls",
                                           "Aqueduct",
                                           "Bank",
                                           "Cathedral",
                                           "University",
                                           "Mass Transit",
                                           "Colosseum",
                                           "Factory",
                                           "Mfg. Plant",
                                           "SDI Defense",
                                           "Recycling Cntr.",
                                           "Power Plant",
                                           "Hydro Plant",
                                           "Nuclear Plant",
                                           "SS Structural",
                                           "SS Component",
                                           "SS Module",
                                           "Pyramids",
                                           "Hanging Gardens",
                                           "Colossus",
                                           "Lighthouse",
                                           "Great Library",
                                           "Oracle",
                                           "Great Wall",
                                           "Explorers' Guild",
                                           "Chapel of Song",
                                           "Star Tower",
                                           "Grand Theatre",
                                           "Royal College",
                                           "High Cathedral",
                                           "World Voyage",
                                           "Hoover Dam",
                                           "Women's Suffrage",
                                           "Manhattan Project",
                                           "United Nations",
                                           "Apollo Program",
                                           "SETI Program",
                                           "Cure for Cancer"};

const char* const kAdvanceNames[67] = {
    "Alphabet",     "Code of Laws",      "Currency",      "Atomic Theory",
    "Democracy",    "Monarchy",          "Astronomy",     "MapMaking",
    "Navigation",   "Mathematics",       "Medicine",      "Physics",
    "Engineering",  "University",        "Magnetism",     "Electronics",
    "Masonry",      "Bronze Working",    "Iron Working",  "Bridge Building",
    "Invention",    "Computers",         "Writing",       "Steam Engine",
    "Trade",        "Ceremonial Burial", "Mysticism",     "Nuclear Fission",
    "Philosophy",   "Religion",          "Literacy",      "Horseback Riding",
    "Feudalism",    "The Wheel",         "Gunpowder",     "Industrialization",
    "Chemistry",    "Combustion",        "Flight",        "Advanced Flight",
    "Space Flight", "Mass Production",   "Pottery",       "Communism",
    "The Republic", "Construction",      "Rocketry",      "The Corporation",
    "Metallurgy",   "RailRoad",          "Nuclear Power", "Theory of Gravity",
    "Steel",        "Banking",           "Electricity",   "Refining",
    "Explosives",   "SuperConductor",    "Automobile",    "Genetic Engineering",
    "Plastics",     "Recycling",         "Chivalry",      "Robotics",
    "Conscription", "Labor Union",       "Fusion Power"};

const char* const kTerrainNames[12] = {"Desert", "Plains",    "Grassland", "Forest",
                                       "Hills",  "Mountains", "Tundra",    "Arctic",
                                       "Swamp",  "Jungle",    "Ocean",     "River"};

const char* const kConceptNames[21] = {
    "Veteran Units", "Fortify",   "Irrigation",  "Mining",    "Roads",    "RailRoads",
    "Anarchy",       "Despotism", "Monarchy",    "Communism", "Republic", "Democracy",
    "Fortress",      "Pillage",   "Disband",     "Pollution", "Sentry",   "Luxuries",
    "Taxes",         "Science",   "Trade Routes"};

namespace {

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

template <size_t N>
std::vector<std::string> blurb_keys(const char* const (&names)[N], size_t first, bool shorts) {
    std::vector<std::string> keys;
    for (size_t i = first; i < N; ++i) {
        std::string key = "*";
        key += upper(names[i]);
        keys.push_back(key);
        if (shorts) keys.push_back(key + "2");
    }
    return keys;
}

const std::vector<std::string> kNoteKeys = {
    "*BUILDCITY",    "*MINING",     "*IRRIGATE",  "*ROAD",  "*D1",          "*D2",      "*D3",
    "*D4",           "*D5",         "*D6",        "*LAND",  "*TEMPERATURE", "*CLIMATE", "*AGE",
    "*FIRSTUNIT1",   "*FIRSTUNIT2", "*FIRSTMOVE", "*HELP1", "*HELP2",       "*LEADER",  "*DISORDER",
    "*FIRSTPRODUCT", "*FIRSTDOM",   "*MONARCHY",  "*GAPE",  "*REV",         "*SCHISM"};

const std::vector<std::string> kErrorKeys = {
    "*ZOC",      "*AMPHIB",  "*OCCUPY", "*FIGHTER", "*FUEL",   "*TRIREME", "*PILLAGE",
    "*SETTLERS", "*ADDCITY", "*NOIRR",  "*NOWATER", "*NOMINE", "*PMAX"};

const std::vector<std::string> kKingKeys = {
    "*INIT",     "*EXCHANGE", "*CANCEL",   "*TRIBUTE",   "*TAKEDOM",     "*PROVOKE", "*REJECT",
    "*RID",      "*PEACE",    "*TREATY",   "*GIVEDOM",   "*GIVECASH",    "*GROVEL",  "*MOBILIZE",
    "*ATTITUDE", "*THREAT",   "*GIVEMORE", "*MERCENARY", "*UNFORTUNATE", "*ATWAR",   "*NOCONTACT",
    "*SCHISM",   "*HELPME",   "*CRUSADE",  "*SPACE",     "*SPACE2",      "*NEWSA",   "*NEWSB",
    "*NEWSC",    "*NEWSD",    "*NEWSE",    "*NEWSF",     "*NEWSG",       "*NEWSH",   "*NEWSI",
    "*NEWSJ",    "*NEWSK",    "*NEWSL",    "*NEWSM",     "*NEWSN",       "*LOMEM",   "*TAXES",
    "*FAME",     "*ARCH",     "*UMAX",     "*ESCHISM",   "*PALACE",      "*REV"};

// Keys whose file the game does not name go into every file that might be
// asked.
const std::vector<std::string> kSharedKeys = {"*REV",  "*SCHISM", "*LOMEM",   "*TAXES", "*FAME",
                                              "*ARCH", "*UMAX",   "*ESCHISM", "*PALACE"};

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    for (const std::string& k : b) {
        bool present = false;
        for (const std::string& x : a) present = present || x == k;
        if (!present) a.push_back(k);
    }
    return a;
}

std::vector<std::string> produce_keys() {
    std::vector<std::string> keys;
    for (const char* n : kUnitNames) keys.push_back(std::string("*") + n);
    for (size_t i = 1; i < 46; ++i) keys.push_back(std::string("*") + kImprovementNames[i]);
    return keys;
}

}  // namespace

const std::vector<KeyedTextFile>& keyed_text_files() {
    static const std::vector<KeyedTextFile> files = {
        {"king.txt", join(join(kKingKeys, kSharedKeys), join(kNoteKeys, kErrorKeys))},
        {"help.txt", join(join(kNoteKeys, kSharedKeys), kErrorKeys)},
        {"error.txt", join(join(kErrorKeys, kSharedKeys), kNoteKeys)},
        {"produce.txt", produce_keys()},
        {"blurb0.txt", blurb_keys(kAdvanceNames, 0, false)},
        {"blurb1.txt", blurb_keys(kImprovementNames, 1, true)},
        {"blurb2.txt", blurb_keys(kUnitNames, 0, true)},
        {"blurb3.txt", blurb_keys(kTerrainNames, 0, true)},
        {"blurb4.txt", blurb_keys(kConceptNames, 0, true)},
    };
    return files;
}
