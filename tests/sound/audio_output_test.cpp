/*
 * Tests how FM audio is rendered into a stream, using a virtual clock and a fake stream. SetUp
 * installs the clock, resets output and the FM chip, and hands over a FakeAudioStream; puts
 * records the byte count of each put, and queued sets what the stream reports as already queued.
 * render_at moves the clock and renders up to that time. Expected sizes come from frames_for,
 * which truncates to whole frames at kFmRate, with 4 bytes a frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/host_clock.h"
#include "sound/fm_chip.h"
#include "sound_fixture.h"
#include "support/virtual_clock.h"

namespace {

constexpr uint32_t kLeadInBytes = 7952;
constexpr uint64_t kMs = 1'000'000;

class AudioOutput : public ::testing::Test {
  protected:
    VirtualClock clock;
    FakeAudioStream* stream = nullptr;

    void SetUp() override {
        set_host_clock(&clock);
        reset_audio_output();
        fm_reset(kFmRate);
        auto fake = std::make_unique<FakeAudioStream>();
        stream = fake.get();
        use_audio_stream(std::move(fake));
    }
    void TearDown() override {
        reset_audio_output();
        set_host_clock(nullptr);
    }
    void render_at(uint64_t ns) {
        clock.set_now(ns);
        render_audio_until(ns);
    }
    static uint32_t frames_for(uint64_t ns) { return uint32_t(ns * kFmRate / 1'000'000'000); }
};

TEST_F(AudioOutput, EmptyQueueGetsTheSilenceLeadIn) {
    // The fake starts with an empty queue, so the first put is the silent lead-in and the rendered
    // 10 ms follow it.
    const uint64_t start = clock.now_ns();
    render_at(start + 10 * kMs);
    ASSERT_EQ(stream->puts.size(), 2u);
    EXPECT_EQ(stream->puts[0], kLeadInBytes);
    EXPECT_EQ(stream->puts[1], frames_for(10 * kMs) * 4);
    for (uint32_t i = 0; i < kLeadInBytes / 2; ++i) ASSERT_EQ(stream->samples[i], 0);
}

TEST_F(AudioOutput, RenderingTwiceToTheSameTimeProducesNothing) {
    const uint64_t start = clock.now_ns();
    // A non-empty queue skips the lead-in, so only rendered frames are counted.
    stream->queued = 4000;
    render_at(start + 20 * kMs);
    const uint32_t bytes = stream->total_bytes();
    EXPECT_EQ(bytes, frames_for(20 * kMs) * 4);
    render_at(start + 20 * kMs);
    EXPECT_EQ(stream->total_bytes(), bytes);
}

TEST_F(AudioOutput, ChunksAreAtMost512Frames) {
    stream->queued = 4000;
    render_at(clock.now_ns() + 100 * kMs);
    // 512 frames at 4 bytes each gives 2048 bytes, the most any single put may hold.
    for (uint32_t b : stream->puts) EXPECT_LE(b, 512u * 4);
    EXPECT_EQ(stream->total_bytes(), frames_for(100 * kMs) * 4);
}

TEST_F(AudioOutput, LateAudioIsCappedAtAQuarterSecond) {
    stream->queued = 4000;
    render_at(clock.now_ns() + 2000 * kMs);
    EXPECT_EQ(stream->total_bytes(), 12'429u * 4);
    // and the skipped time stays skipped
    render_at(clock.now_ns() + 10 * kMs);
    EXPECT_EQ(stream->total_bytes(),
              12'429u * 4 + (frames_for(2010 * kMs) - frames_for(2000 * kMs)) * 4);
}

TEST_F(AudioOutput, FullQueueDropsFramesButKeepsTime) {
    const uint64_t start = clock.now_ns();
    stream->queued = 7458 * 4;
    render_at(start + 50 * kMs);
    EXPECT_TRUE(stream->puts.empty());
    // At 7458 queued frames nothing is put; at one frame fewer, only 50 to 60 ms are put, and the
    // dropped 0 to 50 ms are not made up.
    stream->queued = 7457 * 4;
    render_at(start + 60 * kMs);
    EXPECT_EQ(stream->total_bytes(), (frames_for(60 * kMs) - frames_for(50 * kMs)) * 4);
}

TEST_F(AudioOutput, TimeBeforeTheAnchorMovesTheAnchor) {
    const uint64_t start = clock.now_ns();
    stream->queued = 4000;
    // Rendering to an earlier time puts nothing but moves the anchor there, so the next call
    // renders exactly 10 ms.
    render_at(start - 100 * kMs);
    EXPECT_TRUE(stream->puts.empty());
    render_at(start - 90 * kMs);
    EXPECT_EQ(stream->total_bytes(), frames_for(10 * kMs) * 4);
}

TEST_F(AudioOutput, StepsAddUpToTheClockOverSeconds) {
    const uint64_t start = clock.now_ns();
    stream->queued = 4000;
    // In 500 steps of 7 ms, the truncation in each step must not add up: the total equals the
    // frames for 3.5 s.
    for (uint64_t t = 7 * kMs; t <= 3500 * kMs; t += 7 * kMs) render_at(start + t);
    EXPECT_EQ(stream->total_bytes(), frames_for(3500 * kMs) * 4);
}

TEST(AudioDevice, FailureWritesOneLineAndStaysSilent) {
    reset_audio_output();
    setenv("SDL_AUDIO_DRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(open_audio());
    EXPECT_FALSE(open_audio());
    render_audio_until(10'000'000'000);
    const std::string err = testing::internal::GetCapturedStderr();
    // The driver is set back before the checks, so a failed expectation still leaves later tests
    // with a working driver.
    setenv("SDL_AUDIO_DRIVER", "dummy", 1);
    EXPECT_EQ(err.rfind("vorrin: no sound: ", 0), 0u) << err;
    // Searching from offset 10, past the prefix's own "no sound", finds any second report.
    EXPECT_EQ(err.find("no sound", 10), std::string::npos) << "one line only: " << err;
    reset_audio_output();
}

}  // namespace
