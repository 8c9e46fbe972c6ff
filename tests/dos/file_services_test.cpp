/*
 * Checks the three families of file calls: DOS-style services that return DOS error codes,
 * POSIX-style calls that set dos::game_errno, and stdio streams, plus the game's data-file
 * routines. In every family reads look in the save directory and then the game directory, while
 * writes and creations go only to the save directory. Handles start at 5 and the lowest free one
 * is taken first, and host failures reach the game as DOS errno values. Fault injection lets a
 * test fail a chosen write or rename once.
 */
#include "dos/file_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "dos/interrupt_services.h"
#include "host/video.h"
#include "support/program_exit.h"
#include "temporary_directories.h"

namespace {

using Dirs = TemporaryDirectories;

class FileServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        catch_program_exits();
        // Cleared so that each test sees only the errno values its own calls set.
        dos::game_errno = 0;
    }
    TemporaryDirectories dirs;
};

// Returns "0123456789" ten times, so a cut at any position shows in the content.
std::string hundred_bytes() {
    std::string s;
    for (int i = 0; i < 100; ++i) s += char('0' + i % 10);
    return s;
}

// DOS-style calls.

TEST_F(FileServicesTest, dos_open_reads_from_the_game_directory) {
    Dirs::write_file(dirs.game() + "/fonts.dm", "FONT");
    int16_t handle = -1;
    // A drive prefix and upper case are accepted, and the first handle given out is 5.
    ASSERT_EQ(dos_open("a:FONTS.DM", 0, &handle), 0);
    EXPECT_EQ(handle, 5);
    char buffer[8] = {};
    uint16_t done = 0;
    EXPECT_EQ(dos_read(handle, buffer, 8, &done), 0);
    EXPECT_EQ(done, 4);
    EXPECT_STREQ(buffer, "FONT");
    // A read at end of file succeeds with 0 bytes done.
    EXPECT_EQ(dos_read(handle, buffer, 8, &done), 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(dos_close(handle), 0);
    // A closed handle is invalid again.
    EXPECT_EQ(dos_close(handle), kDosInvalidHandle);
}

TEST_F(FileServicesTest, dos_open_for_writing_needs_the_file_in_the_save_directory) {
    Dirs::write_file(dirs.game() + "/fame.dta", "game");
    int16_t handle = -1;
    // Mode 2 (read-write) refuses a file that exists only in the game directory and reports it as
    // not found.
    EXPECT_EQ(dos_open("fame.dta", 2, &handle), kDosFileNotFound);
    EXPECT_EQ(dos_open("missing.dta", 0, &handle), kDosFileNotFound);
    Dirs::write_file(dirs.save() + "/FAME.DTA", "save");
    ASSERT_EQ(dos_open("fame.dta", 2, &handle), 0);
    uint16_t done = 0;
    EXPECT_EQ(dos_write(handle, "SAVE", 4, &done), 0);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(dos_close(handle), 0);
    EXPECT_EQ(Dirs::read_file(dirs.save() + "/FAME.DTA"), "SAVE");
    // The game copy is left untouched.
    EXPECT_EQ(Dirs::read_file(dirs.game() + "/fame.dta"), "game");
}

TEST_F(FileServicesTest, dos_creat_makes_an_upper_case_file_in_the_save_directory) {
    int16_t handle = -1;
    // The attribute 0x20 is accepted, and the file is created with an upper-case name.
    ASSERT_EQ(dos_creat("fame.dta", 0x20, &handle), 0);
    uint16_t done = 0;
    EXPECT_EQ(dos_write(handle, "abc", 3, &done), 0);
    EXPECT_EQ(dos_close(handle), 0);
    EXPECT_EQ(Dirs::read_file(dirs.save() + "/FAME.DTA"), "abc");
    EXPECT_EQ(dos_creat("../escape", 0, &handle), kDosFileNotFound);
    std::filesystem::create_directory(dirs.save() + "/DIR");
    // A directory of that name, matched whatever its case, gives access denied rather than not
    // found.
    EXPECT_EQ(dos_creat("dir", 0, &handle), kDosAccessDenied);
}

TEST_F(FileServicesTest, sixteenth_open_fails_while_the_fifteen_stay_usable) {
    Dirs::write_file(dirs.game() + "/data.bin", "0123456789");
    std::vector<int16_t> handles;
    // kFileHandleCount handles take the numbers from 5 upward, each with its own position.
    for (int i = 0; i < kFileHandleCount; ++i) {
        int16_t handle = -1;
        ASSERT_EQ(dos_open("data.bin", 0, &handle), 0);
        EXPECT_EQ(handle, 5 + i);
        handles.push_back(handle);
    }
    int16_t extra = -1;
    // A full table gives not found for dos_open but access denied for dos_creat, and -1 with
    // kErrNoEntry for the POSIX open.
    EXPECT_EQ(dos_open("data.bin", 0, &extra), kDosFileNotFound);
    EXPECT_EQ(dos_creat("new.bin", 0, &extra), kDosAccessDenied);
    EXPECT_EQ(dos::open("data.bin", 0), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrNoEntry);
    for (int16_t handle : handles) {
        char c = 0;
        uint16_t done = 0;
        ASSERT_EQ(dos_read(handle, &c, 1, &done), 0);
        // Every handle still reads the first byte, so the refused opens disturbed none of them.
        EXPECT_EQ(c, '0');
    }
    // The lowest free handle is taken next.
    EXPECT_EQ(dos_close(7), 0);
    ASSERT_EQ(dos_open("data.bin", 0, &extra), 0);
    EXPECT_EQ(extra, 7);
    // handles still lists 7, so this loop also closes the reopened file.
    for (int16_t handle : handles) EXPECT_EQ(dos_close(handle), 0);
}

TEST_F(FileServicesTest, invalid_handles_report_error_6) {
    char buffer[4];
    uint16_t done = 0;
    // 0 to 4 are never given out, 5 and 19 are not open here, and 20 and -1 are out of range.
    for (int16_t handle : std::initializer_list<int16_t>{0, 4, 5, 19, 20, -1}) {
        EXPECT_EQ(dos_close(handle), kDosInvalidHandle) << handle;
        EXPECT_EQ(dos_read(handle, buffer, 4, &done), kDosInvalidHandle) << handle;
        EXPECT_EQ(dos_write(handle, buffer, 4, &done), kDosInvalidHandle) << handle;
    }
}

TEST_F(FileServicesTest, dos_write_of_0_bytes_cuts_the_file_at_the_position) {
    Dirs::write_file(dirs.save() + "/CUT.BIN", hundred_bytes());
    int16_t handle = -1;
    ASSERT_EQ(dos_open("cut.bin", 2, &handle), 0);
    char buffer[10];
    uint16_t done = 0;
    ASSERT_EQ(dos_read(handle, buffer, 10, &done), 0);
    // Writing 0 bytes cuts the file at the current position, here 10, and the next write continues
    // from there.
    EXPECT_EQ(dos_write(handle, nullptr, 0, &done), 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(dos_write(handle, "xy", 2, &done), 0);
    EXPECT_EQ(dos_close(handle), 0);
    EXPECT_EQ(Dirs::read_file(dirs.save() + "/CUT.BIN"), hundred_bytes().substr(0, 10) + "xy");
}

TEST_F(FileServicesTest, one_handle_switches_between_reading_and_writing) {
    Dirs::write_file(dirs.save() + "/MIX.BIN", "abcdefgh");
    // Reading and writing share one position: the first read leaves it at 2, "XY" replaces "cd",
    // "ef" is read, and then "Z" replaces "g".
    int16_t handle = dos::open("mix.bin", dos::kOpenReadWrite);
    ASSERT_GE(handle, 5);
    char buffer[4] = {};
    EXPECT_EQ(dos::read(handle, buffer, 2), 2);
    EXPECT_EQ(dos::write(handle, "XY", 2), 2);
    EXPECT_EQ(dos::read(handle, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(dos::write(handle, "Z", 1), 1);
    EXPECT_EQ(dos::close(handle), 0);
    EXPECT_EQ(Dirs::read_file(dirs.save() + "/MIX.BIN"), "abXYefZh");
}

// POSIX-style calls.

TEST_F(FileServicesTest, open_flags_choose_reading_writing_or_creating) {
    Dirs::write_file(dirs.game() + "/game.txt", "game");
    Dirs::write_file(dirs.save() + "/SAVE.TXT", "save");
    struct Case {
        const char* name;
        uint16_t flags;
        bool opens;
        const char* created;  // file expected in the save directory afterwards, or null
    };
    // A file that is only in the game directory opens read-only, even with kOpenCreate. Read-write
    // or write-create on it fails, while write with kOpenTruncate makes a new, empty GAME.TXT in
    // the save directory. A new name needs kOpenCreate, and a name that leaves the directories
    // fails.
    const Case cases[] = {
        {"game.txt", dos::kOpenReadOnly, true, nullptr},
        {"game.txt", dos::kOpenReadWrite, false, nullptr},
        {"game.txt", dos::kOpenWriteOnly | dos::kOpenCreate, false, nullptr},
        {"game.txt", dos::kOpenReadOnly | dos::kOpenCreate | dos::kOpenBinary, true, nullptr},
        {"game.txt", dos::kOpenWriteOnly | dos::kOpenTruncate, true, "GAME.TXT"},
        {"save.txt", dos::kOpenReadWrite, true, nullptr},
        {"new.txt", dos::kOpenReadOnly, false, nullptr},
        {"new.txt", dos::kOpenWriteOnly | dos::kOpenCreate, true, "NEW.TXT"},
        {"a:../up.txt", dos::kOpenWriteOnly | dos::kOpenCreate | dos::kOpenTruncate, false,
         nullptr},
    };
    for (const auto& c : cases) {
        dos::game_errno = 0;
        int16_t handle = dos::open(c.name, c.flags);
        EXPECT_EQ(handle >= 5, c.opens) << c.name << " " << c.flags;
        if (handle >= 5) {
            EXPECT_EQ(dos::close(handle), 0);
        } else {
            // Every refused open gives -1 with kErrNoEntry.
            EXPECT_EQ(handle, -1);
            EXPECT_EQ(dos::game_errno, dos::kErrNoEntry);
        }
        if (c.created) {
            EXPECT_TRUE(Dirs::exists(dirs.save() + "/" + c.created)) << c.name;
        }
    }
    EXPECT_EQ(Dirs::read_file(dirs.game() + "/game.txt"), "game");
    EXPECT_FALSE(Dirs::exists(dirs.root() + "/up.txt"));
    EXPECT_FALSE(Dirs::exists(dirs.root() + "/UP.TXT"));
}

TEST_F(FileServicesTest, creat_read_write_lseek_and_access) {
    int16_t handle = dos::creat("a:DOMIN3.SVE");
    ASSERT_GE(handle, 5);
    EXPECT_EQ(dos::write(handle, "0123456789", 10), 10);
    // Whence 2, 0 and 1 count from the end, the start and the current position: 0 from the end
    // gives 10, then 2, then 2 + 3 = 5.
    EXPECT_EQ(dos::lseek(handle, 0, 2), 10);
    EXPECT_EQ(dos::lseek(handle, 2, 0), 2);
    EXPECT_EQ(dos::lseek(handle, 3, 1), 5);
    char buffer[8] = {};
    // Only 5 bytes remain from position 5.
    EXPECT_EQ(dos::read(handle, buffer, 8), 5);
    EXPECT_STREQ(buffer, "56789");
    EXPECT_EQ(dos::lseek(handle, 4, 0), 4);
    // Cuts the file to 4 bytes, so it ends up as "0123".
    EXPECT_EQ(dos::write(handle, nullptr, 0), 0);
    // Whence 3 is not valid and sets kErrInvalid; a resulting position below 0 also gives -1.
    EXPECT_EQ(dos::lseek(handle, 0, 3), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrInvalid);
    EXPECT_EQ(dos::lseek(handle, -1, 0), -1);
    EXPECT_EQ(dos::close(handle), 0);
    EXPECT_EQ(Dirs::read_file(dirs.save() + "/DOMIN3.SVE"), "0123");
    EXPECT_EQ(dos::access("domin3.sve"), 0);
    EXPECT_EQ(dos::access("domin4.sve"), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrNoEntry);
}

TEST_F(FileServicesTest, calls_on_bad_handles_set_errno_9) {
    char buffer[2];
    dos::game_errno = 0;
    // 4 is never given out, 20 is past the table and 12 is not open.
    EXPECT_EQ(dos::read(4, buffer, 2), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrBadHandle);
    dos::game_errno = 0;
    EXPECT_EQ(dos::write(20, buffer, 2), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrBadHandle);
    dos::game_errno = 0;
    EXPECT_EQ(dos::close(12), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrBadHandle);
    // 3 is also below the first handle that is given out.
    EXPECT_EQ(dos::lseek(3, 0, 0), -1);
}

TEST_F(FileServicesTest, a_full_disk_reaches_the_game_as_errno_28) {
    // Writes through this link fail with ENOSPC, which the game sees as kErrNoSpace.
    std::filesystem::create_symlink("/dev/full", dirs.save() + "/DOMIN0.SVE");
    int16_t handle = dos::open("a:DOMIN0.SVE", dos::kOpenWriteOnly | dos::kOpenBinary);
    ASSERT_GE(handle, 5);
    EXPECT_EQ(dos::write(handle, "data", 4), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrNoSpace);
    uint16_t done = 0;
    // After the failed write, the DOS-style write on the same handle reports an invalid handle,
    // while close still succeeds.
    EXPECT_EQ(dos_write(handle, "data", 4, &done), kDosInvalidHandle);
    EXPECT_EQ(dos::close(handle), 0);

    dos::StreamHandle* stream = dos::fopen("a:DOMIN0.SVE", "wb");
    ASSERT_NE(stream, nullptr);
    dos::game_errno = 0;
    // The stream can hold the bytes back, so here the failure shows up at fclose, with -1 and
    // kErrNoSpace.
    dos::fwrite("data", 1, 4, stream);
    EXPECT_EQ(dos::fclose(stream), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrNoSpace);
}

TEST_F(FileServicesTest, other_write_failures_reach_the_game_as_errno_13) {
    Dirs::write_file(dirs.game() + "/ro.txt", "read only");
    int16_t handle = dos::open("ro.txt", dos::kOpenReadOnly);
    ASSERT_GE(handle, 5);
    // A handle opened read-only refuses writes with kErrAccess instead of writing to the game
    // copy.
    EXPECT_EQ(dos::write(handle, "x", 1), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrAccess);
    EXPECT_EQ(dos::close(handle), 0);
    EXPECT_EQ(Dirs::read_file(dirs.game() + "/ro.txt"), "read only");

    std::filesystem::create_directory(dirs.save() + "/REPLAY.TXT");
    dos::game_errno = 0;
    // Creating over a directory gives access denied.
    EXPECT_EQ(dos::creat("replay.txt"), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrAccess);
}

TEST_F(FileServicesTest, an_open_that_creates_says_why_it_failed) {
    std::filesystem::create_directory(dirs.save() + "/REPLAY.TXT");
    // With kOpenCreate the failure is reported as kErrAccess, while a plain missing file gives
    // kErrNoEntry.
    EXPECT_EQ(dos::open("replay.txt", dos::kOpenWriteOnly | dos::kOpenCreate | dos::kOpenTruncate), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrAccess);
    dos::game_errno = 0;
    EXPECT_EQ(dos::open("nothing.txt", dos::kOpenReadOnly), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrNoEntry);
}

TEST_F(FileServicesTest, rename_replaces_the_target_and_unlink_removes_in_the_save_directory) {
    Dirs::write_file(dirs.save() + "/DOMIN0.$SV", "new");
    Dirs::write_file(dirs.save() + "/domin0.sve", "old");
    Dirs::write_file(dirs.game() + "/game.txt", "game");
    // The target exists under another case; it is replaced and keeps its spelling, domin0.sve.
    EXPECT_EQ(dos::rename("a:DOMIN0.$SV", "a:DOMIN0.SVE"), 0);
    EXPECT_EQ(Dirs::read_file(dirs.save() + "/domin0.sve"), "new");
    EXPECT_FALSE(Dirs::exists(dirs.save() + "/DOMIN0.$SV"));
    // The source no longer exists.
    EXPECT_EQ(dos::rename("a:DOMIN0.$SV", "a:DOMIN0.SVE"), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrNoEntry);
    // The game directory is never touched.
    EXPECT_EQ(dos::rename("game.txt", "moved.txt"), -1);
    EXPECT_EQ(dos::unlink("game.txt"), -1);
    EXPECT_EQ(Dirs::read_file(dirs.game() + "/game.txt"), "game");
    // Unlink matches the save file whatever its case.
    EXPECT_EQ(dos::unlink("DOMIN0.SVE"), 0);
    EXPECT_FALSE(Dirs::exists(dirs.save() + "/domin0.sve"));
}

TEST_F(FileServicesTest, injected_faults_fail_the_nth_write_or_rename_once) {
    int16_t handle = dos::creat("a:OUT.BIN");
    ASSERT_GE(handle, 5);
    // The fault fires on the nth following write, here the second: the first write stores 4 bytes
    // and the second only 2, "ef".
    dos::inject_file_fault(dos::FileFault::short_write, 2);
    EXPECT_EQ(dos::write(handle, "abcd", 4), 4);
    EXPECT_TRUE(dos::file_fault_pending());
    EXPECT_EQ(dos::write(handle, "efgh", 4), 2);
    EXPECT_FALSE(dos::file_fault_pending());
    dos::inject_file_fault(dos::FileFault::no_space, 1);
    // A no_space fault writes nothing and fails only once; the next write goes through, so the
    // file holds "abcd", "ef" and "mn".
    EXPECT_EQ(dos::write(handle, "ijkl", 4), -1);
    EXPECT_EQ(dos::game_errno, dos::kErrNoSpace);
    EXPECT_EQ(dos::write(handle, "mn", 2), 2);
    EXPECT_EQ(dos::close(handle), 0);
    EXPECT_EQ(Dirs::read_file(dirs.save() + "/OUT.BIN"), "abcdefmn");
    // A write fault waits for a write: renames pass.
    dos::inject_file_fault(dos::FileFault::no_space, 1);
    EXPECT_EQ(dos::rename("OUT.BIN", "A.BIN"), 0);
    dos::inject_file_fault(dos::FileFault::rename, 1);
    EXPECT_EQ(dos::rename("A.BIN", "B.BIN"), -1);
    // A rename fault fails one rename with kErrAccess, and the same rename then succeeds.
    EXPECT_EQ(dos::game_errno, dos::kErrAccess);
    EXPECT_EQ(dos::rename("A.BIN", "B.BIN"), 0);
    // Clears any fault so that later tests are not affected.
    dos::inject_file_fault(dos::FileFault::none, 0);
}

// Writes never reach the game directory, whichever family asks.
TEST_F(FileServicesTest, writes_never_go_to_the_game_directory) {
    struct Attempt {
        const char* what;
        void (*run)();
    };
    // Each entry tries to write data.txt through one open or create path; the game copy must hold
    // "original" after every one of them.
    const Attempt attempts[] = {
        {"dos_creat",
         [] {
             int16_t h;
             if (dos_creat("data.txt", 0, &h) == 0) dos_close(h);
         }},
        {"dos_open rw",
         [] {
             int16_t h;
             uint16_t done;
             if (dos_open("data.txt", 2, &h) == 0) dos_write(h, "W", 1, &done), dos_close(h);
         }},
        {"open rw",
         [] {
             int16_t h = dos::open("data.txt", dos::kOpenReadWrite);
             if (h >= 0) dos::write(h, "W", 1), dos::close(h);
         }},
        {"open create",
         [] {
             int16_t h = dos::open("data.txt", dos::kOpenWriteOnly | dos::kOpenCreate);
             if (h >= 0) dos::write(h, "W", 1), dos::close(h);
         }},
        {"open truncate",
         [] {
             int16_t h = dos::open("data.txt", dos::kOpenWriteOnly | dos::kOpenTruncate);
             if (h >= 0) dos::write(h, "W", 1), dos::close(h);
         }},
        {"creat",
         [] {
             int16_t h = dos::creat("data.txt");
             if (h >= 0) dos::write(h, "W", 1), dos::close(h);
         }},
        {"fopen r+b",
         [] {
             dos::StreamHandle* s = dos::fopen("data.txt", "r+b");
             if (s) dos::fwrite("W", 1, 1, s), dos::fclose(s);
         }},
        {"fopen w",
         [] {
             dos::StreamHandle* s = dos::fopen("data.txt", "w");
             if (s) dos::fwrite("W", 1, 1, s), dos::fclose(s);
         }},
        {"fopen a+",
         [] {
             dos::StreamHandle* s = dos::fopen("data.txt", "a+");
             if (s) dos::fwrite("W", 1, 1, s), dos::fclose(s);
         }},
    };
    for (const auto& attempt : attempts) {
        // A fresh save directory for each attempt stops a save copy made by one attempt from being
        // reused by the next.
        std::filesystem::remove_all(dirs.save());
        std::filesystem::create_directory(dirs.save());
        Dirs::write_file(dirs.game() + "/data.txt", "original");
        attempt.run();
        EXPECT_EQ(Dirs::read_file(dirs.game() + "/data.txt"), "original") << attempt.what;
    }
}

// stdio calls.

TEST_F(FileServicesTest, fopen_text_mode_still_reads_binary) {
    Dirs::write_file(dirs.game() + "/intro.txt", "a\r\nb");
    dos::StreamHandle* stream = dos::fopen("intro.txt", "rt");
    ASSERT_NE(stream, nullptr);
    char buffer[8] = {};
    // "rt" does no CR-LF translation, so all 4 bytes come back.
    EXPECT_EQ(dos::fread(buffer, 1, 8, stream), 4);
    EXPECT_EQ(std::string(buffer, 4), "a\r\nb");
    EXPECT_EQ(dos::fseek(stream, 1, 0), 0);
    EXPECT_EQ(dos::ftell(stream), 1);
    // Whence 9 is refused.
    EXPECT_EQ(dos::fseek(stream, 0, 9), -1);
    EXPECT_EQ(dos::fclose(stream), 0);
}

TEST_F(FileServicesTest, fopen_append_and_read_works_in_the_save_directory) {
    dos::StreamHandle* stream = dos::fopen("replay.txt", "a+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(dos::fwrite("one\n", 1, 4, stream), 4);
    EXPECT_EQ(dos::fclose(stream), 0);
    stream = dos::fopen("REPLAY.TXT", "a+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(dos::fseek(stream, 0, 0), 0);
    // In "a+" mode writes go to the end whatever the seek, while reads follow the position.
    EXPECT_EQ(dos::fwrite("two\n", 1, 4, stream), 4);  // appends whatever the position
    EXPECT_EQ(dos::fseek(stream, 0, 0), 0);
    char buffer[8] = {};
    // Two items of 4 bytes each are read back.
    EXPECT_EQ(dos::fread(buffer, 4, 2, stream), 2);
    EXPECT_EQ(dos::fclose(stream), 0);
    EXPECT_EQ(Dirs::read_file(dirs.save() + "/REPLAY.TXT"), "one\ntwo\n");
}

TEST_F(FileServicesTest, fopen_for_update_needs_the_file_in_the_save_directory) {
    Dirs::write_file(dirs.game() + "/king.txt", "00");
    dos::game_errno = 0;
    // "r+b" needs a save copy, just like the DOS-style read-write open; the game copy is not
    // enough.
    EXPECT_EQ(dos::fopen("king.txt", "r+b"), nullptr);
    EXPECT_EQ(dos::game_errno, dos::kErrNoEntry);
    Dirs::write_file(dirs.save() + "/king.txt", "00");
    dos::StreamHandle* stream = dos::fopen("king.txt", "r+b");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(dos::fwrite("1", 1, 1, stream), 1);
    EXPECT_EQ(dos::fclose(stream), 0);
    EXPECT_EQ(Dirs::read_file(dirs.save() + "/king.txt"), "10");
    EXPECT_EQ(dos::fopen("missing.txt", "rb"), nullptr);
    // A null stream gives -1.
    EXPECT_EQ(dos::fclose(nullptr), -1);
}

class FscanfTest : public FileServicesTest {
  protected:
    // Writes the bytes to the game directory and opens them as the fixture's stream, which
    // TearDown closes.
    dos::StreamHandle* open_text(const std::string& bytes) {
        Dirs::write_file(dirs.game() + "/text.txt", bytes);
        stream = dos::fopen("text.txt", "rb");
        return stream;
    }
    void TearDown() override {
        if (stream) dos::fclose(stream);
    }
    int16_t scan(char* buffer, uint16_t size) {
        // The only format accepted: a line up to the line feed, then any white space. size bounds
        // the buffer, terminator included.
        return dos::fscanf(stream, "%[^\n]\n", buffer, size);
    }
    std::string rest() {
        char buffer[64] = {};
        uint16_t n = dos::fread(buffer, 1, sizeof buffer, stream);
        return std::string(buffer, n);
    }
    dos::StreamHandle* stream = nullptr;
};

TEST_F(FscanfTest, line_then_blank_line_and_spaces_are_skipped) {
    // The CR is not kept in the line, and the line feeds and spaces after it are skipped, leaving
    // "xyz".
    ASSERT_TRUE(open_text("abc\r\n\n  xyz"));
    char buffer[16];
    EXPECT_EQ(scan(buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(rest(), "xyz");
}

TEST_F(FscanfTest, empty_line_is_left_in_the_stream) {
    ASSERT_TRUE(open_text("\nabc"));
    char buffer[16] = "old";
    // A leading line feed matches no characters: 0 is returned, the buffer is emptied and nothing
    // is consumed, so a second call returns 0 again.
    EXPECT_EQ(scan(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(scan(buffer, sizeof buffer), 0);
    EXPECT_EQ(rest(), "\nabc");
}

TEST_F(FscanfTest, end_of_file_gives_minus_1_and_a_last_line_without_line_feed_gives_1) {
    ASSERT_TRUE(open_text("last"));
    char buffer[16];
    // A last line without a line feed still counts; after it, end of file gives -1 and an empty
    // buffer.
    EXPECT_EQ(scan(buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "last");
    EXPECT_EQ(scan(buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");
}

TEST_F(FscanfTest, long_line_is_cut_to_the_buffer_and_the_rest_consumed) {
    ASSERT_TRUE(open_text("0123456789ABCDEF\nnext\n"));
    char buffer[8 + 1];
    std::memset(buffer, '#', sizeof buffer);
    // A size of 8 keeps 7 characters and the terminator. The rest of the line is read and dropped,
    // so the next call starts at "next".
    EXPECT_EQ(scan(buffer, 8), 1);
    EXPECT_STREQ(buffer, "0123456");
    EXPECT_EQ(buffer[8], '#');  // never written past the given size
    EXPECT_EQ(scan(buffer, 8), 1);
    EXPECT_STREQ(buffer, "next");
    EXPECT_EQ(scan(buffer, 8), -1);
}

TEST_F(FscanfTest, other_formats_are_fatal) {
    ASSERT_TRUE(open_text("abc\n"));
    char buffer[8];
    try {
        // Any other format ends the program with status 2.
        dos::fscanf(stream, "%s", buffer, sizeof buffer);
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.message, "fscanf: unsupported format \"%s\"");
    }
}

// Game file routines.

TEST_F(FileServicesTest, missing_data_file_ends_in_text_mode_with_status_99) {
    // The video mode is set first, so the test can see it switched back to mode 3.
    set_video_mode(0x13);
    // This errno value must still be there after the failure.
    dos::game_errno = 2;
    testing::internal::CaptureStderr();
    try {
        open_data_file("logo.pic");
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 99);
    }
    // Why and where, then the perror line of the C library.
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind at position 0 checks that stderr starts with this line, which names the game
    // directory.
    EXPECT_EQ(err.rfind("vorrin: cannot open logo.pic: it is missing in the game directory \"" +
                            dirs.game() + "\"",
                        0),
              0u)
        << err;
    EXPECT_NE(err.find("\nvorrin: the game directory holds the data files; the build makes the "
                       "free data set in build/data, so from the repository: vorrin -d "
                       "build/data\nvorrin: perror: logo.pic\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(video_mode(), 3);
    EXPECT_EQ(dos::game_errno, 2);
}

TEST_F(FileServicesTest, data_files_open_and_close) {
    Dirs::write_file(dirs.game() + "/LOGO.PIC", "pic");
    // The upper-case file is found from a lower-case name.
    int16_t handle = open_data_file("logo.pic");
    EXPECT_GE(handle, 5);
    close_data_file(handle);
    testing::internal::CaptureStderr();
    try {
        // Closing an already closed data file also ends the program with status 99, after a perror
        // line with an empty name.
        close_data_file(handle);
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 99);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vorrin: perror: \n");
}

}  // namespace
