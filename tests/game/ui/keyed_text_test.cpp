/*
 * Tests the keyed text reader, the placeholder substitution, the wrapping, the message buffer and
 * the line reader against small files that each test writes into fixture game and save
 * directories. A file built by keyed_file carries a word index of 256 slots in front and its first
 * key line at byte 528. read_keyed_text finds a key through the index or by a scan, appends each
 * following non-empty line plus a space to message_buffer and returns the line count or -1.
 * Offsets it finds go into a cache that clear_keyed_text_cache empties.
 */
#include "game/ui/keyed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "support/fixture_files.h"
#include "game/ui/message_buffer.h"

namespace game {

namespace {

// Clears the cache and the buffer before each test and the cache again after it, so no offset
// learnt in one test is used in another; dirs supplies the directories that files are written
// into.
class KeyedTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_keyed_text_cache();
        clear_message();
    }
    void TearDown() override { clear_keyed_text_cache(); }
    FixtureDirectories dirs;
};

// key_hash skips the first character and sums the rest, the nth of them weighted by n, kept to a
// byte. For example, '*AB' gives 65 + 66 * 2 = 197, and the empty key gives 0.
TEST(KeyHash, first_character_does_not_count) {
    EXPECT_EQ(key_hash("*A"), 65);
    EXPECT_EQ(key_hash("!A"), 65);
    EXPECT_EQ(key_hash("*AB"), (65 + 66 * 2) & 0xFF);
    EXPECT_EQ(key_hash(""), 0);
}

TEST_F(KeyedTextTest, slot_offsets_skip_the_line_ends_of_the_index) {
    // "*A" hashes to 65, whose slot is the word at byte 134; slot 255 is the
    // word at byte 524. A file whose slots point at the key lines finds them
    // without a scan.
    std::string file = keyed_file({"*A", "alpha", "*END"});
    // Offsets are stored as little-endian words, so 528 (0x210) puts 0x10 at byte 134 and 0x02 at
    // byte 135.
    set_slot(file, 65, 528);
    EXPECT_EQ(uint8_t(file[134]), 528 & 0xFF);
    EXPECT_EQ(uint8_t(file[135]), 528 >> 8);
    std::string probe = keyed_file({});
    // 0x4142 written to slot 255 reads back as 'B' then 'A' at bytes 524 and 525, with the low
    // byte first.
    set_slot(probe, 255, 0x4142);
    EXPECT_EQ(probe.substr(524, 2), "BA");
    dirs.write_game_file("king.txt", file);
    EXPECT_EQ(read_keyed_text("king.txt", "*A"), 1);
    EXPECT_STREQ(message_buffer, "alpha ");
    EXPECT_EQ(keyed_text_cached_offset("king.txt", 65), -1);  // nothing learnt
}

TEST_F(KeyedTextTest, scan_finds_key_appends_lines_and_remembers_offset) {
    dirs.write_game_file("king.txt", keyed_file({"*FIRST", "one", "two", "*TAXES", "Pay", "up.", "",
                                                 "now", "*NEXT", "other"},
                                                "\r\n"));
    std::string before = dirs.read_game_file("king.txt");
    append_message("Start: ");
    EXPECT_EQ(read_keyed_text("king.txt", "*TAXES"), 3);
    EXPECT_STREQ(message_buffer, "Start: Pay up. now ");
    // *FIRST (528) one two -> *TAXES starts after 3 lines of 2 + 5 + 5 bytes.
    EXPECT_EQ(keyed_text_cached_offset("king.txt", key_hash("*TAXES")), 528 + 8 + 5 + 5);
    EXPECT_EQ(dirs.read_game_file("king.txt"), before);  // the file is never written
    clear_message();
    // An upper-case file name and a lower-case key reach the same text, so the lookup ignores case
    // on both.
    EXPECT_EQ(read_keyed_text("KING.TXT", "*taxes"), 3);
    EXPECT_STREQ(message_buffer, "Pay up. now ");
}

// Neither a missing key nor a missing file touches the buffer; both return -1.
TEST_F(KeyedTextTest, missing_key_leaves_buffer_unchanged) {
    dirs.write_game_file("help.txt", keyed_file({"*ONE", "text", "*END"}));
    append_message("kept");
    EXPECT_EQ(read_keyed_text("help.txt", "*TWO"), -1);
    EXPECT_STREQ(message_buffer, "kept");
    EXPECT_EQ(read_keyed_text("absent.txt", "*ONE"), -1);
    EXPECT_STREQ(message_buffer, "kept");
}

// Key lines that directly follow one another all lead to the text below the last of them, and the
// end of the file closes that text without an end key.
TEST_F(KeyedTextTest, consecutive_key_lines_share_the_text_and_end_of_file_ends_it) {
    dirs.write_game_file("help.txt", keyed_file({"*ONE", "*TWO", "shared", "text"}));
    EXPECT_EQ(read_keyed_text("help.txt", "*ONE"), 2);
    EXPECT_STREQ(message_buffer, "shared text ");
    clear_message();
    EXPECT_EQ(read_keyed_text("help.txt", "*TWO"), 2);
    EXPECT_STREQ(message_buffer, "shared text ");
}

TEST_F(KeyedTextTest, same_hash_keys_probe_to_the_next_slot) {
    // "*AB" and "*BA"... choose two keys of equal hash: "*AC" = 65 + 134 and
    // "*CB" = 67 + 132, both 199.
    ASSERT_EQ(key_hash("*AC"), key_hash("*CB"));
    int h = key_hash("*AC");
    dirs.write_game_file("king.txt", keyed_file({"*AC", "first", "*CB", "second", "*END"}));
    EXPECT_EQ(read_keyed_text("king.txt", "*AC"), 1);
    // The first key found is remembered in its own hash slot h.
    EXPECT_EQ(keyed_text_cached_offset("king.txt", uint8_t(h)), 528);
    clear_message();
    EXPECT_EQ(read_keyed_text("king.txt", "*CB"), 1);
    EXPECT_STREQ(message_buffer, "second ");
    // *CB finds slot h taken and is remembered one slot on, at 528 plus 4 bytes for '*AC' and 6
    // for 'first' with their newlines.
    EXPECT_EQ(keyed_text_cached_offset("king.txt", uint8_t(h + 1)), 528 + 4 + 6);
    clear_message();
    EXPECT_EQ(read_keyed_text("king.txt", "*CB"), 1);
    EXPECT_STREQ(message_buffer, "second ");
}

// Three bad slots are passed over: one naming another key line, one beyond the file and one below
// 512. The scan's result is remembered in slot h + 2, which counts as empty, at 528 + 7 + 6 for
// the lines '*OTHER' and 'wrong'.
TEST_F(KeyedTextTest, stale_slots_cost_a_scan_but_never_a_wrong_text) {
    std::string file = keyed_file({"*OTHER", "wrong", "*WANTED", "right", "*END"});
    int h = key_hash("*WANTED");
    set_slot(file, h, 528);                 // points at another key line
    set_slot(file, (h + 1) & 0xFF, 60000);  // past the end of the file
    set_slot(file, (h + 2) & 0xFF, 100);    // below 512: empty
    dirs.write_game_file("king.txt", file);
    EXPECT_EQ(read_keyed_text("king.txt", "*WANTED"), 1);
    EXPECT_STREQ(message_buffer, "right ");
    EXPECT_EQ(keyed_text_cached_offset("king.txt", uint8_t((h + 2) & 0xFF)), 528 + 7 + 6);
}

// With all 256 slots pointing at a wrong key line, the scan still finds *REAL after the whole
// index is probed, and an absent key still returns -1.
TEST_F(KeyedTextTest, full_index_ends_probing_with_a_plain_scan) {
    std::string file = keyed_file({"*DECOY", "no", "*REAL", "yes", "*END"});
    for (int slot = 0; slot < 256; ++slot) set_slot(file, slot, 528);
    dirs.write_game_file("king.txt", file);
    EXPECT_EQ(read_keyed_text("king.txt", "*REAL"), 1);
    EXPECT_STREQ(message_buffer, "yes ");
    EXPECT_EQ(read_keyed_text("king.txt", "*NONE"), -1);
}

// 7000 filler lines of at least 21 bytes each put *FAR past 65535 bytes. Its offset cannot fit in
// an index word, so nothing is cached.
TEST_F(KeyedTextTest, offsets_above_a_word_are_not_remembered) {
    std::vector<std::string> lines;
    for (int i = 0; i < 7000; ++i) lines.push_back("filler line number " + std::to_string(i));
    lines.push_back("*FAR");
    lines.push_back("far away");
    lines.push_back("*END");
    dirs.write_game_file("king.txt", keyed_file(lines));
    EXPECT_EQ(read_keyed_text("king.txt", "*FAR"), 1);
    EXPECT_STREQ(message_buffer, "far away ");
    EXPECT_EQ(keyed_text_cached_offset("king.txt", key_hash("*FAR")), -1);
}

// 200 lines of 60 characters with their spaces overflow the buffer. All 200 are still counted, and
// the buffer fills to one below its size, leaving room for the terminator.
TEST_F(KeyedTextTest, long_text_is_cut_at_the_end_of_the_buffer) {
    std::vector<std::string> lines = {"*LONG"};
    for (int i = 0; i < 200; ++i) lines.push_back(std::string(60, 'x'));
    lines.push_back("*END");
    dirs.write_game_file("king.txt", keyed_file(lines));
    EXPECT_EQ(read_keyed_text("king.txt", "*LONG"), 200);
    EXPECT_EQ(message_length(), kMessageBufferSize - 1);
}

// A copy in the save directory, named in upper case, is used in place of the game directory's
// file.
TEST_F(KeyedTextTest, save_directory_copy_is_read_first) {
    dirs.write_game_file("king.txt", keyed_file({"*K", "game", "*END"}));
    std::ofstream(dirs.save() / "KING.TXT", std::ios::binary) << keyed_file({"*K", "save", "*E"});
    EXPECT_EQ(read_keyed_text("king.txt", "*K"), 1);
    EXPECT_STREQ(message_buffer, "save ");
}

// Values 0 to 4 stand for $US, $THEM, $BUCKS, $RPLC1 and $RPLC2. $USA has its $US replaced and
// keeps the A, while $UN and a lone $ match nothing and stay.
TEST(SubstituteValues, replaces_each_placeholder_everywhere) {
    set_substitution_value(0, "Romans");
    set_substitution_value(1, "Greeks");
    set_substitution_value(2, "50");
    set_substitution_value(3, "Rome");
    set_substitution_value(4, "7");
    clear_message();
    append_message("$US and $US, $THEM pay $BUCKS in $RPLC1 ($RPLC2) $USA $UN $");
    substitute_values();
    EXPECT_STREQ(message_buffer, "Romans and Romans, Greeks pay 50 in Rome (7) RomansA $UN $");
}

// Substitution continues after each inserted value, so a value that itself looks like a
// placeholder stays literal.
TEST(SubstituteValues, inserted_values_are_not_scanned_again) {
    set_substitution_value(0, "$US$THEM");
    set_substitution_value(1, "Greeks");
    clear_message();
    append_message("$US / $THEM");
    substitute_values();
    EXPECT_STREQ(message_buffer, "$US$THEM / Greeks");
}

// Values are kept to 21 characters. Replacing 2000 copies of $US grows the text past the buffer,
// and the result is cut to one below the buffer size.
TEST(SubstituteValues, values_are_cut_to_21_characters_and_buffer_stays_bounded) {
    set_substitution_value(0, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_STREQ(substitution_values[0], "abcdefghijklmnopqrstu");
    clear_message();
    for (int i = 0; i < 2000; ++i) append_message("$US");
    substitute_values();
    EXPECT_EQ(message_length(), kMessageBufferSize - 1);
    EXPECT_EQ(message_buffer[0], 'a');
}

struct WrapCase {
    const char* text;
    int16_t width;
    const char* wrapped;
};

class WrapText : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, breaks_lines) {
    clear_message();
    append_message(GetParam().text);
    wrap_text(GetParam().width);
    EXPECT_STREQ(message_buffer, GetParam().wrapped);
}

// 'one two three four' at width 10 breaks only after 'three', so a line may run past the width up
// to a space. A trailing space is kept, and '^' becomes a space followed by a break. A final
// newline is added unless the text already ends in one, and empty text stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    ::testing::Values(WrapCase{"one two three four", 10, "one two three\nfour\n"},
                      WrapCase{"one two three four ", 10, "one two three\nfour \n"},
                      WrapCase{"ab^ cd", 80, "ab \ncd\n"}, WrapCase{"ab^", 80, "ab \n"},
                      WrapCase{"a^ b^ c", 80, "a \nb \nc\n"}, WrapCase{"line\n", 80, "line\n"},
                      WrapCase{"", 80, ""}, WrapCase{"aaaaaaaaaaaa  b", 10, "aaaaaaaaaaaa \nb\n"}));

// Appends stop one byte below kMessageBufferSize, and later text or characters add nothing while
// the last byte stays the terminator. Numbers are appended in decimal with their sign, -32768
// included.
TEST(MessageBuffer, appends_are_cut_at_the_end) {
    clear_message();
    std::string big(kMessageBufferSize + 100, 'y');
    append_message(big.c_str());
    EXPECT_EQ(message_length(), kMessageBufferSize - 1);
    append_message("more");
    append_message_char('z');
    EXPECT_EQ(message_length(), kMessageBufferSize - 1);
    EXPECT_EQ(message_buffer[kMessageBufferSize - 1], '\0');
    clear_message();
    append_message_number(-32768);
    append_message_char('/');
    append_message_number(42);
    EXPECT_STREQ(message_buffer, "-32768/42");
}

class TextFileTest : public ::testing::Test {
  protected:
    // Closes the line reader after each test so no open file reaches the next one.
    void TearDown() override { close_text_file(); }
    FixtureDirectories dirs;
};

// read_line returns 1 per line and drops both \r\n and \n endings. It skips the blank line and the
// leading spaces, takes the last line without a newline and returns -1 at the end.
TEST_F(TextFileTest, read_line_skips_blank_lines_and_white_space) {
    dirs.write_game_file("credits.txt", std::string("abc\r\n\n  xyz\nlast"));
    ASSERT_TRUE(open_text_file("credits.txt"));
    char line[16];
    EXPECT_EQ(read_line(line, sizeof line), 1);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(read_line(line, sizeof line), 1);
    EXPECT_STREQ(line, "xyz");
    EXPECT_EQ(read_line(line, sizeof line), 1);
    EXPECT_STREQ(line, "last");
    EXPECT_EQ(read_line(line, sizeof line), -1);
}

// On a leading empty line read_line returns 0 and stays there, so a second call returns 0 again.
// With a 5-byte buffer a long line is cut to 4 characters and the rest of it is dropped. After
// close_text_file it returns -1, and opening a missing file fails.
TEST_F(TextFileTest, read_line_cuts_long_lines_and_reports_empty_ones) {
    dirs.write_game_file("story.txt", std::string("\nabcdefghij\nk"));
    ASSERT_TRUE(open_text_file("story.txt"));
    char line[5];
    EXPECT_EQ(read_line(line, sizeof line), 0);
    EXPECT_EQ(read_line(line, sizeof line), 0);  // the empty line stays
    close_text_file();
    EXPECT_EQ(read_line(line, sizeof line), -1);
    dirs.write_game_file("story.txt", std::string("abcdefghij\nk"));
    ASSERT_TRUE(open_text_file("story.txt"));
    EXPECT_EQ(read_line(line, sizeof line), 1);
    EXPECT_STREQ(line, "abcd");
    EXPECT_EQ(read_line(line, sizeof line), 1);
    EXPECT_STREQ(line, "k");
    EXPECT_FALSE(open_text_file("missing.txt"));
}

}  // namespace

}  // namespace game
