// The table of vorrin-tool's subcommands. Each tool lives in its own file
// and is listed in tool_commands.cpp.
#pragma once

#include <span>

struct ToolCommand {
    const char* name;
    const char* summary;
    // argv[0] is the command's own name.
    int (*run)(int argc, char** argv);
    // Printed for "COMMAND --help" (and by the command on a wrong call).
    const char* usage;
};

std::span<const ToolCommand> tool_commands();
