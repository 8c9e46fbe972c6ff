// The stdio family: stream cells over host streams, and the one fscanf
// format the game reads its text files with.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "dos/file_names.h"
#include "dos/file_services.h"
#include "dos/host_file_errors.h"
#include "host/process.h"

namespace dos {

struct StreamHandle {
    std::FILE* file;
};

namespace {

constexpr char kLineFormat[] = "%[^\n]\n";

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

StreamHandle* fopen(const char* name, const char* mode) {
    bool writes = std::strchr(mode, 'w') || std::strchr(mode, 'a');
    bool update = std::strchr(mode, '+') != nullptr;
    std::optional<std::string> path = writes   ? writing_path(name)
                                      : update ? existing_save_path(name)
                                               : reading_path(name);
    char host_mode[4] = {mode[0], 'b', update ? '+' : '\0', '\0'};
    std::FILE* file = path ? std::fopen(path->c_str(), host_mode) : nullptr;
    if (!file) {
        game_errno = kErrNoEntry;
        return nullptr;
    }
    return new StreamHandle{file};
}

int16_t fclose(StreamHandle* stream) {
    if (!stream) return -1;
    int result = std::fclose(stream->file);
    delete stream;
    if (result != 0) {
        game_errno = write_errno_of(errno);
        return -1;
    }
    return 0;
}

uint16_t fread(void* buffer, uint16_t size, uint16_t count, StreamHandle* stream) {
    return uint16_t(std::fread(buffer, size, count, stream->file));
}

uint16_t fwrite(const void* buffer, uint16_t size, uint16_t count, StreamHandle* stream) {
    errno = 0;
    size_t n = std::fwrite(buffer, size, count, stream->file);
    if (n != count && size != 0) game_errno = write_errno_of(errno ? errno : ENOSPC);
    return uint16_t(n);
}

int16_t fseek(StreamHandle* stream, int32_t offset, int16_t whence) {
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (whence < 0 || whence > 2) return -1;
    return std::fseek(stream->file, offset, kWhence[whence]) == 0 ? 0 : -1;
}

int32_t ftell(StreamHandle* stream) {
    return int32_t(std::ftell(stream->file));
}

int16_t fscanf(StreamHandle* stream, const char* format, char* buffer, uint16_t buffer_size) {
    if (std::strcmp(format, kLineFormat) != 0)
        fatal_error("fscanf: unsupported format \"%s\"", format);
    std::FILE* file = stream->file;
    uint16_t stored = 0;
    bool line_had_text = false;
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
        if (c == '\r') continue;
        line_had_text = true;
        if (stored + 1 < buffer_size) buffer[stored++] = char(c);
    }
    if (buffer_size > 0) buffer[stored] = 0;
    if (!line_had_text) {
        if (c == EOF) return -1;
        std::ungetc(c, file);
        return 0;
    }
    while ((c = std::fgetc(file)) != EOF && is_space(c)) {
    }
    if (c != EOF) std::ungetc(c, file);
    return 1;
}

}  // namespace dos
