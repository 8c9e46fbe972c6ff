// Compiles the sources under assets/ into a complete game directory.
#include "mkdata/mkdata.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "mkdata/art_encyclopaedia.h"
#include "mkdata/art_endings_and_space.h"
#include "mkdata/art_city_view.h"
#include "mkdata/art_leaders.h"
#include "mkdata/art_palace.h"
#include "mkdata/bdf_font.h"
#include "mkdata/data_set.h"
#include "mkdata/driver_programs.h"
#include "mkdata/keyed_text.h"
#include "mkdata/music_block.h"
#include "mkdata/palettes.h"
#include "mkdata/preview.h"
#include "mkdata/required_keys.h"
#include "mkdata/source_error.h"
#include "mkdata/text_sources.h"

namespace fs = std::filesystem;

namespace {

void add_drivers_and_fonts(const fs::path& assets, const ArtContext& art, DataSet& out) {
    // The graphics driver is built with the master palette's colours.
    out.add_file("misc.exe", build_misc_overlay());
    out.add_file("mgraphic.exe", build_graphics_driver(art.master));
    out.add_file("nsound.dml", build_silent_sound_driver());
    std::vector<uint8_t> music = build_music_block(assets);
    // The block must have exactly the size the AdLib driver expects before it is wrapped.
    if (music.size() != kMusicBlockSize)
        source_error(assets / "music", 0, "music block of wrong size");
    out.add_file("asound.dml", build_adlib_driver(music));
    const std::vector<uint8_t> fonts = build_font_file(read_font_set(assets / "fonts"));
    // The font file must stay below 65536 - 0x630 bytes.
    if (fonts.size() >= 65536 - 0x630) source_error(assets / "fonts", 0, "font file too large");
    out.add_file("fonts.dm", fonts);
}

// Shown lines must fit the boxes the game draws them in: every text line
// (without its closing "^") at most `max_pixels` wide in `font`.
void check_line_widths(const fs::path& source, const std::vector<uint8_t>& bytes,
                       const BitmapFont& font, int max_pixels, size_t from) {
    std::string line;
    for (size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') continue;
        if (bytes[i] != '\n') {
            line += char(bytes[i]);
            continue;
        }
        if (!line.empty() && line[0] != '*') {
            if (line.back() == '^') line.pop_back();
            if (text_width(font, line) - 1 > max_pixels)
                source_error(source, 0,
                             "line \"" + line + "\" is wider than " + std::to_string(max_pixels) +
                                 " pixels");
        }
        line.clear();
    }
}

void add_texts(const fs::path& assets, const ArtContext& art, DataSet& out) {
    const fs::path text = assets / "text";
    for (const KeyedTextFile& f : keyed_text_files()) {
        // The file's own source comes first, so its keys win over its siblings' keys. For help.txt
        // the sources are help.txt, error.txt and king.txt, in that order.
        std::vector<fs::path> sources = {text / f.name};
        // The notes, errors and announcements share the keys the game may
        // ask of any of the three files.
        for (const char* sibling : {"king.txt", "help.txt", "error.txt"})
            if (std::strcmp(sibling, f.name) == 0) {
                for (const char* other : {"help.txt", "error.txt", "king.txt"})
                    if (std::strcmp(other, f.name) != 0) sources.push_back(text / other);
            }
        std::vector<uint8_t> bytes = build_keyed_text(sources, f.keys);
        const std::string n = f.name;
        // Message boxes (font 1), notes (font 2, 256 pixels), the production
        // advisors' boxes (font 1, about 150 pixels).
        if (n == "king.txt") check_line_widths(text / n, bytes, art.book, 232, 528);
        if (n == "help.txt" || n == "error.txt")
            check_line_widths(text / n, bytes, art.small, 256, 528);
        if (n == "produce.txt") check_line_widths(text / n, bytes, art.book, 150, 528);
        out.add_file(f.name, std::move(bytes));
    }
    out.add_file("intro.txt", build_plain_text(text / "intro.txt", 12, 80));
    out.add_file("credits.txt", build_plain_text(text / "credits.txt", 24, 60));
    // The plain texts are checked after being stored, by reading them back out of out.files.
    check_line_widths(text / "credits.txt", out.files["credits.txt"], art.book, 318, 0);
    out.add_file("story.txt", build_plain_text(text / "story.txt", 2, 60));
    check_line_widths(text / "story.txt", out.files["story.txt"], art.book, 300, 0);
    // "dom.exe" is only tested for existence (the game's own program disk).
    const std::string marker = "vorrin free data set: disk marker of the game program.\r\n";
    // This holds only a short text marker, because the file only needs to exist.
    out.add_file("dom.exe", std::vector<uint8_t>(marker.begin(), marker.end()));
}

bool write_if_changed(const fs::path& file, const std::vector<uint8_t>& bytes) {
    {
        // The input stream is closed at the end of this block, before the same path is opened for
        // writing. Equal contents return true without rewriting the file.
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), {});
            if (old == bytes) return true;
        }
    }
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Returns false when opening or writing fails.
    return bool(o);
}

}  // namespace

int run_mkdata(int argc, char** argv) {
    const char* out = nullptr;
    fs::path assets = "assets";
    bool preview = false;
    // Any argument that is not an option sets the output directory, and the last one wins. A
    // "--assets" with nothing after it falls through and is taken as the output directory.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--assets") && i + 1 < argc)
            assets = argv[++i];
        else if (!std::strcmp(argv[i], "--preview"))
            preview = true;
        else
            out = argv[i];
    }
    if (!out) {
        std::fputs(kMkdataUsage, stderr);
        return 1;
    }
    std::error_code ec;
    // This form reports failures in ec instead of throwing. A directory that already exists is
    // accepted.
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "vorrin-tool mkdata: %s: %s\n", out, ec.message().c_str());
        return 1;
    }
    try {
        // The palettes and both fonts are loaded before any builder runs, because the builders
        // read them from art.
        ArtContext art;
        art.assets = assets;
        art.master = read_gpl(assets / "palettes" / "master.gpl");
        art.title = title_palette(art.master);
        art.book = read_bdf(assets / "fonts" / "vorrin-book-8.bdf");
        art.small = read_bdf(assets / "fonts" / "vorrin-small-6.bdf");

        // All files are built in memory before anything is written. A source error thrown during
        // the build returns 1 before any output file changes.
        DataSet data;
        add_drivers_and_fonts(assets, art, data);
        add_texts(assets, art, data);
        add_title_art(art, data);
        add_map_page_art(art, data);
        add_terrain_art(art, data);
        add_sprite_art(art, data);
        add_earth_map(art, data);
        add_portrait_art(art, data);
        add_city_view_art(art, data);
        add_leader_art(art, data);
        add_palace_art(art, data);
        add_encyclopaedia_art(art, data);
        add_endings_and_space_art(art, data);

        for (const auto& [name, bytes] : data.files)
            if (!write_if_changed(fs::path(out) / name, bytes)) {
                std::fprintf(stderr, "vorrin-tool mkdata: %s/%s: cannot write\n", out,
                             name.c_str());
                return 1;
            }
        // Previews are written only after every data file has been written.
        if (preview) write_previews(data.previews, art.book, fs::path(out) / "preview");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorrin-tool mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
