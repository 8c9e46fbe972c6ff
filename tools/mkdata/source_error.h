// Reporting a bad source file: the generator stops with the file name, the
// line and what is wrong.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void source_error(const std::filesystem::path& file, int line,
                               const std::string& what);

// Reads a whole file; a missing file is a source error.
std::string read_source_file(const std::filesystem::path& file);

// Splits into lines, dropping a CR before each LF.
std::vector<std::string> split_lines(const std::string& text);
