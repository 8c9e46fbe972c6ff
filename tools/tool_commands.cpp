#include "tool_commands.h"

#include "mkdata/mkdata.h"
#include "pic_tools.h"

namespace {

constexpr ToolCommand kCommands[] = {
    {"mkdata", "generate the free data set: mkdata [--assets DIR] [--preview] OUTDIR", run_mkdata},
    {"pic2png", "picture to indexed PNG: pic2png IN.pic OUT.png [--palette FILE]", run_pic2png},
    {"png2pic", "indexed PNG to picture: png2pic IN.png OUT.pic [--no-palette]", run_png2pic},
};

}  // namespace

std::span<const ToolCommand> tool_commands() { return kCommands; }
