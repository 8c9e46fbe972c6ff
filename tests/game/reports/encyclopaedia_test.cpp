// The encyclopaedia: the listing of its index, the places clicks name, the
// facts of a page and the index driven by the mouse.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/reports/encyclopaedia_index.h"
#include "game/reports/encyclopaedia_screen.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "game/ui/ui_input.h"
#include "host/process.h"
#include "report_fixture.h"

namespace game {

namespace {

using Encyclopaedia = ReportTest;

// Turns an index entry back into its shown name, so the checks compare names rather than section
// and entry numbers.
std::string name_of(const IndexEntry& e) {
    return entry_name(e.section, e.entry);
}

// The loop needs each name to compare strictly less than the next, so it checks both the sorted
// order and that no name appears twice.
TEST_F(Encyclopaedia, the_advances_index_lists_67_names_in_alphabetical_order) {
    IndexEntry entries[kIndexCapacity];
    const int16_t n = build_index(kSectionAdvances, entries, kIndexCapacity);
    ASSERT_EQ(n, 67);
    EXPECT_EQ(name_of(entries[0]), "Advanced Flight");
    for (int16_t i = 1; i < n; ++i)
        EXPECT_LT(compare_entry_names(name_of(entries[i - 1]).c_str(), name_of(entries[i]).c_str()), 0)
            << name_of(entries[i - 1]) << " / " << name_of(entries[i]);
    // Three columns of 26 rows hold them on one page.
    EXPECT_EQ(index_page_places(kSectionAdvances), 78);
    // 52 places means two columns of 26 rows, against three columns (78 places) for the advances.
    EXPECT_EQ(index_page_places(kSectionUnits), 52);
}

// "RailRoads" equals "Railroads" and "bronze" sorts after "Bridge" regardless of case; a name that
// is a prefix of another sorts first.
TEST_F(Encyclopaedia, names_compare_without_the_case_of_letters) {
    EXPECT_EQ(compare_entry_names("RailRoads", "Railroads"), 0);
    EXPECT_GT(compare_entry_names("bronze", "Bridge"), 0);
    EXPECT_LT(compare_entry_names("Road", "Roads"), 0);
}

// Each name goes into the set in upper case, so any repeat that differs only in case fails the
// insert. "Monarchy" must occur once and come from the advances.
TEST_F(Encyclopaedia, the_complete_index_keeps_one_entry_per_name_from_the_first_section) {
    IndexEntry entries[kIndexCapacity];
    const int16_t n = build_index(kSectionAll, entries, kIndexCapacity);
    std::set<std::string> seen;
    int16_t monarchy = 0;
    for (int16_t i = 0; i < n; ++i) {
        std::string upper = name_of(entries[i]);
        for (char& c : upper) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
        EXPECT_TRUE(seen.insert(upper).second) << name_of(entries[i]);
        if (name_of(entries[i]) == "Monarchy") {
            ++monarchy;
            EXPECT_EQ(entries[i].section, kSectionAdvances);
        }
        if (i > 0) {
            EXPECT_LT(compare_entry_names(name_of(entries[i - 1]).c_str(), name_of(entries[i]).c_str()), 0);
        }
    }
    EXPECT_EQ(monarchy, 1);
    // Monarchy, Democracy and Communism stand in both the advances and the
    // concepts, University in the advances and the improvements.
    EXPECT_EQ(n, 67 + 45 + 28 + 12 + 21 - 4);
}

// Places run down each column of 26 rows and then across. y 16 is row 0, and each row is 7 pixels
// lower, so 16 + 7 * 25 = 191 is row 25. x 20, 115 and 215 are columns 0, 1 and 2. So (215, 16) is
// 2 * 26 = 52, while (215, 191) is place 77, beyond the 67 listed, and gives -2.
TEST_F(Encyclopaedia, a_click_names_a_place_only_inside_the_listing) {
    const struct {
        int16_t x, y, listed, place;
    } cases[] = {
        {20, 16, 67, 0},      {20, 23, 67, 1},    {20, 191, 67, 25},  {115, 16, 67, 26},
        {20, 10, 67, -1},     // the MORE / EXIT line
        {20, 198, 67, -2},    // below the last row
        {215, 191, 67, -2},   // past the last entry (place 77)
        {215, 16, 67, 52},    {312, 20, 100, -2},  // past the last column
        {4, 16, 67, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(index_place_at(kSectionAdvances, c.x, c.y, c.listed), c.place) << c.x << "," << c.y;
    // For units, x 165 already falls in column 1, so row 0 there is place 26, inside the 28
    // listed.
    EXPECT_EQ(index_place_at(kSectionUnits, 165, 16, 28), 26);
}

// An advance with no prerequisite returns false and leaves an empty string. Otherwise the text
// names one prerequisite, or two joined by "and".
TEST_F(Encyclopaedia, a_root_advance_requires_nothing_and_others_name_their_prerequisites) {
    char text[64];
    EXPECT_FALSE(advance_requires_text(kAlphabet, text, sizeof text));
    EXPECT_STREQ(text, "");
    ASSERT_TRUE(advance_requires_text(kCurrency, text, sizeof text));
    EXPECT_STREQ(text, "Requires Bronze Working");
    ASSERT_TRUE(advance_requires_text(kMonarchy, text, sizeof text));
    EXPECT_STREQ(text, "Requires Ceremonial Burial and Code of Laws");

    // advance_followers lists advances and improvements separately; wonder entries sit after
    // kWonderEntryOffset, so the wonder checked is entry 3 + kWonderEntryOffset.
    const AdvanceFollowers f = advance_followers(kAlphabet);
    bool writing = false;
    for (int16_t i = 0; i < f.advance_count; ++i)
        if (f.advances[i] == kWriting) writing = true;
    EXPECT_TRUE(writing);
    const AdvanceFollowers bronze = advance_followers(kBronzeWorking);
    bool colossus = false;
    for (int16_t i = 0; i < bronze.improvement_count; ++i)
        if (bronze.improvements[i] == 3 + kWonderEntryOffset) colossus = true;
    EXPECT_TRUE(colossus);
}

// Advance 24, unit 4 and kTundra each sit at position 0 of their sheets; advance 70 has no
// position and gives -1.
TEST_F(Encyclopaedia, picture_positions_follow_the_sheets_order) {
    EXPECT_EQ(advance_picture_position(24), 0);
    EXPECT_EQ(advance_picture_position(46), 66);
    EXPECT_EQ(unit_picture_position(4), 0);
    EXPECT_EQ(unit_picture_position(7), 27);
    EXPECT_EQ(terrain_picture_position(kTundra), 0);
    EXPECT_EQ(terrain_picture_position(kRiver), 5);
    EXPECT_EQ(advance_picture_position(70), -1);
}

// The screen colours read afterwards (14 at the corner, 15 inside) are still those of the index.
TEST_F(Encyclopaedia, a_click_below_the_last_row_selects_nothing) {
    input.click(at(100), 20, 198);
    EXPECT_EQ(encyclopaedia_index(0, kSectionAdvances), 0);
    // Still the index: no page was drawn over it.
    EXPECT_EQ(pixel(1, 1), 14);
    EXPECT_EQ(pixel(100, 100), 15);
}

// The click at y 24 picks place 1 and opens its page, and X ends that page before the call returns
// 1. A pending count of 0 shows every queued event was used.
TEST_F(Encyclopaedia, a_click_on_an_entry_opens_its_page_and_the_right_button_leaves) {
    // The index makes the picture disk present before a page.
    set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
    input.click(at(100), 20, 24);  // place 1
    input.key(at(400), SDL_SCANCODE_X);  // closes the page
    EXPECT_EQ(encyclopaedia_index(0, kSectionAdvances), 1);
    EXPECT_EQ(input.pending(), 0u);
    // A right click anywhere leaves with kIndexExit; a click on the top line at x 12 returns
    // kIndexMore for the complete index.
    input.click(at(100), 100, 100, SDL_BUTTON_RIGHT);
    EXPECT_EQ(encyclopaedia_index(0, kSectionAdvances), kIndexExit);
    input.click(at(100), 12, 5);
    EXPECT_EQ(encyclopaedia_index(0, kSectionAll), kIndexMore);
    input.key(at(100), SDL_SCANCODE_M);  // with a mouse any key leaves
    EXPECT_EQ(encyclopaedia_index(0, kSectionAll), kIndexExit);
    set_directories(".", ".");
}

// Left in column 0 stays at place 0. Right moves to place 26, Down to 27, Up back to 26, and Down
// to 27 again. Return chooses place 27, and Space is taken by the page that opens.
TEST_F(Encyclopaedia, without_a_mouse_the_keys_move_the_highlight_and_choose) {
    mouse_in_use = false;
    set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
    // Left from the first column stays; Right, Down, Up, Down: place 27.
    const SDL_Scancode keys[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP,
                                 SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE};
    uint64_t t = 100;
    for (SDL_Scancode k : keys) input.key(at(t += 100), k);
    EXPECT_EQ(encyclopaedia_index(0, kSectionAdvances), 27);
    EXPECT_EQ(input.pending(), 0u);
    input.key(at(100), SDL_SCANCODE_M);
    EXPECT_EQ(encyclopaedia_index(0, kSectionAll), kIndexMore);
    input.key(at(100), SDL_SCANCODE_ESCAPE);
    // Even with 78 as the first argument, Escape returns kIndexExit.
    EXPECT_EQ(encyclopaedia_index(78, kSectionAll), kIndexExit);
    set_directories(".", ".");
}

// answer_at queues a space to end the page, and answered() confirms it was taken. The page is
// drawn with false as its third argument, unlike the loop below, which passes true.
TEST_F(Encyclopaedia, without_the_picture_disk_a_page_shows_its_facts_on_plain_colour) {
    answer_at(at(100), ' ');
    encyclopaedia_page(kAlphabet, kSectionAdvances, false);
    ASSERT_TRUE(answered());
    EXPECT_EQ(answered_pixel(100, 60), 255);
    // A page opened from elsewhere clears its area afterwards.
    EXPECT_EQ(pixel(100, 100), 0);
}

// Each entry from first_entry up to end_entry of every section must take its queued space; the
// message names the section and entry that did not.
TEST_F(Encyclopaedia, every_page_opens_and_closes) {
    for (int16_t s = 0; s < kSectionCount; ++s)
        for (int16_t e = first_entry(s); e < end_entry(s); ++e) {
            answer_at(at(30), ' ');
            encyclopaedia_page(e, s, true);
            ASSERT_TRUE(answered()) << s << ":" << e;
        }
    // Entries outside their section show nothing and do not wait.
    encyclopaedia_page(67, kSectionAdvances, false);
    encyclopaedia_page(0, kSectionImprovements, false);
}

}  // namespace

}  // namespace game
