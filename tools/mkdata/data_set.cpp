/*
 * Collects generated files in memory by name, refusing duplicates and any picture larger than a
 * 320 x 200 page; each picture is also kept with the palette it is shown under for the preview
 * sheet.
 */
#include "mkdata/data_set.h"

#include <stdexcept>

#include "mkdata/pic_file.h"

namespace {

void check_page_fit(const std::string& name, const Image& image) {
    if (image.width > 320 || image.height > 200)
        throw std::logic_error(name + ": larger than a 320 x 200 page");
}

}  // namespace

void DataSet::add_file(const std::string& name, std::vector<uint8_t> bytes) {
    // A second file under the same name throws rather than overwriting the first.
    if (files.count(name)) throw std::logic_error(name + " generated twice");
    files.emplace(name, std::move(bytes));
}

void DataSet::add_picture_with_palette(const std::string& name, const Image& image,
                                       const Palette& palette) {
    check_page_fit(name, image);
    add_file(name, encode_pic(image, &palette));
    previews.push_back({name, image, palette});
}

void DataSet::add_picture(const std::string& name, const Image& image, const Palette& shown_under) {
    check_page_fit(name, image);
    add_file(name, encode_pic(image, nullptr));
    previews.push_back({name, image, shown_under});
}

void DataSet::add_palette(const std::string& name, const Palette& palette) {
    add_file(name, encode_pal(palette));
}
