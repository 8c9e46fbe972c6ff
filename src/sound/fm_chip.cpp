#include "sound/fm_chip.h"

#include <memory>

extern "C" {
#include <adplug/nukedopl.h>
}

namespace {

// The chip's state is large (its write buffer alone holds 1024 entries):
// keep it off the stack and out of static storage until the driver starts.
std::unique_ptr<opl3_chip> g_chip;

opl3_chip& chip() {
    if (!g_chip) {
        g_chip = std::make_unique<opl3_chip>();
        OPL3_Reset(g_chip.get(), kFmRate);
    }
    return *g_chip;
}

}  // namespace

void fm_reset(uint32_t rate) {
    OPL3_Reset(&chip(), rate);
}

void fm_write(uint8_t reg, uint8_t value) {
    OPL3_WriteReg(&chip(), reg, value);
}

void fm_render(uint32_t frames, int16_t* out) {
    opl3_chip& c = chip();
    for (uint32_t i = 0; i < frames; ++i) OPL3_Generate(&c, out + 2 * i);
}
