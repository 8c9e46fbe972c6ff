/*
 * Holds the static memory image whose start pc_memory returns.
 */
#include "host/pc_memory.h"

namespace {

alignas(16) uint8_t g_memory[kPcMemorySize];

}  // namespace

uint8_t* pc_memory() {
    return g_memory;
}
