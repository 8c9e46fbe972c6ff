// One second of nine-channel music: the sequencer driving the FM chip,
// against the chip alone rendering the same nine held notes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "host/audio_stream.h"
#include "sound/audio_output.h"
#include "sound/fm_chip.h"
#include "sound/sequencer.h"
#include "sound/sound_driver.h"

namespace {

constexpr uint32_t kBlockSize = 29'699;
constexpr uint16_t kSegment = 0x2000;
constexpr uint32_t kFramesPerTick = 828;  // 49,716 frames over 60.07 ticks

class NullStream : public AudioStream {
  public:
    uint32_t queued_bytes() override { return 0; }
    void put(const void*, uint32_t) override {}
};

// A block whose command 3 (channels 0 to 7) and first jingle (channel 8)
// play endless arpeggios.
void load_block() {
    std::vector<uint8_t> block(kBlockSize, 0);
    auto put = [&block](uint32_t at, std::initializer_list<int> bytes) {
        for (int b : bytes) block[at++] = uint8_t(b);
    };
    // instrument 0: a sustained FM voice with vibrato
    put(26970, {4, 2, 4, 6, 1, 0, 40, 0, 0, 1, 5, 0, 1, 1});
    put(26970 + 22, {3, 2, 3, 6, 1, 0, 63, 0, 0, 1, 5, 0, 1, 1});
    const uint16_t starts[9] = {19112, 19448, 19740, 19902, 20088, 20272, 20410, 20544, 80};
    for (int c = 0; c < 9; ++c)  // an endless arpeggio per channel
        put(starts[c], {252, 0, 245, 40, 251, 1, 255, 0, 36 + 3 * c, 6, 40 + 3 * c, 6, 43 + 3 * c,
                        6, 255, 0x7F, 253, 0});
    const uint16_t notes[12] = {345, 365, 387, 410, 435, 460, 488, 517, 547, 580, 614, 651};
    for (int n = 0; n < 12; ++n) put(29608 + 2 * n, {notes[n] & 0xFF, notes[n] >> 8});
    const int offsets[18] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21};
    for (int c = 0; c < 9; ++c) put(29638 + 2 * c, {6 * (c / 3) + c % 3, 6 * (c / 3) + c % 3 + 3});
    for (int k = 0; k < 18; ++k) put(29656 + k, {offsets[k]});
    std::memcpy(far_pointer(kSegment, 0), block.data(), block.size());
}

void start_music() {
    init_conventional_memory();
    reset_driver_slots();
    mark_slots(100, 6);
    reset_sound_driver();
    reset_audio_output();
    load_block();
    use_audio_stream(std::make_unique<NullStream>());
    start_sound_driver("ASOUND.DML", kSegment, kAdlibDataSize);
    play_sound(33, 0);  // channel 8 first: its jingle never ends, so the music
    play_sound(3, 3);   // started after it is never held
}

void BM_SequencerAndChip_OneSecond(benchmark::State& state) {
    start_music();
    std::vector<int16_t> out(2 * kFramesPerTick);
    for (auto _ : state) {
        for (int tick = 0; tick < 60; ++tick) {
            sequencer_tick();
            for (int s = 0; s < 4; ++s) sequencer_subtick();
            fm_render(kFramesPerTick, out.data());
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SequencerAndChip_OneSecond)->Unit(benchmark::kMillisecond);

void BM_ChipAlone_OneSecond(benchmark::State& state) {
    start_music();
    for (int tick = 0; tick < 8; ++tick) sequencer_tick();  // nine notes sounding
    std::vector<int16_t> out(2 * kFramesPerTick);
    for (auto _ : state) {
        for (int tick = 0; tick < 60; ++tick) fm_render(kFramesPerTick, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ChipAlone_OneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
