// The map-page graphics sheet (sp299.pic) and the terrain sheet (ter257.pic).
#include "mkdata/data_set.h"
#include "mkdata/map_tiles.h"
#include "mkdata/scene_drawing.h"

namespace {

// 8 x 8 stone border pieces: corners and edges of a bevelled frame.
void draw_border_style(Image& img, int a, uint8_t light, uint8_t mid, uint8_t dark) {
    // Full 16 x 16 frame drawn once, then cut into the game's layout.
    Image frame(24, 24, mid);
    frame.fill_rect(0, 0, 24, 2, light);
    frame.fill_rect(0, 0, 2, 24, light);
    frame.fill_rect(0, 22, 24, 2, dark);
    frame.fill_rect(22, 0, 2, 24, dark);
    frame.fill_rect(4, 4, 16, 16, 0);
    frame.frame_rect(3, 3, 18, 18, dark);
    for (int k = 0; k < 24; k += 3) frame.set(k, 2 + (k % 2), dark);
    auto piece = [&](int sx, int sy, int dx, int dy) {
        img.blit(frame.crop(sx, sy, 8, 8), dx, dy);
    };
    piece(0, 0, a, 120);         // top-left
    piece(16, 0, a + 8, 120);    // top-right
    piece(16, 16, a + 24, 120);  // bottom-right
    piece(0, 16, a + 16, 120);   // bottom-left
    piece(8, 0, a, 128);         // top
    piece(8, 16, a + 16, 128);   // bottom
    piece(0, 8, a + 24, 128);    // left
    piece(16, 8, a + 8, 128);    // right
}

void draw_figure(Image& img, int x, int y, uint8_t cloak, uint8_t skin, int kind) {
    img.fill_rect(x, y, 41, 58, 22);
    img.frame_rect(x, y, 41, 58, 7);
    img.fill_circle(x + 20, y + 14, 7, skin);
    img.fill_ellipse(x + 20, y + 40, 13, 16, cloak);
    img.fill_rect(x + 7, y + 40, 27, 17, cloak);
    switch (kind) {
        case 0:  // spy: hat brim and a shadowed face
            img.fill_rect(x + 10, y + 8, 21, 2, kOutline);
            img.fill_rect(x + 14, y + 3, 13, 6, kOutline);
            img.fill_rect(x + 15, y + 13, 11, 2, kOutline);
            break;
        case 1:  // diplomat: a sealed scroll
            img.fill_rect(x + 24, y + 34, 12, 5, 63);
            img.set(x + 30, y + 39, 91);
            img.set(x + 30, y + 40, 91);
            img.fill_rect(x + 17, y + 12, 2, 1, kOutline);
            img.fill_rect(x + 22, y + 12, 2, 1, kOutline);
            break;
        default:  // traveler: a staff and a pack
            img.line(x + 33, y + 10, x + 33, y + 56, 45);
            img.fill_ellipse(x + 9, y + 34, 5, 7, 46);
            img.fill_rect(x + 17, y + 12, 2, 1, kOutline);
            img.fill_rect(x + 22, y + 12, 2, 1, kOutline);
            break;
    }
}

Image map_page_sheet() {
    Image img(320, 200, 0);
    // Advisor portrait area and the three advisor icons inside it.
    img.fill_rect(160, 140, 160, 60, 17);
    draw_figure(img, 160, 142, 17, 82, 0);
    draw_figure(img, 202, 142, 9, 81, 1);
    draw_figure(img, 244, 142, 46, 83, 2);
    // Detailed world map swatches.
    for (int t = 0; t < 12; ++t)
        for (int v = 0; v < 2; ++v)
            img.fill_rect(160 + 4 * t, 111 + 4 * v, 4, 4, terrain_swatch(t, v));
    // Ocean squares for the six land-neighbour masks.
    const int masks[6] = {28, 193, 7, 112, 143, 248};
    for (int i = 0; i < 6; ++i) img.blit(ocean_tile(masks[i]), 224 + 16 * i, 100);
    // Research indicator: a lamp filling with light.
    for (int v = 0; v < 4; ++v) {
        const int x = 160 + 8 * v;
        img.fill_circle(x + 3, 123, 2, uint8_t(v == 0 ? 8 : v == 1 ? 6 : v == 2 ? 14 : 15));
        img.fill_rect(x + 2, 126, 3, 1, 7);
    }
    // Global warming indicator: a sun turning from yellow to red.
    for (int v = 0; v < 4; ++v) {
        const int x = 160 + 8 * v;
        const uint8_t c = uint8_t(v == 0 ? 14 : v == 1 ? 88 : v == 2 ? 90 : 12);
        img.fill_circle(x + 3, 131, 2, c);
        img.set(x + 3, 128, c);
        img.set(x + 3, 134, c);
        img.set(x, 131, c);
        img.set(x + 6, 131, c);
    }
    draw_border_style(img, 192, 27, 7, 19);
    draw_border_style(img, 224, 88, 89, 47);
    img.blit(land_base_tile(), 256, 120);
    // Stone texture: one flat face in colour 7. The menu highlight swaps
    // exactly colour 7 for 11 in the rows it passes (and 3 and 22 for each
    // other), so any grain or joint in another colour would show through the
    // bar over the text, and joints in 22 would come back as colour 3.
    img.fill_rect(288, 120, 32, 16, 7);
    return img;
}

Image terrain_sheet() {
    Image img(320, 200, 0);
    for (int t = 0; t < 10; ++t)
        for (int j = 0; j < 16; ++j) img.blit(terrain_tile(t, j), 16 * j, 16 * t);
    for (int i = 0; i < 8; ++i) img.blit(coast_block(i), 16 * i, 176);
    for (int d = 0; d < 4; ++d) img.blit(river_mouth(d), 128 + 16 * d, 176);
    return img;
}

}  // namespace

void add_map_page_art(const ArtContext& art, DataSet& out) {
    out.add_picture("sp299.pic", map_page_sheet(), art.master);
}

void add_terrain_art(const ArtContext& art, DataSet& out) {
    out.add_picture("ter257.pic", terrain_sheet(), art.master);
}
