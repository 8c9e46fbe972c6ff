// The FM chip's output, rendered on the main thread up to emulated time.
#pragma once

#include <cstdint>

void render_audio_until(uint64_t time_ns);
