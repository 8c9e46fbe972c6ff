// Runs vorrin-tool with arguments and collects what it prints.
#pragma once

#include <string>

struct ToolRun {
    int status;
    std::string output;  // standard output and error together
};

// `arguments` follow the tool's name, e.g. "save-info FILE.SVE".
ToolRun run_tool(const std::string& arguments);
