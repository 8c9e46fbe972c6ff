// Readable text by construction: every pair of text colour and background
// colour that the menus, questions and dialogs draw has a contrast ratio of
// at least 4.5 (the usual threshold for body text) in the palette that is
// loaded while they are on screen. A change of the free data set's colours
// that makes a menu unreadable fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "data_file_readers.h"
#include "host/png_file.h"

namespace {

const std::filesystem::path kData = VORRIN_DATA_DIR;

struct TextPair {
    const char* where;
    const char* palette_file;  // the picture whose palette is loaded then
    int text, background;
};

// Message boxes: titles 15 and options 0 on the box colour 7, the selected
// option 0 on the highlight colour 11, the chosen option 11 on its black bar.
#define MESSAGE_BOX_PAIRS(where, file)                            \
    {where " title", file, 15, 7}, {where " option", file, 0, 7}, \
        {where " selected option", file, 0, 11}, {                \
        where " chosen option", file, 11, 0                       \
    }

const TextPair kPairs[] = {
    // After the title: the main menu, the hall of fame, the saved-game list
    // on the white drive screen (its title in colour 12), the credits on
    // their black band (top edge and body).
    MESSAGE_BOX_PAIRS("main menu", "logo.pic"),
    {"drive question", "logo.pic", 0, 15},
    {"saved-game list title", "logo.pic", 12, 15},
    {"credits", "logo.pic", 248, 0},
    {"credits", "logo.pic", 250, 0},
    // Customize World (its picture keeps the title palette): the questions
    // on the picture's face, the help note on its plate, the hint under the
    // globe, the help page.
    MESSAGE_BOX_PAIRS("Customize World", "logo.pic"),
    {"help note", "logo.pic", 10, 0},
    {"help hint", "logo.pic", 15, 16},
    {"help page text", "logo.pic", 15, 2},
    {"help page key", "logo.pic", 0, 2},
    // New game: the questions on the difficulty picture's face, the level
    // names, the tribe name, the name boxes with their cursor, the
    // introduction.
    MESSAGE_BOX_PAIRS("new-game question", "diffs.pic"),
    {"difficulty level name", "diffs.pic", 15, 18},
    {"difficulty level name", "diffs.pic", 15, 19},
    {"tribe name", "diffs.pic", 15, 0},
    {"name box", "diffs.pic", 0, 15},
    {"name box cursor", "diffs.pic", 0, 11},
    {"introduction", "diffs.pic", 0, 15},
    // Playing: dialogs such as the quit question, the menu bar, the status
    // panel's texts on stone, city names, the report of a failed save.
    MESSAGE_BOX_PAIRS("game dialog", "sp257.pic"),
    {"menu bar initial", "sp257.pic", 15, 0},
    {"menu bar title", "sp257.pic", 7, 0},
    {"status panel", "sp257.pic", 0, 7},
    {"city name", "sp257.pic", 11, 0},
    {"save report", "sp257.pic", 15, 12},
};

double channel(uint8_t dac) {
    const double c = dac_to_8bit(dac) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const DecodedPicture& picture, int colour) {
    const uint8_t* c = picture.palette.data() + 3 * (colour - picture.first);
    return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2]);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(TextContrast, contrast_ratio_of_the_formula) {
    DecodedPicture bw;
    bw.first = 0;
    bw.last = 1;
    bw.palette = {0, 0, 0, 63, 63, 63};
    EXPECT_NEAR(contrast(luminance(bw, 0), luminance(bw, 1)), 21.0, 1e-9);
    EXPECT_NEAR(contrast(luminance(bw, 1), luminance(bw, 1)), 1.0, 1e-9);
}

TEST(TextContrast, every_menu_and_dialog_text_reads_on_its_background) {
    for (const TextPair& pair : kPairs) {
        std::string error;
        auto picture = decode_picture(read_file_bytes(kData / pair.palette_file), error);
        ASSERT_TRUE(picture.has_value()) << pair.palette_file << ": " << error;
        ASSERT_TRUE(picture->has_palette) << pair.palette_file;
        for (int colour : {pair.text, pair.background})
            ASSERT_TRUE(colour >= picture->first && colour <= picture->last)
                << pair.palette_file << " has no colour " << colour;
        const double ratio =
            contrast(luminance(*picture, pair.text), luminance(*picture, pair.background));
        EXPECT_GE(ratio, 4.5) << pair.where << ": colour " << pair.text << " on " << pair.background
                              << " in " << pair.palette_file;
    }
}

}  // namespace
