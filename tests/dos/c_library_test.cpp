/*
 * Pins down the dos:: C library routines: the random generator's sequence and seeding, time,
 * itoa's 16-bit digits in radixes 2 to 36, 16-bit abs and clamp, case-folding comparisons,
 * forward-only memcpy, and what perror and exit report.
 */
#include "dos/c_library.h"

#include <gtest/gtest.h>

#include <string>

#include "support/program_exit.h"

namespace {

TEST(CLibraryTest, generator_after_srand_1_starts_41_18467_6334) {
    dos::srand(1);
    EXPECT_EQ(dos::rand(), 41);
    EXPECT_EQ(dos::rand(), 18467);
    EXPECT_EQ(dos::rand(), 6334);
}

TEST(CLibraryTest, srand_keeps_only_the_low_word) {
    // The literal is cast to uint16_t before the call, giving 0x2345, so both seeds must produce
    // the same first value.
    dos::srand(uint16_t(0x12345));
    int16_t first = dos::rand();
    dos::srand(0x2345);
    EXPECT_EQ(dos::rand(), first);
}

TEST(CLibraryTest, rand_stays_within_15_bits) {
    dos::srand(7);
    for (int i = 0; i < 1000; ++i) {
        int16_t v = dos::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 0x7FFF);
    }
}

TEST(CLibraryTest, randomize_seeds_from_the_clock_and_returns_the_seed) {
    uint16_t v = dos::randomize();
    // The returned seed fits in 15 bits, and reseeding with it repeats the first value drawn after
    // randomize.
    EXPECT_LE(v, 0x7FFF);
    int16_t first = dos::rand();
    dos::srand(v);
    EXPECT_EQ(dos::rand(), first);
}

TEST(CLibraryTest, time_stores_through_out) {
    int32_t stored = 0;
    int32_t now = dos::time(&stored);
    EXPECT_EQ(now, stored);
    // Checks only that a current epoch time in seconds was returned, not any particular value.
    EXPECT_GT(now, 1'600'000'000);
}

struct ItoaCase {
    int16_t value;
    int16_t radix;
    const char* text;
};

TEST(CLibraryTest, itoa_in_every_radix) {
    // Negative values in any radix other than 10 are printed as their unsigned 16-bit value. So -1
    // gives ffff in radix 16 and 1ekf in radix 36, and -10 gives fff6 in radix 16. A radix below 2
    // or above 36 gives an empty string.
    const ItoaCase cases[] = {
        {-5, 10, "-5"},
        {-1, 16, "ffff"},
        {0, 10, "0"},
        {-32768, 10, "-32768"},
        {32767, 10, "32767"},
        {255, 16, "ff"},
        {-1, 2, "1111111111111111"},
        {5, 2, "101"},
        {-1, 8, "177777"},
        {35, 36, "z"},
        {36, 36, "10"},
        {-1, 36, "1ekf"},
        {-10, 16, "fff6"},
        {0, 2, "0"},
        {100, 7, "202"},
        {5, 1, ""},
        {5, 37, ""},
        {5, 0, ""},
    };
    for (const auto& c : cases) {
        // 17 bytes hold the longest result, the 16 binary digits of -1, plus the terminator.
        char buffer[17];
        EXPECT_EQ(dos::itoa(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value << " radix " << c.radix;
    }
}

TEST(CLibraryTest, abs_and_clamp_are_16_bit) {
    EXPECT_EQ(dos::abs(-7), 7);
    EXPECT_EQ(dos::abs(7), 7);
    // -32768 has no positive 16-bit counterpart and comes back unchanged.
    EXPECT_EQ(dos::abs(-32768), -32768);
    // With the bounds given in the wrong order the upper bound wins: 5 clamped to 10 and 3 gives
    // 3.
    EXPECT_EQ(dos::clamp(5, 10, 3), 3);
    EXPECT_EQ(dos::clamp(-7, 0, 100), 0);
    EXPECT_EQ(dos::clamp(50, 0, 100), 50);
    EXPECT_EQ(dos::clamp(101, 0, 100), 100);
}

TEST(CLibraryTest, case_folding_comparisons) {
    EXPECT_EQ(dos::stricmp("Rome", "ROME"), 0);
    // Letters are folded to lower case, and the difference of the first differing bytes is
    // returned: 'a' - 'b' is -1, and "abc" against "ab" gives 'c' - 0.
    EXPECT_EQ(dos::stricmp("a", "B"), -1);
    EXPECT_EQ(dos::stricmp("B", "a"), 1);
    EXPECT_EQ(dos::stricmp("abc", "ab"), 'c');
    EXPECT_EQ(dos::stricmp("[", "a"), '[' - 'a');  // '[' is not a letter
    EXPECT_EQ(dos::strnicmp("Babylon", "BABYLONIA", 7), 0);
    // Eight characters reach the terminator of "Babylon" against the 'I' of "BABYLONIA", folded to
    // 'i', so the result is 0 - 'i'.
    EXPECT_EQ(dos::strnicmp("Babylon", "BABYLONIA", 8), -'i');
    EXPECT_EQ(dos::strnicmp("ab", "AB", 10), 0);
    // A count of 0 compares nothing.
    EXPECT_EQ(dos::strnicmp("x", "y", 0), 0);
}

TEST(CLibraryTest, string_routines) {
    char text[32];
    dos::strcpy(text, "Hello");
    dos::strcat(text, ", world");
    EXPECT_STREQ(text, "Hello, world");
    EXPECT_EQ(dos::strlen(text), 12);
    EXPECT_EQ(dos::strstr(text, "world"), text + 7);
    // An empty needle matches at the start.
    EXPECT_EQ(dos::strstr(text, ""), text);
    EXPECT_EQ(dos::strstr(text, "worlds"), nullptr);
    EXPECT_STREQ(dos::strupr(text), "HELLO, WORLD");
}

TEST(CLibraryTest, memcpy_copies_forwards_byte_by_byte) {
    uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The copy runs forwards one byte at a time, so copying onto an overlapping range repeats the
    // first byte, unlike memmove.
    dos::memcpy(bytes + 1, bytes, 4);
    const uint8_t expected[8] = {1, 1, 1, 1, 1, 6, 7, 8};
    EXPECT_EQ(std::string(bytes, bytes + 8), std::string(expected, expected + 8));
    dos::memset(bytes, 0xAB, 3);
    EXPECT_EQ(bytes[2], 0xAB);
    EXPECT_EQ(bytes[3], 1);
}

TEST(CLibraryTest, perror_logs_a_warning_line) {
    testing::internal::CaptureStderr();
    dos::perror("fonts.dm");
    // Only the name is written, with no error text.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vorrin: perror: fonts.dm\n");
}

TEST(CLibraryTest, exit_ends_the_program_with_its_status) {
    // Turns exit into a ProgramExit exception that the test can catch.
    catch_program_exits();
    try {
        dos::exit(3);
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
        EXPECT_EQ(e.message, "");
    }
}

}  // namespace
