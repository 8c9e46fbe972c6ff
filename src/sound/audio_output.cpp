/*
 * Feeds FM-chip samples to a host audio stream at the pace of the host clock. render_audio_until
 * works out how many frames are due since an anchor time and renders them in chunks of up to 512
 * frames. A stream is opened once by open_audio or handed in by use_audio_stream, and both restart
 * the anchor at the current time with nothing produced. Without a stream, each render call returns
 * at once.
 */
#include "sound/audio_output.h"

#include <algorithm>
#include <string>

#include "host/audio_stream.h"
#include "host/host_clock.h"
#include "host/process.h"
#include "sound/fm_chip.h"

namespace {

constexpr uint64_t kNsPerSecond = 1'000'000'000;
// Two int16 values per frame, as g_chunk is laid out.
constexpr uint32_t kFrameBytes = 4;
constexpr uint32_t kLeadInFrames = 1988;       // 40 ms of silence after an underrun
constexpr uint64_t kLateLimitFrames = 12'429;  // 0.25 s
constexpr uint32_t kQueueLimitFrames = 7457;   // 0.15 s
constexpr uint32_t kChunkFrames = 512;

struct AudioOutput {
    bool tried = false;
    std::unique_ptr<AudioStream> stream;
    uint64_t anchor_ns = 0;  // host time of frame 0
    uint64_t produced = 0;   // frames rendered since the anchor
};

AudioOutput g_output;
int16_t g_chunk[kChunkFrames * 2];
const int16_t kLeadIn[kLeadInFrames * 2] = {};

void start_stream(std::unique_ptr<AudioStream> stream) {
    g_output.tried = true;
    g_output.stream = std::move(stream);
    g_output.anchor_ns = host_now_ns();
    g_output.produced = 0;
}

}  // namespace

bool open_audio() {
    // A failed open is not retried, because tried stays set.
    if (g_output.tried) return g_output.stream != nullptr;
    std::string error;
    std::unique_ptr<AudioStream> stream = open_audio_stream(kFmRate, error);
    if (!stream) log_warning("no sound: %s", error.c_str());
    start_stream(std::move(stream));
    return g_output.stream != nullptr;
}

void render_audio_until(uint64_t time_ns) {
    AudioOutput& out = g_output;
    if (!out.stream) return;
    // A time before the anchor restarts the count from that time and renders nothing.
    if (time_ns < out.anchor_ns) {
        out.anchor_ns = time_ns;
        out.produced = 0;
        return;
    }
    const uint64_t due = (time_ns - out.anchor_ns) * kFmRate / kNsPerSecond;
    // A backlog beyond the late limit is skipped, not rendered: with due at 20,000 and produced at
    // 1,000, produced jumps to 7,571.
    if (out.produced + kLateLimitFrames < due) out.produced = due - kLateLimitFrames;

    while (out.produced < due) {
        const uint32_t n = uint32_t(std::min<uint64_t>(due - out.produced, kChunkFrames));
        fm_render(n, g_chunk);
        const uint32_t queued = out.stream->queued_bytes();
        // An empty queue means the stream ran dry, so silence goes in ahead of the chunk.
        if (queued == 0) {
            out.stream->put(kLeadIn, kLeadInFrames * kFrameBytes);
            out.stream->put(g_chunk, n * kFrameBytes);
        } else if (queued <= kQueueLimitFrames * kFrameBytes) {
            out.stream->put(g_chunk, n * kFrameBytes);
        }
        out.produced += n;
    }
    // The anchor moves at most one second per call, which keeps produced small; due is then
    // measured from the new anchor.
    if (out.produced >= kFmRate) {
        out.anchor_ns += kNsPerSecond;
        out.produced -= kFmRate;
    }
}

void use_audio_stream(std::unique_ptr<AudioStream> stream) {
    start_stream(std::move(stream));
}

void reset_audio_output() {
    g_output = AudioOutput{};
}
