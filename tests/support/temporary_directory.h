// A fresh directory per test (unique even when tests run in parallel),
// removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A new empty directory "<prefix>-XXXXXX" in the system's temporary
// directory, unique on the machine (two builds testing at once never meet);
// empty when none could be made. The caller removes it.
inline std::filesystem::path unique_temporary_directory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

class TemporaryDirectory {
  public:
    TemporaryDirectory() : path_(unique_temporary_directory("vorrin")) {}
    ~TemporaryDirectory() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};
