// Process entry: SDL's application wrapper calls the host main routine.
#define SDL_MAIN_HANDLED
#include <SDL3/SDL_main.h>

#include "game/flow/game_main.h"
#include "host/host_main.h"

namespace {

int host_main(int argc, char** argv) { run_host(argc, argv, game::game_main); }

}  // namespace

int main(int argc, char** argv) { return SDL_RunApp(argc, argv, host_main, nullptr); }
