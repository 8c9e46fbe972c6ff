// vorrin-tool worldgen --seed N [--land L] [--temperature T] [--climate C]
// [--age A] [--earth] [-d GAME_DIR] [--png FILE.png] OUT
//
// Seeds the generator with srand(N), builds the world exactly as the game
// does (without the creation story) and writes OUT as the map file of a
// saved game: the packed picture of the whole map page. The same arguments
// give the same bytes.
#include "worldgen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/world/world_headless.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "host/process.h"
#include "video/pages.h"
#include "video/picture_writer.h"
#include "video/png_file.h"

using namespace game;

namespace {

// Printed after every argument error and whenever --seed or OUT is missing.
constexpr const char* kUsage =
    "usage: vorrin-tool worldgen --seed N [--land L] [--temperature T] [--climate C] "
    "[--age A] [--earth] [-d GAME_DIR] [--png FILE.png] OUT\n"
    "  L, T, C, A are 0..2 (default 1); --earth reads map.pic from GAME_DIR\n";

// Each map cell becomes a 4 by 4 block of pixels, so the PNG is four times the map's width and
// height.
constexpr int kPngScale = 4;

// Terrain colour codes 0..15 in colours a reader tells apart.
constexpr uint8_t kTerrainColours[16][3] = {
    {0, 0, 0},      {24, 64, 160},   {16, 100, 32},   {88, 110, 70},   {0, 0, 0},     {0, 0, 0},
    {200, 190, 90}, {170, 170, 150}, {0, 0, 0},       {70, 150, 230},  {90, 190, 60}, {30, 140, 80},
    {150, 110, 60}, {110, 90, 80},   {230, 210, 140}, {245, 245, 250},
};

// Accepts only a whole decimal string within [low, high]: empty text, trailing characters such as
// "1x" and out-of-range values like "3" for 0..2 return false and leave *out unchanged.
bool parse_number(const char* text, long low, long high, long* out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < low || value > high) return false;
    *out = value;
    return true;
}

// Fails if the file cannot be opened, the write comes up short or fclose reports an error; fclose
// runs after any successful open, so the handle is released even when the write fails.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Reads the terrain of the world already built, so it only makes sense after make_headless_world;
// pixel (9, 5) maps to cell (2, 1).
bool write_terrain_png(const std::string& path, std::string* error) {
    IndexedImage image;
    image.width = kMapWidth * kPngScale;
    image.height = kMapHeight * kPngScale;
    image.pixels.resize(size_t(image.width) * image.height);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            image.pixels[y * image.width + x] =
                uint8_t(terrain_code_at(int16_t(x / kPngScale), int16_t(y / kPngScale)) & 15);
    for (const auto& colour : kTerrainColours)
        image.palette.insert(image.palette.end(), colour, colour + 3);
    return write_indexed_png(path, image, error);
}

}  // namespace

// argv[0] is the command name, because main passes argv + 1, so parsing starts at index 1.
int run_worldgen(int argc, char** argv) {
    // -1 marks a missing seed for the check after parsing; parsed seeds are never negative.
    long seed = -1;
    long values[4] = {1, 1, 1, 1};
    const char* names[4] = {"--land", "--temperature", "--climate", "--age"};
    bool earth = false;
    std::string out, png, game_dir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool matched = false;
        for (int k = 0; k < 4; ++k) {
            if (arg != names[k]) continue;
            matched = true;
            if (i + 1 >= argc || !parse_number(argv[++i], 0, 2, &values[k])) {
                std::fprintf(stderr, "worldgen: %s takes 0, 1 or 2\n%s", names[k], kUsage);
                return 1;
            }
        }
        if (matched) continue;
        if (arg == "--seed") {
            if (i + 1 >= argc || !parse_number(argv[++i], 0, 65535, &seed)) {
                std::fprintf(stderr, "worldgen: --seed takes 0..65535\n%s", kUsage);
                return 1;
            }
        } else if (arg == "--earth") {
            earth = true;
        } else if (arg == "--png" && i + 1 < argc) {
            png = argv[++i];
        } else if (arg == "-d" && i + 1 < argc) {
            game_dir = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
            out = arg;
        } else {
            std::fprintf(stderr, "worldgen: unexpected argument '%s'\n%s", arg.c_str(), kUsage);
            return 1;
        }
    }
    if (seed < 0 || out.empty()) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    // The directories are set only for --earth, with GAME_DIR defaulting to the current directory.
    if (earth) set_directories(game_dir.empty() ? "." : game_dir.c_str(), ".");

    WorldParameters parameters;
    parameters.land_mass = int16_t(values[0]);
    parameters.temperature = int16_t(values[1]);
    parameters.climate = int16_t(values[2]);
    parameters.age = int16_t(values[3]);
    make_headless_world(uint16_t(seed), parameters, earth);

    // The map file is written before the PNG, so if OUT fails no PNG is attempted.
    if (!write_file(out, encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight))) {
        std::fprintf(stderr, "worldgen: cannot write %s\n", out.c_str());
        return 1;
    }
    if (!png.empty()) {
        std::string error;
        // A PNG failure returns 1 but leaves the map file already written.
        if (!write_terrain_png(png, &error)) {
            std::fprintf(stderr, "worldgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
