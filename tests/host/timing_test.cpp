#include "host/timing.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "dos/conventional_memory.h"
#include "host/host_clock.h"
#include "host/input.h"
#include "host/video.h"
#include "support/harness.h"
#include "support/scripted_input.h"
#include "support/virtual_clock.h"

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

// A virtual clock that records each wait and sleeps it through, as the real
// clock does when no input comes.
class WaitingClock : public VirtualClock {
  public:
    void wait_ns(uint64_t ns) override {
        waits.push_back(ns);
        sleep_ns(ns);
        woke_at.push_back(now_ns());
    }
    std::vector<uint64_t> waits;
    std::vector<uint64_t> woke_at;
};

class IdleWaitTest : public TimingTest {
  protected:
    void SetUp() override {
        TimingTest::SetUp();
        waiting.set_now(clock->now_ns());
        set_host_clock(&waiting);
        init_timing();
        start = waiting.now_ns();
    }
    void TearDown() override {
        set_host_clock(&*clock);
        TimingTest::TearDown();
    }
    WaitingClock waiting;
};

TEST_F(IdleWaitTest, the_second_idle_pass_sleeps_until_the_next_retrace_and_wakes_on_it) {
    idle_service();  // the loop's own check: no wait yet
    EXPECT_TRUE(waiting.waits.empty());
    idle_service();
    ASSERT_EQ(waiting.waits.size(), 1u);
    EXPECT_EQ(waiting.woke_at[0], start + kRetracePeriodNs);
    EXPECT_EQ(retrace_count(), 0u) << "the retrace runs on the next pass";
    idle_service();  // brings the retrace
    EXPECT_EQ(retrace_count(), 1u);
    EXPECT_EQ(waiting.waits.size(), 1u);
    idle_service();
    idle_service();
    ASSERT_EQ(waiting.waits.size(), 2u);
    EXPECT_EQ(waiting.woke_at[1], start + 2 * kRetracePeriodNs);
}

// Sleeping to each due time, the waiting game sees every count in turn at
// the very time it is due: ten retraces end at the tenth retrace's time.
TEST_F(IdleWaitTest, a_wait_for_ten_retraces_sees_each_count_and_ends_on_the_tenth) {
    timer_start();
    take_vblank_count();
    std::vector<uint16_t> seen;
    for (uint16_t count = 0; count < 10;) {
        count = read_vblank_count();
        if (seen.empty() || seen.back() != count) seen.push_back(count);
    }
    EXPECT_EQ(seen, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(waiting.now_ns(), start + 10 * kRetracePeriodNs);
    EXPECT_EQ(waiting.waits.size(), 10u + 2u) << "one wait per retrace and per BIOS tick";
}

TEST_F(IdleWaitTest, waits_end_at_bios_ticks_between_retraces) {
    // Each pass is followed by its wait: the pass that brings the tick
    // waits for the next retrace before the loop looks.
    while (bios_ticks() < 1) service_and_sleep();
    EXPECT_EQ(retrace_count(), 3u);
    EXPECT_EQ(waiting.woke_at,
              (std::vector<uint64_t>{start + kRetracePeriodNs, start + 2 * kRetracePeriodNs,
                                     start + 3 * kRetracePeriodNs, start + kBiosTickPeriodNs,
                                     start + 4 * kRetracePeriodNs}));
}

// The test clock's own wait: a millisecond at most, so that scripted input
// is taken up as soon as a real event would be.
TEST_F(TimingTest, input_ends_an_idle_wait_before_the_retrace) {
    ScriptedInput input;
    open_window();
    start = clock->now_ns();
    input.key(start + 5'500'000, SDL_SCANCODE_A);
    clock->reset_sleep_count();
    while (!key_available()) {
    }
    EXPECT_EQ(clock->now_ns(), start + 6'000'000);
    EXPECT_EQ(retrace_count(), 0u);
    EXPECT_LE(clock->sleep_count(), 6u);
}

TEST(HostWaitTest, the_real_wait_returns_on_a_queued_event_and_otherwise_lasts_its_time) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_EVENTS)) << SDL_GetError();
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    uint64_t before = SDL_GetTicksNS();
    host_wait_ns(20'000'000);
    EXPECT_GE(SDL_GetTicksNS() - before, 20'000'000u);

    SDL_Event event{};
    event.type = SDL_EVENT_USER;
    ASSERT_TRUE(SDL_PushEvent(&event));
    before = SDL_GetTicksNS();
    host_wait_ns(5'000'000'000);
    EXPECT_LT(SDL_GetTicksNS() - before, 2'000'000'000u);
    EXPECT_TRUE(SDL_HasEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST)) << "the event stays for the next poll";
    SDL_Quit();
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
