#pragma once

// vorrin-tool hq4x IN.png OUT.png
inline constexpr const char* kHq4xToolUsage = "usage: vorrin-tool hq4x IN.png OUT.png\n";

int run_hq4x_tool(int argc, char** argv);
