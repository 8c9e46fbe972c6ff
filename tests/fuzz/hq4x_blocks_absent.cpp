// The fuzz build's stand-in for the hq4x block table, whose compile-time
// reading clang cannot do in reasonable time. No reader under fuzzing scales
// a frame; reaching a block is a fatal error, never a wrong picture.
#include "host/hq4x_blocks.h"
#include "host/process.h"

namespace {

void not_built(const uint32_t*, unsigned, uint32_t*, std::ptrdiff_t) {
    fatal_error("hq4x is not built into the fuzz harnesses");
}

std::array<Hq4xBlockFn, 256> all_not_built() {
    std::array<Hq4xBlockFn, 256> table{};
    table.fill(not_built);
    return table;
}

}  // namespace

const std::array<Hq4xBlockFn, 256> kHq4xBlockFns = all_not_built();
const std::array<Hq4xPatternTests, 256> kHq4xPatternTests{};
