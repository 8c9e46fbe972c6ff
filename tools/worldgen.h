#pragma once

// vorrin-tool worldgen: builds a world headless from a seed and writes it as
// the map file of a saved game (and, on request, a PNG of its terrain).
int run_worldgen(int argc, char** argv);
