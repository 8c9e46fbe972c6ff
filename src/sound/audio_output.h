// The FM chip's output, rendered on the main thread up to emulated time and
// queued on the audio device.
#pragma once

#include <cstdint>
#include <memory>

class AudioStream;

// Opens the audio device once (later calls repeat the first answer); on
// failure writes the "no sound" line and returns false.
bool open_audio();

// Renders the chip up to host time `time_ns` and queues what the device can
// take; without an open device does nothing.
void render_audio_until(uint64_t time_ns);

// Test seams: render into `stream` as if the device had just opened, and
// forget the device so that `open_audio` tries again.
void use_audio_stream(std::unique_ptr<AudioStream> stream);
void reset_audio_output();
