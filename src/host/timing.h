// The PC's clocks, emulated: retrace, BIOS tick and the sound driver's
// timer, all paced by one service routine called from every wait and poll.
#pragma once

#include <cstdint>

inline constexpr uint64_t kRetracePeriodNs = 14'268'635;
inline constexpr uint64_t kBiosTickPeriodNs = 54'925'493;

// Starts the clocks at the host's present time (start-up).
void init_timing();
void timer_start();
void timer_stop();
bool timer_enabled();

// Catches the emulated clocks up, renders audio, polls the window's events
// and presents the frame. A call made during a call returns at once.
void service_host();
// A pass, then a sleep until the next retrace or BIOS tick or until input
// arrives: for loops that wait on the clocks or on input alone.
void service_and_sleep();
// A pass; the second pass in a row that brings neither a clock event nor
// input sleeps as `service_and_sleep` does.
void idle_service();
uint16_t read_vblank_count();
uint16_t take_vblank_count();
uint32_t retrace_count();

// What the clocks drive: on each retrace the palette effects, six times in
// seven retraces the sequencer's tick (negative: stop the sub-ticks;
// positive: start them), four sub-ticks per retrace while they run, and the
// audio renderer caught up before each. The host knows none of them: the
// machine's start-up registers them. An empty entry is skipped.
struct TimerClients {
    void (*fade_step)() = nullptr;
    void (*colour_cycle_step)() = nullptr;
    int16_t (*sequencer_tick)() = nullptr;
    void (*sequencer_subtick)() = nullptr;
    void (*render_audio_until)(uint64_t time_ns) = nullptr;
};
void register_timer_clients(const TimerClients& clients);
// Test seam: drives `clients` in place of the registered ones; nullptr
// restores them.
void set_timer_clients(const TimerClients* clients);
