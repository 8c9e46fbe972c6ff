/*
 * Builds the encyclopaedia's alphabetical listings and answers the rule questions its pages ask.
 * Entry names come from the rule tables, except unit names. Those are copied from the saved game's
 * unit types into a static buffer so that each one ends in a zero byte. build_index collects every
 * named entry of one section or of all five, sorts them with a case-blind comparison and drops
 * repeated names. index_place_at maps a click back to a place on a page laid out the same way. The
 * picture tables hold, at each sheet position, the entry drawn there, so finding an entry's
 * position is a linear search.
 */
#include "game/reports/encyclopaedia_index.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/state/game_state.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

// Names of the concept section, indexed by entry number; entry_name's default case reads this
// table.
constexpr const char* kConcepts[kConceptCount] = {
    "Veteran Units", "Fortify",   "Irrigation", "Mining",   "Roads",     "RailRoads",    "Anarchy",
    "Despotism",     "Monarchy",  "Communism",  "Republic", "Democracy", "Fortress",     "Pillage",
    "Disband",       "Pollution", "Sentry",     "Luxuries", "Taxes",     "Science",      "Trade Routes"};

// Indexed by picture position across the advance sheets; each value is an advance number, found by
// advance_picture_position.
constexpr int8_t kAdvancePictures[kEncyclopaediaAdvances] = {
    24, 32, 11, 65, 26, 36, 13, 59, 53, 44, 39, 5,  1,  51, 4,  35, 16, 50, 52, 38, 29, 49, 22,
    0,  21, 10, 33, 60, 19, 37, 45, 12, 15, 43, 30, 40, 2,  41, 17, 27, 18, 3,  61, 56, 57, 6,
    34, 55, 14, 62, 20, 58, 23, 8,  64, 66, 63, 31, 9,  48, 42, 7,  47, 54, 28, 25, 46};
constexpr int8_t kUnitPictures[kUnitTypeCount] = {4,  21, 19, 14, 24, 15, 13, 18, 16, 17, 8,  9, 12, 26,
                                                  20, 6,  1,  22, 25, 23, 11, 0,  10, 5,  2,  3, 27, 7};
constexpr int8_t kTerrainPictures[kTerrainTypeCount] = {6, 7, 8, 9, 10, 11, 0, 2, 3, 1, 4, 5};

// One past the last entry of each section, in the order of the EncyclopaediaSection values 0 to 4.
constexpr int16_t kSectionEnds[kSectionCount] = {kEncyclopaediaAdvances, kImprovementCount, kUnitTypeCount,
                                                 kTerrainTypeCount, kConceptCount};
// These must match the drawing constants of the same names in the screen file, or a click would
// name a different place from the one drawn there; kIndexRight bounds how many columns fit.
constexpr int16_t kIndexLeft = 10, kIndexTop = 16, kIndexRowHeight = 7, kIndexRight = 300;

// Unit names are copied from the saved game, whose fields need not end
// inside their bytes.
char g_unit_names[kUnitTypeCount][13];

// Returns the lowest index holding the value, so a repeated value resolves to its first position,
// and -1 when the value is absent.
int16_t position_in(const int8_t* list, int16_t count, int16_t value) {
    for (int16_t i = 0; i < count; ++i)
        if (list[i] == value) return i;
    return -1;
}

// Only ASCII a..z change; any other byte, including bytes above 127, compares by its raw value.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

}  // namespace

// Improvement entry 0 is never listed or shown; every other section starts at entry 0.
int16_t first_entry(int16_t section) {
    return section == kSectionImprovements ? int16_t(1) : int16_t(0);
}

// An unknown section gets an end of 0, so loops over it run no times and entry_name returns "" for
// it.
int16_t end_entry(int16_t section) {
    return section >= 0 && section < kSectionCount ? kSectionEnds[section] : int16_t(0);
}

const char* entry_name(int16_t section, int16_t entry) {
    // The range check comes first, so each table read in the switch stays inside its section; only
    // concepts can reach the default case.
    if (entry < first_entry(section) || entry >= end_entry(section)) return "";
    switch (section) {
    case kSectionAdvances:
        return kAdvances[entry].name;
    case kSectionImprovements:
        return kImprovements[entry].name;
    case kSectionUnits: {
        char* name = g_unit_names[entry];
        const char* field = game_state.unit_types[entry].name;
        // strnlen stops at the field's size when the field has no zero byte. The copy then writes
        // n bytes plus a zero, so the field must be at most 12 bytes to fit the 13-byte buffer.
        const size_t n = strnlen(field, sizeof game_state.unit_types[entry].name);
        std::memcpy(name, field, n);
        name[n] = 0;
        return name;
    }
    case kSectionTerrain:
        return kTerrain[entry].name;
    default:
        return kConcepts[entry];
    }
}

// The bytes are compared unsigned, so bytes above 127 sort after Z, and a name that is a prefix of
// another sorts first because its ending zero is smaller. Example: "Roads" against "RailRoads"
// meets 'O' (79) against 'A' (65) and returns 1.
int16_t compare_entry_names(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const unsigned char ca = static_cast<unsigned char>(upper(*a));
        const unsigned char cb = static_cast<unsigned char>(upper(*b));
        if (ca != cb) return ca < cb ? int16_t(-1) : int16_t(1);
        if (ca == 0) return 0;
    }
}

// Every entry with a non-empty name goes into a local array of kIndexCapacity, so the section
// sizes together must not exceed it. Only a name equal to the one just before it in sorted order
// is dropped.
int16_t build_index(int16_t section, IndexEntry* out, int16_t capacity) {
    IndexEntry all[kIndexCapacity];
    int16_t n = 0;
    for (int16_t s = 0; s < kSectionCount; ++s) {
        if (section != kSectionAll && s != section) continue;
        for (int16_t e = first_entry(s); e < end_entry(s); ++e)
            if (entry_name(s, e)[0] != 0) all[n++] = {s, e};
    }
    // A stable sort keeps the earlier section and entry first among equal
    // names, and only that one is listed.
    std::stable_sort(all, all + n, [](const IndexEntry& a, const IndexEntry& b) {
        return compare_entry_names(entry_name(a.section, a.entry), entry_name(b.section, b.entry)) < 0;
    });
    int16_t written = 0;
    // Once capacity is reached, the later entries are left out, and the count returned covers only
    // what was written.
    for (int16_t i = 0; i < n && written < capacity; ++i) {
        if (i > 0 && compare_entry_names(entry_name(all[i].section, all[i].entry),
                                         entry_name(all[i - 1].section, all[i - 1].entry)) == 0)
            continue;
        out[written++] = all[i];
    }
    return written;
}

// Improvements, units, terrain and concepts get 150-pixel columns; advances and the all-sections
// listing get 100.
int16_t index_column_width(int16_t section) {
    return section >= kSectionImprovements && section <= kSectionConcepts ? int16_t(150) : int16_t(100);
}

int16_t index_page_places(int16_t section) {
    const int16_t w = index_column_width(section);
    // This rounds the column count up. Width 100 gives (290+99)/100 = 3 columns, or 78 places;
    // width 150 gives 439/150 = 2 columns, or 52 places.
    const int16_t columns = int16_t((kIndexRight - kIndexLeft + w - 1) / w);
    return int16_t(columns * kIndexRows);
}

int16_t index_place_at(int16_t section, int16_t x, int16_t y, int16_t listed) {
    if (y < kIndexTop) return -1;
    const int16_t w = index_column_width(section);
    // Division truncates toward zero, so x from 1 to 9 would give column 0; that is why x <
    // kIndexLeft is tested separately below. Example: units, (170, 30) gives column 1, row 2 and
    // place 28, if more than 28 entries are listed.
    const int16_t column = int16_t((x - kIndexLeft) / w);
    const int16_t row = int16_t((y - kIndexTop) / kIndexRowHeight);
    if (x < kIndexLeft || row >= kIndexRows || column * kIndexRows >= index_page_places(section)) return -2;
    const int16_t place = int16_t(column * kIndexRows + row);
    return place < listed ? place : int16_t(-2);
}

int16_t advance_picture_position(int16_t advance) {
    return position_in(kAdvancePictures, kEncyclopaediaAdvances, advance);
}

int16_t unit_picture_position(int16_t type) {
    return position_in(kUnitPictures, kUnitTypeCount, type);
}

int16_t terrain_picture_position(int16_t terrain) {
    return position_in(kTerrainPictures, kTerrainTypeCount, terrain);
}

// Scans every advance for one naming this advance as either prerequisite. The other prerequisite
// is kept only when it is a real advance different from this one. Unit types are read from the
// game state; improvements are read from entry 1 on.
AdvanceFollowers advance_followers(int16_t advance) {
    AdvanceFollowers f;
    for (int16_t a = 0; a < kEncyclopaediaAdvances; ++a) {
        const int16_t* p = kAdvances[a].prerequisites;
        if (p[0] != advance && p[1] != advance) continue;
        const int16_t other = p[0] == advance ? p[1] : p[0];
        f.advances[f.advance_count] = a;
        f.other_prerequisite[f.advance_count] =
            other >= 0 && other < kEncyclopaediaAdvances && other != advance ? other : int16_t(-1);
        ++f.advance_count;
    }
    for (int16_t t = 0; t < kUnitTypeCount; ++t)
        if (game_state.unit_types[t].requires_advance == advance) f.units[f.unit_count++] = t;
    for (int16_t m = 1; m < kImprovementCount; ++m)
        if (kImprovements[m].requires_advance == advance) f.improvements[f.improvement_count++] = m;
    return f;
}

// The text is emptied before any test, so a false result still leaves "" whenever size is nonzero.
// When only the second prerequisite is valid, it is named alone, and snprintf truncates the text
// to size.
bool advance_requires_text(int16_t advance, char* out, size_t size) {
    if (size == 0) return false;
    out[0] = 0;
    if (advance < 0 || advance >= kEncyclopaediaAdvances) return false;
    const int16_t* p = kAdvances[advance].prerequisites;
    const auto listed = [](int16_t a) { return a >= 0 && a < kEncyclopaediaAdvances; };
    if (!listed(p[0]) && !listed(p[1])) return false;
    const int16_t first = listed(p[0]) ? p[0] : p[1];
    if (listed(p[0]) && listed(p[1]))
        std::snprintf(out, size, "Requires %s and %s", kAdvances[p[0]].name, kAdvances[p[1]].name);
    else
        std::snprintf(out, size, "Requires %s", kAdvances[first].name);
    return true;
}

}  // namespace game
