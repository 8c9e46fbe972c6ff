// What every reader's feed shares: a scratch directory that stands as both
// the game and the save directory, files written into it, and the program's
// exits (a fatal refusal of a damaged file, the file-error exit) caught so
// that one input ends its run and the next one starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fuzz {

using Input = std::span<const uint8_t>;

// Made once per process, removed at its end; set as the game and the save
// directory whenever a feed asks for it.
const std::string& scratch_directory();
void use_scratch_directories();
// Writes `bytes` as `name` in the scratch directory.
void write_scratch_file(const char* name, Input bytes);

// Runs `body`; a fatal error or an exit of the program inside it ends only
// the body. Returns false when the program would have ended.
bool run_guarded(void (*body)(Input), Input input);

// Once per process: a fresh memory image with the graphics driver's slots declared and pages
// 1 and 2 bound (the world page and the map page).
void start_video_machine();

// Once per process: the sound output goes to a stream that drops what it is
// given, so a driver start connects the chip without opening a device.
void use_silent_audio();

// The little-endian word at `at` of the input, 0 past its end.
uint16_t input_word(Input input, size_t at);

}  // namespace fuzz
