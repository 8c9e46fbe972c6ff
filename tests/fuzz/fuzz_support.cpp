/*
 * Holds the state that the fuzz feeds share for the whole process. It makes one scratch directory
 * on first use and removes it at exit. Static flags make the machine and audio setup happen only
 * once. An exit hook turns the program's end into an exception, and run_guarded installs that hook
 * before each body, so any exit inside the body unwinds back to it and becomes a false return.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "host/process.h"
#include "host/audio_stream.h"
#include "machine.h"
#include "sound/audio_output.h"
#include "video/pages.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// Thrown by the exit hook; caught by run_guarded.
struct ProgramEnded {
    int status;
};

// Reports nothing queued and drops every buffer given to it, so nothing is ever played.
class SilentStream : public AudioStream {
  public:
    uint32_t queued_bytes() override { return 0; }
    void put(const void*, uint32_t) override {}
};

// Throwing keeps the no-return promise and unwinds the stack to the catch in run_guarded.
[[noreturn]] void end_program(int status, const char*) { throw ProgramEnded{status}; }

struct ScratchDirectory {
    std::string path;
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "vorrin-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("vorrin fuzz: scratch directory");
            std::abort();
        }
        path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& scratch_directory() {
    // Made on the first call; its destructor runs at process exit and removes the whole directory.
    static const ScratchDirectory directory;
    return directory.path;
}

void use_scratch_directories() {
    set_directories(scratch_directory().c_str(), scratch_directory().c_str());
}

void write_scratch_file(const char* name, Input bytes) {
    const std::string path = scratch_directory() + "/" + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose(out) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

bool run_guarded(void (*body)(Input), Input input) {
    set_exit_hook(end_program);
    try {
        body(input);
        return true;
    } catch (const ProgramEnded&) {
        return false;
    }
}

void start_video_machine() {
    static bool started = false;
    if (started) return;
    started = true;
    constexpr uint16_t kGraphicsSlotCount = 38;
    connect_machine();
    init_conventional_memory();
    reset_machine();
    mark_slots(0, kGraphicsSlotCount);
    for (const uint16_t page : {uint16_t{1}, uint16_t{2}}) {
        const uint16_t segment = allocate_page(page);
        // A zero segment is treated as a failed allocation, which would leave no page to draw on.
        if (segment == 0) std::abort();
        set_page_segment(page, segment);
    }
}

void use_silent_audio() {
    static bool done = false;
    if (done) return;
    done = true;
    use_audio_stream(std::make_unique<SilentStream>());
}

uint16_t input_word(Input input, size_t at) {
    // For the input {0x34, 0x12}, position 0 gives 0x1234, and position 1 gives low 0x12 with high
    // 0, so 0x0012.
    const uint16_t low = at < input.size() ? input[at] : 0;
    const uint16_t high = at + 1 < input.size() ? input[at + 1] : 0;
    return static_cast<uint16_t>(low | high << 8);
}

}  // namespace fuzz
