/*
 * Leads a new game from the difficulty question to the leader's introduction. new_game_setup asks
 * for the difficulty and the competition and clears the game state. It then asks for the tribe,
 * picks the human player's slot and names from it, and sets up and balances every civilization.
 * Last it asks for the leader's name and shows the introduction. The screens copy from page 1:
 * first its picture, then the head strip loaded at its bottom, then a leader picture that replaces
 * it.
 */
#include "game/flow/new_game.h"

#include <cstdio>
#include <cstring>

#include "game/affairs/advances.h"
#include "game/affairs/spaceship.h"
#include "game/flow/civilization_setup.h"
#include "game/flow/startup_values.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/notes.h"
#include "game/ui/text_field.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/picture_files.h"

namespace game {

namespace {

// The difficulty picture's rows: one per level, 35 pixels apart from y 12.
constexpr int16_t kLevelRowX = 4, kLevelRowY = 12, kLevelRowHeight = 35;
constexpr uint16_t kLevelRowWidth = 128;
constexpr int16_t kIntroductionX = 48;
// The gallery's strip of small leader heads (27 x 33, seven to a row).
constexpr int16_t kHeadStripY = 133;
constexpr uint16_t kHeadWidth = 27, kHeadHeight = 33;
constexpr int16_t kRulersCentreX = 84, kRulersY = 22, kRulerPitch = 30;
// The face at rest of a leader picture (59 x 49 at (1, 51)) and where the
// introduction shows it.
constexpr uint16_t kFaceWidth = 59, kFaceHeight = 49;
constexpr int16_t kPortraitX = 134, kPortraitY = 20;
// Gold outside the leader's colours 64..143.
constexpr uint8_t kPortraitFrameColour = 244;

void copy_from_page1(int16_t x, int16_t width) {
    DrawPort source = page_port(1);
    copy_rect(source, x, 0, uint16_t(width), 200, screen_port, x, 0);
}

// The field is zeroed, then at most size - 1 bytes are copied, so the result always ends in a zero
// and a long text is cut.
void copy_name(char* target, size_t size, const char* text) {
    // The rest of the field is zeroed, as the saved image expects.
    std::memset(target, 0, size);
    std::memcpy(target, text, strnlen(text, size - 1));
}

// A white box framed in colour 11 with its title, and the text field.
int16_t name_box(const char* title, char* buffer, int16_t width) {
    // A 160 x 32 box at (158, 88) with the title at (166, 90); the field at (166, 104) edits
    // `buffer` in place, and its result is returned.
    pointer_off();
    fill_box(158, 88, 158 + 159, 88 + 31, 15);
    draw_frame(158, 88, 160, 32, 11);
    draw_text_transparent(title, 166, 90, 0);
    pointer_on();
    return text_field(buffer, 166, 104, width);
}

// The plural is the rule's own or, when that is empty, the adjective with an 's' added if the
// buffer has room for it and its zero.
void nation_names(int16_t nation, char* plural, size_t plural_size, char* adjective,
                  size_t adjective_size) {
    const NationRule& rule = kNations[nation];
    copy_name(adjective, adjective_size, rule.adjective);
    if (rule.plural[0] != '\0') {
        copy_name(plural, plural_size, rule.plural);
    } else {
        copy_name(plural, plural_size, rule.adjective);
        size_t length = std::strlen(plural);
        if (length + 1 < plural_size) {
            plural[length] = 's';
            plural[length + 1] = '\0';
        }
    }
}

}  // namespace

// The chosen level's row of the difficulty picture (page 1), shown on the
// cleared left half.
void draw_level_picture(int16_t level) {
    // Level n's row starts at y 12 + 35 n, so level 2 starts at y 82, and it lands at (20, 100).
    copy_rect(page_port(1), kLevelRowX, int16_t(kLevelRowY + kLevelRowHeight * level),
              kLevelRowWidth, kLevelRowHeight, screen_port, 20, 100);
}

// The rulers in play: the small head of each slot's first nation, from the
// gallery's strip of heads (loaded at the bottom of page 1, whose picture
// is not read again), in two rows above the level picture.
void draw_rulers(int16_t civilizations) {
    load_picture(1, 0, kHeadStripY, "slam2.pic", PaletteDestination{});
    // Up to four heads fill the first row and the rest go in the second, each row centred on x 84
    // with heads 30 apart: six rulers give x 24, 54, 84 and 114, then 54 and 84 on a row 36 pixels
    // lower.
    const int16_t first_row = civilizations < 4 ? civilizations : int16_t(4);
    for (int16_t i = 0; i < civilizations && i < kSlotCount - 1; ++i) {
        const int16_t q = leader_portrait(int16_t(i + 1));
        const int16_t row = i < first_row ? int16_t(0) : int16_t(1);
        const int16_t in_row = row == 0 ? first_row : int16_t(civilizations - first_row);
        const int16_t column = row == 0 ? i : int16_t(i - first_row);
        const int16_t x = int16_t(kRulersCentreX - in_row * kRulerPitch / 2 + column * kRulerPitch);
        // Head q lies at column q % 7 and row q / 7 of the strip, in 28 x 34 cells from (1, 133),
        // so head 9 is at (57, 167).
        copy_rect(page_port(1), int16_t((q % 7) * 28 + 1), int16_t((q / 7) * 34 + kHeadStripY), kHeadWidth,
                  kHeadHeight, screen_port, x, int16_t(kRulersY + row * (kHeadHeight + 3)));
    }
}

// The leader's face from the leader picture, framed in gold, in the
// leader's own colours (64..143 of the picture's palette; the game's
// palette comes back with the game graphics).
void draw_leader_portrait(int16_t nation) {
    const int16_t p = leader_portrait(nation);
    char name[16];
    std::snprintf(name, sizeof name, "king%02d.pic", p);
    load_picture_only(1, name);
    if (full_colour) {
        uint8_t palette[kPaletteChunkSize] = {};
        std::snprintf(name, sizeof name, "king%02d.pal", p);
        load_palette_into(name, palette, sizeof palette);
        // Bytes 4 and 5 of the palette file give its first and last index, with RGB triples from
        // byte 6; an entry is set only when it lies in both that range and 64..143, so with first
        // 64, entry 70 comes from byte 24.
        const int first = palette[4], last = palette[5];
        for (int i = 64; i < 144; ++i)
            if (i >= first && i <= last) {
                const uint8_t* rgb = palette + 6 + 3 * (i - first);
                set_palette_entry(int16_t(i), rgb[0], rgb[1], rgb[2]);
            }
    }
    // The frame in colour 16 lies 2 pixels out, inside the gold box that reaches 3 pixels out, so
    // gold shows on both sides of it.
    fill_box(kPortraitX - 3, kPortraitY - 3, kPortraitX + kFaceWidth + 2, kPortraitY + kFaceHeight + 2,
             kPortraitFrameColour);
    draw_frame(kPortraitX - 2, kPortraitY - 2, kFaceWidth + 4, kFaceHeight + 4, 16);
    copy_rect(page_port(1), 1, 51, kFaceWidth, kFaceHeight, screen_port, kPortraitX, kPortraitY);
}

int16_t ask_difficulty() {
    startup_stage = StartupStage::difficulty;
    pointer_off();
    copy_from_page1(0, 320);
    pointer_on();
    set_font(7);
    int16_t answer = message_box(
        "Difficulty Level...\n Chieftain (easiest)\n Warlord\n Prince\n King\n Emperor "
        "(toughest)\n",
        160, 35);
    // An escaped box with the mouse left of x 135 takes the picture row under the mouse, (y - 12)
    // / 35 clamped to 0..4, so y 90 gives 2; any other escape means level 0.
    if (answer < 0 && mouse_in_use && game_mouse.x < 135) {
        answer = int16_t((game_mouse.y - 12) / 35);
        if (answer < 0) answer = 0;
        if (answer > 4) answer = 4;
    }
    if (answer < 0) answer = 0;
    game_state.difficulty = answer;
    pointer_off();
    fill_box(0, 0, 149, 199, 0);
    draw_level_picture(answer);
    copy_from_page1(150, 170);
    pointer_on();
    return answer;
}

int16_t ask_competition() {
    startup_stage = StartupStage::competition;
    clear_message();
    append_message("Level of Competition...\n ");
    // Answer a gives competition 6 - a, so '7 Civilizations' means 6; the player mask then holds
    // the lowest competition + 2 bits, 255 for 6 and 15 for 2.
    for (int16_t n = 7; n >= 3; --n) {
        append_message_number(n);
        append_message(" Civilizations\n ");
    }
    char text[160];
    copy_name(text, sizeof text, message_buffer);
    int16_t answer;
    // This question cannot be escaped: the box repeats until it is answered.
    do {
        answer = message_box(text, 160, 35);
    } while (answer < 0);
    int16_t competition = int16_t(6 - answer);
    if (competition < 2) competition = 2;
    if (competition > 6) competition = 6;
    game_state.competition = competition;
    game_state.active_player_mask = int16_t(255 >> (6 - competition));
    pointer_off();
    copy_from_page1(150, 170);
    draw_rulers(int16_t(competition + 1));
    pointer_on();
    return competition;
}

void clear_new_game_state() {
    GameState& g = game_state;
    // City records are marked unused, and advance learners, wonder cities, player nations,
    // spaceships and the visibility map are cleared; the driver letter 'N' picks the options
    // without sound.
    g.year = -4000;
    g.rule_flags = 15;
    for (CityRecord& city : g.cities) {
        city.status = -1;
        city.name_index = kNoneByte;
    }
    std::memset(g.name_site_x, kNoneByte, sizeof g.name_site_x);
    for (int16_t& learner : g.advance_first_learner) learner = 0;
    for (int16_t& city : g.wonder_city) city = -1;
    for (int16_t& nation : g.nation_of_player) nation = -1;
    for (int16_t s = 0; s < kSlotCount; ++s) clear_spaceship(s);
    clear_spaceship_masks();
    std::memset(g.visibility_map, 0, sizeof g.visibility_map);
    g.game_options = sound_driver_letter == 'N' ? kNewGameOptionsWithoutSound : kNewGameOptions;
}

int16_t ask_tribe() {
    startup_stage = StartupStage::tribe;
    const GameState& g = game_state;
    clear_message();
    append_message("Pick your tribe...\n ");
    // Nations 1..competition+1 are listed, then 9..competition+9; with competition 6, answer 3
    // gives nation 4, answer 7 gives 7 - 6 + 8 = 9, and an escape gives -1.
    for (int16_t n = 1; n <= g.competition + 1; ++n) {
        append_message(kNations[n].adjective);
        append_message("\n ");
    }
    for (int16_t n = 9; n <= g.competition + 9; ++n) {
        append_message(kNations[n].adjective);
        append_message("\n ");
    }
    char text[400];
    copy_name(text, sizeof text, message_buffer);
    int16_t a = message_box(text, 160, 35);
    if (a < 0) return -1;
    return a > g.competition ? int16_t(a - g.competition + 8) : int16_t(a + 1);
}

void name_the_tribe(int16_t nation) {
    GameState& g = game_state;
    int16_t human = g.human_player;
    // After an escaped tribe box the player names the tribe. The box starts from the slot's stored
    // plural, or else from the names nation_names gives for the slot's number, and repeats until
    // the name is not empty. The adjective is the plural less one final 's' when it is longer than
    // one letter, so Greeks gives Greek.
    if (nation < 0) {
        char plural[12];
        if (g.people_plural_names[human][0] != '\0') {
            copy_name(plural, sizeof plural, g.people_plural_names[human]);
        } else {
            char adjective[11];
            nation_names(human, plural, sizeof plural, adjective, sizeof adjective);
        }
        startup_stage = StartupStage::tribe_name;
        do {
            name_box("Name of your Tribe...", plural, 11);
        } while (plural[0] == '\0');
        copy_name(g.people_plural_names[human], sizeof g.people_plural_names[human], plural);
        size_t length = std::strlen(plural);
        if (length > 1 && plural[length - 1] == 's') plural[length - 1] = '\0';
        copy_name(g.people_adjectives[human], sizeof g.people_adjectives[human], plural);
        g.nation_of_player[human] = human;
        copy_name(g.leader_names[human], sizeof g.leader_names[human], kNations[human].leader);
    } else {
        g.nation_of_player[human] = nation;
        copy_name(g.leader_names[human], sizeof g.leader_names[human], kNations[nation].leader);
        nation_names(nation, g.people_plural_names[human], sizeof g.people_plural_names[human],
                     g.people_adjectives[human], sizeof g.people_adjectives[human]);
    }
}

void finish_human_player() {
    GameState& g = game_state;
    int16_t human = g.human_player;
    // Only difficulty 0 starts with 50 in the treasury; the alternate mask marks each slot whose
    // nation number is above 7.
    g.human_player_mask = int16_t(1 << human);
    g.tax_rate[human] = 5;
    g.science_rate[human] = 5;
    if (g.difficulty == 0) g.treasury[human] = 50;
    g.alternate_nation_mask = 0;
    for (int16_t s = 0; s < kSlotCount; ++s)
        if (g.nation_of_player[s] > 7)
            g.alternate_nation_mask = int16_t(g.alternate_nation_mask | (1 << s));
}

void build_introduction() {
    const GameState& g = game_state;
    int16_t human = g.human_player;
    set_substitution_value(3, g.leader_names[human]);
    set_substitution_value(0, g.people_plural_names[human]);
    clear_message();
    read_keyed_text("king.txt", "*INIT");
    substitute_values();
    // Known advances are listed with commas and a line break after the second, and Roads ends the
    // list: with two known, the text is A, B, a new line, then 'and Roads.'.
    int16_t listed = 0;
    for (int16_t a = 0; a < kAdvanceCount; ++a) {
        if (!has_advance(human, a)) continue;
        append_message(kAdvances[a].name);
        append_message(", ");
        if (++listed == 2) append_message("\n");
    }
    // With no advance known the list is Roads alone ("They know: and Roads."
    // would read as a fragment).
    append_message(listed == 0 ? "Roads.\n" : "and Roads.\n");
}

void new_game_setup() {
    GameState& g = game_state;
    ask_difficulty();
    ask_competition();
    clear_new_game_state();

    // ask_tribe comes after clear_new_game_state, which resets the game_options that the next line
    // adds instant advice to.
    int16_t nation = ask_tribe();
    if (g.difficulty == 0) g.game_options = uint16_t(g.game_options | kOptionInstantAdvice);
    g.human_research = -1;
    g.next_history_turn = int16_t(80 + random(50));
    for (int16_t i = 0; i < 12; ++i) {
        bool built = (i >= 3 && i <= 5) || (i >= 9 && i <= 11);
        g.palace_levels[i] = built ? 0 : -1;
        g.palace_styles[i] = 0;
    }
    // An escape gives slot random(competition) + 1; nation n takes slot n % 8, so nation 9 shares
    // slot 1 with nation 1.
    g.human_player = nation < 0 ? int16_t(random(g.competition) + 1) : int16_t(nation % 8);
    g.leader_names[g.human_player][0] = '\0';
    name_the_tribe(nation);

    pointer_off();
    draw_centred_text(g.people_plural_names[g.human_player], 46, 92, 15);
    pointer_on();

    // Each slot is set up only once the human player's slot and nation are fixed;
    // finish_human_player runs after balance_starts so that the alternate mask reads every slot's
    // nation.
    for (int16_t s = 0; s < kSlotCount; ++s) {
        set_up_civilization(s);
        for (int16_t t = 0; t < kSlotCount; ++t) g.unit_kills[s][t] = 0;
    }
    balance_starts();
    finish_human_player();

    pointer_off();
    fill_box(150, 0, 319, 199, 0);
    pointer_on();
    char leader[14];
    copy_name(leader, sizeof leader, g.leader_names[g.human_player]);
    startup_stage = StartupStage::leader_name;
    // The box starts from the leader name stored when the tribe was named and repeats until the
    // name is not empty.
    do {
        name_box("Your Name...", leader, 13);
    } while (leader[0] == '\0');
    copy_name(g.leader_names[g.human_player], sizeof g.leader_names[g.human_player], leader);

    startup_stage = StartupStage::introduction;
    build_introduction();
    // The anthem and the portrait are used only for a nation index within the table.
    int16_t human_nation = g.nation_of_player[g.human_player];
    if (human_nation >= 0 && human_nation < kNationCount)
        play_game_sound(kNations[human_nation].anthem_tune, 3);
    pointer_off();
    fill_box(0, 0, 319, 199, 15);
    draw_stone_border();
    if (human_nation >= 0 && human_nation < kNationCount) draw_leader_portrait(human_nation);
    // The text keeps the keyed text's own line breaks (28 characters) and
    // stands centred on the page, from x 48: drawn from x 88 it ran close to
    // the right border and left the left third empty.
    draw_wrapped_text(28, kIntroductionX, 81, 0);
    pointer_on();
    wait_for_key_or_click();
}

}  // namespace game
