// vorrin-tool: the project's tools behind one command.
#include <cstdio>
#include <cstring>

#include "tool_commands.h"

namespace {

constexpr const char* kToolUsage =
    "usage: vorrin-tool COMMAND [ARGS]\n"
    "commands:\n";

void print_usage(FILE* out) {
    std::fputs(kToolUsage, out);
    for (const ToolCommand& c : tool_commands())
        std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        print_usage(stderr);
        return 1;
    }
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        print_usage(stdout);
        return 0;
    }
    for (const ToolCommand& c : tool_commands()) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        // "COMMAND --help" (or -h) anywhere among its arguments: the
        // command's usage on the standard output, and success.
        for (int i = 2; i < argc; ++i) {
            if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
                std::fputs(c.usage, stdout);
                return 0;
            }
        }
        return c.run(argc - 1, argv + 1);
    }
    std::fprintf(stderr, "vorrin-tool: unknown command '%s'\n", argv[1]);
    print_usage(stderr);
    return 1;
}
