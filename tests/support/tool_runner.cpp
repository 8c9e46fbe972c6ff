/*
 * Runs a shell command through popen with standard error merged into standard output, reading
 * everything it prints and then its exit status.
 */
#include "support/tool_runner.h"

#include <sys/wait.h>

#include <cstdio>

ToolRun run_vorrin_tool(const std::string& arguments) {
    return run_command(std::string(VORRIN_TOOL) + " " + arguments);
}

ToolRun run_command(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    ToolRun run{-1, {}};
    if (!pipe) return run;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    int status = pclose(pipe);
    // A command ended by a signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
