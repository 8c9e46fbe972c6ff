#include "mkdata/preview.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/png_file.h"

namespace {

// n frames of w x h, `columns` to a row, starting at (x0, y0) and `px`, `py`
// apart.
std::vector<PieceRect> frame_grid(int n, int columns, int x0, int y0, int px, int py, int w,
                                  int h) {
    std::vector<PieceRect> r;
    for (int i = 0; i < n; ++i)
        r.push_back({x0 + px * (i % columns), y0 + py * (i / columns), w, h});
    return r;
}

// A true-colour sheet (pictures have different palettes) with labels.
class Sheet {
  public:
    Sheet(int width, int height) {
        png_.width = width;
        png_.height = height;
        png_.pixels.assign(size_t(width) * size_t(height), 0x282828);
    }

    void put(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= png_.width || y >= png_.height) return;
        png_.pixels[size_t(y) * size_t(png_.width) + size_t(x)] =
            uint32_t(dac_to_8bit(c.r)) << 16 | uint32_t(dac_to_8bit(c.g)) << 8 | dac_to_8bit(c.b);
    }

    // `text` in white with its top-left at (x, y), at most `width` wide.
    void label(const BitmapFont& font, int x, int y, int width, const std::string& text) {
        Image img(width, 9, 0);
        draw_text(img, font, 0, 0, text, 15);
        for (int ly = 0; ly < 9; ++ly)
            for (int lx = 0; lx < width; ++lx)
                if (img.at(lx, ly)) put(x + lx, y + ly, Rgb{63, 63, 63});
    }

    // The part `from` of `p` at (x, y), every `step`th pixel.
    void copy(const PreviewPicture& p, PieceRect from, int x, int y, int step) {
        for (int sy = 0; sy < from.h / step; ++sy)
            for (int sx = 0; sx < from.w / step; ++sx) {
                const int px = from.x + step * sx, py = from.y + step * sy;
                if (p.image.inside(px, py))
                    put(x + sx, y + sy, p.palette.colours[p.image.at(px, py)]);
            }
    }

    void write(const std::filesystem::path& file) const {
        std::string error;
        if (!write_png(file.string(), png_, &error)) throw std::runtime_error(error);
    }

  private:
    PngPicture png_;
};

void write_contact_sheet(const std::vector<PreviewPicture>& pictures, const BitmapFont& font,
                         const std::filesystem::path& file) {
    // Every picture at half size under its name, four per row.
    const int cell_w = 164, cell_h = 112, columns = 4;
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    Sheet sheet(cell_w * columns, std::max(1, cell_h * rows));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PreviewPicture& p = pictures[i];
        const int ox = int(i % columns) * cell_w + 2, oy = int(i / columns) * cell_h + 10;
        sheet.label(font, ox, oy - 10, cell_w, p.name);
        sheet.copy(p, {0, 0, p.image.width, p.image.height}, ox, oy, 2);
    }
    sheet.write(file);
}

void write_animation_sheet(const std::vector<PreviewPicture>& pictures, const BitmapFont& font,
                           const std::filesystem::path& file) {
    // Each animation under its name, its frames at full size side by side in
    // the order they are shown, wrapping at the sheet's width.
    const int sheet_w = 816, gap = 3, label_h = 11;  // ten frames of the city view to a row
    struct Placed {
        const PreviewPicture* picture;
        const AnimationFrames* animation;
        int y;
    };
    std::vector<Placed> placed;
    int y = 2;
    for (const AnimationFrames& a : animation_frames()) {
        const auto p = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const PreviewPicture& q) { return q.name == a.picture; });
        if (p == pictures.end() || a.frames.empty()) continue;
        placed.push_back({&*p, &a, y});
        const PieceRect& f = a.frames.front();
        const int per_row = std::max(1, (sheet_w - gap) / (f.w + gap));
        const int rows = (int(a.frames.size()) + per_row - 1) / per_row;
        y += label_h + rows * (f.h + gap) + gap;
    }
    Sheet sheet(sheet_w, std::max(1, y));
    for (const Placed& at : placed) {
        const AnimationFrames& a = *at.animation;
        sheet.label(
            font, gap, at.y, sheet_w - gap,
            a.name + " (" + a.picture + ", " + std::to_string(a.frames.size()) + " frames)");
        int x = gap, row_y = at.y + label_h;
        for (const PieceRect& f : a.frames) {
            if (x + f.w > sheet_w) {
                x = gap;
                row_y += f.h + gap;
            }
            sheet.copy(*at.picture, f, x, row_y, 1);
            x += f.w + gap;
        }
    }
    sheet.write(file);
}

}  // namespace

const std::vector<AnimationFrames>& animation_frames() {
    // Where the game cuts each animation's frames: the city view's riots,
    // celebrations and invaders, the nuclear blast, the new city's ceremony
    // and the map's explosion.
    static const std::vector<AnimationFrames> animations = {
        {"riot", "riot.pic", frame_grid(10, 4, 1, 1, 79, 64, 78, 63)},
        {"riot, second", "riot2.pic", frame_grid(10, 4, 1, 1, 75, 66, 74, 65)},
        {"celebration", "love1.pic", frame_grid(10, 4, 1, 1, 79, 66, 78, 65)},
        {"celebration, second", "love2.pic", frame_grid(10, 4, 1, 1, 79, 66, 78, 65)},
        {"invaders", "invaders.pic", frame_grid(10, 4, 0, 2, 79, 61, 78, 60)},
        {"invaders, second", "invader2.pic", frame_grid(10, 4, 0, 2, 79, 61, 78, 60)},
        {"invaders, third", "invader3.pic", frame_grid(10, 4, 1, 1, 79, 66, 78, 65)},
        {"nuclear blast", "nuke1.pic", frame_grid(28, 7, 1, 1, 45, 45, 44, 44)},
        {"new city", "settlers.pic", frame_grid(16, 16, 0, 0, 16, 48, 15, 47)},
        {"explosion", "sp257.pic", frame_grid(8, 8, 1, 97, 16, 16, 15, 15)},
    };
    return animations;
}

void write_previews(const std::vector<PreviewPicture>& pictures, const BitmapFont& label_font,
                    const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // Each picture as the picture tools show it: an indexed PNG under the
    // palette it is seen with in the game.
    for (const PreviewPicture& p : pictures) {
        IndexedImage png;
        png.width = uint32_t(std::max(1, p.image.width));
        png.height = uint32_t(std::max(1, p.image.height));
        png.pixels = p.image.pixels;
        png.pixels.resize(size_t(png.width) * png.height, 0);
        for (const Rgb& c : p.palette.colours) {
            png.palette.push_back(dac_to_8bit(c.r));
            png.palette.push_back(dac_to_8bit(c.g));
            png.palette.push_back(dac_to_8bit(c.b));
        }
        std::string error;
        if (!write_indexed_png((dir / (p.name + ".png")).string(), png, &error))
            throw std::runtime_error(error);
    }
    write_contact_sheet(pictures, label_font, dir / "contact-sheet.png");
    write_animation_sheet(pictures, label_font, dir / "animation-sheet.png");
}
