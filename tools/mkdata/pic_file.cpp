/*
 * Packs pictures and palettes through encode_picture, flattening a palette's colours into r, g, b
 * bytes.
 */
#include "mkdata/pic_file.h"

#include "video/picture_writer.h"

std::vector<uint8_t> encode_pic(const Image& image, const Palette* palette) {
    std::vector<uint8_t> rgb;
    PictureGraphicsPalette chunk;
    if (palette) {
        for (const Rgb& c : palette->colours) {
            rgb.push_back(c.r);
            rgb.push_back(c.g);
            rgb.push_back(c.b);
        }
        // The chunk covers entries 0..255 and points into `rgb`, which lives until encode_picture
        // returns.
        chunk = PictureGraphicsPalette{0, 256, rgb.data()};
    }
    return encode_picture(image.pixels.data(), uint16_t(image.width), uint16_t(image.height),
                          palette ? &chunk : nullptr);
}

std::vector<uint8_t> encode_pal(const Palette& palette) {
    return encode_pic(Image(), &palette);
}
