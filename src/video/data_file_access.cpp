/*
 * Resolves the game's file names to host files. A drive prefix is stripped, and the save directory
 * is searched before the game directory: first for the exact name, then for any regular file whose
 * name matches ignoring case. Reading takes the first file found. Creating a save reuses a
 * matching file in the save directory or else makes an upper-cased name there. A file error
 * switches to the text screen and ends the process.
 */
#include "video/data_file_access.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/process.h"
#include "host/video.h"

namespace fs = std::filesystem;

namespace {

// Everything up to and including the first colon is dropped, so "a:DOMIN0.MAP" becomes
// "DOMIN0.MAP"; a name without a colon is kept whole.
std::string without_drive(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

// The existing file in `directory` whose name matches `name` in any case.
bool find_in(const char* directory, const std::string& name, fs::path* found) {
    // A null or empty directory matches nothing, so an unset save directory falls through to the
    // game directory.
    if (!directory || !*directory) return false;
    std::error_code ec;
    fs::path exact = fs::path(directory) / name;
    if (fs::is_regular_file(exact, ec)) {
        *found = exact;
        return true;
    }
    // With the error_code overload a directory that cannot be read yields an end iterator, so the
    // loop simply finds nothing.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec)) {
        if (entry.is_regular_file(ec) && same_name(entry.path().filename().string(), name)) {
            *found = entry.path();
            return true;
        }
    }
    return false;
}

}  // namespace

std::FILE* open_data_stream(const char* name) {
    std::string plain = without_drive(name);
    fs::path path;
    if (!find_in(save_directory(), plain, &path) && !find_in(game_directory(), plain, &path))
        return nullptr;
    return std::fopen(path.c_str(), "rb");
}

std::FILE* create_save_stream(const char* name) {
    std::string plain = without_drive(name);
    fs::path path;
    if (!find_in(save_directory(), plain, &path)) {
        // A new name is cut to 255 characters and upper-cased; with no save directory the file is
        // made in the current directory.
        std::string upper = plain.substr(0, 255);
        for (char& c : upper) c = char(std::toupper(uint8_t(c)));
        path = fs::path(save_directory() ? save_directory() : ".") / upper;
    }
    return std::fopen(path.c_str(), "w+b");
}

void data_file_error(const char* name) {
    set_video_mode(3);
    log_warning("perror: %s", name ? name : "");
    exit_program(99);
}
