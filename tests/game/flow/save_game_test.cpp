/*
 * Tests saving and loading a game slot. A slot is a pair of files: the raw bytes of game_state and
 * the map page coded as a picture. Each test gets a fresh temporary directory holding a headless
 * world, with both directories pointed at it. The fixture replaces the save screens with recorders
 * that keep every box's text and answer list questions with g_answer. The tests check file names,
 * byte-identical round trips and the slot lists. They check that the pair is replaced through
 * temporary names ($SV, $MP) and backup names (~SV, ~MP), with an injected fault at each write and
 * rename. They also check how loading settles leftover files, and that damaged or out-of-range
 * images are either refused without changing anything or clamped.
 */
#include "game/flow/save_game.h"
#include "game/flow/session.h"

#include <gtest/gtest.h>

#include <utility>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "dos/file_services.h"
#include "game/affairs/spaceship.h"
#include "game/state/game_links.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/world/world_headless.h"
#include "host/process.h"
#include "support/program_exit.h"
#include "support/temporary_directory.h"
#include "support/world_test_support.h"
#include "video/pages.h"
#include "video/picture_writer.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// One recorded screen call: its text and position.
struct Shown {
    std::string text;
    int16_t x, y;
};
// The text of each call to message_box (the slot lists), message_box_saved (file errors) and
// message_only (save reports).
std::vector<Shown> g_boxes;
std::vector<Shown> g_saved_boxes;
std::vector<Shown> g_reports;
// The answer record_box gives; -1 picks nothing.
int16_t g_answer = -1;

int16_t record_box(const char* text, int16_t x, int16_t y) {
    g_boxes.push_back({text, x, y});
    return g_answer;
}
// File-error boxes are always answered with 0.
int16_t record_saved_box(const char* text, int16_t x, int16_t y) {
    g_saved_boxes.push_back({text, x, y});
    return 0;
}
void record_report(const char* text, int16_t x, int16_t y, bool) {
    g_reports.push_back({text, x, y});
}

// A file that cannot be opened reads as an empty vector.
std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so a shorter write leaves none of the old bytes behind.
void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class SaveGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        catch_program_exits();
        reset_session();
        // The directory is removed and created again so files from an earlier run never count;
        // several tests compare the exact list of names.
        dir_ = unique_temporary_directory("vorrin-save");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Points both the save and load directories at the test directory, so "a:" names resolve
        // into it.
        set_directories(dir_.c_str(), dir_.c_str());
        // Seed 321 builds the same world in every test.
        make_headless_world(321, WorldParameters{}, false);
        game_state.human_player = 1;
        game_state.difficulty = 1;
        game_state.year = -3000;
        std::strcpy(game_state.leader_names[1], "Caesar");
        std::strcpy(game_state.people_plural_names[1], "Romans");
        game_state.turn = 25;
        save_screens() = SaveScreens{};
        save_screens().message_box = record_box;
        save_screens().message_box_saved = record_saved_box;
        save_screens().message_only = record_report;
        g_boxes.clear();
        g_saved_boxes.clear();
        g_reports.clear();
        g_answer = -1;
        // Drive 0 gives "a:" names; last_slot -1 means no slot has been used yet.
        drive_index = 0;
        last_slot = -1;
        message_text()[0] = 0;
    }
    void TearDown() override {
        save_screens() = SaveScreens{};
        // The directories are reset before the temporary directory is removed.
        set_directories(".", ".");
        fs::remove_all(dir_);
    }

    fs::path file(const char* name) const { return dir_ / name; }

    fs::path dir_;
};

TEST_F(SaveGameTest, file_names_carry_drive_and_slot) {
    char name[13];
    // The map name ends in lower-case ".map" and the image name in ".SVE". "a:DOMIN3.map" is 12
    // characters plus its terminator, which fills name[13] exactly.
    saved_game_name(3, true, name);
    EXPECT_STREQ(name, "a:DOMIN3.map");
    // Drive index 2 gives "c:".
    drive_index = 2;
    saved_game_name(7, false, name);
    EXPECT_STREQ(name, "c:DOMIN7.SVE");
}

TEST_F(SaveGameTest, a_saved_game_is_the_image_and_the_packed_map_page) {
    ASSERT_EQ(write_saved_game(0), 0);
    std::vector<uint8_t> image = read_file(file("DOMIN0.SVE"));
    ASSERT_EQ(image.size(), kSavedGameSize);
    // The image file is exactly the first kSavedGameSize bytes of game_state.
    EXPECT_EQ(std::memcmp(image.data(), &game_state, kSavedGameSize), 0);
    EXPECT_EQ(read_file(file("DOMIN0.MAP")),
              encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight));
    // No temporary is left behind.
    int files = 0;
    // Only the two named files may remain.
    for (auto& entry : fs::directory_iterator(dir_)) (void)entry, ++files;
    EXPECT_EQ(files, 2);
}

TEST_F(SaveGameTest, a_game_read_back_is_byte_identical_and_rebuilds_the_sea_links) {
    std::vector<uint8_t> saved(game_state_bytes(game_state),
                               game_state_bytes(game_state) + kSavedGameSize);
    std::vector<uint8_t> page(page_memory(kMapPage), page_memory(kMapPage) + kPageSize);
    // Built from the finished map page, as a loaded game rebuilds them (the
    // poles drawn after creation's own links can change rows 0 and 11).
    build_sea_links(nullptr);
    std::vector<uint8_t> links(sea_links, sea_links + sizeof sea_links);
    ASSERT_EQ(write_saved_game(2), 0);

    // The state, the page and the sea links are all wiped, so the load alone has to restore them.
    clear_game_state();
    std::memset(page_memory(kMapPage), 0, kPageSize);
    std::memset(sea_links, 0, sizeof sea_links);
    EXPECT_EQ(load_game(2), 2);
    EXPECT_EQ(std::memcmp(saved.data(), &game_state, kSavedGameSize), 0);
    EXPECT_EQ(std::memcmp(page.data(), page_memory(kMapPage), kPageSize), 0);
    EXPECT_EQ(std::memcmp(links.data(), sea_links, sizeof sea_links), 0);
    // A slot from 0 to 3 resumes with kind 1; the next test shows kind 2 for automatic slots.
    EXPECT_EQ(resume_kind, 1);
    EXPECT_EQ(load_marker, -3);
    // Saved again, the files are the same bytes.
    std::vector<uint8_t> first = read_file(file("DOMIN2.SVE"));
    ASSERT_EQ(write_saved_game(2), 0);
    EXPECT_EQ(read_file(file("DOMIN2.SVE")), first);
}

TEST_F(SaveGameTest, automatic_saves_use_slots_four_to_nine_and_resume_as_such) {
    // A slot number given directly saves without showing the list.
    for (int16_t slot = 4; slot <= 9; ++slot) save_game(slot);
    for (int16_t slot = 4; slot <= 9; ++slot) {
        std::string name = "DOMIN" + std::to_string(slot) + ".SVE";
        EXPECT_TRUE(fs::exists(file(name.c_str()))) << name;
    }
    ASSERT_FALSE(g_reports.empty());
    EXPECT_EQ(g_reports.back().text, " Game has been saved.\n Press key to continue.\n");
    EXPECT_EQ(load_game(6), 6);
    EXPECT_EQ(resume_kind, 2);
}

TEST_F(SaveGameTest, a_conquered_game_loads_as_won_and_the_spaceship_menus_start_afresh) {
    // Only the barbarians and the human player remain, which is a conquered game.
    game_state.human_player = 2;
    game_state.active_player_mask = 0x05;  // the barbarians and the person
    ASSERT_EQ(write_saved_game(1), 0);
    // Bit 3 adds a rival, so this save is not a conquest.
    game_state.active_player_mask = 0x0D;
    ASSERT_EQ(write_saved_game(2), 0);
    conquest_won = false;
    // Nonzero values here must be cleared by the load.
    component_full_mask = 3;
    module_full_mask = 7;
    EXPECT_EQ(load_game(1), 1);
    EXPECT_TRUE(conquest_won);
    EXPECT_EQ(component_full_mask, 0);
    EXPECT_EQ(module_full_mask, 0);
    EXPECT_EQ(load_game(2), 2);
    EXPECT_FALSE(conquest_won);
}

TEST_F(SaveGameTest, the_save_list_shows_slots_zero_to_three_and_the_load_list_all_ten) {
    // Slot 5 is filled, but it appears only in the load list.
    save_game(5);
    g_answer = -1;
    save_game(-1);
    ASSERT_FALSE(g_boxes.empty());
    std::string list = g_boxes.back().text;
    // Four lines follow the title for slots 0 to 3, all empty because slot 5 is not shown.
    EXPECT_EQ(list, "\x8CSelect Save File...\n (EMPTY)\n (EMPTY)\n (EMPTY)\n (EMPTY)\n");
    g_boxes.clear();
    EXPECT_EQ(load_game(-1), -1);
    ASSERT_EQ(g_boxes.size(), 1u);
    // Slot 5's line shows the leader, the people and year -3000 as "3000 BC".
    EXPECT_EQ(g_boxes[0].text,
              "\x8CSelect Load File...\n (EMPTY)\n (EMPTY)\n (EMPTY)\n (EMPTY)\n (EMPTY)\n"
              " Lord Caesar, Romans/3000 BC\n (EMPTY)\n (EMPTY)\n (EMPTY)\n (EMPTY)\n");
    // Bit 5 marks the single slot that holds a save.
    EXPECT_EQ(slots_present, 1 << 5);
    // An empty line cannot be chosen.
    g_answer = 3;
    EXPECT_EQ(load_game(-1), -1);
    g_answer = 5;
    EXPECT_EQ(load_game(-1), 5);
}

TEST_F(SaveGameTest, describe_slot_clamps_the_player_and_cuts_unterminated_names) {
    // Every other byte is 'A', so the name fields have no terminators.
    std::vector<uint8_t> image(kSavedGameSize, 'A');
    image[2] = 0x40;  // player slot 64
    image[3] = 0;
    image[8] = 0xD0;  // year 2000 AD
    image[9] = 0x07;
    image[10] = 9;  // no such difficulty
    image[11] = 0;
    write_file(file("DOMIN1.SVE"), image);
    EXPECT_TRUE(describe_slot(1));
    // The title shown is "Emperor". The unterminated names are cut to 14 characters for the leader
    // and 12 for the people.
    EXPECT_STREQ(message_text(), " Emperor AAAAAAAAAAAAAA, AAAAAAAAAAAA/2000 AD\n");
}

TEST_F(SaveGameTest, a_failed_image_keeps_the_previous_save_and_reports_not_saved) {
    ASSERT_EQ(write_saved_game(0), 0);
    std::vector<uint8_t> old_image = read_file(file("DOMIN0.SVE"));
    std::vector<uint8_t> old_map = read_file(file("DOMIN0.MAP"));
    // The temporary image name is taken by a directory: it cannot be created.
    fs::create_directories(file("DOMIN0.$SV"));
    game_state.turn = 99;
    set_terrain_code(10, 10, 15);
    save_game(0);
    EXPECT_NE(save_error, 0);
    ASSERT_FALSE(g_reports.empty());
    EXPECT_EQ(g_reports.back().text.rfind(" Game NOT saved.\n", 0), 0u);
    ASSERT_FALSE(g_saved_boxes.empty());
    // The error box names the slot's image file.
    EXPECT_EQ(g_saved_boxes.back().text, "File Error: a:DOMIN0.SVE\n");
    EXPECT_EQ(read_file(file("DOMIN0.SVE")), old_image);
    EXPECT_EQ(read_file(file("DOMIN0.MAP")), old_map);
    // No temporary map is left behind either.
    EXPECT_FALSE(fs::exists(file("DOMIN0.$MP")));
}

// The files the save directory holds, by name.
std::vector<std::string> directory_names(const fs::path& dir) {
    std::vector<std::string> names;
    // Sorted so that comparisons with expected lists do not depend on the order in which the
    // directory is read.
    for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SaveGameTest, a_save_failing_at_any_write_or_rename_keeps_the_old_pair_and_says_why) {
    struct Fault {
        dos::FileFault kind;
        const char* name;
        const char* cause;
    };
    const Fault faults[] = {
        {dos::FileFault::short_write, "short write", " Disk Full.\n"},
        {dos::FileFault::no_space, "no space", " Disk Full.\n"},
        {dos::FileFault::rename, "failed rename", " Old save not replaced.\n"},
    };
    const std::vector<uint8_t> old_state(game_state_bytes(game_state),
                                         game_state_bytes(game_state) + kSavedGameSize);
    const std::vector<uint8_t> old_page(page_memory(kMapPage), page_memory(kMapPage) + kPageSize);
    // Each fault is tried both over an existing pair and in an empty slot.
    for (bool slot_in_use : {true, false}) {
        for (const Fault& fault : faults) {
            uint16_t failures = 0;
            // Round n makes the nth call of the fault's kind fail. The loop ends at the first
            // round in which the save made fewer than n such calls.
            for (uint16_t n = 1;; ++n) {
                SCOPED_TRACE(std::string(fault.name) + " at call " + std::to_string(n) +
                             (slot_in_use ? " over an old pair" : " in an empty slot"));
                // Every round starts from an empty directory, so leftovers from the previous
                // failure cannot carry over.
                for (const std::string& name : directory_names(dir_)) fs::remove_all(file(name.c_str()));
                // The state and page are restored so each round saves from the same base.
                std::memcpy(game_state_bytes(game_state), old_state.data(), kSavedGameSize);
                std::memcpy(page_memory(kMapPage), old_page.data(), kPageSize);
                if (slot_in_use) {
                    ASSERT_EQ(write_saved_game(0), 0);
                }
                const std::vector<uint8_t> old_image = read_file(file("DOMIN0.SVE"));
                const std::vector<uint8_t> old_map = read_file(file("DOMIN0.MAP"));
                // The turn and one terrain square are changed so the new pair differs from the old
                // one.
                game_state.turn = 99;
                set_terrain_code(10, 10, 15);
                const std::vector<uint8_t> new_image(game_state_bytes(game_state),
                                                     game_state_bytes(game_state) + kSavedGameSize);
                const std::vector<uint8_t> new_map =
                    encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight);
                g_reports.clear();
                dos::inject_file_fault(fault.kind, n);
                save_game(0);
                // A fault that is still pending was never reached, so this save made fewer than n
                // calls and finished.
                const bool failed = !dos::file_fault_pending();
                // Disarmed so that the checks and the load below are not affected.
                dos::inject_file_fault(dos::FileFault::none, 0);
                ASSERT_FALSE(g_reports.empty());
                if (!failed) {
                    // Every write or rename of the save has failed once: the
                    // last round saves whole.
                    EXPECT_EQ(save_error, 0);
                    EXPECT_EQ(read_file(file("DOMIN0.SVE")), new_image);
                    EXPECT_EQ(read_file(file("DOMIN0.MAP")), new_map);
                    EXPECT_EQ(g_reports.back().text, " Game has been saved.\n Press key to continue.\n");
                    break;
                }
                ++failures;
                EXPECT_NE(save_error, 0);
                EXPECT_EQ(g_reports.back().text,
                          std::string(" Game NOT saved.\n") + fault.cause + " Press key to continue.\n");
                if (slot_in_use) {
                    EXPECT_EQ(read_file(file("DOMIN0.SVE")), old_image);
                    EXPECT_EQ(read_file(file("DOMIN0.MAP")), old_map);
                    EXPECT_EQ(directory_names(dir_), (std::vector<std::string>{"DOMIN0.MAP", "DOMIN0.SVE"}));
                    // Clearing the state and loading proves the old pair still loads whole.
                    clear_game_state();
                    ASSERT_EQ(load_game(0), 0);
                    EXPECT_EQ(std::memcmp(game_state_bytes(game_state), old_state.data(), kSavedGameSize), 0);
                } else {
                    // Nothing that lists as a saved game.
                    EXPECT_FALSE(fs::exists(file("DOMIN0.SVE")));
                    // Nothing left in an empty slot may show in the save list.
                    EXPECT_FALSE(describe_slot(0));
                }
            }
            // The writes of both files (the image's 84 fields, the map's
            // blocks and its length), or the renames of both pairs, each
            // failed in turn.
            if (fault.kind == dos::FileFault::rename)
                EXPECT_EQ(failures, slot_in_use ? 4 : 2) << fault.name;
            else
                EXPECT_GE(failures, 86) << fault.name;
        }
    }
}

// What a replacement cut short by the program's end leaves on disk; loading
// takes the whole pair and clears the rest.
TEST_F(SaveGameTest, loading_settles_a_replacement_that_stopped_part_way) {
    // Slot 0 holds the old pair (turn 25). Slot 1 is used only to produce the new pair's bytes
    // (turn 99).
    ASSERT_EQ(write_saved_game(0), 0);
    const std::vector<uint8_t> old_image = read_file(file("DOMIN0.SVE"));
    const std::vector<uint8_t> old_map = read_file(file("DOMIN0.MAP"));
    game_state.turn = 99;
    set_terrain_code(10, 10, 15);
    ASSERT_EQ(write_saved_game(1), 0);
    const std::vector<uint8_t> new_image = read_file(file("DOMIN1.SVE"));
    const std::vector<uint8_t> new_map = read_file(file("DOMIN1.MAP"));
    struct Leftover {
        const char* what;
        std::vector<std::pair<const char*, const std::vector<uint8_t>*>> files;
        int16_t turn;  // the pair that loads
    };
    // $ names are the new files being written, ~ names are the old files set aside. Until the new
    // image takes the SVE name, the old pair loads. From then on, the new pair loads and any ~
    // file is dropped.
    const Leftover cases[] = {
        {"both new files written", {{"DOMIN0.SVE", &old_image}, {"DOMIN0.MAP", &old_map},
                                    {"DOMIN0.$SV", &new_image}, {"DOMIN0.$MP", &new_map}}, 25},
        {"the old image set aside", {{"DOMIN0.~SV", &old_image}, {"DOMIN0.MAP", &old_map},
                                     {"DOMIN0.$SV", &new_image}, {"DOMIN0.$MP", &new_map}}, 25},
        {"the new map in place", {{"DOMIN0.~SV", &old_image}, {"DOMIN0.~MP", &old_map},
                                  {"DOMIN0.MAP", &new_map}, {"DOMIN0.$SV", &new_image}}, 25},
        {"an old image without a map", {{"DOMIN0.~SV", &old_image}, {"DOMIN0.MAP", &new_map},
                                        {"DOMIN0.$SV", &new_image}}, -1},
        {"the new image in place", {{"DOMIN0.~SV", &old_image}, {"DOMIN0.~MP", &old_map},
                                    {"DOMIN0.MAP", &new_map}, {"DOMIN0.SVE", &new_image}}, 99},
        {"one backup left", {{"DOMIN0.~MP", &old_map}, {"DOMIN0.MAP", &new_map},
                             {"DOMIN0.SVE", &new_image}}, 99},
    };
    for (const Leftover& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : directory_names(dir_)) fs::remove(file(name.c_str()));
        for (const auto& [name, bytes] : c.files) write_file(file(name), *bytes);
        // Turn 1234 shows whether a load replaced the state, and which turn it brought in.
        game_state.turn = 1234;
        g_saved_boxes.clear();
        if (c.turn < 0) {
            // The old slot held an image alone: still no game, and the new
            // map is not paired with it.
            EXPECT_EQ(load_game(0), -1);
            // Loading keeps only the old image; the unpaired map and the temporary image are
            // removed.
            EXPECT_EQ(directory_names(dir_), (std::vector<std::string>{"DOMIN0.SVE"}));
            continue;
        }
        ASSERT_EQ(load_game(0), 0);
        EXPECT_EQ(game_state.turn, c.turn);
        EXPECT_EQ(directory_names(dir_), (std::vector<std::string>{"DOMIN0.MAP", "DOMIN0.SVE"}));
        EXPECT_EQ(read_file(file("DOMIN0.SVE")), c.turn == 25 ? old_image : new_image);
        EXPECT_EQ(read_file(file("DOMIN0.MAP")), c.turn == 25 ? old_map : new_map);
    }
}

// One way to damage slot 0, and the file name the error box is expected to report.
struct DamagedCase {
    const char* what;
    void (*damage)(const fs::path& dir);
    const char* failed_name;
};

const DamagedCase kDamaged[] = {
    {"short image",
     [](const fs::path& dir) { fs::resize_file(dir / "DOMIN0.SVE", kSavedGameSize - 1); },
     "a:DOMIN0.SVE"},
    {"long image",
     [](const fs::path& dir) { fs::resize_file(dir / "DOMIN0.SVE", kSavedGameSize + 1); },
     "a:DOMIN0.SVE"},
    {"human player out of range",
     [](const fs::path& dir) {
         std::vector<uint8_t> image = read_file(dir / "DOMIN0.SVE");
         // Byte 2 is the human player's slot (see the describe_slot test); 8 is past the highest
         // slot.
         image[2] = 8;
         write_file(dir / "DOMIN0.SVE", image);
     },
     "a:DOMIN0.SVE"},
    {"missing map", [](const fs::path& dir) { fs::remove(dir / "DOMIN0.MAP"); }, "a:DOMIN0.map"},
    {"damaged map",
     [](const fs::path& dir) {
         write_file(dir / "DOMIN0.MAP", {'X', '0', 4, 0, 1, 2, 3, 4});
     },
     "a:DOMIN0.map"},
    {"map of another size",
     [](const fs::path& dir) {
         std::vector<uint8_t> pixels(16 * 16, 3);
         // A correctly coded picture, but 16 by 16 instead of a page.
         write_file(dir / "DOMIN0.MAP", encode_picture(pixels.data(), 16, 16));
     },
     "a:DOMIN0.map"},
};

TEST_F(SaveGameTest, a_damaged_save_is_a_failed_load_that_changes_nothing) {
    ASSERT_EQ(write_saved_game(0), 0);
    for (const DamagedCase& c : kDamaged) {
        // Each case starts from a freshly written pair.
        ASSERT_EQ(write_saved_game(0), 0);
        c.damage(dir_);
        clear_game_state();
        game_state.turn = 1234;
        // A page filled with 7 shows whether a failed load wrote any of the map.
        std::memset(page_memory(kMapPage), 7, kPageSize);
        g_saved_boxes.clear();
        EXPECT_EQ(load_game(0), -1) << c.what;
        EXPECT_EQ(game_state.turn, 1234) << c.what;
        EXPECT_EQ(page_memory(kMapPage)[0], 7) << c.what;
        ASSERT_EQ(g_saved_boxes.size(), 1u) << c.what;
        EXPECT_EQ(g_saved_boxes[0].text, std::string("File Error: ") + c.failed_name + "\n")
            << c.what;
        // Restore a whole save for the next case.
        make_headless_world(321, WorldParameters{}, false);
        game_state.human_player = 1;
    }
}

TEST_F(SaveGameTest, table_indices_out_of_range_are_clamped_on_loading) {
    UnitRecord& unit = game_state.units[2][5];
    unit.type = 40;
    unit.home_city = 200;
    unit.next_in_stack = 130;
    game_state.cities[3].status = 0;
    game_state.cities[3].owner = 2;
    game_state.cities[3].size = 1;
    game_state.cities[3].trade_routes[0] = 140;
    game_state.wonder_city[4] = 300;
    game_state.replay_length = 5000;
    game_state.game_options = 0x1FA;
    ASSERT_EQ(write_saved_game(0), 0);
    clear_game_state();
    ASSERT_EQ(load_game(0), 0);
    // On load, unit type 40 becomes 1. Home city 200, stack link 130 and trade route 140 become
    // 255. Wonder city 300 becomes -1 and replay length 5000 becomes 4096.
    EXPECT_EQ(game_state.units[2][5].type, 1);
    EXPECT_EQ(game_state.units[2][5].home_city, 255);
    EXPECT_EQ(game_state.units[2][5].next_in_stack, 255);
    EXPECT_EQ(game_state.cities[3].trade_routes[0], 255);
    EXPECT_EQ(game_state.wonder_city[4], -1);
    EXPECT_EQ(game_state.replay_length, 4096);
    // Only the low byte of the options is kept: 0x1FA becomes 0xFA.
    EXPECT_EQ(game_state.game_options, 0xFA);
}

TEST_F(SaveGameTest, slots_without_a_nation_load) {
    // A new game leaves the barbarians' and unused slots' nation at -1.
    game_state.nation_of_player[0] = -1;
    game_state.nation_of_player[6] = -1;
    ASSERT_EQ(write_saved_game(0), 0);
    clear_game_state();
    ASSERT_EQ(load_game(0), 0);
    EXPECT_EQ(game_state.nation_of_player[0], -1);
    EXPECT_EQ(game_state.turn, 25);
}

TEST_F(SaveGameTest, damaged_unit_type_bytes_mean_no_unit) {
    // Stored as the byte 200.
    game_state.units[2][6].type = int8_t(200);
    ASSERT_EQ(write_saved_game(0), 0);
    clear_game_state();
    ASSERT_EQ(load_game(0), 0);
    EXPECT_EQ(game_state.units[2][6].type, -1);
}

TEST_F(SaveGameTest, a_unit_off_the_map_refuses_the_load) {
    // x 250 and y 50 both lie off the map; either one refuses the load.
    for (const auto& [x, y] : {std::pair<uint8_t, uint8_t>{250, 10}, {10, 50}}) {
        UnitRecord& unit = game_state.units[3][1];
        unit.type = 2;
        unit.x = x;
        unit.y = y;
        game_state.turn = 77;
        ASSERT_EQ(write_saved_game(0), 0);
        game_state.turn = 1234;
        EXPECT_EQ(load_game(0), -1) << int(x) << "," << int(y);
        EXPECT_EQ(game_state.turn, 1234);
        // The entry is freed so the next pass checks only the new position.
        game_state.units[3][1].type = -1;
    }
}

// Each case damages one value the city economy uses as an index, saves, and expects the load to be
// refused with the state left alone.
TEST_F(SaveGameTest, values_the_city_economy_indexes_with_refuse_the_load) {
    struct Damage {
        const char* name;
        void (*apply)(GameState&);
    };
    const Damage damages[] = {
        {"government", [](GameState& g) { g.government[3] = -1; }},
        {"rates above ten", [](GameState& g) { g.tax_rate[2] = 7, g.science_rate[2] = 4; }},
        {"production", [](GameState& g) { g.cities[3].production = -46; }},
        {"size", [](GameState& g) { g.cities[3].size = 0; }},
        {"square off the map", [](GameState& g) { g.cities[3].x = 80; }},
        {"stored defender", [](GameState& g) { g.cities[3].stored_defenders[1] = 0x5C; }},
        {"palace level", [](GameState& g) { g.palace_levels[2] = 5; }},
        {"palace variant", [](GameState& g) { g.palace_styles[6] = 3; }},
        {"garden digit", [](GameState& g) { g.palace_levels[11] = 4; }},
        {"background digit", [](GameState& g) { g.palace_levels[10] = -1; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        clear_game_state();
        CityRecord& city = game_state.cities[3];
        city.status = 0;
        city.owner = 2;
        city.size = 3;
        city.x = 10;
        city.y = 10;
        // Both stored defenders start empty, so only the damaged field is out of range.
        city.stored_defenders[0] = city.stored_defenders[1] = kNoneByte;
        damage.apply(game_state);
        ASSERT_EQ(write_saved_game(0), 0);
        clear_game_state();
        game_state.turn = 77;
        EXPECT_EQ(load_game(0), -1);
        EXPECT_EQ(game_state.turn, 77);  // nothing replaced
    }
}

TEST_F(SaveGameTest, a_uniform_page_compresses_to_runs_of_255) {
    std::memset(page_memory(kMapPage), 5, kPageSize);
    // The "a:" name resolves into the test directory, where the file is read back.
    ASSERT_EQ(write_page_picture(kMapPage, "a:PAGE.PIC"), 0);
    std::vector<uint8_t> pixels(kPageSize, 5);
    EXPECT_EQ(read_file(file("PAGE.PIC")), encode_picture(pixels.data(), kPageWidth, kPageHeight));
    std::vector<uint8_t> coded;
    run_length_code(pixels, coded);
    ASSERT_GE(coded.size(), 3u);
    // The first three bytes are expected to be the value 5, then 0x90, then 255, because a uniform
    // page is cut into runs of 255.
    EXPECT_EQ(coded[0], 5);
    EXPECT_EQ(coded[1], 0x90);
    EXPECT_EQ(coded[2], 255);
}

}  // namespace

}  // namespace game
