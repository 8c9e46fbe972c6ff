// Start-up, title and main-menu art: the pointer, the logo, the creation
// story pictures, the Customize World and difficulty backgrounds.
#include <cmath>
#include <string>

#include "mkdata/art_leaders.h"
#include "mkdata/data_set.h"
#include "mkdata/palettes.h"
#include "mkdata/pic_file.h"
#include "mkdata/scene_drawing.h"

namespace {

Image pointer_picture() {
    // An arrow with its tip at the hot spot (0, 0): white body, dark outline.
    static const char* rows[] = {
        "O...........", "OO..........", "OWO.........", "OWWO........",
        "OWWWO.......", "OWWWWO......", "OWWWWWO.....", "OWWWWWWO....",
        "OWWWWWWWO...", "OWWWWWWWWO..", "OWWWWWOOOOO.", "OWWOWWO.....",
        "OWO.OWWO....", "OO..OWWO....", "O....OWWO...", ".....OOOO...",
    };
    Image img(12, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 12; ++x) {
            const char c = rows[y][x];
            img.set(x, y, c == 'O' ? 16 : c == 'W' ? 15 : 0);
        }
    return img;
}

// "DOMINARA" in large letters in the band y 64..143; everything else 0.
Image logo_picture(const ArtContext& art) {
    Image img(320, 200, 0);
    const std::string title = "DOMINARA";
    // Letters drawn at 1x, then enlarged 6 times.
    Image small(64, 8, 0);
    draw_text(small, art.book, 0, 0, title, 1, 1);
    const int w = text_width(art.book, title, 1) - 1, scale = 6;
    const int x0 = 160 - w * scale / 2, y0 = 74;
    Image face(320, 200, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
            if (small.at(x, y)) face.fill_rect(x0 + x * scale, y0 + y * scale, scale, scale, 1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (face.at(x, y)) img.set(x + 3, y + 3, kCreditShadow);
    // The face is banded in the shimmer colours (224..239) so that the
    // reveal's colour cycle runs across the letters; a gold rim.
    for (int y = 1; y < 199; ++y)
        for (int x = 1; x < 319; ++x) {
            if (!face.at(x, y)) continue;
            const bool edge = !face.at(x - 1, y) || !face.at(x, y - 1) || !face.at(x + 1, y) ||
                              !face.at(x, y + 1);
            const int band = ((x + y) / 3) % 16;
            img.set(x, y, uint8_t(edge ? kTitleLogoFace + 5 : kTitleLogoCycle + band));
        }
    const BitmapFont sub = scale_font(art.book, 2, 1, true);
    draw_text_centred(img, sub, 161, 126, "A GAME OF EMPIRES", kCreditShadow, 2);
    draw_text_centred(img, sub, 160, 125, "A GAME OF EMPIRES", kTitleLogoFace + 1, 2);
    return img;
}

// A plain face in colour 7 for the questions drawn without a box of their
// own: the message box takes the colour under its corner as its background
// and swaps exactly that colour for the highlight, so the face is flat.
void draw_question_face(Image& img, int x, int y, int w, int h) {
    img.fill_rect(x, y, w, h, 7);
    img.fill_rect(x, y, w, 1, 27);
    img.fill_rect(x, y, 1, h, 27);
    img.fill_rect(x, y + h - 1, w, 1, 19);
    img.fill_rect(x + w - 1, y, 1, h, 19);
}

// The Customize World background: a globe on a starry sky, x >= 210 a
// plain face for the four questions, and how to ask for help on them.
Image custom_picture(const ArtContext& art) {
    Image img(320, 200, 16);
    draw_starfield(img, 0, 0, 206, 200, 11);
    draw_globe(img, 105, 96, 80, 0);
    img.fill_rect(0, 186, 206, 14, 16);
    draw_text_centred(img, art.book, 103, 189, "Help: Alt-H or the right button", 15);
    img.fill_rect(206, 0, 114, 200, 8);
    draw_question_face(img, 208, 0, 112, 200);
    return img;
}

// Difficulty levels: five rows of 35 pixels from y 12, left of x 135.
Image difficulty_picture(const ArtContext& art) {
    Image img(320, 200, 17);
    static const char* levels[5] = {"Chieftain", "Warlord", "Prince", "King", "Emperor"};
    for (int i = 0; i < 5; ++i) {
        const int y = 12 + 35 * i;
        img.fill_rect(4, y + 1, 128, 33, uint8_t(18 + (i & 1)));
        img.frame_rect(4, y + 1, 128, 33, 22);
        // Crowns grow with the level.
        for (int k = 0; k <= i; ++k) draw_crown(img, 10 + k * 14, y + 8, 88);
        draw_text(img, art.book, 10, y + 24, levels[i], 15);
        draw_rank_figure(img, 102, y + 2, i);
    }
    img.fill_rect(140, 0, 180, 200, 16);
    draw_starfield(img, 140, 0, 180, 200, 5);
    // The face behind the questions at (160, 35): the longest, the tribe
    // list of fifteen lines, ends above y 165.
    draw_question_face(img, 154, 28, 160, 144);
    return img;
}

}  // namespace

void add_title_art(const ArtContext& art, DataSet& out) {
    out.add_picture("torch.pic", pointer_picture(), art.master);
    out.add_picture_with_palette("logo.pic", logo_picture(art), art.title);
    for (int n = 0; n < kStoryPictures; ++n) {
        const Palette pal = n < 2 ? art.title : story_palette(art.master, n);
        const std::string base = "birth" + std::to_string(n);
        out.add_picture_with_palette(base + ".pic", story_picture(n), pal);
        out.add_palette(base + ".pal", pal);
    }
    out.add_picture("custom.pic", custom_picture(art), art.title);
    out.add_picture_with_palette("diffs.pic", difficulty_picture(art), art.master);
}
