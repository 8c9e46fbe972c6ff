// The palace's rules: the kinds of its sections, which pieces of the castle
// pictures each section shows, what an improvement may offer and where a
// chosen section really goes.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kPalaceSections = 7;
inline constexpr int16_t kPalaceCentre = 4;
inline constexpr int16_t kPalaceTopLevel = 4;
inline constexpr int16_t kGardenTopLevel = 3;
inline constexpr int16_t kLeftGarden = 9, kPalaceBackground = 10, kRightGarden = 11;

enum class SectionKind : int16_t { none, left_end, wall, centre, right_end };

// Pieces (0..4, -1 none) of each section 0..8; two per section.
extern int16_t palace_pieces[9][2];

bool section_built(int16_t section);
SectionKind section_kind(int16_t section);
void assign_palace_pieces(int16_t section, bool in_palace);

// Offered: sections below level 4 that are built or have a neighbour of
// level 1 or more; garden areas (entries 9..11) below level 3.
bool palace_offered(int16_t entry);
bool palace_offers_any();
// A key or click accepted as a choice (an entry below its top level).
bool palace_choice_accepted(int16_t entry);
// An unbuilt section with no built neighbour moves toward the centre.
int16_t slide_palace_section(int16_t section);
// The level a chosen entry rises to.
int16_t next_palace_level(int16_t entry);

// The palace entries of a loaded game are usable: section levels -1..4 and
// variants 0..2, garden and background levels 0..3 (each names a picture
// file by its digit).
bool palace_entries_valid(const int16_t* levels, const int16_t* styles);

}  // namespace game
