// Runs the built vorrin-tool with a command line and collects what it
// prints (standard output and error together) and its exit status.
#pragma once

#include <string>

struct ToolRun {
    int status;  // -1 when the tool did not exit normally
    std::string output;
};

// `arguments` follow the tool's name, e.g. "save-info GAME.SVE --full".
ToolRun run_vorrin_tool(const std::string& arguments);

// Any shell command line, collected the same way.
ToolRun run_command(const std::string& command);
