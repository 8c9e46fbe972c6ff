// Host shell: the per-frame conversion work of present_frame, a whole
// presentation through each filter (offscreen, software renderer) and a
// service pass with nothing due.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "dos/conventional_memory.h"
#include "host/frame_conversion.h"
#include "host/host_clock.h"
#include "host/timing.h"
#include "host/video.h"

namespace {

// A clock that moves only when told to, so that no event comes due.
class StillClock : public HostClock {
  public:
    uint64_t now_ns() override { return now; }
    void sleep_ns(uint64_t ns) override { now += ns; }
    uint64_t now = 1'000'000'000;
};

void use_offscreen_window() {
    setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
    setenv("SDL_AUDIO_DRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

// A screen of changing colours with a block of text pixels.
void fill_test_screen() {
    uint8_t* video = far_pointer(kVideoSegment, 0);
    for (int i = 0; i < kFramePixels; ++i) {
        video[i] = uint8_t(i * 7 + i / 320);
        page0_graphics_layer()[i] = video[i];
        page0_text_mask()[i] = (i / 320) % 20 < 8 && (i % 320) < 200;
    }
    for (int c = 0; c < 256; ++c) set_dac_colour(uint8_t(c), c & 63, (c * 3) & 63, (c * 5) & 63);
}

void BM_PresentConversion(benchmark::State& state) {
    std::vector<uint8_t> dac(256 * 3), indices(kFramePixels), video(kFramePixels),
        mask(kFramePixels);
    for (size_t i = 0; i < dac.size(); ++i) dac[i] = uint8_t(i & 63);
    for (int i = 0; i < kFramePixels; ++i) {
        indices[i] = uint8_t(i * 7);
        video[i] = uint8_t(i * 13);
        mask[i] = (i / 320) % 20 < 8;
    }
    std::vector<uint32_t> palette(256), graphics(kFramePixels), text(kFramePixels);
    const bool with_text = state.range(0);
    for (auto _ : state) {
        convert_dac(reinterpret_cast<const uint8_t(*)[3]>(dac.data()), palette.data());
        fill_graphics_words(indices.data(), palette.data(), graphics.data());
        if (with_text) fill_text_words(video.data(), mask.data(), palette.data(), text.data());
        benchmark::DoNotOptimize(graphics.data());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_PresentConversion)->Arg(0)->Arg(1)->ArgName("text_layer");

// One whole presentation: conversion, uploads, filters, the renderer's work.
void BM_PresentFrame(benchmark::State& state) {
    use_offscreen_window();
    StillClock clock;
    set_host_clock(&clock);
    init_conventional_memory();
    FilterSettings filters;
    filters.graphics = GraphicsFilter(state.range(0));
    set_filter_settings(filters);
    init_video();
    set_video_mode(0x13);
    fill_test_screen();
    for (auto _ : state) {
        clock.now += 14'000'000;
        mark_frame_changed();
        present_frame();
    }
    shutdown_video();
    set_host_clock(nullptr);
}
BENCHMARK(BM_PresentFrame)
    ->Arg(int(GraphicsFilter::nearest))
    ->Arg(int(GraphicsFilter::sharp))
    ->Arg(int(GraphicsFilter::bilinear))
    ->Arg(int(GraphicsFilter::hq4x))
    ->ArgName("filter")
    ->Unit(benchmark::kMillisecond);

// service_host with no event due: clock read, audio top-up, event poll and
// the presentation test.
void BM_ServiceHostNothingDue(benchmark::State& state) {
    const bool window = state.range(0);
    if (window) use_offscreen_window();
    StillClock clock;
    set_host_clock(&clock);
    init_conventional_memory();
    if (window) {
        init_video();
        set_video_mode(3);
    }
    init_timing();
    timer_start();
    service_host();  // the first frame
    for (auto _ : state) service_host();
    if (window) shutdown_video();
    set_host_clock(nullptr);
}
BENCHMARK(BM_ServiceHostNothingDue)->Arg(0)->Arg(1)->ArgName("window");

}  // namespace
