// The PC's clocks, emulated: retrace, BIOS tick and the sound driver's
// timer, all paced by one service routine called from every wait and poll.
#pragma once

#include <cstdint>

inline constexpr uint64_t kRetracePeriodNs = 14'268'635;
inline constexpr uint64_t kBiosTickPeriodNs = 54'925'493;

void init_timing();
void timer_start();
void timer_stop();
bool timer_enabled();

void service_host();
void service_and_sleep();
void idle_service();
uint16_t read_vblank_count();
uint16_t take_vblank_count();
uint32_t retrace_count();
