// The game's files, through the three families of calls of its DOS C
// library. Names are resolved as in file_names.h: reads search the save
// directory and then the game directory; writes only ever touch the save
// directory. Streams are binary; nothing translates line ends.
//
//  - DOS-style calls return DOS error codes: 0 success, 2 file not found,
//    5 access denied, 6 invalid handle.
//  - POSIX-style calls (namespace dos) return -1 on failure and set
//    dos::game_errno: 2 not found, 9 invalid handle, and for a failed
//    write, or an open that creates, 13 access denied or 28 no space.
//  - stdio calls (namespace dos) work on StreamHandle cells.
//
// DOS handles 5 to 19 are shared by the DOS-style and POSIX-style calls.
#pragma once

#include <cstdint>

inline constexpr int16_t kFirstFileHandle = 5;
inline constexpr int16_t kFileHandleCount = 15;

// DOS error codes of the file calls.
inline constexpr uint16_t kDosFileNotFound = 2;
inline constexpr uint16_t kDosAccessDenied = 5;
inline constexpr uint16_t kDosInvalidHandle = 6;

// mode & 3 = 0: read the reading path; else open the save directory's file
// for reading and writing (it must exist).
uint16_t dos_open(const char* name, uint16_t mode, int16_t* handle);
// Creates or truncates the file in the save directory; attributes ignored.
uint16_t dos_creat(const char* name, uint16_t attributes, int16_t* handle);
uint16_t dos_close(int16_t handle);
uint16_t dos_read(int16_t handle, void* buffer, uint16_t count, uint16_t* done);
// count 0 cuts (or extends) the file at the current position.
uint16_t dos_write(int16_t handle, const void* buffer, uint16_t count, uint16_t* done);

// Game file routines of the picture and sprite loaders: a failure ends the
// process through the file-error exit (text mode, a perror line, status 99).
int16_t open_data_file(const char* name);
void close_data_file(int16_t handle);
[[noreturn]] void file_error_exit(const char* name);
// A warning line that tells why `name` could not be opened for reading (the
// DOS error of dos_open), where it was looked for, and where the free data
// set is made.
void explain_unopened_file(const char* name, uint16_t dos_error);

namespace dos {

// The C library's errno as the game sees it.
extern int16_t game_errno;

// The DOS C library's open flags.
inline constexpr uint16_t kOpenReadOnly = 0x0000;
inline constexpr uint16_t kOpenWriteOnly = 0x0001;
inline constexpr uint16_t kOpenReadWrite = 0x0002;
inline constexpr uint16_t kOpenCreate = 0x0100;
inline constexpr uint16_t kOpenTruncate = 0x0200;
inline constexpr uint16_t kOpenBinary = 0x8000;

// errno values of the DOS C library.
inline constexpr int16_t kErrNoEntry = 2;
inline constexpr int16_t kErrBadHandle = 9;
inline constexpr int16_t kErrAccess = 13;
inline constexpr int16_t kErrInvalid = 22;
inline constexpr int16_t kErrNoSpace = 28;

int16_t open(const char* name, uint16_t flags);
int16_t creat(const char* name);
int16_t read(int16_t handle, void* buffer, uint16_t count);
// count 0 cuts (or extends) the file at the current position.
int16_t write(int16_t handle, const void* buffer, uint16_t count);
int16_t close(int16_t handle);
// whence 0 start, 1 current, 2 end; returns the new position or -1.
int32_t lseek(int16_t handle, int32_t offset, int16_t whence);
// 0 when the name can be read from one of the two directories, else -1.
int16_t access(const char* name);
// Both in the save directory: `to` is replaced as one step. 0, or -1 with
// game_errno 2 (no such file) or 13 (access denied).
int16_t rename(const char* from, const char* to);
// Removes the save directory's file: 0, or -1 with game_errno 2 or 13.
int16_t unlink(const char* name);

// Test seam: the file services fail on purpose. The `count`th call of
// `write` (short_write: half the bytes are written and counted; no_space:
// nothing is written, game_errno 28) or of `rename` (game_errno 13) from
// now on fails, once; none clears it.
enum class FileFault : uint8_t { none, short_write, no_space, rename };
void inject_file_fault(FileFault fault, uint16_t count);
// Whether an injected fault has not happened yet.
bool file_fault_pending();

struct StreamHandle;

// 'w' or 'a' in the mode writes to the save directory; "r+" opens the save
// directory's file for update; other modes read the reading path. Always
// binary. Null (game_errno 2) on failure.
StreamHandle* fopen(const char* name, const char* mode);
int16_t fclose(StreamHandle* stream);
uint16_t fread(void* buffer, uint16_t size, uint16_t count, StreamHandle* stream);
uint16_t fwrite(const void* buffer, uint16_t size, uint16_t count, StreamHandle* stream);
int16_t fseek(StreamHandle* stream, int32_t offset, int16_t whence);
int32_t ftell(StreamHandle* stream);

// Only the format "%[^\n]\n": one line without its carriage returns into
// `buffer`, cut to `buffer_size` - 1 characters (the rest of the line is
// consumed), then the white space after it skipped. Returns 1 for a line,
// 0 for an empty line (its line feed stays in the stream), -1 at the end of
// the file. Any other format is fatal.
int16_t fscanf(StreamHandle* stream, const char* format, char* buffer, uint16_t buffer_size);

}  // namespace dos
