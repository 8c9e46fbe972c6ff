// "Feed this buffer to reader X": one entry per reader of outside input,
// each through the game's own code path. The libFuzzer programs and the
// corpus regression test call the same entries.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// A picture (".pic"): its chunks, palette and image onto a page.
void feed_picture(const uint8_t* data, size_t size);
// A palette file (".pal"): read for its palette only, applied to the DAC.
void feed_palette(const uint8_t* data, size_t size);
// "fonts.dm": the font table, then every character of every font drawn.
void feed_fonts(const uint8_t* data, size_t size);
// An MZ driver program loaded and activated by the loader.
void feed_program_loader(const uint8_t* data, size_t size);
// The sound driver's music block: two commands, then thousands of ticks.
void feed_music(const uint8_t* data, size_t size);
// A keyed text file with its index: sections looked up, placeholders
// replaced, lines wrapped.
void feed_keyed_text(const uint8_t* data, size_t size);
// A saved game: the ".SVE" image followed by the map file, through the
// game's load with its checks.
void feed_saved_game(const uint8_t* data, size_t size);
// "fame.dta": loaded, ranked against, a game entered and written back.
void feed_hall_of_fame(const uint8_t* data, size_t size);
// The replay log of a saved game, read back record by record.
void feed_replay_log(const uint8_t* data, size_t size);
// A PNG converted by png2pic.
void feed_png2pic(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;  // also the corpus folder's name
    void (*feed)(const uint8_t* data, size_t size);
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"picture", feed_picture},
    {"palette", feed_palette},
    {"fonts", feed_fonts},
    {"program_loader", feed_program_loader},
    {"music", feed_music},
    {"keyed_text", feed_keyed_text},
    {"saved_game", feed_saved_game},
    {"hall_of_fame", feed_hall_of_fame},
    {"replay_log", feed_replay_log},
    {"png2pic", feed_png2pic},
};

}  // namespace fuzz
