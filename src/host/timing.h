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
void service_and_sleep();
void idle_service();
uint16_t read_vblank_count();
uint16_t take_vblank_count();
uint32_t retrace_count();

// Test seam: what the clocks drive. nullptr restores the real palette
// effects, sequencer and audio output.
struct TimerClients {
    void (*fade_step)();
    void (*colour_cycle_step)();
    int16_t (*sequencer_tick)();
    void (*sequencer_subtick)();
    void (*render_audio_until)(uint64_t time_ns);
};
void set_timer_clients(const TimerClients* clients);
