#include "dos/file_names.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/process.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxCreatedName = 255;

char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// The name without its drive part, or nothing when the name is empty or could
// reach outside the directory it is joined to.
std::optional<std::string> plain_name(const char* name) {
    if (!name) return std::nullopt;
    const char* colon = std::strchr(name, ':');
    std::string plain = colon ? colon + 1 : name;
    if (plain.empty() || plain.find_first_of("/\\") != std::string::npos ||
        plain.find("..") != std::string::npos)
        return std::nullopt;
    return plain;
}

bool is_file(const fs::path& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

// The file of `directory` named `name` in any letter case; the exact spelling
// wins, then the first match in byte order so that the choice is repeatable.
std::optional<std::string> find_in(const char* directory, const std::string& name) {
    fs::path exact = fs::path(directory) / name;
    if (is_file(exact)) return exact.string();
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    std::optional<std::string> best;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (!same_name(entry, name) || !is_file(it->path())) continue;
        if (!best || entry < fs::path(*best).filename().string()) best = it->path().string();
    }
    return best;
}

}  // namespace

std::optional<std::string> reading_path(const char* name) {
    auto plain = plain_name(name);
    if (!plain) return std::nullopt;
    if (auto path = find_in(save_directory(), *plain)) return path;
    return find_in(game_directory(), *plain);
}

std::optional<std::string> existing_save_path(const char* name) {
    auto plain = plain_name(name);
    if (!plain) return std::nullopt;
    return find_in(save_directory(), *plain);
}

std::optional<std::string> writing_path(const char* name) {
    auto plain = plain_name(name);
    if (!plain) return std::nullopt;
    if (auto path = find_in(save_directory(), *plain)) return path;
    std::string upper = plain->substr(0, kMaxCreatedName);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - ('a' - 'A'));
    return (fs::path(save_directory()) / upper).string();
}
