/*
 * Puts the layers together: connect_machine registers the upward callbacks once at start-up, and
 * reset_machine returns each layer's transient state in a fixed order.
 */
#include "machine.h"

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "dos/program_loader.h"
#include "host/driver_starts.h"
#include "host/host_main.h"
#include "host/timing.h"
#include "sound/audio_output.h"
#include "sound/sequencer.h"
#include "sound/sound_driver.h"
#include "video/graphics_driver.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/sprites.h"

void connect_machine() {
    register_memory_start(init_conventional_memory);
    // Registering render_audio_until alongside the palette and sequencer steps drives audio
    // rendering from the host's clocks.
    register_timer_clients(
        {fade_step, colour_cycle_step, sequencer_tick, sequencer_subtick, render_audio_until});
    register_driver_starts({start_graphics_driver, start_sound_driver});
}

void reset_machine() {
    reset_program_loader();
    reset_driver_slots();
    reset_pages();
    reset_sprite_heap();
    reset_pointer();
    reset_sound_driver();
    reset_palette_effects();
}
