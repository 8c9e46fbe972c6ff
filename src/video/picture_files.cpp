/*
 * Connects the streaming picture reader to the game's data files, pages, sprites and DAC, and
 * writes packed picture files. Each load hands a DataFileSource and a sink to read_picture, then
 * closes the file before any damage text goes to file_error_exit. The sinks share ChunkStore,
 * which decides where chunks land and whether they reach set_palette_chunk. PageSink writes rows
 * onto a page, and SpriteSink builds a sprite. The packed writer keeps one global state, used in
 * the order open_packed_writer, write_packed_byte for each byte, then close_packed_writer, which
 * patches in the chunk length.
 */
#include "video/picture_files.h"

#include <memory>
#include <utility>
#include <vector>

#include "dos/conventional_memory.h"
#include "dos/file_services.h"
#include "host/process.h"
#include "video/graphics_driver.h"
#include "video/pages.h"
#include "video/picture_writer.h"
#include "video/sprites.h"

namespace {

// A data file opened with open_data_file; a read error counts as its end.
class DataFileSource : public PictureSource {
  public:
    explicit DataFileSource(const char* name) : handle_(open_data_file(name)) {}
    ~DataFileSource() override { close(); }
    size_t read(uint8_t* out, size_t size) override {
        uint16_t done = 0;
        // On failure this returns 0, which the reader takes as the end of the data, so a read
        // error shows up as data ending early.
        if (handle_ < 0 || dos_read(handle_, out, uint16_t(size), &done) != 0) return 0;
        return done;
    }
    void close() {
        // Clearing the handle here makes the destructor's later close do nothing.
        if (handle_ >= 0) close_data_file(std::exchange(handle_, int16_t(-1)));
    }

  private:
    int16_t handle_;
};

// The palette part shared by every sink: chunks land in the scratch buffer
// or the caller's, and mode 1 offers them to the DAC.
class ChunkStore : public PictureSink {
  public:
    explicit ChunkStore(const PaletteDestination& palette) : palette_(palette) {}
    std::span<uint8_t> chunk_buffer() override {
        // The caller's buffer is used only in mode 2 with a non-null pointer. Otherwise every
        // chunk overwrites the 774-byte scratch buffer, replacing the one before it.
        if (palette_.mode == kPaletteToBuffer && palette_.buffer)
            return {palette_.buffer, palette_.capacity};
        return scratch_;
    }
    void chunk_stored(const uint8_t* chunk) override {
        // In mode 1 every chunk that fits goes to set_palette_chunk as it arrives, before any
        // pixel is read.
        if (palette_.mode == kPaletteApply) set_palette_chunk(chunk);
    }

  private:
    PaletteDestination palette_;
    uint8_t scratch_[kPaletteChunkSize] = {};
};

class PageSink : public ChunkStore {
  public:
    PageSink(uint16_t target, int16_t x, int16_t y, const PaletteDestination& palette)
        : ChunkStore(palette), target_(target), x_(x), y_(y) {}
    bool begin_image(uint16_t width, uint16_t height, const char** error) override {
        // Returning false without an error text stops the reader before the pixels and does not
        // count as damage, which palette-only loads rely on.
        if (target_ & kNoImageTarget) return false;
        if (width > kPageWidth || height > kPageHeight) {
            *error = "the picture is larger than a page";
            return false;
        }
        width_ = width;
        return true;
    }
    void row(uint16_t y, const uint8_t* pixels) override {
        // Only the low three bits of the target choose the page. For an odd width, write_pixel_row
        // also reads pixels[width], which is the reader's spare row byte.
        write_pixel_row(pixels, target_ & 7, x_, int16_t(y_ + y), width_);
    }

  private:
    uint16_t target_;
    int16_t x_, y_;
    uint16_t width_ = 0;
};

class SpriteSink : public ChunkStore {
  public:
    SpriteSink() : ChunkStore(PaletteDestination{}) {}
    bool begin_image(uint16_t width, uint16_t height, const char**) override {
        started_ = true;
        begin_sprite(width, height);
        return true;
    }
    void row(uint16_t, const uint8_t* pixels) override { add_sprite_row(pixels); }
    uint16_t finish() {
        // A file with no image, or one with a zero width or height, never calls begin_image. A 0 x
        // 0 sprite is begun here so that end_sprite always follows a begin_sprite.
        if (!started_) begin_sprite(0, 0);
        return end_sprite();
    }

  private:
    bool started_ = false;
};

// A damaged data file ends the program like a missing one.
void damaged_or_continue(const char* name, const char* damage) {
    if (!damage) return;
    log_warning("%s: %s", name, damage);
    file_error_exit(name);
}

}  // namespace

const char* load_picture_from(PictureSource& source, uint16_t target, int16_t x, int16_t y,
                              const PaletteDestination& palette) {
    PageSink sink(target, x, y, palette);
    return read_picture(source, sink);
}

void load_picture(uint16_t target, int16_t x, int16_t y, const char* name,
                  const PaletteDestination& palette) {
    DataFileSource source(name);
    const char* damage = load_picture_from(source, target, x, y, palette);
    // The file is closed before the damage check, so its handle is released before the exit path
    // can run.
    source.close();
    damaged_or_continue(name, damage);
}

void load_picture_with_palette(uint16_t page, const char* name) {
    load_picture(page, 0, 0, name, {kPaletteApply});
}

void load_picture_only(uint16_t page, const char* name) {
    load_picture(page, 0, 0, name, {kPaletteKeep});
}

void load_palette(const char* name) {
    // kNoImageTarget makes begin_image refuse, so only the chunks before the image are read.
    load_picture(kNoImageTarget, 0, 0, name, {kPaletteApply});
}

void load_palette_into(const char* name, uint8_t* buffer, size_t capacity) {
    load_picture(kNoImageTarget, 0, 0, name, {kPaletteToBuffer, buffer, capacity});
}

uint16_t load_sprite_picture(const char* name) {
    DataFileSource source(name);
    SpriteSink sink;
    const char* damage = read_picture(source, sink);
    source.close();
    damaged_or_continue(name, damage);
    return sink.finish();
}

// The packed writer.

namespace {

// 1535 paragraphs of 16 bytes, 24,560 bytes, are taken from DOS at open and given back at close.
// Only the allocation and the release are checked.
constexpr uint16_t kDictionaryParagraphs = 1535;
constexpr size_t kWriteBufferSize = 512;

struct PackedWriter {
    int16_t handle = -1;
    uint16_t dictionary = 0;
    std::vector<uint8_t> buffer;
    std::unique_ptr<PackedEncoder> encoder;
    bool failed = false;
};

PackedWriter g_writer;

void flush_writer() {
    if (g_writer.buffer.empty()) return;
    int16_t n = int16_t(g_writer.buffer.size());
    int16_t done = dos::write(g_writer.handle, g_writer.buffer.data(), uint16_t(n));
    if (done != n) {
        // A short count without an error is a full disk, as DOS reports it.
        if (done >= 0 && !g_writer.failed) dos::game_errno = dos::kErrNoSpace;
        g_writer.failed = true;
    }
    // The buffer is emptied even after a failed write. Later bytes are still written, and failed
    // stays set for close.
    g_writer.buffer.clear();
}

}  // namespace

uint16_t open_packed_writer(const char* name, uint16_t width, uint16_t height) {
    g_writer = PackedWriter{};
    g_writer.handle = dos::creat(name);
    if (g_writer.handle < 0) return kDosAccessDenied;
    if (dos_allocate(kDictionaryParagraphs, &g_writer.dictionary, nullptr) != kDosOk) {
        dos::close(g_writer.handle);
        g_writer = PackedWriter{};
        return kDosNoMemory;
    }
    // The header is "X0", a zero length that close patches, then width and height, low byte first.
    // The encoder appends into this buffer and puts its largest-width byte before its first code.
    g_writer.buffer = {
        'X', '0', 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
    g_writer.encoder = std::make_unique<PackedEncoder>(g_writer.buffer);
    return kDosOk;
}

void write_packed_byte(uint8_t b) {
    if (!g_writer.encoder) return;
    g_writer.encoder->put(b);
    if (g_writer.buffer.size() >= kWriteBufferSize) flush_writer();
}

uint16_t close_packed_writer() {
    if (!g_writer.encoder) return kDosInvalidHandle;
    g_writer.encoder->finish();
    flush_writer();
    uint16_t result = kDosOk;
    if (dos_free(g_writer.dictionary) != kDosOk) result = kDosBadBlock;
    int16_t handle = g_writer.handle;
    int32_t size = dos::lseek(handle, 0, 1);
    // The length counts everything after the identifier and the length itself: a 1000-byte file
    // stores 996, as bytes E4 03.
    uint8_t length[2] = {uint8_t(size - 4), uint8_t((size - 4) >> 8)};
    // The patch is skipped after any failed write, when the size is under 4, or when the seek to
    // offset 2 fails.
    const int16_t patched = g_writer.failed || size < 4 || dos::lseek(handle, 2, 0) != 2
                                ? int16_t(-1)
                                : dos::write(handle, length, 2);
    if (patched >= 0 && patched != 2) dos::game_errno = dos::kErrNoSpace;
    // Later failures overwrite 9 with 6, so 9 is returned only when every other step succeeded.
    if (patched != 2) result = kDosInvalidHandle;
    if (dos::close(handle) != 0) result = kDosInvalidHandle;
    g_writer = PackedWriter{};
    return result;
}
