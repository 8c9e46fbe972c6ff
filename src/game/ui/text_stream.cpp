/*
 * Wraps a DOS stream handle held as an untyped pointer. open closes any earlier file before
 * opening the new one in binary read mode, and every other call checks the handle first, so calls
 * on a closed stream return -1, 0 or false without touching a file. read_word seeks, then reads
 * two bytes, low byte first.
 */
#include "game/ui/text_stream.h"

#include "dos/file_services.h"

namespace game {

namespace {

dos::StreamHandle* file_of(void* stream) {
    return static_cast<dos::StreamHandle*>(stream);
}

}  // namespace

bool TextStream::open(const char* name) {
    close();
    stream_ = dos::fopen(name, "rb");
    return stream_ != nullptr;
}

void TextStream::close() {
    if (stream_) dos::fclose(file_of(stream_));
    stream_ = nullptr;
}

bool TextStream::seek(uint32_t offset) {
    return stream_ && dos::fseek(file_of(stream_), int32_t(offset), 0) == 0;
}

int32_t TextStream::tell() {
    return stream_ ? dos::ftell(file_of(stream_)) : -1;
}

uint16_t TextStream::read_word(uint32_t offset) {
    uint8_t bytes[2];
    if (!seek(offset) || dos::fread(bytes, 1, 2, file_of(stream_)) != 2) return 0;
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

int16_t TextStream::scan_line(char* buffer, uint16_t size) {
    if (!stream_) {
        // A closed stream still leaves an empty text in the buffer, so the caller never reads
        // stale characters.
        if (size > 0) buffer[0] = '\0';
        return -1;
    }
    return dos::fscanf(file_of(stream_), "%[^\n]\n", buffer, size);
}

void TextStream::skip_byte() {
    uint8_t byte;
    if (stream_) dos::fread(&byte, 1, 1, file_of(stream_));
}

}  // namespace game
