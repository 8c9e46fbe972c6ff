#include "tool_commands.h"

#include "mkdata/mkdata.h"
#include "save_info.h"

namespace {

constexpr ToolCommand kCommands[] = {
    {"mkdata", "generate the free data set: mkdata [--assets DIR] [--preview] OUTDIR", run_mkdata},
    {"save-info", "print a saved game as JSON: save-info FILE.SVE [--full]", run_save_info},
};

}  // namespace

std::span<const ToolCommand> tool_commands() { return kCommands; }
