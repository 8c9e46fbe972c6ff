// The MZ driver programs: a program file loaded by the loader into
// conventional memory (header, relocations, the resident part's checks)
// and then activated by the name in its driver header, which starts the
// graphics or the sound driver it claims to be. A refusal is the loader's
// fatal error; nothing may be read or written outside the memory image.
#include "dos/conventional_memory.h"
#include "dos/program_loader.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "machine.h"

namespace fuzz {

namespace {

// The sound driver's start takes the file name for the kind of driver; under
// this name a program that declares the sound slots starts the AdLib driver.
constexpr const char* kProgramName = "asound.dml";

void load_and_run(Input input) {
    write_scratch_file(kProgramName, input);
    init_conventional_memory();
    reset_machine();
    run_program(load_overlay(kProgramName, nullptr));
}

}  // namespace

void feed_program_loader(const uint8_t* data, size_t size) {
    static const bool started = [] {
        connect_machine();
        use_silent_audio();
        use_scratch_directories();
        return true;
    }();
    (void)started;
    run_guarded(load_and_run, Input(data, size));
}

}  // namespace fuzz
