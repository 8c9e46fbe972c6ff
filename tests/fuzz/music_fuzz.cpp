// The sound driver's music block: the AdLib driver started on the fuzzed
// block, a command played, the sequencer run for thousands of ticks with
// their sub-ticks, a second command half way, then the question whether
// it still plays and the stop.
// Input: command, level, second command, level, then the block (cut or
// padded with zeros to its size).
#include <algorithm>
#include <cstring>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "sound/sequencer.h"
#include "sound/sound_driver.h"
#include "sound/sound_state.h"

namespace fuzz {

namespace {

constexpr uint16_t kDataSegment = 0x2000;
constexpr size_t kCommandBytes = 4;
constexpr int kTicks = 4000;
constexpr int kSubticksPerTick = 4;
// Commands 0..44 and a few beyond, which the driver must refuse.
constexpr uint8_t kCommandRange = 48;
constexpr int16_t kIsPlaying = 2;

void play(Input input) {
    uint8_t* data = far_pointer(kDataSegment, 0);
    std::memset(data, 0, kAdlibDataSize);
    if (input.size() > kCommandBytes)
        std::memcpy(data, input.data() + kCommandBytes,
                    std::min<size_t>(input.size() - kCommandBytes, kAdlibDataSize));
    reset_sound_driver();
    start_sound_driver("ASOUND.DML", kDataSegment, kAdlibDataSize);
    sound_reset();
    const auto byte = [&](size_t at) -> int16_t { return at < input.size() ? input[at] : 0; };
    play_sound(static_cast<int16_t>(byte(0) % kCommandRange), byte(1));
    for (int tick = 0; tick < kTicks; ++tick) {
        if (tick == kTicks / 2) play_sound(static_cast<int16_t>(byte(2) % kCommandRange), byte(3));
        sequencer_tick();
        for (int sub = 0; sub < kSubticksPerTick; ++sub) sequencer_subtick();
    }
    play_sound(kIsPlaying, 0);
    stop_sound();
}

}  // namespace

void feed_music(const uint8_t* data, size_t size) {
    static const bool started = [] {
        init_conventional_memory();
        reset_driver_slots();
        mark_slots(100, 6);
        use_silent_audio();
        return true;
    }();
    (void)started;
    run_guarded(play, Input(data, size));
}

}  // namespace fuzz
