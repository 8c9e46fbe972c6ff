/*
 * Builds, for each keyed text file the game reads, the list of keys that file must hold. Item
 * names come from the game's rule tables (units, improvements, advances up to Fusion Power,
 * terrain) and from the fixed concept list. Blurb keys are "*" plus the upper-cased name, and
 * produce.txt keys are "*" plus the name as spelled. The three message files merge the fixed key
 * lists through join, which keeps the first list's order and adds only the keys not yet present.
 * keyed_text_files builds its table on the first call and returns that same vector on every later
 * call.
 */
#include "mkdata/required_keys.h"

#include "game/state/rule_tables.h"

using namespace game;

const char* const kConceptNames[21] = {
    "Veteran Units", "Fortify",   "Irrigation",  "Mining",    "Roads",    "RailRoads",
    "Anarchy",       "Despotism", "Monarchy",    "Communism", "Republic", "Democracy",
    "Fortress",      "Pillage",   "Disband",     "Pollution", "Sentry",   "Luxuries",
    "Taxes",         "Science",   "Trade Routes"};

namespace {

// Only ASCII a..z change, so spaces and other bytes pass through: "Veteran Units" becomes "VETERAN
// UNITS".
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Names before first are skipped; the improvement blurbs pass 1 to leave out entry 0. With shorts
// each name gives two keys in a row: "Fortify" gives "*FORTIFY" and then "*FORTIFY2".
std::vector<std::string> blurb_keys(const std::vector<const char*>& names, size_t first,
                                     bool shorts) {
    std::vector<std::string> keys;
    for (size_t i = first; i < names.size(); ++i) {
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

// a is taken by value, so the caller's list is untouched. Example: join({"*A","*B"},
// {"*B","*C","*C"}) gives {"*A","*B","*C"}; a repeat inside b is dropped too, but a repeat already
// in a stays.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    for (const std::string& k : b) {
        bool present = false;
        for (const std::string& x : a) present = present || x == k;
        if (!present) a.push_back(k);
    }
    return a;
}

// Unlike the blurb keys these keep the names' own case. Entry 0 of the improvement table gets no
// key.
std::vector<std::string> produce_keys() {
    std::vector<std::string> keys;
    for (const char* n : unit_names()) keys.push_back(std::string("*") + n);
    const std::vector<const char*> improvements = improvement_names();
    for (size_t i = 1; i < improvements.size(); ++i)
        keys.push_back(std::string("*") + improvements[i]);
    return keys;
}

}  // namespace

std::vector<const char*> unit_names() {
    std::vector<const char*> names;
    for (const UnitTypeRecord& u : kDefaultUnitTypes) names.push_back(u.name);
    return names;
}

std::vector<const char*> improvement_names() {
    std::vector<const char*> names;
    for (const ImprovementRule& i : kImprovements) names.push_back(i.name);
    return names;
}

std::vector<const char*> advance_names() {
    // The entries after Fusion Power are placeholders with no text of their own.
    std::vector<const char*> names;
    // The bound is inclusive, so Fusion Power itself is the last name.
    for (int i = 0; i <= kFusionPower; ++i) names.push_back(kAdvances[i].name);
    return names;
}

std::vector<const char*> terrain_names() {
    std::vector<const char*> names;
    for (int i = 0; i < kTerrainTypeCount; ++i) names.push_back(kTerrain[i].name);
    return names;
}

const std::vector<KeyedTextFile>& keyed_text_files() {
    // Every shared key already appears in kKingKeys, so the inner join for king.txt adds nothing.
    // For help.txt, kNoteKeys already holds *REV and *SCHISM, so only the other seven shared keys
    // are appended after the notes.
    static const std::vector<KeyedTextFile> files = {
        {"king.txt", join(join(kKingKeys, kSharedKeys), join(kNoteKeys, kErrorKeys))},
        {"help.txt", join(join(kNoteKeys, kSharedKeys), kErrorKeys)},
        {"error.txt", join(join(kErrorKeys, kSharedKeys), kNoteKeys)},
        {"produce.txt", produce_keys()},
        {"blurb0.txt", blurb_keys(advance_names(), 0, false)},
        {"blurb1.txt", blurb_keys(improvement_names(), 1, true)},
        {"blurb2.txt", blurb_keys(unit_names(), 0, true)},
        {"blurb3.txt", blurb_keys(terrain_names(), 0, true)},
        {"blurb4.txt", blurb_keys({std::begin(kConceptNames), std::end(kConceptNames)}, 0, true)},
    };
    return files;
}
