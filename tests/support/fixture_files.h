// Temporary game and save directories holding small fixture files, with a
// builder for keyed text files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class FixtureDirectories {
  public:
    FixtureDirectories();
    ~FixtureDirectories();
    FixtureDirectories(const FixtureDirectories&) = delete;
    FixtureDirectories& operator=(const FixtureDirectories&) = delete;

    const std::filesystem::path& game() const { return game_; }
    const std::filesystem::path& save() const { return save_; }
    void write_game_file(const std::string& name, const std::string& bytes) const;
    std::string read_game_file(const std::string& name) const;

  private:
    std::filesystem::path root_, game_, save_;
};

// A keyed text file: the 528-byte index with every slot empty ("00"), then
// the given lines, each ended by `line_end`.
std::string keyed_file(const std::vector<std::string>& lines, const std::string& line_end = "\n");
// Stores `value` in slot `slot` of a keyed file's index.
void set_slot(std::string& file, int slot, uint16_t value);
