/*
 * Works out the palace from game_state.palace_levels. Sections 1..kPalaceSections sit around a
 * centre, and a level below 0 means unbuilt; garden entries run from kLeftGarden to kRightGarden.
 * section_kind classifies each built section by its neighbours, and assign_palace_pieces turns
 * that into the two piece numbers stored in palace_pieces. The remaining functions decide which
 * entries may be offered or accepted and which level comes next.
 */
#include "game/affairs/palace.h"

#include "game/state/game_state.h"

namespace game {

// This holds two piece numbers per section, indexed by the section number.
int16_t palace_pieces[9][2];

namespace {

int16_t level(int16_t entry) {
    return game_state.palace_levels[entry];
}

}  // namespace

bool section_built(int16_t s) {
    return s >= 1 && s <= kPalaceSections && level(s) >= 0;
}

SectionKind section_kind(int16_t s) {
    if (!section_built(s)) return SectionKind::none;
    if (s == kPalaceCentre) return SectionKind::centre;
    // Left of the centre, a section is the left end when it is section 1 or its left neighbour is
    // unbuilt; the right side mirrors this against the last section.
    if (s < kPalaceCentre) return (s == 1 || !section_built(int16_t(s - 1))) ? SectionKind::left_end : SectionKind::wall;
    return (s == kPalaceSections || !section_built(int16_t(s + 1))) ? SectionKind::right_end : SectionKind::wall;
}

void assign_palace_pieces(int16_t s, bool in_palace) {
    if (s < 1 || s > kPalaceSections) return;
    const int16_t l = level(s);
    const int16_t left = level(int16_t(s - 1));
    switch (section_kind(s)) {
        case SectionKind::left_end:
            palace_pieces[s][0] = 3;
            // A left end always gets piece 3 in the first slot. The second slot is written only
            // for section 3 or when in_palace is false: 2 at level 0 and 1 above it.
            if (s == 3 || !in_palace) palace_pieces[s][1] = l == 0 ? int16_t(2) : int16_t(1);
            break;
        case SectionKind::wall:
            palace_pieces[s][1] = 2;
            // A wall takes piece 1 when it is lower than its left neighbour, when it is section 5,
            // or when the section two to the left is unbuilt; otherwise it takes piece 2. For
            // example, levels 2 and 1 at s-1 and s give 1.
            palace_pieces[s][0] = (l < left || s == 5 || !section_built(int16_t(s - 2))) ? int16_t(1) : int16_t(2);
            break;
        case SectionKind::centre: palace_pieces[s][0] = 0; break;
        case SectionKind::right_end:
            palace_pieces[s][1] = 4;
            // A right end always gets piece 4 in the second slot. The first slot is written only
            // for section 5 or when in_palace is false, using the same lower-than-left rule as a
            // wall.
            if (s == 5 || !in_palace) palace_pieces[s][0] = (l < left || s == 5) ? int16_t(1) : int16_t(2);
            break;
        case SectionKind::none: break;
    }
}

bool palace_offered(int16_t entry) {
    // Gardens are offered while they are below kGardenTopLevel. Sections are offered while they
    // are below kPalaceTopLevel and are either built or next to a neighbour of level 1 or more.
    if (entry >= kLeftGarden && entry <= kRightGarden) return level(entry) < kGardenTopLevel;
    if (entry < 1 || entry > kPalaceSections) return false;
    if (level(entry) >= kPalaceTopLevel) return false;
    return section_built(entry) || level(int16_t(entry - 1)) >= 1 || level(int16_t(entry + 1)) >= 1;
}

bool palace_offers_any() {
    for (int16_t e = 1; e <= kRightGarden; ++e)
        if (e != 8 && palace_offered(e)) return true;
    return false;
}

bool palace_choice_accepted(int16_t entry) {
    if (entry >= kLeftGarden && entry <= kRightGarden) return level(entry) < kGardenTopLevel;
    return entry >= 1 && entry <= kPalaceSections && level(entry) < kPalaceTopLevel;
}

int16_t slide_palace_section(int16_t v) {
    if (v < 1 || v > kPalaceSections) return v;
    // A section next to a built one stays put. An isolated unbuilt section slides toward the
    // centre while its inner neighbour's level is 0 or less, stopping at a built section or at the
    // centre.
    if (section_built(v) || section_built(int16_t(v - 1)) || section_built(int16_t(v + 1))) return v;
    while (v < kPalaceCentre && level(int16_t(v + 1)) <= 0 && !section_built(v)) ++v;
    while (v > kPalaceCentre && level(int16_t(v - 1)) <= 0 && !section_built(v)) --v;
    return v;
}

int16_t next_palace_level(int16_t entry) {
    const int16_t next = int16_t(level(entry) + 1);
    if (entry >= kLeftGarden) return next;
    // Sections are clamped to 1..kPalaceTopLevel, so an unbuilt section at -1 goes to 1; gardens
    // simply add one, unclamped.
    return next < 1 ? int16_t(1) : next > kPalaceTopLevel ? kPalaceTopLevel : next;
}

bool palace_entries_valid(const int16_t* levels, const int16_t* styles) {
    for (int16_t s = 1; s <= kPalaceSections; ++s) {
        // Section levels may run from -1 to kPalaceTopLevel, with styles 0..2. Gardens must lie in
        // 0..kGardenTopLevel, so a garden is never stored as unbuilt.
        if (levels[s] < -1 || levels[s] > kPalaceTopLevel) return false;
        if (styles[s] < 0 || styles[s] > 2) return false;
    }
    for (int16_t g = kLeftGarden; g <= kRightGarden; ++g)
        if (levels[g] < 0 || levels[g] > kGardenTopLevel) return false;
    return true;
}

}  // namespace game
