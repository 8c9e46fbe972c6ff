// The game's own file routines for its data files: a data file that cannot be
// opened or closed ends the program.
#include "dos/c_library.h"
#include "dos/file_services.h"
#include "dos/interrupt_services.h"
#include "host/process.h"

namespace {

constexpr int kFileErrorStatus = 99;

}  // namespace

int16_t open_data_file(const char* name) {
    int16_t handle = -1;
    if (dos_open(name, 0, &handle) != 0) file_error_exit(name);
    return handle;
}

void close_data_file(int16_t handle) {
    if (dos_close(handle) != 0) file_error_exit(nullptr);
}

void file_error_exit(const char* name) {
    int16_t saved_errno = dos::game_errno;
    RegisterBlock registers{};
    registers.set_ax(0x0003);
    int86(0x10, &registers, &registers);
    dos::game_errno = saved_errno;
    dos::perror(name ? name : "");
    exit_program(kFileErrorStatus);
}
