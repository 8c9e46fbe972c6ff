// The machine put together. Each layer of the machine sees only the layers
// below it (host, then the DOS layer, then graphics and sound), so the calls
// that go the other way are registered here at start-up: the memory image's
// start for the host's main routine, the palette effects, the sequencer and
// the audio renderer for the host's clocks, and the drivers' start-ups for
// the program loader.
#pragma once

void connect_machine();

// Every machine layer's transient state back to its start: the loader's
// record, the driver slots, the pages, the sprite heap, the pointer, the
// sound driver and the palette effects (the memory image and the host's
// clocks and input have their own start-ups).
void reset_machine();
