// The encyclopaedia's entries: the five sections, the name of each entry,
// the alphabetical listing of one section or of all of them, and the rule
// facts a page shows (what an advance allows, where an entry's picture
// lies on its sheet).
#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

enum EncyclopaediaSection : int16_t {
    kSectionAll = -1,
    kSectionAdvances = 0,
    kSectionImprovements = 1,
    kSectionUnits = 2,
    kSectionTerrain = 3,
    kSectionConcepts = 4,
};
inline constexpr int16_t kSectionCount = 5;
inline constexpr int16_t kEncyclopaediaAdvances = 67;
inline constexpr int16_t kConceptCount = 21;
// The most entries a listing holds (all sections together).
inline constexpr int16_t kIndexCapacity = 67 + 45 + 28 + 12 + kConceptCount;

struct IndexEntry {
    int16_t section;
    int16_t entry;
};

// The first and one past the last entry number of a section.
int16_t first_entry(int16_t section);
int16_t end_entry(int16_t section);
// The entry's name as the index and the page show it (at most 23
// characters); "" for an entry outside its section.
const char* entry_name(int16_t section, int16_t entry);
// Names compared with the case of A..Z ignored: < 0, 0 or > 0.
int16_t compare_entry_names(const char* a, const char* b);
// The listing of a section (or kSectionAll): every name once, in
// alphabetical order; of equal names the earlier section (and the lower
// entry) is kept. Returns the number written (at most `capacity`).
int16_t build_index(int16_t section, IndexEntry* out, int16_t capacity);

// Layout of the index: the column width of a section, 26 rows of 7 pixels
// per column, and the places one page holds.
inline constexpr int16_t kIndexRows = 26;
int16_t index_column_width(int16_t section);
int16_t index_page_places(int16_t section);
// The place (26 column + row) a click at (x, y) names on an index page of
// `listed` entries: -1 for the row above the list (the MORE and EXIT
// line), -2 for a click that names no entry (below the last row, past the
// last column or past the last entry).
int16_t index_place_at(int16_t section, int16_t x, int16_t y, int16_t listed);

// The position of an entry on its picture sheets (-1 none).
int16_t advance_picture_position(int16_t advance);
int16_t unit_picture_position(int16_t type);
int16_t terrain_picture_position(int16_t terrain);

// What an advance leads to: the advances that need it (with their other
// prerequisite, -1 none), the unit types and the improvements and wonders.
struct AdvanceFollowers {
    int16_t advances[kEncyclopaediaAdvances];
    int16_t other_prerequisite[kEncyclopaediaAdvances];
    int16_t advance_count = 0;
    int16_t units[28];
    int16_t unit_count = 0;
    int16_t improvements[46];
    int16_t improvement_count = 0;
    int16_t total() const { return int16_t(advance_count + unit_count + improvement_count); }
};
AdvanceFollowers advance_followers(int16_t advance);
// "Requires " and the advance's prerequisites ("A and B"); false (and an
// empty text) for an advance that needs none.
bool advance_requires_text(int16_t advance, char* out, size_t size);

}  // namespace game
