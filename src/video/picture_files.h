// The game's picture and palette loaders and its packed-file writer, over
// the game's data files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "video/picture_reader.h"

// A target with this bit set receives no image (palette only).
inline constexpr uint16_t kNoImageTarget = 0x8000;

// Where a picture's chunks go: mode 0 a scratch buffer, mode 1 the scratch
// buffer and then the DAC, mode 2 the caller's buffer (not applied).
struct PaletteDestination {
    uint16_t mode = 0;
    uint8_t* buffer = nullptr;
    size_t capacity = 0;
};
inline constexpr uint16_t kPaletteKeep = 0;
inline constexpr uint16_t kPaletteApply = 1;
inline constexpr uint16_t kPaletteToBuffer = 2;

// The general reader: rows go to page `target` at (x, y) unless the target
// has bit 15 set. Returns nullptr or the text saying how the data is damaged
// (a picture wider or taller than a page is damaged).
const char* load_picture_from(PictureSource& source, uint16_t target, int16_t x, int16_t y,
                              const PaletteDestination& palette);

// The game's forms over data files; a missing or damaged file ends the
// program through the file-error exit.
void load_picture(uint16_t target, int16_t x, int16_t y, const char* name,
                  const PaletteDestination& palette);
void load_picture_with_palette(uint16_t page, const char* name);
void load_picture_only(uint16_t page, const char* name);
void load_palette(const char* name);
// Copies the picture's "M0" chunk into `buffer` (kPaletteChunkSize bytes
// hold a full palette).
void load_palette_into(const char* name, uint8_t* buffer, size_t capacity = kPaletteChunkSize);
// Reads a picture into a new sprite; returns its segment (0 when the heap is exhausted).
uint16_t load_sprite_picture(const char* name);

// The game's packed-file writer: "X0", a length, width, height and the
// stream of bytes fed (already run-length coded). DOS error codes: open
// 0, 5 (cannot create) or 8 (no memory for the dictionary); close 0, 6 (a
// write, the seek or the close failed) or 9 (freeing the dictionary failed).
uint16_t open_packed_writer(const char* name, uint16_t width, uint16_t height);
void write_packed_byte(uint8_t b);
uint16_t close_packed_writer();
