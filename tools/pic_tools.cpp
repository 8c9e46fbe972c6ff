// Converting the game's pictures to indexed PNG files and back, for people
// who inspect or change them.
#include "pic_tools.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/png_file.h"
#include "video/picture_reader.h"
#include "video/picture_writer.h"

namespace {

// Adapts an open FILE to PictureSource. It does not close the file; read_picture_file does that.
class FileSource : public PictureSource {
  public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    // Returns fewer bytes than asked at end of file or on an error, as fread does.
    size_t read(uint8_t* out, size_t size) override { return std::fread(out, 1, size, file_); }

  private:
    std::FILE* file_;
};

// Collects a picture's palette chunk and, when asked, its pixels.
class ToolSink : public PictureSink {
  public:
    explicit ToolSink(bool want_image) : want_image_(want_image) {}
    std::span<uint8_t> chunk_buffer() override { return chunk_; }
    void chunk_stored(const uint8_t* chunk) override {
        // Bytes 0..1 must be "M0", bytes 4 and 5 give the first and last index, and the RGB
        // triples start at byte 6. A chunk with last < first is ignored, and a later valid chunk
        // replaces an earlier one's fields.
        if (chunk[0] != 'M' || chunk[1] != '0' || chunk[5] < chunk[4]) return;
        has_palette = true;
        first = chunk[4];
        last = chunk[5];
        std::memcpy(colours, chunk + 6, size_t(3) * (last - first + 1));
    }
    bool begin_image(uint16_t w, uint16_t h, const char**) override {
        // A palette-only sink declines the image, so width and height stay 0.
        if (!want_image_) return false;
        width = w;
        height = h;
        pixels.assign(size_t(w) * h, 0);
        return true;
    }
    void row(uint16_t y, const uint8_t* row_pixels) override {
        // Row y is copied to offset y * width, which relies on begin_image having sized pixels
        // first.
        std::memcpy(pixels.data() + size_t(y) * width, row_pixels, width);
    }

    bool has_palette = false;
    uint8_t first = 0, last = 0;
    uint8_t colours[768] = {};
    uint16_t width = 0, height = 0;
    std::vector<uint8_t> pixels;

  private:
    bool want_image_;
    uint8_t chunk_[kPaletteChunkSize] = {};
};

bool read_picture_file(const char* path, ToolSink* sink, std::string* error) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        *error = std::string("cannot open ") + path;
        return false;
    }
    FileSource source(file);
    const char* damage = read_picture(source, *sink);
    // The file is closed whether or not reading succeeded, and any message is prefixed with the
    // path.
    std::fclose(file);
    if (damage) {
        *error = std::string(path) + ": " + damage;
        return false;
    }
    return true;
}

}  // namespace

bool read_picture_pixels(const char* path, std::vector<uint8_t>* pixels, uint16_t* width,
                         uint16_t* height, std::string* error) {
    ToolSink sink(true);
    if (!read_picture_file(path, &sink, error)) return false;
    *pixels = std::move(sink.pixels);
    *width = sink.width;
    *height = sink.height;
    return true;
}

namespace {

int fail(const char* command, const std::string& message) {
    // Always returns 1, so a command can pass it straight back as its exit status.
    std::fprintf(stderr, "vorrin-tool %s: %s\n", command, message.c_str());
    return 1;
}

}  // namespace

int run_pic2png(int argc, char** argv) {
    const char* paths[2] = {};
    const char* palette_path = nullptr;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        // There must be exactly two plain paths. A third path or any other dash argument sets
        // count to 3 to force the usage text, and so does "--palette" as the last argument with no
        // value.
        if (!std::strcmp(argv[i], "--palette") && i + 1 < argc)
            palette_path = argv[++i];
        else if (argv[i][0] != '-' && count < 2)
            paths[count++] = argv[i];
        else
            count = 3;
    }
    if (count != 2) {
        std::fputs(kPic2PngUsage, stderr);
        return 1;
    }
    std::string error;
    ToolSink picture(true);
    if (!read_picture_file(paths[0], &picture, &error)) return fail("pic2png", error);
    if (picture.width == 0) return fail("pic2png", std::string(paths[0]) + " holds no image");
    // The picture's own palette is used unless --palette names another file, which takes over.
    const ToolSink* palette = picture.has_palette ? &picture : nullptr;
    ToolSink palette_file(false);
    if (palette_path) {
        if (!read_picture_file(palette_path, &palette_file, &error)) return fail("pic2png", error);
        if (!palette_file.has_palette)
            return fail("pic2png", std::string(palette_path) + " holds no palette");
        palette = &palette_file;
    }
    IndexedImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.pixels = picture.pixels;
    // There is at least one entry per index used. A palette starting at 0 extends the table to its
    // last index, and a palette starting later forces all 256. Example: pixels up to 40 and a
    // palette covering 0..15 give 41 entries, with 16..40 as greys of level i.
    unsigned entries = 1;
    for (uint8_t p : image.pixels) entries = std::max(entries, unsigned(p) + 1);
    if (palette && palette->first == 0) entries = std::max(entries, unsigned(palette->last) + 1);
    if (palette && palette->first > 0) entries = 256;
    for (unsigned i = 0; i < entries; ++i) {
        bool own = palette && i >= palette->first && i <= palette->last;
        for (int c = 0; c < 3; ++c)
            image.palette.push_back(
                own ? dac_to_8bit(palette->colours[3 * (i - palette->first) + c]) : uint8_t(i));
    }
    if (!write_indexed_png(paths[1], image, &error)) return fail("pic2png", error);
    return 0;
}

int run_png2pic(int argc, char** argv) {
    const char* paths[2] = {};
    bool with_palette = true;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        // Only the two paths and "--no-palette" are accepted; anything else prints the usage text.
        if (!std::strcmp(argv[i], "--no-palette"))
            with_palette = false;
        else if (argv[i][0] != '-' && count < 2)
            paths[count++] = argv[i];
        else
            count = 3;
    }
    if (count != 2) {
        std::fputs(kPng2PicUsage, stderr);
        return 1;
    }
    IndexedImage image;
    std::string error;
    if (!read_indexed_png(paths[0], &image, &error)) return fail("png2pic", error);
    if (image.width > 320 || image.height > 200)
        return fail("png2pic", std::string(paths[0]) + " is larger than 320 x 200");
    std::vector<uint8_t> rgb;
    // Each PNG palette channel is converted back to DAC form, so palette.count is the number of
    // RGB triples.
    for (uint8_t c : image.palette) rgb.push_back(eight_bit_to_dac(c));
    PictureGraphicsPalette palette{0, uint16_t(rgb.size() / 3), rgb.data()};
    std::vector<uint8_t> file =
        encode_picture(image.pixels.data(), uint16_t(image.width), uint16_t(image.height),
                       with_palette && palette.count ? &palette : nullptr);
    std::FILE* out = std::fopen(paths[1], "wb");
    if (!out) return fail("png2pic", std::string("cannot create ") + paths[1]);
    bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // A failing fclose also counts as a write error, since buffered bytes may not have reached the
    // file.
    if (std::fclose(out) != 0) ok = false;
    if (!ok) return fail("png2pic", std::string("cannot write ") + paths[1]);
    return 0;
}
