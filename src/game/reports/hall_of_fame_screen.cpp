/*
 * Draws the hall-of-fame screens. fame_screen turns a score's rating, or a palace rank for a score
 * of 0, into a place among twenty famous rulers through fame_screen_rank. It then shows the ruler
 * ladder over a saved screen that it restores afterwards. show_hall_of_fame redraws the whole
 * screen with five of the six records and, for a game just ended, a clear button.
 * enter_hall_of_fame ties ranking, insertion and display together, and starts over on an emptied
 * list when the player clears it. Text is built in std::string, while population_text borrows the
 * shared message buffer.
 */
#include "game/reports/hall_of_fame_screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/reports/hall_of_fame.h"
#include "game/reports/score.h"
#include "game/state/game_links.h"
#include "game/state/field_text.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "video/drawing.h"
#include "video/pages.h"

namespace game {

// Twenty rulers of history, from the most famous down to the least.
const char* const kFamousRulerNames[kFamousRulers] = {
    "Augustus Caesar",     "Cyrus the Great",     "Qin Shi Huang",     "Ashoka the Great",
    "Charlemagne",         "Kublai Khan",         "Akbar the Great",   "Suleiman the Magnificent",
    "Catherine the Great", "Mansa Musa",          "Hatshepsut",        "Harun al-Rashid",
    "Tang Taizong",        "Alfred the Great",    "Casimir the Great", "Sancho the Strong",
    "Olaf the Peaceful",   "Louis the Stammerer", "Charles the Fat",   "Wenceslaus the Idle",
};

namespace {

constexpr int16_t kSoundFame = 34;
constexpr int16_t kSoundClick = 1;
constexpr uint16_t kFameFont = 7;
constexpr uint16_t kGameFont = 1;


std::string population_text(int16_t population) {
    // Goes through the shared message buffer, so any text in it before the call is lost.
    message_text()[0] = 0;
    append_population(population);
    return message_text();
}

void draw_record(const HallOfFameRecord& record, int16_t i, int16_t& y) {
    // Clamped only for the table lookups; the rating below uses the stored difficulty as it is.
    const int16_t difficulty = std::clamp<int16_t>(record.difficulty, 0, kDifficultyCount - 1);
    const int32_t year = record.year;
    std::string first = std::to_string(i + 1) + ". " +
                        field_text(record.leader_name, sizeof record.leader_name) + ", " +
                        kDifficultyTitles[difficulty] + " of the " +
                        field_text(record.plural_name, sizeof record.plural_name);
    const std::string whole =
        first + " to " + std::to_string(year < 0 ? -year : year) + (year < 0 ? " BC." : " AD.");
    // The year is added only when the whole line fits the 320-pixel screen after the 8-pixel left
    // margin; otherwise the line ends at the nation's name.
    if (text_width(whole.c_str()) + 8 < 320) first = whole;
    draw_text_transparent(first.c_str(), 8, y, 0);
    y = static_cast<int16_t>(y + 8);
    const std::string second = "Population: " + population_text(record.population) +
                               ", Score: " + std::to_string(record.score) + " " +
                               kDifficultyFameLabels[difficulty];
    draw_text_transparent(second.c_str(), 20, y, 7);
    y = static_cast<int16_t>(y + 8);
    const std::string third = "    --- DOMINARA RATING: " +
                              std::to_string(fame_rating(record.score, record.difficulty)) + "% ---";
    draw_text_transparent(third.c_str(), 20, y, 12);
    // Each record takes 26 rows (8 + 8 + 10), the same step an empty record uses in
    // show_hall_of_fame.
    y = static_cast<int16_t>(y + 10);
}

}  // namespace

int16_t fame_screen_rank(int16_t palace_rank, int16_t score) {
    int16_t k = palace_rank;
    if (score != 0) {
        const int32_t rating = fame_rating(score, game_state.difficulty);
        // k counts the i in 1..20 whose i*i/3 is below the rating, minus one: for rating 10 the
        // values 0, 1, 3, 5 and 8 pass and 12 fails, so k is 4, while a rating of 0 passes none
        // and gives -1, which hides the screen.
        k = -1;
        for (int32_t i = 1; i <= kFamousRulers; ++i)
            if (i * i / 3 < rating) ++k;
    }
    // Capped at 19, the most famous ruler, for high ratings and palace ranks alike.
    return std::min<int16_t>(k, kFamousRulers - 1);
}

void fame_screen(int16_t palace_rank, int16_t score) {
    const int16_t k = fame_screen_rank(palace_rank, score);
    if (k < 0) return;
    pointer_off();
    save_screen();
    play_game_sound(kSoundFame, 0);
    fill_rect(screen_port, 0, 0, 320, 200, 15);
    draw_stone_border();
    // Two 40x60 areas of the map page, from (200,140) and (240,140), go to the top left and top
    // right corners.
    copy_rect(page_port(kMapPage), 200, 140, 40, 60, screen_port, 10, 10);
    copy_rect(page_port(kMapPage), 240, 140, 40, 60, screen_port, 270, 10);
    set_font(kFameFont);
    fill_stone(80, 4, 160, 27);
    draw_bevel(80, 4, 159, 26, 11, 8);
    std::string first = "Sire, your fame now";
    std::string second = "exceeds even that of";
    if (score != 0) {
        first = "Sire, your Civilization";
        second = "Rating of " + std::to_string(fame_rating(score, game_state.difficulty)) + "% exceeds even";
    }
    // Rank k maps to name index 19 - k, so rank 0 is the least famous ruler and rank 19 the most
    // famous.
    const std::string third = std::string(kFamousRulerNames[kFamousRulers - 1 - k]) + "!";
    draw_centred_text(first.c_str(), 160, 6, 15);
    draw_centred_text(second.c_str(), 160, 14, 15);
    draw_centred_text(third.c_str(), 160, 22, 15);
    // Rulers are stacked upward from y 184, one 8-pixel line per rank up to k; the ruler reached
    // is drawn in colour 0 and those below it in 7.
    for (int16_t i = 0; i <= k; ++i)
        draw_centred_text(kFamousRulerNames[kFamousRulers - 1 - i], 160, static_cast<int16_t>(184 - 8 * i),
                          i == k ? 0 : 7);
    // Recolours the background of the reached ruler's line, starting one row above its text, from
    // 15 to 14.
    replace_colour(screen_port, 80, static_cast<int16_t>(183 - 8 * k), 160, 8, 15, 14);
    pointer_on();
    wait_for_key_or_click();
    play_game_sound(kSoundClick, 0);
    pointer_off();
    set_font(kGameFont);
    restore_screen();
    pointer_on();
}

int16_t show_hall_of_fame(int16_t highlight) {
    pointer_off();
    fill_rect(screen_port, 0, 0, 320, 200, 15);
    draw_centred_text("DOMINARA", 160, 16, 0);
    draw_centred_text("HALL OF FAME", 160, 24, 0);
    draw_screen_line(80, 32, 240, 32, 14);
    int16_t y = 40;
    for (int16_t i = 0; i < kFameRecords; ++i) {
        // A game that came sixth is shown in fifth place, with its own number.
        if ((i == kFameRecords - 1) != (highlight == kFameRecords - 1) && i >= kFameRecords - 2) continue;
        const HallOfFameRecord& record = hall_of_fame[i];
        if (fame_record_empty(record)) {
            draw_text_transparent(" ---", 8, y, 0);
            y = static_cast<int16_t>(y + 26);
        } else {
            draw_record(record, i, y);
        }
        // The row just drawn starts 26 pixels above y; the box begins 2 pixels higher and spans 26
        // rows, turning background colour 15 into 14.
        if (i == highlight) replace_colour(screen_port, 4, static_cast<int16_t>(y - 28), 296, 26, 15, 14);
    }
    // The button appears only when a game was just entered, matching the check on the answer
    // below.
    if (highlight != -1) {
        const char button[] = {'C', static_cast<char>(0x83), 'l', 'e', 'a', 'r', 0};
        draw_text_transparent(button, 252, 189, 0);
        draw_frame(236, 187, 60, 10, 11);
    }
    pointer_on();
    const int16_t key = wait_for_key_or_click();
    // The click answers with the pointer's row; only the letter clears.
    return highlight != -1 && !(game_mouse.buttons & 3) && (key == 'C' || key == 'c') ? 1 : 0;
}

int16_t enter_hall_of_fame() {
    for (;;) {
        const int16_t rank = fame_rank(final_score, game_state.difficulty);
        insert_fame_record(rank);
        // After clearing, every score is -1, so on the next pass a positive score ranks 0 and the
        // game is shown alone.
        if (show_hall_of_fame(rank) != 1) return rank;
        clear_hall_of_fame();
    }
}

}  // namespace game
