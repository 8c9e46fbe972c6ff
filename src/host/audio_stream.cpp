/*
 * Opens SDL's default playback device as one stream of signed 16-bit little-endian stereo and
 * wraps it behind AudioStream, whose two methods pass straight to SDL's stream queue.
 */
#include "host/audio_stream.h"

#include <SDL3/SDL.h>

namespace {

class SdlAudioStream final : public AudioStream {
  public:
    explicit SdlAudioStream(SDL_AudioStream* stream) : stream_(stream) {}
    // The stream stays open until SDL shuts down with the process.
    ~SdlAudioStream() override = default;

    uint32_t queued_bytes() override {
        const int queued = SDL_GetAudioStreamQueued(stream_);
        // SDL reports an error as a negative count, which is read here as nothing queued.
        return queued > 0 ? uint32_t(queued) : 0;
    }
    void put(const void* data, uint32_t bytes) override {
        SDL_PutAudioStreamData(stream_, data, int(bytes));
    }

  private:
    SDL_AudioStream* stream_;
};

}  // namespace

std::unique_ptr<AudioStream> open_audio_stream(uint32_t rate, std::string& error) {
    if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        error = SDL_GetError();
        return nullptr;
    }
    const SDL_AudioSpec format = {SDL_AUDIO_S16LE, 2, int(rate)};
    SDL_AudioStream* stream =
        SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &format, nullptr, nullptr);
    // SDL opens the device paused, so it must be resumed before sound plays; a stream that cannot
    // be resumed is destroyed so nothing stays open on failure.
    if (!stream || !SDL_ResumeAudioStreamDevice(stream)) {
        error = SDL_GetError();
        if (stream) SDL_DestroyAudioStream(stream);
        return nullptr;
    }
    return std::make_unique<SdlAudioStream>(stream);
}
