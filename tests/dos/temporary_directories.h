// A fresh save directory and game directory per test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/process.h"

// Makes a unique directory under the system temp path with "save" and "game" inside it, and points
// the program at them. The destructor removes the whole tree.
class TemporaryDirectories {
  public:
    TemporaryDirectories() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorrin-dos-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, so it needs the string's writable buffer.
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directory(save());
        std::filesystem::create_directory(game());
        // The game directory goes first and the save directory second.
        set_directories(game().c_str(), save().c_str());
    }
    ~TemporaryDirectories() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing.
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would remove the same tree a second time.
    TemporaryDirectories(const TemporaryDirectories&) = delete;
    TemporaryDirectories& operator=(const TemporaryDirectories&) = delete;

    std::string save() const { return root_ + "/save"; }
    std::string game() const { return root_ + "/game"; }
    std::string root() const { return root_; }

    static void write_file(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

  private:
    std::string root_;
};
