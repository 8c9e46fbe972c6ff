// Reading PIC pictures and PAL palettes: a chunk list ending in an "X0" or
// "X1" image chunk whose pixels are run-length coded (escape 0x90) and then
// LZW-compressed with 9- to 11-bit codes. The reader streams: it holds a
// 512-byte read buffer and one row of pixels, never the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Where the reader's bytes come from.
class PictureSource {
  public:
    virtual ~PictureSource() = default;
    // Reads up to `size` bytes; returns how many were read (0 at the end).
    virtual size_t read(uint8_t* out, size_t size) = 0;
};

class MemoryPictureSource : public PictureSource {
  public:
    explicit MemoryPictureSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t read(uint8_t* out, size_t size) override;

  private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

// What the reader does with what it finds.
class PictureSink {
  public:
    virtual ~PictureSink() = default;
    // The buffer that receives each chunk before the image (identifier,
    // length and body). A chunk that does not fit is skipped, or is damage
    // when it is an "M0" palette chunk.
    virtual std::span<uint8_t> chunk_buffer() = 0;
    // Called after a chunk has landed in the buffer.
    virtual void chunk_stored(const uint8_t* chunk) { (void)chunk; }
    // At the image chunk (width and height non-zero): false reads no pixels;
    // an error text rejects the picture.
    virtual bool begin_image(uint16_t width, uint16_t height, const char** error) = 0;
    // One decoded row: `width` pixels (plus one spare byte, zero unless
    // decoded) for row `y`.
    virtual void row(uint16_t y, const uint8_t* pixels) = 0;
};

inline constexpr size_t kPaletteChunkSize = 6 + 768;  // "M0", length, first, last, 256 colours

// Reads a whole picture; returns nullptr, or a text saying how the data is damaged.
const char* read_picture(PictureSource& source, PictureSink& sink);
