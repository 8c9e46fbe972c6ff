#pragma once

// vorrin-tool hq4x IN.png OUT.png
int run_hq4x_tool(int argc, char** argv);
