// The palace's rules: what an improvement offers, where a chosen section
// goes, the levels' limits, the pieces of each kind of section, and the
// entries a loaded game may hold.
#include "game/affairs/palace.h"

#include <gtest/gtest.h>

#include "game/state/game_state.h"

namespace game {

namespace {

class PalaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_game_state();
        // A new game: sections 3, 4, 5 and the gardens at 0, the rest unbuilt.
        for (int i = 0; i < 12; ++i) {
            game_state.palace_levels[i] = -1;
            game_state.palace_styles[i] = 0;
        }
        for (int i : {3, 4, 5, 9, 10, 11}) game_state.palace_levels[i] = 0;
    }
    static int16_t& level(int i) { return game_state.palace_levels[i]; }
};

TEST_F(PalaceTest, the_first_improvement_offers_the_three_sections_and_the_gardens) {
    const bool offered[12] = {false, false, false, true, true, true, false, false, false, true, true, true};
    for (int16_t e = 0; e < 12; ++e) EXPECT_EQ(palace_offered(e), offered[e]) << "entry " << e;
    EXPECT_TRUE(palace_offers_any());
}

TEST_F(PalaceTest, a_raised_section_offers_its_unbuilt_neighbour) {
    level(3) = 1;
    EXPECT_TRUE(palace_offered(2));
    EXPECT_FALSE(palace_offered(6));
    EXPECT_FALSE(palace_offered(1));
}

TEST_F(PalaceTest, a_far_section_slides_next_to_the_built_part) {
    // At the start the level-0 sections count as nothing to lean on.
    EXPECT_EQ(slide_palace_section(1), 3);
    EXPECT_EQ(slide_palace_section(7), 5);
    level(3) = 1;
    level(5) = 2;
    EXPECT_EQ(slide_palace_section(1), 2);
    EXPECT_EQ(slide_palace_section(7), 6);
    EXPECT_EQ(slide_palace_section(4), 4);
    // A click on a section that is not offered is accepted and slides.
    EXPECT_FALSE(palace_offered(1));
    EXPECT_TRUE(palace_choice_accepted(1));
}

TEST_F(PalaceTest, levels_and_gardens_stop_at_their_limits) {
    level(4) = 4;
    level(11) = 3;
    EXPECT_FALSE(palace_offered(4));
    EXPECT_FALSE(palace_choice_accepted(4));
    EXPECT_FALSE(palace_offered(11));
    EXPECT_FALSE(palace_choice_accepted(11));
    EXPECT_TRUE(palace_choice_accepted(9));
    EXPECT_FALSE(palace_choice_accepted(8));
    EXPECT_FALSE(palace_choice_accepted(12));
    EXPECT_EQ(next_palace_level(3), 1);
    level(2) = -1;
    EXPECT_EQ(next_palace_level(2), 1);  // an unbuilt section starts at level 1
    level(3) = 3;
    EXPECT_EQ(next_palace_level(3), 4);
    EXPECT_EQ(next_palace_level(9), 1);
}

TEST_F(PalaceTest, nothing_to_offer_when_everything_is_at_the_top) {
    for (int s = 1; s <= 7; ++s) level(s) = 4;
    for (int g = 9; g <= 11; ++g) level(g) = 3;
    EXPECT_FALSE(palace_offers_any());
}

TEST_F(PalaceTest, section_kinds_and_their_pieces) {
    level(2) = 1;
    level(6) = 0;
    struct Case {
        int16_t s;
        SectionKind kind;
        int16_t piece0, piece1;
    } cases[] = {
        {2, SectionKind::left_end, 3, -1},  // not section 3: one piece in the palace
        {3, SectionKind::wall, 1, 2},       // below its left neighbour's level
        {4, SectionKind::centre, 0, -1},
        {5, SectionKind::wall, 1, 2},
        {6, SectionKind::right_end, -1, 4},
    };
    for (const Case& c : cases) {
        palace_pieces[c.s][0] = palace_pieces[c.s][1] = -1;
        EXPECT_EQ(section_kind(c.s), c.kind) << c.s;
        assign_palace_pieces(c.s, true);
        EXPECT_EQ(palace_pieces[c.s][0], c.piece0) << c.s;
        EXPECT_EQ(palace_pieces[c.s][1], c.piece1) << c.s;
    }
    EXPECT_EQ(section_kind(1), SectionKind::none);
    // The new game's palace: 3 a left end with two pieces, 5 a right end.
    level(2) = -1;
    level(6) = -1;
    palace_pieces[3][0] = palace_pieces[3][1] = -1;
    assign_palace_pieces(3, true);
    EXPECT_EQ(palace_pieces[3][0], 3);
    EXPECT_EQ(palace_pieces[3][1], 2);
    palace_pieces[5][0] = palace_pieces[5][1] = -1;
    assign_palace_pieces(5, true);
    EXPECT_EQ(palace_pieces[5][0], 1);
    EXPECT_EQ(palace_pieces[5][1], 4);
}

TEST_F(PalaceTest, loaded_entries_are_checked) {
    EXPECT_TRUE(palace_entries_valid(game_state.palace_levels, game_state.palace_styles));
    struct Case {
        int entry;
        int16_t value;
        bool style;
    } bad[] = {{2, 5, false}, {2, -2, false}, {9, 4, false}, {10, -1, false}, {11, 7, false}, {4, 3, true}, {1, -1, true}};
    for (const Case& c : bad) {
        SetUp();
        (c.style ? game_state.palace_styles : game_state.palace_levels)[c.entry] = c.value;
        EXPECT_FALSE(palace_entries_valid(game_state.palace_levels, game_state.palace_styles))
            << c.entry << " = " << c.value;
    }
}

}  // namespace

}  // namespace game
