// The SDL window, for the host's own input handling (warping the pointer).
#pragma once

struct SDL_Window;

// nullptr before init_video and after shutdown_video.
SDL_Window* host_window();
