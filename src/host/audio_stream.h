// The audio device: one SDL playback stream fed from the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class AudioStream {
  public:
    virtual ~AudioStream() = default;
    // Bytes queued and not yet played.
    virtual uint32_t queued_bytes() = 0;
    virtual void put(const void* data, uint32_t bytes) = 0;
};

// Opens the default playback device for signed 16-bit stereo at `rate`
// frames a second and starts it. On failure returns nullptr with SDL's error
// text in `error`.
std::unique_ptr<AudioStream> open_audio_stream(uint32_t rate, std::string& error);
