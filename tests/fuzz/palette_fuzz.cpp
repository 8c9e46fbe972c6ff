// Palette files (".pal"): read for the palette alone, once applied to the
// DAC and once copied into a caller's palette buffer.
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "video/picture_files.h"
#include "video/picture_reader.h"

namespace fuzz {

void feed_palette(const uint8_t* data, size_t size) {
    start_video_machine();
    MemoryPictureSource applied(Input(data, size));
    load_picture_from(applied, kNoImageTarget, 0, 0, PaletteDestination{kPaletteApply, nullptr, 0});
    static uint8_t buffer[kPaletteChunkSize];
    MemoryPictureSource copied(Input(data, size));
    load_picture_from(copied, kNoImageTarget, 0, 0,
                      PaletteDestination{kPaletteToBuffer, buffer, sizeof buffer});
}

}  // namespace fuzz
