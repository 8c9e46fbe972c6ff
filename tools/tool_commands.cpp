#include "tool_commands.h"

#include "hq4x_tool.h"
#include "mkdata/mkdata.h"

namespace {

constexpr ToolCommand kCommands[] = {
    {"mkdata", "generate the free data set: mkdata [--assets DIR] [--preview] OUTDIR", run_mkdata},
    {"hq4x", "enlarge a picture of up to 320 x 200 fourfold: hq4x IN.png OUT.png", run_hq4x_tool},
};

}  // namespace

std::span<const ToolCommand> tool_commands() { return kCommands; }
