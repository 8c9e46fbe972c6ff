/*
 * Gives each UI test its own game and save directories under a unique temporary root and points
 * the program at them. The destructor deletes the tree and points both back at ".". Game files are
 * written and read as raw bytes. keyed_file builds eight header rows of 32 "00" slots, each row
 * ended by CRLF, then appends the given lines; set_slot overwrites one slot.
 */
#include "support/fixture_files.h"

#include <fstream>
#include <random>
#include <sstream>

#include "host/process.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

FixtureDirectories::FixtureDirectories() {
    root_ = unique_temporary_directory("vorrin-ui");
    game_ = root_ / "game";
    save_ = root_ / "save";
    fs::create_directories(game_);
    fs::create_directories(save_);
    set_directories(game_.c_str(), save_.c_str());
}

FixtureDirectories::~FixtureDirectories() {
    // The error_code overload reports failure through error instead of throwing, so the destructor
    // does not throw.
    std::error_code error;
    fs::remove_all(root_, error);
    set_directories(".", ".");
}

void FixtureDirectories::write_game_file(const std::string& name, const std::string& bytes) const {
    std::ofstream out(game_ / name, std::ios::binary);
    out << bytes;
}

std::string FixtureDirectories::read_game_file(const std::string& name) const {
    std::ifstream in(game_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string keyed_file(const std::vector<std::string>& lines, const std::string& line_end) {
    std::string file;
    for (int row = 0; row < 8; ++row) {
        for (int slot = 0; slot < 32; ++slot) file += "00";
        file += "\r\n";
    }
    for (const std::string& line : lines) file += line + line_end;
    return file;
}

void set_slot(std::string& file, int slot, uint16_t value) {
    // Each row is 64 characters plus CRLF, which is 2 × 33, so slot s sits at 2 × (s + s / 32).
    // For example, slot 33 lands at 68, the second slot of row 1. The value's low and high bytes
    // replace those two characters as raw bytes.
    size_t offset = 2 * (slot + slot / 32);
    file[offset] = char(value & 0xFF);
    file[offset + 1] = char(value >> 8);
}
