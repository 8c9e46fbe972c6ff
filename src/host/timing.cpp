#include "host/timing.h"

void init_timing() {}
void timer_start() {}
void timer_stop() {}
bool timer_enabled() { return false; }
void service_host() {}
void service_and_sleep() {}
void idle_service() {}
uint16_t read_vblank_count() { return 0; }
uint16_t take_vblank_count() { return 0; }
uint32_t retrace_count() { return 0; }
