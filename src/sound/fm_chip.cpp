#include "sound/fm_chip.h"

#include <cstring>
#include <memory>

extern "C" {
#include <adplug/nukedopl.h>
}

namespace {

// An operator's envelope at its quietest: attenuated past hearing.
constexpr int16_t kEnvelopeSilent = 0x1FF;

// The chip's state is large (its write buffer alone holds 1024 entries):
// keep it off the stack and out of static storage until the driver starts.
std::unique_ptr<opl3_chip> g_chip;
// Set while every operator is released and decayed: the chip is then not
// clocked until the next register write.
bool g_resting = false;

opl3_chip& chip() {
    if (!g_chip) {
        g_chip = std::make_unique<opl3_chip>();
        OPL3_Reset(g_chip.get(), kFmRate);
    }
    return *g_chip;
}

// No operator is keyed and every envelope has decayed, so nothing sounds
// until a register write keys a note on.
bool all_operators_silent(const opl3_chip& c) {
    for (const opl3_slot& slot : c.slot)
        if (slot.key != 0 || slot.eg_rout != kEnvelopeSilent) return false;
    return true;
}

}  // namespace

void fm_reset(uint32_t rate) {
    OPL3_Reset(&chip(), rate);
    g_resting = false;
}

void fm_write(uint8_t reg, uint8_t value) {
    OPL3_WriteReg(&chip(), reg, value);
    g_resting = false;
}

void fm_render(uint32_t frames, int16_t* out) {
    if (g_resting) {
        std::memset(out, 0, size_t(frames) * 2 * sizeof(int16_t));
        return;
    }
    opl3_chip& c = chip();
    for (uint32_t i = 0; i < frames; ++i) OPL3_Generate(&c, out + 2 * i);
    g_resting = all_operators_silent(c);
}

bool fm_resting() {
    return g_resting;
}
