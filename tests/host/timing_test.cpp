#include "host/timing.h"

#include <gtest/gtest.h>

#include <vector>

#include "dos/conventional_memory.h"
#include "support/harness.h"

namespace {

// Counts what the clocks drive and lets a test choose the sequencer's
// answers.
struct Recorder {
    int fades = 0, cycles = 0, ticks = 0;
    std::vector<int16_t> tick_results;  // answers in order; 0 after the last
    std::vector<uint64_t> subtick_times;
    uint64_t audio_until = 0;
    std::vector<uint32_t> bios_at_audio;  // BIOS counter at each render call
    void (*on_fade)() = nullptr;
};
Recorder* g_recorder = nullptr;

uint32_t bios_ticks() {
    return read_dword(conventional_memory() + 0x46C);
}

const TimerClients kRecordingClients{
    [] {
        ++g_recorder->fades;
        if (g_recorder->on_fade) g_recorder->on_fade();
    },
    [] { ++g_recorder->cycles; },
    []() -> int16_t {
        int n = g_recorder->ticks++;
        return n < int(g_recorder->tick_results.size()) ? g_recorder->tick_results[n] : 0;
    },
    [] { g_recorder->subtick_times.push_back(g_recorder->audio_until); },
    [](uint64_t t) {
        g_recorder->audio_until = t;
        g_recorder->bios_at_audio.push_back(bios_ticks());
    },
};

class TimingTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        g_recorder = &recorder;
        set_timer_clients(&kRecordingClients);
        start = clock->now_ns();
        init_timing();
    }
    void TearDown() override {
        HostTest::TearDown();
        g_recorder = nullptr;
    }
    void run_for(uint64_t ns) {
        clock->advance(ns);
        service_host();
    }
    Recorder recorder;
    uint64_t start = 0;
};

TEST_F(TimingTest, one_second_runs_70_retraces_60_sequencer_ticks_and_18_bios_ticks) {
    timer_start();
    for (int ms = 0; ms < 1000; ++ms) run_for(1'000'000);
    EXPECT_EQ(retrace_count(), 70u);
    EXPECT_EQ(recorder.fades, 70);
    EXPECT_EQ(recorder.cycles, 70);
    EXPECT_EQ(recorder.ticks, 60);
    EXPECT_EQ(bios_ticks(), 18u);
    EXPECT_EQ(take_vblank_count(), 70);
}

TEST_F(TimingTest, a_ten_second_pause_replays_only_two_seconds) {
    timer_start();
    run_for(10'000'000'000);
    EXPECT_EQ(retrace_count(), 141u);  // at now - 2 s and every period after it
    EXPECT_EQ(bios_ticks(), 37u);
    run_for(1'000'000'000);
    EXPECT_EQ(retrace_count(), 141u + 70u);
}

TEST_F(TimingTest, disabled_service_counts_retraces_but_not_vertical_blanks) {
    run_for(500'000'000);
    EXPECT_EQ(retrace_count(), 35u);
    EXPECT_EQ(take_vblank_count(), 0);
    EXPECT_EQ(recorder.fades + recorder.cycles + recorder.ticks, 0);
    timer_start();
    run_for(100'000'000);
    timer_stop();
    run_for(100'000'000);
    EXPECT_EQ(take_vblank_count(), 7);
    EXPECT_EQ(retrace_count(), 49u);
}

TEST_F(TimingTest, take_vblank_count_returns_the_count_since_the_previous_call) {
    timer_start();
    run_for(kRetracePeriodNs * 3);
    EXPECT_EQ(take_vblank_count(), 3);
    EXPECT_EQ(take_vblank_count(), 0);
    clock->advance(kRetracePeriodNs * 2);
    EXPECT_EQ(take_vblank_count(), 2);
}

TEST_F(TimingTest, retrace_comes_before_a_bios_tick_due_at_the_same_instant) {
    // After a long pause both clocks restart at now - 2 s: a tie.
    run_for(5'000'000'000);
    ASSERT_FALSE(recorder.bios_at_audio.empty());
    EXPECT_EQ(recorder.bios_at_audio.front(), 0u);
}

TEST_F(TimingTest, bios_tick_counts_up_32_bits_and_counts_the_countdown_down_to_0) {
    uint8_t* memory = conventional_memory();
    write_dword(memory + 0x46C, 0xFFFFFFFFu);
    memory[0x440] = 2;
    run_for(kBiosTickPeriodNs);
    EXPECT_EQ(bios_ticks(), 0u);
    EXPECT_EQ(memory[0x440], 1);
    run_for(kBiosTickPeriodNs * 2);
    EXPECT_EQ(bios_ticks(), 2u);
    EXPECT_EQ(memory[0x440], 0);
}

TEST_F(TimingTest, idle_polls_sleep_from_the_65th_pass_without_a_retrace) {
    clock->set_sleep_advances(false);
    for (int i = 0; i < 64; ++i) read_vblank_count();
    EXPECT_EQ(clock->sleep_count(), 0u);
    read_vblank_count();
    EXPECT_EQ(clock->sleep_count(), 1u);
    idle_service();
    EXPECT_EQ(clock->sleep_count(), 2u);
    EXPECT_EQ(clock->slept_ns(), 2'000'000u);

    clock->advance(kRetracePeriodNs);  // a new retrace clears the idle count
    read_vblank_count();
    for (int i = 0; i < 64; ++i) idle_service();
    EXPECT_EQ(clock->sleep_count(), 2u);
    idle_service();
    EXPECT_EQ(clock->sleep_count(), 3u);
}

TEST_F(TimingTest, sub_ticks_fall_at_quarters_of_the_retrace_period) {
    recorder.tick_results = {1};
    timer_start();
    run_for(kRetracePeriodNs * 3 + 1);
    const uint64_t t = start + kRetracePeriodNs;  // the first retrace started them
    const std::vector<uint64_t> expected{t,
                                         t + kRetracePeriodNs / 4,
                                         t + 2 * kRetracePeriodNs / 4,
                                         t + 3 * kRetracePeriodNs / 4,
                                         t + kRetracePeriodNs,
                                         t + kRetracePeriodNs + kRetracePeriodNs / 4};
    std::vector<uint64_t> first(
        recorder.subtick_times.begin(),
        recorder.subtick_times.begin() + std::min<size_t>(6, recorder.subtick_times.size()));
    EXPECT_EQ(first, expected);
    EXPECT_EQ(recorder.subtick_times.size(), 9u);  // up to the retrace at t + 2T
}

TEST_F(TimingTest, negative_tick_stops_sub_ticks_and_timer_stop_does_too) {
    recorder.tick_results = {1, 0, -1};
    timer_start();
    run_for(kRetracePeriodNs * 10);
    // Retrace 1 starts them, retrace 3 stops them before its own sub-tick:
    // two periods of four.
    EXPECT_EQ(recorder.subtick_times.size(), 8u);

    recorder.tick_results.assign(size_t(recorder.ticks) + 1, 1);  // start them again
    run_for(kRetracePeriodNs);
    const size_t running = recorder.subtick_times.size();
    EXPECT_GT(running, 8u);
    timer_stop();
    run_for(kRetracePeriodNs * 3);
    EXPECT_EQ(recorder.subtick_times.size(), running);
}

TEST_F(TimingTest, nested_service_call_returns_at_once) {
    static uint32_t inner_before, inner_after;
    recorder.on_fade = [] {
        inner_before = retrace_count();
        service_host();
        inner_after = retrace_count();
    };
    timer_start();
    run_for(kRetracePeriodNs * 5);
    EXPECT_EQ(retrace_count(), 5u);
    EXPECT_EQ(inner_before, 5u);
    EXPECT_EQ(inner_after, inner_before);
    EXPECT_EQ(recorder.fades, 5);
}

}  // namespace
