// Pictures (".pic"): the chunk list, the palette chunk and the packed image
// placed on a page, as the game loads every picture.
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "video/picture_files.h"
#include "video/picture_reader.h"

namespace fuzz {

void feed_picture(const uint8_t* data, size_t size) {
    start_video_machine();
    static uint8_t palette[kPaletteChunkSize];
    MemoryPictureSource source(Input(data, size));
    const PaletteDestination destination{kPaletteToBuffer, palette, sizeof palette};
    load_picture_from(source, 1, 0, 0, destination);
}

}  // namespace fuzz
