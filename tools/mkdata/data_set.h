// The generated game directory held in memory: every file by name, and the
// pictures again as images for the review sheet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mkdata/bdf_font.h"
#include "mkdata/image.h"

struct PreviewPicture {
    std::string name;
    Image image;
    Palette palette;  // the palette the picture is shown under in the game
};

struct DataSet {
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<PreviewPicture> previews;

    void add_file(const std::string& name, std::vector<uint8_t> bytes);
    // A picture with its "M0" chunk (shown with its own palette).
    void add_picture_with_palette(const std::string& name, const Image& image,
                                  const Palette& palette);
    // A picture without palette, shown under `shown_under`.
    void add_picture(const std::string& name, const Image& image, const Palette& shown_under);
    void add_palette(const std::string& name, const Palette& palette);
};

// What the art generators share: the sources and the master palette.
struct ArtContext {
    std::filesystem::path assets;
    Palette master;    // the game palette (sp256.pal, sp257.pic)
    Palette title;     // logo.pic's palette (title, menu, Customize World)
    BitmapFont book;   // font 1's face, for labels drawn into pictures
    BitmapFont small;  // font 2's face
};

// Writers of the groups of files; each adds its files to `out`.
void add_title_art(const ArtContext& art, DataSet& out);
void add_map_page_art(const ArtContext& art, DataSet& out);
void add_terrain_art(const ArtContext& art, DataSet& out);
void add_sprite_art(const ArtContext& art, DataSet& out);
void add_earth_map(const ArtContext& art, DataSet& out);
void add_portrait_art(const ArtContext& art, DataSet& out);
