// Inside the file services: host error numbers as the DOS C library's errno.
#pragma once

#include <cerrno>
#include <cstdint>

#include "dos/file_services.h"

// A failed write (or create, flush, close after writing) is either "no space"
// or "access denied" to the game.
inline int16_t write_errno_of(int host_error) {
    switch (host_error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return dos::kErrNoSpace;
        default:
            return dos::kErrAccess;
    }
}

// A failed open: a missing file (or directory) is "not found"; an open that
// creates fails like a write.
inline int16_t open_errno_of(int host_error, bool creating) {
    if (host_error == ENOENT || host_error == ENOTDIR) return dos::kErrNoEntry;
    if (creating) return write_errno_of(host_error);
    return host_error == EACCES || host_error == EPERM ? dos::kErrAccess : dos::kErrNoEntry;
}
