#include "mkdata/driver_programs.h"

#include <algorithm>

namespace {

constexpr size_t kMzHeaderBytes = 28;
constexpr size_t kRelocationTable = 0x1C;
constexpr uint16_t kDataSegmentField = 0x2A;

void put_word(std::vector<uint8_t>& v, size_t at, unsigned value) {
    v[at] = uint8_t(value & 0xFF);
    v[at + 1] = uint8_t((value >> 8) & 0xFF);
}

}  // namespace

std::vector<uint8_t> build_driver_program(const DriverProgram& program) {
    // The image: a two-instruction stub that ends the program when DOS runs
    // it directly, the driver header, and the data block from paragraph 4.
    const size_t data_at = size_t(kDriverDataParagraph) * 16;
    std::vector<uint8_t> image(data_at + std::max<size_t>(program.data_size, program.data.size()));
    const uint8_t stub[] = {0xB8, 0x00, 0x4C, 0xCD, 0x21};  // mov ax,4C00h; int 21h
    std::copy(std::begin(stub), std::end(stub), image.begin());
    for (size_t i = 0; i < program.name.size() && i < 12; ++i)
        image[0x10 + i] = uint8_t(program.name[i]);
    put_word(image, kDataSegmentField, kDriverDataParagraph);
    put_word(image, 0x2C, program.data_size);
    put_word(image, 0x2E, program.first_slot);
    put_word(image, 0x30, program.slot_count);
    std::copy(program.data.begin(), program.data.end(), image.begin() + data_at);

    const size_t header_bytes = 32;  // 28-byte header + one relocation entry
    std::vector<uint8_t> file(header_bytes, 0);
    const size_t total = header_bytes + image.size();
    file[0] = 'M';
    file[1] = 'Z';
    put_word(file, 2, unsigned(total % 512));
    put_word(file, 4, unsigned((total + 511) / 512));
    put_word(file, 6, 1);                      // relocation entries
    put_word(file, 8, header_bytes / 16);      // header paragraphs
    put_word(file, 10, 0);                     // extra paragraphs needed
    put_word(file, 12, 0xFFFF);                // extra paragraphs wanted
    put_word(file, 14, kDriverDataParagraph);  // SS
    put_word(file, 16, 0x0100);                // SP
    put_word(file, 20, 0);                     // IP
    put_word(file, 22, 0);                     // CS
    put_word(file, 24, kRelocationTable);
    put_word(file, 26, 0);  // overlay number
    static_assert(kMzHeaderBytes == kRelocationTable);
    put_word(file, kRelocationTable, kDataSegmentField);  // entry: offset 0x2A,
    put_word(file, kRelocationTable + 2, 0);              // segment 0
    file.resize(total);
    std::copy(image.begin(), image.end(), file.begin() + long(header_bytes));
    return file;
}

std::vector<uint8_t> build_misc_overlay() {
    // Slots 50..99, among them the keyboard slots 91 and 92.
    return build_driver_program({"MISCOVR.EXE", 50, 50, 16, {}});
}

std::vector<uint8_t> build_graphics_driver(const Palette& default_palette) {
    // Data segment: 128 default colours at 0x50; the font file is loaded at
    // 0x630, right behind the data block.
    DriverProgram p{"MGRAPHIC.EXE", 0, 50, 0x630, std::vector<uint8_t>(0x630, 0)};
    for (int i = 0; i < 128; ++i) {
        p.data[0x50 + 3 * i] = default_palette.colours[i].r;
        p.data[0x51 + 3 * i] = default_palette.colours[i].g;
        p.data[0x52 + 3 * i] = default_palette.colours[i].b;
    }
    return build_driver_program(p);
}

std::vector<uint8_t> build_silent_sound_driver() {
    return build_driver_program({"NSOUND.DML", 100, 11, 16, {}});
}

std::vector<uint8_t> build_adlib_driver(const std::vector<uint8_t>& music_block) {
    DriverProgram p{"ASOUND.DML", 100, 11, 30'368, music_block};
    return build_driver_program(p);
}
