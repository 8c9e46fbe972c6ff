#include "sound/audio_output.h"

void render_audio_until(uint64_t) {}
