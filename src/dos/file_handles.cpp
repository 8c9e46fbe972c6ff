// The DOS handle table (handles 5 to 19) and the two families of calls that
// use it: DOS-style calls with DOS error codes and POSIX-style calls with the
// game's errno.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "dos/file_names.h"
#include "dos/file_services.h"
#include "dos/host_file_errors.h"

namespace dos {
// Set only when a POSIX-style call fails; success leaves the previous value.
int16_t game_errno = 0;
}  // namespace dos

namespace {

// A host stream switching between reading and writing must be repositioned
// in between; DOS handles have no such rule, so each slot remembers its last
// transfer.
enum class Transfer : uint8_t { none, reading, writing };

struct HandleSlot {
    std::FILE* file = nullptr;
    Transfer last = Transfer::none;
};

// Slot i serves handle kFirstFileHandle + i; a null file marks the slot free.
HandleSlot g_handles[kFileHandleCount];

dos::FileFault g_fault = dos::FileFault::none;
// The matching calls (writes or renames) still to come before the armed fault fires.
uint16_t g_fault_countdown = 0;

// The injected fault when this call (a write, or a rename) is the one to
// fail, else none.
dos::FileFault fault_of_call(bool rename) {
    // A rename fault is used up only by rename, and the two write faults only by write.
    if (g_fault == dos::FileFault::none || (g_fault == dos::FileFault::rename) != rename)
        return dos::FileFault::none;
    // The decrement comes first, so count 1 fails the next matching call and count 3 the third.
    if (--g_fault_countdown != 0) return dos::FileFault::none;
    // Hands back the fault and disarms it, so it fires once.
    return std::exchange(g_fault, dos::FileFault::none);
}

HandleSlot* slot_of(int16_t handle) {
    if (handle < kFirstFileHandle || handle >= kFirstFileHandle + kFileHandleCount) return nullptr;
    HandleSlot& slot = g_handles[handle - kFirstFileHandle];
    return slot.file ? &slot : nullptr;
}

// The lowest free handle receives the stream; with all 15 in use the stream
// is closed again.
int16_t take_handle(std::FILE* file) {
    for (int16_t i = 0; i < kFileHandleCount; ++i) {
        if (!g_handles[i].file) {
            g_handles[i] = HandleSlot{file, Transfer::none};
            return int16_t(kFirstFileHandle + i);
        }
    }
    // The caller sees -1 and sets its own error; no host stream stays open without a handle.
    std::fclose(file);
    return -1;
}

std::FILE* open_host(const std::optional<std::string>& path, const char* mode) {
    if (!path) {
        // A name with no path counts as ENOENT, so callers mapping errno see a missing file.
        errno = ENOENT;
        return nullptr;
    }
    return std::fopen(path->c_str(), mode);
}

void begin_transfer(HandleSlot& slot, Transfer transfer) {
    // A zero seek from the current position is the repositioning C streams require between reading
    // and writing on one update stream; the position does not move.
    if (slot.last != Transfer::none && slot.last != transfer) std::fseek(slot.file, 0, SEEK_CUR);
    slot.last = transfer;
}

// Reads up to count bytes; -1 on a host error.
int32_t read_slot(HandleSlot& slot, void* buffer, uint16_t count) {
    begin_transfer(slot, Transfer::reading);
    size_t n = std::fread(buffer, 1, count, slot.file);
    if (std::ferror(slot.file)) {
        // Clearing the flag keeps this failure from being reported again by the next read on the
        // handle.
        std::clearerr(slot.file);
        return -1;
    }
    return int32_t(n);
}

// Writes count bytes and pushes them to the host at once, as a DOS write
// would, so that a full disk is reported by this call. Count 0 cuts or
// extends the file at the current position. -1 (errno set) on a host error.
int32_t write_slot(HandleSlot& slot, const void* buffer, uint16_t count) {
    if (count == 0) {
        // The seek flushes buffered output before the descriptor is cut, and resetting the
        // transfer means the next call owes no repositioning.
        if (std::fseek(slot.file, 0, SEEK_CUR) != 0) return -1;
        slot.last = Transfer::none;
        long position = std::ftell(slot.file);
        // ftruncate works on the descriptor; a position past the end extends the file with zero
        // bytes.
        if (position < 0 || ::ftruncate(::fileno(slot.file), position) != 0) return -1;
        return 0;
    }
    begin_transfer(slot, Transfer::writing);
    size_t n = std::fwrite(buffer, 1, count, slot.file);
    // A short count and a failed flush both fail the call, even when some bytes went out.
    if (n != count || std::fflush(slot.file) != 0) {
        std::clearerr(slot.file);
        // The callers zero errno first, so a short write the host gave no reason for is taken as a
        // full disk.
        if (errno == 0) errno = ENOSPC;
        return -1;
    }
    return int32_t(n);
}

int close_slot(HandleSlot& slot) {
    int result = std::fclose(slot.file);
    // The slot is freed even when fclose fails, so a second close of the handle gets the
    // invalid-handle error.
    slot = HandleSlot{};
    return result;
}

}  // namespace

uint16_t dos_open(const char* name, uint16_t mode, int16_t* handle) {
    // Write-only and read-write both open the save directory's file for update; the game directory
    // is not searched then.
    std::FILE* file = (mode & 3) == 0 ? open_host(reading_path(name), "rb")
                                      : open_host(existing_save_path(name), "r+b");
    if (!file) return kDosFileNotFound;
    int16_t h = take_handle(file);
    // A full handle table also reports file not found.
    if (h < 0) return kDosFileNotFound;
    *handle = h;
    return 0;
}

uint16_t dos_creat(const char* name, uint16_t, int16_t* handle) {
    auto path = writing_path(name);
    if (!path) return kDosFileNotFound;
    std::FILE* file = open_host(path, "w+b");
    // A name with no path is not found; a path that cannot be created is access denied.
    if (!file) return kDosAccessDenied;
    int16_t h = take_handle(file);
    if (h < 0) return kDosAccessDenied;
    *handle = h;
    return 0;
}

uint16_t dos_close(int16_t handle) {
    HandleSlot* slot = slot_of(handle);
    if (!slot) return kDosInvalidHandle;
    // A failed host close still frees the slot.
    return close_slot(*slot) == 0 ? 0 : kDosInvalidHandle;
}

uint16_t dos_read(int16_t handle, void* buffer, uint16_t count, uint16_t* done) {
    HandleSlot* slot = slot_of(handle);
    if (!slot) return kDosInvalidHandle;
    int32_t n = read_slot(*slot, buffer, count);
    if (n < 0) return kDosInvalidHandle;
    *done = uint16_t(n);
    return 0;
}

uint16_t dos_write(int16_t handle, const void* buffer, uint16_t count, uint16_t* done) {
    HandleSlot* slot = slot_of(handle);
    if (!slot) return kDosInvalidHandle;
    errno = 0;
    int32_t n = write_slot(*slot, buffer, count);
    if (n < 0) return kDosInvalidHandle;
    *done = uint16_t(n);
    return 0;
}

namespace dos {

int16_t open(const char* name, uint16_t flags) {
    std::FILE* file;
    // Truncate always creates or empties the save copy; create alone does so only when neither
    // directory has a readable copy, else the read or update branch opens it.
    const bool creating = (flags & kOpenTruncate) || ((flags & kOpenCreate) && !reading_path(name));
    if (creating)
        file = open_host(writing_path(name), "w+b");
    else if ((flags & 3) == 0)
        file = open_host(reading_path(name), "rb");
    else
        file = open_host(existing_save_path(name), "r+b");
    if (!file) {
        game_errno = open_errno_of(errno, creating);
        return -1;
    }
    int16_t h = take_handle(file);
    if (h < 0) game_errno = kErrNoEntry;
    return h;
}

int16_t creat(const char* name) {
    auto path = writing_path(name);
    if (!path) {
        game_errno = kErrNoEntry;
        return -1;
    }
    std::FILE* file = open_host(path, "w+b");
    if (!file) {
        game_errno = write_errno_of(errno);
        return -1;
    }
    int16_t h = take_handle(file);
    // Unlike open, which reports no entry, a full table here reports access denied.
    if (h < 0) game_errno = kErrAccess;
    return h;
}

int16_t read(int16_t handle, void* buffer, uint16_t count) {
    HandleSlot* slot = slot_of(handle);
    if (!slot) {
        game_errno = kErrBadHandle;
        return -1;
    }
    int32_t n = read_slot(*slot, buffer, count);
    if (n < 0) {
        game_errno = kErrAccess;
        return -1;
    }
    return int16_t(n);
}

int16_t write(int16_t handle, const void* buffer, uint16_t count) {
    HandleSlot* slot = slot_of(handle);
    if (!slot) {
        game_errno = kErrBadHandle;
        return -1;
    }
    // A zero-count write truncates and never uses up an injected write fault.
    const FileFault fault = count != 0 ? fault_of_call(false) : FileFault::none;
    if (fault == FileFault::no_space) {
        game_errno = kErrNoSpace;
        return -1;
    }
    if (fault == FileFault::short_write) count = uint16_t(count / 2);
    // Halving 100 bytes writes and returns 50; one byte halves to 0 and returns at once, since
    // writing 0 would truncate the file.
    if (count == 0 && fault == FileFault::short_write) return 0;
    errno = 0;
    int32_t n = write_slot(*slot, buffer, count);
    if (n < 0) {
        game_errno = write_errno_of(errno);
        return -1;
    }
    return int16_t(n);
}

int16_t close(int16_t handle) {
    HandleSlot* slot = slot_of(handle);
    if (!slot) {
        game_errno = kErrBadHandle;
        return -1;
    }
    if (close_slot(*slot) != 0) {
        game_errno = write_errno_of(errno);
        return -1;
    }
    return 0;
}

int32_t lseek(int16_t handle, int32_t offset, int16_t whence) {
    HandleSlot* slot = slot_of(handle);
    if (!slot) {
        game_errno = kErrBadHandle;
        return -1;
    }
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // The range test comes first, so a whence outside 0 to 2 never indexes kWhence.
    if (whence < 0 || whence > 2 || std::fseek(slot->file, offset, kWhence[whence]) != 0) {
        game_errno = kErrInvalid;
        return -1;
    }
    // After a seek either transfer may follow without repositioning.
    slot->last = Transfer::none;
    long position = std::ftell(slot->file);
    // long may be wider than 32 bits; a position past INT32_MAX cannot be returned.
    if (position < 0 || position > INT32_MAX) {
        game_errno = kErrInvalid;
        return -1;
    }
    return int32_t(position);
}

int16_t access(const char* name) {
    if (reading_path(name)) return 0;
    game_errno = kErrNoEntry;
    return -1;
}

int16_t rename(const char* from, const char* to) {
    auto source = existing_save_path(from);
    // The target may be a new name in the save directory; the source must already be there.
    auto target = writing_path(to);
    if (!source || !target) {
        game_errno = kErrNoEntry;
        return -1;
    }
    // The fault is checked only after both names resolve, so a rename that fails on its names does
    // not use it up.
    if (fault_of_call(true) == FileFault::rename) {
        game_errno = kErrAccess;
        return -1;
    }
    std::error_code ec;
    std::filesystem::rename(*source, *target, ec);
    if (ec) {
        game_errno = open_errno_of(ec.value(), true);
        return -1;
    }
    return 0;
}

int16_t unlink(const char* name) {
    auto path = existing_save_path(name);
    std::error_code ec;
    if (!path || !std::filesystem::remove(*path, ec)) {
        // remove returns false without an error code when there is no such file, hence no entry
        // then.
        game_errno = ec ? open_errno_of(ec.value(), true) : kErrNoEntry;
        return -1;
    }
    return 0;
}

void inject_file_fault(FileFault fault, uint16_t count) {
    // Count 0 disarms instead of arming a fault that could never fire.
    g_fault = count != 0 ? fault : FileFault::none;
    g_fault_countdown = count;
}

bool file_fault_pending() {
    return g_fault != FileFault::none;
}

}  // namespace dos
