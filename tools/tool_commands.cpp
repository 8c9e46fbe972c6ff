/*
 * Lists vorrin-tool's subcommands in one constant table. Each entry pairs the name typed on the
 * command line with a one-line summary, the function that runs it and the text printed for its
 * help. tool_commands() hands out a view of that table.
 */
#include "tool_commands.h"

#include "autoplay_tool.h"
#include "battle_inspector.h"
#include "hq4x_tool.h"
#include "mkdata/game_icon.h"
#include "mkdata/mkdata.h"
#include "pic_tools.h"
#include "save_info.h"
#include "worldgen.h"

namespace {

// Kept in the order shown. save-info supplies its full help text as its usage, while each of the
// other entries supplies its usage line.
constexpr ToolCommand kCommands[] = {
    {"mkdata", "generate the free data set: mkdata [--assets DIR] [--preview] OUTDIR", run_mkdata,
     kMkdataUsage},
    {"pic2png", "picture to indexed PNG: pic2png IN.pic OUT.png [--palette FILE]", run_pic2png,
     kPic2PngUsage},
    {"png2pic", "indexed PNG to picture: png2pic IN.png OUT.pic [--no-palette]", run_png2pic,
     kPng2PicUsage},
    {"save-info", "print a saved game as JSON: save-info FILE.SVE [--full] [--city N] [--score] (--help)",
     run_save_info, kSaveInfoHelp},
    {"hq4x", "enlarge a picture of up to 320 x 200 fourfold: hq4x IN.png OUT.png", run_hq4x_tool,
     kHq4xToolUsage},
    {"battle", "an attack as the game would weigh it: battle GAME.SVE --attacker P:U --toward DIR",
     run_battle, kBattleUsage},
    {"worldgen", "build a world headless: worldgen --seed N [--land L] ... [--png F] OUT",
     run_worldgen, kWorldgenUsage},
    {"icon", "draw the game's desktop icon: icon OUTDIR", run_icon, kIconUsage},
    {"autoplay", "a whole game played by the computer: autoplay --seed N --turns T [--check] ...",
     run_autoplay_tool, kAutoplayUsage},
};

}  // namespace

// The span views a static array, so it stays valid for the whole program.
std::span<const ToolCommand> tool_commands() {
    return kCommands;
}
