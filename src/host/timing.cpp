#include "host/timing.h"

#include <algorithm>

#include "host/host_clock.h"
#include "host/pc_memory.h"
#include "host/video.h"
#include "host/window_events.h"

namespace {

constexpr uint64_t kCatchUpLimitNs = 2'000'000'000;
constexpr uint64_t kNever = UINT64_MAX;  // sound sub-ticks not running
// From a wait loop's second pass in a row that finds nothing new, each such
// pass waits for the next clock event (the first may still be the loop's
// check of what the pass before brought).
constexpr uint32_t kIdlePassesBeforeWait = 2;
constexpr int kSequencerPeriod = 7;  // six ticks in seven retraces
constexpr int kSubticksPerRetrace = 4;
constexpr uint32_t kBiosTickCounter = 0x46C;  // 0040:006C
constexpr uint32_t kBiosCountdown = 0x440;    // 0040:0040

TimerClients g_registered;
const TimerClients* g_clients = &g_registered;

struct Clocks {
    uint64_t next_retrace = 0;
    uint64_t next_bios_tick = 0;
    uint64_t next_subtick = kNever;
    int subtick_phase = 0;
    uint32_t retraces = 0;
    uint16_t vblank_count = 0;
    bool enabled = false;
    int sequencer_countdown = kSequencerPeriod;
    uint32_t idle_passes = 0;
    // Counts the clock events the game can see (retraces and BIOS ticks)
    // and the passes that brought window events.
    uint32_t news = 0;
    bool in_service = false;
};
Clocks g_clocks;

// Leaves the in-service state however the pass ends (the process may exit
// from inside event handling; tests catch that exit as an exception).
struct ServiceGuard {
    ServiceGuard() { g_clocks.in_service = true; }
    ~ServiceGuard() { g_clocks.in_service = false; }
};

void limit_catch_up(uint64_t now) {
    if (now <= kCatchUpLimitNs) return;
    const uint64_t earliest = now - kCatchUpLimitNs;
    if (g_clocks.next_retrace < earliest) {
        g_clocks.next_retrace = earliest;
        if (g_clocks.next_subtick != kNever) {
            g_clocks.next_subtick = earliest;
            g_clocks.subtick_phase = 0;
        }
    }
    if (g_clocks.next_bios_tick < earliest) g_clocks.next_bios_tick = earliest;
}

void render_audio(uint64_t t) {
    if (g_clients->render_audio_until) g_clients->render_audio_until(t);
}

void run_sequencer(uint64_t t) {
    if (--g_clocks.sequencer_countdown <= 0) {
        g_clocks.sequencer_countdown = kSequencerPeriod;
        return;
    }
    if (!g_clients->sequencer_tick) return;
    const int16_t result = g_clients->sequencer_tick();
    if (result < 0) {
        g_clocks.next_subtick = kNever;
    } else if (result > 0 && g_clocks.next_subtick == kNever) {
        g_clocks.subtick_phase = 0;
        g_clocks.next_subtick = t;
    }
}

void retrace(uint64_t t) {
    ++g_clocks.retraces;
    ++g_clocks.news;
    g_clocks.next_retrace = t + kRetracePeriodNs;
    render_audio(t);
    if (!g_clocks.enabled) return;
    ++g_clocks.vblank_count;
    if (g_clients->fade_step) g_clients->fade_step();
    if (g_clients->colour_cycle_step) g_clients->colour_cycle_step();
    run_sequencer(t);
}

// Sub-ticks fall a quarter, a half, three quarters and the whole of a
// retrace period after the last retrace.
void subtick(uint64_t s) {
    render_audio(s);
    if (g_clients->sequencer_subtick) g_clients->sequencer_subtick();
    g_clocks.subtick_phase = (g_clocks.subtick_phase + 1) % kSubticksPerRetrace;
    g_clocks.next_subtick =
        g_clocks.subtick_phase
            ? g_clocks.next_retrace +
                  g_clocks.subtick_phase * kRetracePeriodNs / kSubticksPerRetrace - kRetracePeriodNs
            : g_clocks.next_retrace;
}

void bios_tick() {
    g_clocks.next_bios_tick += kBiosTickPeriodNs;
    ++g_clocks.news;
    uint8_t* memory = pc_memory();
    write_dword(memory + kBiosTickCounter, read_dword(memory + kBiosTickCounter) + 1);
    if (memory[kBiosCountdown]) --memory[kBiosCountdown];
}

// Runs every event due at `now` in time order; on ties the retrace comes
// first, then the sound sub-tick, then the BIOS tick.
void run_due_events(uint64_t now) {
    for (;;) {
        const uint64_t retrace_at = g_clocks.next_retrace;
        const uint64_t subtick_at = g_clocks.next_subtick;
        const uint64_t bios_at = g_clocks.next_bios_tick;
        if (retrace_at <= now && retrace_at <= subtick_at && retrace_at <= bios_at)
            retrace(retrace_at);
        else if (subtick_at <= now && subtick_at <= bios_at)
            subtick(subtick_at);
        else if (bios_at <= now)
            bios_tick();
        else
            return;
    }
}

// Until the next retrace or BIOS tick nothing the game can see changes
// but input, so a waiting game sleeps until then, or until input arrives.
// The sound's sub-ticks change only what is heard: the next pass runs them
// in order, at their own times, before it renders the audio.
void wait_for_news() {
    const uint64_t due = std::min(g_clocks.next_retrace, g_clocks.next_bios_tick);
    const uint64_t now = host_now_ns();
    if (due > now) host_wait_ns(due - now);
}

void count_idle_pass(uint32_t news_before) {
    if (g_clocks.news != news_before) {
        g_clocks.idle_passes = 0;
        return;
    }
    if (g_clocks.idle_passes < kIdlePassesBeforeWait) ++g_clocks.idle_passes;
    if (g_clocks.idle_passes >= kIdlePassesBeforeWait) wait_for_news();
}

}  // namespace

void init_timing() {
    const uint64_t now = host_now_ns();
    g_clocks = Clocks{};
    g_clocks.next_bios_tick = now + kBiosTickPeriodNs;
    g_clocks.next_retrace = now + kRetracePeriodNs;
}

void timer_start() {
    if (g_clocks.enabled) return;
    g_clocks.next_subtick = kNever;
    g_clocks.enabled = true;
}

void timer_stop() {
    g_clocks.enabled = false;
    g_clocks.next_subtick = kNever;
}

bool timer_enabled() {
    return g_clocks.enabled;
}

void service_host() {
    const uint64_t now = host_now_ns();
    if (g_clocks.in_service) return;
    {
        ServiceGuard guard;
        limit_catch_up(now);
        run_due_events(now);
        render_audio(now);
        if (poll_events()) ++g_clocks.news;
    }
    present_frame();
}

void service_and_sleep() {
    service_host();
    wait_for_news();
}

void idle_service() {
    const uint32_t news_before = g_clocks.news;
    service_host();
    count_idle_pass(news_before);
}

uint16_t read_vblank_count() {
    idle_service();
    return g_clocks.vblank_count;
}

uint16_t take_vblank_count() {
    service_host();
    const uint16_t count = g_clocks.vblank_count;
    g_clocks.vblank_count = 0;
    return count;
}

uint32_t retrace_count() {
    return g_clocks.retraces;
}

void register_timer_clients(const TimerClients& clients) {
    g_registered = clients;
}

void set_timer_clients(const TimerClients* clients) {
    g_clients = clients ? clients : &g_registered;
}
