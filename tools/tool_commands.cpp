#include "tool_commands.h"

#include "mkdata/mkdata.h"

namespace {

constexpr ToolCommand kCommands[] = {
    {"mkdata", "generate the free data set: mkdata [--assets DIR] [--preview] OUTDIR", run_mkdata},
};

}  // namespace

std::span<const ToolCommand> tool_commands() { return kCommands; }
