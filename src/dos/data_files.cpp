// The game's own file routines for its data files: a data file that cannot be
// opened or closed ends the program.
#include <cstring>

#include "dos/c_library.h"
#include "dos/file_services.h"
#include "dos/interrupt_services.h"
#include "host/process.h"

namespace {

// The process status of every exit through file_error_exit.
constexpr int kFileErrorStatus = 99;

}  // namespace

int16_t open_data_file(const char* name) {
    int16_t handle = -1;
    // Mode 0 opens for reading; file_error_exit does not return, so a handle comes back only after
    // success.
    if (uint16_t error = dos_open(name, 0, &handle); error != 0) {
        explain_unopened_file(name, error);
        file_error_exit(name);
    }
    return handle;
}

void explain_unopened_file(const char* name, uint16_t dos_error) {
    const char* why = dos_error == kDosFileNotFound   ? "it is missing"
                      : dos_error == kDosAccessDenied ? "it cannot be read (access denied)"
                                                      : "it cannot be opened";
    const char* game = game_directory();
    const char* save = save_directory();
    // When both directories are the same one, it is named once.
    if (std::strcmp(game, save) == 0)
        log_warning("cannot open %s: %s in the game directory \"%s\"", name, why, game);
    else
        log_warning("cannot open %s: %s in the game directory \"%s\" and the save directory \"%s\"",
                    name, why, game, save);
    log_warning(
        "the game directory holds the data files; the build makes the free data set in "
        "build/data, so from the repository: vorrin -d build/data");
}

void close_data_file(int16_t handle) {
    if (dos_close(handle) != 0) file_error_exit(nullptr);
}

void file_error_exit(const char* name) {
    // game_errno is saved around the video call so that nothing the call does to it changes what
    // perror reports.
    int16_t saved_errno = dos::game_errno;
    RegisterBlock registers{};
    registers.set_ax(0x0003);
    // BIOS video service 10h with AX 3 returns the screen to text mode before the message.
    int86(0x10, &registers, &registers);
    dos::game_errno = saved_errno;
    dos::perror(name ? name : "");
    // A null name reaches perror as an empty text.
    exit_program(kFileErrorStatus);
}
