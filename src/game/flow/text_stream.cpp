/*
 * Reads text and binary data from game files found by name without regard to case. open turns a
 * name into a path, first stripping anything up to a colon and then looking in the save directory
 * and then the game directory. scan_line reads lines as a scanf "%[^\n]\n" would, and seek, tell
 * and read_word give access by offset. Every call checks for an open stream, so calls on a closed
 * stream fail quietly.
 */
#include "game/flow/text_stream.h"

#include <strings.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/process.h"

namespace {

std::FILE* file_of(void* stream) {
    return static_cast<std::FILE*>(stream);
}

// The file `name` in `directory`, its name matched without regard to case.
std::string find_in(const char* directory, const std::string& name) {
    namespace fs = std::filesystem;
    // The error_code overloads keep a missing or unreadable directory from throwing: the check is
    // just false and the loop runs zero times.
    std::error_code error;
    fs::path exact = fs::path(directory) / name;
    // The exact name is tried first; only if it misses are the directory's entries compared with
    // strcasecmp.
    if (fs::is_regular_file(exact, error)) return exact.string();
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        if (strcasecmp(entry.path().filename().string().c_str(), name.c_str()) == 0 &&
            entry.is_regular_file(error))
            return entry.path().string();
    }
    return {};
}

std::string reading_path(const char* name) {
    std::string file(name);
    // Everything up to the first colon is dropped, so "A:intro.txt" is looked up as "intro.txt".
    if (size_t colon = file.find(':'); colon != std::string::npos) file.erase(0, colon + 1);
    // An empty name, or one with a slash or backslash, gives an empty path, so open fails instead
    // of reading outside the two directories.
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos)
        return {};
    // The save directory wins when both directories hold the name.
    std::string path = find_in(save_directory(), file);
    if (path.empty()) path = find_in(game_directory(), file);
    return path;
}

bool is_white(int ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

}  // namespace

bool TextStream::open(const char* name) {
    // Any file already open is closed first, even when the new name is not found.
    close();
    std::string path = reading_path(name);
    if (path.empty()) return false;
    stream_ = std::fopen(path.c_str(), "rb");
    return stream_ != nullptr;
}

void TextStream::close() {
    if (stream_) std::fclose(file_of(stream_));
    stream_ = nullptr;
}

bool TextStream::seek(uint32_t offset) {
    return stream_ && std::fseek(file_of(stream_), long(offset), SEEK_SET) == 0;
}

int32_t TextStream::tell() {
    return stream_ ? int32_t(std::ftell(file_of(stream_))) : -1;
}

// Reads two bytes little-endian at `offset`: bytes 0x34 and 0x12 give 0x1234. A failed seek or
// short read returns 0, the same value a stored zero gives.
uint16_t TextStream::read_word(uint32_t offset) {
    uint8_t bytes[2];
    if (!seek(offset) || std::fread(bytes, 1, 2, file_of(stream_)) != 2) return 0;
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

// Returns -1 at end of file with nothing read, and 0 for an empty line with its newline pushed
// back. It returns 1 for a line, after which all following whitespace, blank lines included, has
// been consumed.
int16_t TextStream::scan_line(char* buffer, uint16_t size) {
    if (size > 0) buffer[0] = '\0';
    if (!stream_) return -1;
    std::FILE* file = file_of(stream_);
    uint16_t stored = 0;
    bool any = false;
    int ch;
    while ((ch = std::fgetc(file)) != EOF && ch != '\n') {
        // Carriage returns are dropped, so a line ending "\r\n" reads the same as one ending "\n",
        // and a line holding only "\r" counts as empty.
        if (ch == '\r') continue;
        any = true;
        // Characters past size - 1 are still consumed, so a long line is cut short but the next
        // read begins on the next line.
        if (stored + 1 < size) buffer[stored++] = char(ch);
    }
    if (size > 0) buffer[stored] = '\0';
    if (!any) {
        if (ch == EOF) return -1;
        // Pushing the newline back is what makes the 0 result need the caller's skip_byte.
        std::ungetc(ch, file);
        return 0;
    }
    while ((ch = std::fgetc(file)) != EOF && is_white(ch)) {
    }
    if (ch != EOF) std::ungetc(ch, file);
    return 1;
}

void TextStream::skip_byte() {
    if (stream_) std::fgetc(file_of(stream_));
}
